// Start-up and end of the companion.
#include "companion/tutix_app.h"

#include "companion/tutix_ids.h"
#include "plat/menu.h"
#include "plat/msgbox.h"
#include "plat/profile.h"
#include "plat/program_icon.h"
#include "plat/text.h"
#include "plat/window.h"

namespace tutix {

bool CTutixApp::init_instance() {
    plat::set_app_title(APP_NAME);
    plat::set_program_icon(IDR_MAINFRAME);
    m_frame = std::make_unique<CMainFrame>(m_command_tail);
    if (!m_frame->create()) return false;
    // The frame shows no menu: only the accelerators reach Exit and Continue.
    m_accelerators = plat::load_accelerators(IDR_MAINFRAME);
    plat::set_window_accelerators(m_frame->hwnd(), m_accelerators);
    set_main_window(m_frame->hwnd());
    plat::show_window(m_frame->hwnd(), plat::SW_SHOW);
    // Over the simulator, which may fill the screen.
    m_frame->raise();
    plat::update_window(m_frame->hwnd());
    return true;
}

int CTutixApp::exit_instance() {
    // WM_QUIT from the simulator ends the loop with the window still there: the pointer is
    // freed all the same.
    if (m_frame && plat::is_window(m_frame->hwnd())) m_frame->release_mouse_at_exit();
    if (m_accelerators) plat::destroy_accelerator_table(m_accelerators);
    m_accelerators = 0;
    return plat::App::exit_instance();
}

std::string command_tail(int argc, char** argv) {
    if (argc < 2 || !argv[1]) return {};
    return plat::utf8_to_cp1252(argv[1]);
}

}  // namespace tutix
