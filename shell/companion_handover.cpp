// The frame carries out what the companion hands over: opening a scenario, walking a popup of
// the menu bar or a combo box step by step on timer 1, closing the open dialog, and the end of
// the companion's script. Only the companion this program started is listened to: with none
// known (or gone from the channel) the message does nothing, but for the finish it posted as it
// left.
#include <cstdlib>
#include <string>

#include "core/fields.h"
#include "core/language.h"
#include "plat/channel.h"
#include "plat/controls.h"
#include "plat/menu.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "plat/winmsg.h"
#include "shell/companion_link.h"
#include "shell/main_frame.h"
#include "shell/session_open.h"
#include "shell/vosk_view.h"

namespace {

constexpr uint32_t kWalkTimer = 1;
constexpr uint32_t kWalkStepMs = 300;
// Repeat count 1, scan code 0x50, extended key.
constexpr plat::LParam kDownKeyData = 1 | (0x50 << 16) | (1 << 24);

int32_t field_number(const std::string& text, int n) {
    std::string field;
    get_field(text, n, field, ',');
    return static_cast<int32_t>(std::strtol(field.c_str(), nullptr, 10));
}

}  // namespace

plat::LResult CMainFrame::OnProgramQuery(plat::WParam, plat::LParam) { return 1; }

plat::LResult CMainFrame::OnTutorCommand(plat::WParam wparam, plat::LParam) {
    // The companion posts its finish as it closes, and its leaving the channel may be seen
    // before the post is taken from the queue: that last word still ends the guided run.
    // Nothing else from a companion that has gone is carried out; nobody would take the answer.
    if (!companion_window() && !(wparam == COMPANION_FINISHED && companion_departed())) return 0;
    const std::string title = m_view ? m_view->config().title : std::string();
    CommandBlock block;
    if (!read_companion_command(block)) {
        message_box_tr(hwnd(), "Unable to read command binary file", title.c_str(), plat::MB_OK);
        return 0;
    }
    if (wparam == COMPANION_FINISHED) {
        if (const plat::Hwnd dialog = m_dialogs.top()) plat::post_message(dialog, plat::WM_CLOSE, 0, 0);
        set_companion_window(0);
        if (m_view) {
            m_view->EndSession();
            m_view->set_companion_running(false);
        }
        return 0;
    }
    if (wparam != COMPANION_EXECUTE) return 0;
    switch (block.code) {
    case HANDED_OPEN_SCENARIO:
        set_pending_command(HANDED_OPEN_SCENARIO);
        // A scenario that cannot be opened would end the program in its reader: refused here,
        // and answered all the same.
        if (m_view && test_open(hwnd(), block.text)) m_view->StartSession(block.text);
        ack_companion_command();
        return 1;
    case HANDED_WALK_MENU:
        set_pending_command(HANDED_WALK_MENU);
        return StartMenuWalk(block.text);
    case HANDED_CLOSE_WINDOW:
        set_pending_command(HANDED_CLOSE_WINDOW);
        if (const plat::Hwnd dialog = m_dialogs.top()) plat::post_message(dialog, plat::WM_CLOSE, 0, 0);
        ack_companion_command();
        return 1;
    case HANDED_WALK_COMBO:
        set_pending_command(HANDED_WALK_COMBO);
        return StartComboWalk(block.text);
    default:
        return 0;
    }
}

plat::LResult CMainFrame::StartMenuWalk(const std::string& text) {
    const int32_t position = field_number(text, 1);
    const int32_t x = field_number(text, 2);
    const int32_t y = field_number(text, 3);
    const int32_t count = field_number(text, 4);
    const plat::Hmenu popup = plat::get_sub_menu(plat::get_menu(hwnd()), position);
    const int32_t items = popup ? plat::get_menu_item_count(popup) : 0;
    // A walk that could not reach a command is answered at once, without acting.
    if (!popup || count < 1 || count > items) {
        ack_companion_command();
        return 0;
    }
    int32_t separators = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (plat::get_menu_item_id(popup, i) == 0) ++separators;
    }
    const int32_t target = count + separators - 1;
    const uint32_t command = target < items ? plat::get_menu_item_id(popup, target) : 0;
    if (command == 0 || command == plat::MENU_NO_ITEM) {
        ack_companion_command();
        return 0;
    }
    m_walk_command = command;
    m_walk_count = count;
    m_walk_mode = WalkMode::menu;
    plat::set_timer(hwnd(), kWalkTimer, kWalkStepMs);
    plat::track_popup_menu(popup, plat::TPM_LEFTBUTTON, x, y, hwnd());
    return 0;
}

plat::LResult CMainFrame::StartComboWalk(const std::string& text) {
    std::string title;
    get_field(text, 1, title, ',');
    const auto control = static_cast<uint32_t>(field_number(text, 2));
    const int32_t count = field_number(text, 3);
    const plat::Hwnd window = plat::find_window(nullptr, title.c_str());
    if (!window) {
        message_box_tr(hwnd(), "Uanble to find window", title.c_str(), plat::MB_OK);
        ack_companion_command();
        return 0;
    }
    const plat::Hwnd combo = plat::get_dlg_item(window, control);
    if (!combo || plat::get_class_name(combo) != "COMBOBOX") {
        ack_companion_command();
        return 0;
    }
    m_walk_combo = combo;
    m_walk_count = count;
    plat::send_message(combo, plat::CB_SETCURSEL, 0, 0);
    plat::send_message(combo, plat::CB_SHOWDROPDOWN, 1, 0);
    plat::set_timer(hwnd(), kWalkTimer, kWalkStepMs);
    m_walk_mode = WalkMode::combo;
    m_walk_steps = 0;
    return 0;
}

void CMainFrame::PostDownKey() {
    const plat::Hwnd target = m_view ? m_view->hwnd() : hwnd();
    plat::post_message(target, plat::WM_KEYDOWN, plat::VK_DOWN, kDownKeyData);
    ++m_walk_steps;
}

void CMainFrame::StopWalkTimer() {
    if (m_walk_mode != WalkMode::none) plat::kill_timer(hwnd(), kWalkTimer);
}

void CMainFrame::EndWalk() {
    plat::kill_timer(hwnd(), kWalkTimer);
    m_walk_mode = WalkMode::none;
    m_walk_steps = 0;
    m_walk_combo = 0;
}

plat::LResult CMainFrame::OnTimer(plat::WParam wparam, plat::LParam) {
    if (wparam != kWalkTimer) return 0;
    switch (m_walk_mode) {
    case WalkMode::menu:
        if (m_walk_steps >= m_walk_count - 1) {
            plat::set_active_window(hwnd());
            EndWalk();
            // Our popup runs its own loop: it closes before the command runs.
            plat::end_menu();
            plat::post_message(hwnd(), plat::WM_COMMAND, m_walk_command, 0);
            ack_companion_command();
        } else {
            PostDownKey();
        }
        break;
    case WalkMode::combo:
        if (m_walk_count < m_walk_steps) {
            plat::send_message(m_walk_combo, plat::CB_SHOWDROPDOWN, 0, 0);
            EndWalk();
            ack_companion_command();
        } else {
            plat::send_message(m_walk_combo, plat::CB_SETCURSEL, static_cast<plat::WParam>(m_walk_steps), 0);
            PostDownKey();
        }
        break;
    case WalkMode::none:
        break;
    }
    return 0;
}
