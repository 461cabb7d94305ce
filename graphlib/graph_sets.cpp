/*
 * Creates, fills, grows and deletes a graph's point sets, each of which owns its X and Y vectors.
 * Both ways of appending go through resize_graph_set, which brings the two vectors to one size and
 * leaves updating to its callers. They then store the values, run update_after_data_change, scroll
 * if the new points call for it and refresh the scroller last.
 */
#include "graphlib/graph_sets.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include "graphlib/errors.h"
#include "graphlib/layout.h"
#include "graphlib/painters.h"
#include "graphlib/scroller.h"
#include "graphlib/transform.h"
#include "plat/clock.h"
#include "plat/random.h"

namespace ktp {
namespace {

// With two vectors the shorter one decides, so every index below the count exists in both: 5 and 8
// give 5. A lone vector gives its own count, although holds_points still refuses such a set.
int32_t count_of(const std::unique_ptr<PointVector>& x, const std::unique_ptr<PointVector>& y) {
    if (x && y) return std::min(x->count(), y->count());
    if (x) return x->count();
    if (y) return y->count();
    return 0;
}

// The samples' own stream, seeded with the time at the first sample of the process; the
// program's stream is never touched.
plat::RandomGenerator& sample_random() {
    static plat::RandomGenerator generator(static_cast<uint32_t>(plat::time_now()));
    return generator;
}

// The default X of a point is its index. The set must already have an X vector, and values below
// from are left alone.
void fill_default_x(GraphSet& set, int32_t from, int32_t to) {
    for (int32_t i = from; i < to; ++i) set.x->set(i, i);
}

}  // namespace

void add_graph_set(Graph& g, int32_t id, std::unique_ptr<PointVector> x, std::unique_ptr<PointVector> y,
                   int32_t redraw) {
    // Removing the old set first keeps one set per id, which the lookups rely on as they stop at
    // the first match. The redraw flag matters only to this deletion; the update at the end runs
    // either way.
    if (find_graph_set(g, id)) delete_graph_set(g, id, redraw);
    auto set = std::make_unique<GraphSet>();
    set->id = id;
    // Counted before the moves below, which leave x and y null.
    set->point_count = count_of(x, y);
    set->x = std::move(x);
    set->y = std::move(y);
    g.sets.push_back(std::move(set));
    update_after_data_change(g, 1);
}

// An unknown id is ignored. Erasing frees the set and its vectors, so earlier pointers to it
// become invalid, and the sets behind it move up one place in the drawing order.
void delete_graph_set(Graph& g, int32_t id, int32_t redraw) {
    const int index = graph_set_index(g, id);
    if (index < 0) return;
    // A connected set would be disconnected from the data source here; nothing connects yet.
    g.sets.erase(g.sets.begin() + index);
    if (redraw) invalidate_graph_rect_when_visible(g);
}

void replace_graph_set_vectors(Graph& g, GraphSet& set, std::unique_ptr<PointVector> x, std::unique_ptr<PointVector> y) {
    set.point_count = count_of(x, y);
    set.x = std::move(x);
    set.y = std::move(y);
    update_after_data_change(g, 1);
}

// The set keeps its id, look and place; resize_graph_set makes new vectors when points are wanted
// again.
void clear_graph_set_vectors(Graph& g, GraphSet& set) {
    set.x.reset();
    set.y.reset();
    set.point_count = 0;
    update_after_data_change(g, 1);
}

uint32_t resize_graph_set(Graph& g, int32_t id, int32_t count) {
    GraphSet* set = find_graph_set(g, id);
    if (!set || count < 1) return error_code(1);
    const int32_t old = set->point_count;
    if (set->x) {
        set->x->resize(count);
    } else {
        // A missing vector is made in the kind its axis has now.
        set->x = PointVector::create(g.x.kind, count);
    }
    if (set->y) {
        set->y->resize(count);
    } else {
        set->y = PointVector::create(g.y.kind, count);
    }
    if (!set->x || !set->y) return error_code(1);
    // Only the added points get a default X: growing from 3 to 5 writes X 3 and 4, and shrinking
    // writes nothing.
    if (g.default_x && old < count) fill_default_x(*set, std::max(old, 0), count);
    set->point_count = count;
    return 1;
}

void set_point(Graph& g, int32_t id, int32_t index, const double* x, const double* y) {
    GraphSet* set = find_graph_set(g, id);
    if (!set || index < 0 || index >= set->point_count) return;
    double x_value = 0.0;
    // Stays null when no X is given and default X is off; the stored X is then left as it was.
    const double* x_stored = nullptr;
    if (x) {
        x_value = *x;
        x_stored = &x_value;
    } else if (g.default_x) {
        x_value = index;
        x_stored = &x_value;
    }
    // A set built from one vector has a point count but lacks the other vector, so X and Y are
    // each checked on their own.
    if (x_stored && set->x && index < set->x->count()) set->x->set(index, x_value);
    if (y && set->y && index < set->y->count()) set->y->set(index, *y);
    update_after_point_stored(g, x_stored, y);
}

void add_point(Graph& g, int32_t id, const double* x, const double* y) {
    GraphSet* set = find_graph_set(g, id);
    if (!set) return;
    const int32_t count = set->point_count + 1;
    if (count < 1 || resize_graph_set(g, id, count) != 1) return;
    set_point(g, id, count - 1, x, y);
    update_after_data_change(g, 0);
    // Only an X given by the caller can start the scroll; a point with a default X does not.
    if (x && *x > g.x.view_max && g.scroller.show_added_point && !g.scroll_pause) {
        // The new point's column comes to the graph's right edge (as far as the range allows).
        const int64_t d = static_cast<int64_t>(value_to_pixel(g, *x, 0).x) - g.scroll.offset - g.graph_rect.right;
        // A column at 900 with offset 100 and right edge 700 gives a shift of 100. The difference
        // is taken in 64 bits and clamped, so extreme pixels cannot overflow.
        scroll_graph_by(g, static_cast<int32_t>(std::clamp<int64_t>(d, INT32_MIN, INT32_MAX)));
    }
    update_scroller_for_added_points(g, 1);
}

void generate_sample_set(Graph& g, GraphSet& set, int32_t waveform) {
    constexpr int kPoints = 300;
    constexpr double kPi = 3.1415926535;
    // The number of cosine or sine cycles across the sample: id 1 gives 10. Widening first keeps
    // the addition from overflowing for large ids.
    const int64_t n = static_cast<int64_t>(set.id) + 9;
    // A set id of -9 has no period of its own: the whole sample is one.
    const double period = n == 0 ? 300.0 : static_cast<double>(300 / n);
    const double x_min = g.x.view_min;
    const double x_max = g.x.view_max;
    const double y_min = g.y.view_min;
    const double y_max = g.y.view_max;
    const double mid = (y_max + y_min) / 2;
    const double range = y_max - y_min;
    auto xs = PointVector::create(g.x.kind, kPoints);
    auto ys = PointVector::create(g.y.kind, kPoints);
    // Tested before the set is touched, so on failure it keeps its old points.
    if (!xs || !ys) return;
    int counter = 0;
    double sign = 1.0;
    double value = 0.0;
    for (int i = 0; i < kPoints; ++i) {
        // Dividing by 299 and not 300 puts the first and last points exactly on the two edges of
        // the X view.
        const double t = i / 299.0;
        double y = 0.0;
        switch (waveform) {
        // The swing shrinks from half the range at the first point to 1/300 of that at the last; a
        // view of 0 to 10 starts at 10 and settles near 5.
        case 1: y = mid + (range / 2) * ((300.0 - i) / 300.0) * std::cos(2 * kPi * static_cast<double>(n) * t); break;
        case 2: y = mid + (range / 4) * std::sin(2 * kPi * static_cast<double>(n) * t); break;
        case 3:
        case 4:
            // With a period of 30 the counter runs from 0 to 30, and one more point repeats the
            // last value while it resets. A square level thus lasts 32 points, and the sawtooth
            // falls from 1 through 0 at 15 to -1 at 30.
            if (counter <= period) {
                value = waveform == 3 ? sign : 1 - 2 * counter / period;
                ++counter;
            } else {
                counter = 0;
                if (waveform == 3) sign = -sign;
            }
            y = mid + (range / 4) * value;
            break;
        default: y = sample_random().next() * range / 32767 + y_min; break;
        }
        xs->set(i, x_min + (x_max - x_min) * t);
        ys->set(i, y);
    }
    // Marked before the replacement, so the update that it runs already finds these values.
    set.sample = 1;
    set.sample_y_min = y_min;
    set.sample_y_max = y_max;
    replace_graph_set_vectors(g, set, std::move(xs), std::move(ys));
}

bool append_point_block(Graph& g, GraphSet& set, const PointVector& y_block) {
    if (y_block.kind() != 2) return false;
    // The block goes behind the last stored Y value, which need not match point_count when X is
    // the shorter vector.
    const int32_t old = set.y ? set.y->count() : 0;
    const int64_t count = static_cast<int64_t>(old) + y_block.count();
    // An empty block for a set without Y values makes a count of 0, which resize_graph_set
    // refuses.
    if (count > INT32_MAX || resize_graph_set(g, set.id, static_cast<int32_t>(count)) != 1) return false;
    // The resize has succeeded, so Y exists here even if the set had none before.
    for (int32_t i = 0; i < y_block.count(); ++i) set.y->set(old + i, y_block.get(i));
    update_after_data_change(g, 0);
    const int32_t last = static_cast<int32_t>(count) - 1;
    // Judged by the last point before the block: the graph scrolls only if that point already lay
    // right of the view.
    const bool before_beyond_view = old > 0 && set.x && set.x->count() >= old && set.x->get(old - 1) > g.x.view_max;
    if (before_beyond_view && g.scroller.show_added_point && !g.scroll_pause) {
        const double x_last = set.x->get(last);
        const int64_t d = static_cast<int64_t>(value_to_pixel(g, x_last, 0).x) - g.scroll.offset - g.graph_rect.right;
        scroll_graph_by(g, static_cast<int32_t>(std::clamp<int64_t>(d, INT32_MIN, INT32_MAX)));
    } else {
        // Starts one point early to include the line joining old and new points: 10 old and 5 new
        // paint 9 to 14.
        paint_set_range_now(g, set, std::max(old - 1, 0), last);
    }
    update_scroller_for_added_points(g, 1);
    return true;
}

void convert_set_vectors(Graph& g, bool x_axis, int32_t kind) {
    if (!is_vector_kind(kind)) return;
    for (auto& set : g.sets) {
        PointVector* v = x_axis ? set->x.get() : set->y.get();
        if (v) v->convert(kind);
    }
}

}  // namespace ktp
