/*
 * Turns paths and ready-made pixel sets into pen strokes on a canvas. A wide pen first gathers the
 * path's pixels in a Coverage, grows that set and paints the result, so crossing segments do not
 * apply a raster operation twice to the same pixel. A one-pixel pen goes segment by segment: solid
 * copying pens write level and upright runs whole, other segments step through Bresenham. The
 * caller's style position counts the pixels a styled pen has passed.
 */
#include "raster_lines.h"
#include <algorithm>

namespace plat::detail {
namespace {

// The runs in use add up to `length`, so a position reduced modulo `length` falls inside one of
// them.
struct DashPattern {
    int32_t runs[6];   // on, off, on, off ... in pixels
    int count;
    int32_t length;
};

const DashPattern* dash_pattern(uint32_t style) {
    static const DashPattern dash{{18, 6}, 2, 24};
    static const DashPattern dot{{3, 3}, 2, 6};
    static const DashPattern dash_dot{{9, 6, 3, 6}, 4, 24};
    static const DashPattern dash_dot_dot{{9, 3, 3, 3, 3, 3}, 6, 24};
    switch (style) {
        case PS_DASH: return &dash;
        case PS_DOT: return &dot;
        case PS_DASHDOT: return &dash_dot;
        case PS_DASHDOTDOT: return &dash_dot_dot;
        default: return nullptr;
    }
}

// Needs at least one point. Right and bottom are excluded edges, hence the + 1 on each.
Rect path_box(const Point* points, int count, int32_t grow) {
    Rect box{points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
    for (int i = 1; i < count; ++i) {
        box.left = std::min(box.left, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.right = std::max(box.right, points[i].x + 1);
        box.bottom = std::max(box.bottom, points[i].y + 1);
    }
    return {box.left - grow, box.top - grow, box.right + grow, box.bottom + grow};
}

void stroke_wide(Canvas& canvas, const PenPaint& pen, const Point* points, int count, bool closed) {
    Coverage centre(path_box(points, count, 0));
    for (int i = 0; i + 1 < count; ++i)
        bresenham(points[i], points[i + 1], true, [&](int32_t x, int32_t y) { centre.set(x, y); });
    if (closed && count > 1)
        bresenham(points[count - 1], points[0], true, [&](int32_t x, int32_t y) { centre.set(x, y); });
    // A lone point has no segment to trace, so it is set here and the pen leaves a round dot.
    if (count == 1) centre.set(points[0].x, points[0].y);
    centre.dilated(pen.width).paint_pen(canvas, pen.color);
}

// A level or upright segment of a solid pen copying its pixel, the end left out: the same
// pixels Bresenham gives, written as one run. False for any other segment.
bool copy_straight(Canvas& canvas, Point a, Point b, uint32_t pixel) {
    if (canvas.rop2() != R2_COPYPEN || (a.x != b.x && a.y != b.y)) return false;
    // Going left or up, the start is the run's last pixel and the end is dropped: from x = 5 to x
    // = 2 the run is columns 3 to 5. Equal points give an empty run.
    Rect run = a.y == b.y ? (a.x <= b.x ? Rect{a.x, a.y, b.x, a.y + 1} : Rect{b.x + 1, a.y, a.x + 1, a.y + 1})
                          : (a.y <= b.y ? Rect{a.x, a.y, a.x + 1, b.y} : Rect{a.x, b.y + 1, a.x + 1, a.y + 1});
    canvas.copy_area(run, pixel);
    return true;
}

}  // namespace

bool pen_style_on(uint32_t style, int32_t position) {
    const DashPattern* p = dash_pattern(style);
    if (!p) return true;
    // For PS_DASHDOT, position 40 becomes 16; taking off 9 and 6 leaves 1, inside the third run,
    // which is on.
    int32_t at = position % p->length;
    for (int i = 0; i < p->count; ++i) {
        if (at < p->runs[i]) return i % 2 == 0;
        at -= p->runs[i];
    }
    return true;
}

void stroke_path(Canvas& canvas, const PenPaint& pen, const Point* points, int count, bool closed,
                 int32_t& style_position) {
    if (pen.null || count < 1) return;
    if (pen.width > 1) {
        stroke_wide(canvas, pen, points, count, closed);
        return;
    }
    const bool styled = dash_pattern(pen.style) != nullptr;
    auto draw = [&](int32_t x, int32_t y) {
        if (!styled) {
            canvas.plot(x, y, pen.color);
        } else {
            if (pen_style_on(pen.style, style_position)) canvas.plot(x, y, pen.color);
            else if (pen.opaque) canvas.plot(x, y, pen.back);
            // Counts gaps and clipped pixels too, so the pattern stays fixed to the path whatever
            // the clip shows.
            ++style_position;
        }
    };
    auto segment = [&](Point a, Point b) {
        if (styled || !copy_straight(canvas, a, b, pen.color)) bresenham(a, b, false, draw);
    };
    for (int i = 0; i + 1 < count; ++i) segment(points[i], points[i + 1]);
    // Each segment omits its end and the next one starts there, so a closed path draws each corner
    // once.
    if (closed && count > 1) segment(points[count - 1], points[0]);
}

void stroke_coverage(Canvas& canvas, const PenPaint& pen, const Coverage& outline) {
    if (pen.null) return;
    if (pen.width > 1) outline.dilated(pen.width).paint_pen(canvas, pen.color);
    else outline.paint_pen(canvas, pen.color);
}

}  // namespace plat::detail
