#include "chan_messages.h"
#include <algorithm>
#include <array>
#include <cstdint>
#include "plat/winmsg.h"

namespace plat::detail {
namespace {

// In ascending order.
constexpr std::array<Uint, 41> kPointerMessages = {
    WM_CREATE,              // creation parameters
    WM_SETTEXT, WM_GETTEXT,
    WM_GETMINMAXINFO,
    WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM, WM_COMPAREITEM,
    WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED,
    WM_NOTIFY, WM_HELP,
    WM_NCCREATE,
    WM_GETDLGCODE,          // the message being asked about
    0x00B0,                 // edit: selection into two integers
    0x00B2, 0x00B3, 0x00B4, // edit: formatting rectangle
    0x00C2,                 // edit: replace the selection by a text
    0x00C4,                 // edit: copy a line into a buffer
    0x00CB,                 // edit: tab stops
    0x00E3,                 // scroll bar: range into two integers
    0x00E9, 0x00EA,         // scroll bar: scroll information
    WM_INITDIALOG,          // the dialog's creation parameter
    0x0140,                 // combo box: edit selection into two integers
    0x0143,                 // combo box: add a text
    0x0145,                 // combo box: add file names
    0x0148,                 // combo box: copy an item's text
    0x014A,                 // combo box: insert a text
    0x014C, 0x014D,         // combo box: find / select by text
    0x0152,                 // combo box: dropped list rectangle
    0x0158,                 // combo box: find an exact text
    0x0180, 0x0181,         // list box: add / insert a text
    0x0189,                 // list box: copy an item's text
    0x018C,                 // list box: select by text
    0x018F,                 // list box: find a text
    0x0192,                 // list box: tab stops
    0x01A2,                 // list box: find an exact text
};
static_assert(std::is_sorted(kPointerMessages.begin(), kPointerMessages.end()));

// List view, tree view and header messages: most of them carry structures.
constexpr Uint kCommonControlFirst = 0x1000;
constexpr Uint kCommonControlLast = 0x12FF;

}  // namespace

bool message_carries_pointer(Uint message) {
    if (message >= kCommonControlFirst && message <= kCommonControlLast) return true;
    return std::binary_search(kPointerMessages.begin(), kPointerMessages.end(), message);
}

bool fits_32_bits(uintptr_t value) {
    const auto as_signed = static_cast<intptr_t>(value);
    return value <= UINT32_MAX || (as_signed < 0 && as_signed >= INT32_MIN);
}

bool message_travels_as_values(Uint message, WParam wparam, LParam lparam) {
    return !message_carries_pointer(message) && fits_32_bits(wparam) && fits_32_bits(static_cast<uintptr_t>(lparam));
}

}  // namespace plat::detail
