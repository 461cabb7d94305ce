#pragma once
// A bitmap of the test's own to paint into and read back pixel by pixel.
#include <algorithm>
#include <cstdint>
#include "plat/gdi.h"

namespace graphtest {

inline constexpr plat::Colorref kWhite = 0xFFFFFF;

// A 400 x 200 bitmap, white unless asked otherwise, to paint into and read back.
class Canvas {
public:
    explicit Canvas(plat::Colorref fill = kWhite) {
        const plat::Hdc screen = plat::get_dc(0);
        dc_ = plat::create_compatible_dc(screen);
        bitmap_ = plat::create_compatible_bitmap(screen, kWidth, kHeight);
        plat::release_dc(0, screen);
        old_ = plat::select_object(dc_, bitmap_);
        const plat::Hbrush white = plat::create_solid_brush(fill);
        plat::fill_rect(dc_, {0, 0, kWidth, kHeight}, white);
        plat::delete_object(white);
    }
    ~Canvas() {
        plat::select_object(dc_, old_);
        plat::delete_object(bitmap_);
        plat::delete_dc(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    plat::Hdc dc() const { return dc_; }
    // The box around every pixel that is not white; empty when there is none.
    plat::Rect ink(const plat::Rect& within = {0, 0, kWidth, kHeight}) const {
        plat::Rect box{kWidth, kHeight, 0, 0};
        for (int32_t y = within.top; y < within.bottom; ++y) {
            for (int32_t x = within.left; x < within.right; ++x) {
                if (plat::get_pixel(dc_, x, y) == kWhite) continue;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
            }
        }
        return box.left < box.right ? box : plat::Rect{};
    }
    int32_t count(plat::Colorref color, const plat::Rect& r) const {
        int32_t n = 0;
        for (int32_t y = r.top; y < r.bottom; ++y) {
            for (int32_t x = r.left; x < r.right; ++x) n += plat::get_pixel(dc_, x, y) == color;
        }
        return n;
    }
    static constexpr int32_t kWidth = 400;
    static constexpr int32_t kHeight = 200;

private:
    plat::Hdc dc_ = 0;
    plat::Hbitmap bitmap_ = 0;
    plat::Hgdiobj old_ = 0;
};

}  // namespace graphtest
