// A saved session resumed as Open Session resumes it: each input stands in for one of the five
// state files of the saved demo (its first byte chooses which: the session header, Purchasing,
// Marketing, Production, Finance). What the resume accepts runs through the month's close into
// the next morning, and Finance works out its statements and graph figures on it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "saved_demo.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::bring_session_up();
    std::vector<std::string> seeds;
    for (size_t i = 0; i < demo_resume::kFiles; ++i)
        seeds.push_back(std::string(1, static_cast<char>(i)) +
                        demo_resume::file_bytes(fuzz::saved_demo_base() + demo_resume::kExtensions[i]));
    fuzz::write_seeds_once(*argc, *argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string base = (std::filesystem::path(fuzz::input_folder()) / "RESUMED").string();
    if (!demo_resume::write_damaged_copy(fuzz::saved_demo_base(), base,
                                         std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    fuzz::run_trapping_stops([&] {
        WiredSession session(base + ".VKB");
        demo_resume::resume_and_run(session);
    });
    return 0;
}
