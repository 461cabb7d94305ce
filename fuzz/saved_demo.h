#pragma once
// The demo saved once per process as a trainee saves it, on its last afternoon of March: the
// seed of the targets whose inputs are a saved session's files.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo_resume.h"
#include "demo_session.h"

namespace fuzz {

// The saved session's path without its extension; the program stops when the demo cannot be
// saved, since every input would then test nothing.
inline const std::string& saved_demo_base() {
    static const std::string base = [] {
        const std::string path = (std::filesystem::path(input_folder()) / "SEED").string();
        bool saved = false;
        run_trapping_stops([&] { saved = demo_resume::save_demo(path); });
        if (!saved) std::abort();
        return path;
    }();
    return base;
}

}  // namespace fuzz
