// A policies file through Load Policies on the running demo; what it accepts runs an hour.
// The seed is the demo's own policies as Save Policies writes them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "saved_demo.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::bring_session_up();
    const std::string path = (std::filesystem::path(fuzz::input_folder()) / "DEMO.POL").string();
    bool saved = false;
    fuzz::run_trapping_stops([&] {
        WiredSession session("TOLLMERE.VKB");
        saved = session.view.SavePolicies(path);
    });
    if (!saved) std::abort();
    fuzz::write_seeds_once(*argc, *argv, {demo_resume::file_bytes(path)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::write_input("LOADED.POL", data, size);
    fuzz::run_trapping_stops([&] {
        WiredSession session("TOLLMERE.VKB");
        if (!session.view.LoadPolicies(path)) return;
        for (int minute = 0; minute < 60 && session.run.RunState() != RUN_OVER; ++minute) {
            session.run.Step(0);
            if (session.run.RunState() == RUN_HOLD) session.run.RestoreHold();
        }
    });
    return 0;
}
