/*
 * Stateless arithmetic linking a row list's first shown row to its vertical bar, for callers that
 * store that row themselves. The result of top_after_scroll can lie outside the list, so it goes
 * through clamp_top before it is stored and passed to show_rows_on_bar.
 */
#include "ctl_row_scroll.h"
#include <algorithm>
#include "plat/controls.h"

namespace plat::detail {

int32_t clamp_top(int32_t top, int32_t count, int32_t per_page) {
    return std::clamp(top, 0, std::max(0, count - std::max(1, per_page)));
}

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

int32_t top_showing(int32_t row, int32_t top, int32_t per_page) {
    const int32_t page = std::max(1, per_page);
    if (row < top) return row;
    // Row 12 with top 3 and 5 to a page gives 8: rows 8 to 12 show, the wanted one last.
    if (row >= top + page) return row - page + 1;
    return top;
}

void show_rows_on_bar(Hwnd hwnd, int32_t count, int32_t per_page, int32_t top, bool keep_shown) {
    const bool needed = count > per_page;
    if (!keep_shown) show_scroll_bar(hwnd, SB_VERT, needed);
    ScrollInfo info;
    info.mask = SIF_RANGE | SIF_PAGE | SIF_POS | (keep_shown ? SIF_DISABLENOSCROLL : 0u);
    info.min = 0;
    info.max = std::max(0, count - 1);
    info.page = static_cast<uint32_t>(std::max(0, per_page));
    info.pos = top;
    // A hidden bar keeps its old figures; range, page and position are all replaced when it is
    // needed again.
    if (needed || keep_shown) set_scroll_info(hwnd, SB_VERT, info);
}

}  // namespace plat::detail
