/*
 * Draws into 32-bit images in software. resolve_brush and resolve_pen turn a brush and the
 * selected pen into ready pixel values, and Canvas writes pixels through the context's clip list,
 * while Coverage gathers a shape's pixels first so that overlapping strokes paint each pixel once.
 * Canvas::open must succeed before any drawing, since it caches the image's bits, the clip and the
 * raster operation; close then reports the changed area to the context. Spans and rectangles are
 * half-open: the right and bottom edges lie outside.
 */
#include "raster.h"
#include <algorithm>
#include <map>
#include "rect_list.h"

namespace plat::detail {
namespace {

// 8 x 8 hatches, one byte per row, bit 7 the leftmost column, aligned to the brush origin.
const uint8_t kHatches[6][8] = {
    {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},   // horizontal
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},   // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},   // forward diagonal, top left to bottom right
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},   // backward diagonal
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},   // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},   // diagonal cross
};

// Where two rectangles meet; empty (not normalised) when they do not.
inline Rect common_part(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The % operator keeps the sign of v, so -3 % 8 is -3 and becomes 5 here. Patterns thus run on
// unbroken to the left of and above their origin. m must be positive.
int32_t positive_mod(int32_t v, int32_t m) {
    int32_t r = v % m;
    return r < 0 ? r + m : r;
}

}  // namespace

// False means the pixel is to be left as it is, and out is then not set.
bool BrushPaint::at(int32_t x, int32_t y, uint32_t& out) const {
    switch (kind) {
        case none:
            return false;
        case solid:
            out = color;
            return true;
        case hatch: {
            int32_t row = positive_mod(y - origin.y, 8), column = positive_mod(x - origin.x, 8);
            // With the origin at 0, x = -1 gives column 7 and the mask 0x01, which the forward
            // diagonal has set in row 7.
            if (kHatches[hatch_style][row] & (0x80 >> column)) {
                out = color;
                return true;
            }
            // Between the hatch lines a transparent background lets the old pixel show.
            if (!opaque) return false;
            out = back;
            return true;
        }
        case tiled: {
            const QImage& image = pattern->image;
            int32_t px = positive_mod(x - origin.x, image.width());
            int32_t py = positive_mod(y - origin.y, image.height());
            // Reads one 32-bit word per pixel, so a pattern image must be stored in a 32-bit
            // format.
            uint32_t p = reinterpret_cast<const uint32_t*>(image.constScanLine(py))[px];
            // A monochrome pattern carries no colours of its own: its black pixels take the text
            // colour, the others the background colour.
            if (pattern->mono) p = (p & 0xFFFFFFu) ? pattern_one : pattern_zero;
            out = mono_target ? mono_pixel(p) : p;
            return true;
        }
    }
    return false;
}

BrushPaint resolve_brush(const Dc& dc, Hbrush brush) {
    BrushPaint b;
    const GdiObject* o = gdi_lookup(brush, GdiKind::brush);
    if (!o) return b;
    b.origin = dc.state.brush_org;
    b.opaque = dc.state.bk_mode == OPAQUE;
    b.back = dc_pixel(dc, dc.state.bk_color);
    b.mono_target = dc_is_mono(dc);
    switch (o->brush.style) {
        case BS_SOLID:
            b.kind = BrushPaint::solid;
            b.color = dc_pixel(dc, o->brush.color);
            break;
        case BS_HATCHED:
            b.kind = BrushPaint::hatch;
            b.color = dc_pixel(dc, o->brush.color);
            b.hatch_style = static_cast<int>(o->brush.hatch);
            break;
        case BS_PATTERN:
            if (!o->pattern) break;
            b.kind = BrushPaint::tiled;
            // A plain pointer into the brush object, so the paint must not be used after the
            // brush's pattern is gone.
            b.pattern = o->pattern.get();
            // These stay full colours even for a monochrome target, because at() reduces the
            // chosen pixel itself.
            b.pattern_zero = pixel_from_colorref(dc.state.text_color & 0xFFFFFFu);
            b.pattern_one = pixel_from_colorref(dc.state.bk_color & 0xFFFFFFu);
            break;
        default:
            break;
    }
    return b;
}

PenPaint resolve_pen(const Dc& dc) {
    PenPaint p;
    const GdiObject* o = gdi_lookup(dc.state.pen, GdiKind::pen);
    // A handle that is no pen draws nothing, just like a null pen.
    if (!o || o->pen.style == PS_NULL) {
        p.null = true;
        return p;
    }
    p.color = dc_pixel(dc, o->pen.color);
    p.back = dc_pixel(dc, dc.state.bk_color);
    p.opaque = dc.state.bk_mode == OPAQUE;
    p.inside_frame = o->pen.style == PS_INSIDEFRAME;
    // One-pixel pens stay one device pixel whatever the mapping; wider ones scale with it.
    int32_t width = o->pen.width;
    // Only the horizontal scale counts. Adding 0.5 rounds: width 3 at scale 0.5 gives 2.
    if (width > 1) width = std::max<int32_t>(1, static_cast<int32_t>(width * dc_scale_x(dc) + 0.5));
    p.width = std::max<int32_t>(1, width);
    // Decided on the scaled width: a dashed pen of width 3 at scale 0.2 shrinks to one pixel and
    // keeps its dashes.
    p.style = (p.width > 1 || p.inside_frame) ? PS_SOLID : o->pen.style;
    return p;
}

// False when the context has no image or its clip is empty; nothing may be drawn then.
bool Canvas::open(Dc& dc) {
    image_ = dc_image(dc);
    if (!image_) return false;
    // All pixel access here is by 32-bit words, so any other format is converted, in the context's
    // own image.
    if (image_->format() != QImage::Format_RGB32 && image_->format() != QImage::Format_ARGB32)
        *image_ = image_->convertToFormat(QImage::Format_RGB32);
    // Taken after the conversion, which replaces the storage. bits() also detaches the image from
    // copies sharing its data, and the pointer holds only while the image keeps that storage.
    bits_ = image_->bits();
    stride_ = image_->bytesPerLine();
    width_ = image_->width();
    height_ = image_->height();
    rop2_ = dc.state.rop2;
    mono_ = dc_is_mono(dc);
    clip_ = dc_effective_clip(dc, *image_);
    clip_box_ = bounding_box(clip_);
    single_clip_ = clip_.size() == 1;
    dirty_left_ = dirty_top_ = dirty_right_ = dirty_bottom_ = 0;
    return !clip_.empty();
}

void Canvas::close(Dc& dc) {
    // An untouched canvas still has both edges at 0 and reports no change.
    if (dirty_right_ > dirty_left_)
        dc_pixels_changed(dc, QRect(dirty_left_, dirty_top_, dirty_right_ - dirty_left_, dirty_bottom_ - dirty_top_));
}

// QRect's right() is the last column inside, so the outer edge is computed from the width: left 10
// and width 5 give 15, not 14.
void Canvas::mark(const QRect& area) {
    if (!area.isEmpty()) touch(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
}

bool Canvas::in_clip(int32_t x, int32_t y) const { return list_contains(clip_, x, y); }

void Canvas::plot(int32_t x, int32_t y, uint32_t pixel) {
    if (!visible(x, y)) return;
    uint32_t* p = line(y) + x;
    *p = rop2_ == R2_COPYPEN ? pixel : apply_rop2(rop2_, pixel, *p);
    touch(x, y, x + 1, y + 1);
}

// Stores the pixel as it is, whatever the raster operation, unlike plot.
void Canvas::put(int32_t x, int32_t y, uint32_t pixel) {
    if (!visible(x, y)) return;
    line(y)[x] = pixel;
    touch(x, y, x + 1, y + 1);
}

void Canvas::span(int32_t y, int32_t x0, int32_t x1, const BrushPaint& brush) {
    if (brush.kind == BrushPaint::none || y < clip_box_.top || y >= clip_box_.bottom) return;
    // With a single clip rectangle the clip box is the clip itself, so one clamp is enough:
    // columns 5 to 20 in a clip from 8 to 12 write 8, 9, 10 and 11.
    if (single_clip_ && brush.kind == BrushPaint::solid && rop2_ == R2_COPYPEN) {
        const int32_t a = std::max(x0, clip_box_.left), b = std::min(x1, clip_box_.right);
        if (a >= b) return;
        uint32_t* row = line(y);
        for (int32_t x = a; x < b; ++x) row[x] = brush.color;
        touch(a, y, b, y + 1);
        return;
    }
    // Each clip rectangle paints its own share, so the list must not overlap: an inverting
    // operation would change a shared pixel twice.
    for (const Rect& c : clip_) {
        if (y < c.top || y >= c.bottom) continue;
        int32_t a = std::max(x0, c.left), b = std::min(x1, c.right);
        if (a >= b) continue;
        uint32_t* row = line(y);
        if (brush.kind == BrushPaint::solid && rop2_ == R2_COPYPEN) {
            std::fill(row + a, row + b, brush.color);
        } else {
            for (int32_t x = a; x < b; ++x) {
                uint32_t pixel;
                if (brush.at(x, y, pixel)) row[x] = rop2_ == R2_COPYPEN ? pixel : apply_rop2(rop2_, pixel, row[x]);
            }
        }
        touch(a, y, b, y + 1);
    }
}

// Ignores the raster operation and does not record the changed area. The caller has to mark it, or
// close will not report these pixels.
void Canvas::paint_span_in_list(int32_t y, int32_t x0, int32_t x1, uint32_t pixel) {
    if (y < clip_box_.top || y >= clip_box_.bottom) return;
    for (const Rect& c : clip_) {
        if (y < c.top || y >= c.bottom) continue;
        int32_t a = std::max(x0, c.left), b = std::min(x1, c.right);
        if (a < b) std::fill(line(y) + a, line(y) + b, pixel);
    }
}

// Fills with the pixel itself, whatever the raster operation.
void Canvas::copy_area(const Rect& area, uint32_t pixel) {
    const Rect r = common_part(area, clip_box_);
    if (r.is_empty()) return;
    if (single_clip_) {
        fill_pixels(r, pixel);
        touch(r.left, r.top, r.right, r.bottom);
        return;
    }
    for (const Rect& c : clip_) {
        // The clip box also spans the gaps between the clip's rectangles, so each piece is cut
        // again.
        Rect piece = intersect_rects(r, c);
        if (piece.is_empty()) continue;
        for (int32_t y = piece.top; y < piece.bottom; ++y) std::fill(line(y) + piece.left, line(y) + piece.right, pixel);
        touch(piece.left, piece.top, piece.right, piece.bottom);
    }
}

void Canvas::fill_rect(const Rect& r, const BrushPaint& brush) {
    // A solid copy into a one-rectangle clip: the rows the rectangle and the clip share.
    if (single_clip_ && brush.kind == BrushPaint::solid && rop2_ == R2_COPYPEN) {
        const Rect common = common_part(r, clip_box_);
        if (common.is_empty()) return;
        fill_pixels(common, brush.color);
        touch(common.left, common.top, common.right, common.bottom);
        return;
    }
    int32_t top = std::max(r.top, clip_box_.top), bottom = std::min(r.bottom, clip_box_.bottom);
    for (int32_t y = top; y < bottom; ++y) span(y, r.left, r.right, brush);
}

// An empty or inverted box becomes Rect{} first, since a negative width turned into size_t would
// ask for a huge buffer.
Coverage::Coverage(const Rect& box) : box_(box.is_empty() ? Rect{} : box) {
    bits_.assign(static_cast<size_t>(box_.width()) * static_cast<size_t>(box_.height()), 0);
}

void Coverage::set_span(int32_t y, int32_t x0, int32_t x1) {
    if (y < box_.top || y >= box_.bottom) return;
    x0 = std::max(x0, box_.left);
    x1 = std::min(x1, box_.right);
    // A span wholly outside ends up reversed by the clamping: 12 to 15 in a box from 0 to 10
    // becomes 12 to 10.
    if (x0 >= x1) return;
    uint8_t* row = &bits_[static_cast<size_t>(y - box_.top) * box_.width()];
    std::fill(row + (x0 - box_.left), row + (x1 - box_.left), 1);
}

// Keeps the set pixels that lack a set neighbour on at least one of the four sides. A filled 3 x 3
// square loses only its centre.
Coverage Coverage::boundary() const {
    Coverage out(box_);
    const int32_t w = box_.width(), h = box_.height();
    // Row by row over the bits; a neighbour beyond the box is outside the set.
    for (int32_t row = 0; row < h; ++row) {
        const uint8_t* here = &bits_[static_cast<size_t>(row) * w];
        const uint8_t* above = row > 0 ? here - w : nullptr;
        const uint8_t* below = row + 1 < h ? here + w : nullptr;
        uint8_t* mark = &out.bits_[static_cast<size_t>(row) * w];
        for (int32_t col = 0; col < w; ++col) {
            if (!here[col]) continue;
            // The tests for the box's edge come before each read, so no neighbour outside the bits
            // is touched.
            const bool inner = col > 0 && here[col - 1] && col + 1 < w && here[col + 1] && above && above[col] &&
                               below && below[col];
            if (!inner) mark[col] = 1;
        }
    }
    return out;
}

void Coverage::subtract(const Coverage& other) {
    // Equal boxes lay out their bits alike, so the same index is the same pixel; otherwise the
    // coordinates have to be matched.
    if (other.box_ == box_) {
        for (size_t i = 0; i < bits_.size(); ++i)
            if (other.bits_[i]) bits_[i] = 0;
        return;
    }
    for (int32_t y = box_.top; y < box_.bottom; ++y)
        for (int32_t x = box_.left; x < box_.right; ++x)
            if (other.get(x, y)) clear(x, y);
}

Coverage Coverage::dilated(int32_t width) const {
    const std::vector<Point>& disc = pen_disc(width);
    // The same reach as pen_disc scans, so every stamped pixel falls inside the larger box. One
    // pixel dilated by 3 becomes a plus of five.
    int32_t grow = width / 2 + 1;
    Coverage out(Rect{box_.left - grow, box_.top - grow, box_.right + grow, box_.bottom + grow});
    for (int32_t y = box_.top; y < box_.bottom; ++y)
        for (int32_t x = box_.left; x < box_.right; ++x)
            if (get(x, y))
                for (const Point& d : disc) out.set(x + d.x, y + d.y);
    return out;
}

// Visits each covered pixel once, so an inverting pen does not undo itself where strokes cross.
void Coverage::paint_pen(Canvas& canvas, uint32_t pixel) const {
    Rect r = intersect_rects(box_, canvas.clip_box());
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const uint8_t* row = &bits_[static_cast<size_t>(y - box_.top) * box_.width()];
        for (int32_t x = r.left; x < r.right; ++x)
            if (row[x - box_.left]) canvas.plot(x, y, pixel);
    }
}

void Coverage::paint_brush(Canvas& canvas, const BrushPaint& brush) const {
    Rect r = intersect_rects(box_, canvas.clip_box());
    for (int32_t y = r.top; y < r.bottom; ++y) {
        int32_t x = r.left;
        // Joins neighbouring pixels into runs: a row 0110111 from column 0 gives the spans 1 to 3
        // and 4 to 7.
        while (x < r.right) {
            while (x < r.right && !get(x, y)) ++x;
            int32_t start = x;
            while (x < r.right && get(x, y)) ++x;
            if (x > start) canvas.span(y, start, x, brush);
        }
    }
}

// Each width is computed once. The returned reference stays good because std::map does not move
// its entries when others are added.
const std::vector<Point>& pen_disc(int32_t width) {
    static std::map<int32_t, std::vector<Point>> discs;
    auto found = discs.find(width);
    if (found != discs.end()) return found->second;
    // Pixel centres strictly inside a circle of squared radius (w^2 - 1) / 4 around the pen's
    // centre, which sits half a pixel up and left for even widths: a 3-pixel pen ends in a
    // plus shape, wider ones in cut corners, and every width keeps its full thickness.
    std::vector<Point> disc;
    // Width 2 has the limit 0.75, and the offsets -1 and 0 both lie 0.5 from the centre, so the
    // pen is a 2 x 2 block.
    double c = (width % 2 == 0) ? -0.5 : 0.0;
    double limit = (static_cast<double>(width) * width - 1.0) / 4.0;
    int32_t reach = width / 2 + 1;
    for (int32_t dy = -reach; dy <= reach; ++dy)
        for (int32_t dx = -reach; dx <= reach; ++dx) {
            double ex = dx - c, ey = dy - c;
            // Width 1 has the limit 0, which no pixel is strictly below, so its single pixel is
            // chosen directly.
            if (width <= 1 ? (dx == 0 && dy == 0) : (ex * ex + ey * ey < limit)) disc.push_back({dx, dy});
        }
    return discs.emplace(width, std::move(disc)).first->second;
}

}  // namespace plat::detail
