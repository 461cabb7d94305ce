// The language file: read in both modes, then texts translated and a face asked for.
#include "core/language.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::bring_platform_up();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    set_language_file_path(fuzz::write_input("vosk.lng", data, size));
    fuzz::run_trapping_stops([&] {
        load_language_file(0);
        for (const char* text : {"Marketing", "Run", "", "X", "Data Loading Error", "a=b"}) translate_text(text);
        language_font("Ms Sans Serif");
        language_entry_count();
    });
    set_language_file_path("");
    reset_language_table();
    return 0;
}
