// The session pack through unpack, into a folder of its own; the seed is the saved demo packed.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "saved_demo.h"
#include "shell/session_pack.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::bring_session_up();
    const std::string& saved = fuzz::saved_demo_base();
    // Any result but 1 stops the process, because the seed below is read from the .MRF that
    // packing leaves beside the saved session.
    if (pack_session(saved, PACK_SESSION_FILES) != 1) std::abort();
    fuzz::write_seeds_once(*argc, *argv, {demo_resume::file_bytes(saved + ".MRF")});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path folder = std::filesystem::path(fuzz::input_folder()) / "unpacked";
    // The folder is emptied before each input, so what one input unpacked cannot change how the
    // next unpacks. On the first run remove_all finds nothing, which is no error.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::string pack = (folder / "PACKED.MRF").string();
    demo_resume::write_file(pack, std::string(reinterpret_cast<const char*>(data), size));
    fuzz::run_trapping_stops([&] { unpack_session(pack); });
    return 0;
}
