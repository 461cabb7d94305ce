// The whole session start from a scenario: the real main view opens the input as Open does,
// every department loading its sections, and runs its first minute.
#include <string>

#include "demo_session.h"
#include "wired_session.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::bring_session_up();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::write_input("SESSION.VKB", data, size);
    fuzz::run_trapping_stops([&] {
        WiredSession session(path);
        session.run.Step(0);
    });
    return 0;
}
