// Layer 8: the sets as polylines, sticks and symbols, in chunks that join, with only the points
// a paint rectangle can reach visited.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
#include "graphlib/clip.h"
#include "graphlib/gdi_scope.h"
#include "graphlib/painters.h"
#include "graphlib/segment_clip.h"
#include "graphlib/slot_scope.h"
#include "graphlib/transform.h"

namespace ktp {
namespace {

// Points drawn by one pass of draw_set_range; its buffer holds one more, the joining point.
constexpr int32_t kChunk = 100;
constexpr int32_t kStickStyle = 5;

// Casting a double outside the 32-bit range is undefined, so the value is clamped first. NaN is
// caught before that because clamping would let it through.
int32_t truncate_to_index(double v) {
    if (std::isnan(v)) return 0;
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::clamp(std::trunc(v), kLow, kHigh));
}

// Null stands for an index out of range as well as a set without points; the visible point
// functions turn both into -1.
const GraphSet* set_at(const Graph& g, int index) {
    if (index < 0 || static_cast<size_t>(index) >= g.sets.size()) return nullptr;
    const GraphSet* set = g.sets[static_cast<size_t>(index)].get();
    return set->holds_points() ? set : nullptr;
}

// Sticks, style 5, take the default and are drawn with a solid pen.
uint32_t pen_style_of(int32_t line_style) {
    switch (line_style) {
        case 2: return plat::PS_DOT;
        case 3: return plat::PS_DASHDOT;
        case 4: return plat::PS_DASHDOTDOT;
        default: return plat::PS_SOLID;
    }
}

// Binary search for the point at a paint edge, over points in ascending X.
void search_edge(const Graph& g, const GraphSet& set, int32_t target, int32_t& lo, int32_t& hi) {
    const int32_t n = set.point_count;
    lo = 0;
    hi = n - 1;
    int32_t rounds = 0;
    while (hi - lo > 1 && rounds < n) {
        const int32_t mid = lo + (hi - lo) / 2;
        const int32_t c = shifted_pixel(point_pixel_x(g, set, mid), g.scroll.offset);
        ++rounds;
        // Several points can share this pixel, so an exact hit keeps the wider bracket instead of
        // closing in on one of them.
        if (c == target) break;
        if (c < target) lo = mid;
        else hi = mid;
    }
    if (rounds >= n) {
        lo = 0;
        hi = n - 1;
    }
}

// Under evenly spaced X, the index near the X value at a window column.
bool even_index(const Graph& g, const GraphSet& set, int32_t column, int32_t& index) {
    const int32_t n = set.point_count;
    // The span is divided by n, so inside the set the index comes out up to one too high, which
    // the callers' margin of 5 absorbs. For X from 0 to 100 in 101 points the step is about 0.990,
    // and the value 80 gives 80.8, cut to 80.
    const double d = (set.x->get(n - 1) - set.x->get(0)) / n;
    // Equal end values give no step to divide by; the callers then fall back to the set's first or
    // last point.
    if (d == 0) return false;
    double v = 0;
    double unused = 0;
    pixel_to_value(g, static_cast<double>(column) + g.scroll.offset, 0, v, unused);
    index = truncate_to_index((v - set.x->get(0)) / d);
    return true;
}

// The common part of both rectangles. If they do not meet, left can exceed right; the callers here
// read only one edge each.
plat::Rect cut_to_graph(const Graph& g, const plat::Rect& paint) {
    const plat::Rect& r = g.graph_rect;
    return {std::max(r.left, paint.left), std::max(r.top, paint.top), std::min(r.right, paint.right),
            std::min(r.bottom, paint.bottom)};
}

// The first own points belong to this chunk; points may hold one more, which serves only to join
// the polyline. Sticks and symbols stop at own, since the next chunk draws that point itself.
void draw_chunk(const Graph& g, plat::Hdc dc, const GraphSet& set, const std::vector<plat::Point>& points, int32_t own,
                const Sprite* symbol) {
    const plat::Rect& box = g.graph_rect;
    if (set.line_style != 0 && set.line_width != 0) {
        if (set.line_style == kStickStyle) {
            // Sticks rise or fall from the pixel row of Y value 0, so negative values hang below
            // it.
            const int32_t zero = value_to_pixel(g, 0, 0).y;
            for (int32_t k = 0; k < own; ++k) line_within(dc, box, {points[k].x, zero}, points[k]);
        } else {
            polyline_within(dc, box, points.data(), static_cast<int>(points.size()));
        }
    }
    if (set.point_style == 0) return;
    for (int32_t k = 0; k < own; ++k) {
        const plat::Point& p = points[static_cast<size_t>(k)];
        // A symbol wholly outside the clip leaves nothing; far out its box would not fit 32 bits.
        const int64_t s = set.point_size;
        // The sums are made in 64 bits. With the box starting at 50 and a size of 10, a point at
        // 39 is skipped and one at 40 is drawn.
        if (p.x + s < box.left || p.x - s > box.right || p.y + s < box.top || p.y - s > box.bottom) continue;
        if (set.point_style == 1 && set.point_size == 1) {
            plat::set_pixel(dc, p.x, p.y, set.color);
        } else {
            // Half the size is taken off to centre the symbol: size 7 at column 100 starts at 97.
            draw_sprite(symbol, dc, p.x - set.point_size / 2, p.y - set.point_size / 2);
        }
    }
}

}  // namespace

// With assume_x 1 the X values must ascend and the edge is found by binary search; with 2 they
// must be evenly spaced and the index is calculated. Any other value promises nothing about the
// order, so drawing starts at point 0.
int32_t first_visible_point(const Graph& g, int set_index, const plat::Rect& paint) {
    const GraphSet* set = set_at(g, set_index);
    if (!set) return -1;
    const int32_t n = set->point_count;
    if (g.assume_x == 1) {
        int32_t lo = 0;
        int32_t hi = 0;
        search_edge(g, *set, std::max(paint.left, g.graph_rect.left), lo, hi);
        return lo;
    }
    int32_t index = 0;
    if (g.assume_x == 2 && n >= 2 && even_index(g, *set, cut_to_graph(g, paint).left, index)) {
        return std::max(index - 5, 0);
    }
    return 0;
}

int32_t last_visible_point(const Graph& g, int set_index, const plat::Rect& paint) {
    const GraphSet* set = set_at(g, set_index);
    if (!set) return -1;
    const int32_t n = set->point_count;
    if (g.assume_x == 1) {
        int32_t lo = 0;
        int32_t hi = 0;
        search_edge(g, *set, std::min(g.graph_rect.right, paint.right), lo, hi);
        return hi;
    }
    int32_t index = 0;
    if (g.assume_x == 2 && n >= 2 && even_index(g, *set, cut_to_graph(g, paint).right, index)) {
        // The index may already sit at the 32-bit maximum after clamping, so the margin is added
        // in 64 bits before the result is held to the last point.
        return static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(index) + 5, n - 1));
    }
    return n - 1;
}

void draw_set_range(Graph& g, plat::Hdc dc, const GraphSet& set, int32_t first, int32_t last, bool printing) {
    if (!(g.x.view_max > g.x.view_min) || !set.holds_points() || !set.visible) return;
    const int32_t n = set.point_count;
    if (last == -1) last = n - 1;
    // A range outside the set is refused, not trimmed; -1 was replaced above, so any other
    // negative last ends here.
    if (first < 0 || first > n - 1 || last < 0 || last > n - 1) return;
    if (set.line_style == 0 && set.point_style == 0) return;

    // The clip, symbol, brush and pen are scope objects, released in reverse order on every return
    // below, including the early one for dense sets.
    const ClipToRect clip(dc, printing, g.graph_rect);
    const SpritePtr symbol(create_symbol_bitmap(set, dc));
    const SelectedBrush brush(dc, set.color);
    const SelectedPen pen(dc, pen_style_of(set.line_style), set.line_width, set.color);
    // Otherwise the gaps of dotted and dashed pens would be filled with the background colour.
    plat::set_bk_mode(dc, plat::TRANSPARENT);
    if (draw_set_decimated(g, set, dc, first, last)) return;

    std::vector<plat::Point> points;
    points.reserve(kChunk + 1);
    for (int32_t start = first; start <= last; start += kChunk) {
        // For points 0 to 249 of a set of 250 the chunks are 0 to 99, 100 to 199 and 200 to 249.
        // The first passes 101 points with own 100, the last passes 50 with own 50.
        const int32_t end = std::min(start + kChunk - 1, last);
        points.clear();
        // The point after the chunk joins it to the next one.
        const int32_t through = end + 1 < n ? end + 1 : end;
        // When the range stops short of the set's end, the joining point lies beyond last, so the
        // polyline runs on to it.
        for (int32_t i = start; i <= through; ++i) {
            const plat::Point p = value_to_pixel(g, set.x->get(i), set.y->get(i));
            points.push_back({shifted_pixel(p.x, g.scroll.offset), p.y});
        }
        draw_chunk(g, dc, set, points, end - start + 1, symbol.get());
        if (end == last) break;
    }
}

void paint_graph_set(Graph& g, plat::Hdc dc, int set_index, int32_t first, int32_t last, bool printing) {
    if (set_index < 0 || static_cast<size_t>(set_index) >= g.sets.size()) return;
    if (g.graph_rect.bottom - g.graph_rect.top <= 0) return;
    const GraphSet& set = *g.sets[static_cast<size_t>(set_index)];
    if (g.slot_count <= 1) {
        draw_set_range(g, dc, set, first, last, printing);
        return;
    }
    // The slot's rectangle and transform stay in place until this object goes, so it must outlive
    // the drawing. A slot number beyond the graph's slots is drawn in the last one: slot 5 of 3
    // becomes 2.
    const SlotInPlace in_place(g, std::clamp(set.slot, 0, g.slot_count - 1));
    draw_set_range(g, dc, set, first, last, printing);
}

void paint_sets(Graph& g, plat::Hdc dc, const plat::Rect& paint, bool printing) {
    if (!(g.x.view_max > g.x.view_min)) return;
    for (size_t i = 0; i < g.sets.size(); ++i) {
        const int index = static_cast<int>(i);
        // The visible range is worked out in the set's own slot, where it is drawn.
        const GraphSet& set = *g.sets[i];
        if (!set.holds_points()) continue;
        int32_t first = 0;
        int32_t last = 0;
        if (g.slot_count <= 1) {
            first = first_visible_point(g, index, paint);
            last = last_visible_point(g, index, paint);
        } else {
            // This scope closes before paint_graph_set is called, because that function puts the
            // slot in place itself.
            const SlotInPlace in_place(g, std::clamp(set.slot, 0, g.slot_count - 1));
            first = first_visible_point(g, index, paint);
            last = last_visible_point(g, index, paint);
        }
        paint_graph_set(g, dc, index, first, last, printing);
    }
}

}  // namespace ktp
