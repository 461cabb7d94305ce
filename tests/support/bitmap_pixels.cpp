/*
 * Reads one pixel by selecting the bitmap into a temporary screen-compatible context.
 */
#include "bitmap_pixels.h"

#include "plat/gdi.h"

plat::Colorref bitmap_pixel(plat::Hbitmap bitmap, int32_t x, int32_t y) {
    const plat::Hdc dc = plat::create_compatible_dc(0);
    const plat::Hgdiobj previous = plat::select_object(dc, bitmap);
    const plat::Colorref c = plat::get_pixel(dc, x, y);
    // The caller keeps the bitmap, so it is deselected before the context goes.
    plat::select_object(dc, previous);
    plat::delete_dc(dc);
    return c;
}
