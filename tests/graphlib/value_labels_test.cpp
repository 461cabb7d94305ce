// Where value texts stand and what the value painters and scale markers leave on a bitmap.
// The graph rectangle is 60..280 x 40..120 with a border inset of 5 and tick extent 13.
#include <gtest/gtest.h>
#include <string>
#include "core/fonts.h"
#include "graphlib/axis_positions.h"
#include "graphlib/scales.h"
#include "graphlib/transform.h"
#include "graphlib/value_format.h"
#include "graphlib/value_labels.h"
#include "canvas.h"
#include "loose_graph.h"
#include "plat/gdi.h"

namespace {

using graphtest::Canvas;
using graphtest::kWhite;
using graphtest::LooseGraph;

// Checks value texts in two layers. The place tests set fields of a LooseGraph and compare the
// computed row or column. The painter and marker tests draw on a Canvas and look at where the ink
// landed and in which colour. They take row, column and text size from the same place functions,
// so their bounds follow the font instead of fixed numbers. A test that changes a view runs
// update_transform before asking for a position, because positions on an axis come from the
// transform.
constexpr plat::Colorref kRed = 0x0000FF;

TEST(ValuePlace, XValueRowInItsFourCases) {
    LooseGraph probe;
    // Rows above the graph depend on the text height, so it is measured here and not written into
    // the table.
    const int32_t h = ktp::x_value_text_height(probe.g);
    // The row is the top of the text. Below the graph that is 120 + 5 + 2 = 127, and ticks on that
    // edge add their 13 to make 140. Above, the text has to end at 40 - 5 - 2 = 33, or at 20 with
    // ticks, hence the minus h. At an axis the inset drops out: axis row 119 gives 119 + 1 + 13 +
    // 2 = 135, and row 80 gives 96.
    const struct {
        const char* what;
        int32_t val_pos, tick_pos, tick_type, axis_pos;
        bool ticks;
        int32_t row;
        bool in_graph;
    } cases[] = {
        {"below, beside the ticks", 0, 0, 0, 0, true, 140, false},
        {"below, no ticks", 0, 0, 0, 0, false, 127, false},
        {"below, ticks on top", 0, 1, 0, 0, true, 127, false},
        {"above, beside the ticks of both edges", 1, 2, 0, 0, true, 20 - h, false},
        {"above, no ticks", 1, 2, 0, 0, false, 33 - h, false},
        {"at the axis, beside its ticks", 3, 3, 0, 0, true, 135, false},
        {"at the top axis, above its ticks", 3, 3, 0, 1, true, 39 - h, false},
        {"at an axis inside", 3, 3, 0, 2, true, 96, true},  // axis on row 80
    };
    for (const auto& c : cases) {
        LooseGraph l;
        // A Y view of -10..10 puts zero at 119 - 39.5 = 79.5, so on row 80. The last case needs
        // this to have an axis inside the graph.
        l.g.y.view_min = -10;
        ktp::update_transform(l.g);
        l.g.x.val_pos = c.val_pos;
        l.g.x.tick_pos = c.tick_pos;
        l.g.x.tick_type = c.tick_type;
        l.g.x.axis_pos = c.axis_pos;
        l.g.x.tick_visible = c.ticks;
        EXPECT_EQ(ktp::x_value_row(l.g), c.row) << c.what;
        EXPECT_EQ(ktp::x_value_row_in_graph(l.g), c.in_graph) << c.what;
    }
}

TEST(ValuePlace, YValueColumnInItsFourCases) {
    LooseGraph probe;
    // The text width can change with the view, so the probe gets the same minimum as the graphs in
    // the loop.
    probe.g.y.view_min = -10;
    const int32_t w = ktp::y_value_text_width(probe.g);
    // The column is the right end of the texts. On the left that is 60 - 5 - 2 = 53, or 40 with
    // ticks. On the right the texts need their own width as well: 280 + 5 + 2 + w, and 13 more
    // with ticks. At an axis the inset of 5 drops out, giving 60 - 13 - 2 = 45 and 280 + 13 + 2 +
    // w.
    const struct {
        const char* what;
        int32_t val_pos, tick_pos, tick_type, axis_pos;
        bool ticks;
        int32_t column;
    } cases[] = {
        {"left, beside the ticks", 0, 0, 0, 0, true, 40},
        {"left, no ticks", 0, 0, 0, 0, false, 53},
        {"right, beside the ticks of both edges", 1, 2, 0, 0, true, 300 + w},
        {"right, no ticks", 1, 2, 0, 0, false, 287 + w},
        {"at the axis, left of its ticks", 3, 3, 0, 0, true, 45},
        {"at the right axis, right of its ticks", 3, 3, 2, 1, true, 295 + w},
    };
    for (const auto& c : cases) {
        LooseGraph l;
        l.g.y.view_min = -10;
        ktp::update_transform(l.g);
        l.g.y.val_pos = c.val_pos;
        l.g.y.tick_pos = c.tick_pos;
        l.g.y.tick_type = c.tick_type;
        l.g.y.axis_pos = c.axis_pos;
        l.g.y.tick_visible = c.ticks;
        EXPECT_EQ(ktp::y_value_column(l.g), c.column) << c.what;
    }
}


int32_t text_width(plat::Hdc dc, const plat::LogFont& font, const std::string& text) {
    const plat::Hfont f = plat::create_font_indirect(font);
    const plat::Hgdiobj old = plat::select_object(dc, f);
    int32_t w = 0;
    int32_t h = 0;
    split_extent(text_extent(dc, text), w, h);
    // The old font goes back first, because GDI doesn't delete a font that is still selected into
    // a device context.
    plat::select_object(dc, old);
    plat::delete_object(f);
    return w;
}

constexpr plat::Rect kAll{0, 0, Canvas::kWidth, Canvas::kHeight};

TEST(ValuePainters, XTextsStandCentredUnderTheirTicksInTheValueColour) {
    LooseGraph l;
    l.g.x.tick_step = 5;  // ticks at columns 60, 170 and 279
    l.g.x.val_pos = 0;
    // Entry 13 colours the X texts and their scale marker; entry 14 does the same for the Y texts.
    l.g.colors[13] = kRed;
    Canvas canvas;
    ktp::paint_x_values(l.g, canvas.dc(), kAll);
    const int32_t row = ktp::x_value_row(l.g);
    const int32_t h = ktp::x_value_text_height(l.g);
    const plat::Rect ink = canvas.ink();
    ASSERT_LT(ink.left, ink.right);
    EXPECT_GE(ink.top, row);
    EXPECT_LE(ink.bottom, row + h);
    const struct {
        int32_t column;
        const char* text;
    } texts[] = {{60, "0"}, {170, "5"}, {279, "10"}};
    for (const auto& t : texts) {
        const int32_t w = text_width(canvas.dc(), l.g.x.val_font, t.text);
        // The search reaches a full text width to each side, twice what a centred text needs, so a
        // shifted text shows up as ink beyond the bounds. w / 2 drops half a pixel for odd widths,
        // hence the slack.
        const plat::Rect box = canvas.ink({t.column - w, row, t.column + w + 1, row + h});
        EXPECT_GE(box.left, t.column - w / 2 - 1) << t.text;
        EXPECT_LE(box.right, t.column + w / 2 + 2) << t.text;
        EXPECT_GT(canvas.count(kRed, box), 0) << t.text;
    }
    // Nothing but the three texts.
    EXPECT_GE(ink.left, 60 - text_width(canvas.dc(), l.g.x.val_font, "0") / 2 - 1);
    EXPECT_LE(ink.right, 279 + text_width(canvas.dc(), l.g.x.val_font, "10") / 2 + 2);
}

TEST(ValuePainters, OnlyTextsInTheGraphAndThePaintRectangleAreDrawn) {
    LooseGraph l;
    l.g.x.tick_step = 1;
    l.g.x.val_pos = 0;
    Canvas canvas;
    // Ticks 0 to 4 now fall left of the graph and must not be drawn. The limits 50 and 190 leave
    // room for half a text beyond the outer ticks.
    l.g.scroll.offset = 110;  // tick 5 now at column 60, tick 10 at 169
    ktp::paint_x_values(l.g, canvas.dc(), kAll);
    const plat::Rect ink = canvas.ink();
    EXPECT_GE(ink.left, 50);
    EXPECT_LE(ink.right, 190);
    Canvas strip;
    l.g.scroll.offset = 0;
    // These ticks stand at columns 126, 148, 170 and 191. The outer two are beside the strip, but
    // their texts may reach into it, so they can be drawn as long as ticks 2 and 7 are not.
    ktp::paint_x_values(l.g, strip.dc(), {150, 0, 170, 200});  // ticks 3 .. 6 reach it
    const plat::Rect strip_ink = strip.ink();
    EXPECT_GE(strip_ink.left, 115);  // tick 2 stands at 104
    EXPECT_LE(strip_ink.right, 200);  // tick 7 stands at 213
}

TEST(ValuePainters, TicksCloserThanAPixelGiveASolidBar) {
    LooseGraph l;
    // A thousand steps on 219 pixels are 0.22 pixels apart, far too close for single texts, so the
    // painters fill the whole length instead.
    l.g.x.tick_step = 0.01;
    l.g.y.tick_step = 0.01;
    l.g.x.val_pos = 0;
    l.g.y.val_pos = 0;
    l.g.colors[13] = kRed;
    l.g.colors[14] = kRed;
    Canvas canvas;
    ktp::paint_x_values(l.g, canvas.dc(), kAll);
    const int32_t row = ktp::x_value_row(l.g);
    const plat::Rect bar{60, row, 280, row + ktp::x_value_text_height(l.g)};
    EXPECT_EQ(canvas.ink(), bar);
    // The ink rectangle only shows the outer edges. Counting red over the full area also proves
    // that the bar has no gaps.
    EXPECT_EQ(canvas.count(kRed, bar), (bar.right - bar.left) * (bar.bottom - bar.top));
    Canvas y_canvas;
    ktp::paint_y_values(l.g, y_canvas.dc(), kAll);
    const int32_t column = ktp::y_value_column(l.g);
    EXPECT_EQ(y_canvas.ink(), (plat::Rect{column - ktp::y_value_text_width(l.g), 40, column, 120}));
}

TEST(ValuePainters, AStepBeyondTheViewDrawsNoBar) {
    LooseGraph l;
    l.g.x.tick_step = 15;  // two ticks by the count, neither in a view of 10
    l.g.y.tick_step = 15;
    Canvas canvas;
    ktp::paint_x_values(l.g, canvas.dc(), kAll);
    ktp::paint_y_values(l.g, canvas.dc(), kAll);
    // Both painters share one canvas, so a bar or a text from either of them fails the check.
    EXPECT_EQ(canvas.ink(), plat::Rect{});
}

TEST(ValuePainters, YTextsEndAtTheValueColumnCentredOnTheirRows) {
    LooseGraph l;
    l.g.y.tick_step = 5;  // rows 119, 80 (79.5) and 40
    l.g.y.val_pos = 0;
    Canvas canvas;
    ktp::paint_y_values(l.g, canvas.dc(), kAll);
    const int32_t column = ktp::y_value_column(l.g);
    const int32_t h = ktp::y_value_text_height(l.g);
    const plat::Rect ink = canvas.ink();
    ASSERT_LT(ink.left, ink.right);
    EXPECT_LE(ink.right, column);
    EXPECT_GE(ink.left, column - text_width(canvas.dc(), l.g.y.val_font, "10") - 1);
    for (int32_t row : {119, 80, 40}) {
        // Looks in a band one text height tall around each row, so a text missing from one tick
        // can't be covered by its neighbours 40 rows away.
        EXPECT_NE(canvas.ink({0, row - h / 2, column, row + h / 2}), plat::Rect{}) << row;
    }
    EXPECT_GE(ink.top, 40 - h / 2);
    EXPECT_LE(ink.bottom, 119 + h / 2);
}

TEST(ValuePainters, EndsOnlyUnderValueScaleZeroAndBigTicksOnlyUnderScaleTwo) {
    LooseGraph l;
    l.g.x.tick_step = 1;
    l.g.x.val_pos = 0;
    l.g.x.val_scale = 0;
    Canvas ends;
    ktp::paint_x_values(l.g, ends.dc(), kAll);
    const int32_t row = ktp::x_value_row(l.g);
    const int32_t h = ktp::x_value_text_height(l.g);
    EXPECT_NE(ends.ink({40, row, 80, row + h}), plat::Rect{});
    // This window holds ticks 1 to 9, at columns 82 to 257. Only the end ticks, at 60 and 279, may
    // have texts.
    EXPECT_EQ(ends.ink({80, row, 260, row + h}), plat::Rect{});
    EXPECT_NE(ends.ink({260, row, 300, row + h}), plat::Rect{});
    l.g.x.val_scale = 2;  // texts at ticks 0, 2, 4, ...: columns 60, 104, 148, ...
    Canvas big;
    ktp::paint_x_values(l.g, big.dc(), kAll);
    EXPECT_NE(big.ink({100, row, 108, row + h}), plat::Rect{});
    // Tick 1 would stand at column 82, in the middle of this window.
    EXPECT_EQ(big.ink({78, row, 86, row + h}), plat::Rect{});  // tick 1
}

TEST(ValuePainters, MonthNamesOnADateAxis) {
    LooseGraph l;
    l.g.x.view_max = 100;
    ktp::update_transform(l.g);
    l.g.x.val_pos = 0;
    l.g.x_val_type = 1;
    l.g.x_first_month = -1;  // December, then January
    // Entries 0 to 4 step by 22 up to 88. From entry 5 on the extra 1000 gives 1110 and more, far
    // outside the view of 100, so five names remain.
    for (int i = 0; i < ktp::kMonthEntries; ++i) l.g.months[static_cast<size_t>(i)] = 22.0 * i + (i > 4 ? 1000 : 0);
    Canvas canvas;
    ktp::paint_x_values(l.g, canvas.dc(), kAll);
    const int32_t row = ktp::x_value_row(l.g);
    const int32_t h = ktp::x_value_text_height(l.g);
    // Entries 0, 22, 44, 66 and 88 at columns 60, 108, 156, 205 and 253.
    for (int32_t c : {60, 108, 156, 205, 253}) EXPECT_NE(canvas.ink({c - 3, row, c + 4, row + h}), plat::Rect{}) << c;
    const plat::Rect ink = canvas.ink();
    const int32_t december = text_width(canvas.dc(), l.g.x.val_font, "December");
    // The first name is centred on column 60, so about half of it sticks out to the left of the
    // graph.
    EXPECT_GE(ink.left, 60 - december / 2 - 1);
    EXPECT_GE(ink.top, row);
}

TEST(ScaleMarkers, TheShiftIsShownOnceBesideEachAxis) {
    LooseGraph l;
    l.g.x.val_pos = 0;
    l.g.y.val_pos = 0;
    // The default formats carry no shift, so neither marker may leave any ink.
    Canvas none;
    ktp::paint_x_scale_marker(l.g, none.dc());
    ktp::paint_y_scale_marker(l.g, none.dc());
    EXPECT_EQ(none.ink(), plat::Rect{});

    // The third number of a format is the shift. 3 and -2 have to appear in the markers as xe3 and
    // xe-2.
    l.g.x.val_format = "0,0,3";
    l.g.y.val_format = "1,0,-2";
    l.g.colors[13] = kRed;
    Canvas x_marker;
    ktp::paint_x_scale_marker(l.g, x_marker.dc());
    // The last X text is centred near the right edge, so half a text width plus 5 takes the marker
    // clear of it.
    const int32_t x_column = 280 + ktp::x_value_text_width(l.g) / 2 + 5;
    const int32_t x_w = text_width(x_marker.dc(), l.g.x.val_font, "[ xe3 ]");
    const plat::Rect x_ink = x_marker.ink();
    EXPECT_GE(x_ink.left, x_column);
    EXPECT_LE(x_ink.right, x_column + x_w);
    EXPECT_GE(x_ink.top, ktp::x_value_row(l.g));
    EXPECT_GT(x_marker.count(kRed, x_ink), 0);

    Canvas y_marker;
    ktp::paint_y_scale_marker(l.g, y_marker.dc());
    const int32_t y_column = ktp::y_value_column(l.g);
    const int32_t y_w = text_width(y_marker.dc(), l.g.y.val_font, "[ xe-2 ]");
    // The marker fills the line from two text heights above the graph to one. The topmost Y text,
    // centred on row 40, reaches up only half a height, so the two don't touch.
    const int32_t top = 40 - 2 * ktp::y_value_text_height(l.g);
    const plat::Rect y_ink = y_marker.ink();
    EXPECT_LE(y_ink.right, y_column);
    EXPECT_GE(y_ink.left, y_column - y_w - 1);
    EXPECT_GE(y_ink.top, top);
    EXPECT_LE(y_ink.bottom, top + ktp::y_value_text_height(l.g));
}

}  // namespace
