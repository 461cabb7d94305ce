// The status panes on screen: their creation in the panel, what each paints, the countdown
// against the platform's scripted wall clock, and ten more minutes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clock_fixture.h"
#include "pane_window_fixture.h"
#include "plat/capture.h"
#include "plat/clock.h"
#include "plat/controls.h"
#include "plat/msgbox.h"
#include "shell/run_state.h"
#include "shell/status_pane_set.h"

using clocktest::at;

namespace {

// Plays the shell's side of the panes. A test sets the plain fields to choose the answers, and the
// vectors keep what the panes asked for or changed.
class RecordingLinks : public StatusPaneLinks {
public:
    int32_t cash() const override { return cash_value; }
    int32_t net_profit(char period) const override {
        periods_asked.push_back(period);
        // Any letter other than 'L' gets the current profit, so the letter itself has to be
        // checked through periods_asked.
        return period == 'L' ? last_year_profit : current_profit;
    }
    SimTime report_period_end(char report) const override {
        reports_asked.push_back(report);
        return period_end;
    }
    int16_t run_state() const override { return state; }
    void set_run_state(int16_t s) override {
        // The new state is stored as well as recorded, so the next run_state() call sees it, as a
        // pane would with the real shell.
        state = s;
        states_set.push_back(s);
    }
    bool timer_display_on() const override { return display_on; }

    int32_t cash_value = 0;
    int32_t current_profit = 0;
    int32_t last_year_profit = 0;
    SimTime period_end = at(2027, 12, 31);
    int16_t state = 0;
    bool display_on = true;
    // Mutable because the questions that fill these lists are const methods.
    mutable std::vector<char> periods_asked;
    mutable std::vector<char> reports_asked;
    std::vector<int16_t> states_set;
};

std::string tooltip_text(const CTipWnd& pane) {
    char buffer[80] = {};
    plat::ToolInfo tool;
    // This flag tells the tooltip that the id below is a window handle and not a number, which is
    // how the pane's tool is found. The buffer starts zeroed, so a tool that is not found gives an
    // empty text.
    tool.flags = plat::TTF_IDISHWND;
    tool.hwnd = pane.hwnd();
    tool.id = static_cast<uintptr_t>(pane.hwnd());
    tool.text = buffer;
    plat::send_message(pane.tooltip(), plat::TTM_GETTEXT, 0, reinterpret_cast<plat::LParam>(&tool));
    return buffer;
}

class StatusPanesTest : public panetest::PaneWindowTest {
protected:
    void SetUp() override {
        PaneWindowTest::SetUp();
        // The clock is fixed and its section loaded before the panes are created, so nothing they
        // read at that moment depends on the real time.
        plat::testing::set_fixed_time(kNow);
        plat::testing::clear_shown_message_boxes();
        clocktest::load_time(panes.clock, "^010327^1^1^0^@");
        ASSERT_TRUE(create_status_panes(parent, panes));
    }
    void TearDown() override {
        // The fixed time is global to the platform layer, so it is released for the tests that
        // follow.
        plat::testing::clear_fixed_time();
        PaneWindowTest::TearDown();
    }

    // The pane painted whole, saved for a look, and the colour at a point of its body.
    void paint_and_save(CTipWnd& pane, const std::string& name) {
        // Panes are created hidden, so each has to be shown before it can paint.
        plat::show_window(pane.hwnd(), plat::SW_SHOW);
        repaint(pane.hwnd());
        ASSERT_TRUE(plat::save_window_png(pane.hwnd(), (name + ".png").c_str()));
    }

    // Whether any black pixel lies in the rows [top, top + 12) of the body.
    bool ink_in_line(plat::Hwnd pane, int32_t top) const {
        // Columns 7 to 94 keep the scan off the pane's edges. Only exact black counts as ink.
        for (int32_t y = top; y < top + 12; ++y)
            for (int32_t x = 7; x < 95; ++x)
                if (pixel(pane, x, y) == plat::rgb(0, 0, 0)) return true;
        return false;
    }

    static constexpr int64_t kNow = 1'900'000'000;
    ParametersFile scenario;
    RecordingLinks links;
    // Holds a reference to links, so links has to be declared first: it is then built earlier and
    // destroyed later.
    StatusPanes panes{links};
};

}  // namespace

TEST_F(StatusPanesTest, CreatedInThePanelWithIdsCaptionsTooltipsAndPlaces) {
    struct Case {
        CTipWnd& pane;
        uint32_t id;
        const char* caption;
        const char* tooltip;
        int32_t y, height;
        int32_t x = 10, width = 105;
    };
    // The panes are stacked with five pixels between them: the clock ends at 8 + 80 = 88 and the
    // next starts at 93, and from there each step is 45 + 5 = 50. Only the profit row replaces the
    // default x and width.
    const Case cases[] = {
        {panes.clock, 201, "Clock", "Simulation date and time", 8, 80},
        {panes.reputation, 202, "Reputation", "Customer satisfaction meter. Based on the on-time delivery", 93, 45},
        {panes.cash, 205, "Cash", "Current cash meter", 143, 45},
        {panes.timer, 203, "Timer", "Time left for simulation", 193, 45},
        {panes.status, 204, "Status", "Show company measurements in graphs", 243, 45},
        {panes.session_end, 206, "Session End", "End date for this scenario", 293, 45},
        // A profit in the millions with its date needs the panel's width inside its bevel.
        {panes.profit, 207, "Profit", "Profit generated up to last month", 343, 45, 1, 123},
    };
    plat::Hwnd previous = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const plat::Hwnd h = c.pane.hwnd();
        EXPECT_EQ(plat::get_dlg_ctrl_id(h), c.id);
        EXPECT_EQ(plat::get_parent(h), parent);
        EXPECT_EQ(plat::get_window_text(h), c.caption);
        EXPECT_EQ(tooltip_text(c.pane), c.tooltip);
        EXPECT_FALSE(plat::is_window_visible(h));
        const plat::Rect place = place_in_parent(h);
        EXPECT_EQ(place.left, c.x);
        EXPECT_EQ(place.top, c.y);
        EXPECT_EQ(place.right - place.left, c.width);
        EXPECT_EQ(place.bottom - place.top, c.height);
        // Created in the table's order.
        if (previous) {
            // The ids run 201, 202, 205, 203, 204, 206, 207 down the panel, so the order is read
            // from the chain of sibling windows and not from the ids. The first pane has no
            // predecessor to compare with.
            EXPECT_EQ(plat::get_window(previous, plat::GW_HWNDNEXT), h);
        }
        previous = h;
    }
    EXPECT_EQ(panes.profit.Title(), "Profit");

    // With no parent window, creation has to report failure through its return value.
    StatusPanes without_panel{links};
    EXPECT_FALSE(create_status_panes(0, without_panel));
}

TEST_F(StatusPanesTest, EachPanePaintsItsValue) {
    links.cash_value = -1234567;
    links.current_profit = 45678;
    links.state = 1;
    panes.session_end.SetEndDate(at(2028, 6, 30));
    clocktest::build_scenario(scenario, {{"STATUS", "^0.14^0.12^0.15^0.11^0.13^0.12^@"}, {"TIMER", "^3725^@"}});
    panes.reputation.LoadStatusSection(scenario);
    panes.timer.LoadTimerSection(scenario);

    paint_and_save(panes.reputation, "pane_reputation");
    paint_and_save(panes.cash, "pane_cash");
    paint_and_save(panes.timer, "pane_timer");
    paint_and_save(panes.status, "pane_status_run");
    paint_and_save(panes.session_end, "pane_session_end");
    paint_and_save(panes.profit, "pane_profit");
    paint_and_save(panes.clock, "pane_clock");

    // The casts give the list one pointer type, without which the compiler could not deduce it
    // from five different classes. The clock and status panes are left out.
    for (CStatusPaneWnd* pane : {static_cast<CStatusPaneWnd*>(&panes.reputation), static_cast<CStatusPaneWnd*>(&panes.cash),
                                 static_cast<CStatusPaneWnd*>(&panes.timer), static_cast<CStatusPaneWnd*>(&panes.session_end),
                                 static_cast<CStatusPaneWnd*>(&panes.profit)}) {
        SCOPED_TRACE(pane->Title());
        // Column 5 lies left of the columns searched for ink, so the text cannot disturb the
        // background check.
        EXPECT_EQ(pixel(pane->hwnd(), 5, 40), plat::rgb(255, 255, 255));  // white body
        EXPECT_EQ(pixel(pane->hwnd(), 0, 0), plat::rgb(255, 255, 255));   // raised edge
        EXPECT_TRUE(ink_in_line(pane->hwnd(), 22));
    }
    // Exactly one entry: the profit pane was painted once and asked once for the profit and once
    // for the date.
    EXPECT_EQ(links.periods_asked, std::vector<char>{'C'});
    EXPECT_EQ(links.reports_asked, std::vector<char>{'C'});
}

TEST_F(StatusPanesTest, StatusPaneBarTakesTheStateColour) {
    struct Case {
        int16_t state;
        plat::Colorref bar;
    };
    // The state is changed before each painting because the pane asks for it through the links and
    // is not told of a change.
    for (const Case c : {Case{0, 0xFFFFFF}, Case{1, 0x00FF00}, Case{2, 0x0000FF}, Case{3, 0x808000}}) {
        SCOPED_TRACE(c.state);
        links.state = c.state;
        paint_and_save(panes.status, "pane_status_" + std::to_string(c.state));
        // One point near the top left and one near the lower right, so a bar that is only partly
        // filled would fail.
        EXPECT_EQ(pixel(panes.status.hwnd(), 5, 18), c.bar);
        EXPECT_EQ(pixel(panes.status.hwnd(), 100, 40), c.bar);
    }
}

TEST_F(StatusPanesTest, ProfitAtTheNewYearMinuteIsLastYears) {
    clocktest::load_time(panes.clock, "^311227^1^1^0^@");
    // 480 single minutes are eight hours, which carry the clock from its start on 31 December to
    // the new year's minute.
    for (int32_t i = 1; i <= 480; ++i) panes.clock.AdvanceMinute(i, 0);
    links.last_year_profit = -1234;
    paint_and_save(panes.profit, "pane_profit_new_year");
    // At that minute the pane asks for last year's figure, and it does so once.
    EXPECT_EQ(links.periods_asked, std::vector<char>{'L'});
    EXPECT_EQ(links.reports_asked, std::vector<char>{'L'});  // the date of the year it is of
    EXPECT_EQ(panes.clock.YearCounter(), 1);  // the pane's question was the year's first
}

TEST_F(StatusPanesTest, CountDownAgainstTheWallClock) {
    struct Case {
        const char* what;
        bool display_on;
        int32_t left;
        int64_t gap;
        int32_t left_after;
        bool over;
        int16_t state = RUN_PAUSE;  // before the pass
    };
    // The remainder is the time left less the gap, with no floor: 7200 - 70000 = -62800. The last
    // row starts in RUN_OVER, and then time that is left is not counted and no message appears.
    const Case cases[] = {
        {"five seconds", true, 3600, 5, 3595, false},
        {"display off", false, 3600, 500, 3600, false},
        {"no gap", true, 3600, 0, 3600, false},
        {"a dialog open past the end", true, 1, 5, -4, true},
        {"a gap beyond 16 bits", true, 7200, 70000, -62800, true},
        {"the session already over", true, 3600, 5, 3600, false, RUN_OVER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::testing::clear_shown_message_boxes();
        links.state = c.state;
        // The links object and the panes are shared by all rows, so what the previous row recorded
        // is cleared first.
        links.states_set.clear();
        links.display_on = c.display_on;
        panes.timer.Timer().SetSecondsLeft(c.left);
        plat::testing::set_fixed_time(kNow);
        // The mark is taken at kNow and the clock is moved only afterwards, so the pass sees
        // exactly c.gap seconds.
        panes.timer.MarkWallClock();
        // The beep count keeps growing from row to row, so only the difference is checked.
        const int beeps = plat::testing::beep_count();
        plat::testing::set_fixed_time(kNow + c.gap);
        panes.timer.CountDown();
        EXPECT_EQ(panes.timer.Timer().SecondsLeft(), c.left_after);
        const auto& boxes = plat::testing::shown_message_boxes();
        if (c.over) {
            // 3 is the state shown as Over. It is set once, together with one beep and one box.
            EXPECT_EQ(links.states_set, std::vector<int16_t>{3});
            EXPECT_EQ(plat::testing::beep_count(), beeps + 1);
            // An assertion that ends the test, since the next lines read the first box.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "Simulation over");
            EXPECT_EQ(boxes[0].caption, "Timer is zero!");
        } else {
            EXPECT_TRUE(links.states_set.empty());
            EXPECT_TRUE(boxes.empty());
        }
        // Once over, later passes change nothing.
        plat::testing::set_fixed_time(kNow + c.gap + 10);
        if (c.over) {
            panes.timer.CountDown();
            EXPECT_EQ(panes.timer.Timer().SecondsLeft(), c.left_after);
        }
    }
}

TEST_F(StatusPanesTest, TenMoreMinutesAreCountedDownAtOnce) {
    panes.timer.Timer().SetSecondsLeft(100);
    panes.timer.MarkWallClock();
    plat::testing::set_fixed_time(kNow + 30);
    panes.timer.AddTenMinutes();
    // The 30 seconds since the mark are taken off in the same call: 100 + 600 - 30 = 670. The mark
    // then moves to now, so they are not taken off twice.
    EXPECT_EQ(panes.timer.Timer().SecondsLeft(), 670);
    EXPECT_EQ(panes.timer.Timer().WallClockMark(), kNow + 30);

    // A run already over gets its time back and goes on counting.
    panes.timer.Timer().SetSecondsLeft(-5);
    panes.timer.AddTenMinutes();
    // No time has passed since the mark, so this is -5 + 600; the overrun is set against the added
    // time and not forgiven.
    EXPECT_EQ(panes.timer.Timer().SecondsLeft(), 595);
    paint_and_save(panes.timer, "pane_timer_added");
    EXPECT_TRUE(ink_in_line(panes.timer.hwnd(), 22));
}
