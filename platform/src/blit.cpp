// Block transfers with ternary raster operations, plain and stretched.
#include <algorithm>
#include <cstdlib>
#include <vector>
#include "blit.h"
#include "draw_call.h"
#include "raster_reach.h"
#include "rect_list.h"

namespace plat::detail {

uint32_t apply_rop3(uint32_t rop, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t table = (rop >> 16) & 0xFFu;
    uint32_t r;
    switch (table) {
        case 0x00: r = 0; break;
        case 0xFF: r = 0xFFFFFFu; break;
        case 0xCC: r = s; break;
        case 0xF0: r = p; break;
        case 0x88: r = s & d; break;
        case 0xEE: r = s | d; break;
        case 0x66: r = s ^ d; break;
        case 0x55: r = ~d; break;
        default: {
            // Each set bit of the table names one combination of pattern, source and
            // destination bits that gives 1.
            r = 0;
            for (uint32_t i = 0; i < 8; ++i) {
                if (!(table & (1u << i))) continue;
                r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
            }
        }
    }
    return 0xFF000000u | (r & 0xFFFFFFu);
}

bool rop_uses_source(uint32_t rop) {
    uint32_t t = (rop >> 16) & 0xFFu;
    return ((t >> 2) ^ t) & 0x33u;
}

bool rop_uses_pattern(uint32_t rop) {
    uint32_t t = (rop >> 16) & 0xFFu;
    return ((t >> 4) ^ t) & 0x0Fu;
}

void blit_pixels(Dc& dc, Canvas& canvas, const Rect& target, const SourcePixels* source, uint32_t rop) {
    const bool uses_pattern = rop_uses_pattern(rop);
    BrushPaint pattern;
    if (uses_pattern) {
        pattern = resolve_brush(dc, dc.state.brush);
        // Hatch gaps of a blit always take the background colour.
        pattern.opaque = true;
        if (pattern.kind == BrushPaint::none) return;
    }
    Rect area = intersect_rects(target, canvas.clip_box());
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            if (!canvas.visible(x, y)) continue;
            uint32_t s = 0;
            if (source) {
                int32_t sx = x - target.left, sy = y - target.top;
                if (!source->has(sx, sy)) continue;
                s = source->at(sx, sy);
            }
            uint32_t p = 0;
            if (uses_pattern) pattern.at(x, y, p);
            canvas.put(x, y, apply_rop3(rop, p, s, canvas.read(x, y)));
        }
    }
}

}  // namespace plat::detail

namespace plat {

using namespace detail;

namespace {

// The source rectangle's pixels, resampled to the target's size and turned into the
// target's kind of colour.
bool gather_source(Dc& source_dc, const Rect& source_rect, bool mirror_x, bool mirror_y, int32_t width,
                   int32_t height, const Dc& target_dc, SourcePixels& out) {
    QImage* image = dc_image(source_dc);
    if (!image) return false;
    const bool source_mono = dc_is_mono(source_dc), target_mono = dc_is_mono(target_dc);
    const uint32_t one = pixel_from_colorref(target_dc.state.bk_color & 0xFFFFFFu);
    const uint32_t zero = pixel_from_colorref(target_dc.state.text_color & 0xFFFFFFu);
    const uint32_t source_back = pixel_from_colorref(source_dc.state.bk_color & 0xFFFFFFu) & 0xFFFFFFu;
    auto convert = [&](uint32_t p) -> uint32_t {
        if (source_mono && !target_mono) return (p & 0xFFFFFFu) ? one : zero;
        if (!source_mono && target_mono) return (p & 0xFFFFFFu) == source_back ? 0xFFFFFFFFu : 0xFF000000u;
        return p;
    };
    const int mode = target_dc.state.stretch_mode;
    const int32_t sw = source_rect.width(), sh = source_rect.height();
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    out.valid.assign(out.pixels.size(), 0);
    const Rect image_rect{0, 0, image->width(), image->height()};
    for (int32_t ty = 0; ty < height; ++ty) {
        int32_t y0 = static_cast<int32_t>(static_cast<int64_t>(ty) * sh / height);
        int32_t y1 = std::max(y0 + 1, static_cast<int32_t>(static_cast<int64_t>(ty + 1) * sh / height));
        for (int32_t tx = 0; tx < width; ++tx) {
            int32_t x0 = static_cast<int32_t>(static_cast<int64_t>(tx) * sw / width);
            int32_t x1 = std::max(x0 + 1, static_cast<int32_t>(static_cast<int64_t>(tx + 1) * sw / width));
            // Shrinking folds several source pixels into one: black wins, white wins, or the
            // first is kept, by the stretch mode.
            int32_t row_end = y1;
            if (mode != BLACKONWHITE && mode != WHITEONBLACK) {
                x1 = x0 + 1;
                row_end = y0 + 1;
            }
            bool any = false;
            uint32_t folded = mode == WHITEONBLACK ? 0xFF000000u : 0xFFFFFFFFu;
            for (int32_t sy = y0; sy < row_end; ++sy)
                for (int32_t sx = x0; sx < x1; ++sx) {
                    int32_t ix = source_rect.left + (mirror_x ? sw - 1 - sx : sx);
                    int32_t iy = source_rect.top + (mirror_y ? sh - 1 - sy : sy);
                    if (!image_rect.contains({ix, iy})) continue;
                    uint32_t p = reinterpret_cast<const uint32_t*>(image->constScanLine(iy))[ix];
                    if (mode == WHITEONBLACK) folded |= p;
                    else folded &= p;
                    any = true;
                }
            size_t i = static_cast<size_t>(ty) * width + tx;
            if (any) {
                out.pixels[i] = convert(folded);
                out.valid[i] = 1;
            }
        }
    }
    return true;
}

// A plain copy at the same size between two images of colour: each pixel straight across,
// as the resampling and the raster operation would put it. Answers false when the transfer is
// anything else (stretched, mirrored, monochrome on either side, another operation, or an
// image copied onto itself, whose areas may overlap).
bool copy_same_size(Dc& source_dc, const Rect& from, Dc& target_dc, Canvas& canvas, const Rect& target,
                    bool mirrored, uint32_t rop) {
    if (rop != SRCCOPY || mirrored || from.width() != target.width() || from.height() != target.height()) return false;
    if (dc_is_mono(source_dc) || dc_is_mono(target_dc)) return false;
    const QImage* image = dc_image(source_dc);
    if (!image || image == canvas.image()) return false;
    const Rect area = intersect_rects(target, canvas.clip_box());
    for (int32_t y = area.top; y < area.bottom; ++y) {
        const int32_t iy = from.top + (y - target.top);
        if (iy < 0 || iy >= image->height()) continue;
        const uint32_t* row = reinterpret_cast<const uint32_t*>(image->constScanLine(iy));
        for (int32_t x = area.left; x < area.right; ++x) {
            const int32_t ix = from.left + (x - target.left);
            if (ix < 0 || ix >= image->width() || !canvas.visible(x, y)) continue;
            canvas.put(x, y, 0xFF000000u | (row[ix] & 0xFFFFFFu));
        }
    }
    return true;
}

// A transfer reaching beyond the raster's reach, cut to the canvas: the target corners a-b
// and, with a source, its corners sa-sb move in step, which keeps every pixel where it was for
// a copy at the same size and the same way round. A stretched or mirrored one that far out is
// refused (false). A target that misses the canvas comes back empty.
bool bring_within_reach(WidePoint& a, WidePoint& b, WidePoint& sa, WidePoint& sb, bool with_source,
                        const Canvas& canvas) {
    if (with_source && (b.x - a.x != sb.x - sa.x || b.y - a.y != sb.y - sa.y)) return false;
    if (b.x < a.x) std::swap(a.x, b.x), std::swap(sa.x, sb.x);
    if (b.y < a.y) std::swap(a.y, b.y), std::swap(sa.y, sb.y);
    const int64_t left = std::clamp<int64_t>(a.x, 0, canvas.width()), right = std::clamp<int64_t>(b.x, 0, canvas.width());
    const int64_t top = std::clamp<int64_t>(a.y, 0, canvas.height()), bottom = std::clamp<int64_t>(b.y, 0, canvas.height());
    sa = {sa.x + (left - a.x), sa.y + (top - a.y)};
    sb = {sa.x + (right - left), sa.y + (bottom - top)};
    a = {left, top};
    b = {right, bottom};
    if (left == right || top == bottom) return true;
    // A source that far out has no pixel to give: nothing is drawn.
    if (with_source && (!within_reach(sa) || !within_reach(sb))) b = a;
    return true;
}

}  // namespace

bool stretch_blt(Hdc destination, int32_t x, int32_t y, int32_t width, int32_t height, Hdc source,
                 int32_t source_x, int32_t source_y, int32_t source_width, int32_t source_height,
                 uint32_t rop) {
    Dc* target_dc = dc_lookup(destination);
    if (!target_dc) return false;
    Dc* source_dc = nullptr;
    if (rop_uses_source(rop)) {
        source_dc = dc_lookup(source);
        if (!source_dc || !dc_image(*source_dc)) return false;
    }
    bool drawable = true;
    const bool ok = draw_call(destination, [&](Dc& dc, Canvas& canvas) {
        WidePoint wa = device_point_wide(dc, x, y);
        WidePoint wb = device_point_wide(dc, int64_t{x} + width, int64_t{y} + height);
        WidePoint wsa, wsb;
        if (source_dc) {
            wsa = device_point_wide(*source_dc, source_x, source_y);
            wsb = device_point_wide(*source_dc, int64_t{source_x} + source_width, int64_t{source_y} + source_height);
        }
        if (!within_reach(wa) || !within_reach(wb) || (source_dc && (!within_reach(wsa) || !within_reach(wsb)))) {
            drawable = bring_within_reach(wa, wb, wsa, wsb, source_dc != nullptr, canvas);
            if (!drawable || wa.x == wb.x || wa.y == wb.y) return;
        }
        const Point a = narrow(wa), b = narrow(wb);
        Rect target{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        if (target.is_empty()) return;
        if (!source_dc) {
            blit_pixels(dc, canvas, target, nullptr, rop);
            return;
        }
        const Point sa = narrow(wsa), sb = narrow(wsb);
        Rect from{std::min(sa.x, sb.x), std::min(sa.y, sb.y), std::max(sa.x, sb.x), std::max(sa.y, sb.y)};
        if (from.is_empty()) return;
        // Opposite directions on the two sides mirror the picture.
        bool mirror_x = ((b.x < a.x) != (sb.x < sa.x));
        bool mirror_y = ((b.y < a.y) != (sb.y < sa.y));
        if (copy_same_size(*source_dc, from, dc, canvas, target, mirror_x || mirror_y, rop)) return;
        SourcePixels pixels;
        if (!gather_source(*source_dc, from, mirror_x, mirror_y, target.width(), target.height(), dc, pixels))
            return;
        blit_pixels(dc, canvas, target, &pixels, rop);
    });
    return ok && drawable;
}

bool bit_blt(Hdc destination, int32_t x, int32_t y, int32_t width, int32_t height, Hdc source,
             int32_t source_x, int32_t source_y, uint32_t rop) {
    return stretch_blt(destination, x, y, width, height, source, source_x, source_y, width, height, rop);
}

bool pat_blt(Hdc hdc, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop) {
    if (rop_uses_source(rop)) return false;
    return stretch_blt(hdc, x, y, width, height, 0, 0, 0, 0, 0, rop);
}

}  // namespace plat
