#pragma once
// The companion's frame made in the inputs' folder, where it finds its script, writes its
// hand-over file and reads the decisions menu file; the current folder is given back after.
#include <filesystem>
#include <functional>

#include "companion/main_frame.h"
#include "plat/app.h"
#include "fuzz_support.h"
#include "plat/window.h"

namespace fuzz {

inline void with_companion_frame(const std::string& tail, const std::function<void(tutix::CMainFrame&)>& play) {
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(input_folder());
    run_trapping_stops([&] {
        tutix::CMainFrame frame(tail);
        if (!frame.create()) return;
        plat::show_window(frame.hwnd(), plat::SW_SHOW);
        play(frame);
        plat::update_window(frame.hwnd());
        plat::destroy_window(frame.hwnd());
    });
    plat::testing::process_pending();
    std::filesystem::current_path(here);
}

}  // namespace fuzz
