// Layers 1, 4 and 10: the backgrounds, the border around the graph (or each slot) and the
// frame along the client edge.
#include <algorithm>
#include "core/dc_drawing.h"
#include "graphlib/painters.h"
#include "graphlib/transform.h"

namespace ktp {

void draw_border_by_style(plat::Hdc dc, const plat::Rect& r, int32_t style, int32_t width, plat::Colorref color) {
    // Style 1 is a frame in `color`. Styles 2 to 4 reach draw_border as 0 to 2, without the
    // colour; other styles draw nothing.
    if (style == 1) {
        draw_frame_rect(dc, r, color, width);
    } else if (style >= 2 && style <= 4) {
        draw_border(dc, r.left, r.top, r.right, r.bottom, width, style - 2);
    }
}

void paint_background(Graph& g, plat::Hdc dc, const plat::Rect& paint) {
    plat::Rect client;
    plat::get_client_rect(g.window, &client);
    const plat::Rect& r = g.graph_rect;
    const plat::Colorref window = g.colors[kWindowBackgroundColor];
    // The four fills surround the graph and are not limited to `paint`. For a 200 by 100 client
    // and a graph of {20, 10, 180, 80} they are {0, 0, 20, 100}, {20, 0, 200, 10}, {180, 9, 200,
    // 100} and {20, 80, 180, 100}.
    fill_rect_color(dc, {0, 0, r.left, client.bottom}, window);
    fill_rect_color(dc, {r.left, 0, client.right, r.top}, window);
    fill_rect_color(dc, {r.right, r.top - 1, client.right, client.bottom}, window);
    fill_rect_color(dc, {r.left, r.bottom, r.right, client.bottom}, window);
    // Three slots have two gaps; with a single slot the loop does not run.
    for (int i = 0; i + 1 < g.slot_count; ++i) {
        fill_rect_color(dc, {r.left, slot_rect(g, i).bottom, r.right, slot_rect(g, i + 1).top}, window);
    }
    const plat::Rect inside{std::max(r.left, paint.left), std::max(r.top, paint.top), std::min(r.right, paint.right),
                            std::min(r.bottom, paint.bottom)};
    if (inside.is_empty()) return;
    const plat::Colorref graph = g.colors[kGraphBackgroundColor];
    if (g.slot_count <= 1) {
        fill_rect_color(dc, inside, graph);
        return;
    }
    // Slots are filled whole; `inside` only decided whether there is anything to fill.
    for (int i = 0; i < g.slot_count; ++i) fill_rect_color(dc, slot_rect(g, i), graph);
}

void paint_graph_border(Graph& g, plat::Hdc dc) {
    const plat::Rect& r = g.graph_rect;
    if (g.graph_border_style == 0 || r.bottom - r.top <= 0) return;
    const int32_t w = g.graph_border_width;
    const auto ring = [&](const plat::Rect& s) {
        // The border grows outwards from the rectangle it surrounds: width 2 around {20, 10, 180,
        // 80} gives {18, 8, 182, 82}.
        draw_border_by_style(dc, {s.left - w, s.top - w, s.right + w, s.bottom + w}, g.graph_border_style, w,
                             g.colors[kGraphBorderColor]);
    };
    if (g.slot_count <= 1) {
        ring(r);
        return;
    }
    for (int i = 0; i < g.slot_count; ++i) ring(slot_rect(g, i));
}

void paint_frame(const Graph& g, plat::Hdc dc) {
    plat::Rect client;
    plat::get_client_rect(g.window, &client);
    draw_border_by_style(dc, client, g.frame_style, g.frame_width, g.colors[kFrameColor]);
}

}  // namespace ktp
