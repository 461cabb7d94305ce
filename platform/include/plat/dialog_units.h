#pragma once
// Dialog units: template coordinates scale with the dialog font. A horizontal unit is a
// quarter of the font's average character width, a vertical unit an eighth of its cell height.
#include <cstdint>
#include "plat/resource.h"
#include "plat/types.h"

namespace plat {

struct DialogBaseUnits {
    int32_t width;
    int32_t height;  // the dialog font's cell height
};

// The base width from the width of the 52 letters "A".."Z" and "a".."z" written in one run.
int32_t dialog_base_width(int32_t alphabet_width);

int32_t dialog_x_to_pixels(int32_t x, DialogBaseUnits units);
int32_t dialog_y_to_pixels(int32_t y, DialogBaseUnits units);

// Position and size are scaled separately, so neighbours with touching edges in dialog units
// may be a pixel apart or overlap by one after scaling, as they always were.
Rect control_rect_in_pixels(const DialogControl& control, DialogBaseUnits units);
Size dialog_client_size_in_pixels(const DialogTemplate& dialog, DialogBaseUnits units);

}  // namespace plat
