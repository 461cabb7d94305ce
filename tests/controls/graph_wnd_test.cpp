// The graph window against a recording stand-in of the charting library: which calls each
// operation makes, in which order, and what the window keeps of its series.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "controls/graph_clock.h"
#include "controls/graph_wnd.h"
#include "graph_library_recorder.h"
#include "plat/msgbox.h"
#include "scoped_message_box_scripting.h"

namespace {

using Calls = std::vector<std::string>;

// The month border is a plain switch: a test sets new_month before the AddPoint that is to close a
// month and clears it afterwards, since nothing here resets it.
class ScriptedGraphClock : public GraphClock {
public:
    bool new_month = false;
    bool is_new_month() const override { return new_month; }
    int16_t working_days_in_month(int16_t month) const override { return static_cast<int16_t>(month + 18); }
};

// Gives the tests write access to protected state of the window, so that they can start from a
// known count, view or default range without going through other operations.
class TestGraphWnd : public CGraphWnd {
public:
    using CGraphWnd::CGraphWnd;
    // Needed because AddSeries leaves the count alone; a test that skips this has series the
    // window does not count.
    void set_series_count(int32_t n) { m_series_count = n; }
    void set_view(double min, double max) {
        m_view_x_min = min;
        m_view_x_max = max;
    }
    void set_default_range(int32_t slot, double min, double max) {
        m_default_y_min[slot] = min;
        m_default_y_max[slot] = max;
    }
};

inline constexpr const char* kParentClass = "GraphWndTestParent";

// The window is created without WS_VISIBLE and is never shown, so the graph windows live inside a
// hidden parent.
plat::Hwnd make_parent() {
    plat::WndClass wc;
    wc.class_name = kParentClass;
    plat::register_class(wc);
    return plat::create_window(0, kParentClass, "", plat::WS_POPUP, 0, 0, 400, 300, 0, 0, nullptr);
}

class GraphWndTest : public ::testing::Test {
protected:
    // Declared before wnd because members are initialised in order and the window is constructed
    // from this table.
    GraphLibrary lib = graphrec::recording_library();
    TestGraphWnd wnd{lib};
    ScriptedGraphClock clock;
    plat::Hwnd parent = 0;

    void SetUp() override {
        // The log and the recorder's settings outlast a test, so leftovers of the previous one are
        // dropped before the window does anything.
        graphrec::take();
        graphrec::next_graph() = 77;
        graphrec::on_destroy_graph() = nullptr;
        set_graph_clock(&clock);
        parent = make_parent();
    }
    void TearDown() override {
        // The clock is a member of the fixture, so the global pointer to it must be cleared before
        // the fixture goes. The hook is cleared below for the same reason: it may refer to local
        // variables of the test.
        set_graph_clock(nullptr);
        plat::destroy_window(parent);
        graphrec::on_destroy_graph() = nullptr;
    }
    void create() {
        // A failed ASSERT leaves only this helper, not the test that called it. The calls made by
        // creation are thrown away, so later comparisons start empty.
        ASSERT_TRUE(wnd.Create(parent, 1000, {0, 0, 300, 200}, plat::WS_VISIBLE));
        graphrec::take();
    }
    // Series of ids 101.. in slots as given, the count set; the calls forgotten.
    void add_series(const std::vector<int32_t>& slots, int32_t monthly = 0) {
        // Row i gets the id 101 + i; a slot of -1 means the series has none. With {0, -1}, row 0
        // is set 101 in slot 0 and row 1 is set 102 without a slot. All have the default range 0
        // to 1000.
        for (size_t i = 0; i < slots.size(); ++i) {
            wnd.AddSeries(static_cast<int32_t>(i), 101 + static_cast<int32_t>(i), slots[i], plat::rgb(0, 0, 255),
                          "Cash", 0, 1000, 1, 3, monthly, 0);
        }
        wnd.set_series_count(static_cast<int32_t>(slots.size()));
        graphrec::take();
    }
};

TEST_F(GraphWndTest, CreationMakesTheGraphAndTurnsTheTracerOnForTheLeftButton) {
    create();
    // (taken by create(); make again to see them)
    TestGraphWnd second{lib};
    // A second window is needed because create() has already dropped the calls of the first.
    ASSERT_TRUE(second.Create(parent, 1001, {0, 0, 300, 200}, 0));
    EXPECT_EQ(graphrec::take(), (Calls{"CreateGraph()", "SetTracerLineVisible(1)", "SetTracerLineActive(0)",
                                       "SetTracerLineType(2)", "SetTracerValVisible(1)", "SetTracerValActive(0)",
                                       "SetTracerValType(2)"}));
    EXPECT_EQ(second.graph(), 77u);
    // Slots 0 and 2 begin with a maximum of 1000, while slot 3 begins at 0.
    EXPECT_EQ(second.slot_y_max(0), 1000);
    EXPECT_EQ(second.slot_y_max(2), 1000);
    EXPECT_EQ(second.slot_y_max(3), 0);
    // Double clicks reach a window only if its class has CS_DBLCLKS, and a zero background brush
    // means that Windows does not erase the window before painting.
    EXPECT_EQ(plat::get_class_long(second.hwnd(), plat::GCL_STYLE) & plat::CS_DBLCLKS, plat::CS_DBLCLKS);
    EXPECT_EQ(plat::get_class_long(second.hwnd(), plat::GCL_HBRBACKGROUND), 0u);
}

TEST_F(GraphWndTest, AFailedGraphIsReportedAndCreationGoesOn) {
    // Makes the recorder answer a null handle, which the window takes as a failed creation; Create
    // itself still succeeds.
    graphrec::next_graph() = 0;
    const ScopedMessageBoxScripting scripted_boxes;
    ASSERT_TRUE(wnd.Create(parent, 1000, {0, 0, 300, 200}, 0));
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "Fail to create graph");
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, plat::app_title());
    // One CreateGraph and the six tracer calls, the same seven as in a successful creation.
    EXPECT_EQ(graphrec::take().size(), 7u);  // the tracer settings still go to the (harmless) library
    EXPECT_EQ(wnd.graph(), 0u);
}

TEST_F(GraphWndTest, ASeriesIsThreeSetsReferenceDailyAndMonthlyAverageInOneSlot) {
    create();
    // The set ids are derived from the series id 105: the reference is 10000 + 105, the average
    // 1000 + 105. The colour rgb(1, 2, 3) is logged as 1 + 2 * 256 + 3 * 65536 = 197121, and the
    // reference's 8421504 is 128 in all three parts. Only the daily set gets the point style 3 and
    // size 4.
    wnd.AddSeries(4, 105, 2, plat::rgb(1, 2, 3), "WIP", -5, 50, 3, 4, 1, 0);
    EXPECT_EQ(graphrec::take(),
              (Calls{"AddEmptyGraphSet(10105)", "SetGraphSetLineWidth(10105,2,0)",
                     "SetGraphSetColor(10105,8421504,0)", "SetGraphSetPointStyle(10105,0,0)",
                     "SetGraphSetSlot(10105,2,0)", "AddEmptyGraphSet(105)", "SetGraphSetLineWidth(105,2,0)",
                     "SetGraphSetColor(105,197121,0)", "SetGraphSetPointStyle(105,3,0)",
                     "SetGraphSetPointSize(105,4,0)", "SetGraphSetSlot(105,2,0)", "AddEmptyGraphSet(1105)",
                     "SetGraphSetLineWidth(1105,2,0)", "SetGraphSetColor(1105,0,0)",
                     "SetGraphSetPointStyle(1105,0,0)", "SetGraphSetSlot(1105,2,0)"}));
    const GraphSeries& s = wnd.series(4);
    EXPECT_EQ(s.name, "WIP");
    EXPECT_EQ(s.slot, 2);
    EXPECT_EQ(s.default_y_min, -5);
    EXPECT_EQ(s.default_y_max, 50);
    // The range reached so far starts at 0 to 0 and is kept apart from the default range of -5 to
    // 50.
    EXPECT_EQ(s.y_min, 0);
    EXPECT_EQ(s.y_max, 0);
    EXPECT_EQ(wnd.series_count(), 0);  // adding a series does not count it
}

// The result lies strictly above the value, so 1000 goes to 1100 and does not stay. The second
// argument sets the step: 95 with a span of 5 goes to 96. A negative span works too, as 37 with
// -37 goes to 40. The expected results are whole numbers that a double holds exactly, so they can
// be compared with ==.
TEST(GraphRoundUp, TakesTheMultipleOfAPowerOfTenJustAboveTheValue) {
    struct Case {
        double v, span, expected;
    };
    const Case cases[] = {
        {537, 537, 600}, {120, 120, 130}, {9, 9, 10},       {37, -37, 40},     {0.5, 0.5, 1},
        {1000, 1000, 1100}, {95, 5, 96}, {2.5e9, 2.5e9, 3e9},
    };
    for (const Case& c : cases) EXPECT_EQ(round_up(c.v, c.span), c.expected) << c.v << " " << c.span;
}

TEST_F(GraphWndTest, AValueAboveTheRangeWidensTheGraphsOwnViewWhenOneSeriesHasASlot) {
    create();
    add_series({0, -1});
    // The value is compared with the series' own range, which starts at 0, and not with the slot's
    // starting maximum of 1000. So 537 triggers a change: the maximum becomes 600 and the tick
    // step (600 - 0) / 2 = 300.
    wnd.AddPoint(0, 537);
    EXPECT_EQ(graphrec::take(), (Calls{"AddPoint(101,0,537)", "SetViewYMax(600,0)", "SetYTickEach(300,0)",
                                       "RedrawGraph(1,0)"}));
    EXPECT_EQ(wnd.series(0).y_max, 600);
    EXPECT_EQ(wnd.slot_y_max(0), 600);
    wnd.AddPoint(0, 400);  // inside: only the point
    EXPECT_EQ(graphrec::take(), (Calls{"AddPoint(101,1,400)"}));
    // The minimum is rounded away from zero, -37 to -40, and the step follows the whole range:
    // (600 + 40) / 2 = 320.
    wnd.AddPoint(0, -37);
    EXPECT_EQ(graphrec::take(), (Calls{"AddPoint(101,2,-37)", "SetViewYMin(-40,0)", "SetYTickEach(320,0)",
                                       "RedrawGraph(1,0)"}));
    EXPECT_EQ(wnd.slot_y_min(0), -40);
}

TEST_F(GraphWndTest, WithSeveralSlotsTheRangeGoesToTheSlotAndASlotlessSeriesOnlyRemembersIt) {
    create();
    add_series({0, 1, -1});
    // Two series have slots, so the slot's own setters are used: 120 rounds up to 130 and the step
    // is 130 / 2 = 65.
    wnd.AddPoint(1, 120);
    EXPECT_EQ(graphrec::take(), (Calls{"AddPoint(102,0,120)", "SetSlotViewYMax(1,130,0)",
                                       "SetSlotYTickEach(1,65,0)", "RedrawGraph(1,0)"}));
    // Without a slot there is no axis to change, so only the point is sent; the range of 10 is
    // still stored in the series.
    wnd.AddPoint(2, 9);
    EXPECT_EQ(graphrec::take(), (Calls{"AddPoint(103,0,9)"}));
    EXPECT_EQ(wnd.series(2).y_max, 10);
}

TEST_F(GraphWndTest, MonthlyAveragesStepAtTheMonthsBorder) {
    create();
    add_series({0, 1}, 1);
    for (int v : {10, 20}) wnd.AddPoint(0, v);
    // The flag is set before the closing day is added, and that day still counts towards the
    // ending month: (10 + 20 + 30) / 3 = 20, written for days 0 to 2.
    clock.new_month = true;
    wnd.AddPoint(0, 30);
    clock.new_month = false;
    Calls calls = graphrec::take();
    // Only the tail is compared; the daily points and range changes come before it.
    EXPECT_EQ(Calls(calls.end() - 4, calls.end()),
              (Calls{"AddPoint(1101,0,20)", "AddPoint(1101,1,20)", "AddPoint(1101,2,20)", "RedrawGraph(2,-1)"}));
    for (int v : {40, 50}) wnd.AddPoint(0, v);
    clock.new_month = true;
    // The average is (40 + 50 + 61) / 3 = 50 with the fraction dropped. It is drawn from day 2,
    // the last day of the previous month, so the line has both 20 and 50 at x = 2 and rises
    // vertically there.
    wnd.AddPoint(0, 61);
    calls = graphrec::take();
    EXPECT_EQ(Calls(calls.end() - 5, calls.end()),
              (Calls{"AddPoint(1101,2,50)", "AddPoint(1101,3,50)", "AddPoint(1101,4,50)", "AddPoint(1101,5,50)",
                     "RedrawGraph(2,-1)"}));
    // The stored averages hold one value per day: day 2 keeps 20 although the library got a second
    // point for it.
    EXPECT_EQ(wnd.series(0).averages, (std::vector<int32_t>{20, 20, 20, 50, 50, 50}));
}

TEST_F(GraphWndTest, AveragesSumBeyondThirtyTwoBitsAndOnlyFlaggedSeriesAverage) {
    create();
    wnd.AddSeries(0, 101, 0, 0, "A", 0, 1000, 0, 0, 1, 0);
    wnd.AddSeries(1, 102, 1, 0, "B", 0, 1000, 0, 0, 0, 0);
    wnd.set_series_count(2);
    // The two values add up to 4000000000, above the 32-bit limit of 2147483647, while their
    // average fits again; a 32-bit sum would spoil the result.
    wnd.AddPoint(0, 2.0e9);
    clock.new_month = true;
    wnd.AddPoint(0, 2.0e9);
    wnd.AddPoint(1, 5);
    EXPECT_EQ(wnd.series(0).averages, (std::vector<int32_t>{2000000000, 2000000000}));
    // The average set of series 102 would be 1102; as its monthly flag is 0, no such call may
    // appear even though the month has ended.
    for (const std::string& call : graphrec::take()) EXPECT_EQ(call.find("AddPoint(1102"), std::string::npos) << call;
    EXPECT_TRUE(wnd.series(1).averages.empty());
}

TEST_F(GraphWndTest, WithoutAClockNoMonthBegins) {
    create();
    add_series({0}, 1);
    // With no clock set, AddPoint has to work without asking for the month and treats the day as
    // an ordinary one.
    set_graph_clock(nullptr);
    wnd.AddPoint(0, 5);
    EXPECT_TRUE(wnd.series(0).averages.empty());
}

TEST_F(GraphWndTest, ValuesAreKeptPastFifteenHundredDaysAndHeldInsideThirtyTwoBits) {
    create();
    add_series({0});
    for (int i = 0; i < 1600; ++i) wnd.AddPoint(0, i);
    // Values outside 32 bits are held at the nearest limit instead of wrapping, so 1.0e12 is kept
    // as INT32_MAX.
    wnd.AddPoint(0, 1.0e12);
    wnd.AddPoint(0, -1.0e12);
    const GraphSeries& s = wnd.series(0);
    ASSERT_EQ(s.days.size(), 1602u);
    EXPECT_EQ(s.days[1599], 1599);
    EXPECT_EQ(s.days[1600], INT32_MAX);
    EXPECT_EQ(s.days[1601], INT32_MIN);
    int added = 0;
    // rfind with position 0 tests for a prefix, and each match adds 1. The comma after 101 keeps
    // longer ids from matching.
    for (const std::string& call : graphrec::take()) added += call.rfind("AddPoint(101,", 0) == 0;
    EXPECT_EQ(added, 1602);  // every day reaches the library
}

TEST_F(GraphWndTest, TheXViewMovesBy22DaysOnceTheDaysPassItElseTheNewestSegmentsAreDrawn) {
    create();
    add_series({0, 1, -1});
    wnd.set_view(0, 22);
    // Day 22 equals the view's maximum and does not pass it, so the view stays and each series is
    // redrawn by its id, the one without a slot included. Day 23 then moves both ends by 22, from
    // 0..22 to 22..44, with one full redraw.
    wnd.ScrollX(22);
    EXPECT_EQ(graphrec::take(), (Calls{"RedrawGraph(5,101)", "RedrawGraph(5,102)", "RedrawGraph(5,103)"}));
    wnd.ScrollX(23);
    EXPECT_EQ(graphrec::take(), (Calls{"SetViewXMin(22,0)", "SetViewXMax(44,0)", "RedrawGraph(1,0)"}));
    EXPECT_EQ(wnd.view_x_min(), 22);
    EXPECT_EQ(wnd.view_x_max(), 44);
}

TEST_F(GraphWndTest, SlotRangesSetMinimumMaximumAndStepThenRedraw) {
    create();
    add_series({0, 1});
    wnd.set_default_range(1, -100, 300);
    // Equal bounds of 0 and 0 ask for the slot's default range, here -100 to 300, with a step of
    // (300 + 100) / 2 = 200.
    wnd.SetSlotRange(1, 0, 0);
    EXPECT_EQ(graphrec::take(), (Calls{"SetSlotViewYMin(1,-100,0)", "SetSlotViewYMax(1,300,0)",
                                       "SetSlotYTickEach(1,200,0)", "RedrawGraph(1,0)"}));
    wnd.SetSlotRange(0, 10, 50);
    EXPECT_EQ(graphrec::take(), (Calls{"SetSlotViewYMin(0,10,0)", "SetSlotViewYMax(0,50,0)",
                                       "SetSlotYTickEach(0,20,0)", "RedrawGraph(1,0)"}));
    // Taking series 1 out of its slot changes which setters the next range goes through, from the
    // slot's to the graph's.
    wnd.SetSeriesSlot(1, -1);  // one series left in a slot: the graph's own view
    graphrec::take();
    wnd.SetSlotRange(0, 0, 400);
    EXPECT_EQ(graphrec::take(),
              (Calls{"SetViewYMin(0,0)", "SetViewYMax(400,0)", "SetYTickEach(200,0)", "RedrawGraph(1,0)"}));
    // A slot number outside the table is ignored without any call, not even a redraw.
    wnd.SetSlotRange(20, 0, 1);  // beyond the slot table
    EXPECT_TRUE(graphrec::take().empty());
}

TEST_F(GraphWndTest, SlotVisibilityAndTickChangesReachAllThreeSets) {
    create();
    add_series({0, 1});
    // The change goes to the daily, average and reference sets alike, even though this series was
    // added without monthly averages.
    wnd.SetSeriesSlot(1, 2);
    EXPECT_EQ(graphrec::take(),
              (Calls{"SetGraphSetSlot(102,2,0)", "SetGraphSetSlot(1102,2,0)", "SetGraphSetSlot(10102,2,0)"}));
    EXPECT_EQ(wnd.series(1).slot, 2);
    wnd.SetSeriesVisible(0, 0);
    EXPECT_EQ(graphrec::take(), (Calls{"SetGraphSetVisible(101,0,0)", "SetGraphSetVisible(1101,0,0)",
                                       "SetGraphSetVisible(10101,0,0)"}));
    // The divisor splits the range of 1000 into steps of 1000 / 4 = 250; no redraw follows.
    wnd.SetTickDivisor(4);
    EXPECT_EQ(graphrec::take(), (Calls{"SetSlotYTickEach(0,250,0)", "SetSlotYTickEach(1,250,0)"}));
    EXPECT_EQ(wnd.SlotsInUse(), 2);
}

TEST_F(GraphWndTest, AnUnknownSetIdMakesNoCall) {
    create();
    add_series({0});
    wnd.AddPointById(999, 5);
    EXPECT_TRUE(graphrec::take().empty());
    EXPECT_EQ(wnd.FindSeries(999), -1);
    wnd.AddPointById(101, 5);
    // Only the first call is checked, because the first point above 0 also brings range calls
    // after it.
    EXPECT_EQ(graphrec::take().front(), "AddPoint(101,0,5)");
}

TEST_F(GraphWndTest, DestructionReleasesEveryValueBeforeTheGraphGoes) {
    create();
    add_series({0, 1, 2, -1, -1, -1, -1, -1}, 1);
    for (int row = 0; row < 8; ++row) wnd.AddPoint(row, 7);
    EXPECT_EQ(wnd.GetDayCount(), 1);
    // Starts as false, so the test also fails if the hook never runs.
    bool released_first = false;
    graphrec::on_destroy_graph() = [&] {
        released_first = true;
        // Capacity is checked rather than size, because clear() would leave a vector empty but
        // still holding its memory.
        for (int row = 0; row < 8; ++row) released_first = released_first && wnd.series(row).days.capacity() == 0;
    };
    plat::destroy_window(wnd.hwnd());
    EXPECT_TRUE(released_first);
    const auto taken = graphrec::take();
    ASSERT_FALSE(taken.empty());
    // Nothing may reach the library after the graph is destroyed.
    EXPECT_EQ(taken.back(), "DestroyGraph()");
}

TEST_F(GraphWndTest, ABookmarkDoubleClickIsAnsweredWithZero) {
    create();
    double bookmark[2] = {3, 40};
    // The message carries a pointer to two doubles. send_message returns only after the window has
    // handled it, so a local array lives long enough.
    EXPECT_EQ(plat::send_message(wnd.hwnd(), 0x5D8, 1, reinterpret_cast<plat::LParam>(bookmark)), 0);
    EXPECT_TRUE(graphrec::take().empty());
}

}  // namespace
