// Layer 3: the grid, clipped to the graph rectangle. Dotted grids set their pixels one by one,
// the dots keeping their place on content scrolled by the scroll offset.
#include <algorithm>
#include <cmath>
#include "core/dc_drawing.h"
#include "graphlib/axis_positions.h"
#include "graphlib/clip.h"
#include "graphlib/gdi_scope.h"
#include "graphlib/painters.h"
#include "graphlib/slot_scope.h"
#include "graphlib/transform.h"

namespace ktp {
namespace {

// A grid line with its pixel; false when there is none.
template <typename PixelOf>
bool grid_line(PixelOf pixel_of, int32_t i, int32_t& pixel) {
    // The value stays NaN unless pixel_of reports a line, and then `pixel` must not be used.
    double value = std::nan("");
    pixel = pixel_of(i, &value);
    return !std::isnan(value);
}

void vertical_grid_line(plat::Hdc dc, const Axis& a, plat::Colorref color, int32_t x, int32_t top, int32_t bottom) {
    if (a.grid_style == 0 || a.grid_style == 1) {
        const int32_t every = a.grid_style == 0 ? 4 : 2;
        // The counter is 64-bit so that stepping past a bottom near the int32 limit cannot
        // overflow. Dots start from `top` in each column, so they line up across columns.
        for (int64_t y = top; y <= bottom; y += every) plat::set_pixel(dc, x, static_cast<int32_t>(y), color);
    } else if (a.grid_style == 2) {
        // The caller must have selected the pen, which colours these lines; `color` serves only
        // the dots. A width of 3 at x = 100 covers columns 99 to 101.
        for (int32_t k = 0; k < a.grid_width; ++k) {
            const int32_t column = x - a.grid_width / 2 + k;
            plat::move_to(dc, column, top, nullptr);
            plat::line_to(dc, column, bottom);
        }
    }
}

void paint_x_grid(Graph& g, plat::Hdc dc, const plat::Rect& paint) {
    if (!(g.x.view_max > g.x.view_min)) return;
    const plat::Colorref color = g.colors[kXGridColor];
    const SelectedPen pen(dc, plat::PS_SOLID, 1, color);
    const plat::Rect& r = g.graph_rect;
    const auto pixel_of = [&](int32_t i, double* v) { return x_grid_pixel(g, i, v); };
    int32_t p0 = 0;
    int32_t p1 = 0;
    if (x_grid_count(g) >= 2 && grid_line(pixel_of, 0, p0) && grid_line(pixel_of, 1, p1) && p1 - p0 < 1) {
        fill_rect_color(dc, r, color);
        return;
    }
    const int32_t first = first_visible_x_grid(g, paint);
    const int32_t last = last_visible_x_grid(g, paint);
    for (int32_t i = first; i <= last && i >= 0; ++i) {
        int32_t pixel = 0;
        if (grid_line(pixel_of, i, pixel)) {
            const int32_t x = pixel - g.scroll.offset;
            if (g.slot_count <= 1) {
                vertical_grid_line(dc, g.x, color, x, r.top, r.bottom);
            } else {
                for (int s = 0; s < g.slot_count; ++s) {
                    const plat::Rect slot = slot_rect(g, s);
                    vertical_grid_line(dc, g.x, color, x, slot.top, slot.bottom);
                }
            }
        }
        if (i == last) break;
    }
}

// The first dotted column at or after x0 that keeps its place on the scrolled content.
int32_t first_dot_column(const Graph& g, int32_t x0) {
    const int32_t s = g.scroll.offset;
    const int32_t left = g.graph_rect.left;
    // Dots stand at even distances into the scrolled content, and the sign of s does not alter
    // that parity. With left 10, s 0 and x0 13 the remainder is 1 and the column 14; a remainder
    // of -1 steps one column back.
    if (g.y.grid_style == 1) return x0 + (x0 - left - s) % 2;
    // `rest` is how far x0 lies past the previous dot. With left 10, s 3 and x0 10 it is 3, so the
    // next dot is at column 11, 4 pixels into the content.
    const int32_t rest = (x0 + s - left) % 4;
    if (rest > 0) return x0 + 4 - rest;
    if (rest < 0) return x0 - (4 + rest);
    return x0;
}

void paint_y_grid(Graph& g, plat::Hdc dc, const plat::Rect& paint) {
    const plat::Rect& r = g.graph_rect;
    if (r.bottom - r.top <= 0 || !(g.y.view_max > g.y.view_min)) return;
    const plat::Colorref color = g.colors[kYGridColor];
    const SelectedPen pen(dc, plat::PS_SOLID, 1, color);
    const auto pixel_of = [&](int32_t i, double* v) { return y_grid_pixel(g, i, v); };
    const int32_t n = y_grid_count(g);
    int32_t p0 = 0;
    int32_t p1 = 0;
    if (n >= 2 && grid_line(pixel_of, 0, p0) && grid_line(pixel_of, 1, p1) && p0 - p1 < 1) {
        fill_rect_color(dc, r, color);
        return;
    }
    int32_t x0 = std::max(paint.left, r.left);
    const int32_t x1 = std::min(r.right, paint.right);
    // A partial repaint can start at any column, so dots are aligned again to meet those already
    // on the screen. Solid lines need no alignment.
    if (g.y.grid_style == 0 || g.y.grid_style == 1) x0 = first_dot_column(g, x0);
    for (int32_t i = 0; i < n; ++i) {
        int32_t y = 0;
        if (!grid_line(pixel_of, i, y)) continue;
        if (g.y.grid_style == 0 || g.y.grid_style == 1) {
            const int32_t every = g.y.grid_style == 0 ? 4 : 2;
            for (int64_t x = x0; x <= x1; x += every) plat::set_pixel(dc, static_cast<int32_t>(x), y, color);
        } else if (g.y.grid_style == 2) {
            for (int32_t k = 0; k < g.y.grid_width; ++k) {
                const int32_t row = y - g.y.grid_width / 2 + k;
                plat::move_to(dc, x0, row, nullptr);
                plat::line_to(dc, x1, row);
            }
        }
    }
}

}  // namespace

void paint_grid(Graph& g, plat::Hdc dc, const plat::Rect& paint, bool printing) {
    // Wide lines near an edge can reach outside the graph, and the clip is what cuts them off.
    const ClipToRect clip(dc, printing, g.graph_rect);
    // The x grid visits the slots itself, whereas the y grid is run anew for each slot.
    if (g.x.grid_visible) paint_x_grid(g, dc, paint);
    if (g.y.grid_visible) for_each_slot(g, [&] { paint_y_grid(g, dc, paint); });
}

}  // namespace ktp
