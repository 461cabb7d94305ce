#include "finance/finance_view_layout.h"

#include <algorithm>

#include "core/scaling.h"

namespace {

plat::Rect at(int32_t x, int32_t y, int32_t width, int32_t height) { return {x, y, x + width, y + height}; }

}  // namespace

plat::Rect added_value_box_rect() { return at(scale_x(95), scale_y(55), scale_x(250), scale_y(20)); }
// Beside the department's Warning button (80 to 145), never over it or over Legend.
plat::Rect select_button_rect() { return {152, 5, 207, 25}; }
// Tall enough that each of its two plots shows its three value labels apart once the caption,
// the graph's margins and the space between the plots (which grows with the screen) are taken
// out; never shorter than 220. It stands under the title band, whose buttons stay in reach.
plat::Rect profit_graph_rect() {
    constexpr int32_t kCaptionAndFrames = 25;
    constexpr int32_t kGraphMargins = 30 + 70;
    constexpr int32_t kLeastPlot = 40;
    return at(10, 35, 270, std::max(220, kCaptionAndFrames + kGraphMargins + scale_y(30) + 2 * kLeastPlot));
}
// Wide enough for their captions in the bold interface font beside the check mark.
plat::Rect summary_graphs_box_rect(int32_t client_width) { return at(client_width - 116, 5, 116, 22); }
plat::Rect show_profit_box_rect(int32_t client_width) { return at(client_width - 210, 5, 85, 22); }
plat::Rect summary_graph_window_rect(int32_t client_width, int32_t client_height) {
    return at(-1, 29, client_width + 3, client_height - 27);
}

FinanceControlsShown finance_controls_shown(bool summary_graphs_checked, bool profit_graph_wanted) {
    return {!summary_graphs_checked, summary_graphs_checked, summary_graphs_checked, summary_graphs_checked,
            summary_graphs_checked && profit_graph_wanted};
}
