/*
 * Runs the top-level window: it creates the frame, loads and translates its menu bar, routes
 * commands and handles closing. Commands pass through on_cmd_msg, where SessionGateCloses stops
 * those that need an open session; department items then get a second route in on_command, behind
 * the same gate. LoadMenuBar swaps the bar, and its translation and removals work on whichever bar
 * the window holds at that moment. The view pointer may be null, so the code that uses it tests it
 * first. F6 is caught by a procedure placed in front of the frame's own.
 */
#include "shell/main_frame.h"

#include <string>

#include "core/file_helpers.h"
#include "core/language.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/input.h"
#include "plat/help.h"
#include "plat/menu.h"
#include "plat/msgbox.h"
#include "plat/profile.h"
#include "department/department_view.h"
#include "shell/command_ids.h"
#include "shell/companion_link.h"
#include "shell/run_state.h"
#include "shell/vosk_view.h"

namespace {

constexpr const char* kFrameClass = "VoskMainFrame";
constexpr int kMenuTitleMax = 100;
constexpr int32_t kBarWithoutSession = 2;
constexpr int32_t kAcceleratorTable = 2;

// The frame's own procedure, behind the F6 filter.
plat::WndProc g_frame_proc = nullptr;

// Modifying an item replaces its flags and its id or popup along with the text, so the caller has
// to pass in whatever the item must keep.
void translate_item(plat::Hmenu menu, int position, uint32_t flags, uintptr_t id_or_popup) {
    char text[kMenuTitleMax + 1];
    plat::get_menu_string(menu, static_cast<uint32_t>(position), text, sizeof text, plat::MF_BYPOSITION);
    const std::string translated = translate_text(text);
    plat::modify_menu(menu, static_cast<uint32_t>(position), plat::MF_BYPOSITION | flags, id_or_popup,
                      translated.c_str());
}

void translate_popup_items(plat::Hmenu popup) {
    const int count = plat::get_menu_item_count(popup);
    for (int position = 0; position < count; ++position) {
        const uint32_t id = plat::get_menu_item_id(popup, position);
        // Entries without a command id of their own are left as they are.
        if (id == 0 || id == plat::MENU_NO_ITEM) continue;
        // Greyed, disabled and checked marks are read first and handed back with the new text;
        // without them a translated item would lose its state.
        const uint32_t state = plat::get_menu_state(popup, static_cast<uint32_t>(position), plat::MF_BYPOSITION) &
                               (plat::MF_GRAYED | plat::MF_DISABLED | plat::MF_CHECKED);
        translate_item(popup, position, plat::MF_STRING | state, id);
    }
}

}  // namespace

MSGMAP_BEGIN(CMainFrame, plat::FrameWnd)
    MSG_ENTRY(plat::WM_CREATE, OnCreate)
    MSG_ENTRY(plat::WM_SIZE, OnSize)
    MSG_ENTRY(plat::WM_CLOSE, OnClose)
    MSG_ENTRY(plat::WM_DESTROY, OnDestroy)
    MSG_ENTRY(MSG_COMPANION_COMMAND, OnTutorCommand)
    MSG_ENTRY(MSG_PROGRAM_QUERY, OnProgramQuery)
    MSG_ENTRY(plat::WM_TIMER, OnTimer)
    COMMAND_ENTRY(CMD_EXIT, OnAppExit)
MSGMAP_END()

CMainFrame::~CMainFrame() {
    ForgetAsHost();
}

// Clears the link only while it still points at this frame, so a frame that goes late cannot
// unhook another one that has registered since. Both OnDestroy and the destructor call it; the
// second call finds nothing to do.
void CMainFrame::ForgetAsHost() {
    if (frame_link() == this) set_frame_link(nullptr);
}

void CMainFrame::update_at_once() {
    plat::redraw_window(hwnd(), nullptr, plat::RDW_UPDATENOW | plat::RDW_ALLCHILDREN);
}

// The window takes three quarters of the desktop each way, centred: a 1600 by 1200 desktop gives
// 1200 by 900 at 200, 150. The key filter and the frame link are set only once the window exists,
// so a failed creation leaves both untouched.
bool CMainFrame::Create(const char* title) {
    plat::WndClass wc;
    wc.class_name = kFrameClass;
    wc.background = plat::get_sys_color_brush(plat::COLOR_WINDOW);
    wc.cursor = plat::load_cursor(plat::IDC_ARROW);
    plat::register_class(wc);
    const plat::Size desk = plat::desktop_size();
    const int32_t width = desk.cx * 3 / 4;
    const int32_t height = desk.cy * 3 / 4;
    if (!plat::create_window(0, kFrameClass, title, plat::WS_OVERLAPPEDWINDOW, (desk.cx - width) / 2,
                             (desk.cy - height) / 2, width, height, 0, 0, this)) {
        return false;
    }
    // The previous procedure must be kept, as ChangeSeedKeyProc passes every message on to it.
    // There is one such variable for the whole program, not one per frame.
    g_frame_proc = plat::set_window_proc(hwnd(), ChangeSeedKeyProc);
    set_frame_link(this);
    return true;
}

plat::LResult CMainFrame::OnCreate(plat::WParam, plat::LParam) {
    LoadMenuBar(kBarWithoutSession);
    plat::set_window_accelerators(hwnd(), plat::load_accelerators(kAcceleratorTable));
    // A missing setting counts as 1, so the frame starts maximized unless the profile says 0.
    if (plat::get_profile_int("General", "StartMaximized", 1) != 0) plat::show_window(hwnd(), plat::SW_SHOWMAXIMIZED);
    return 0;
}

plat::LResult CMainFrame::OnSize(plat::WParam, plat::LParam) {
    if (m_view) {
        const plat::Rect client = plat::client_rect(hwnd());
        plat::move_window(m_view->hwnd(), 0, 0, client.width(), client.height());
    }
    return 0;
}

void CMainFrame::LoadMenuBar(int32_t menu_id) {
    // The new bar takes the old one's place before the old is freed: a bar freed while shown
    // leaves the frame without one, and the frame would lay its views out twice, for no bar and
    // again for the new one.
    const plat::Hmenu old = plat::get_menu(hwnd());
    plat::set_menu(hwnd(), plat::load_menu(menu_id));
    if (old) plat::destroy_menu(old);
    // Has to be set before ApplyMenuRemovals, which reads it to tell the bar without a session
    // from the other.
    m_menu_id = menu_id;
    TranslateMenuBar();
    ApplyMenuRemovals();
}

void CMainFrame::TranslateMenuBar() {
    const plat::Hmenu bar = plat::get_menu(hwnd());
    const int count = plat::get_menu_item_count(bar);
    for (int position = 0; position < count; ++position) {
        const plat::Hmenu popup = plat::get_sub_menu(bar, position);
        translate_item(bar, position, plat::MF_POPUP, popup);
    }
    // With a single popup the first is also the last, and the inner test keeps it from being
    // translated twice, the second time from text already translated. Popups between the first and
    // the last get only their titles translated.
    if (count > 0) {
        translate_popup_items(plat::get_sub_menu(bar, 0));
        if (count > 1) translate_popup_items(plat::get_sub_menu(bar, count - 1));
    }
    plat::draw_menu_bar(hwnd());
}

void CMainFrame::ApplyMenuRemovals() {
    const plat::Hmenu session = plat::get_sub_menu(plat::get_menu(hwnd()), 0);
    if (!session) return;
    if (!file_exists("guide1.cmd", false)) plat::delete_menu(session, CMD_GUIDED_RUNS, plat::MF_BYCOMMAND);
    // This needs the view's configuration: a bar loaded before set_view keeps the tutorial item
    // until the removals run again.
    if (m_menu_id == kBarWithoutSession && m_view && m_view->config().scenario_list_mode == 1) {
        plat::delete_menu(session, CMD_RUN_TUTORIAL, plat::MF_BYCOMMAND);
    }
}

// True when the command must be stopped: no session is open, the id is one of the program's
// commands and it is not on the list allowed without a session. A missing view counts as no
// session, and ids that are not program commands pass.
bool CMainFrame::SessionGateCloses(uint32_t id) const {
    const bool open = m_view && m_view->session_open();
    return !open && is_program_command(id) && !command_allowed_without_session(id);
}

// A gated command is answered here according to the kind of request: an update greys the item, an
// execute is swallowed by reporting it handled, and a probe is told that there is no handler.
// Requests that come from a control skip the gate.
bool CMainFrame::on_cmd_msg(plat::CmdRequest& request) {
    if (!request.from_control && SessionGateCloses(request.id)) {
        switch (request.kind) {
        case plat::CmdRequest::Kind::update:
            request.update->enable(false);
            return true;
        case plat::CmdRequest::Kind::execute:
            return true;
        case plat::CmdRequest::Kind::probe:
            return false;
        }
    }
    return plat::FrameWnd::on_cmd_msg(request);
}

bool CMainFrame::on_command(plat::WParam wparam, plat::LParam lparam) {
    plat::FrameWnd::on_command(wparam, lparam);
    const uint32_t id = plat::loword(wparam);
    // Only menu and accelerator commands go further, since a nonzero lparam marks a control's
    // notification.
    if (lparam != 0 || !m_view || id < DEPARTMENT_ITEMS_FIRST || id > DEPARTMENT_ITEMS_LAST) return true;
    // The gate is asked again because the base class's result is not looked at: a command
    // swallowed in on_cmd_msg still arrives here.
    if (SessionGateCloses(id)) return true;
    if (CDepartmentView* department = m_view->current_department()) {
        // An item past the department's menu translates to 0 and reaches nobody.
        const int32_t command = translate_menu_options(*department, static_cast<int16_t>(id));
        if (command != 0) department->OnMenuCommand(command);
    }
    return true;
}

// Posts the close message instead of destroying the window, so the Exit item goes through the same
// questions as the window's close button.
void CMainFrame::OnAppExit() { plat::post_message(hwnd(), plat::WM_CLOSE); }

void CMainFrame::OnClose() {
    // Without a view the state counts as paused, so the exit question is still asked, under an
    // empty title.
    const int16_t state = m_view ? m_view->run_state() : int16_t{RUN_PAUSE};
    const std::string title = m_view ? m_view->config().title : std::string();
    const uint32_t question = plat::MB_YESNO | plat::MB_ICONQUESTION;
    if (state != RUN_OVER &&
        message_box_tr(hwnd(), "Are you sure you want to exit?", title.c_str(), question) == plat::IDNO) {
        return;
    }
    // The hold refusal comes after the question, so even a Yes does not close the program in this
    // state.
    if (state == RUN_HOLD) {
        message_box_tr(hwnd(), "Can't quit in HOLD state !", title.c_str(), plat::MB_OK | plat::MB_ICONQUESTION);
        return;
    }
    // The session and the companion are ended while the window still exists; destroying it comes
    // last.
    if (m_view) m_view->EndSession();
    QuitCompanion();
    plat::destroy_window(hwnd());
}

void CMainFrame::QuitCompanion() { quit_companion(); }

void CMainFrame::OnDestroy() {
    plat::show_help(hwnd(), "", plat::HELP_QUIT, 0);
    plat::destroy_accelerator_table(plat::get_window_accelerators(hwnd()));
    // The handle is cleared right after its table is freed, so the window does not go on holding a
    // dead one.
    plat::set_window_accelerators(hwnd(), 0);
    ForgetAsHost();
    default_proc(plat::WM_DESTROY, 0, 0);
}

plat::LResult ChangeSeedKeyProc(plat::Hwnd hwnd, plat::Uint message, plat::WParam wparam, plat::LParam lparam) {
    if (message == plat::WM_KEYDOWN && wparam == plat::VK_F6) {
        // Through the frame's route, so the command obeys the session gate like any other.
        plat::post_message(hwnd, plat::WM_COMMAND, CMD_CHANGE_SEED, 0);
    }
    return plat::call_window_proc(g_frame_proc, hwnd, message, wparam, lparam);
}
