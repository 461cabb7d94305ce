// Sets of more than four evenly spaced points per pixel column drawn as one vertical stroke per
// column, covering the rows the set passes through there and joined to its neighbours, so that
// every spike stays visible.
#include <algorithm>
#include <cmath>
#include <limits>
#include "graphlib/painters.h"
#include "graphlib/segment_clip.h"
#include "graphlib/transform.h"

namespace ktp {
namespace {

int32_t truncate_to_pixel(double v) {
    if (std::isnan(v)) return 0;
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::clamp(std::trunc(v), kLow, kHigh));
}

struct Column {
    int32_t x;
    int32_t r1;  // smallest row
    int32_t r2;  // largest row
};

// Joins a finished column to the previous one. Each stroke runs one pixel past the column's
// last row, since a line leaves out its end: the column's rows are all covered, and a level
// stretch of the set still shows.
void join(const Graph& g, plat::Hdc dc, const Column& p, const Column& c) {
    const plat::Rect& box = g.graph_rect;
    const int32_t below = c.r2 == std::numeric_limits<int32_t>::max() ? c.r2 : c.r2 + 1;
    const int32_t above = c.r1 == std::numeric_limits<int32_t>::min() ? c.r1 : c.r1 - 1;
    if (c.r1 > p.r2) {
        const plat::Point path[3] = {{p.x, p.r2}, {c.x, c.r1}, {c.x, below}};
        polyline_within(dc, box, path, 3);
    } else if (c.r2 < p.r1) {
        const plat::Point path[3] = {{p.x, p.r1}, {c.x, c.r2}, {c.x, above}};
        polyline_within(dc, box, path, 3);
    } else {
        line_within(dc, box, {c.x, c.r1}, {c.x, below});
    }
}

}  // namespace

bool draw_set_decimated(const Graph& g, const GraphSet& set, plat::Hdc dc, int32_t first, int32_t last) {
    if (set.point_count < 2 || g.assume_x != 2) return false;
    if (set.line_style > 1 || set.point_style > 1 || set.line_style < 0 || set.point_style < 0) return false;
    if (set.line_style == 0 && set.point_style == 0) return false;
    if (set.line_width >= 2 || set.point_size >= 2) return false;
    const double inc = (static_cast<double>(g.graph_rect.right) - g.graph_rect.left - 1) * (set.x->get(1) - set.x->get(0)) /
                       (g.x.view_max - g.x.view_min);
    if (!(inc < 0.25)) return false;

    const int32_t x0 = shifted_pixel(point_pixel_x(g, set, first), g.scroll.offset);
    const int32_t y0 = point_pixel_y(g, set, first);
    Column previous{x0, y0, y0};
    Column current{x0, 0, 0};
    bool started = false;
    double running = x0;
    for (int32_t i = first + 1; i <= last; ++i) {
        const int32_t column = truncate_to_pixel(running);
        running += inc;
        const int32_t row = truncate_to_pixel(set.y->get(i) * g.transform.ay + g.transform.by);
        if (started && column != current.x) {
            join(g, dc, previous, current);
            previous = current;
            started = false;
        }
        if (!started) {
            current = {column, row, row};
            started = true;
        } else {
            current.r1 = std::min(current.r1, row);
            current.r2 = std::max(current.r2, row);
        }
    }
    if (started) join(g, dc, previous, current);
    return true;
}

}  // namespace ktp
