// Layers 5 and 6: the axis lines with their arrows, the ticks, the value texts and the scale
// markers. Ticks and values of "both edges" are drawn as for each edge in turn.
#include <algorithm>
#include <cmath>
#include "core/dc_drawing.h"
#include "graphlib/axis_positions.h"
#include "graphlib/clip.h"
#include "graphlib/gdi_scope.h"
#include "graphlib/layout.h"
#include "graphlib/painters.h"
#include "graphlib/scales.h"
#include "graphlib/slot_scope.h"
#include "graphlib/value_labels.h"

namespace ktp {
namespace {

constexpr int32_t kBothEdges = 2;
// The arrow values are bits, so 3 asks for both arrows.
constexpr int32_t kArrowAtStart = 1;
constexpr int32_t kArrowAtEnd = 2;

// A field of the graph set to another value for the life of the scope.
class FieldAs {
public:
    // saved_ is initialised before the body writes the field, so it holds the old value. The field
    // must outlive this object, which keeps a reference to it.
    FieldAs(int32_t& field, int32_t value) : field_(field), saved_(field) { field = value; }
    ~FieldAs() { field_ = saved_; }
    FieldAs(const FieldAs&) = delete;
    FieldAs& operator=(const FieldAs&) = delete;

private:
    int32_t& field_;
    int32_t saved_;
};

// Runs the painter once, or for a position of both edges once as each edge.
template <typename Painter>
void at_each_edge(int32_t& position, Painter painter) {
    // `position` must be the graph's own field, because the painter gets no edge argument and can
    // learn the edge only from the graph. For 2 the painter runs with the field at 0, then at 1,
    // and afterwards the field is 2 again.
    if (position != kBothEdges) {
        painter();
        return;
    }
    for (const int32_t edge : {0, 1}) {
        const FieldAs as(position, edge);
        painter();
    }
}

bool graph_has_height(const Graph& g) { return g.graph_rect.bottom - g.graph_rect.top > 0; }

template <typename PixelOf>
bool tick_at(PixelOf pixel_of, int32_t i, int32_t& pixel) {
    // The NaN gives way only when pixel_of reports a value for the tick. `pixel` is assigned in
    // either case, so use it only after a true result.
    double value = std::nan("");
    pixel = pixel_of(i, &value);
    return !std::isnan(value);
}

void line(plat::Hdc dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // line_to leaves out its end point, so a line from t to t + 5 covers 5 pixels.
    plat::move_to(dc, x1, y1, nullptr);
    plat::line_to(dc, x2, y2);
}

void paint_x_axis_line(const Graph& g, plat::Hdc dc) {
    const plat::Rect& r = g.graph_rect;
    const int32_t a = x_axis_row(g);
    const int32_t width = g.x.axis_width;
    const plat::Colorref color = g.colors[kXAxisColor];
    const bool start = g.x.axis_arrows & kArrowAtStart;
    const bool end = g.x.axis_arrows & kArrowAtEnd;
    {
        const SelectedPen pen(dc, plat::PS_SOLID, 1, color);
        // One-pixel lines are stacked up to the axis width: width 3 gives rows a - 1 to a + 1,
        // width 4 gives a - 2 to a + 1.
        for (int32_t k = 0; k < width; ++k) {
            const int32_t row = a - width / 2 + k;
            line(dc, start ? r.left - 2 : r.left, row, end ? r.right + 2 : r.right, row);
        }
    }
    // The triangle's anchor lies s pixels beyond the last drawn pixel, which is r.left - 2 at the
    // start and r.right + 1 at the end, as the end point r.right + 2 is not drawn. Width 1 gives s
    // = 5 and a start anchor at r.left - 7.
    const int32_t s = width + 4;
    if (start) draw_triangle(dc, 0, r.left - 2 - s, a, s, color);
    if (end) draw_triangle(dc, 2, r.right + 1 + s, a, s, color);
}

void paint_x_ticks(const Graph& g, plat::Hdc dc, const plat::Rect& paint) {
    if (!g.x.tick_visible || !(g.x.view_max > g.x.view_min) || x_tick_count(g) == 0) return;
    const plat::Rect& r = g.graph_rect;
    const int32_t t = x_tick_top(g, g.x.tick_size);
    const int32_t tb = x_tick_top(g, g.x.big_tick_size);
    const plat::Colorref color = g.colors[kXTickColor];
    const SelectedPen pen(dc, plat::PS_SOLID, 1, color);
    const auto pixel_of = [&](int32_t i, double* v) { return x_tick_pixel(g, i, v); };
    int32_t p0 = 0;
    int32_t p1 = 0;
    // When the first two ticks fall in one column, separate ticks would merge, so a filled band
    // stands for them all. Pixels 40 and 40 give the band, 40 and 41 single ticks.
    if (x_tick_count(g) >= 2 && tick_at(pixel_of, 0, p0) && tick_at(pixel_of, 1, p1) && p1 - p0 < 1) {
        const int32_t high = g.x.big_tick_visible ? g.x.big_tick_size : g.x.tick_size;
        const int32_t top = std::min(t, tb);
        fill_rect_color(dc, {r.left, top, r.right, top + high}, color);
        return;
    }
    const int32_t first = first_visible_x_tick(g, paint);
    const int32_t last = last_visible_x_tick(g, paint);
    // A negative first index draws nothing. Leaving the loop at i == last keeps i from being
    // incremented past the int32 range when last is its maximum.
    for (int32_t i = first; i <= last && i >= 0; ++i) {
        int32_t pixel = 0;
        if (tick_at(pixel_of, i, pixel)) {
            // Taking off the scroll offset turns the tick's pixel into a window column, in 64 bits
            // so that it cannot overflow. The column r.right is left out: a graph from 50 to 250
            // takes ticks at 50 to 249.
            const int64_t x = static_cast<int64_t>(pixel) - g.scroll.offset;
            if (r.left <= x && x <= r.right - 1) {
                const auto column = static_cast<int32_t>(x);
                if (g.x.big_tick_visible && is_x_big_tick(g, i)) {
                    line(dc, column, tb, column, tb + g.x.big_tick_size);
                } else {
                    line(dc, column, t, column, t + g.x.tick_size);
                }
            }
        }
        if (i == last) break;
    }
}

// Values standing outside the graph go through a strip between the frame borders, cleared to
// the window background first; the bookmarks below the graph are drawn into it again.
void paint_x_values_placed(Graph& g, plat::Hdc dc, const plat::Rect& paint, bool printing) {
    if (x_value_row_in_graph(g)) {
        if (scroller_shown(g)) {
            const ClipToRect clip(dc, printing, g.graph_rect);
            paint_x_values(g, dc, paint);
        } else {
            paint_x_values(g, dc, paint);
        }
        return;
    }
    plat::Rect client;
    plat::get_client_rect(g.window, &client);
    const int32_t row = x_value_row(g);
    const plat::Rect strip{client.left + g.frame_width, row, client.right - g.frame_width, row + x_value_text_height(g)};
    // The clip stays in force until the function returns, so it covers the bookmarks as well as
    // the values.
    const ClipToRect clip(dc, printing, strip);
    fill_rect_color(dc, strip, g.colors[kWindowBackgroundColor]);
    paint_x_values(g, dc, paint);
    paint_bookmarks(g, dc);
}

void paint_y_axis_line(const Graph& g, plat::Hdc dc) {
    const plat::Rect& r = g.graph_rect;
    int64_t c = y_axis_column(g);
    // Only an axis at position 2 moves with the scrolled content. Once its column leaves the
    // graph, neither the line nor its arrows are drawn.
    if (g.y.axis_pos == 2) c -= g.scroll.offset;
    if (c < r.left || c > r.right) return;
    const auto column = static_cast<int32_t>(c);
    const int32_t width = g.y.axis_width;
    const plat::Colorref color = g.colors[kYAxisColor];
    const bool start = g.y.axis_arrows & kArrowAtStart;
    const bool end = g.y.axis_arrows & kArrowAtEnd;
    {
        const SelectedPen pen(dc, plat::PS_SOLID, 1, color);
        for (int32_t k = 0; k < width; ++k) {
            const int32_t x = column - width / 2 + k;
            // The start of this axis is at the bottom and its end at the top.
            line(dc, x, end ? r.top - 2 : r.top, x, start ? r.bottom + 2 : r.bottom);
        }
    }
    const int32_t s = width + 4;
    if (start) draw_triangle(dc, 3, column, r.bottom + 1 + s, s, color);
    if (end) draw_triangle(dc, 1, column, r.top - 2 - s, s, color);
}

void paint_y_ticks(const Graph& g, plat::Hdc dc) {
    const plat::Rect& r = g.graph_rect;
    const int32_t n = y_tick_count(g);
    if (!g.y.tick_visible || !graph_has_height(g) || !(g.y.view_max > g.y.view_min) || n == 0) return;
    const int32_t l = y_tick_left(g, g.y.tick_size);
    const int32_t lb = y_tick_left(g, g.y.big_tick_size);
    const plat::Colorref color = g.colors[kYTickColor];
    const SelectedPen pen(dc, plat::PS_SOLID, 1, color);
    const auto pixel_of = [&](int32_t i, double* v) { return y_tick_pixel(g, i, v); };
    int32_t p0 = 0;
    int32_t p1 = 0;
    // Rows count downwards while values grow upwards, so the distance is p0 - p1. Ticks at rows
    // 300 and 290 are 10 apart and drawn singly; a distance below 1 fills the whole height.
    if (n >= 2 && tick_at(pixel_of, 0, p0) && tick_at(pixel_of, 1, p1) && p0 - p1 < 1) {
        const int32_t wide = g.y.big_tick_visible ? g.y.big_tick_size : g.y.tick_size;
        const int32_t left = std::min(l, lb);
        fill_rect_color(dc, {left, r.top, left + wide, r.bottom}, color);
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        int32_t y = 0;
        if (!tick_at(pixel_of, i, y)) continue;
        if (g.y.big_tick_visible && is_y_big_tick(g, i)) {
            line(dc, lb, y, lb + g.y.big_tick_size, y);
        } else {
            line(dc, l, y, l + g.y.tick_size, y);
        }
    }
}

}  // namespace

void paint_x_axis(Graph& g, plat::Hdc dc, const plat::Rect& paint, bool printing) {
    if (g.x.axis_visible && graph_has_height(g)) for_each_slot(g, [&] { paint_x_axis_line(g, dc); });
    // Ticks and values are painted once for the graph, while the axis line is repeated for each
    // slot. Their position fields are separate, so ticks may stand at both edges and values at
    // one.
    at_each_edge(g.x.tick_pos, [&] { paint_x_ticks(g, dc, paint); });
    at_each_edge(g.x.val_pos, [&] { paint_x_values_placed(g, dc, paint, printing); });
    paint_x_scale_marker(g, dc);
}

void paint_x_values_only(Graph& g, plat::Hdc dc, const plat::Rect& paint) {
    at_each_edge(g.x.val_pos, [&] { paint_x_values_placed(g, dc, paint, false); });
}

void paint_y_axis(Graph& g, plat::Hdc dc, const plat::Rect& paint) {
    if (g.y.axis_visible && graph_has_height(g)) for_each_slot(g, [&] { paint_y_axis_line(g, dc); });
    // This second round over the slots starts when the axis lines are finished, so ticks and
    // values lie over the lines.
    for_each_slot(g, [&] {
        at_each_edge(g.y.tick_pos, [&] { paint_y_ticks(g, dc); });
        at_each_edge(g.y.val_pos, [&] { paint_y_values(g, dc, paint); });
    });
    paint_y_scale_marker(g, dc);
}

}  // namespace ktp
