// The companion's script files, coded or plain, read by its own loader and played beside a
// window that stands for the simulator: every block is carried out, the trainee's Continue
// and the simulator's answers given at once, and the text panel drawn after each step.
#include <cstddef>
#include <cstdint>
#include <string>

#include "companion_frame.h"
#include "companion/tutix_ids.h"
#include "plat/window.h"

namespace {

constexpr const char* kSimulatorClass = "FuzzSimulator";

// A window without a menu: what the script posts to the simulator is simply dropped.
plat::Hwnd simulator_window() {
    static const plat::Hwnd window = [] {
        plat::WndClass wc;
        wc.class_name = kSimulatorClass;
        plat::register_class(wc);
        // Kept to the end of the process: the window outlives every static table.
        plat::Wnd* object = new plat::Wnd;
        return plat::create_window(0, kSimulatorClass, "Simulator", plat::WS_POPUP, 0, 0, 200, 100, 0, 0, object);
    }();
    return window;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::bring_platform_up();
    simulator_window();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::write_input("SCRIPT.CMD", data, size);
    fuzz::with_companion_frame(path, [](tutix::CMainFrame& frame) {
        plat::send_message(frame.hwnd(), tutix::WM_TUTOR_STEP, tutix::TUTOR_START, simulator_window() & 0xFFFF);
        // Each round answers the simulator's part and the trainee's, and ends the wait.
        for (size_t round = 0; round <= frame.script().blocks.size(); ++round) {
            plat::update_window(frame.hwnd());
            plat::send_message(frame.hwnd(), tutix::WM_TUTOR_STEP, tutix::TUTOR_CONTINUE, 0);
            plat::send_message(frame.hwnd(), plat::WM_TIMER, tutix::STEP_TIMER, 0);
            plat::send_message(frame.hwnd(), plat::WM_COMMAND, tutix::ID_CONTINUE_BUTTON, 0);
        }
    });
    return 0;
}
