#pragma once
// Lines: one-pixel Bresenham with the end point left out, styled one-pixel pens, and wide
// pens with round ends and joins.
#include <cstdlib>
#include "raster.h"

namespace plat::detail {

// Calls f(x, y) for each pixel of the Bresenham line from a to b; b itself only when asked.
template <typename F>
void bresenham(Point a, Point b, bool include_end, F&& f) {
    int32_t x = a.x, y = a.y;
    int32_t dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
    int32_t dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    int32_t err = dx + dy;
    for (;;) {
        if (x == b.x && y == b.y) {
            if (include_end) f(x, y);
            return;
        }
        f(x, y);
        int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Whether a styled one-pixel pen draws at this position of its pattern.
bool pen_style_on(uint32_t style, int32_t position);

// Strokes the path through `points` (device pixels). One-pixel pens leave out the last
// point unless the path is closed; `style_position` carries a styled pen's pattern on from
// call to call. Wide pens draw every pixel once, ends and joins round.
void stroke_path(Canvas& canvas, const PenPaint& pen, const Point* points, int count, bool closed,
                 int32_t& style_position);

// Strokes a set of pixels already worked out (the outline of a shape) with the pen: wide
// pens grow it, styled pens draw solid.
void stroke_coverage(Canvas& canvas, const PenPaint& pen, const Coverage& outline);

}  // namespace plat::detail
