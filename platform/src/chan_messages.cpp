#include "chan_messages.h"
#include <algorithm>
#include <array>
#include <cstdint>
#include "ascii_case.h"
#include "plat/common_controls.h"
#include "plat/controls.h"
#include "plat/window.h"
#include "plat/winmsg.h"

namespace plat::detail {
namespace {

// In ascending order.
constexpr auto kPointerMessages = std::to_array<Uint>({
    WM_CREATE, WM_SETTEXT, WM_GETTEXT, WM_GETMINMAXINFO,
    WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM, WM_COMPAREITEM,
    WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NOTIFY, WM_HELP,
    WM_NCCREATE, WM_GETDLGCODE,
    EM_GETSEL, EM_REPLACESEL, EM_GETLINE,
    SBM_GETRANGE, SBM_SETSCROLLINFO, SBM_GETSCROLLINFO,
    WM_INITDIALOG,
    CB_GETEDITSEL, CB_ADDSTRING, CB_GETLBTEXT, CB_INSERTSTRING, CB_FINDSTRING, CB_SELECTSTRING,
    CB_FINDSTRINGEXACT,
    LB_ADDSTRING, LB_INSERTSTRING, LB_GETTEXT, LB_SELECTSTRING, LB_FINDSTRING, LB_SETTABSTOPS,
    LB_GETITEMRECT, LB_FINDSTRINGEXACT,
    // The charting library's messages: a block of points, a bookmark, the two value texts.
    0x057D, 0x05D8, 0x0609, 0x060A,
});
static_assert(std::is_sorted(kPointerMessages.begin(), kPointerMessages.end()));

// List view, tree view and header messages: most of them carry structures.
constexpr Uint kCommonControlFirst = LVM_GETBKCOLOR;
constexpr Uint kCommonControlLast = 0x12FF;

}  // namespace

bool message_carries_pointer(Uint message) {
    if (message >= kCommonControlFirst && message <= kCommonControlLast) return true;
    return std::binary_search(kPointerMessages.begin(), kPointerMessages.end(), message);
}

bool message_carries_pointer_to(Hwnd target, Uint message) {
    if (message_carries_pointer(message)) return true;
    // A tooltip's messages share their numbers with the programs' private ones.
    return message >= WM_USER && message < WM_APP && equal_ignoring_ascii_case(get_class_name(target), "tooltips_class32");
}

bool fits_32_bits(uintptr_t value) {
    const auto as_signed = static_cast<intptr_t>(value);
    return value <= UINT32_MAX || (as_signed < 0 && as_signed >= INT32_MIN);
}

bool message_travels_as_values(Uint message, WParam wparam, LParam lparam) {
    return !message_carries_pointer(message) && fits_32_bits(wparam) && fits_32_bits(static_cast<uintptr_t>(lparam));
}

}  // namespace plat::detail
