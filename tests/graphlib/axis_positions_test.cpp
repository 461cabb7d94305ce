// Where ticks, big ticks and grid lines stand, what a paint rectangle reaches, where the axes
// cross and where ticks start. The graph rectangle is 60..280 x 40..120 unless a case says
// otherwise: with views 0..10, X value v lies at column 60 + 21.9 v and Y value v at row
// 119 - 7.9 v.
#include <gtest/gtest.h>
#include "graphlib/axis_positions.h"
#include "graphlib/transform.h"
#include "loose_graph.h"

namespace {

using graphtest::LooseGraph;
using ktp::Graph;

// Sets up graphs without a window, writes axis settings straight into them and compares the
// computed counts, pixels and values with numbers worked out by hand. Views are written directly,
// so update_transform must follow before a pixel is asked for; set_views does both. The tests
// build on each other's rules: ticks come first, big ticks and grid lines are picked from ticks or
// use a step of their own, and visible ranges, axis crossings and tick starts rest on the same
// rectangle and views.
void set_views(Graph& g, double x_min, double x_max, double y_min, double y_max) {
    g.x.view_min = x_min;
    g.x.view_max = x_max;
    g.y.view_min = y_min;
    g.y.view_max = y_max;
    ktp::update_transform(g);
}

// A count is the covered range divided by the step, plus one, rounded. With data, X covers 0..30,
// so step 2.5 gives 30 / 2.5 + 1 = 13, while Y keeps to its view and gives 10 / 2.5 + 1 = 5. A
// step of zero or less, or a view without width, gives 0.
TEST(TickPositions, XTicksCoverTheDataWhileYTicksFollowTheView) {
    const struct {
        double view_min, view_max, step;
        bool with_data;  // points at X 0..30 and Y 0..100
        int32_t x_count, y_count;
    } cases[] = {
        {0, 10, 1, false, 11, 11},
        {3.7, 13.7, 1, false, 11, 11},
        {0, 10, 1, true, 31, 11},
        {0, 10, 2.5, true, 13, 5},
        {0, 10, 3, false, 4, 4},      // 10 / 3 + 1 = 4.33
        {0, 10, 4, false, 4, 4},      // 3.5 rounds up
        {0, 10, 0, true, 0, 0},
        {0, 10, -1, false, 0, 0},
        {5, 5, 1, false, 0, 0},
    };
    for (const auto& c : cases) {
        LooseGraph l;
        if (c.with_data) l.add(1, {0, 15, 30}, {0, 50, 100});
        set_views(l.g, c.view_min, c.view_max, c.view_min, c.view_max);
        l.g.x.tick_step = c.step;
        l.g.y.tick_step = c.step;
        EXPECT_EQ(ktp::x_tick_count(l.g), c.x_count) << c.view_min << " step " << c.step << " data " << c.with_data;
        EXPECT_EQ(ktp::y_tick_count(l.g), c.y_count) << c.view_min << " step " << c.step << " data " << c.with_data;
    }
}

// Tick i stands at the low end plus i steps, not at multiples of the step: from 3.7, tick 1 is
// 4.7, at column 60 + 21.9 = 81.9 and row 119 - 7.9 = 111.1. When there is no such tick the X call
// answers -1 and the Y call 0.
TEST(TickPositions, TicksStartAtTheLowEndAndAnswerNoneWhenThereIsNoSuchTick) {
    const struct {
        const char* what;
        double view_min, step;
        plat::Rect rect;
        int32_t i;
        int32_t x, y;  // pixels, -1 / 0 for none
        double value;
    } cases[] = {
        {"first tick", 0, 1, {60, 40, 280, 120}, 0, 60, 119, 0},
        {"middle tick", 0, 1, {60, 40, 280, 120}, 5, 170, 80, 5},  // 169.5 and 79.5 round up
        {"last tick", 0, 1, {60, 40, 280, 120}, 10, 279, 40, 10},
        {"off the step's multiples", 3.7, 1, {60, 40, 280, 120}, 1, 82, 111, 4.7},
        {"index below", 0, 1, {60, 40, 280, 120}, -1, -1, 0, -7},
        {"index at the count", 0, 1, {60, 40, 280, 120}, 11, -1, 0, -7},
        {"no step", 0, 0, {60, 40, 280, 120}, 0, -1, 0, -7},
        {"step beyond the view", 0, 20, {60, 40, 280, 120}, 0, -1, 0, -7},
        {"graph too small", 0, 1, {60, 40, 62, 42}, 0, -1, 0, -7},
    };
    for (const auto& c : cases) {
        LooseGraph l(c.rect);
        set_views(l.g, c.view_min, c.view_min + 10, c.view_min, c.view_min + 10);
        l.g.x.tick_step = c.step;
        l.g.y.tick_step = c.step;
        // -7 is a marker that no case produces as a tick value, so finding it afterwards proves
        // that a call without a tick leaves the value alone.
        double x_value = -7;
        double y_value = -7;
        EXPECT_EQ(ktp::x_tick_pixel(l.g, c.i, &x_value), c.x) << c.what;
        EXPECT_EQ(ktp::y_tick_pixel(l.g, c.i, &y_value), c.y) << c.what;
        EXPECT_DOUBLE_EQ(x_value, c.value) << c.what;
        EXPECT_DOUBLE_EQ(y_value, c.value) << c.what;
    }
    // With data before the view the X ticks start at the data, the Y ticks at the view.
    LooseGraph l;
    // The view stays 0..10 while the data begins at -3 in X and -30 in Y, so the two axes must
    // disagree on where tick 0 is.
    l.add(1, {-3, 5}, {-30, 5});
    l.g.x.tick_step = 1;
    l.g.y.tick_step = 1;
    double value = 0;
    // A column left of the graph, even a negative one, is a real position here, because X ticks
    // run over all the data and scrolling brings them into view.
    EXPECT_EQ(ktp::x_tick_pixel(l.g, 0, &value), -6);  // 60 - 65.7
    EXPECT_EQ(value, -3);
    EXPECT_EQ(ktp::y_tick_pixel(l.g, 0, &value), 119);
    EXPECT_EQ(value, 0);
}

// Big tick i is tick i * every. The counts follow the 11 ticks divided by every in whole numbers,
// plus one: 11 / 2 + 1 = 6, 11 / 3 + 1 = 4 and 11 / 1 + 1 = 12. An every below 1 means no big
// ticks at all.
TEST(TickPositions, BigTicksAreEveryNthTickFromTickZero) {
    const struct {
        int32_t every;
        int32_t count;
        bool big0, big1, big3, big6;
        int32_t pixel1;  // X column of big tick 1
    } cases[] = {
        {2, 6, true, false, false, true, 104},  // tick 2: 103.8
        {3, 4, true, false, true, true, 126},   // tick 3: 125.7
        {1, 12, true, true, true, true, 82},
        {0, 0, false, false, false, false, -1},
        {-2, 0, false, false, false, false, -1},
    };
    for (const auto& c : cases) {
        LooseGraph l;
        l.g.x.tick_step = 1;
        l.g.y.tick_step = 1;
        l.g.x.big_tick_every = c.every;
        l.g.y.big_tick_every = c.every;
        EXPECT_EQ(ktp::x_big_tick_count(l.g), c.count) << c.every;
        EXPECT_EQ(ktp::y_big_tick_count(l.g), c.count) << c.every;
        EXPECT_EQ(ktp::is_x_big_tick(l.g, 0), c.big0) << c.every;
        EXPECT_EQ(ktp::is_x_big_tick(l.g, 1), c.big1) << c.every;
        EXPECT_EQ(ktp::is_y_big_tick(l.g, 3), c.big3) << c.every;
        EXPECT_EQ(ktp::is_y_big_tick(l.g, 6), c.big6) << c.every;
        EXPECT_EQ(ktp::x_big_tick_pixel(l.g, 1), c.pixel1) << c.every;
        // Y answers 0 for none where X answers -1, so the expected value is chosen by whether big
        // ticks exist.
        EXPECT_EQ(ktp::y_big_tick_pixel(l.g, 1), c.every >= 1 ? ktp::y_tick_pixel(l.g, c.every) : 0) << c.every;
    }
    // The count may name one big tick more than there are ticks: that one is none.
    LooseGraph l;
    l.g.x.tick_step = 1;
    l.g.y.tick_step = 1;
    set_views(l.g, 0, 9, 0, 9);  // ten ticks, big ticks at 0, 2, 4, 6, 8
    // 10 / 2 + 1 = 6, but index 5 would be tick 10 and the ticks end at 9. A loop over the count
    // must therefore expect a none answer at its end.
    EXPECT_EQ(ktp::x_big_tick_count(l.g), 6);
    EXPECT_EQ(ktp::x_big_tick_pixel(l.g, 4), 255);  // 8 of 9 over 219 columns: 254.67
    EXPECT_EQ(ktp::x_big_tick_pixel(l.g, 5), -1);
    EXPECT_EQ(ktp::y_big_tick_pixel(l.g, 5), 0);
}

TEST(GridPositions, CountsAndPixelsUnderEachGridScale) {
    const struct {
        const char* what;
        int32_t scale;
        double grid_step;
        int32_t every;
        int32_t count;
        int32_t i;
        int32_t x, y;
        double value;
    } cases[] = {
        {"computed step: at every tick", 0, 2.5, 2, 11, 3, 126, 95, 3},
        {"every tick", 1, 0, 2, 11, 10, 279, 40, 10},
        {"every big tick", 2, 0, 2, 6, 1, 104, 103, 2},
        {"the last big tick", 2, 0, 2, 6, 5, 279, 40, 10},
        {"every third tick", 2, 0, 3, 4, 3, 257, 48, 9},  // 257.1, 47.9
        {"no big ticks", 2, 0, 0, 0, 0, -1, 0, -7},
        {"own step", 3, 2.5, 2, 5, 1, 115, 99, 2.5},  // 114.75; 119 - round(19.75)
        {"own step, last line", 3, 2.5, 2, 5, 4, 279, 40, 10},
        {"own step beyond the view", 3, 20, 2, 2, 0, -1, 0, -7},
        {"own step of none", 3, 0, 2, 0, 0, -1, 0, -7},
        {"index at the count", 1, 0, 2, 11, 11, -1, 0, -7},
    };
    for (const auto& c : cases) {
        LooseGraph l;
        // Both axes get the same settings, so one row of the table checks the X and the Y
        // functions together.
        for (ktp::Axis* a : {&l.g.x, &l.g.y}) {
            a->tick_step = 1;
            a->grid_scale = c.scale;
            a->grid_step = c.grid_step;
            a->big_tick_every = c.every;
        }
        EXPECT_EQ(ktp::x_grid_count(l.g), c.count) << c.what;
        EXPECT_EQ(ktp::y_grid_count(l.g), c.count) << c.what;
        double x_value = -7;
        double y_value = -7;
        EXPECT_EQ(ktp::x_grid_pixel(l.g, c.i, &x_value), c.x) << c.what;
        EXPECT_EQ(ktp::y_grid_pixel(l.g, c.i, &y_value), c.y) << c.what;
        EXPECT_DOUBLE_EQ(x_value, c.value) << c.what;
        EXPECT_DOUBLE_EQ(y_value, c.value) << c.what;
    }
}

TEST(GridPositions, XGridLinesOfTheirOwnStepCoverTheData) {
    LooseGraph l;
    l.add(1, {0, 30}, {0, 100});
    l.g.x.grid_scale = 3;
    l.g.x.grid_step = 5;
    l.g.y.grid_scale = 3;
    l.g.y.grid_step = 5;
    // X runs over the data, 30 / 5 + 1 = 7 lines, and Y over the view, 10 / 5 + 1 = 3.
    EXPECT_EQ(ktp::x_grid_count(l.g), 7);
    EXPECT_EQ(ktp::y_grid_count(l.g), 3);
    // 60 + 30 * 21.9 = 717, far right of the graph's edge at 280: columns are given before
    // scrolling.
    EXPECT_EQ(ktp::x_grid_pixel(l.g, 6), 717);  // X 30
    EXPECT_EQ(ktp::y_grid_pixel(l.g, 2), 40);
}

// The paint edges plus the offset are divided by the average spacing, and one index is added on
// each side as a margin. For the strip 150..200, 90 / 19.9 = 4.5 gives 4 - 1 = 3 and 140 / 19.9 =
// 7.03 gives 7 + 1 = 8. Results are held within 0 and the last index, as in the scrolled strip
// that ends at 10.
TEST(VisibleRange, FirstAndLastIndexForAPaintRectangleAndAScrollOffset) {
    const struct {
        const char* what;
        bool with_data;  // X 0..30: 31 ticks
        plat::Rect paint;
        int32_t offset;
        int32_t first, last;
    } cases[] = {
        // 11 ticks 60..279: 19.9 columns apart on average
        {"whole window", false, {0, 0, 400, 200}, 0, 0, 10},
        {"a strip", false, {150, 0, 200, 200}, 0, 3, 8},
        {"a strip scrolled", false, {150, 0, 200, 200}, 100, 8, 10},
        {"left of the graph", false, {0, 0, 30, 200}, 0, 0, 0},
        // 31 ticks 60..717: 21.2 apart
        {"data beyond the view", true, {150, 0, 200, 200}, 0, 3, 7},
        {"data scrolled", true, {150, 0, 200, 200}, 219, 13, 17},
    };
    for (const auto& c : cases) {
        LooseGraph l;
        if (c.with_data) l.add(1, {0, 30}, {0, 1});
        l.g.x.tick_step = 1;
        l.g.scroll.offset = c.offset;
        EXPECT_EQ(ktp::first_visible_x_tick(l.g, c.paint), c.first) << c.what;
        EXPECT_EQ(ktp::last_visible_x_tick(l.g, c.paint), c.last) << c.what;
    }
    // Fewer than two ticks: from 0 to the count less one.
    LooseGraph l;
    // This graph has no ticks, so the range is 0 to -1 and a loop from first to last does not run.
    EXPECT_EQ(ktp::first_visible_x_tick(l.g, {0, 0, 400, 200}), 0);
    EXPECT_EQ(ktp::last_visible_x_tick(l.g, {0, 0, 400, 200}), -1);
    // Grid lines at every big tick: six lines 60..279, 36.5 apart.
    l.g.x.tick_step = 1;
    l.g.x.grid_scale = 2;
    // The same reckoning with 36.5 columns: 90 / 36.5 = 2.5 gives 2 - 1 = 1, and 140 / 36.5 = 3.8
    // gives 3 + 1 = 4.
    EXPECT_EQ(ktp::first_visible_x_grid(l.g, {150, 0, 200, 200}), 1);
    EXPECT_EQ(ktp::last_visible_x_grid(l.g, {150, 0, 200, 200}), 4);
    EXPECT_EQ(ktp::last_visible_x_grid(l.g, {0, 0, 400, 200}), 5);
}

// Position 0 is the bottom or left edge, 1 the top or right edge, and 2 the zero of the other
// axis. When zero lies outside the view the row falls back to the bottom, 119, but the column is
// left where zero falls: for 5..15 it is 60 - 109.5, rounded to -50.
TEST(AxisCrossing, RowsAndColumnsByPosition) {
    const struct {
        int32_t pos;
        double view_min, view_max;  // the other axis's view
        int32_t x_row, y_column;
    } cases[] = {
        {0, -10, 10, 119, 60},
        {1, -10, 10, 40, 279},
        {2, -10, 10, 80, 170},  // 79.5 and 169.5
        {2, 0, 10, 119, 60},
        {2, 5, 15, 119, -50},   // the column of X = 0 lies outside the graph
        {2, -20, -5, 119, 352},
    };
    for (const auto& c : cases) {
        LooseGraph l;
        set_views(l.g, c.view_min, c.view_max, c.view_min, c.view_max);
        l.g.x.axis_pos = c.pos;
        l.g.y.axis_pos = c.pos;
        EXPECT_EQ(ktp::x_axis_row(l.g), c.x_row) << c.pos << " " << c.view_min;
        EXPECT_EQ(ktp::y_axis_column(l.g), c.y_column) << c.pos << " " << c.view_min;
    }
}

// Each slot is (80 - 12) / 2 = 34 rows high. At position 2 zero lies halfway up the view -10..10,
// so slot 1 gives 119 - 16.5 = 102.5, rounded to 103.
TEST(AxisCrossing, SlotRowsUseTheSlotRectangleAndTheGraphsYView) {
    const struct {
        int32_t pos;
        int slot;
        int32_t row;
    } cases[] = {{0, 0, 73}, {0, 1, 119}, {1, 1, 86}, {2, 0, 57}, {2, 1, 103}};  // slots 40..74, 86..120
    for (const auto& c : cases) {
        LooseGraph l;
        l.g.slot_count = 2;
        // Zero lies outside this view of 50..60, so using it would not put the row at the middle
        // of the slot.
        l.g.slots[1] = {1, 50, 60, 1};  // a slot view of its own does not move the row
        set_views(l.g, 0, 10, -10, 10);
        l.g.x.axis_pos = c.pos;
        EXPECT_EQ(ktp::x_axis_row_in_slot(l.g, c.slot), c.row) << c.pos << " slot " << c.slot;
    }
}

// Ordinary ticks reach 9 pixels and big ticks 13. Ordinary ticks need a step to count, but big
// ticks need only to be visible with an every of at least 1, so step 0 with every 2 still gives
// 13.
TEST(TickExtent, TheLongerOfTicksAndBigTicksThatShow) {
    const struct {
        bool ticks;
        double step;
        bool big;
        int32_t every;
        int32_t extent;
    } cases[] = {
        {true, 1, true, 2, 13}, {true, 1, false, 2, 9}, {true, 1, true, 0, 9}, {true, 0, true, 2, 13},
        {true, 0, true, 0, 0},  {false, 1, false, 2, 0},
    };
    for (const auto& c : cases) {
        LooseGraph l;
        for (ktp::Axis* a : {&l.g.x, &l.g.y}) {
            a->tick_visible = c.ticks;
            a->tick_step = c.step;
            a->big_tick_visible = c.big;
            a->big_tick_every = c.every;
        }
        EXPECT_EQ(ktp::x_tick_extent(l.g), c.extent);
        EXPECT_EQ(ktp::y_tick_extent(l.g), c.extent);
    }
    LooseGraph l;
    EXPECT_EQ(ktp::graph_border_inset(l.g), 5);
    // Style 0 means no border, so nothing is kept free around the graph.
    l.g.graph_border_style = 0;
    EXPECT_EQ(ktp::graph_border_inset(l.g), 0);
}

// Type 0 lies outside the edge, 1 straddles it and 2 lies inside. At the top edge 40 with length 9
// these give 40 - 5 - 9 = 26, 35 + (5 - 9) / 2 = 33 and 40. Position 3 hangs the ticks on the axis
// instead, without the border: 120, 119 - 4 = 115 and 119 - 9 = 110. A type outside 0..2, here 5,
// starts on the axis itself.
TEST(TickStart, EveryPositionAndType) {
    // Border inset 5; the X axis on row 119, the Y axis on column 60.
    const struct {
        int32_t pos, type, length;
        int32_t top, left;
    } cases[] = {
        {1, 0, 9, 26, 285},  {1, 1, 9, 33, 278},  {1, 1, 10, 33, 278},  // (5 - 10) / 2 truncates to -2
        {1, 2, 9, 40, 271},  {3, 0, 9, 120, 51},  {3, 1, 9, 115, 56},  {3, 2, 9, 110, 61},
        {3, 5, 9, 119, 60},  {0, 0, 9, 125, 46},  {0, 1, 9, 118, 53},  {0, 2, 9, 111, 60},
        {2, 0, 9, 125, 46},  {2, 1, 9, 118, 53},  {2, 2, 9, 111, 60},
    };
    for (const auto& c : cases) {
        LooseGraph l;
        l.g.x.tick_pos = c.pos;
        l.g.y.tick_pos = c.pos;
        l.g.x.tick_type = c.type;
        l.g.y.tick_type = c.type;
        EXPECT_EQ(ktp::x_tick_top(l.g, c.length), c.top) << c.pos << "/" << c.type << "/" << c.length;
        EXPECT_EQ(ktp::y_tick_left(l.g, c.length), c.left) << c.pos << "/" << c.type << "/" << c.length;
    }
    // Without a border the edges' ticks touch the graph.
    LooseGraph l;
    // The inset drops to 0, so outside ticks begin right at the bottom edge 120 and the right edge
    // 280.
    l.g.graph_border_style = 0;
    l.g.x.tick_pos = 0;
    l.g.y.tick_pos = 1;
    EXPECT_EQ(ktp::x_tick_top(l.g, 9), 120);
    EXPECT_EQ(ktp::y_tick_left(l.g, 9), 280);
}

}  // namespace
