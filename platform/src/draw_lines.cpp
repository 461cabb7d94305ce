// Pixels, lines and rectangles.
#include <algorithm>
#include <vector>
#include "draw_call.h"
#include "raster_lines.h"
#include "raster_reach.h"

namespace plat {

using namespace detail;

namespace {

// The points stay wide here because they may lie far outside the canvas; narrowing waits until
// stroke_device_path has checked or cut them. The count must not be negative, since it sizes the
// vector.
std::vector<WidePoint> to_device(const Dc& dc, const Point* points, int count) {
    std::vector<WidePoint> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out[static_cast<size_t>(i)] = device_point_wide(dc, points[i].x, points[i].y);
    return out;
}

// A path within reach is stroked whole. One reaching further is stroked a segment at a time,
// each cut to the canvas (with room for the pen) first: what lies beyond draws nothing anyway.
void stroke_device_path(Canvas& canvas, const PenPaint& pen, const std::vector<WidePoint>& path, bool closed,
                        int32_t& style_position) {
    // One far point is enough to send the whole path to the segment route, since narrow is applied
    // only to points known to be within reach.
    if (std::all_of(path.begin(), path.end(), [](WidePoint p) { return within_reach(p); })) {
        std::vector<Point> points(path.size());
        std::transform(path.begin(), path.end(), points.begin(), narrow);
        stroke_path(canvas, pen, points.data(), static_cast<int>(points.size()), closed, style_position);
        return;
    }
    const Rect box{0, 0, canvas.width(), canvas.height()};
    // The clamp gives a zero-width pen some margin too, and keeps the + 1 from overflowing for a
    // huge width. A pen of width 5 gets a margin of 6.
    const int32_t margin = std::clamp(pen.width, 1, 1 << 16) + 1;
    auto segment = [&](WidePoint a, WidePoint b) {
        const auto cut = cut_segment(a, b, box, margin);
        if (!cut) return;
        const Point ends[2] = {cut->first, cut->second};
        // Each piece is stroked as an open path; the closing side of a closed path is added as a
        // segment of its own below. The style position is shared by reference from one piece to
        // the next.
        stroke_path(canvas, pen, ends, 2, false, style_position);
    };
    for (size_t i = 0; i + 1 < path.size(); ++i) segment(path[i], path[i + 1]);
    // A single point has no closing side to draw.
    if (closed && path.size() > 1) segment(path.back(), path.front());
}

// The pen path of a rectangle's outline: its outermost pixels, or for an inside-frame pen
// the centre line that keeps the whole pen inside.
std::vector<Point> outline_path(const Rect& r, const PenPaint& pen) {
    int32_t before = 0, after = 0;
    // The pen's width is split around the centre line, the odd pixel of an even width going to the
    // left and top. For a box from 0 to 10 and width 4, before is 2 and after is 1, so the path
    // runs from 2 to 8 and the pen covers pixels 0 to 9.
    if (pen.width > 1 && pen.inside_frame) {
        before = pen.width / 2;
        after = (pen.width - 1) / 2;
    }
    int32_t l = r.left + before, t = r.top + before, rr = r.right - 1 - after, b = r.bottom - 1 - after;
    return {{l, t}, {rr, t}, {rr, b}, {l, b}};
}

}  // namespace

Colorref set_pixel(Hdc hdc, int32_t x, int32_t y, Colorref color) {
    // This answer stands when the context is unknown, the canvas does not open or the pixel is not
    // visible.
    Colorref result = CLR_INVALID;
    draw_call(hdc, [&](Dc& dc, Canvas& canvas) {
        Point p = dc_to_device(dc, {x, y});
        if (!canvas.visible(p.x, p.y)) return;
        uint32_t pixel = dc_pixel(dc, color);
        canvas.put(p.x, p.y, pixel);
        // The answer is made from the converted pixel, so it can differ from the colour asked for.
        result = colorref_from_pixel(pixel);
    });
    return result;
}

Colorref get_pixel(Hdc hdc, int32_t x, int32_t y) {
    Colorref result = CLR_INVALID;
    draw_call(hdc, [&](Dc& dc, Canvas& canvas) {
        Point p = dc_to_device(dc, {x, y});
        if (canvas.visible(p.x, p.y)) result = colorref_from_pixel(canvas.read(p.x, p.y));
    });
    return result;
}

bool line_to(Hdc hdc, int32_t x, int32_t y) {
    bool ok = draw_call(hdc, [&](Dc& dc, Canvas& canvas) {
        const std::vector<WidePoint> path = {device_point_wide(dc, dc.state.position.x, dc.state.position.y),
                                             device_point_wide(dc, x, y)};
        // The context's own style position is passed, so a dash pattern carries on over successive
        // line_to calls. A polyline starts its pattern afresh from a local zero.
        stroke_device_path(canvas, resolve_pen(dc), path, false, dc.style_position);
    });
    // The position is kept in logical coordinates and moves even when there was no canvas to draw
    // on. It must change after the drawing, which starts from the old position.
    if (Dc* dc = dc_lookup(hdc)) dc->state.position = {x, y};
    return ok;
}

bool polyline(Hdc hdc, const Point* points, int count) {
    // Bad arguments fail before the context is even looked up.
    if (!points || count < 2) return false;
    return draw_call(hdc, [&](Dc& dc, Canvas& canvas) {
        int32_t style_position = 0;
        stroke_device_path(canvas, resolve_pen(dc), to_device(dc, points, count), false, style_position);
    });
}

bool rectangle(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return draw_call(hdc, [&](Dc& dc, Canvas& canvas) {
        Rect r = dc_rect_to_device(dc, left, top, right, bottom);
        PenPaint pen = resolve_pen(dc);
        BrushPaint brush = resolve_brush(dc, dc.state.brush);
        if (pen.null) {
            // Without a pen the fill stops one pixel short on the right and bottom: a box from 0
            // to 10 fills pixels 0 to 8.
            canvas.fill_rect({r.left, r.top, r.right - 1, r.bottom - 1}, brush);
            return;
        }
        // A plain one-pixel outline in the fill's own colour, copied: outline and inside
        // together are the whole box, which one fill puts there (a bar drawn this way).
        if (pen.width <= 1 && (pen.style == PS_SOLID || pen.style == PS_INSIDEFRAME) &&
            brush.kind == BrushPaint::solid && brush.color == pen.color && canvas.rop2() == R2_COPYPEN &&
            r.width() >= 2 && r.height() >= 2) {
            canvas.fill_rect(r, brush);
            return;
        }
        std::vector<Point> path = outline_path(r, pen);
        // The path's far corner is an outline pixel and serves as the exclusive edge of the
        // inside. With a one-pixel pen and a box from 0 to 10, the path runs from 0 to 9 and the
        // inside covers 1 to 8.
        Rect inside{path[0].x + 1, path[0].y + 1, path[2].x, path[2].y};
        if (pen.width > 1) {
            // The wide outline reaches into the box: fill only what it leaves, so that every
            // pixel is drawn once.
            Coverage fill(inside);
            for (int32_t y = inside.top; y < inside.bottom; ++y) fill.set_span(y, inside.left, inside.right);
            // The box is grown by the pen's full width on each side, so that the widened outline
            // has room.
            Coverage outline(Rect{r.left - pen.width, r.top - pen.width, r.right + pen.width, r.bottom + pen.width});
            for (int i = 0; i < 4; ++i)
                bresenham(path[i], path[(i + 1) % 4], true, [&](int32_t x, int32_t y) { outline.set(x, y); });
            Coverage stroke = outline.dilated(pen.width);
            // Fill and stroke must not share pixels: under a raster operation that combines with
            // what is there, a pixel painted twice would come out differently from one painted
            // once.
            fill.subtract(stroke);
            fill.paint_brush(canvas, brush);
            stroke.paint_pen(canvas, pen.color);
            return;
        }
        // The inside leaves out the one-pixel outline, so the order of fill and stroke does not
        // decide any pixel.
        canvas.fill_rect(inside, brush);
        int32_t style_position = 0;
        stroke_path(canvas, pen, path.data(), 4, true, style_position);
    });
}

int fill_rect(Hdc hdc, const Rect& rect, Hbrush brush) {
    // A handle that is no brush answers 0 before anything is drawn. After this, only an unknown
    // context does, because draw_call counts having nothing to draw on as success.
    if (!gdi_lookup(brush, GdiKind::brush)) return 0;
    return draw_call(hdc, [&](Dc& dc, Canvas& canvas) {
        // The fill copies its pixels whatever raster operation the context has selected. The
        // setting goes on the canvas object, which lives for this one call.
        canvas.set_rop2(R2_COPYPEN);
        canvas.fill_rect(dc_rect_to_device(dc, rect.left, rect.top, rect.right, rect.bottom),
                         resolve_brush(dc, brush));
    }) ? 1 : 0;
}

int frame_rect(Hdc hdc, const Rect& rect, Hbrush brush) {
    if (!gdi_lookup(brush, GdiKind::brush)) return 0;
    return draw_call(hdc, [&](Dc& dc, Canvas& canvas) {
        Rect r = dc_rect_to_device(dc, rect.left, rect.top, rect.right, rect.bottom);
        // Without this test a box of zero width would still get a one-pixel strip from the left
        // side below.
        if (r.is_empty()) return;
        canvas.set_rop2(R2_COPYPEN);
        BrushPaint b = resolve_brush(dc, brush);
        canvas.fill_rect({r.left, r.top, r.right, r.top + 1}, b);
        canvas.fill_rect({r.left, r.bottom - 1, r.right, r.bottom}, b);
        // The side strips skip the first and last rows, which the top and bottom strips have
        // already filled, corners included.
        canvas.fill_rect({r.left, r.top + 1, r.left + 1, r.bottom - 1}, b);
        canvas.fill_rect({r.right - 1, r.top + 1, r.right, r.bottom - 1}, b);
    }) ? 1 : 0;
}

bool invert_rect(Hdc hdc, const Rect& rect) {
    return draw_call(hdc, [&](Dc& dc, Canvas& canvas) {
        // R2_NOT inverts what is already there and takes nothing from the brush, so the brush
        // below needs a kind but no colour. Inverting the same rectangle twice restores it.
        canvas.set_rop2(R2_NOT);
        BrushPaint any;
        any.kind = BrushPaint::solid;
        canvas.fill_rect(dc_rect_to_device(dc, rect.left, rect.top, rect.right, rect.bottom), any);
    });
}

}  // namespace plat
