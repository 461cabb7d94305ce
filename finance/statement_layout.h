#pragma once
// Where every text of the profit-and-loss statement goes: the labels with their dot runs, the
// figures padded with '.', the "======" marks, the rule above the production cost and the
// period. Worked out apart from any device so the places can be checked as a list.
#include <cstdint>
#include <string>
#include <vector>

#include "core/sim_time.h"
#include "finance/finance_figures.h"
#include "finance/pl_statement.h"
#include "plat/types.h"

// Width of the box a figure or a mark is right-aligned in; a longer text spills to its left.
constexpr int32_t kStatementFigureBox = 40;

struct StatementText {
    std::string text;
    int32_t x = 0;
    int32_t y = 0;
    // Right-aligned in the kStatementFigureBox box whose left edge is x; else from (x, y).
    bool right_aligned = false;
    friend bool operator==(const StatementText&, const StatementText&) = default;
};

struct StatementPlaces {
    int32_t label_x = 0;
    int32_t figure_x = 0;
    int32_t first_row_y = 0;
    int32_t row_height = 0;
};

struct StatementDrawing {
    std::vector<StatementText> texts;  // in drawing order
    plat::Point rule_from{};           // the 40-pixel rule above "Production cost"
    plat::Point rule_to{};
};

// The snapshot as shown (its increases already chosen by the added-value setting) with the
// statement worked out from it, and the period's dates in the calendar's date order.
StatementDrawing lay_out_statement(const StatementPlaces& places, const PlSnapshot& shown,
                                   const PlStatement& statement, SimTime from, SimTime to, int16_t date_order);

// The frame and the white boxes for a client area of that size.
struct StatementFrame {
    plat::Rect grey;
    plat::Rect silver;
    plat::Rect figures_box;
    plat::Rect period_box;
};
StatementFrame statement_frame(int32_t client_width, int32_t client_height);
