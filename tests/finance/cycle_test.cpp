// The department's calendar steps with recording stand-ins for the neighbours: the day step's
// order, the new year's rolls, pause and report, the campaign clearing on the next working
// day, the month-end close once a month, the 15:00 table and the report's return to 'C'.
#include <gtest/gtest.h>

#include "finance_fixture.h"

namespace {

// Sets the clock by hand, calls OnNewDay or OnMinute and compares the recorded calls to the
// neighbours with an expected list, so their order matters as much as their content. The clock's
// flags tell the model what kind of minute it is, and tests raise them after moving the clock with
// at(). working_day_start advances 480 minutes, one working day, and makes a new year a new month
// as well. The log keeps growing until cleared, so tests with several steps clear it between them.
struct CycleTest : ::testing::Test, FinanceFixture {
    CycleTest() { load(); }
    void working_day_start(SimTime date, bool new_year = false, bool new_month = false) {
        clock.at(date, clock.minute + 480);
        clock.new_day = true;
        clock.new_year = new_year;
        clock.new_month = new_month || new_year;
    }
};

TEST_F(CycleTest, DayStepSettlesThenTestsBankruptcyThenAccruesAndEndsWithPurchasingMrp) {
    // The payment of 1000 brings cash to exactly -300000, the bankruptcy limit. Without settling
    // first, the test for bankruptcy would see -299000 and pass over it.
    model.cash = -299000;
    model.interest_rate_on_overdraft = 1.0f;
    clock.at(SimTime{126, 3, 3, 8, 0}, 2000);
    // Due at the very minute of the day step, so it is settled in this step.
    model.pending_payments.Append(new PendingPayment{-1000, 2000});
    EXPECT_EQ(model.OnNewDay(), 1);
    // Settled to the credit line: bankrupt, yet the rest of the step runs.
    EXPECT_EQ(calls(), (CallLog{"shell draw cash", "shell box You have bankrupted | Simulation Over",
                                "shell run state 3", "purchasing mrp step"}));
    // One percent of 300000. Accruing before settling would have given 2990.
    EXPECT_FLOAT_EQ(model.interest_charge_month, 3000.0f);
}

TEST_F(CycleTest, NewYearRollsInOrderPausesAndClearsCampaignsOnTheNextWorkingDay) {
    model.cash = 480000;
    working_day_start(SimTime{127, 1, 4, 8, 0}, true);
    model.OnNewDay();
    // The year is rolled in marketing, then in purchasing, and only then does the simulation
    // pause; the purchasing step still closes the day.
    EXPECT_EQ(calls(), (CallLog{"marketing roll product year", "purchasing roll unsupplied year", "shell beep 500 100",
                                "shell run state 0", "purchasing mrp step"}));
    // The finance roll makes no recorded call, so its effect is checked on a field instead.
    EXPECT_EQ(model.cash_at_year_start, 480000);  // the finance roll ran
    // Remembers that the campaigns are still to be cleared. The next working day clears them and
    // resets the flag, and the day after shows that it happens only once.
    EXPECT_TRUE(model.year_rolled);

    log.clear();
    working_day_start(SimTime{127, 1, 5, 8, 0});
    model.OnNewDay();
    EXPECT_EQ(calls(), (CallLog{"marketing clear campaign 0", "marketing clear campaign 1", "purchasing mrp step"}));
    EXPECT_FALSE(model.year_rolled);

    log.clear();
    working_day_start(SimTime{127, 1, 6, 8, 0});
    model.OnNewDay();
    EXPECT_EQ(calls(), (CallLog{"purchasing mrp step"}));
}

TEST_F(CycleTest, NewYearMinuteShowsLastYearOnTheFinanceViewThenTheCurrentYearReturns) {
    struct Case {
        // Whether the finance view is already the current one. If so it is repainted at the end,
        // otherwise the shell switches to it; the calls before that are the same.
        bool view_current;
        CallLog new_year_calls;
    };
    const Case cases[] = {
        {true,
         {"shell repaint view", "shell profit pane", "shell part summary", "shell beep 1000 30", "shell profit pane",
          "shell repaint view"}},
        {false,
         {"shell repaint view", "shell profit pane", "shell part summary", "shell beep 1000 30", "shell profit pane",
          "shell switch to finance"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view_current);
        // The previous case changed the report, so both start again from the current year.
        model.report_letter = REPORT_CURRENT_YEAR;
        shell.view_current = c.view_current;
        shell.view_visible = c.view_current;
        log.clear();
        working_day_start(SimTime{127, 1, 4, 8, 0}, true);
        model.OnMinute();
        EXPECT_EQ(calls(), c.new_year_calls);
        EXPECT_EQ(model.get_report_type(), REPORT_LAST_YEAR);

        // The next minute: the current-year report again.
        shell.view_visible = true;
        log.clear();
        // Last year's report lasts a single minute; moving on to 8:01 is enough to bring the
        // current year back.
        clock.at(SimTime{127, 1, 4, 8, 1}, clock.minute + 1);
        model.OnMinute();
        EXPECT_EQ(calls(), (CallLog{"shell profit pane", "shell repaint view"}));
        EXPECT_EQ(model.get_report_type(), REPORT_CURRENT_YEAR);
    }
}

TEST_F(CycleTest, AReportChosenWhilePausedStaysUntilTheNextMinute) {
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        shell.view_visible = visible;
        model.OnMenuCommand(306);
        EXPECT_EQ(model.get_report_type(), REPORT_ACCUMULATED);
        log.clear();
        clock.at(SimTime{126, 3, 3, 10, 0}, 600);
        model.OnMinute();
        EXPECT_EQ(model.get_report_type(), REPORT_CURRENT_YEAR);
        CallLog expected{"shell profit pane"};
        // The profit pane is refreshed either way, but the view is repainted only while it is
        // visible.
        if (visible) expected.push_back("shell repaint view");
        EXPECT_EQ(calls(), expected);

        log.clear();
        model.OnMinute();  // already 'C': nothing to do
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(CycleTest, SelectionOnTheNewYearShowsTheYearJustEnded) {
    struct Case {
        bool new_year;
        int16_t asked, selected;
    };
    const Case cases[] = {
        {false, 'C', 'C'}, {false, 'L', 'L'}, {false, 'A', 'A'}, {false, 'P', 'P'},
        {true, 'C', 'L'},  {true, 'L', 'P'},  {true, 'A', 'A'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.asked)) + (c.new_year ? " new year" : ""));
        clock.new_year = c.new_year;
        log.clear();
        model.select_pl_report(c.asked);
        EXPECT_EQ(model.get_report_type(), c.selected);
        EXPECT_EQ(calls(), (CallLog{"shell profit pane"}));
        log.clear();
        // Makes the same selection as select_pl_report and also repaints the view.
        model.show_pl_report(c.asked);
        EXPECT_EQ(model.get_report_type(), c.selected);
        EXPECT_EQ(calls(), (CallLog{"shell profit pane", "shell repaint view"}));
    }
}

TEST_F(CycleTest, MonthEndCloseBooksInterestOncePerMonth) {
    // A 24-hour month ending on a Sunday meets the close test on the Friday and on the 31st.
    const SimTime closes[] = {{126, 5, 29, 15, 0}, {126, 5, 31, 15, 0}, {126, 6, 30, 15, 0}};
    // Each close also pays the month's expenses, 390,000.
    const int32_t cash_after[] = {110010, 110010, -279980};
    for (size_t i = 0; i < 3; ++i) {
        // Refilled before each close, so a second booking in May would add another 10 to cash.
        model.interest_earned_month = 10.5f;
        clock.at(closes[i], 1000 + static_cast<int32_t>(i));
        clock.month_end_close = true;
        model.OnMinute();
        EXPECT_EQ(model.cash, cash_after[i]) << i;
    }
}

TEST_F(CycleTest, AResumedSessionCountsAMonthClosedWhenItsFirstCloseLiesBeforeNow) {
    struct Case {
        SimTime now;
        int32_t cash_after_close;
    };
    // First close of May 2026 at the 29th, 15:00.
    const Case cases[] = {{{126, 5, 30, 9, 0}, 500000}, {{126, 5, 29, 9, 0}, 110010}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.day);
        // Reloading gives each case its 500000 again.
        load();
        clock.close_day = 29;
        clock.at(c.now, 100);
        // Called after the clock is set, since the result depends on the present time.
        model.recall_month_close();
        model.interest_earned_month = 10.0f;
        clock.at(SimTime{126, 5, 31, 15, 0}, 200);
        clock.month_end_close = true;
        model.OnMinute();
        EXPECT_EQ(model.cash, c.cash_after_close);
    }
}

TEST_F(CycleTest, At15TheQuantityInProcessOfEveryProductIsRecorded) {
    clock.at(SimTime{126, 3, 3, 15, 0}, 420);
    clock.hour15 = true;
    model.OnMinute();
    // One question per existing product; the log is filtered to production so other calls do not
    // matter.
    EXPECT_EQ(calls("production"), (CallLog{"production in process 0 0", "production in process 0 1",
                                            "production in process 1 0"}));
    EXPECT_EQ(model.in_process[0][0], 10);
    EXPECT_EQ(model.in_process[0][1], 11);
    EXPECT_EQ(model.in_process[1][0], 20);
    // No product exists in this slot, so it is not asked for and stays 0.
    EXPECT_EQ(model.in_process[1][1], 0);
}

// The close falls at 15:00 too: the in-process table is taken first, then the month's
// expenses are paid (each part at once) and its interest booked.
TEST_F(CycleTest, OnTheClosingMinuteTheInProcessTableComesBeforeTheBooking) {
    model.interest_earned_month = 4.0f;
    clock.at(SimTime{126, 3, 31, 15, 0}, 900);
    clock.hour15 = true;
    clock.month_end_close = true;
    model.OnMinute();
    // Advertising is accrued before any cash moves, and the six redraws belong to the expense
    // parts and the interest.
    EXPECT_EQ(calls(), (CallLog{"production in process 0 0", "production in process 0 1", "production in process 1 0",
                                "marketing accrue advertising", "shell draw cash", "shell draw cash",
                                "shell draw cash", "shell draw cash", "shell draw cash", "shell draw cash"}));
    // The interest of 4 is added, then the month's expenses of 390000 come off.
    EXPECT_EQ(model.cash, 500004 - 390000);
}

TEST_F(CycleTest, AnOrdinaryMinuteAsksNothingOfTheNeighbours) {
    clock.at(SimTime{126, 3, 3, 11, 17}, 197);
    model.OnMinute();
    // No flag is raised and the report is already the current year's, so the minute leaves no call
    // behind.
    EXPECT_TRUE(log.empty());
}

TEST_F(CycleTest, LiveReportsRedrawTheFiguresEachWorkingDay) {
    shell.live = true;
    clock.at(SimTime{126, 3, 3, 8, 0}, 480);
    clock.new_day = true;
    model.OnMinute();
    // The purchasing step is absent although the day is new: OnNewDay runs it, while OnMinute only
    // refreshes the display.
    EXPECT_EQ(calls(), (CallLog{"shell repaint view"}));
}

}  // namespace
