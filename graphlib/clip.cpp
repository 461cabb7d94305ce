/*
 * Replaces a context's clip region, converting the rectangle from logical to device units first
 * when printing, and reads the old clip box so that it can be restored.
 */
#include "graphlib/clip.h"
#include "graphlib/transform.h"
#include <cmath>

namespace ktp {

plat::Rect printer_units(plat::Hdc dc, plat::Rect r) {
    plat::Size window;
    plat::Size viewport;
    // Failed queries and zero window extents, which would divide by zero below, give the rectangle
    // back unconverted.
    if (!plat::get_window_ext(dc, window) || !plat::get_viewport_ext(dc, viewport) || window.cx == 0 || window.cy == 0) {
        return r;
    }
    const float fx = static_cast<float>(viewport.cx) / static_cast<float>(window.cx);
    const float fy = static_cast<float>(viewport.cy) / static_cast<float>(window.cy);
    const auto truncate = [](float v) { return round_half_up(std::trunc(static_cast<double>(v))); };
    // With a factor of 2.6, left 3 becomes 7 and right 3 becomes 8.
    return {truncate(static_cast<float>(r.left) * fx), truncate(static_cast<float>(r.top) * fy),
            round_half_up(static_cast<double>(static_cast<float>(r.right) * fx)),
            round_half_up(static_cast<double>(static_cast<float>(r.bottom) * fy))};
}

plat::Rect push_clip_rect(plat::Hdc dc, bool printing, const plat::Rect& r) {
    plat::Rect saved;
    // Read before the new region replaces it.
    plat::get_clip_box(dc, saved);
    set_clip_rect(dc, printing, r);
    return saved;
}

void set_clip_rect(plat::Hdc dc, bool printing, const plat::Rect& r) {
    const plat::Rect device = printing ? printer_units(dc, r) : r;
    const plat::Hrgn region = plat::create_rect_rgn_indirect(device);
    plat::select_clip_rgn(dc, region);
    plat::delete_object(region);
}

}  // namespace ktp
