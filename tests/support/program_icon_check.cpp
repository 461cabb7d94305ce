/*
 * Captures a window's icon, renders a bitmap resource to a second handle, and compares the two by
 * size and then pixel by pixel, stopping at the first difference.
 */
#include "program_icon_check.h"

#include "bitmap_pixels.h"

#include "plat/capture.h"
#include "plat/dib.h"
#include "plat/gdi.h"
#include "plat/resource.h"

namespace {

constexpr size_t kFileHeader = 14;

}  // namespace

std::string icon_differs_from_bitmap(plat::Hwnd window, int32_t bitmap_id) {
    const plat::BitmapResource* resource = plat::find_bitmap_resource(bitmap_id);
    // At 14 bytes or fewer nothing follows the header, and the size subtraction below would give
    // zero or wrap.
    if (!resource || resource->bytes.size() <= kFileHeader) return "no bitmap " + std::to_string(bitmap_id);
    const plat::Hbitmap icon = plat::capture_window_icon(window);
    if (!icon) return "the window shows no icon";
    const plat::Hbitmap drawn =
        plat::create_dibitmap(0, resource->bytes.data() + kFileHeader, resource->bytes.size() - kFileHeader);
    plat::BitmapInfo a, b;
    std::string differs;
    // A failed render or query gives this message too; the short circuit compares a and b only
    // once both are filled.
    if (!drawn || !plat::get_object(icon, a) || !plat::get_object(drawn, b) || a.width != b.width ||
        a.height != b.height) {
        differs = "the icon is not the bitmap's size";
    }
    for (int32_t y = 0; differs.empty() && y < a.height; ++y)
        for (int32_t x = 0; differs.empty() && x < a.width; ++x)
            if (bitmap_pixel(icon, x, y) != bitmap_pixel(drawn, x, y))
                differs = "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs";
    // No return comes between the capture and here, so both handles are released on every outcome.
    plat::delete_object(icon);
    if (drawn) plat::delete_object(drawn);
    return differs;
}
