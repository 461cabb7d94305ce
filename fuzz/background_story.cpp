// The scenario's background story: found beside the scenario by its name and read for the
// Background window.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "shell/background_story.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::bring_platform_up();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::write_input("STORY.TXT", data, size);
    const std::string scenario = (std::filesystem::path(fuzz::input_folder()) / "SCENARIO.VKB").string();
    fuzz::run_trapping_stops([&] {
        const std::string path = find_story_file("STORY.TXT", scenario);
        std::string text;
        if (!path.empty()) read_story_text(path, text);
    });
    return 0;
}
