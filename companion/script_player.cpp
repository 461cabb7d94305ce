// Playing a script's commands.
#include "companion/script_player.h"

#include "companion/tutix_ids.h"
#include "core/file_helpers.h"
#include "plat/channel.h"
#include "plat/controls.h"
#include "plat/input.h"
#include "plat/msgbox.h"
#include "plat/window.h"

namespace tutix {
namespace {

// Boxes that quote a name or a title hold at most 103 characters.
constexpr size_t kQuotingBoxLimit = 103;

// The cut applies to the whole text, lead included, so a long title loses its end. The lead that
// find_target passes takes 23 characters, which leaves 80 for the title.
std::string quoting(const char* lead, const std::string& quoted) {
    std::string text = lead + quoted;
    if (text.size() > kQuotingBoxLimit) text.resize(kQuotingBoxLimit);
    return text;
}

// The step through uint32_t keeps a negative number from being sign-extended where WParam is wider
// than 32 bits: -1 becomes 0xFFFFFFFF.
plat::WParam as_wparam(int32_t value) { return static_cast<plat::WParam>(static_cast<uint32_t>(value)); }

}  // namespace

void ScriptPlayer::start(plat::Hwnd main_window) {
    m_link.set_main_window(main_window);
    // A timer still running from an earlier run would step the new one out of turn. With m_index
    // at -1, play_next begins at block 0.
    m_host.set_step_timer(0);
    m_index = -1;
    play_next();
}

// Only the timer is set here. The state is left to the caller, so play_next and carry_out set
// State::time themselves.
void ScriptPlayer::continue_after_delay() { m_host.set_step_timer(CONTINUE_DELAY_MS); }

// Carries out blocks in a row until one has to wait or ends the run. m_state is not consulted, so
// a call after a stop in mid-script goes on with the block after the current one.
void ScriptPlayer::play_next() {
    if (!m_link.main_window()) return;
    for (;;) {
        // A box the simulator put up of its own holds its input: the next command would land
        // behind it, so it waits until the box is answered.
        if (plat::box_holds_input(m_link.main_window())) {
            // m_index has not moved yet, so the call after the pause tries the same command again
            // and none is skipped.
            continue_after_delay();
            m_state = State::time;
            return;
        }
        // With three blocks and m_index 2, 3 >= 3 ends the run and m_index becomes 3, one past the
        // last block. Further calls end here again, and an empty script stops with m_index 0.
        if (m_index + 1 >= static_cast<int32_t>(m_blocks.size())) {
            m_index = static_cast<int32_t>(m_blocks.size());
            m_state = State::stopped;
            return;
        }
        ++m_index;
        const CommandBlock& block = m_blocks[static_cast<size_t>(m_index)];
        if (block.code < CMD_OPEN_FILE || block.code > CMD_SIMULATE_SELECT_COMBO) {
            m_state = State::stopped;
            return;
        }
        if (!carry_out(block)) return;
    }
}

// A failure is reported and the run stopped right here, so callers only need to return false.
plat::Hwnd ScriptPlayer::find_target(const std::string& title) {
    const plat::Hwnd found = plat::find_window(nullptr, title.c_str());
    if (!found) {
        plat::message_box(0, quoting("Unable to find window: ", title).c_str(), "Execute Command",
                          plat::MB_OK | plat::MB_ICONERROR);
        m_state = State::stopped;
    }
    return found;
}

// The answer is false even on success: the next block must not play until the simulator has
// reported back and continue_after_delay has started the timer.
bool ScriptPlayer::hand_over(const CommandBlock& block) {
    if (m_link.hand_over(block) == HandOverLink::Result::failed) {
        m_state = State::stopped;
        return false;
    }
    m_state = State::simulator;
    return false;
}

void ScriptPlayer::show_menu(const CommandBlock& block) {
    const int32_t index = token_number(block_token(block.text, 1));
    const int32_t x = token_number(block_token(block.text, 2));
    const int32_t y = token_number(block_token(block.text, 3));
    switch (plat::open_menu_bar_popup(m_link.main_window(), index, x, y)) {
    case plat::PopupOpen::no_menu_bar:
        plat::message_box(0, "Unable to find app's menu", "'ShowMenu' command", plat::MB_OK | plat::MB_ICONERROR);
        break;
    case plat::PopupOpen::no_such_popup:
        plat::message_box(0, "Unable to find sub menu", "'ShowMenu' command", plat::MB_OK | plat::MB_ICONERROR);
        break;
    case plat::PopupOpen::opened: break;
    }
    // An opened popup stops the run just as the two errors do, so the next block waits for another
    // call of play_next.
    m_state = State::stopped;
}

bool ScriptPlayer::carry_out(const CommandBlock& block) {
    const std::string& text = block.text;
    switch (block.code) {
    case CMD_OPEN_FILE:
        // The check comes before the hand-over, so the simulator is not asked to open a missing
        // file.
        if (!file_exists(text, true)) {
            plat::message_box(0, "Unable to open file", "Wizard", plat::MB_OK);
            m_state = State::stopped;
            return false;
        }
        return hand_over(block);
    case CMD_SHOW_TEXT: m_host.set_display_text(text); return true;
    case CMD_SHOW_MENU: show_menu(block); return false;
    case CMD_EXEC_MENU:
        // Posted because a menu command may open a modal dialog, and a send would not return until
        // that closed. The pause then gives the simulator time to act on the message.
        plat::post_message(m_link.main_window(), plat::WM_COMMAND, as_wparam(token_number(block_token(text, 1))), 0);
        continue_after_delay();
        m_state = State::time;
        return false;
    case CMD_DELAY: {
        const int32_t ms = token_number(block_token(text, 1));
        // A negative delay would be a timer of some seven weeks: it stops like 0.
        if (ms <= 0) {
            m_host.set_step_timer(0);
            m_state = State::stopped;
            return false;
        }
        m_host.set_step_timer(static_cast<uint32_t>(ms));
        m_state = State::time;
        return false;
    }
    case CMD_CLOSE_WINDOW: {
        const plat::Hwnd target = find_target(block_token(text, 1));
        if (!target) return false;
        // Sent, not posted, so the window has handled WM_CLOSE before the next block plays.
        plat::send_message(target, plat::WM_CLOSE, 0, 0);
        return true;
    }
    case CMD_CONFIRM_TEXT:
        m_host.set_display_text(text);
        m_host.enable_continue();
        m_state = State::trainee;
        return false;
    case CMD_CLICK_BUTTON: {
        const plat::Hwnd target = find_target(block_token(text, 1));
        if (!target) return false;
        // Unlike CMD_EXEC_MENU, the next block follows without a pause, possibly before this
        // message is handled. A script that depends on the result needs a CMD_DELAY in between.
        plat::post_message(target, plat::WM_COMMAND, as_wparam(token_number(block_token(text, 2))), 0);
        return true;
    }
    case CMD_CHECK_BUTTON:
    case CMD_SET_EDIT_TEXT:
    case CMD_SELECT_COMBO:
    case CMD_SELECT_LIST: {
        const plat::Hwnd target = find_target(block_token(text, 1));
        if (!target) return false;
        const plat::Hwnd control =
            plat::get_dlg_item(target, static_cast<uint32_t>(token_number(block_token(text, 2))));
        const std::string third = block_token(text, 3);
        if (block.code == CMD_CHECK_BUTTON) {
            plat::send_message(control, plat::BM_CLICK, as_wparam(token_number(third)), 0);
        } else if (block.code == CMD_SET_EDIT_TEXT) {
            plat::set_window_text(control, third.c_str());
        } else {
            const plat::Uint message =
                block.code == CMD_SELECT_COMBO ? plat::Uint{plat::CB_SETCURSEL} : plat::Uint{plat::LB_SETCURSEL};
            // Entries count from 0, and -1 clears the selection in both kinds of control.
            plat::send_message(control, message, as_wparam(token_number(third)), 0);
            // Setting the selection notifies nobody: the whole dialog is shown afresh.
            plat::invalidate_rect(target, nullptr, true);
            plat::update_window(target);
        }
        return true;
    }
    case CMD_SIMULATE_EXEC_MENU:
    // A mouse capture held by the companion would keep drawing mouse input to it while the
    // simulator acts, so it is given up before the hand-over.
    case CMD_SIMULATE_SELECT_COMBO: plat::release_capture(); return hand_over(block);
    case CMD_CONFIRM_CONTINUE:
        m_host.place_for_confirm_continue();
        m_host.enable_continue();
        m_state = State::trainee;
        return false;
    case CMD_POSITION_WIZARD:
        m_host.position_wizard(token_number(block_token(text, 1)), token_number(block_token(text, 2)));
        return true;
    case CMD_CLOSE_CURRENT_WINDOW: return hand_over(block);
    default: m_state = State::stopped; return false;
    }
}

}  // namespace tutix
