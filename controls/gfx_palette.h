#pragma once
// The 16 colours that settings and painting name by index.
#include <cstdint>

#include "plat/types.h"

constexpr int32_t GFX_PALETTE_SIZE = 16;

// The colour of the index; black outside 0 to 15.
plat::Colorref gfx_color(int32_t index);
// The index of a colour that is exactly one of the 16; 0 (black) for any other.
int32_t gfx_color_index(plat::Colorref color);
