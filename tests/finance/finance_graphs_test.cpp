// The finance graphs: the summary graphs' series, slots, titles and daily points, and the
// profit graph's monthly points and ranges, against a recording charting library; what the
// model hands them; the daily operating expense.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "../controls/graph_library_recorder.h"
#include "bitmap_pixels.h"
#include "department_host_stand_in.h"
#include "finance/finance_view.h"
#include "finance/graph_slots.h"
#include "finance/profit_graph_dlg.h"
#include "finance/summary_graph_wnd.h"
#include "finance_fixture.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/gdi.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "scoped_message_box_scripting.h"

namespace {

using graphrec::calls;

// The recorded calls that start with one of the prefixes, in order.
std::vector<std::string> recorded(std::initializer_list<const char*> prefixes) {
    // The outer loop runs over the calls, so the result keeps their order whatever the order of
    // the prefixes. A call that matches two prefixes would be listed twice.
    std::vector<std::string> out;
    for (const std::string& c : calls())
        for (const char* p : prefixes)
            if (c.rfind(p, 0) == 0) out.push_back(c);
    return out;
}

// Gives the graph windows a visible parent of 720 x 500 pixels, with no parent of its own. The
// test fixtures destroy it in TearDown().
plat::Hwnd make_parent() {
    plat::WndClass wc;
    wc.class_name = "FinanceGraphsParent";
    wc.background = plat::get_stock_object(plat::WHITE_BRUSH);
    plat::register_class(wc);
    return plat::create_window(0, "FinanceGraphsParent", "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 720, 500, 0, 0,
                               nullptr);
}

class SummaryGraph : public ::testing::Test {
protected:
    // The recorder is cleared before Create(), so a test that looks at creation finds those calls
    // and nothing older. A failed assertion here keeps the test body from running.
    void SetUp() override {
        // A handle other than 0 lets the creation succeed; the profit graph's failure test uses 0
        // for the opposite.
        graphrec::next_graph() = 77;
        parent = make_parent();
        calls().clear();
        ASSERT_TRUE(graph.Create(parent, 1000, {-1, 29, 721, 460}, plat::WS_VISIBLE | plat::WS_BORDER));
    }
    // The child window goes before its parent, while the graph object that owns it still exists.
    void TearDown() override {
        plat::destroy_window(graph.hwnd());
        plat::destroy_window(parent);
    }
    // This must be declared before `graph`, which takes it in its initialiser.
    GraphLibrary lib = graphrec::recording_library();
    CSummaryGraphWnd graph{lib};
    plat::Hwnd parent = 0;
};

TEST_F(SummaryGraph, SevenSeriesStartWithCashSalesAndBacklogTitled) {
    // Seven series with three graph sets each.
    EXPECT_EQ(recorded({"AddEmptyGraphSet"}).size(), 21u);
    const std::vector<std::string> slots = recorded({"SetGraphSetSlot(10"});
    // At creation, each main set in its starting slot.
    EXPECT_NE(std::find(slots.begin(), slots.end(), "SetGraphSetSlot(101,0,0)"), slots.end());
    EXPECT_NE(std::find(slots.begin(), slots.end(), "SetGraphSetSlot(103,2,0)"), slots.end());
    // Slot -1 means that the series is not shown, although its sets exist from the start.
    EXPECT_NE(std::find(slots.begin(), slots.end(), "SetGraphSetSlot(107,-1,0)"), slots.end());
    EXPECT_EQ(recorded({"AddLabel"}), (std::vector<std::string>{
                                          "AddLabel(\"Units\",\"Dollars\",0,5,1,0,0)",
                                          "AddLabel(\"Title1\",\"Cash in bank\",0,60,0,0,0)",
                                          "AddLabel(\"Title2\",\"Daily sales\",0,60,0,0,0)",
                                          "AddLabel(\"Title3\",\"Backlog\",0,60,0,0,0)",
                                      }));
    // Entries 3 and 5 are the last texts given to the first and third titles. The series name
    // "Cash" thus replaces "Cash in bank", the text that the label was created with.
    const std::vector<std::string> texts = recorded({"SetLabelText"});
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[3], "SetLabelText(\"Title1\",\"Cash\",0)");
    EXPECT_EQ(texts[5], "SetLabelText(\"Title3\",\"Backlog\",0)");
    EXPECT_EQ(graph.series(6).name, "OE");
    EXPECT_EQ(graph.series(5).name, "Inventory value");
}

TEST_F(SummaryGraph, ShownSeriesTakeTheirSlotsAndThroughputSharesWithOe) {
    // Throughput reaches 1,900 and OE goes down to -250 before they are shown together.
    SummaryValues day{};
    day[SERIES_THROUGHPUT] = 1900;
    day[SERIES_OE] = -250;
    graph.AddDayPoints(day);
    calls().clear();
    // One slot per series row, with -1 for hidden. Row 3, throughput, and row 6, OE, both ask for
    // slot 2.
    SummarySlots slots = {0, 1, -1, 2, -1, -1, 2};
    graph.ShowSelectedSeries(slots);
    for (int32_t row = 0; row < SUMMARY_SERIES_COUNT; ++row) EXPECT_EQ(graph.series(row).slot, slots[static_cast<size_t>(row)]);
    // The four chosen sets are hidden first and the wanted ones are then shown. Set 103, the
    // backlog, is hidden and does not come back.
    const std::vector<std::string> shown = recorded({"SetGraphSetVisible(101,", "SetGraphSetVisible(103,",
                                                     "SetGraphSetVisible(104,", "SetGraphSetVisible(107,"});
    EXPECT_EQ(shown, (std::vector<std::string>{"SetGraphSetVisible(101,0,0)", "SetGraphSetVisible(103,0,0)",
                                               "SetGraphSetVisible(104,0,0)", "SetGraphSetVisible(107,0,0)",
                                               "SetGraphSetVisible(101,1,0)", "SetGraphSetVisible(104,1,0)",
                                               "SetGraphSetVisible(107,1,0)"}));
    const std::vector<std::string> texts = recorded({"SetLabelText(\"Title3\""});
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "SetLabelText(\"Title3\",\"Throughput+OE\",0)");
    // The shared slot covers both series: OE at -250 sets the lower end to -300, and throughput at
    // 1,900 sets the upper end to 2,000. A range taken from one of them would cut off the other.
    EXPECT_DOUBLE_EQ(graph.slot_y_min(2), -300);
    EXPECT_DOUBLE_EQ(graph.slot_y_max(2), 2000);
    EXPECT_DOUBLE_EQ(graph.slot_y_max(0), 1000);  // no cash yet: the default range
    ASSERT_FALSE(calls().empty());
    // The redraw comes last, so one drawing shows all the changes.
    EXPECT_EQ(calls().back(), "RedrawGraph(1,0)");
}

// With tops at 45, 145 and 245 pixels, the titles stand at 25, 125 and 225. They are placed again
// on a resize because the slots move with the window's size.
TEST_F(SummaryGraph, TitlesStandTwentyPixelsAboveTheirSlotsAfterAResize) {
    graphrec::slot_rect_shift() = 5;
    calls().clear();
    plat::move_window(graph.hwnd(), -1, 29, 600, 400);
    // The shift belongs to the recorder and not to this fixture, so it is put back here; a later
    // test would otherwise inherit it.
    graphrec::slot_rect_shift() = 0;
    EXPECT_EQ(recorded({"SetLabelXY"}), (std::vector<std::string>{"SetLabelXY(\"Title1\",10,25,0)",
                                                                   "SetLabelXY(\"Title2\",10,125,0)",
                                                                   "SetLabelXY(\"Title3\",10,225,0)"}));
}

TEST_F(SummaryGraph, EachDayAddsOnePointPerSeriesAndTheViewFollows) {
    SummaryValues day{};
    // Each series gets its own value, from 10 to 70, so a value sent to the wrong set is noticed.
    for (size_t i = 0; i < day.size(); ++i) day[i] = 10.0 * static_cast<double>(i + 1);
    calls().clear();
    graph.AddDayPoints(day);
    const std::vector<std::string> points = recorded({"AddPoint"});
    ASSERT_EQ(points.size(), 7u);
    // The first day is drawn at X 0, unlike the profit graph, whose points start at X 1.
    EXPECT_EQ(points[0], "AddPoint(101,0,10)");
    EXPECT_EQ(points[6], "AddPoint(107,0,70)");
    EXPECT_TRUE(recorded({"SetViewXMin"}).empty());
    // With the point above this makes 134 days, the last of them at X 133.
    for (int d = 1; d <= 133; ++d) graph.AddDayPoints(day);
    EXPECT_EQ(graph.series(0).days.size(), 134u);
    // The view spans 132 days, here from 22 to 154, so the newest point at X 133 is inside with 21
    // days free to its right.
    EXPECT_DOUBLE_EQ(graph.view_x_min(), 22);
    EXPECT_DOUBLE_EQ(graph.view_x_max(), 154);
}

// ---- the profit graph ------------------------------------------------------------------------

class ProfitGraph : public ::testing::Test {
protected:
    ScopedMessageBoxScripting m_scripted_boxes;
    void SetUp() override {
        graphrec::next_graph() = 77;
        parent = make_parent();
        calls().clear();
    }
    // The handle is set back to 77 because one test changes it to 0 to make the creation fail.
    void TearDown() override {
        plat::destroy_window(parent);
        graphrec::next_graph() = 77;
    }
    // The tests never delete this pointer. They end by destroying the window and do not touch the
    // dialog after that.
    CProfitGraphDlg* make() { return new CProfitGraphDlg(parent, lib); }
    GraphLibrary lib = graphrec::recording_library();
    plat::Hwnd parent = 0;
};

// Accumulated profit is in slot 0 and DDP in slot 1, each with its own scale. Without points the
// ranges end at 1,000 and 100.
TEST_F(ProfitGraph, TwoSeriesInTwoSlotsTitledAndCaptioned) {
    CProfitGraphDlg* dlg = make();
    ASSERT_NE(dlg->hwnd(), 0u);
    EXPECT_EQ(plat::get_window_text(dlg->hwnd()), "Profit");
    EXPECT_EQ(recorded({"SetGraphSetSlot", "SetGraphSetPointStyle", "SetGraphSetColor"}),
              (std::vector<std::string>{"SetGraphSetColor(101,32768,0)", "SetGraphSetPointStyle(101,3,0)",
                                        "SetGraphSetSlot(101,0,0)", "SetGraphSetColor(102,16711680,0)",
                                        "SetGraphSetPointStyle(102,2,0)", "SetGraphSetSlot(102,1,0)"}));
    EXPECT_EQ(recorded({"AddLabel"}), (std::vector<std::string>{"AddLabel(\"Units\",\"\",0,5,1,0,0)",
                                                                "AddLabel(\"Title1\",\"Accumulated Profit\",0,60,0,0,0)",
                                                                "AddLabel(\"Title2\",\"DDP\",0,60,0,0,0)"}));
    EXPECT_DOUBLE_EQ(dlg->slot_y_max(0), 1000);
    EXPECT_DOUBLE_EQ(dlg->slot_y_max(1), 100);
    EXPECT_EQ(dlg->m_shown, 0);
    plat::destroy_window(dlg->hwnd());
}

// White ink in the caption bar of the child at `place` in its parent's client capture.
int32_t caption_ink(plat::Hwnd parent, const plat::Rect& place) {
    // The parent is captured and not the child, so `place` must be in the parent's client
    // coordinates. The bitmap belongs to this function and is deleted before it returns.
    const plat::Hbitmap shot = plat::capture_client_bitmap(parent);
    int32_t white = 0;
    // Inside the three-pixel raised frame, the 19-pixel bar.
    constexpr int32_t kFrame = 3, kBar = 19;
    // For a place of {20, 30, 320, 270} this covers rows 33 to 51 and columns 23 to 316, because
    // the right edge of a rectangle is exclusive.
    for (int32_t y = place.top + kFrame; y < place.top + kFrame + kBar; ++y)
        for (int32_t x = place.left + kFrame; x < place.right - kFrame; ++x)
            white += bitmap_pixel(shot, x, y) == plat::rgb(255, 255, 255);
    plat::delete_object(shot);
    return white;
}

TEST_F(ProfitGraph, ItsCaptionBarShowsItsText) {
    CProfitGraphDlg* dlg = make();
    plat::move_window(dlg->hwnd(), 20, 30, 300, 240);
    plat::show_window(dlg->hwnd(), plat::SW_SHOW);
    // Painting waits in the message queue, so the messages must be handled before the window is
    // captured.
    plat::testing::process_pending();
    const plat::Rect place{20, 30, 320, 270};
    EXPECT_GT(caption_ink(parent, place), 20) << "\"Profit\" in white on the navy bar";
    ASSERT_TRUE(plat::save_window_png(dlg->hwnd(), "profit_window_caption.png"));
    // With an empty text no white may remain. This shows both that the pixels counted before were
    // the text and that a changed text repaints the bar without a move or a show.
    plat::set_window_text(dlg->hwnd(), "");
    plat::testing::process_pending();
    EXPECT_EQ(caption_ink(parent, place), 0) << "a new text shows at once";
    plat::destroy_window(dlg->hwnd());
}

TEST_F(ProfitGraph, PointsAreKeptTruncatedAndWidenTheirSlot) {
    CProfitGraphDlg* dlg = make();
    const plat::Hwnd window = dlg->hwnd();
    // The cases run on one dialog, so each starts from the range that the one before left. A value
    // outside the range moves that end to the next hundred, and 1,900, itself a multiple, goes on
    // to 2,000. The tick is half of the whole span: (2,000 + 300) / 2 = 1,150.
    const struct {
        double y;
        double min, max;
        std::vector<std::string> widening;  // after the point, before the segment
    } cases[] = {
        {1234.7, 0, 1300, {"SetSlotViewYMax(0,1300,0)", "SetSlotYTickEach(0,650,0)", "RedrawGraph(1,0)"}},
        {1250, 0, 1300, {}},
        {1900, 0, 2000, {"SetSlotViewYMax(0,2000,0)", "SetSlotYTickEach(0,1000,0)", "RedrawGraph(1,0)"}},
        {-250.5, -300, 2000, {"SetSlotViewYMin(0,-300,0)", "SetSlotYTickEach(0,1150,0)", "RedrawGraph(1,0)"}},
    };
    int32_t count = 0;
    for (const auto& c : cases) {
        calls().clear();
        dlg->AddPoint(0, c.y);
        ++count;
        // X is the number of points so far, starting at 1, and the drawn value keeps its fraction.
        std::vector<std::string> expected = {"AddPoint(101," + std::to_string(count) + "," + graphrec::arg(c.y) + ")"};
        expected.insert(expected.end(), c.widening.begin(), c.widening.end());
        // The new segment is redrawn for each point, also when the range did not change.
        expected.push_back("RedrawGraph(5,101)");
        EXPECT_EQ(calls(), expected) << c.y;
        EXPECT_DOUBLE_EQ(dlg->slot_y_min(0), c.min);
        EXPECT_DOUBLE_EQ(dlg->slot_y_max(0), c.max);
    }
    // The stored values are truncated toward zero, so 1,234.7 is kept as 1,234 and -250.5 as -250,
    // not -251.
    EXPECT_EQ(dlg->series(0).points[0], 1234);
    EXPECT_EQ(dlg->series(0).points[3], -250);
    EXPECT_EQ(dlg->series(1).count, 0);
    plat::destroy_window(window);
}

// Past its buffer a series keeps drawing at the next X and stores nothing more.
TEST_F(ProfitGraph, BeyondTheBufferPointsAreDrawnButNotKept) {
    CProfitGraphDlg* dlg = make();
    const plat::Hwnd window = dlg->hwnd();
    // Fills the series exactly to its last place. The value 50 lies within the starting range of
    // 100, so no widening mixes into the calls checked below.
    for (int32_t i = 0; i < CProfitGraphDlg::kBufferPoints; ++i) dlg->AddPoint(1, 50);
    calls().clear();
    // A value other than 50 is used so that back() would reveal it if it were stored.
    dlg->AddPoint(1, 60);
    EXPECT_EQ(calls().front(), "AddPoint(102,1501,60)");
    // The count goes on past the buffer, because it also gives the next X. A reader of the stored
    // points must therefore stop at points.size() and not at the count.
    EXPECT_EQ(dlg->series(1).count, 1501);
    EXPECT_EQ(dlg->series(1).points.size(), static_cast<size_t>(CProfitGraphDlg::kBufferPoints));
    EXPECT_EQ(dlg->series(1).points.back(), 50);
    plat::destroy_window(window);
}

// The user is told by a message box, and the dialog stays usable as a window. Its graph handle
// remains 0.
TEST_F(ProfitGraph, AFailedGraphLeavesAWindowWithoutAGraph) {
    graphrec::next_graph() = 0;
    CProfitGraphDlg* dlg = make();
    // The box goes to the scripted list, so the test does not wait for anyone to close it.
    const auto& boxes = plat::testing::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Fail to create graph");
    ASSERT_NE(dlg->hwnd(), 0u);
    EXPECT_EQ(dlg->graph(), 0u);
    dlg->AddPoint(0, 5);  // goes to the null graph, harmlessly
    plat::destroy_window(dlg->hwnd());
}

// ---- what the model hands the graphs -----------------------------------------------------------

struct RecordingGraphs : FinanceGraphs {
    // Each call becomes one entry, so the size of the list is also the number of times the model
    // handed over its figures.
    void add_summary_points(const std::array<double, 7>& values) override { summary.push_back(values); }
    void add_profit_points(double profit, double ddp) override { profit_points.emplace_back(profit, ddp); }
    std::vector<std::array<double, 7>> summary;
    std::vector<std::pair<double, double>> profit_points;
};

class GraphPoints : public ::testing::Test, public FinanceFixture {
protected:
    GraphPoints() {
        load();
        // The model is given an address, so `graphs` is a member that lives as long as the test
        // body.
        model.set_graphs(&graphs);
    }
    RecordingGraphs graphs;
};

// (300,000 labour and production + 35,000 + 55,000) / days, + (2,400,000 x 0.04 + 1,495,000 x 0.1)
// / 365 = 672, + the day's interest (earned interest counted as a cost).
TEST_F(GraphPoints, TheDailyOperatingExpense) {
    // The day count divides the monthly expenses and nothing else: with 30 days, 390,000 / 30 =
    // 13,000, while 672 and 40 stay the same. Eleven extra days in 22 add 75 % to labour and
    // production, 225,000, but nothing to the other 90,000.
    const struct {
        int32_t cash;
        int16_t days;
        int16_t extra_shift_days;
        int32_t oe;
    } cases[] = {
        {500000, 22, 0, 17727 + 672 + 40},
        {-100000, 22, 0, 17727 + 672 + 50},
        {0, 22, 0, 17727 + 672},
        {500000, 30, 0, 13000 + 672 + 40},
        {500000, 22, 11, (300000 + 225000 + 90000) / 22 + 672 + 40},
    };
    for (const auto& c : cases) {
        model.cash = c.cash;
        clock.days_per_month = c.days;
        production.extra_days = c.extra_shift_days;
        EXPECT_EQ(model.daily_operating_expense(), c.oe) << c.cash << " " << c.days << " " << c.extra_shift_days;
    }
}

TEST_F(GraphPoints, EachWorkingDayHandsSevenFiguresAtEight) {
    marketing.sales_today = 1200;
    marketing.open_orders = 34000;
    marketing.throughput_today = 700;
    // at() clears the flags, so new_day is set after it.
    clock.at(SimTime{126, 3, 3, 8, 0}, 1000);
    clock.new_day = true;
    model.OnMinute();
    ASSERT_EQ(graphs.summary.size(), 1u);
    const std::array<double, 7>& v = graphs.summary[0];
    EXPECT_EQ(v[SERIES_CASH], model.cash);
    EXPECT_EQ(v[SERIES_SALES], 1200);
    EXPECT_EQ(v[SERIES_BACKLOG], 34000);
    EXPECT_EQ(v[SERIES_THROUGHPUT], 700);
    // The added value is taken out, so this series shows raw material and work in process at
    // material cost.
    EXPECT_EQ(v[SERIES_WIP], model.raw_and_wip_value() - model.wip_added_value());
    EXPECT_EQ(v[SERIES_INVENTORY], model.total_inventory_value());
    EXPECT_EQ(v[SERIES_OE], model.daily_operating_expense());
    // An hour later the new-day flag is off again, and the minute step must not hand over a second
    // set for the same day.
    clock.at(SimTime{126, 3, 3, 9, 0}, 1060);
    model.OnMinute();
    EXPECT_EQ(graphs.summary.size(), 1u);
}

// The plain shell double leaves reputation_percent() to its base class, so this one overrides it
// to return a value that the test chooses.
struct ReputationShell : TestFinanceShell {
    using TestFinanceShell::TestFinanceShell;
    float reputation_percent() const override { return percent; }
    float percent = 0;
};

TEST_F(GraphPoints, MonthlyProfitIsThisYearsOrLastYearsOnItsFirstDay) {
    model.set_graphs(&graphs);
    model.add_profit_graph_points();
    // With the new-year flag on, the current year has just begun, so the point is taken from last
    // year's profit ('L') and not from this year's ('C').
    clock.new_year = true;
    model.add_profit_graph_points();
    ASSERT_EQ(graphs.profit_points.size(), 2u);
    EXPECT_EQ(graphs.profit_points[0].first, model.compute_profit('C', 1));
    EXPECT_EQ(graphs.profit_points[1].first, model.compute_profit('L', 1));
}

// The fixture's shell cannot report a chosen reputation, so the doubles and the model are put
// together by hand, in the fixture's order: log, doubles, model.
TEST(GraphPointsReputation, TheDueDatePerformanceIsTruncated) {
    CallLog log;
    TestFinanceClock clock{log};
    ReputationShell shell{log};
    TestFinanceMarketing marketing{log};
    TestFinancePurchasing purchasing{log};
    TestFinanceProduction production{log};
    FinanceModel model{FinanceNeighbours{clock, shell, marketing, purchasing, production}};
    RecordingGraphs graphs;
    model.set_graphs(&graphs);
    shell.percent = 87.9f;
    model.add_profit_graph_points();
    ASSERT_EQ(graphs.profit_points.size(), 1u);
    // The fraction is dropped and not rounded: 87.9 gives 87, where rounding would give 88.
    EXPECT_EQ(graphs.profit_points[0].second, 87);
}

}  // namespace
