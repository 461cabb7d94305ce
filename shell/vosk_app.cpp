/*
 * Start-up creates the frame, then the view inside it, and publishes the view to the rest of the
 * program once both windows exist. From then on the message loop calls on_idle, which gives the
 * view one step, and idle_wake_after_ms, which says how soon to wake when no message comes.
 */
#include "shell/vosk_app.h"

#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "plat/program_icon.h"
#include "shell/about_dlg.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/run_state.h"
#include "shell/vosk_view.h"

namespace {

constexpr size_t kAppTitleMax = 100;
constexpr plat::Colorref kDialogGrey = 0xC0C0C0;

// Set once start-up has finished; lives for the process like the application.
CVoskView* g_active_view = nullptr;

}  // namespace

CVoskView* active_view() { return g_active_view; }

MSGMAP_BEGIN(CVoskApp, plat::App)
    COMMAND_ENTRY(CMD_ABOUT, OnAppAbout)
MSGMAP_END()

CVoskApp::CVoskApp() = default;

// The pointers are cleared before the members go, so nothing finds a half-destroyed view through
// them. They are left alone if they name another view. The members then go in reverse order, the
// view before the frame.
CVoskApp::~CVoskApp() {
    if (g_active_view == m_view.get()) {
        g_active_view = nullptr;
        set_active_view_link(nullptr);
    }
}

std::unique_ptr<CVoskView> CVoskApp::make_view() { return std::make_unique<CVoskView>(); }

bool CVoskApp::init_instance() {
    plat::set_dialog_colors(kDialogGrey, plat::rgb(0, 0, 0));
    plat::set_program_icon(kProgramIconBitmap);
    m_frame = std::make_unique<CMainFrame>();
    m_view = make_view();
    m_frame->set_view(m_view.get());
    // The frame already holds the view object here, but the view's window needs the frame's handle
    // and so comes second. If either fails, active_view stays null.
    if (!m_frame->Create("")) return false;
    if (!m_view->Create(m_frame->hwnd())) return false;
    m_frame->set_active_view(m_view.get());
    set_main_window(m_frame->hwnd());
    if (!plat::is_window_visible(m_frame->hwnd())) plat::show_window(m_frame->hwnd(), plat::SW_SHOW);

    g_active_view = m_view.get();
    set_active_view_link(m_view.get());
    const std::string& title = m_view->config().title;
    plat::set_window_text(m_frame->hwnd(), m_view->TitleWithoutSession().c_str());
    plat::set_app_title(title.substr(0, kAppTitleMax).c_str());
    return true;
}

bool CVoskApp::on_idle(int32_t count) {
    // The view's step alone decides whether another pass follows at once; the base class's result
    // is dropped.
    const bool running = m_view && m_view->IdleStep();
    plat::App::on_idle(count);
    return running;
}

// Gives 250 while an open session counts down, and 0, no timed wake, without a view or session,
// with the timer display off or once the run is over.
uint32_t CVoskApp::idle_wake_after_ms() const {
    const bool counting_down =
        m_view && m_view->session_open() && m_view->timer_display_on() && m_view->run_state() != RUN_OVER;
    return counting_down ? kCountdownWakeMs : 0;
}

void CVoskApp::OnAppAbout() {
    CAboutDlg about(*m_view);
    about.do_modal();
}
