#pragma once
// Where the finance view puts its controls, and which of them show with the summary graphs
// and which with the statement.
#include <cstdint>

#include "plat/types.h"

// Child ids of the finance view.
enum : int16_t {
    FINANCE_ADDED_VALUE_BOX = 101,
    FINANCE_SUMMARY_GRAPHS_BOX = 102,
    FINANCE_SELECT_BUTTON = 103,
    FINANCE_SHOW_PROFIT_BOX = 104,
    FINANCE_SUMMARY_GRAPH_WINDOW = 1000,
};

// Placed once, at creation.
plat::Rect added_value_box_rect();
plat::Rect select_button_rect();
plat::Rect profit_graph_rect();
// Placed at every size change, from the client size.
plat::Rect summary_graphs_box_rect(int32_t client_width);
plat::Rect show_profit_box_rect(int32_t client_width);
plat::Rect summary_graph_window_rect(int32_t client_width, int32_t client_height);

struct FinanceControlsShown {
    bool added_value_box;
    bool show_profit_box;
    bool select_button;
    bool summary_graph_window;
    bool profit_graph;
    friend bool operator==(const FinanceControlsShown&, const FinanceControlsShown&) = default;
};

// The summary graphs replace the statement; the profit graph shows over them only while its
// own box asked for it.
FinanceControlsShown finance_controls_shown(bool summary_graphs_checked, bool profit_graph_wanted);
