// The graph window as the finance view's summary graph uses it: configured over the real
// charting library, fed a simulated year from the session's clock, looked at, and handled as a
// user would (scroll bar, the left button over the chart, a double click on a bookmark).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "clock_fixture.h"
#include "controls/graph_clock.h"
#include "controls/graph_wnd.h"
#include "controls/time_chart_wnd.h"
#include "finance/summary_graph_wnd.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/controls.h"
#include "plat/gdi.h"
#include "plat/input.h"
#include "shell/session_links.h"

namespace {

// Finance's summary graph with each series' monthly averages kept as well (the running program
// leaves them off), so that a year shows the averages stepping at each month's start.
class AveragedSummaryGraph : public CSummaryGraphWnd {
public:
    void keep_monthly_averages() {
        for (int32_t row = 0; row < m_series_count; ++row) m_series[static_cast<size_t>(row)].monthly_average = 1;
    }
};

constexpr const char* kParentClass = "GraphEndToEndParent";

plat::Hwnd make_parent(int width, int height) {
    plat::WndClass wc;
    wc.class_name = kParentClass;
    wc.background = plat::get_stock_object(plat::WHITE_BRUSH);
    plat::register_class(wc);
    return plat::create_window(0, kParentClass, "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, width, height, 0, 0,
                               nullptr);
}

// A company's day in numbers: cash climbing through the year, sales swinging by the week,
// a backlog that builds up in spring.
double value_of(int series, int day) {
    switch (series) {
    case 0: return 200000 + 1500.0 * day + 20000 * std::sin(day / 9.0);
    case 1: return 8000 + 3000 * std::sin(day / 3.0) + 40.0 * day;
    case 2: return day < 120 ? 300.0 * day : 36000 - 100.0 * (day - 120);
    default: return 100.0 * series + day;
    }
}

plat::Hwnd shown_value_box() {
    plat::Hwnd found = 0;
    plat::enum_top_level_windows([&](plat::Hwnd w) {
        if (plat::get_class_name(w) == "KtpValueBox" && plat::is_window_visible(w)) found = w;
        return found == 0;
    });
    return found;
}

plat::Hwnd scroll_bar_of(plat::Hwnd graph_window) {
    plat::Hwnd bar = 0;
    plat::enum_child_windows(graph_window, [&](plat::Hwnd w) {
        if (plat::get_class_name(w) == "SCROLLBAR") bar = w;
        return bar == 0;
    });
    return bar;
}

// Where the thumb of a position stands: between the square arrows, a thumb about 30 pixels long
// moved over the rest of the track.
int thumb_column(plat::Hwnd bar) {
    const plat::Rect b = plat::client_rect(bar);
    const double share = plat::get_scroll_pos(bar, plat::SB_CTL) / 32767.0;
    return b.bottom + static_cast<int>(share * (b.right - 2 * b.bottom - 30)) + 15;
}

class GraphWindowEndToEnd : public ::testing::Test {
protected:
    ClockCalendar clock;
    SessionClockLink link{clock};
    void SetUp() override {
        clocktest::load_time(clock, "^050198^1^1^0^@");  // Monday 5 January 1998, one shift
        set_graph_clock(&link);
    }
    void TearDown() override { set_graph_clock(nullptr); }
};

TEST_F(GraphWindowEndToEnd, ASimulatedYearWidensTheRangesStepsTheAveragesAndShiftsTheView) {
    const plat::Hwnd parent = make_parent(720, 460);
    {
        AveragedSummaryGraph graph;
        ASSERT_TRUE(graph.Create(parent, 1000, {-1, 29, 721, 460}, plat::WS_VISIBLE | plat::WS_BORDER));
        graph.keep_monthly_averages();
        ASSERT_NE(graph.graph(), 0u);
        clocktest::StepDriver driver{clock};
        int day = 0;
        int months = 0;
        const int pictures[] = {40, 140, 250};
        while (day < 250) {
            driver.steps(1);
            if (!clock.IsNewDay()) continue;
            if (clock.IsNewMonth()) ++months;
            SummaryValues values{};
            for (int series = 0; series < SUMMARY_SERIES_COUNT; ++series) values[static_cast<size_t>(series)] = value_of(series, day);
            graph.AddDayPoints(values);  // the view follows the day
            ++day;
            for (int at : pictures) {
                if (day == at) plat::save_window_png(graph.hwnd(), ("summary_graph_day_" + std::to_string(at) + ".png").c_str());
            }
        }
        EXPECT_EQ(graph.series(0).days.size(), 250u);
        EXPECT_GE(months, 11);
        // The averages went in at each month's start and cover every day up to the last start.
        EXPECT_GT(graph.series(0).averages.size(), 200u);
        // Cash passed 550,000: its slot's range was widened by the rounding rule.
        EXPECT_EQ(graph.slot_y_max(0), 600000);
        EXPECT_GT(graph.view_x_max(), 250);
        EXPECT_EQ(graph.view_x_max() - graph.view_x_min(), 132);

        // A user scrolls back with the arrows, the page area and the thumb.
        const plat::Hwnd bar = scroll_bar_of(graph.hwnd());
        ASSERT_NE(bar, 0u);
        ASSERT_TRUE(plat::is_window_enabled(bar));
        const plat::Rect b = plat::client_rect(bar);
        const int32_t start = plat::get_scroll_pos(bar, plat::SB_CTL);
        plat::testing::click(bar, {b.left + 4, b.bottom / 2});  // the left arrow
        const int32_t after_arrow = plat::get_scroll_pos(bar, plat::SB_CTL);
        EXPECT_LT(after_arrow, start);
        plat::testing::click(bar, {b.left + 40, b.bottom / 2});  // the page area left of the thumb
        EXPECT_LT(plat::get_scroll_pos(bar, plat::SB_CTL), after_arrow);
        plat::save_window_png(graph.hwnd(), "summary_graph_scrolled.png");
        const int32_t before_drag = plat::get_scroll_pos(bar, plat::SB_CTL);
        const int thumb = thumb_column(bar);
        ASSERT_GT(thumb, b.right / 2);
        plat::testing::drag(bar, {thumb, b.bottom / 2}, {b.right / 3, b.bottom / 2});
        plat::testing::process_pending();
        EXPECT_LT(plat::get_scroll_pos(bar, plat::SB_CTL), before_drag - 5000);
        plat::save_window_png(graph.hwnd(), "summary_graph_dragged.png");

        // The left button held over the chart: hair lines and a value box; released, gone.
        plat::Rect display;
        KtpGetGraphDisplayRect(graph.graph(), &display);
        const plat::Point over{(display.left + display.right) / 2, display.top + 40};
        plat::testing::mouse_down(graph.hwnd(), over);
        plat::testing::mouse_move(graph.hwnd(), {over.x + 5, over.y + 5});
        EXPECT_NE(shown_value_box(), 0u);
        plat::save_window_png(graph.hwnd(), "summary_graph_tracer.png");
        plat::testing::mouse_up(graph.hwnd(), {over.x + 5, over.y + 5});
        plat::testing::mouse_move(graph.hwnd(), {over.x + 6, over.y + 5});
        EXPECT_EQ(shown_value_box(), 0u);
    }
    plat::destroy_window(parent);
}

class BookmarkedChart : public CTimeChartWnd {
public:
    int notified = 0;
    plat::LResult window_proc(plat::Uint message, plat::WParam wparam, plat::LParam lparam) override {
        if (message == CGraphWnd::GM_BOOKMARKDBLCLK) ++notified;
        return CTimeChartWnd::window_proc(message, wparam, lparam);
    }
    void set_series_count(int32_t n) { m_series_count = n; }
};

TEST_F(GraphWindowEndToEnd, ADoubleClickOnATimeChartsBookmarkReachesTheWindow) {
    const plat::Hwnd parent = make_parent(640, 420);
    {
        BookmarkedChart chart;
        ASSERT_TRUE(chart.Create(parent, 5, {0, 0, 640, 420}, plat::WS_VISIBLE));
        for (int i = 0; i < 8; ++i) chart.AddSeries(i, 201 + i, -1, plat::rgb(0, 0, 200), "Sales", 0, 1000, 0, 0, 0, 0);
        chart.set_series_count(8);
        chart.AddShownSeries(201);
        chart.ShowSeries();
        chart.SetMonths(0);
        for (int d = 0; d < 30; ++d) {
            for (int i = 0; i < 8; ++i) chart.AddPoint(i, 400 + 10 * (d % 7));
            chart.ScrollX(d);
        }
        chart.AddBookmark(0);
        plat::testing::process_pending();
        plat::Rect display;
        KtpGetGraphDisplayRect(chart.graph(), &display);
        const int column = display.left + static_cast<int>(std::lround(30.0 * (display.right - display.left) / 132.0));
        plat::testing::double_click(chart.hwnd(), {column, display.bottom + 10});
        EXPECT_EQ(chart.notified, 1);
        plat::save_window_png(chart.hwnd(), "time_chart_bookmark.png");
    }
    plat::destroy_window(parent);
}

TEST_F(GraphWindowEndToEnd, TheMonthAxisCountsTheClocksWorkingDaysInEachShiftMode) {
    const plat::Hwnd parent = make_parent(640, 420);
    struct Case {
        int16_t mode;
        const char* day_25;  // January 1998: 22 working weekdays, or 31 days round the clock
    };
    const Case cases[] = {{SHIFT_8_HOURS, "February"}, {SHIFT_16_HOURS, "February"}, {SHIFT_24_HOURS, "January"}};
    for (const Case& c : cases) {
        clock.SetShiftMode(c.mode);
        BookmarkedChart chart;
        ASSERT_TRUE(chart.Create(parent, 5, {0, 0, 640, 420}, plat::WS_VISIBLE));
        chart.SetMonths(0);
        plat::Rect display;
        KtpGetGraphDisplayRect(chart.graph(), &display);
        const int column = display.left + static_cast<int>(25.5 * (display.right - display.left) / 132.0);
        char text[KTP_VALUE_TEXT_SIZE] = {};
        plat::send_message(chart.hwnd(), KTP_GM_XVALUETEXT, column, reinterpret_cast<plat::LParam>(text));
        EXPECT_NE(std::string(text).find(c.day_25), std::string::npos) << c.mode << ": " << text;
    }
    plat::destroy_window(parent);
}

}  // namespace
