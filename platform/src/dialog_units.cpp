/*
 * Converts dialog units to pixels, a quarter of the base width horizontally and an eighth of the
 * base height vertically, rounding each result to the nearest pixel.
 */
#include "plat/dialog_units.h"

namespace plat {

// Halves one 26th of the width, rounding up: 338 gives 13, then 7.
int32_t dialog_base_width(int32_t alphabet_width) {
    return (alphabet_width / 26 + 1) / 2;
}

namespace {

// value * numerator / denominator for a positive denominator, rounded half away from zero.
int32_t mul_div_round(int32_t value, int32_t numerator, int32_t denominator) {
    const int64_t product = static_cast<int64_t>(value) * numerator;
    const int64_t magnitude = product < 0 ? -product : product;
    const int64_t rounded = (magnitude + denominator / 2) / denominator;
    return static_cast<int32_t>(product < 0 ? -rounded : rounded);
}

}  // namespace

int32_t dialog_x_to_pixels(int32_t x, DialogBaseUnits units) {
    return mul_div_round(x, units.width, 4);
}

int32_t dialog_y_to_pixels(int32_t y, DialogBaseUnits units) {
    return mul_div_round(y, units.height, 8);
}

Rect control_rect_in_pixels(const DialogControl& control, DialogBaseUnits units) {
    const int32_t left = dialog_x_to_pixels(control.x, units);
    const int32_t top = dialog_y_to_pixels(control.y, units);
    // Position and size are rounded separately, so equal sizes stay equal wherever they stand:
    // with a base width of 6, x = 1 and cx = 1 give a left of 2 and a right of 2 + 2 = 4.
    return Rect{left, top, left + dialog_x_to_pixels(control.cx, units), top + dialog_y_to_pixels(control.cy, units)};
}

Size dialog_client_size_in_pixels(const DialogTemplate& dialog, DialogBaseUnits units) {
    return Size{dialog_x_to_pixels(dialog.cx, units), dialog_y_to_pixels(dialog.cy, units)};
}

}  // namespace plat
