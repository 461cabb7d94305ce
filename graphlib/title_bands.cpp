/*
 * Works out, from the current layout of a graph, the strips around its graph rectangle that hold
 * the X axis, ticks, values and titles. x_axis_band comes first in the chain: the main title ends
 * where it begins, and the X title starts below it. Nothing is stored, so a changed margin, font
 * or position shows in the next call.
 */
#include "graphlib/title_bands.h"
#include <algorithm>
#include "core/fonts.h"
#include "graphlib/axis_positions.h"
#include "graphlib/scales.h"
#include "graphlib/value_labels.h"

namespace ktp {

plat::Rect x_axis_band(const Graph& g) {
    const plat::Rect& r = g.graph_rect;
    plat::Rect b{r.left + 1, 0, r.right - 1, 0};
    if (!g.x.tick_visible && !g.x.val_visible) {
        b.top = b.bottom = r.bottom;
        return b;
    }
    const int32_t te = x_tick_extent(g);
    const int32_t a = g.slot_count > 1 ? x_axis_row_in_slot(g, 0) : x_axis_row(g);
    const int32_t t = x_tick_top(g, te);
    const int32_t v = x_value_row(g);
    const int32_t h = x_value_text_height(g);
    // The seeds lie outside normal rows, so the first real row replaces them; -1 marks a row that
    // takes no part. With a = -1, t = 200, te = 5, v = 207 and h = 12 the band runs from 200 to
    // 219.
    b.top = 32767;
    b.bottom = -32767;
    for (const int32_t row : {a, t, v}) {
        if (row != -1) b.top = std::min(b.top, row);
    }
    if (a != -1) b.bottom = std::max(b.bottom, a);
    if (t != -1) b.bottom = std::max(b.bottom, t + te);
    if (v != -1) b.bottom = std::max(b.bottom, v + h);
    if (g.x.tick_pos == 2 || g.x.val_pos == 2) b.top = r.top - h - te - 1;
    return b;
}

plat::Rect x_scroll_band(const Graph& g) {
    const plat::Rect& r = g.graph_rect;
    plat::Rect s{r.left, r.top, r.right, r.bottom};
    if (!g.x.tick_visible && !g.x.val_visible) {
        s.top = s.bottom = r.bottom;
        return s;
    }
    if (g.x.tick_visible) {
        const int32_t te = x_tick_extent(g);
        const int32_t t = x_tick_top(g, te);
        s.top = std::min(r.top, t);
        // For tick position 2 the strip reaches one further tick extent up.
        if (g.x.tick_pos == 2) s.top -= te;
        s.bottom = std::max(r.bottom, t + te);
    }
    return s;
}

plat::Rect main_title_rect(const Graph& g) {
    const plat::Rect& r = g.graph_rect;
    return {r.left, g.frame_width, r.right, std::min(r.top, x_axis_band(g).top)};
}

plat::Rect x_title_rect(const Graph& g) {
    const plat::Rect& r = g.graph_rect;
    const int32_t top = std::max(r.bottom, x_axis_band(g).bottom) + 10;
    return {r.left, top, r.right, top + font_height_to_points(g.x_title.font)};
}

plat::Rect y_title_rect(const Graph& g) {
    const plat::Rect& r = g.graph_rect;
    int32_t right = r.left;
    if (g.y.tick_visible) right = std::min(right, y_tick_left(g, g.y.big_tick_size));
    if (g.y.val_visible) right = std::min(right, y_value_column(g) - y_value_text_width(g));
    right -= 10;
    // The frame width bounds the left edge, so a narrow margin gives a band thinner than the font.
    const int32_t left = std::max(right - font_height_to_points(g.y_title.font), g.frame_width);
    return {left, r.top, right, r.bottom};
}

}  // namespace ktp
