// What each dialog key does.
#include "dlg_keys.h"

#include <string>

#include "plat/controls.h"
#include "dlg_navigation.h"
#include "plat/control_styles.h"
#include "plat/dialog.h"
#include "plat/input.h"
#include "plat/window.h"

namespace plat::detail {
namespace {

// A push button reports one bit or the other depending on whether it is the default now, so both
// are tested together.
constexpr uint32_t kPushButton = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;
constexpr uint32_t kAnyButton = DLGC_BUTTON | kPushButton | DLGC_RADIOBUTTON;

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Statics show '&' as a mnemonic unless SS_NOPREFIX; other controls always do.
bool shows_prefix(Hwnd control) {
    std::string name = get_class_name(control);
    for (char& c : name) c = upper(c);
    return name != "STATIC" || !(static_cast<uint32_t>(get_window_long(control, GWL_STYLE)) & SS_NOPREFIX);
}

// Clicks the button, or moves past the static text, whose mnemonic is `letter`; the search
// starts after the focused control and wraps. Answers whether one was found.
bool press_mnemonic(Hwnd dialog, Hwnd focus, char letter) {
    const std::vector<Hwnd> children = dialog_children(dialog);
    size_t start = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        // With three children and the focus on the second, `start` is 2 and the order is 2, 0, 1:
        // the focused control comes last. Without a focused control the search starts at the first
        // child.
        if (children[i] == focus) start = i + 1;
    }
    for (size_t step = 0; step < children.size(); ++step) {
        const Hwnd c = children[(start + step) % children.size()];
        if (!control_takes_focus(c)) continue;
        const uint32_t code = dialog_code(c, 0);
        // Controls such as edits are left out, since an '&' in their text is content and not a
        // mnemonic.
        if (!(code & (kAnyButton | DLGC_STATIC))) continue;
        if ((code & DLGC_STATIC) && !shows_prefix(c)) continue;
        if (mnemonic_of(get_window_text(c).c_str()) != letter) continue;
        if (code & DLGC_STATIC) {
            // A label passes the focus to the next tab stop after it, so the order of the children
            // decides which field its letter reaches.
            if (const Hwnd next = get_next_dlg_tab_item(dialog, c, false)) focus_and_select(next);
        } else {
            // A push button is clicked without being given the focus here; check boxes and radio
            // buttons get it first.
            if (!(code & kPushButton)) set_focus(c);
            send_message(c, BM_CLICK);
        }
        return true;
    }
    return false;
}

char letter_of_key(uint32_t vk) {
    // Virtual key codes of letters and digits equal their upper-case ASCII codes, so they compare
    // directly with mnemonic_of().
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<char>(vk);
    return 0;
}

}  // namespace

// The first '&' that isn't doubled decides: "Save && &Exit" gives 'E'. One at the very end gives
// 0, the terminator after it.
char mnemonic_of(const char* text) {
    if (!text) return 0;
    for (const char* p = text; *p; ++p) {
        if (*p != '&') continue;
        if (p[1] == '&') {
            ++p;
            continue;
        }
        return upper(p[1]);
    }
    return 0;
}

bool handle_dialog_key(Hwnd dialog, uint32_t vk, uint32_t modifiers) {
    const Hwnd focus = focused_control(dialog);
    // The window that really has the focus is asked, which may lie inside `focus`, the dialog's
    // direct child that navigation works with.
    const uint32_t code = focus ? dialog_code(get_focus(), vk) : 0;
    if (code & DLGC_WANTALLKEYS) return false;
    const bool shift = modifiers & kKeyShift;
    const bool control = modifiers & kKeyControl;
    const bool alt = modifiers & kKeyAlt;

    switch (vk) {
    case VK_TAB: {
        if (control || alt || (code & DLGC_WANTTAB)) return false;
        if (const Hwnd next = get_next_dlg_tab_item(dialog, focus, shift)) focus_and_select(next);
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (control || alt || !focus || (code & DLGC_WANTARROWS)) return false;
        const Hwnd next = get_next_dlg_group_item(dialog, focus, vk == VK_LEFT || vk == VK_UP);
        // The group walk comes back to the focused control when no other member can take the
        // focus; it must not be clicked again then.
        if (next && next != focus) {
            set_focus(next);
            // Moving onto a radio button chooses it, as clicking would.
            if (dialog_code(next, vk) & DLGC_RADIOBUTTON) send_message(next, BM_CLICK);
        }
        return true;
    }
    case VK_RETURN: {
        if (control || alt) return false;
        // Enter on a focused push button presses that button, whichever one is the default.
        const uint32_t id = (code & kPushButton) ? get_dlg_ctrl_id(focus) : default_command_id(dialog);
        send_dialog_command(dialog, id);
        return true;
    }
    case VK_ESCAPE:
        if (control || alt) return false;
        send_dialog_command(dialog, IDCANCEL);
        return true;
    default: break;
    }
    const char letter = letter_of_key(vk);
    // A plain letter is a mnemonic only when the focused control doesn't want characters; with Alt
    // it is one even in an edit.
    if (!letter || control || (!alt && (code & DLGC_WANTCHARS))) return false;
    return press_mnemonic(dialog, focus, letter);
}

}  // namespace plat::detail
