// The time chart: series laid out one per slot with titles that follow their slots, a month
// axis from the clock's working days, and bookmarks at the current day.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "controls/graph_clock.h"
#include "controls/time_chart_wnd.h"
#include "graph_library_recorder.h"
#include "plat/capture.h"
#include "plat/gdi.h"

namespace {

using Calls = std::vector<std::string>;

// Gives every month a different length, so an axis that starts at the wrong month or skips one
// shows up in the sums.
class DaysClock : public GraphClock {
public:
    bool is_new_month() const override { return false; }
    // January 20 days, February 21, ..., December 31.
    int16_t working_days_in_month(int16_t month) const override { return static_cast<int16_t>(month + 19); }
};

// Opens members of the chart to the tests. They place series by index with AddSeries and set the
// count themselves, and ShowSeries is then expected to handle that many.
class TestTimeChart : public CTimeChartWnd {
public:
    using CTimeChartWnd::CTimeChartWnd;
    void set_series_count(int32_t n) { m_series_count = n; }
    double default_y_max(int32_t slot) const { return m_default_y_max[slot]; }
};

inline constexpr const char* kParentClass = "TimeChartTestParent";

// A popup without a border at the origin, so window and client coordinates agree and sizes can be
// compared directly.
plat::Hwnd make_parent(int width = 640, int height = 400) {
    plat::WndClass wc;
    wc.class_name = kParentClass;
    wc.background = plat::get_stock_object(plat::WHITE_BRUSH);
    plat::register_class(wc);
    return plat::create_window(0, kParentClass, "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, width, height, 0, 0,
                               nullptr);
}

class TimeChartTest : public ::testing::Test {
protected:
    GraphLibrary lib = graphrec::recording_library();
    // lib is declared before the chart because the chart is constructed from it.
    TestTimeChart chart{lib};
    DaysClock clock;
    plat::Hwnd parent = 0;

    // The recorder and the clock are global, so their state is set afresh for each test. The clock
    // is in place before the chart is created.
    void SetUp() override {
        graphrec::take();
        graphrec::next_graph() = 77;
        graphrec::slot_rect_shift() = 0;
        set_graph_clock(&clock);
        parent = make_parent();
        ASSERT_TRUE(chart.Create(parent, 5, {0, 0, 500, 380}, plat::WS_VISIBLE));
        // Three series: ids 201..203, all in slot 0 at first, ranges 0..1000.
        const char* names[] = {"Sales", "Cash", "Backlog"};
        // The maxima are 500, 1000 and 1500, different for each series, so a range given to the
        // wrong slot is noticed.
        for (int i = 0; i < 3; ++i)
            chart.AddSeries(i, 201 + i, 0, plat::rgb(0, 0, 255), names[i], 0, 500.0 * (i + 1), 0, 0, 0, 0);
        chart.set_series_count(3);
        // take returns the recorded calls and clears them. Dropping those from Create and
        // AddSeries leaves a test with its own calls.
        graphrec::take();
    }
    void TearDown() override {
        // The global clock points at a member of this fixture and must be cleared before that
        // member is gone.
        set_graph_clock(nullptr);
        plat::destroy_window(parent);
        graphrec::slot_rect_shift() = 0;
    }
};

// Slots follow the order of the AddShownSeries calls, not the series index: 203 was added first
// and gets slot 0, 201 gets slot 1.
TEST_F(TimeChartTest, ShowSeriesGivesEachShownSeriesASlotATitleAndItsRange) {
    chart.AddShownSeries(203);
    chart.AddShownSeries(201);
    chart.AddPoint(0, 537);  // series 201 widens to 600 while in slot 0
    graphrec::take();
    chart.ShowSeries();
    const Calls calls = graphrec::take();
    // A series is drawn by three graph sets: its id, id + 1000 and id + 10000. All nine are hidden
    // and the old titles removed before the slots are laid out again. The tick distance is half
    // the maximum, 750 for 1500 and 300 for 600.
    const Calls expected = {
        "SetGraphSetVisible(201,0,0)", "SetGraphSetVisible(1201,0,0)", "SetGraphSetVisible(10201,0,0)",
        "SetGraphSetVisible(202,0,0)", "SetGraphSetVisible(1202,0,0)", "SetGraphSetVisible(10202,0,0)",
        "SetGraphSetVisible(203,0,0)", "SetGraphSetVisible(1203,0,0)", "SetGraphSetVisible(10203,0,0)",
        "RemoveAllLabels()", "SetGraphSlots(2,0)",
        // slot 0: series 203, never widened, its default range; while it is the only series in a
        // slot the range goes to the graph's own Y view
        "SetGraphSetSlot(203,0,0)", "SetGraphSetSlot(1203,0,0)", "SetGraphSetSlot(10203,0,0)",
        "SetGraphSetVisible(203,1,0)", "SetGraphSetVisible(1203,1,0)", "SetGraphSetVisible(10203,1,0)",
        "GetSlotRect(0)", "AddLabel(\"203\",\"Backlog\",0,10,26,0,0)", "SetViewYMin(0,0)",
        "SetViewYMax(1500,0)", "SetYTickEach(750,0)", "RedrawGraph(1,0)",
        // slot 1: series 201 with its range 0..600
        "SetGraphSetSlot(201,1,0)", "SetGraphSetSlot(1201,1,0)", "SetGraphSetSlot(10201,1,0)",
        "SetGraphSetVisible(201,1,0)", "SetGraphSetVisible(1201,1,0)", "SetGraphSetVisible(10201,1,0)",
        "GetSlotRect(1)", "AddLabel(\"201\",\"Sales\",0,10,126,0,0)", "SetSlotViewYMin(1,0,0)",
        "SetSlotViewYMax(1,600,0)", "SetSlotYTickEach(1,300,0)", "RedrawGraph(1,0)", "RedrawGraph(1,-1)"};
    EXPECT_EQ(calls, expected);
    // Series 202 was not shown, so it loses the slot 0 it was given in SetUp.
    EXPECT_EQ(chart.series(1).slot, -1);
    EXPECT_EQ(chart.series(2).slot, 0);
    EXPECT_EQ(chart.default_y_max(0), 1500);
    // The default stays at the 500 passed to AddSeries, although the widened 600 is what the graph
    // was given.
    EXPECT_EQ(chart.default_y_max(1), 500);
}

// The slot count does not drop to 0 when no series is shown, and the final redraw still happens.
TEST_F(TimeChartTest, WithNothingShownOneSlotRemains) {
    chart.ShowSeries();
    const Calls calls = graphrec::take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetGraphSlots(1,0)"), calls.end());
    // Calling back on an empty vector is undefined, so this check is fatal.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "RedrawGraph(1,-1)");
}

TEST_F(TimeChartTest, TitlesFollowTheirSlotsOnResize) {
    chart.AddShownSeries(202);
    chart.ShowSeries();
    graphrec::take();
    // Moves the recorded slot rectangle down by 30, so the title's y must go from 26 to 56. The
    // exact list also shows that the title is moved, not created again.
    graphrec::slot_rect_shift() = 30;
    plat::move_window(chart.hwnd(), 0, 0, 400, 300, true);
    EXPECT_EQ(graphrec::take(), (Calls{"GetSlotRect(0)", "SetLabelXY(\"202\",10,56,0)"}));
}

// The axis holds 14 running totals starting at 0: 0 + 30 = 30, + 31 = 61, then January's 20 gives
// 81 and February's 21 gives 102. The month wraps from December to January on the way.
TEST_F(TimeChartTest, MonthsCountTheClocksWorkingDaysFromTheMonthAfterTheFirst) {
    chart.SetMonths(10);  // month 10 counted from 0: November 30, December 31, January 20, ...
    EXPECT_EQ(graphrec::take(), (Calls{"SetXValFirstMonth(10,0)",
                                       "SetXValMonths(\"0 30 61 81 102 124 147 171 196 222 249 277 306 336\",100,0)"}));
    // Without a clock a month counts as 0 days, so the totals stay at 0 and no null pointer is
    // followed.
    set_graph_clock(nullptr);
    chart.SetMonths(0);
    const auto taken = graphrec::take();
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back(), "SetXValMonths(\"0 0 0 0 0 0 0 0 0 0 0 0 0 0\",100,0)");
}

// The day is the number of points in the series at index 7. Twelve points go there and none to the
// others, so the 12 in the recorded call can come from nowhere else. The argument 2 is passed on
// as the fourth value.
TEST_F(TimeChartTest, ABookmarkStandsAtTheDayCountOfTheEighthSeries) {
    for (int i = 3; i < 8; ++i) chart.AddSeries(i, 201 + i, -1, 0, "x", 0, 1, 0, 0, 0, 0);
    for (int d = 0; d < 12; ++d) chart.AddPoint(7, d);
    graphrec::take();
    chart.AddBookmark(2);
    EXPECT_EQ(graphrec::take(), (Calls{"AddBookmark(12,12,\"\",2,1)"}));
}

// With a parent of 640 by 400 the chart becomes 530 by 400. The client rectangle starts at 0, so
// its right and bottom are also its width and height.
TEST_F(TimeChartTest, PlaceTakesTheParentsClientRightOf110) {
    chart.Place();
    const plat::Rect r = plat::window_rect(chart.hwnd());
    const plat::Rect p = plat::client_rect(parent);
    EXPECT_EQ(r.right - r.left, p.right - 110);
    EXPECT_EQ(r.bottom - r.top, p.bottom);
}

// The real library under the chart: the configured look, three slots with titles.
TEST(TimeChartLook, ConfiguresTheRealGraphWithItsMarginsAndSlots) {
    DaysClock clock;
    set_graph_clock(&clock);
    const plat::Hwnd parent = make_parent(700, 420);
    {
        // Built without a library argument, unlike the fixture's chart. The inner block destroys
        // the chart before its parent window goes and the clock is cleared.
        TestTimeChart chart;
        ASSERT_TRUE(chart.Create(parent, 5, {0, 0, 590, 420}, plat::WS_VISIBLE));
        const char* names[] = {"Sales", "Cash", "Backlog"};
        for (int i = 0; i < 3; ++i) {
            chart.AddSeries(i, 201 + i, -1, plat::rgb(0, 0, 255 - 100 * i), names[i], 0, 1000, 0, 0, 1, 0);
            chart.AddShownSeries(201 + i);
        }
        // Fills indexes 3 to 7 with series that are not shown. Index 7 is needed because
        // AddBookmark takes its day from there.
        for (int i = 3; i < 8; ++i) chart.AddSeries(i, 301 + i, -1, 0, "x", 0, 1000, 0, 0, 0, 0);
        chart.set_series_count(8);
        chart.ShowSeries();
        chart.SetMonths(0);
        for (int d = 0; d < 60; ++d) {
            // The varying part is at most 89, so the highest possible value is 300 + 400 + 89 * 3
            // = 967. The points stay inside the range 0 to 1000 and do not widen it.
            for (int i = 0; i < 3; ++i) chart.AddPoint(i, 300 + 200 * i + (d * 37 % 90) * (i + 1));
            chart.AddPoint(7, d);
            chart.ScrollX(d);
        }
        chart.AddBookmark(0);
        plat::Rect display;
        KtpGetGraphDisplayRect(chart.graph(), &display);
        // The plot keeps 60 pixels free at the left and 30 at the top and right, so for a chart
        // 590 wide it ends at 560.
        EXPECT_EQ(display.left, 60);
        EXPECT_EQ(display.top, 30);
        EXPECT_EQ(display.right, 590 - 30);
        plat::Rect slot0, slot2;
        KtpGetSlotRect(chart.graph(), 0, &slot0);
        KtpGetSlotRect(chart.graph(), 2, &slot2);
        EXPECT_LT(slot0.bottom, slot2.top);
        // Saves a picture for viewing when the variable names a folder. No check depends on it.
        if (const char* dir = std::getenv("VOSK_PNG_DIR"))
            plat::save_window_png(chart.hwnd(), (std::string(dir) + "/time_chart.png").c_str());
    }
    plat::destroy_window(parent);
    set_graph_clock(nullptr);
}

}  // namespace
