/*
 * Maps data values to pixels and back with one linear factor and offset per axis, and keeps what
 * that mapping depends on up to date. After a data change the order matters: data extents first,
 * then recompute_scales for view and steps, then update_transform, and the scroller last. Graph
 * carries the shared state between these steps. With several slots, a pixel is first matched to a
 * slot, whose rectangle and Y view stand in for the graph's during the conversion.
 */
#include "graphlib/transform.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "graphlib/auto_layout.h"
#include "graphlib/layout.h"
#include "graphlib/scales.h"
#include "graphlib/scroller.h"
#include "graphlib/slot_scope.h"

namespace ktp {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. NaN gives 0 and values out of range
// give the nearest limit, because casting either directly to int32_t is undefined.
int32_t round_half_up(double v) {
    if (std::isnan(v)) return 0;
    constexpr double kHigh = 2147483647.0;
    constexpr double kLow = -2147483648.0;
    if (v >= kHigh) return std::numeric_limits<int32_t>::max();
    if (v <= kLow) return std::numeric_limits<int32_t>::min();
    double t = std::trunc(v);
    if (std::fabs(v - t) >= 0.5) t += v > 0 ? 1.0 : -1.0;
    return static_cast<int32_t>(t);
}

int32_t shifted_pixel(int32_t pixel, int64_t shift) {
    // Subtracting in 64 bits keeps a large shift from wrapping a 32-bit pixel; the result is then
    // held to the int32_t range.
    const int64_t v = static_cast<int64_t>(pixel) - shift;
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void update_graph_rect(Graph& g) {
    if (!g.window) return;
    plat::Rect client;
    plat::get_client_rect(g.window, &client);
    g.graph_rect = {g.margins.left, g.margins.top, client.right - g.margins.right, client.bottom - g.margins.bottom};
    // Alignment may adjust the rectangle, so the transform is computed after it. Without a window
    // the old rectangle and transform stay.
    if (g.align_to_grid) align_graph_to_grid(g);
    update_transform(g);
}

Transform compute_transform(const Graph& g, const plat::Rect& r) {
    Transform t;
    // The last column is right - 1, so left 10 and right 111 give w = 100. A view from 0 to 50
    // then has ax = 2 and bx = 10, and the value 50 falls on column 110.
    const double w = static_cast<double>(r.right) - 1 - r.left;
    // Negative for a normal rectangle, since rows grow downwards while values grow upwards;
    // view_min falls on row bottom - 1.
    const double h = static_cast<double>(r.top) - (static_cast<double>(r.bottom) - 1);
    // An empty or reversed view gets factor 0, which avoids a division by zero and puts finite
    // values on the left edge.
    t.ax = g.x.view_max > g.x.view_min ? w / (g.x.view_max - g.x.view_min) : 0.0;
    t.bx = r.left - g.x.view_min * t.ax;
    t.ay = g.y.view_max > g.y.view_min ? h / (g.y.view_max - g.y.view_min) : 0.0;
    t.by = (static_cast<double>(r.bottom) - 1) - g.y.view_min * t.ay;
    return t;
}

void update_transform(Graph& g) { g.transform = compute_transform(g, g.graph_rect); }

plat::Point value_to_pixel(const Graph& g, double x, double y) {
    return {round_half_up(x * g.transform.ax + g.transform.bx), round_half_up(y * g.transform.ay + g.transform.by)};
}

void pixel_to_value(const Graph& g, double px, double py, double& x, double& y) {
    const Transform& t = g.transform;
    // Each axis on its own: an empty view of one axis answers that axis' offset.
    x = t.ax == 0.0 ? t.bx : (px - t.bx) / t.ax;
    y = t.ay == 0.0 ? t.by : (py - t.by) / t.ay;
}

int32_t point_pixel_x(const Graph& g, const GraphSet& set, int32_t i) {
    return round_half_up(set.x->get(i) * g.transform.ax + g.transform.bx);
}

int32_t point_pixel_y(const Graph& g, const GraphSet& set, int32_t i) {
    return round_half_up(set.y->get(i) * g.transform.ay + g.transform.by);
}

plat::Rect slot_rect(const Graph& g, int slot) {
    const plat::Rect& r = g.graph_rect;
    const int n = g.slot_count;
    if (n <= 1) return r;
    const int32_t height = r.bottom - r.top;
    if (height <= 0) return {};
    // Height 321 with three slots and a space of 10 gives (321 - 20) / 3, cut to 100. The slots
    // start at offsets 0, 110 and 220, and the last one runs to the graph's bottom, taking the odd
    // row.
    const auto h = static_cast<int32_t>(std::trunc(static_cast<double>(height - g.slot_space * (n - 1)) / n));
    plat::Rect s{r.left, r.top + slot * (h + g.slot_space), r.right, 0};
    s.bottom = slot == n - 1 ? r.bottom : s.top + h;
    // Spaces wider than the height would turn a slot upside down; it becomes empty instead.
    if (s.bottom < s.top) s.bottom = s.top;
    return s;
}

namespace {

// Reads with the slot's rectangle and Y view in place of the graph's.
template <typename Read>
void read_in_slot(Graph& g, int slot, Read read) {
    // The guard must live through the read, as the conversion uses the graph's own fields. That is
    // why these readers take a graph that is not const.
    const SlotInPlace in_place(g, slot);
    read();
}

}  // namespace

bool y_value_at_pixel_row(Graph& g, int32_t py, double& y) {
    double x = 0.0;
    if (g.slot_count <= 1) {
        pixel_to_value(g, 0, py, x, y);
        return true;
    }
    for (int i = 0; i < g.slot_count; ++i) {
        const plat::Rect s = slot_rect(g, i);
        // Both bounds count, so a row shared by two touching slots belongs to the upper one. A row
        // in the space between slots gives false and leaves y alone.
        if (s.top <= py && py <= s.bottom) {
            read_in_slot(g, i, [&] { pixel_to_value(g, 0, py, x, y); });
            return true;
        }
    }
    return false;
}

bool pixel_to_value_in_slot(Graph& g, int32_t px, int32_t py, double& x, double& y) {
    // The scroll offset is taken off for the hit test only; the conversion below uses the column
    // as it was passed.
    const plat::Point at{px - g.scroll.offset, py};
    if (g.slot_count <= 1) {
        if (!g.graph_rect.contains(at)) return false;
        pixel_to_value(g, px, py, x, y);
        return true;
    }
    for (int i = 0; i < g.slot_count; ++i) {
        if (slot_rect(g, i).contains(at)) {
            read_in_slot(g, i, [&] { pixel_to_value(g, px, py, x, y); });
            return true;
        }
    }
    return false;
}

double data_x_min(const Graph& g) {
    double result = kEmptyMin;
    for (const auto& set : g.sets) {
        // Only the first point of each set is read, so this is the true minimum only for ascending
        // X. Without points the result is kEmptyMin.
        if (set->holds_points() && set->x->get(0) < result) result = set->x->get(0);
    }
    return result;
}

double data_x_max(const Graph& g) {
    double result = kEmptyMax;
    for (const auto& set : g.sets) {
        // Relies on ascending X as well, reading only the last point of each set.
        if (set->holds_points() && set->x->get(set->point_count - 1) > result) result = set->x->get(set->point_count - 1);
    }
    return result;
}

int32_t data_pixel_x_min(const Graph& g) {
    // The seed is both the answer without points and an upper limit: a first point at column 40000
    // still gives 32767.
    int32_t result = 32767;
    for (const auto& set : g.sets) {
        if (set->holds_points()) result = std::min(result, point_pixel_x(g, *set, 0));
    }
    return result;
}

int32_t data_pixel_x_max(const Graph& g) {
    int32_t result = -32767;
    for (const auto& set : g.sets) {
        if (set->holds_points()) result = std::max(result, point_pixel_x(g, *set, set->point_count - 1));
    }
    return result;
}

namespace {

// Widens [lo, hi] by an X vector as the assume-X rule reads it.
void widen_by_x_vector(int32_t assume_x, const PointVector& v, double& lo, double& hi) {
    double first = kEmptyMin;
    double last = kEmptyMax;
    // Mode 0 takes the vector's true minimum and maximum; modes 1 and 2 trust its order and read
    // just the two ends. Other modes, or an empty vector in modes 1 and 2, leave the range
    // unchanged.
    if (assume_x == 0) {
        first = v.min();
        last = v.max();
    } else if ((assume_x == 1 || assume_x == 2) && v.count() > 0) {
        first = v.get(0);
        last = v.get(v.count() - 1);
    } else {
        return;
    }
    if (first < lo) lo = first;
    if (last > hi) hi = last;
}

void widen(double value_min, double value_max, double& lo, double& hi) {
    if (value_min < lo) lo = value_min;
    if (value_max > hi) hi = value_max;
}

}  // namespace

void compute_x_extents(Graph& g) {
    double lo = kEmptyMin;
    double hi = kEmptyMax;
    bool any = false;
    for (const auto& set : g.sets) {
        if (!set->x) continue;
        any = true;
        widen_by_x_vector(g.assume_x, *set->x, lo, hi);
    }
    // Without a single X vector the former extents stay, rather than being overwritten by the
    // empty marks.
    if (!any) return;
    g.x.data_min = lo;
    g.x.data_max = hi;
}

void compute_y_extents(Graph& g) {
    double lo = kEmptyMin;
    double hi = kEmptyMax;
    bool any = false;
    for (const auto& set : g.sets) {
        if (!set->y) continue;
        any = true;
        widen(set->y->min(), set->y->max(), lo, hi);
        // A set with a sample also counts the sample's own Y range.
        if (set->sample) widen(set->sample_y_min, set->sample_y_max, lo, hi);
    }
    if (!any) return;
    g.y.data_min = lo;
    g.y.data_max = hi;
}

// Only widens, so it needs no scan of the vectors but cannot shrink after points are removed. A
// null pointer leaves that axis alone.
void extend_extents_by_point(Graph& g, const double* x, const double* y) {
    if (x) {
        if (*x > g.x.data_max) g.x.data_max = *x;
        if (*x < g.x.data_min) g.x.data_min = *x;
    }
    if (y) {
        if (*y > g.y.data_max) g.y.data_max = *y;
        if (*y < g.y.data_min) g.y.data_min = *y;
    }
}

void extend_extents_by_vectors(Graph& g, const PointVector* x, const PointVector* y) {
    if (x) widen_by_x_vector(g.assume_x, *x, g.x.data_min, g.x.data_max);
    if (y) widen(y->min(), y->max(), g.y.data_min, g.y.data_max);
}

namespace {

void fit_view(Axis& a) {
    // An extent still at its empty mark is not copied, so the view keeps its former bound.
    if (a.data_min != kEmptyMin) a.view_min = a.data_min;
    if (a.data_max != kEmptyMax) a.view_max = a.data_max;
}

}  // namespace

void fit_x_view_to_data(Graph& g) { fit_view(g.x); }
void fit_y_view_to_data(Graph& g) { fit_view(g.y); }

void round_x_view(Graph& g) {
    fit_x_view_to_data(g);
    // Rounding needs a view that is not empty and some room: at least 7 columns here, while
    // round_y_view accepts 6 rows because it does not subtract 1.
    if (g.graph_rect.right - g.graph_rect.left - 1 > 5 && g.x.view_max > g.x.view_min) {
        nice_extents(g.x.view_min, g.x.view_max);
    }
}

void round_y_view(Graph& g) {
    fit_y_view_to_data(g);
    if (g.graph_rect.bottom - g.graph_rect.top > 5 && g.y.view_max > g.y.view_min) {
        nice_extents(g.y.view_min, g.y.view_max);
    }
}

void recompute_scales(Graph& g) {
    // Mode 0 fits the view to the data and mode 1 also rounds it; any other mode keeps it. Each
    // axis settles its view before its automatic steps and value format are worked out.
    if (g.x.min_max_scale == 0) fit_x_view_to_data(g);
    if (g.x.min_max_scale == 1) round_x_view(g);
    if (g.x.tick_scale == 0) auto_x_tick_step(g);
    if (g.x.grid_scale == 0) auto_x_grid_step(g);
    if (g.x.val_auto_format) auto_x_value_format(g);
    if (g.y.min_max_scale == 0) fit_y_view_to_data(g);
    if (g.y.min_max_scale == 1) round_y_view(g);
    if (g.y.tick_scale == 0) auto_y_tick_step(g);
    if (g.y.grid_scale == 0) auto_y_grid_step(g);
    if (g.y.val_auto_format) auto_y_value_format(g);
}

void update_after_point_stored(Graph& g, const double* x, const double* y) {
    // With both views fixed, a new point changes neither extents nor transform, and the scroller
    // is not updated either.
    if (g.x.min_max_scale == 2 && g.y.min_max_scale == 2) return;
    extend_extents_by_point(g, x, y);
    recompute_scales(g);
    update_transform(g);
    update_scroller_for_added_points(g, 0);
}

void update_after_data_change(Graph& g, int32_t scroll_bar_redraw) {
    // Scans the vectors again, so extents can shrink here, unlike after a single stored point. An
    // axis in mode 2 keeps its old extents.
    if (g.x.min_max_scale != 2) compute_x_extents(g);
    if (g.y.min_max_scale != 2) compute_y_extents(g);
    if (g.x.min_max_scale != 2 || g.y.min_max_scale != 2) recompute_scales(g);
    update_transform(g);
    update_scroller_for_added_points(g, scroll_bar_redraw);
}

void fit_view_to_data(Graph& g) {
    compute_x_extents(g);
    compute_y_extents(g);
    // Sets the view even for an axis in mode 2, which recompute_scales would leave as it was; mode
    // 1 is then rounded there.
    g.x.view_min = g.x.data_min;
    g.x.view_max = g.x.data_max;
    g.y.view_min = g.y.data_min;
    g.y.view_max = g.y.data_max;
    recompute_scales(g);
    update_transform(g);
    update_scroller_for_settings(g, 1);
}

int32_t points_per_100_pixels(const Graph& g, const GraphSet& set, int32_t first, int32_t last) {
    const int64_t n = static_cast<int64_t>(last) - first + 1;
    int64_t result = n;
    if (last > first && first >= 0 && last < set.point_count && set.holds_points()) {
        // d is the mean pixel distance between neighbouring points. Points 0 to 100 spread over
        // 200 pixels give d = 2 and so 50 points per 100 pixels.
        const double d = static_cast<double>(point_pixel_x(g, set, last) - static_cast<double>(point_pixel_x(g, set, first))) /
                         (static_cast<double>(last) - first);
        if (d > 0) {
            const double r = std::trunc(100.0 / d);
            // Below one point per 100 pixels, or above the number of points in the range, the
            // count n stands instead.
            if (r > 0 && r <= static_cast<double>(n)) result = static_cast<int64_t>(r);
        }
    }
    return static_cast<int32_t>(std::min<int64_t>(result, 32767));
}

}  // namespace ktp
