#pragma once
// Row lists (list box, list view, tree view) scroll by whole rows with their window's
// vertical bar: the bar's range is the rows, its page the rows that fit, its position the
// first row shown.
#include <cstdint>
#include "plat/types.h"

namespace plat::detail {

// The first row kept inside 0 .. count - per_page (never below 0).
int32_t clamp_top(int32_t top, int32_t count, int32_t per_page);
// Where a WM_VSCROLL code (with its thumb position) moves the first row; not yet clamped.
int32_t top_after_scroll(uint16_t code, int32_t thumb, int32_t top, int32_t per_page, int32_t count);
// The first row that shows `row` whole, moving as little as possible.
int32_t top_showing(int32_t row, int32_t top, int32_t per_page);
// Sets the bar of `hwnd` for these rows. Without `keep_shown` the bar is hidden while every
// row fits, as the old lists did; with it, it is disabled instead.
void show_rows_on_bar(Hwnd hwnd, int32_t count, int32_t per_page, int32_t top, bool keep_shown);

}  // namespace plat::detail
