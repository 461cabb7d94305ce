/*
 * Translates between colour indexes and COLORREFs through one table.
 */
#include "controls/gfx_palette.h"

namespace {

// The position is the index, so moving an entry changes what a stored index means. No colour
// occurs twice, so gfx_color_index undoes gfx_color for 0 to 15.
constexpr plat::Colorref palette[GFX_PALETTE_SIZE] = {
    plat::rgb(0, 0, 0),       plat::rgb(0, 0, 128),     plat::rgb(0, 128, 0),     plat::rgb(0, 128, 128),
    plat::rgb(128, 0, 0),     plat::rgb(128, 0, 128),   plat::rgb(128, 128, 0),   plat::rgb(192, 192, 192),
    plat::rgb(128, 128, 128), plat::rgb(0, 0, 255),     plat::rgb(0, 255, 0),     plat::rgb(0, 255, 255),
    plat::rgb(255, 0, 0),     plat::rgb(255, 0, 255),   plat::rgb(255, 255, 0),   plat::rgb(255, 255, 255),
};

}  // namespace

plat::Colorref gfx_color(int32_t index) {
    if (index < 0 || index >= GFX_PALETTE_SIZE) return palette[0];
    return palette[index];
}

int32_t gfx_color_index(plat::Colorref color) {
    for (int32_t i = 0; i < GFX_PALETTE_SIZE; ++i)
        if (palette[i] == color) return i;
    return 0;
}
