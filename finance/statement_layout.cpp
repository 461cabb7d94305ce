/*
 * Turns a snapshot and its worked-out statement into a list of positioned texts plus one rule,
 * without touching a device. Row heights are settled first, then labels, marks, figures and the
 * period are appended in that order, which is also the order they are drawn in. The row number
 * ties the label table, the row predicates and the figures together. A separate function derives
 * the frame and the white boxes from the client size.
 */
#include "finance/statement_layout.h"

#include "core/calendar.h"
#include "core/format_text.h"
#include "core/language.h"
#include "core/scaling.h"
#include "core/text_edit.h"

namespace {

struct Row {
    const char* label;
    int16_t dots;  // design count, scaled; -1 for none
};

// The position in this table is the row number used by marked, gap_after, indented, the figures
// array and the rule, so inserting or moving a row means changing all of them.
constexpr Row kRows[16] = {
    {"Sales", 65},
    {"Cost of goods sold:", -1},
    {"Raw materials consumed", 41},
    {"Direct labor", 52},
    {"Production expenses", 43},
    {"Depreciation", 55},
    {"Production cost", 59},
    {"Increase in FG inv", 40},
    {"Increase in WIP", 45},
    {"Gross profit", 62},
    {"Marketing and sales expenses", 38},
    {"Management and general expenses", 30},
    {"Profit before finance", 36},
    {"Finance expenses", 45},
    {"Profit before taxes", 55},
    {"Net profit", 63},
};

// Rows (from 0) whose figure carries a "======" mark, and after which the next row is 5
// pixels lower.
bool marked(int row) { return row == 0 || row == 9 || row == 12 || row == 14 || row == 15; }
// Row 0 has a mark but no extra gap after it.
bool gap_after(int row) { return row == 9 || row == 12 || row == 14 || row == 15; }
bool indented(int row) { return row >= 2 && row <= 6; }

// Separators go in before the length is measured, so they count towards the width. Five characters
// at width 18 get 13 leading dots; a text already longer than the width is kept whole.
std::string figure_text(const std::string& number, int width) {
    std::string text = number;
    add_thousands_separators(text);
    return pad_left(text, static_cast<int>(text.size()) > width ? static_cast<int>(text.size()) : width, '.');
}

}  // namespace

StatementDrawing lay_out_statement(const StatementPlaces& places, const PlSnapshot& s, const PlStatement& st,
                                   SimTime from, SimTime to, int16_t date_order) {
    StatementDrawing out;
    // With a first row at 100 and a height of 15, row 9 lies at 235 and row 10 at 255, because the
    // 5 extra pixels follow row 9.
    int32_t row_y[16] = {};
    int32_t y = places.first_row_y;
    for (int row = 0; row < 16; ++row) {
        row_y[row] = y;
        y += places.row_height + (gap_after(row) ? 5 : 0);
    }
    for (int row = 0; row < 16; ++row) {
        std::string label = translate_text(kRows[row].label);
        // The dots are added after translation, so the lookup uses the bare label; -1 leaves the
        // heading without any.
        if (kRows[row].dots >= 0) append_chars(label, scale_x(kRows[row].dots), '.');
        out.texts.push_back({label, places.label_x + (indented(row) ? 20 : 0), row_y[row], false});
    }
    for (int row = 0; row < 16; ++row)
        if (marked(row)) out.texts.push_back({"======", places.figure_x, row_y[row] + 9, true});

    // The cast matches the argument to %ld, whatever type int32_t is on the platform.
    const auto whole = [](int32_t v) { return format_text("%ld", static_cast<long>(v)); };
    // One entry for each row of kRows, in the same order; the empty one holds the place of the
    // heading, which the loop below skips.
    const std::string figures[16] = {
        whole(s.sales),
        "",
        whole(s.raw_materials_consumed),
        whole(s.direct_labor),
        whole(s.production_expenses),
        format_text("%0.0f", static_cast<double>(s.depreciation)),
        whole(st.production_cost),
        whole(s.fg_increase),
        whole(s.wip_increase),
        whole(st.gross_profit),
        whole(st.marketing_and_sales),
        whole(s.management),
        whole(st.profit_before_finance),
        whole(s.finance),
        whole(st.profit_before_taxes),
        whole(st.net_profit),
    };
    const int width = scale_x(18);
    for (int row = 0; row < 16; ++row) {
        if (row == 1) continue;
        // Row 12, the profit before finance, is padded 5 characters wider than the others.
        out.texts.push_back({figure_text(figures[row], row == 12 ? width + 5 : width), places.figure_x, row_y[row], true});
    }
    out.rule_from = {places.figure_x, row_y[6] - 5};
    out.rule_to = {places.figure_x + kStatementFigureBox, row_y[6] - 5};

    out.texts.push_back({translate_text("From:"), scale_x(380), scale_y(45), false});
    out.texts.push_back({format_date(from, date_order), scale_x(420), scale_y(45), false});
    out.texts.push_back({translate_text("To:"), scale_x(380), scale_y(60), false});
    out.texts.push_back({format_date(to, date_order), scale_x(420), scale_y(60), false});
    return out;
}

// The margins are fixed and the rest follows the client: 600 by 400 gives a grey frame from (7,
// 32) to (590, 395) and a figures box from (15, 90) to (570, 375). The period box stays 80 by 60
// at (410, 40) for any size.
StatementFrame statement_frame(int32_t client_width, int32_t client_height) {
    const int32_t x = 10, y = 30, width = client_width - 20, height = client_height - 35;
    return {{x - 3, y + 2, x + width, y + height},
            {x - 5, y + 4, x + width - 2, y + height + 2},
            {x + 5, y + 60, x + width - 20, y + height - 20},
            {x + 400, y + 10, x + 480, y + 70}};
}
