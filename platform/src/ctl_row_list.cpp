/*
 * Reduces the scrolling of a list of equal-height rows to one number, the first row shown, from
 * which hit tests and the bar are derived. Scroll messages, the wheel and show_row each work out a
 * wanted first row and hand it to scroll_to, which clamps it and, if it changed, calls
 * layout_changed to update the bar and repaint. Nothing here watches row_count(), so a derived
 * class has to call layout_changed after its rows change.
 */
#include "ctl_row_list.h"
#include <algorithm>
#include "plat/controls.h"
#include "plat/gdi.h"

namespace plat::detail {
namespace {

// The first row kept inside 0 .. count - per_page (never below 0).
int32_t clamp_top(int32_t top, int32_t count, int32_t per_page) {
    // 20 rows with 6 to a page allow 0 to 14. With 3 rows the inner max turns -3 into 0, because
    // std::clamp needs an upper bound no lower than the lower one.
    return std::clamp(top, 0, std::max(0, count - std::max(1, per_page)));
}

// Where a WM_VSCROLL code (with its thumb position) moves the first row; not yet clamped.
int32_t top_after_scroll(uint16_t code, int32_t thumb, int32_t top, int32_t per_page, int32_t count) {
    const int32_t page = std::max(1, per_page);
    switch (code) {
    case SB_LINEUP: return top - 1;
    case SB_LINEDOWN: return top + 1;
    case SB_PAGEUP: return top - page;
    case SB_PAGEDOWN: return top + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return thumb;
    case SB_TOP: return 0;
    case SB_BOTTOM: return count;
    default: return top;
    }
}

// The first row that shows `row` whole, moving as little as possible.
int32_t top_showing(int32_t row, int32_t top, int32_t per_page) {
    const int32_t page = std::max(1, per_page);
    if (row < top) return row;
    if (row >= top + page) return row - page + 1;
    return top;
}

// Sets the bar for these rows: hidden while every row fits, as the old lists did, or with
// `keep_shown` disabled instead.
void show_rows_on_bar(Hwnd hwnd, int32_t count, int32_t per_page, int32_t top, bool keep_shown) {
    const bool needed = count > per_page;
    if (!keep_shown) show_scroll_bar(hwnd, SB_VERT, needed);
    ScrollInfo info;
    info.mask = SIF_RANGE | SIF_PAGE | SIF_POS | (keep_shown ? SIF_DISABLENOSCROLL : 0u);
    info.min = 0;
    // The range ends at the last row's index: 20 rows and a page of 6 give 0 to 19, and
    // ScrollBarCore then stops at 19 - 5 = 14, the same limit as clamp_top.
    info.max = std::max(0, count - 1);
    info.page = static_cast<uint32_t>(std::max(0, per_page));
    info.pos = top;
    if (needed || keep_shown) set_scroll_info(hwnd, SB_VERT, info);
}

}  // namespace

int32_t RowListControl::per_page() const {
    // Counts whole rows: 100 pixels at 13 each give 7, and the part row below does not count.
    return std::max<int32_t>(1, (client().height() - rows_top()) / m_row_height);
}

int32_t RowListControl::row_at_y(int32_t y) const {
    if (y < rows_top()) return -1;
    return m_top + (y - rows_top()) / m_row_height;
}

void RowListControl::layout_changed() {
    m_top = clamp_top(m_top, row_count(), per_page());
    if (has_bar()) show_rows_on_bar(hwnd(), row_count(), per_page(), m_top, keeps_bar());
    repaint_all();
}

void RowListControl::scroll_to(int32_t top) {
    const int32_t next = clamp_top(top, row_count(), per_page());
    // Codes that leave the first row alone, such as SB_ENDSCROLL, end here without a repaint.
    if (next == m_top) return;
    m_top = next;
    layout_changed();
}

void RowListControl::show_row(int32_t row) {
    if (row >= 0 && row < row_count()) scroll_to(top_showing(row, m_top, per_page()));
}

void RowListControl::notify_focus(bool gained) {
    NmHdr header;
    notify(header, gained ? NM_SETFOCUS : NM_KILLFOCUS);
}

LResult RowListControl::proc(Uint message, WParam wparam, LParam lparam) {
    switch (message) {
    case WM_SIZE: layout_changed(); return 0;
    case WM_VSCROLL:
        scroll_to(top_after_scroll(loword(wparam), static_cast<int16_t>(hiword(wparam)), m_top, per_page(), row_count()));
        return 0;
    // Multiplying before dividing lets small turns count: a delta of 120 goes up 3 rows, 40 goes
    // up 1.
    case WM_MOUSEWHEEL: scroll_to(m_top - 3 * static_cast<int16_t>(hiword(wparam)) / 120); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        repaint_all();
        notify_focus(message == WM_SETFOCUS);
        return 0;
    default: return DrawnControl::proc(message, wparam, lparam);
    }
}

int32_t row_after_key(uint32_t vk, int32_t from, int32_t last, int32_t per_page) {
    int32_t to = from;
    switch (vk) {
    case VK_UP: to = from - 1; break;
    case VK_DOWN: to = from + 1; break;
    // A page step keeps one row in common: from row 10 with 7 to a page, VK_NEXT gives 16.
    case VK_PRIOR: to = from - (per_page - 1); break;
    case VK_NEXT: to = from + (per_page - 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = last; break;
    default: return -1;
    }
    // An empty list (last = -1) still answers 0, so the caller has to check that the row exists.
    return std::clamp(to, 0, std::max(0, last));
}

int32_t font_text_width(Hfont font, const std::string& text) {
    const Hdc dc = get_dc(0);
    const Hgdiobj previous = select_object(dc, font);
    Size s;
    get_text_extent_point(dc, text.c_str(), static_cast<int32_t>(text.size()), s);
    select_object(dc, previous);
    release_dc(0, dc);
    return s.cx;
}

}  // namespace plat::detail
