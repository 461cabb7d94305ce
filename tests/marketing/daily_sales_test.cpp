// The daily-sales chart: the series the model keeps (values, scrolling, the Y range, the
// months' averages), their record in the state file, and the chart window's calls to the
// charting library for each of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../controls/graph_library_recorder.h"
#include "marketing/daily_sales_series.h"
#include "marketing/daily_sales_wnd.h"
#include "plat/geometry.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "scoped_message_box_scripting.h"

namespace {

using Calls = std::vector<std::string>;

// Gives the 2nd of the month at 08:00, with the year counted from 1900. The tests use this date
// for its month and year, from which the label of the closed month is found.
SimTime day_in(int16_t month, int16_t year = 127) { return SimTime{year, month, 2, 8, 0}; }

// The defaults describe a plain day in March 2027 with no month change, so only tests about months
// need to pass the last two arguments.
DailySalesDay add(DailySalesSeries& s, double value, bool new_month = false, SimTime today = day_in(3)) {
    return add_sales_day(s, value, new_month, today);
}

// The stored value is cut toward zero and held within the int32_t range, while the returned day
// keeps the full double. That is why 2.99 is stored as 2 but can still be drawn as 2.99.
TEST(DailySalesSeries, DaysAreStoredTruncatedFromXZero) {
    DailySalesSeries s;
    const struct {
        double value;
        int32_t stored;
    } cases[] = {{2.99, 2}, {-1.9, -1}, {0.0, 0}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}};
    for (const auto& c : cases) {
        const DailySalesDay day = add(s, c.value);
        EXPECT_TRUE(day.recorded);
        EXPECT_DOUBLE_EQ(day.value, c.value);
        ASSERT_FALSE(s.daily.empty());
        EXPECT_EQ(s.daily.back(), c.stored) << c.value;
    }
    // Days are numbered from 0 and the five rows above took x 0 to 4, so the sixth gets x 5.
    EXPECT_EQ(add(s, 1).x, 5);
}

// The view is 132 days wide and includes its end, so x 132, the 133rd day, still fits. At x 133
// both limits move by 22 to 22 and 154, and the width stays the same. The next move then comes at
// x 155, the first day past 154.
TEST(DailySalesSeries, TheViewScrollsBy22OnceADayPassesItsEnd) {
    DailySalesSeries s;
    for (int i = 0; i < 133; ++i) EXPECT_FALSE(add(s, 10).scrolled) << i;
    const DailySalesDay day = add(s, 10);  // x 133
    EXPECT_EQ(day.x, 133);
    EXPECT_TRUE(day.scrolled);
    EXPECT_DOUBLE_EQ(s.view_x_min, 22);
    EXPECT_DOUBLE_EQ(s.view_x_max, 154);
    for (int i = 134; i <= 154; ++i) EXPECT_FALSE(add(s, 10).scrolled) << i;
    EXPECT_TRUE(add(s, 10).scrolled);  // x 155
    EXPECT_DOUBLE_EQ(s.view_x_max, 176);
}

// The Y top a day's value raises the range to: the next multiple of the value's leading power
// of ten, or of the power below when that would leave the value under 0.8 of it.
TEST(DailySalesSeries, TheYRangeRisesByTheRescaleRule) {
    // For 1001 the next thousand is 2000, but 1001 is only about half of that, so hundreds are
    // used and the top is 1100. For 1800 the ratio to 2000 is 0.9, so 2000 stands. 25000 is 0.83
    // of 30000 and also stays with the larger step. Values up to 1000, and negative ones, leave
    // the range alone.
    const struct {
        double value;
        double top;  // 1000 when the value leaves the range as it is
    } cases[] = {
        {950, 1000},     {1000, 1000},    {1001, 1100},    {1234, 1300},     {1800, 2000},
        {9999, 10000},   {12000, 13000},  {25000, 30000},  {250000, 300000}, {1234567.8, 1300000},
        {-5000, 1000},
    };
    for (const auto& c : cases) {
        // A new series for each row, because a top raised by one value would carry over into the
        // next.
        DailySalesSeries s;
        const DailySalesDay day = add(s, c.value);
        EXPECT_DOUBLE_EQ(s.y_max, c.top) << c.value;
        EXPECT_EQ(day.rescaled, c.top != 1000) << c.value;
    }
    // A raised top stays when the days fall again.
    DailySalesSeries s;
    add(s, 1234);
    EXPECT_FALSE(add(s, 500).rescaled);
    EXPECT_DOUBLE_EQ(s.y_max, 1300);
}

// The day that brings the month change is stored first and counts toward the month it closes. The
// average uses the stored whole numbers, so 40.9 enters as 40. The label takes the month before
// today's date, with January going back to December of the previous year.
TEST(DailySalesSeries, AMonthChangeAveragesTheDaysSinceTheLastMark) {
    DailySalesSeries s;
    for (double v : {10.0, 20.0, 31.0}) EXPECT_FALSE(add(s, v).month_closed);
    // The first working day of February: January closes over every day so far.
    DailySalesDay day = add(s, 40.9, true, day_in(2));
    ASSERT_TRUE(day.month_closed);
    EXPECT_EQ(day.average, 25);  // (10 + 20 + 31 + 40) / 4 = 25.25
    EXPECT_EQ(day.first_day, 0);
    EXPECT_EQ(day.mark_x, 0);  // the first month: no step point, the marks at 0
    // One more than the day's x, since x starts at 0: the fourth day has x 3.
    EXPECT_EQ(day.mark_number, 4);
    EXPECT_EQ(day.label_month, 1);
    EXPECT_EQ(day.label_year, 2027);
    // Each day of the closed month gets its own copy of the average. The length of this list is
    // therefore also the index of the first day not yet averaged, 4 at the next change.
    EXPECT_EQ(s.averages, (std::vector<int32_t>{25, 25, 25, 25}));

    add(s, 7);
    // January 2028: December of the year before.
    day = add(s, 8, true, day_in(1, 128));
    EXPECT_EQ(day.average, 7);  // 15 / 2, truncated
    EXPECT_EQ(day.first_day, 4);
    // One day before first_day, so the new level starts at the last point of the old one.
    EXPECT_EQ(day.mark_x, 3);
    EXPECT_EQ(day.mark_number, 6);
    EXPECT_EQ(day.label_month, 12);
    EXPECT_EQ(day.label_year, 2027);
    EXPECT_EQ(s.averages, (std::vector<int32_t>{25, 25, 25, 25, 7, 7}));
}

// The last free place can still be filled. After that a day is turned away as a whole: neither the
// Y range, which 99999 would raise, nor the month change takes effect.
TEST(DailySalesSeries, AFullSeriesRecordsNoMoreDays) {
    DailySalesSeries s;
    s.daily.assign(DailySalesSeries::MAX_DAYS - 1, 5);
    EXPECT_TRUE(add(s, 9).recorded);
    const DailySalesSeries full = s;
    const DailySalesDay day = add(s, 99999, true);
    EXPECT_FALSE(day.recorded);
    EXPECT_FALSE(day.month_closed);
    EXPECT_EQ(s, full);
}

// Three doubles take 24 bytes, then each list has a two-byte count followed by four bytes per
// value: 28 + 4 * 5 = 48. The value -7 checks the sign and 70000 checks that more than 16 bits are
// kept.
TEST(DailySalesSeries, TheRecordIsItsFieldsInOrder) {
    DailySalesSeries s;
    s.view_x_min = 22;
    s.view_x_max = 154;
    s.y_max = 1300;
    s.daily = {100, -7, 70000};
    s.averages = {31, 31};
    ByteWriter out;
    write_sales_series(out, s);
    const std::string& b = out.bytes();
    ASSERT_EQ(b.size(), 28u + 4u * (3 + 2));
    EXPECT_EQ(b.size(), sales_series_bytes(s));
    // The length is passed explicitly because the bytes contain zeros; without it the string would
    // end at the first of them.
    const std::string golden("\x00\x00\x00\x00\x00\x00\x36\x40"   // 22.0
                             "\x00\x00\x00\x00\x00\x40\x63\x40"   // 154.0
                             "\x00\x00\x00\x00\x00\x50\x94\x40"   // 1300.0
                             "\x03\x00"                           // three days
                             "\x64\x00\x00\x00\xf9\xff\xff\xff\x70\x11\x01\x00"
                             "\x02\x00"                           // two averaged
                             "\x1f\x00\x00\x00\x1f\x00\x00\x00",
                             48);
    EXPECT_EQ(b, golden);

    DailySalesSeries back;
    std::string problem;
    ByteReader in(b);
    ASSERT_TRUE(read_sales_series(in, back, problem)) << problem;
    EXPECT_EQ(back, s);
    // The reader must stop exactly at the end of the record, or whatever follows it would be read
    // from the wrong place.
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(DailySalesSeries, ABadRecordIsRefused) {
    DailySalesSeries s;
    s.daily = {1, 2, 3};
    s.averages = {2, 2};
    ByteWriter out;
    write_sales_series(out, s);
    const std::string good = out.bytes();
    // Returns a copy of the good record with one count replaced, low byte first, so each case
    // differs from a valid record in a single place.
    const auto with_i16 = [&](size_t at, int16_t v) {
        std::string b = good;
        b[at] = static_cast<char>(v & 0xff);
        b[at + 1] = static_cast<char>((v >> 8) & 0xff);
        return b;
    };
    // The day count follows the three doubles at byte 24. The average count comes after that
    // count's two bytes and three days of four bytes, at byte 38.
    const size_t days_at = 24, averages_at = 24 + 2 + 12;
    const struct {
        const char* name;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"a negative day count", with_i16(days_at, -1), "day count"},
        {"a negative average count", with_i16(averages_at, -3), "average count"},
        {"more days than the file holds", with_i16(days_at, 400), "ends in"},
        {"more averages than days", with_i16(averages_at, 4) + std::string(8, '\0'), "average count"},
        {"a cut record", good.substr(0, 30), "ends in"},
        {"no record", std::string(), "ends in"},
    };
    // The padding in the row with four averages supplies the two missing values, so the refusal
    // can only come from the count being larger than the three days. The message is checked too,
    // to show that each record is refused for its own reason.
    for (const auto& c : cases) {
        DailySalesSeries back;
        std::string problem;
        ByteReader in(c.bytes);
        EXPECT_FALSE(read_sales_series(in, back, problem)) << c.name;
        EXPECT_NE(problem.find(c.said), std::string::npos) << c.name << ": " << problem;
    }
}

// ---- the chart window over a recording library

constexpr const char* kParentClass = "DailySalesTestParent";

// The window is driven through a library that records each call as text, so the tests compare
// exact lists of calls in order and need no real chart.
class DailySalesChart : public ::testing::Test {
protected:
    void SetUp() override {
        graphrec::take();
        // The handle the recording library gives out for the next graph; 0 makes the creation
        // fail.
        graphrec::next_graph() = 77;
        plat::WndClass wc;
        wc.class_name = kParentClass;
        plat::register_class(wc);
        parent = plat::create_window(0, kParentClass, "", plat::WS_POPUP, 0, 0, 500, 400, 0, 0, nullptr);
    }
    void TearDown() override {
        plat::destroy_window(parent);
        // One test sets the handle to 0, so it is put back here for the tests that follow.
        graphrec::next_graph() = 77;
    }
    void create() {
        ASSERT_TRUE(chart.Create(parent, 304));
        // Drops the calls made by creation, so that a test's first list starts with its own.
        graphrec::take();
    }
    // The calls of one more day.
    Calls day(double value, bool new_month = false, SimTime today = day_in(3)) {
        // add_sales_day updates the series and reports what changed, and AddDay turns that report
        // into library calls. Because take() also empties the record, each result holds the calls
        // of one day only.
        chart.AddDay(series, add_sales_day(series, value, new_month, today));
        return graphrec::take();
    }

    // Declared before the chart because members are built in this order and the chart is
    // constructed from it.
    GraphLibrary lib = graphrec::recording_library();
    CDailySalesWnd chart{lib};
    DailySalesSeries series;
    plat::Hwnd parent = 0;
};

// The axes start with the view of a new series, X from 0 to 132 and Y from 0 to 1000. Set 101
// takes the days and set 102 the monthly averages, and both are added empty. Destroying the window
// must release the graph.
TEST_F(DailySalesChart, CreationSetsUpTheGraphHidden) {
    ASSERT_TRUE(chart.Create(parent, 304));
    EXPECT_EQ(chart.graph(), 77u);
    EXPECT_FALSE(plat::is_window_visible(chart.hwnd()));
    EXPECT_EQ(plat::get_dlg_ctrl_id(chart.hwnd()), 304);
    EXPECT_EQ(plat::get_parent(chart.hwnd()), parent);
    EXPECT_EQ(graphrec::take(),
              (Calls{"CreateGraph()",
                     "SetMainTitle(\"Daily sales\",0)",
                     "SetMainTitleFont(1,0)",
                     "SetXTitle(\"Time (Work days)\",0)",
                     "SetXTitleFont(1,0)",
                     "SetYTitle(\"Sales (dollars)\",0)",
                     "SetYTitleFont(1,0)",
                     "SetAutoGraphLocation(0,0)",
                     "SetGraphDisplaySpace(100,60,30,80,0)",
                     "SetXMinMaxScale(2,0)",
                     "SetViewXMin(0,0)",
                     "SetViewXMax(132,0)",
                     "SetYMinMaxScale(2,0)",
                     "SetViewYMin(0,0)",
                     "SetViewYMax(1000,0)",
                     "SetXAxisVisible(0,0)",
                     "SetYAxisVisible(0,0)",
                     "SetXTickPos(0,0)",
                     "SetYTickPos(0,0)",
                     "SetXTickScale(1,0)",
                     "SetXTickEach(10,0)",
                     "SetXTickSize(3,0)",
                     "SetYTickScale(1,0)",
                     "SetYTickEach(100,0)",
                     "SetYTickSize(3,0)",
                     "SetXBigTickVisible(0,0)",
                     "SetYBigTickVisible(0,0)",
                     "SetXValPos(0,0)",
                     "SetXValScale(1,0)",
                     "SetYValPos(0,0)",
                     "SetScrollerUnitChange(1)",
                     "SetScrollerSmallChange(1)",
                     "SetScrollerBigChange(5)",
                     "AddEmptyGraphSet(101)",
                     "SetGraphSetColor(101,16711680,0)",
                     "SetGraphSetPointStyle(101,0,0)",
                     "AddEmptyGraphSet(102)",
                     "SetGraphSetColor(102,65280,0)",
                     "SetGraphSetPointStyle(102,0,0)",
                     "SetGraphSetLineWidth(102,3,0)"}));
    plat::destroy_window(chart.hwnd());
    EXPECT_EQ(graphrec::take(), (Calls{"DestroyGraph()"}));
}

// The window reaches past the client area on three sides. For a client of 500 by 400 it is 503 by
// 373, running from -1 to 502 across and from 29 to 402 down.
TEST_F(DailySalesChart, ItCoversItsParentBelowTheTitleStrip) {
    create();
    chart.PlaceInParent();
    const plat::Rect client = plat::client_rect(parent);
    plat::Rect outer = plat::window_rect(chart.hwnd());
    plat::Point corners[2] = {{outer.left, outer.top}, {outer.right, outer.bottom}};
    // window_rect gives screen coordinates, so the corners are converted to the parent's before
    // they are compared.
    plat::map_window_points(0, parent, corners, 2);
    EXPECT_EQ(corners[0].x, -1);
    EXPECT_EQ(corners[0].y, 29);
    EXPECT_EQ(corners[1].x - corners[0].x, client.width() + 3);
    EXPECT_EQ(corners[1].y - corners[0].y, client.height() - 27);
}

// The graph gets the unrounded value. A raised top also resets the tick distance to a tenth of it,
// 130 for 1300, and needs a second redraw. On a day that scrolls, one redraw after the new X
// limits takes the place of the point's own.
TEST_F(DailySalesChart, EachDayDrawsItsPointScrollAndRange) {
    create();
    EXPECT_EQ(day(950.7), (Calls{"AddPoint(101,0,950.7)", "RedrawGraph(5,101)"}));
    EXPECT_EQ(day(1234), (Calls{"AddPoint(101,1,1234)", "RedrawGraph(5,101)", "SetViewYMax(1300,0)",
                                "SetYTickEach(130,0)", "RedrawGraph(1,101)"}));
    // Days 2 to 132 fill the view to its end, so that the next one scrolls.
    for (int i = 2; i < 133; ++i) day(10);
    EXPECT_EQ(day(10), (Calls{"AddPoint(101,133,10)", "SetViewXMin(22,0)", "SetViewXMax(154,0)",
                              "RedrawGraph(1,101)"}));
}

// 10, 20 and 30 average 20, drawn once for each day. At the second change 5 and 7 average 6, and
// the line starts again at x 2, where the old level ended, which makes the step vertical. The
// label stands half a day to the right of the reference line, and both names carry the mark
// number.
TEST_F(DailySalesChart, AMonthChangeDrawsTheLevelLineReferenceAndLabel) {
    create();
    day(10);
    day(20);
    EXPECT_EQ(day(30, true, day_in(2)),
              (Calls{"AddPoint(101,2,30)", "RedrawGraph(5,101)", "AddPoint(102,0,20)", "AddPoint(102,1,20)",
                     "AddPoint(102,2,20)", "AddRef(\"ref3\",2,0,3,0,0,0,0,128,0)",
                     "AddLabel(\"label3\",\"January 2027\",2,0.5,392,128,0)", "RedrawGraph(2,-1)"}));
    day(5);
    // January: the month closed is December of the year before; the level line steps at day 2.
    EXPECT_EQ(day(7, true, day_in(1, 128)),
              (Calls{"AddPoint(101,4,7)", "RedrawGraph(5,101)", "AddPoint(102,2,6)", "AddPoint(102,3,6)",
                     "AddPoint(102,4,6)", "AddRef(\"ref5\",2,0,3,2,0,0,0,128,0)",
                     "AddLabel(\"label5\",\"December 2027\",2,2.5,392,128,0)", "RedrawGraph(2,-1)"}));
}

// Each list is sent point by point from x 0, and the two may differ in length, as the current
// month has no average yet. The tick distance is again a tenth of the top.
TEST_F(DailySalesChart, LoadedSeriesGoToTheGraphWithTheirYRange) {
    create();
    series.daily = {100, 2500};
    series.averages = {1300};
    series.y_max = 3000;
    series.view_x_max = 500;  // the X view waits for the next scroll
    chart.LoadSeries(series);
    EXPECT_EQ(graphrec::take(), (Calls{"AddPoint(101,0,100)", "AddPoint(101,1,2500)", "AddPoint(102,0,1300)",
                                       "SetViewYMax(3000,0)", "SetYTickEach(300,0)"}));
}

TEST_F(DailySalesChart, WithoutAGraphTheSeriesAreKeptAndNothingIsCalled) {
    graphrec::next_graph() = 0;
    // Has to be in place before Create, since the message comes up during that call.
    const ScopedMessageBoxScripting scripted_boxes;
    ASSERT_TRUE(chart.Create(parent, 304));
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "Fail to create graph");
    EXPECT_EQ(graphrec::take(), (Calls{"CreateGraph()"}));
    // With no graph the day makes no library call, but the series is still updated: 1234 is stored
    // and the top rises to 1300, as checked below.
    EXPECT_TRUE(day(1234, true, day_in(2)).empty());
    chart.LoadSeries(series);
    EXPECT_TRUE(graphrec::take().empty());
    EXPECT_EQ(series.daily, (std::vector<int32_t>{1234}));
    EXPECT_DOUBLE_EQ(series.y_max, 1300);
    plat::destroy_window(chart.hwnd());
    // No graph was made, so none may be destroyed.
    EXPECT_TRUE(graphrec::take().empty());
}

}  // namespace
