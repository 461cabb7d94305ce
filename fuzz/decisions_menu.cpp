// "voskdec.mnu" read by the companion's Decisions browser: its frame made in browser mode reads
// the file and fills its tree. The seed is a menu file laid out as the simulator writes it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "companion_frame.h"
#include "companion/tutix_ids.h"
#include "decision_menu_fixture.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::bring_platform_up();
    fuzz::write_seeds_once(*argc, *argv, {companiontest::decision_menu_bytes(companiontest::sample_departments())});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::write_input(tutix::DECISION_MENU_FILE, data, size);
    fuzz::with_companion_frame("", [](tutix::CMainFrame& frame) {
        // Every department's entry chosen in turn, as a click in the tree chooses it.
        for (const uint32_t id : tutix::ID_DEPARTMENT_COMMANDS)
            plat::send_message(frame.hwnd(), plat::WM_COMMAND, id, 0);
    });
    return 0;
}
