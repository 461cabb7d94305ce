/*
 * Drawing tests get a bitmap selected into a memory context, draw through the context's handle and
 * read the result back pixel by pixel. Surface creates, selects and fills in its constructor, and
 * its scans all go through at(), one call for each pixel. Selected borrows such a context, so it
 * is declared after the Surface and destroyed first, while the context still exists.
 */
#pragma once
// A colour memory context over a fresh bitmap, for drawing tests that read pixels back.
#include <algorithm>
#include <string>
#include <vector>
#include "plat/gdi.h"

namespace gdi_test {

constexpr plat::Colorref kWhite = plat::rgb(255, 255, 255);
constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kRed = plat::rgb(255, 0, 0);
constexpr plat::Colorref kBlue = plat::rgb(0, 0, 255);
constexpr plat::Colorref kGreen = plat::rgb(0, 255, 0);

class Surface {
public:
    Surface(int32_t width, int32_t height, plat::Colorref fill = kWhite)
        : width_(width), height_(height) {
        dc_ = plat::create_compatible_dc(0);
        // At 32 bits a pixel, a caller copying the bits needs width * height * 4 bytes.
        bitmap_ = plat::create_bitmap(width, height, 1, 32, nullptr);
        previous_ = plat::select_object(dc_, bitmap_);
        clear(fill);
    }
    ~Surface() {
        // The bitmap leaves the context before it is deleted, and the context goes last.
        plat::select_object(dc_, previous_);
        plat::delete_object(bitmap_);
        plat::delete_dc(dc_);
    }
    // A copy would delete the same handles a second time.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    plat::Hdc dc() const { return dc_; }
    plat::Hbitmap bitmap() const { return bitmap_; }

    void clear(plat::Colorref fill) {
        plat::Hbrush b = plat::create_solid_brush(fill);
        plat::Rect r{0, 0, width_, height_};
        plat::fill_rect(dc_, r, b);
        // The brush was passed to fill_rect and never selected, so nothing holds it here.
        plat::delete_object(b);
    }

    plat::Colorref at(int32_t x, int32_t y) const { return plat::get_pixel(dc_, x, y); }

    // The pixels of the given colour inside the image, row by row.
    std::vector<plat::Point> pixels_of(plat::Colorref c) const {
        std::vector<plat::Point> out;
        for (int32_t y = 0; y < height_; ++y)
            for (int32_t x = 0; x < width_; ++x)
                if (at(x, y) == c) out.push_back({x, y});
        return out;
    }

    // The smallest rectangle holding every pixel that is not `background`.
    plat::Rect ink_box(plat::Colorref background = kWhite) const {
        // The box starts inside out, so the first ink pixel sets all four sides: a lone pixel at
        // (3, 5) gives {3, 5, 4, 6}.
        plat::Rect box{width_, height_, 0, 0};
        for (int32_t y = 0; y < height_; ++y)
            for (int32_t x = 0; x < width_; ++x)
                if (at(x, y) != background) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        // One ink pixel makes right at least 1, so 0 means that nothing was found.
        return box.right == 0 ? plat::Rect{} : box;
    }

    // A picture for failure messages: '.' background, '#' black, 'o' anything else.
    std::string picture(plat::Colorref background = kWhite) const {
        std::string s;
        for (int32_t y = 0; y < height_; ++y) {
            for (int32_t x = 0; x < width_; ++x) {
                plat::Colorref c = at(x, y);
                // The background is tested first, so black on a black background shows as '.'.
                s += c == background ? '.' : c == kBlack ? '#' : 'o';
            }
            s += '\n';
        }
        return s;
    }

    int32_t count(plat::Colorref c) const { return static_cast<int32_t>(pixels_of(c).size()); }

private:
    int32_t width_, height_;
    plat::Hdc dc_ = 0;
    plat::Hbitmap bitmap_ = 0;
    plat::Hgdiobj previous_ = 0;
};

// Selects an object for the scope and deletes it afterwards.
class Selected {
public:
    // Ownership of the object passes to this class, so a font can be created right in the
    // argument.
    Selected(plat::Hdc dc, plat::Hgdiobj object) : dc_(dc), object_(object) {
        previous_ = plat::select_object(dc, object);
    }
    ~Selected() {
        plat::select_object(dc_, previous_);
        plat::delete_object(object_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;
    plat::Hgdiobj object() const { return object_; }

private:
    plat::Hdc dc_;
    plat::Hgdiobj object_;
    plat::Hgdiobj previous_ = 0;
};

}  // namespace gdi_test
