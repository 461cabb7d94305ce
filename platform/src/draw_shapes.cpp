// Ellipses, rounded rectangles, pies, chords, arcs and polygons. Each fills its inside with
// the brush and outlines it with the pen, every pixel drawn once.
#include <functional>
#include <vector>
#include "draw_call.h"
#include "raster_lines.h"
#include "shape_regions.h"

namespace plat {

using namespace detail;

namespace {

// An inside-frame pen keeps its whole width inside the box.
Rect pen_frame(const Rect& box, const PenPaint& pen) {
    if (pen.width <= 1 || !pen.inside_frame) return box;
    // The same split as for rectangles: a pen of width 4 takes 2 pixels on the left and top and 1
    // on the right and bottom, turning a box from 0 to 20 into one from 2 to 19.
    int32_t before = pen.width / 2, after = (pen.width - 1) / 2;
    return {box.left + before, box.top + before, box.right - after, box.bottom - after};
}

// Shared by the shapes that are inscribed in a box and have an inside. The caller's build turns a
// box into the shape's coverage; it is called once, with the box already adjusted for the pen, so
// it must use the box it is given and not the one the caller started from.
template <typename Build>
void draw_closed(Dc& dc, Canvas& canvas, const Rect& box, Build&& build) {
    PenPaint pen = resolve_pen(dc);
    BrushPaint brush = resolve_brush(dc, dc.state.brush);
    if (pen.null) {
        // Without a pen the shape keeps to the box one pixel short on the right and bottom.
        build(Rect{box.left, box.top, box.right - 1, box.bottom - 1}).paint_brush(canvas, brush);
        return;
    }
    Rect frame = pen_frame(box, pen);
    Coverage fill = build(frame);
    // The outline is derived from the fill's own coverage, so the two always belong to the same
    // shape. For a pie or a chord it therefore includes the straight edges.
    Coverage outline = fill.boundary();
    Coverage stroke = pen.width > 1 ? outline.dilated(pen.width) : outline;
    // The stroke is taken out of the fill before either is painted. With a combining raster
    // operation, an overlap would otherwise show as a wrongly coloured band.
    fill.subtract(stroke);
    fill.paint_brush(canvas, brush);
    stroke.paint_pen(canvas, pen.color);
}

// Converts the logical box to device pixels once for the shape functions. An empty box draws
// nothing and still succeeds; only an unknown context gives false. The work runs before this
// returns, so callers may capture their arguments by reference.
bool box_call(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom,
              std::function<void(Dc&, Canvas&, const Rect&)> work) {
    return draw_call(hdc, [&](Dc& dc, Canvas& canvas) {
        Rect box = dc_rect_to_device(dc, left, top, right, bottom);
        if (!box.is_empty()) work(dc, canvas, box);
    });
}

}  // namespace

bool ellipse(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return box_call(hdc, left, top, right, bottom, [](Dc& dc, Canvas& canvas, const Rect& box) {
        draw_closed(dc, canvas, box, [](const Rect& b) { return ellipse_region(b); });
    });
}

bool round_rect(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                int32_t ellipse_width, int32_t ellipse_height) {
    return box_call(hdc, left, top, right, bottom, [&](Dc& dc, Canvas& canvas, const Rect& box) {
        // Adding a half before the cast, which drops the fraction, rounds a positive size to the
        // nearest pixel: 5 at a scale of 1.5 is 7.5 and becomes 8.
        int32_t w = static_cast<int32_t>(ellipse_width * dc_scale_x(dc) + 0.5);
        int32_t h = static_cast<int32_t>(ellipse_height * dc_scale_y(dc) + 0.5);
        draw_closed(dc, canvas, box, [&](const Rect& b) { return round_rect_region(b, w, h); });
    });
}

bool pie(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1,
         int32_t y1, int32_t x2, int32_t y2) {
    return box_call(hdc, left, top, right, bottom, [&](Dc& dc, Canvas& canvas, const Rect& box) {
        // The two points that bound the sweep go through the same mapping as the box, so they keep
        // their place relative to it. They are not moved when an inside-frame pen shrinks the box.
        Point from = dc_to_device(dc, {x1, y1}), to = dc_to_device(dc, {x2, y2});
        draw_closed(dc, canvas, box, [&](const Rect& b) { return pie_region(b, from, to); });
    });
}

bool chord(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1,
           int32_t y1, int32_t x2, int32_t y2) {
    return box_call(hdc, left, top, right, bottom, [&](Dc& dc, Canvas& canvas, const Rect& box) {
        Point from = dc_to_device(dc, {x1, y1}), to = dc_to_device(dc, {x2, y2});
        draw_closed(dc, canvas, box, [&](const Rect& b) { return chord_region(b, from, to); });
    });
}

bool arc(Hdc hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1,
         int32_t y1, int32_t x2, int32_t y2) {
    return box_call(hdc, left, top, right, bottom, [&](Dc& dc, Canvas& canvas, const Rect& box) {
        PenPaint pen = resolve_pen(dc);
        // An arc has no inside, so without a pen there is nothing to draw, and the call still
        // succeeds.
        if (pen.null) return;
        Rect frame = pen_frame(box, pen);
        // The boundary is taken from the whole ellipse and cut to the sweep afterwards. Cutting
        // the region first would bring its straight edges into the outline.
        Coverage outline = ellipse_region(frame).boundary();
        keep_sweep(outline, frame, dc_to_device(dc, {x1, y1}), dc_to_device(dc, {x2, y2}));
        stroke_coverage(canvas, pen, outline);
    });
}

bool polygon(Hdc hdc, const Point* points, int count) {
    if (!points || count < 2) return false;
    return draw_call(hdc, [&](Dc& dc, Canvas& canvas) {
        std::vector<Point> path(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) path[static_cast<size_t>(i)] = dc_to_device(dc, points[i]);
        PenPaint pen = resolve_pen(dc);
        Coverage fill = polygon_region(path.data(), count, dc.state.poly_fill_mode);
        if (!pen.null) {
            // Points that enclose nothing can leave the fill with an empty box; the outline then
            // gets a one-pixel box at the first point instead.
            Coverage outline(fill.box().is_empty()
                                 ? Rect{path[0].x, path[0].y, path[0].x + 1, path[0].y + 1}
                                 : fill.box());
            for (int i = 0; i < count; ++i)
                bresenham(path[static_cast<size_t>(i)], path[static_cast<size_t>((i + 1) % count)], false,
                          [&](int32_t x, int32_t y) { outline.set(x, y); });
            // This outline serves only to keep the brush off the pen's pixels, and it ignores the
            // pen's style. The visible line is drawn by stroke_path below.
            fill.subtract(pen.width > 1 ? outline.dilated(pen.width) : outline);
        }
        fill.paint_brush(canvas, resolve_brush(dc, dc.state.brush));
        int32_t style_position = 0;
        // Reached with a null pen as well, so stroke_path has to go on accepting one.
        stroke_path(canvas, pen, path.data(), count, true, style_position);
    });
}

}  // namespace plat
