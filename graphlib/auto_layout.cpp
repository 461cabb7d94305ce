/*
 * Adds up the room that titles, values, ticks and the scroller need on each side of a graph and
 * hands the sums to set_margins. A second step narrows the graph from the right until its first
 * grid lines stand equally far apart in whole pixels. That step changes the graph rectangle while
 * it searches, and must work out the transform again for each width before it reads grid pixels.
 */
#include "graphlib/auto_layout.h"
#include <algorithm>
#include "core/fonts.h"
#include "graphlib/axis_positions.h"
#include "graphlib/layout.h"
#include "graphlib/scales.h"
#include "graphlib/transform.h"

namespace ktp {
namespace {

constexpr int kAlignedLines = 10;

// Position 0 is the left or bottom side, 1 the right or top, 2 both; X and Y share these tests.
bool at_left_or_both(int32_t pos) { return pos == 0 || pos == 2; }
bool at_right_or_both(int32_t pos) { return pos == 1 || pos == 2; }

int32_t bottom_room_of_scroller(const Graph& g) {
    if (!g.scroller.visible) return 20;
    if (g.scroller.pos == 1) return g.scroller.height + 30;
    return std::max(g.scroller.height, 20) + 10;
}

// Whether the grid intervals 1 .. n - 1 all equal the first.
bool grid_intervals_equal(const Graph& g, int n) {
    // Grid pixels are rounded, so a spacing of 10.4 pixels gives intervals of 10 and 11 and fails
    // here.
    const int32_t d = x_grid_pixel(g, 1) - x_grid_pixel(g, 0);
    for (int i = 2; i < n; ++i) {
        if (x_grid_pixel(g, i) - x_grid_pixel(g, i - 1) != d) return false;
    }
    return true;
}

}  // namespace

void auto_layout(Graph& g, int32_t redraw) {
    // A 12 point title with values 40 wide and ticks of 6 on the left gives 12 + 30 + 40 + 2 + 6 =
    // 90.
    int32_t left = g.y_title.visible ? font_height_to_points(g.y_title.font) + 30 : 20;
    if (g.y.val_visible && at_left_or_both(g.y.val_pos)) left += y_value_text_width(g) + 2;
    if (g.y.tick_visible && at_left_or_both(g.y.tick_pos)) left += y_tick_extent(g);

    int32_t top = g.main_title.visible ? font_height_to_points(g.main_title.font) + 30 : 20;
    if (g.x.val_visible && at_right_or_both(g.x.val_pos)) top += x_value_text_height(g) + 2;
    if (g.x.tick_visible && at_right_or_both(g.x.tick_pos)) top += x_tick_extent(g);

    int32_t right = g.y.val_visible && at_right_or_both(g.y.val_pos) ? y_value_text_width(g) + 22 : 20;
    if (g.y.tick_visible && at_right_or_both(g.y.tick_pos)) right += y_tick_extent(g);

    int32_t bottom = bottom_room_of_scroller(g);
    if (g.x_title.visible) bottom += font_height_to_points(g.x_title.font) + 10;
    if (g.x.val_visible && at_left_or_both(g.x.val_pos)) bottom += x_value_text_height(g) + 2;
    if (g.x.tick_visible && at_left_or_both(g.x.tick_pos)) bottom += x_tick_extent(g);

    set_margins(g, left, top, right, bottom, redraw);
}

void align_graph_to_grid(Graph& g) {
    if (!g.x.grid_visible || !g.scroller.visible) return;
    const int n = std::min(x_grid_count(g), kAlignedLines);
    if (n != kAlignedLines) return;
    const int32_t r0 = g.graph_rect.right;
    const int32_t middle = (g.graph_rect.left + r0) / 2;
    // The search starts at the full width and gives up at the middle, so the graph keeps at least
    // about half its width.
    for (int32_t r = r0; r > middle; --r) {
        g.graph_rect.right = r;
        update_transform(g);
        if (!grid_intervals_equal(g, n)) continue;
        if (r == r0) return;
        // The narrowing lives in the graph rectangle only: worked out again at each layout.
        plat::Rect client;
        plat::get_client_rect(g.window, &client);
        const int32_t caller_right = g.margins.right;
        set_margins(g, -1, -1, client.right - r, -1, 0);
        g.margins.right = caller_right;
        return;
    }
    // No width fitted, so the edge and the transform left by the last trial are put back.
    g.graph_rect.right = r0;
    update_transform(g);
}

}  // namespace ktp
