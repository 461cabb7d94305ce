// Value texts under a format, automatic formats and steps, text sizes and the default font.
#include <gtest/gtest.h>
#include <string>
#include "core/number_helpers.h"
#include "graphlib/layout.h"
#include "graphlib/scales.h"
#include "graphlib/transform.h"
#include "graphlib/value_format.h"
#include "plat/gdi.h"

namespace {

// Checks the calculations that turn a view range into axis texts and steps, mostly on plain Graph
// objects with no window behind them. A format string of three numbers controls how a value is
// written, and the automatic functions choose that string and the tick and grid steps from the
// view and the room available. Text sizes depend on the installed font, so the step tests measure
// them first and build their rectangles or expected values from the result. Two table-like tests
// at the end cover the default font and the working days of a month.
TEST(FormatValue, ThreeFieldsDecimalsExponentShift) {
    // The fields are decimals, exponent and shift. Exponent and shift both divide by a power of
    // ten, but only the exponent is written out: 12345 becomes 12.3e3 under 1,3,0 and plain 12.3
    // under 1,0,3. Exact halves round away from zero, so 2.5 gives 3 and 0.25 gives 0.3, where
    // rounding to even would give 2 and 0.2. A wrong number of fields, or an empty last one, gives
    // a question mark.
    const struct {
        double v;
        const char* format;
        const char* text;
    } cases[] = {
        {12345, "1,3,0", "12.3e3"},
        {12345, "1,0,3", "12.3"},
        {12345, "0,0,0", "12345"},
        {2.5, "0,0,0", "3"},
        {-2.5, "0,0,0", "-3"},
        {0.25, "1,0,0", "0.3"},
        {-0.5, "2,0,0", "-0.50"},
        {1234, "2,-2,0", "123400.00e-2"},
        {7, "x,y,z", "7"},               // fields that are no numbers count as 0
        {7, "-3,0,0", "7"},              // negative decimals count as 0
        {1, "0,0,2000000000", "0"},      // a shift beyond any double's range, in bounded time
        {1, "0,-2000000000,-2000000000", "infe-2000000000"},
        {1, "0,2000000000,-2000000000", "1e2000000000"},
        {12345, "abc", "?"},
        {12345, "1,2", "?"},
        {12345, "1,2,", "?"},
        {12345, "", "?"},
        {12345, "1,2,3,4", "?"},
    };
    for (const auto& c : cases) EXPECT_EQ(ktp::format_value(c.v, c.format), c.text) << c.format;
    // Decimals stop at 1074, the most a double can need, since its smallest step is 2 to the power
    // -1074. The length of 1076 is those digits plus the leading "0.".
    EXPECT_EQ(ktp::format_value(1.0 / 3, "5000,0,0"), ktp::format_value(1.0 / 3, "1074,0,0"));
    EXPECT_EQ(ktp::format_value(1.0 / 3, "1074,0,0").size(), 1076u);
}

TEST(FormatValue, TheShiftIsReportedOnlyWhenItIsANonZeroNumber) {
    const struct {
        const char* format;
        int result;
        int shift;
    } cases[] = {{"1,0,3", 1, 3}, {"1,0,-2", 1, -2}, {"1,0,0", 0, 99}, {"1,0,x", 0, 99}, {"abc", 0, 99}, {"", 0, 99}};
    for (const auto& c : cases) {
        // 99 is a marker: where the answer is 0, the caller's variable must keep it, so the
        // function may write only a shift it has accepted.
        int shift = 99;
        EXPECT_EQ(ktp::value_format_shift(c.format, shift), c.result) << c.format;
        EXPECT_EQ(shift, c.shift) << c.format;
    }
}

TEST(AutoFormat, DecimalsOrExponentFromTheViewMaximum) {
    const struct {
        double max;
        const char* format;
    } cases[] = {{5, "3,0,0"},      {50, "2,0,0"},   {500, "1,0,0"},   {5000, "0,0,0"},
                 {0.5, "3,0,0"},    {0.05, "4,0,0"}, {123456, "0,4,0"}, {0, "3,0,0"},
                 {0.00005, "0,-3,0"}, {99999, "0,3,0"}};
    for (const auto& c : cases) {
        ktp::Graph g;
        // The minimum stays at -1 to show that the maximum alone decides. For a maximum of 0.05, a
        // choice by the larger magnitude would look at 1 and answer three decimals instead of
        // four.
        g.x.view_min = -1;
        g.x.view_max = c.max;
        g.y.view_min = -1;
        g.y.view_max = c.max;
        ktp::auto_x_value_format(g);
        ktp::auto_y_value_format(g);
        EXPECT_EQ(g.x.val_format, c.format) << c.max;
        EXPECT_EQ(g.y.val_format, c.format) << c.max;
    }
    // With the value texts hidden the format reads 0,0,0, although a visible axis with the same
    // maximum of 5 gets 3,0,0.
    ktp::Graph hidden;
    hidden.x.val_visible = 0;
    hidden.x.view_max = 5;
    ktp::auto_x_value_format(hidden);
    EXPECT_EQ(hidden.x.val_format, "0,0,0");
}

// The X tick step for a graph seven tick widths (two value texts each) wide.
TEST(AutoSteps, TheXTickStepFitsTheValueTexts) {
    ktp::Graph g;
    g.x.view_max = 100;
    const int32_t t = 2 * ktp::x_value_text_width(g);
    // The room built below is seven ticks plus 2 spare pixels; if t were 2 or less, those spare
    // pixels would hold an eighth tick and spoil the expected step.
    ASSERT_GE(t, 5);
    g.graph_rect = {0, 0, 7 * t + 3, 100};  // w = 7t + 2: seven ticks fit
    ktp::auto_x_tick_step(g);
    EXPECT_EQ(g.x.tick_step, 20.0);  // 100 / 7 = 14.29 rounds to 20
    // Too narrow, or an empty view: the step stays.
    g.x.tick_step = 3;
    // The 3 set before is a value the rounding above did not produce, so a recalculated step would
    // stand out.
    g.graph_rect = {0, 0, 6, 100};
    ktp::auto_x_tick_step(g);
    EXPECT_EQ(g.x.tick_step, 3.0);
    g.graph_rect = {0, 0, 500, 100};
    g.x.view_max = 0;
    ktp::auto_x_tick_step(g);
    EXPECT_EQ(g.x.tick_step, 3.0);
}

TEST(AutoSteps, GridAndYStepsUseTheirOwnRoom) {
    ktp::Graph g;
    g.graph_rect = {0, 0, 506, 206};  // w = 505, h = 205
    g.x.view_max = 100;
    g.y.view_max = 100;
    ktp::auto_x_grid_step(g);  // value scale 1: five pixels a line, 101 lines
    EXPECT_EQ(g.x.grid_step, nice_step(100.0 / 101, 100.0));
    const int32_t t = 2 * ktp::y_value_text_height(g);
    ktp::auto_y_tick_step(g);
    // The inner division is between whole numbers on purpose: only complete ticks count as fitting
    // into the 205 pixels.
    EXPECT_EQ(g.y.tick_step, nice_step(100.0 / (205 / t), 100.0));
    // With several slots the Y room is slot 0's.
    g.slot_count = 2;
    g.slot_space = 5;
    // Taking the 5 pixels of space from the graph's height and halving the rest leaves 100 a slot;
    // one more comes off, as it does for w and h.
    EXPECT_EQ(ktp::slot_height_for_ticks(g), 100 - 1);
    g.graph_rect = {0, 0, 10, 0};
    g.slot_count = 1;
    // Without height the answer is 0 and not -1, which a plain subtraction of one would give.
    EXPECT_EQ(ktp::slot_height_for_ticks(g), 0);
}

TEST(TextSizes, WidthsFollowTheTextsAndTheYWidthIsAtenthWider) {
    ktp::Graph g;
    g.x.view_max = 10;
    const int32_t short_width = ktp::x_value_text_width(g);
    g.x.view_max = 10000000;
    EXPECT_GT(ktp::x_value_text_width(g), short_width);
    g.y.view_max = 10000000;
    // View maximum and format now agree on both axes, which leaves the factor of 1.1 as the
    // difference. The product is cut, not rounded: 57 pixels would give 62.
    g.y.val_format = g.x.val_format;
    EXPECT_EQ(ktp::y_value_text_width(g), static_cast<int32_t>(ktp::x_value_text_width(g) * 1.1));
    EXPECT_GT(ktp::x_value_text_height(g), 0);
    // Doubling keeps the sign, so a negative character height stays one and the text simply grows.
    g.y.val_font.height = 2 * g.y.val_font.height;
    EXPECT_GT(ktp::y_value_text_height(g), ktp::x_value_text_height(g));
}

TEST(DefaultFont, EightPointsOfMsSansSerif) {
    const plat::LogFont f = ktp::default_font();
    // 8 * 96 / 72 is 10.67, rounded to 11; the minus sign asks GDI for a character height instead
    // of a cell height.
    EXPECT_EQ(f.height, -11);  // 8 points at 96 pixels per inch
    EXPECT_EQ(f.weight, 100);
    EXPECT_STREQ(f.face_name, "Ms Sans Serif");
    EXPECT_EQ(f.width, 0);
    EXPECT_EQ(f.italic, 0);
    EXPECT_EQ(f.char_set, 0);
    EXPECT_EQ(f.pitch_and_family, 0);
}

TEST(WorkDays, TheNthWorkingDayOfAMonthIn1998) {
    // 1 January 1998 was a Thursday, so the third working day is Monday the 5th. Only weekends are
    // skipped: New Year's Day counts as a working day. A number beyond the month's last working
    // day gives the last day of the month: January has 22, and the 23rd answers 31, a Saturday.
    const struct {
        int month, n, day;
    } cases[] = {
        {1, 1, 1},  {1, 2, 2},  {1, 3, 5},   {1, 22, 30}, {2, 1, 2},  {4, 1, 1},
        {4, 22, 30}, {5, 1, 1}, {1, 23, 31}, {2, 30, 28}, {12, 1, 1}, {12, 23, 31},
    };
    for (const auto& c : cases) EXPECT_EQ(ktp::work_day_to_month_day(c.month, c.n), c.day) << c.month << "/" << c.n;
}

}  // namespace
