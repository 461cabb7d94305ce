#pragma once
// Small drawing helpers over the shared drawing context: boxed texts, filled boxes, the
// status pane's frame, thick lines, group frames and value bars. Each answers 0 and draws
// nothing while no context is current, 1 otherwise.
#include <cstdint>
#include <string_view>

#include "plat/types.h"

// A back colour meaning "no background": the context turns transparent and stays so.
constexpr plat::Colorref NO_TEXT_BACK = 0x80000000u;

// Width 0: a bar in the back colour one pixel wider than the text, the text at (x, y).
// Otherwise the bar is `width` wide and the text right-aligned in it on one line, unclipped.
// The bar's height is the larger of the font's height and the text's. The context keeps the
// given text colour and background.
int32_t draw_text_box(std::string_view text, int32_t x, int32_t y, plat::Colorref text_color,
                      plat::Colorref back_color, int32_t width);
// A black outline of (x, y) to (x + w, y + h) with the inside filled; the line colour is
// left black.
int32_t draw_filled_box(int32_t x, int32_t y, int32_t w, int32_t h, plat::Colorref color);
// A raised pane whose body, under a 16-pixel title band, is sunken.
int32_t draw_pane_frame(int32_t x, int32_t y, int32_t w, int32_t h);
// 1 + 2 x (thickness / 2) parallel lines from the current position, offset up and down by
// whole pixels; the position ends at (x, y).
int32_t draw_thick_line_to(int32_t x, int32_t y, int32_t thickness);
// The label in black on silver at (x, y), then a frame whose top is at y + 10: sunken has
// grey top and left edges and white right and bottom edges, raised the other way round.
int32_t draw_sunken_group_frame(std::string_view label, int32_t x, int32_t y, int32_t w, int32_t h);
int32_t draw_raised_group_frame(std::string_view label, int32_t x, int32_t y, int32_t w, int32_t h);
// One bar per value, the i-th at y + i x bar_height, from the position of 0 to the value's
// on a scale that puts min(0, smallest) at x and max(0, largest) at x + width; colours cycle
// maroon, green, navy, yellow.
int32_t draw_value_bars(int32_t x, int32_t y, int32_t width, int32_t bar_height, const float* values,
                        int32_t count);
