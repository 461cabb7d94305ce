/*
 * Maps the type bits of a message box to its buttons, and picks from that same list the one that
 * starts as default and the one Escape presses, so the three answers agree.
 */
#include "msgbox_rules.h"

#include <algorithm>

#include "plat/types.h"
#include "plat/winmsg.h"

namespace plat::detail {

std::vector<int> message_box_buttons(uint32_t type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int message_box_default_button(uint32_t type) {
    const std::vector<int> buttons = message_box_buttons(type);
    // With MB_YESNO, a field of 0x100 gives index 1, IDNO; 0x200 gives index 2, past the end, so
    // IDYES is used.
    const size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int message_box_escape_button(uint32_t type) {
    const std::vector<int> buttons = message_box_buttons(type);
    if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end()) return IDCANCEL;
    if (buttons.size() == 1 && buttons.front() == IDOK) return IDOK;
    return 0;
}

}  // namespace plat::detail
