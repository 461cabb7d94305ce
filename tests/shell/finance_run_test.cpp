// Finance on the demo through the session's own step: the first month-end close with its
// expenses and interest and the statement of March on April's first working day; then a copy
// of the demo started in late autumn, run past a new year (the December statement stored, the
// tax paid from it, the year roll, the pause on last year's statement, EVA), saved and resumed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "finance/pl_statement.h"
#include "plat/capture.h"
#include "shell/run_state.h"
#include "shell_fixture.h"
#include "wired_session.h"

namespace {

class FinanceRun : public ShellFixture {
protected:
    // The demo with its TIME section starting on another day (ddmmyy), written to the test's folder.
    std::string demo_starting(const std::string& ddmmyy) {
        std::ifstream in(std::string(VOSK_DATA) + "/TOLLMERE.VKB", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string demo = bytes.str();
        const std::string record = "[TIME]\n^";
        const size_t at = demo.find(record);
        EXPECT_NE(at, std::string::npos);
        demo.replace(at + record.size(), 6, ddmmyy);
        const std::string name = path("AUTUMN.VKB");
        std::ofstream(name, std::ios::binary) << demo;
        return name;
    }
    void picture(WiredSession& s, const char* name) {
        s.view.SwitchDepartment(CMD_FINANCE);
        plat::testing::process_pending();
        EXPECT_TRUE(plat::save_window_png(s.view.finance()->hwnd(), (m_previous_folder / name).string().c_str()));
    }
};

TEST_F(FinanceRun, TheFirstCloseBooksTheMonthAndAprilShowsMarch) {
    WiredSession s("TOLLMERE.VKB");
    FinanceModel& f = s.company.finance;
    // run_until leaves the clock at the time given, that minute's work done.
    s.run_until(SimTime{127, 3, 31, 14, 59});
    const int32_t cash_before_close = f.cash;
    EXPECT_EQ(f.expenses_paid_total, 0);
    const float interest_earned = f.interest_earned_month, interest_charged = f.interest_charge_month;
    s.run_until(SimTime{127, 3, 31, 15, 0});
    // The close: the four monthly expenses (with any extra-shift surcharge) and the interest.
    const int32_t labour = f.direct_labor_total, production = f.production_expenses_total;
    EXPECT_GE(labour, f.direct_labor_monthly);
    EXPECT_GE(production, f.production_expenses_monthly);
    EXPECT_EQ(f.management_total, f.management_monthly);
    EXPECT_EQ(f.marketing_expense_total, f.marketing_fixed_monthly);
    EXPECT_EQ(f.expenses_paid_total, f.marketing_fixed_monthly + production + labour + f.management_monthly);
    EXPECT_EQ(f.interest_earned_total, interest_earned);
    EXPECT_EQ(f.interest_charge_total, interest_charged);
    EXPECT_EQ(f.cash, cash_before_close - f.expenses_paid_total + static_cast<int32_t>(interest_earned) -
                          static_cast<int32_t>(interest_charged));

    const int32_t sales_at_close = f.sales_year;
    s.run_until(SimTime{127, 4, 1, 8, 0});
    // March's statement: the current-year slot retaken at the month start, its sales refreshed.
    EXPECT_EQ(f.current_slot.direct_labor, labour);
    EXPECT_EQ(f.current_slot.sales, f.sales_year);
    EXPECT_GE(f.current_slot.sales, sales_at_close);
    EXPECT_EQ(f.net_profit, f.compute_profit('C', 1));
    EXPECT_EQ(s.view.finance()->compute_profit('C', 1), f.net_profit);
    SimTime from{}, to{};
    s.view.finance()->get_report_period('C', from, to);
    EXPECT_EQ(from, (SimTime{127, 3, 1, 8, 0}));
    EXPECT_EQ(to.month, 3);
    EXPECT_EQ(to.day, 31);
    picture(s, "finance_run_april.png");
}

TEST_F(FinanceRun, PastANewYearSavedAndResumed) {
    const std::string scenario = demo_starting("011127");
    PlSnapshot december{};
    int32_t cash = 0, eva = 0, net = 0, sales = 0;
    {
        WiredSession s(scenario);
        FinanceModel& f = s.company.finance;
        ASSERT_EQ(s.clock.CurrentTime(), (SimTime{127, 11, 1, 8, 0}));
        s.run_until(SimTime{127, 12, 31, 15, 1});  // Friday 31 December: the close
        december = f.last_year_slot;
        EXPECT_EQ(december.direct_labor, f.direct_labor_year);
        EXPECT_EQ(december.sales, f.sales_year);
        PlSnapshot copy = december;
        const PlStatement statement = work_out_statement(copy, 1);
        s.run_until(SimTime{128, 1, 3, 8, 0});  // Monday 3 January: the new year
        // The tax of the year just ended, from the statement stored at the close.
        EXPECT_EQ(f.last_tax_paid, statement.tax);
        EXPECT_EQ(f.taxes_paid_total, statement.tax);
        // The roll: last year's figures, the year restarting, the periods moved on.
        EXPECT_GE(f.sales_last_year, december.sales);
        EXPECT_EQ(f.last_year_slot.sales, f.sales_last_year);  // refreshed, the rest as stored
        EXPECT_EQ(f.direct_labor_last_year, december.direct_labor);
        EXPECT_EQ(f.direct_labor_year, 0);
        EXPECT_EQ(f.year_start_date, (SimTime{128, 1, 3, 8, 0}));
        EXPECT_EQ(f.last_year_start_date, (SimTime{127, 11, 1, 8, 0}));
        // Paused on last year's statement, EVA of the year computed.
        EXPECT_EQ(s.run.RunState(), RUN_PAUSE);
        EXPECT_EQ(f.get_report_type(), 'L');
        EXPECT_EQ(f.last_year_slot.direct_labor, december.direct_labor);
        EXPECT_EQ(f.net_profit, f.compute_profit('L', 1));
        EXPECT_EQ(f.eva, f.compute_eva());
        picture(s, "finance_run_new_year.png");

        s.run_until(SimTime{128, 1, 3, 9, 0});
        ASSERT_TRUE(s.view.SaveSession(path("AUTUMN.VKB"), false));
        cash = f.cash;
        eva = f.eva;
        net = f.net_profit;
        sales = f.sales_year;
    }

    // Resumed from the saved files: the same figures, and the run goes on into the next day.
    WiredSession resumed(scenario);
    FinanceModel& f = resumed.company.finance;
    ASSERT_EQ(resumed.clock.CurrentTime(), (SimTime{128, 1, 3, 9, 0}));
    EXPECT_EQ(f.cash, cash);
    EXPECT_EQ(f.eva, eva);
    EXPECT_EQ(f.net_profit, net);
    EXPECT_EQ(f.sales_year, sales);
    EXPECT_EQ(f.last_year_slot.direct_labor, december.direct_labor);
    EXPECT_EQ(f.year_start_date, (SimTime{128, 1, 3, 8, 0}));
    resumed.run_until(SimTime{128, 1, 4, 8, 0});
    EXPECT_EQ(f.eva, eva);
    EXPECT_EQ(f.net_profit, net);  // set again only at a month start
    EXPECT_EQ(f.taxes_paid_total, f.last_tax_paid);  // no second tax
    EXPECT_GE(f.sales_year, sales);
    picture(resumed, "finance_run_resumed.png");
}

}  // namespace
