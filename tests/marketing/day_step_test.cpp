// The marketing day at 08:00: its order of work, Hold and the resumption at the right point.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace {

class DayStep : public MarketingTest {
protected:
    // Demand is silenced for all products and then given back to one, so the orders and quantities
    // a test sees come from a single known source.
    void SetUp() override {
        load();
        for (int16_t f = 0; f < model->family_count; ++f)
            for (int16_t p = 0; p < model->families[f].product_count; ++p) {
                product(f, p).order_rate = 0;
                model->fixed_demand[f][p] = 0;
            }
        model->fixed_demand[0][1] = 260;  // one order of 10 units a day
    }
    // Counts the open orders dated with the current clock, so an order that has already shipped is
    // not included.
    int16_t orders_today() {
        int16_t n = 0;
        for (int16_t i = 0; i < model->open_orders.count(); ++i)
            if (model->open_orders.Get(i)->ordered == clock.date) ++n;
        return n;
    }
    // The shell's side of a held day: after the decision it runs the day on from its kind.
    void restore_hold() {
        // ResumeFromHold either adds a step, whose kind tells OnNewDay where to go on, or holds
        // again and adds none. Comparing the sizes keeps the day from running on in the second
        // case.
        size_t before = shell.steps.size();
        model->ResumeFromHold();
        if (shell.steps.size() > before) model->OnNewDay(shell.steps.back());
    }
};

// Minute 0 marks the start of the session. Shipping and the month and year roll are left out even
// with both flags set, so the backlog of 5 and the yearly 900 stay. Ordering, production and the
// day counters do run.
TEST_F(DayStep, TheFirstDayOfASessionShipsNothingButTakesOrders) {
    clock.minute = 0;
    clock.new_month = true;  // a session may start on a month's first day: still no roll
    clock.new_year = true;
    product(0, 0).year_sales_value = 900;
    add_order(0, 0, 5, 3);
    set_lots(1, 0, {10});  // far below its order level
    product(0, 1).smoothed_demand = 0;  // its expected demand is its backlog alone
    // 1 means that the day ran to its end; a day stopped by a hold returns 0.
    EXPECT_EQ(model->OnNewDay(0), 1);
    EXPECT_EQ(product(0, 0).client_backlog, 5);  // not shipped
    EXPECT_EQ(orders_today(), 1);
    ASSERT_FALSE(production.orders.empty());
    EXPECT_EQ(production.orders[0].family, 1);
    EXPECT_EQ(product(0, 1).expected_demand, 10);
    EXPECT_EQ(model->day_in_month, 1);
    EXPECT_EQ(model->day_counter, 1);
    EXPECT_EQ(model->month_days[0], clock.date);
    EXPECT_TRUE(shell.reputation.empty());
    EXPECT_EQ(product(0, 0).year_sales_value, 900);
}

// The old order ships and leaves the list before the new one is drawn. Only today's order is open
// at the end, so an order does not ship on the day it arrives.
TEST_F(DayStep, LaterDaysShipBeforeNewOrdersArrive) {
    clock.minute = 480;
    add_order(0, 0, 5, 3);
    model->OnNewDay(0);
    EXPECT_EQ(product(0, 0).client_backlog, 0);
    EXPECT_EQ(orders_today(), 1);
    EXPECT_EQ(model->open_orders.count(), 1);
}

// The calls show the order of work: contract offers, contract ends, the day's customer orders,
// then new products. Only a hold at the last of these finds today's order already drawn, and
// resuming must not draw it again.
TEST_F(DayStep, HoldStopsTheDayAndRestoreGoesOnFromTheDecision) {
    const struct {
        const char* decision;
        int16_t kind;
        int16_t orders_before_restore;
        std::vector<std::string> calls;
    } cases[] = {
        {"offer_new_contracts", HOLD_NEW_CONTRACTS, 0,
         {"offer_new_contracts", "dlg_select_new_contracts", "end_contracts", "introduce_new_products"}},
        {"end_contracts", HOLD_CONTRACT_END, 0,
         {"offer_new_contracts", "end_contracts", "end_contracts", "introduce_new_products"}},
        {"introduce_new_products", HOLD_NEW_PRODUCT, 1,
         {"offer_new_contracts", "end_contracts", "introduce_new_products", "introduce_new_products"}},
    };
    for (const auto& c : cases) {
        // Each row reloads the scenario and starts with a blank shell, so the orders, holds and
        // steps counted below belong to that row alone.
        SetUp();
        shell = FakeShell();
        clock.minute = 480;
        // Names the decision at which the test model is to hold.
        model->hold_next = {c.decision};
        EXPECT_EQ(model->OnNewDay(0), 0) << c.decision;
        EXPECT_EQ(model->hold_kind, c.kind) << c.decision;
        EXPECT_EQ(shell.holds, (std::vector<int16_t>{1})) << c.decision;
        EXPECT_EQ(orders_today(), c.orders_before_restore) << c.decision;
        // The day is counted only when it is complete, so a held day leaves the counter at 0 until
        // it is resumed.
        EXPECT_EQ(model->day_counter, 0) << c.decision;

        restore_hold();
        EXPECT_EQ(shell.steps, (std::vector<int16_t>{c.kind})) << c.decision;
        EXPECT_EQ(model->calls, c.calls) << c.decision;
        // The day's orders are drawn once, whichever decision held it.
        EXPECT_EQ(orders_today(), 1) << c.decision;
        EXPECT_EQ(model->day_counter, 1) << c.decision;
    }
    EXPECT_EQ(model->hold_kind, HOLD_NONE);  // a new product's decision clears it
}

// The offer holds first, then the selection dialog holds during the resumption. The first restore
// therefore adds no step and draws no orders; only the second lets the day continue.
TEST_F(DayStep, ASecondHoldLeavesTheRunInHold) {
    clock.minute = 480;
    model->hold_next = {"offer_new_contracts", "dlg_select_new_contracts"};
    model->OnNewDay(0);
    restore_hold();
    EXPECT_TRUE(shell.steps.empty());
    EXPECT_EQ(shell.holds, (std::vector<int16_t>{1, 1}));
    EXPECT_EQ(orders_today(), 0);
    restore_hold();
    EXPECT_EQ(shell.steps, (std::vector<int16_t>{HOLD_NEW_CONTRACTS}));
    EXPECT_EQ(orders_today(), 1);
}

// The session's first day makes one production call more than a new month does, and an ordinary
// day makes none. The forecast dialog must appear on exactly the days that have production calls.
TEST_F(DayStep, ForecastModeRunsItsForecastOnTheFirstDayAndAtNewMonths) {
    model->link_mode = MODE_FORECAST;
    const struct {
        int32_t minute;
        bool new_month;
        std::vector<std::string> production_calls;
    } cases[] = {
        {0, false, {"on_forecast_update", "update_planned_stock", "spread_forecast"}},
        {480, true, {"update_planned_stock", "spread_forecast"}},
        {960, false, {}},
    };
    for (const auto& c : cases) {
        // The three days run one after another on the same model, so both records are emptied to
        // keep only the current day's calls.
        production.log.clear();
        model->calls.clear();
        clock.minute = c.minute;
        clock.new_month = c.new_month;
        model->OnNewDay(0);
        EXPECT_EQ(production.log, c.production_calls) << c.minute;
        bool forecast_box = std::find(model->calls.begin(), model->calls.end(), "dlg_forecast") != model->calls.end();
        EXPECT_EQ(forecast_box, !c.production_calls.empty()) << c.minute;
    }
}

// The month's 40 units move to last month and the counter restarts at 0. Spread over the 20 days
// of last month they give the daily average of 2.0.
TEST_F(DayStep, ANewMonthRollsTheCountersBeforeTheDay) {
    clock.minute = 480;
    clock.new_month = true;
    clock.new_year = true;
    clock.days_last_month = 20;
    MrkProduct& p = product(0, 0);
    p.year_sales_value = 900;
    p.month_units_shipped = 40;
    p.month_client_units = 40;
    model->OnNewDay(0);
    EXPECT_EQ(p.last_month_units_shipped, 40);
    EXPECT_EQ(p.month_units_shipped, 0);
    EXPECT_FLOAT_EQ(p.avg_daily_units, 2.0f);
    EXPECT_EQ(shell.reputation.size(), 1u);
    EXPECT_EQ(p.last_year_sales_value, 900);
    EXPECT_EQ(p.year_sales_value, 0);
}

// The first year uses the second growth entry, 110, as the factor 1.10. The rate compounds from
// 1000 to 1100, 1155 and 1386, then stays there: the fourth year's entry is 100 and the fifth has
// none.
TEST_F(DayStep, MonthAndYearSteps) {
    model->OnNewMonth();
    EXPECT_EQ(model->month_counter, 1);
    EXPECT_EQ(model->day_in_month, 0);
    // Growth entries 100 110 105 120 100: the first is never applied, none after the fourth year.
    const float factors[] = {1.10f, 1.05f, 1.20f, 1.00f, 1.00f};
    // SetUp cleared the order rates, so one is set here; growth applied to zero would show
    // nothing.
    float rate = product(0, 0).order_rate = 1000;
    for (int16_t year = 1; year <= 5; ++year) {
        clock.new_years = year;
        model->OnNewYear();
        rate *= factors[year - 1];
        EXPECT_FLOAT_EQ(product(0, 0).order_rate, rate) << year;
    }
}

}  // namespace
