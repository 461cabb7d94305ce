/*
 * Turns tick and grid indexes into pixels through the graph's transform, and paint rectangles back
 * into index ranges. Counts come first: every pixel lookup checks its index against the count, and
 * big ticks and most grids are looked up as ordinary ticks under a converted index. The pixels
 * leave out the scroll offset, so the visible range functions add it to the paint edges. The
 * transform must therefore match the graph rectangle and view before pixels are asked for. The
 * last functions place the axes and the start of tick marks relative to the rectangle and its
 * border.
 */
#include "graphlib/axis_positions.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "graphlib/transform.h"

namespace ktp {
namespace {

constexpr int32_t kNoX = -1;
constexpr int32_t kNoY = 0;

// A count or index computed in doubles, held inside the 32-bit range.
int32_t clamp_to_int(double v) {
    // NaN passes through std::clamp unchanged, and casting it or a value outside the range to an
    // integer is undefined, so both are dealt with before the cast.
    if (std::isnan(v)) return 0;
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::clamp(v, kLow, kHigh));
}

// The X ticks run over the view and the data together.
double x_low(const Graph& g) { return std::min(g.x.view_min, data_x_min(g)); }
double x_high(const Graph& g) { return std::max(g.x.view_max, data_x_max(g)); }

// Counts both ends: 0 to 10 by 2.5 gives 5. The result is rounded, so 0 to 11 by 3 gives 4.67,
// hence 5, and the last one stands at 12, past hi. Writing the tests as negations also turns NaN
// away.
int32_t count_over(double lo, double hi, double step) {
    if (!(step > 0) || !(hi > lo)) return 0;
    return round_half_up((hi - lo) / step + 1);
}

// Fewer than three columns count as too narrow. The subtraction is done in 64 bits so that extreme
// edges cannot overflow.
bool graph_too_narrow(const Graph& g) {
    return static_cast<int64_t>(g.graph_rect.right) - g.graph_rect.left - 1 < 2;
}
bool graph_too_low(const Graph& g) { return static_cast<int64_t>(g.graph_rect.bottom) - g.graph_rect.top - 1 < 2; }

int32_t x_pixel_at(const Graph& g, double lo, double step, int32_t i, double* value) {
    const double v = lo + i * step;
    if (value) *value = v;
    return round_half_up(v * g.transform.ax + g.transform.bx);
}

int32_t y_pixel_at(const Graph& g, double step, int32_t i, double* value) {
    const double v = g.y.view_min + i * step;
    if (value) *value = v;
    return round_half_up(v * g.transform.ay + g.transform.by);
}

// With 11 ticks and every fifth one big this gives 3, for ticks 0, 5 and 10. With 10 ticks it also
// gives 3; tick 10 does not exist then, and the index check in the tick lookup answers "none" for
// it.
int32_t big_tick_count(const Axis& a, int32_t ticks) { return a.big_tick_every < 1 ? 0 : ticks / a.big_tick_every + 1; }

// The tick index of the i-th big tick; -1 when there are no big ticks or it does not fit an index.
int32_t big_tick_index(const Axis& a, int32_t i) {
    if (a.big_tick_every < 1) return -1;
    // The product is taken in 64 bits because step times index can pass the 32-bit range. The -1
    // answered then is refused by the tick lookups as a negative index.
    const int64_t index = static_cast<int64_t>(a.big_tick_every) * i;
    return index < 0 || index > std::numeric_limits<int32_t>::max() ? -1 : static_cast<int32_t>(index);
}

// Grid scale 2 puts lines on the big ticks, 3 uses the grid's own step, and other values put one
// on each tick.
int32_t grid_count(const Axis& a, int32_t ticks, double lo, double hi) {
    switch (a.grid_scale) {
        case 2: return big_tick_count(a, ticks);
        case 3: return a.grid_step <= 0 ? 0 : count_over(lo, hi, a.grid_step);
        default: return ticks;
    }
}

// Estimates the index from the average spacing, then steps back by one. Eleven ticks at pixels
// 100, 150 up to 600 give d = 500 / 11 = 45.45. For a paint rectangle from 300 to 400, unscrolled,
// the first is 200 / 45.45 = 4 less 1, so 3, and last_visible gives 6 plus 1, so 7; ticks 4 to 6
// lie inside.
template <typename Pixel>
int32_t first_visible(const Graph& g, const plat::Rect& paint, int32_t n, Pixel pixel) {
    if (n < 2) return 0;
    const double p0 = pixel(0);
    const double d = (pixel(n - 1) - p0) / n;
    // Without a rising spacing, as when each lookup answers "none", no index can be worked out, so
    // the range starts at 0 and last_visible ends it at n - 1.
    if (d <= 0) return 0;
    const double left = std::max(paint.left, g.graph_rect.left);
    return std::max(clamp_to_int(std::trunc((left + g.scroll.offset - p0) / d) - 1), 0);
}

template <typename Pixel>
int32_t last_visible(const Graph& g, const plat::Rect& paint, int32_t n, Pixel pixel) {
    // With nothing to show this is -1 while first_visible gives 0, which makes an empty range.
    if (n < 2) return n - 1;
    const double p0 = pixel(0);
    const double d = (pixel(n - 1) - p0) / n;
    if (d <= 0) return n - 1;
    const double right = std::min(paint.right, g.graph_rect.right);
    return std::min(clamp_to_int(std::trunc((right + g.scroll.offset - p0) / d) + 1), n - 1);
}

// The rectangle and transform are passed in so that the graph and a slot share the rule. Position
// 2 follows Y = 0, whose row is t.by since the value term vanishes, but only while 0 is in view;
// otherwise the axis falls back to the bottom row.
int32_t x_axis_row_in(const Graph& g, const plat::Rect& r, const Transform& t) {
    switch (g.x.axis_pos) {
        case 1: return r.top;
        case 2:
            if (g.y.view_min <= 0 && 0 <= g.y.view_max) return round_half_up(t.by);
            return r.bottom - 1;
        default: return r.bottom - 1;
    }
}

// Both kinds start from the same edge, so the longer one decides the room. Big ticks count even
// when ordinary ticks are hidden.
int32_t tick_extent(const Axis& a) {
    const int32_t tick = a.tick_visible && a.tick_step > 0 ? a.tick_size : 0;
    const int32_t big = a.big_tick_visible && a.big_tick_every > 0 ? a.big_tick_size : 0;
    return std::max(tick, big);
}

}  // namespace

int32_t x_tick_count(const Graph& g) { return count_over(x_low(g), x_high(g), g.x.tick_step); }
int32_t y_tick_count(const Graph& g) { return count_over(g.y.view_min, g.y.view_max, g.y.tick_step); }
int32_t x_big_tick_count(const Graph& g) { return big_tick_count(g.x, x_tick_count(g)); }
int32_t y_big_tick_count(const Graph& g) { return big_tick_count(g.y, y_tick_count(g)); }
// The first test also keeps the remainder from dividing by zero.
bool is_x_big_tick(const Graph& g, int32_t i) { return g.x.big_tick_every >= 1 && i % g.x.big_tick_every == 0; }
bool is_y_big_tick(const Graph& g, int32_t i) { return g.y.big_tick_every >= 1 && i % g.y.big_tick_every == 0; }

int32_t x_tick_pixel(const Graph& g, int32_t i, double* value) {
    const double step = g.x.tick_step;
    // A step wider than the view yields no ticks, even if the data would make the count larger.
    // `value` is left untouched whenever "none" is answered.
    if (step <= 0 || g.x.view_max - g.x.view_min < step || i < 0 || i >= x_tick_count(g) || graph_too_narrow(g)) return kNoX;
    return x_pixel_at(g, x_low(g), step, i, value);
}

int32_t y_tick_pixel(const Graph& g, int32_t i, double* value) {
    const double step = g.y.tick_step;
    if (step <= 0 || g.y.view_max - g.y.view_min < step || i < 0 || i >= y_tick_count(g) || graph_too_low(g)) return kNoY;
    return y_pixel_at(g, step, i, value);
}

int32_t x_big_tick_pixel(const Graph& g, int32_t i) { return x_tick_pixel(g, big_tick_index(g.x, i)); }
int32_t y_big_tick_pixel(const Graph& g, int32_t i) { return y_tick_pixel(g, big_tick_index(g.y, i)); }

int32_t x_grid_count(const Graph& g) { return grid_count(g.x, x_tick_count(g), x_low(g), x_high(g)); }
int32_t y_grid_count(const Graph& g) { return grid_count(g.y, y_tick_count(g), g.y.view_min, g.y.view_max); }

int32_t x_grid_pixel(const Graph& g, int32_t i, double* value) {
    if ((g.x.grid_scale == 3 && g.x.grid_step <= 0) || i < 0 || i >= x_grid_count(g)) return kNoX;
    switch (g.x.grid_scale) {
        case 2: return x_tick_pixel(g, big_tick_index(g.x, i), value);
        case 3:
            if (g.x.view_max - g.x.view_min < g.x.grid_step || graph_too_narrow(g)) return kNoX;
            return x_pixel_at(g, x_low(g), g.x.grid_step, i, value);
        default: return x_tick_pixel(g, i, value);
    }
}

int32_t y_grid_pixel(const Graph& g, int32_t i, double* value) {
    if ((g.y.grid_scale == 3 && g.y.grid_step <= 0) || i < 0 || i >= y_grid_count(g)) return kNoY;
    switch (g.y.grid_scale) {
        case 2: return y_tick_pixel(g, big_tick_index(g.y, i), value);
        case 3: {
            const double range = g.y.view_max - g.y.view_min;
            const int64_t h = static_cast<int64_t>(g.graph_rect.bottom) - g.graph_rect.top;
            if (range < g.y.grid_step || h < 2) return kNoY;
            // Here v is the distance above the view's minimum, which is added back only for
            // `value`.
            const double v = i * g.y.grid_step;
            // The h rows have h - 1 gaps between them. With top 0, bottom 101 and a view of 0 to
            // 100, one pixel is 1 unit, so the line at 25 lands on row 101 - 1 - 25 = 75 and the
            // one at 100 on row 0.
            const double per_pixel = range / static_cast<double>(h - 1);
            if (per_pixel <= 0) return kNoY;
            if (value) *value = v + g.y.view_min;
            return clamp_to_int(static_cast<double>(g.graph_rect.bottom) - 1 - round_half_up(v / per_pixel));
        }
        default: return y_tick_pixel(g, i, value);
    }
}

int32_t first_visible_x_tick(const Graph& g, const plat::Rect& paint) {
    return first_visible(g, paint, x_tick_count(g), [&](int32_t i) { return x_tick_pixel(g, i); });
}
int32_t last_visible_x_tick(const Graph& g, const plat::Rect& paint) {
    return last_visible(g, paint, x_tick_count(g), [&](int32_t i) { return x_tick_pixel(g, i); });
}
int32_t first_visible_x_grid(const Graph& g, const plat::Rect& paint) {
    return first_visible(g, paint, x_grid_count(g), [&](int32_t i) { return x_grid_pixel(g, i); });
}
int32_t last_visible_x_grid(const Graph& g, const plat::Rect& paint) {
    return last_visible(g, paint, x_grid_count(g), [&](int32_t i) { return x_grid_pixel(g, i); });
}

int32_t x_axis_row(const Graph& g) { return x_axis_row_in(g, g.graph_rect, g.transform); }

int32_t x_axis_row_in_slot(const Graph& g, int slot) {
    const plat::Rect r = slot_rect(g, slot);
    // The transform is computed for the slot's rectangle and passed along; the graph's own stays
    // as it is.
    return x_axis_row_in(g, r, compute_transform(g, r));
}

int32_t y_axis_column(const Graph& g) {
    switch (g.y.axis_pos) {
        case 1: return g.graph_rect.right - 1;
        case 2: return round_half_up(g.transform.bx);
        default: return g.graph_rect.left;
    }
}

int32_t graph_border_inset(const Graph& g) { return g.graph_border_style != 0 ? g.graph_border_width : 0; }
int32_t x_tick_extent(const Graph& g) { return tick_extent(g.x); }
int32_t y_tick_extent(const Graph& g) { return tick_extent(g.y); }

int32_t x_tick_top(const Graph& g, int32_t length) { return x_tick_top_at(g, g.x.tick_pos, length); }
int32_t y_tick_left(const Graph& g, int32_t length) { return y_tick_left_at(g, g.y.tick_pos, length); }

// Tick type 0 points outward past the border, 1 straddles it and 2 points inward. With bottom 200,
// border 2 and length 6 the default position starts at 202, 198 and 194. Position 3 measures from
// the axis row instead and ignores the border.
int32_t x_tick_top_at(const Graph& g, int32_t tick_pos, int32_t length) {
    const int32_t b = graph_border_inset(g);
    const int32_t top = g.graph_rect.top;
    const int32_t bottom = g.graph_rect.bottom;
    switch (tick_pos) {
        case 1:
            if (g.x.tick_type == 0) return top - (b + length);
            if (g.x.tick_type == 1) return top - (b + length) / 2;
            return top;
        case 3: {
            const int32_t a = x_axis_row(g);
            switch (g.x.tick_type) {
                case 0: return a + 1;
                case 1: return a - length / 2;
                case 2: return a - length;
                default: return a;
            }
        }
        default:
            if (g.x.tick_type == 0) return bottom + b;
            if (g.x.tick_type == 1) return bottom + b / 2 - length / 2;
            return bottom - length;
    }
}

// The mirror of the X case, with outward meaning left at the left edge and at the axis. With left
// 40, border 2 and length 6 the types 0, 1 and 2 start at 32, 36 and 40.
int32_t y_tick_left_at(const Graph& g, int32_t tick_pos, int32_t length) {
    const int32_t b = graph_border_inset(g);
    const int32_t left = g.graph_rect.left;
    const int32_t right = g.graph_rect.right;
    switch (tick_pos) {
        case 1:
            if (g.y.tick_type == 0) return right + b;
            if (g.y.tick_type == 1) return right + (b - length) / 2;
            return right - length;
        case 3: {
            const int32_t a = y_axis_column(g);
            switch (g.y.tick_type) {
                case 0: return a - length;
                case 1: return a - length / 2;
                case 2: return a + 1;
                default: return a;
            }
        }
        default:
            if (g.y.tick_type == 0) return left - (b + length);
            if (g.y.tick_type == 1) return left - (b + length) / 2;
            return left;
    }
}

}  // namespace ktp
