#pragma once
// Copies of a DIB or a bitmap at another depth, plain or run-length encoded.
#include <cstdint>

#include "controls/dib_helpers.h"
#include "plat/types.h"

// A new DIB of the depth (1, 4, 8 or 24; 0 keeps the DIB's) and compression (BI_RGB, BI_RLE8
// at depth 8 only, BI_RLE4 at depth 4 only). Colours map to the DIB's own table when it fits
// the new depth, else to a table made for it. Empty for any other request or an unreadable DIB.
Dib change_dib_format(const Dib& dib, int32_t bits_per_pixel, uint32_t compression);
// The same from a bitmap; depth 0 takes 8 for BI_RLE8 and 4 for BI_RLE4 and refuses BI_RGB.
// The palette's entries, when one is given, make the colour table of a depth up to 8.
Dib change_bitmap_format(plat::Hbitmap bitmap, int32_t bits_per_pixel, uint32_t compression,
                         plat::Hpalette palette);
