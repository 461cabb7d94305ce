// Profile files: the program's settings file as the user left it, values read and written.
#include <string>

#include "fuzz_support.h"
#include "plat/app.h"
#include "plat/profile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::bring_platform_up();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::write_input(std::string(plat::program_name()) + ".ini", data, size);
    plat::get_profile_string("Config", "Title", "");
    plat::get_profile_int("Config", "Logging", 0);
    plat::get_profile_string("Other Section", "key", "none");
    plat::write_profile_string("Config", "Title", "Vosk");
    plat::write_profile_int("New", "Value", 7);
    plat::get_profile_int("New", "Value", 0);
    return 0;
}
