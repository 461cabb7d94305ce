// Dialog functions that reach a control by id: texts, numbers, button states.
#include <string>

#include "plat/controls.h"
#include "dlg_number_text.h"
#include "plat/dialog.h"
#include "plat/window.h"

namespace plat {

// A missing control answers 0, which looks the same as a control that replies 0.
LResult send_dlg_item_message(Hwnd dialog, uint32_t id, Uint message, WParam wparam, LParam lparam) {
    const Hwnd control = get_dlg_item(dialog, id);
    return control ? send_message(control, message, wparam, lparam) : 0;
}

bool set_dlg_item_text(Hwnd dialog, uint32_t id, const char* text) {
    const Hwnd control = get_dlg_item(dialog, id);
    return control && set_window_text(control, text);
}

int get_dlg_item_text(Hwnd dialog, uint32_t id, char* buffer, int size) {
    const Hwnd control = get_dlg_item(dialog, id);
    if (!control) {
        // The buffer is emptied so that the caller doesn't read old text when the control is
        // missing.
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return get_window_text(control, buffer, size);
}

std::string get_dlg_item_text(Hwnd dialog, uint32_t id) {
    const Hwnd control = get_dlg_item(dialog, id);
    return control ? get_window_text(control) : std::string();
}

bool set_dlg_item_int(Hwnd dialog, uint32_t id, uint32_t value, bool is_signed) {
    // The same bits read two ways: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when not.
    const std::string text =
        is_signed ? std::to_string(static_cast<int32_t>(value)) : std::to_string(value);
    return set_dlg_item_text(dialog, id, text.c_str());
}

uint32_t get_dlg_item_int(Hwnd dialog, uint32_t id, bool* translated, bool is_signed) {
    detail::LenientInteger read;
    if (const Hwnd control = get_dlg_item(dialog, id)) {
        read = detail::read_lenient_integer(get_window_text(control), is_signed);
    }
    if (translated) *translated = read.translated;
    return read.value;
}

// True means that the control exists; its reply to the message is not looked at.
bool check_dlg_button(Hwnd dialog, uint32_t id, uint32_t state) {
    const Hwnd control = get_dlg_item(dialog, id);
    if (!control) return false;
    send_message(control, BM_SETCHECK, state, 0);
    return true;
}

uint32_t is_dlg_button_checked(Hwnd dialog, uint32_t id) {
    return static_cast<uint32_t>(send_dlg_item_message(dialog, id, BM_GETCHECK));
}

// With first 10, last 12 and check 11, the three buttons get 0, 1, 0. Ids without a control are
// skipped, and a `check` outside the range clears the whole group.
bool check_radio_button(Hwnd dialog, uint32_t first, uint32_t last, uint32_t check) {
    if (!is_window(dialog)) return false;
    // The last id may be the largest there is: the loop ends on it rather than past it.
    for (uint32_t id = first; first <= last; ++id) {
        if (get_dlg_item(dialog, id)) check_dlg_button(dialog, id, id == check ? 1 : 0);
        if (id == last) break;
    }
    return true;
}

// Only state 1 counts, so an indeterminate button is passed over. 0 means that none is checked.
uint32_t get_checked_radio_button(Hwnd dialog, uint32_t first, uint32_t last) {
    for (uint32_t id = first; first <= last; ++id) {
        if (get_dlg_item(dialog, id) && is_dlg_button_checked(dialog, id) == 1) return id;
        // The loop condition doesn't look at `id`, so without this break a group with nothing
        // checked would loop forever.
        if (id == last) break;
    }
    return 0;
}

}  // namespace plat
