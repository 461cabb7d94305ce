#pragma once
// Pixel-level drawing on a context's image: the clip, the binary raster operation, brushes
// and pens resolved to pixels, and coverage masks for shapes. Everything here works in
// device pixels.
#include <QImage>
#include <QRect>
#include <vector>
#include "dc_table.h"
#include "gdi_object_table.h"

namespace plat::detail {

// Applies a binary raster operation (R2_*) to pen and destination pixels (0xFFRRGGBB).
inline uint32_t apply_rop2(int rop2, uint32_t pen, uint32_t dst) {
    // The code minus one is a truth table indexed by (pen << 1) | destination.
    uint32_t table = static_cast<uint32_t>(rop2 - 1);
    uint32_t r = 0;
    if (table & 1u) r |= ~pen & ~dst;
    if (table & 2u) r |= ~pen & dst;
    if (table & 4u) r |= pen & ~dst;
    if (table & 8u) r |= pen & dst;
    return 0xFF000000u | (r & 0xFFFFFFu);
}

// A brush resolved for one drawing call.
struct BrushPaint {
    enum Kind : uint8_t { none, solid, hatch, tiled } kind = none;
    uint32_t color = 0;
    uint32_t back = 0;         // hatch gaps, in opaque mode
    bool opaque = true;
    int hatch_style = 0;
    const BrushPattern* pattern = nullptr;
    uint32_t pattern_zero = 0;   // monochrome pattern: black pixels take the text colour
    uint32_t pattern_one = 0;    //                     white pixels the background colour
    Point origin;
    bool mono_target = false;

    // The brush's pixel at (x, y); false where the brush leaves the pixel alone.
    bool at(int32_t x, int32_t y, uint32_t& out) const;
};

// A pen resolved for one drawing call.
struct PenPaint {
    bool null = false;
    uint32_t color = 0;
    uint32_t back = 0;
    bool opaque = true;
    uint32_t style = PS_SOLID;
    int32_t width = 1;         // device pixels
    bool inside_frame = false;
};

BrushPaint resolve_brush(const Dc& dc, Hbrush brush);
PenPaint resolve_pen(const Dc& dc);

class Canvas {
public:
    // Opens the context's image for one call; false when there is nothing to draw on.
    bool open(Dc& dc);
    // Reports the touched pixels to the window side.
    void close(Dc& dc);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int rop2() const { return rop2_; }
    // Brush fills of rectangles and blits ignore the context's mode: they copy.
    void set_rop2(int rop2) { rop2_ = rop2; }
    const std::vector<Rect>& clip() const { return clip_; }
    const Rect& clip_box() const { return clip_box_; }
    QImage* image() const { return image_; }
    bool mono() const { return mono_; }

    bool visible(int32_t x, int32_t y) const {
        if (!clip_box_.contains({x, y})) return false;
        return single_clip_ || in_clip(x, y);
    }
    uint32_t read(int32_t x, int32_t y) const { return line(y)[x]; }
    // Writes with the raster operation when the pixel lies in the clip.
    void plot(int32_t x, int32_t y, uint32_t pixel);
    // Writes the raw pixel without raster operation, when it lies in the clip.
    void put(int32_t x, int32_t y, uint32_t pixel);
    // Fills columns x0 .. x1 - 1 of row y with the brush.
    void span(int32_t y, int32_t x0, int32_t x1, const BrushPaint& brush);
    void fill_rect(const Rect& device_rect, const BrushPaint& brush);
    // Writes the pixel over columns x0 .. x1 - 1 of row y where the clip allows, without the
    // raster operation and without marking: the caller marks what it touched. Text ink comes
    // here a few pixels at a time, so the usual one-rectangle clip is served inline.
    void paint_span(int32_t y, int32_t x0, int32_t x1, uint32_t pixel) {
        if (!single_clip_) {
            paint_span_in_list(y, x0, x1, pixel);
            return;
        }
        if (y < clip_box_.top || y >= clip_box_.bottom) return;
        if (x0 < clip_box_.left) x0 = clip_box_.left;
        if (x1 > clip_box_.right) x1 = clip_box_.right;
        uint32_t* row = line(y);
        for (int32_t x = x0; x < x1; ++x) row[x] = pixel;
    }
    void mark(const QRect& device_area);
    // Copies the pixel over the device area where the clip allows, marking what it writes:
    // straight solid pen lines, a whole run at a time.
    void copy_area(const Rect& device_area, uint32_t pixel);

private:
    bool in_clip(int32_t x, int32_t y) const;
    void paint_span_in_list(int32_t y, int32_t x0, int32_t x1, uint32_t pixel);
    // Writes the pixel over a rectangle already inside the image.
    void fill_pixels(const Rect& r, uint32_t pixel) {
        for (int32_t y = r.top; y < r.bottom; ++y) {
            uint32_t* row = line(y);
            for (int32_t x = r.left; x < r.right; ++x) row[x] = pixel;
        }
    }
    uint32_t* line(int32_t y) const { return reinterpret_cast<uint32_t*>(bits_ + static_cast<ptrdiff_t>(y) * stride_); }
    QImage* image_ = nullptr;
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    int32_t width_ = 0, height_ = 0;
    int rop2_ = R2_COPYPEN;
    bool mono_ = false;
    std::vector<Rect> clip_;
    Rect clip_box_;
    bool single_clip_ = true;
    // The touched pixels' bounds, kept as plain numbers: they grow once per pixel drawn.
    int32_t dirty_left_ = 0, dirty_top_ = 0, dirty_right_ = 0, dirty_bottom_ = 0;
    void touch(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        if (dirty_right_ <= dirty_left_) {
            dirty_left_ = left, dirty_top_ = top, dirty_right_ = right, dirty_bottom_ = bottom;
            return;
        }
        if (left < dirty_left_) dirty_left_ = left;
        if (top < dirty_top_) dirty_top_ = top;
        if (right > dirty_right_) dirty_right_ = right;
        if (bottom > dirty_bottom_) dirty_bottom_ = bottom;
    }
};

// A set of device pixels over a bounding box: what a shape covers, drawn once per pixel.
class Coverage {
public:
    Coverage() = default;
    Coverage(const Rect& box);
    const Rect& box() const { return box_; }
    bool get(int32_t x, int32_t y) const {
        return box_.contains({x, y}) &&
               bits_[static_cast<size_t>(y - box_.top) * box_.width() + (x - box_.left)] != 0;
    }
    void set(int32_t x, int32_t y) {
        if (box_.contains({x, y})) bits_[static_cast<size_t>(y - box_.top) * box_.width() + (x - box_.left)] = 1;
    }
    void clear(int32_t x, int32_t y) {
        if (box_.contains({x, y})) bits_[static_cast<size_t>(y - box_.top) * box_.width() + (x - box_.left)] = 0;
    }
    void set_span(int32_t y, int32_t x0, int32_t x1);   // x1 excluded
    // The pixels with a 4-neighbour outside the set: a one-pixel outline.
    Coverage boundary() const;
    // Minus another set.
    void subtract(const Coverage& other);
    // Grown by a round pen of the given width (centred on each pixel).
    Coverage dilated(int32_t width) const;

    void paint_pen(Canvas& canvas, uint32_t pixel) const;
    void paint_brush(Canvas& canvas, const BrushPaint& brush) const;

private:
    Rect box_;
    std::vector<uint8_t> bits_;
};

// The offsets a round pen of `width` covers around a pixel: wide pens and their round
// ends and joins.
const std::vector<Point>& pen_disc(int32_t width);

}  // namespace plat::detail
