// Contract planning and forecasts: window demand, net demand and requirements, the deliveries
// handed to planning, the forecast and its plan, and the contract-planning settings.
#include <gtest/gtest.h>

#include "contract_fixture.h"

namespace {

class ContractPlanning : public ContractsTest {
protected:
    void SetUp() override {
        ContractsTest::SetUp();
        // Client orders expected from nothing: the contracts alone.
        for (int16_t f = 0; f < model->family_count; ++f)
            for (int16_t p = 0; p < model->families[f].product_count; ++p) product(f, p).smoothed_demand = 0;
    }
    // The weekly contract running; A1 60 every Tuesday from 9 March.
    MrkContract& weekly() { return accept(0, 0); }
    int32_t window(SimTime from, int16_t days, int16_t planning = 0) {
        int16_t lead = INT16_MAX;
        return model->get_contract_window_demand(from, days, 0, 0, nullptr, lead, planning);
    }
};

TEST_F(ContractPlanning, WindowDemandEndsInclusiveContractDemandExclusive) {
    MrkContract& k = weekly();
    const std::vector<int16_t> ids{k.id};
    const struct {
        const char* name;
        SimTime today;
        int16_t days;
        int32_t window, listed;
    } cases[] = {
        // From Wednesday 3 March, five working days end on Tuesday 9 March.
        {"the last day of the window counts", on(3, 3), 5, 60, 0},
        {"a day short", on(3, 3), 4, 0, 0},
        {"six days: the listed contract counts it", on(3, 3), 6, 60, 60},
        {"two deliveries in the window, one before its end", on(9, 3), 6, 120, 60},
        {"no working day", on(9, 3), 0, 0, 0},
    };
    for (const auto& c : cases) {
        today(c.today);
        EXPECT_EQ(window(c.today, c.days), c.window) << c.name;
        EXPECT_EQ(model->get_contract_demand(c.days, 0, 0, ids), c.listed) << c.name;
    }
    // Contracts not listed add nothing to the contract demand.
    today(on(3, 3));
    EXPECT_EQ(model->get_contract_demand(6, 0, 0, {}), 0);
}

TEST_F(ContractPlanning, AMonthsWindowGrowsWhenTheNext31DaysHoldMoreWorkingDays) {
    MrkContract& k = weekly();
    k.delivery_dates = {on(30, 3), on(31, 3), on(1, 4)};
    k.delivery_count = 3;
    const struct {
        SimTime today;
        int16_t days;
        int32_t units;
    } cases[] = {
        // From Monday 1 March the next 31 days hold 23 working days: 22 becomes 23 and the
        // exclusive end moves from 30 to 31 March.
        {on(1, 3), 22, 60},
        {on(1, 3), 21, 0},
        // From Thursday 4 March they hold 22: no growth, the end is Friday 2 April.
        {on(4, 3), 22, 180},
    };
    for (const auto& c : cases) {
        today(c.today);
        EXPECT_EQ(model->get_contract_demand(c.days, 0, 0, {k.id}), c.units) << format_date(c.today, 0) << ' ' << c.days;
    }
}

TEST_F(ContractPlanning, PlanningFlagAndFixedHorizon) {
    weekly();
    today(on(4, 3));
    // By the quoted lead time the contract looks 4 working days ahead (to Tuesday 9 March).
    model->plan_by_qlt = 1;
    EXPECT_EQ(window(on(4, 3), 1, 1), 60);
    EXPECT_EQ(window(on(4, 3), 1, 0), 0);
    model->plan_by_qlt = 0;
    model->fixed_horizon = 3;
    EXPECT_EQ(window(on(4, 3), 1, 1), 0);
    model->fixed_horizon = 4;
    EXPECT_EQ(window(on(4, 3), 1, 1), 60);
    EXPECT_EQ(model->get_committed_units(0, 0, 1, 1), 60);
    EXPECT_EQ(model->get_committed_units(0, 0, 1, 0), 0);
    add_order(0, 0, 7, 0);
    EXPECT_EQ(model->get_committed_units(0, 0, 1, 1), 67);
    // Set, the caller's window stands as it is.
    model->fixed_contract_horizon = 1;
    EXPECT_EQ(window(on(4, 3), 1, 1), 0);
}

TEST_F(ContractPlanning, ABlanketLineCountsItsDrawnQuantity) {
    MrkContract& k = accept(0, 1);
    k.lines[0].drawn[0] = 95;
    k.drawn_count = 1;
    today(on(28, 4));
    int16_t lead = INT16_MAX;
    std::vector<int16_t> list;
    EXPECT_EQ(model->get_contract_window_demand(on(28, 4), 30, 1, 0, &list, lead, 0), 95);
    EXPECT_EQ(list, std::vector<int16_t>{95});
    EXPECT_EQ(lead, 5);  // a blanket contract's lead is its draw lead
    EXPECT_EQ(model->get_committed_units(1, 0, 30, 0), 95);
}

TEST_F(ContractPlanning, RenewedBlanketUnitsLoadedBeforeTheRenewal) {
    MrkContract& k = accept(0, 1);  // B1, drawn 5 days ahead
    model->plan_by_qlt = 1;          // B1's lead of 4 is the shorter
    today(on(30, 4));
    MrkLoadedDelivery d;
    d.customer = 0;
    d.contract = 1;
    d.delivery_date = on(3, 5);
    d.due_date = on(4, 5);
    d.line_count = 1;
    d.lines[0] = {1, 0, 100};
    model->loaded_deliveries.push_back(d);
    const std::vector<SimTime> renewed_list{on(3, 6), on(5, 7)};
    const struct {
        const char* name;
        int16_t renewed, days_late, fixed;
        bool listed;
        int16_t days;
        int32_t units;
    } cases[] = {
        {"renewed, its date gone from the list", 1, 0, 0, false, 30, 100},
        {"not renewed", 0, 0, 0, false, 30, 0},
        {"late deliveries are counted as late", 1, 1, 0, false, 30, 0},
        {"the list still holds its date", 1, 0, 0, true, 30, 0},
        {"a fixed window of one day ends today", 1, 0, 1, false, 1, 0},
        {"a fixed window reaching its due date", 1, 0, 1, false, 3, 100},
    };
    for (const auto& c : cases) {
        k.renewed = c.renewed;
        model->loaded_deliveries[0].days_late = c.days_late;
        model->fixed_contract_horizon = c.fixed;
        k.delivery_dates = renewed_list;
        if (c.listed) k.delivery_dates.insert(k.delivery_dates.begin(), on(3, 5));
        k.delivery_count = static_cast<int16_t>(k.delivery_dates.size());
        EXPECT_EQ(model->get_renewed_blanket_units(1, 0, c.days), c.units) << c.name;
    }
    model->fixed_contract_horizon = 0;
}

TEST_F(ContractPlanning, NetDemandByLinkMode) {
    MrkProduct& p = product(0, 0);
    p.stock = 100;
    p.order_level = 50;
    p.safety_stock = 20;
    p.smoothed_demand = 44;  // 2 a day: 40 over 20 working days
    p.qlt = 0;
    const struct {
        int16_t mode;
        int16_t stock;
        float net;
    } cases[] = {
        {MODE_MAKE_TO_STOCK, 100, 0.0f},  // 40 - (100 - 45) = -15
        {MODE_MAKE_TO_STOCK, 50, 35.0f},  // 40 - (50 - 45)
        {MODE_MAKE_TO_ORDER, 50, 10.0f},  // 40 - 50 + 20
        {MODE_FORECAST, 30, 30.0f},       // 40 - 30 + 20
    };
    for (const auto& c : cases) {
        model->link_mode = c.mode;
        p.stock = c.stock;
        EXPECT_EQ(model->get_net_demand(0, 0, 20, {}), c.net) << c.mode << ' ' << c.stock;
    }
    // Every accepted contract joins the listed ones.
    weekly();
    today(on(3, 3));
    model->link_mode = MODE_FORECAST;
    EXPECT_EQ(model->get_net_demand(0, 0, 20, {}), 30.0f + 180.0f);
    // An open export line expects as many orders again over the same days.
    model->export_line(0, 0)->line_state = EXPORT_ACTIVE;
    EXPECT_EQ(model->get_net_demand(0, 0, 20, {}), 30.0f + 180.0f + 40.0f);
}

TEST_F(ContractPlanning, RequirementsTakeASurplusOffLaterPeriods) {
    MrkProduct& p = product(0, 0);
    model->link_mode = MODE_MAKE_TO_ORDER;
    p.stock = 30;
    p.safety_stock = 0;
    p.qlt = 0;
    // No expected orders this month; a contract delivering 20, then 25, then 30 in later months.
    MrkContract& k = weekly();
    k.delivery_dates = {on(5, 4), on(5, 5), on(5, 6)};
    k.delivery_count = 3;
    k.lines[0].quantity = 20;
    today(on(1, 3));
    int16_t values[6] = {};
    model->get_product_requirements(0, 0, values);
    EXPECT_EQ(model->fixed_contract_horizon, 0);
    // The three dates fall in periods 1, 2 and 3 of twenty-two working days: 20 each; the
    // surplus of 30 takes 20 and then 10.
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], 10);
    EXPECT_EQ(values[3], 20);
    EXPECT_EQ(values[4], 0);
}

TEST_F(ContractPlanning, PlanContractDeliveries) {
    MrkContract& k = weekly();
    model->plan_by_qlt = 1;  // lead 4
    std::vector<int16_t> list;
    int16_t lead = INT16_MAX;
    today(on(1, 3));
    EXPECT_EQ(model->plan_contract_deliveries(0, 0, &list, lead), 0);
    today(on(4, 3));  // the horizon reaches 9 March: its own lead 4
    EXPECT_EQ(model->plan_contract_deliveries(0, 0, &list, lead), 60);
    EXPECT_EQ(lead, 4);
    EXPECT_EQ(k.lines[0].planned, 1);
    EXPECT_EQ(k.planned_units, 60);
    lead = INT16_MAX;
    today(on(10, 3));  // the horizon reaches 15 March: nothing enters, 9 March is not planned again
    EXPECT_EQ(model->plan_contract_deliveries(0, 0, &list, lead), 0);
    today(on(11, 3));  // 16 March enters the horizon
    EXPECT_EQ(model->plan_contract_deliveries(0, 0, &list, lead), 60);
    EXPECT_EQ(lead, 4);
    EXPECT_EQ(list, (std::vector<int16_t>{60, 60}));
    EXPECT_EQ(k.planned_units, 120);
}

TEST_F(ContractPlanning, ANewLineCatchesUpAndARenewedContractPlansItsNewPeriod) {
    MrkContract& k = weekly();
    model->plan_by_qlt = 1;
    product(1, 0).qlt = 10;  // lead 10: 9 and 16 March within reach from 4 March
    std::vector<int16_t> list;
    int16_t lead = INT16_MAX;
    today(on(4, 3));
    EXPECT_EQ(model->plan_contract_deliveries(0, 0, &list, lead), 120);
    EXPECT_EQ(lead, 4);  // 9 March: 3 working days on, plus one
    k.lines[0].planned = 0;
    k.renewed = 1;
    k.prev_end_date = on(16, 3);
    lead = INT16_MAX;
    EXPECT_EQ(model->plan_contract_deliveries(0, 0, &list, lead), 60);
    EXPECT_EQ(lead, 9);
}

TEST_F(ContractPlanning, PlanOneTimeContracts) {
    MrkContract& k = accept(0, 0);
    k.kind = CONTRACT_ONE_TIME;
    k.start_date = on(9, 3);
    k.end_date = on(10, 3);
    model->plan_by_qlt = 0;
    model->fixed_horizon = 6;
    today(on(3, 3));
    std::vector<int16_t> list;
    int16_t lead = INT16_MAX;
    EXPECT_EQ(model->plan_one_time_contracts(4, 0, 0, &list, lead), 0);
    EXPECT_EQ(model->plan_one_time_contracts(5, 0, 0, &list, lead), 60);
    EXPECT_EQ(lead, 6);
    EXPECT_EQ(list, std::vector<int16_t>{60});
    EXPECT_EQ(model->plan_one_time_contracts(5, 0, 0, &list, lead), 0);  // planned once
}

TEST_F(ContractPlanning, UnitsOrderedInWindow) {
    MrkProduct& p = product(0, 0);
    p.qlt = 3;
    add_order(0, 0, 5, 0);  // due in 2 working days
    p.qlt = 6;
    add_order(0, 0, 7, 0);  // due in 5
    EXPECT_EQ(model->get_units_ordered_in_window(0, 0, 3), 5);
    EXPECT_EQ(model->get_units_ordered_in_window(0, 0, 6), 12);
    EXPECT_EQ(model->get_units_ordered_in_window(0, 1, 6), 0);
}

TEST_F(ContractPlanning, ForecastAtANewMonthAndOnOtherDays) {
    MrkContract& k = weekly();
    k.delivery_dates = {on(30, 3), on(31, 3), on(6, 4), on(4, 5)};
    k.delivery_count = 4;
    product(0, 0).client_backlog = 5;
    product(0, 0).plan[6] = 77;
    const struct {
        const char* name;
        SimTime today;
        bool new_month;
        int16_t first, second;
    } cases[] = {
        {"a new month looks a whole month ahead", on(29, 3), true, 5 + 180, 60},
        {"two working days to the month's end", on(29, 3), false, 5 + 60, 60},
        {"the last day looks no day ahead", on(31, 3), false, 5, 60},
    };
    for (const auto& c : cases) {
        today(c.today);
        clock.new_month = c.new_month;
        model->compute_forecast();
        EXPECT_EQ(product(0, 0).forecast[0], c.first) << c.name;
        EXPECT_EQ(product(0, 0).forecast[1], c.second) << c.name;
        EXPECT_EQ(product(0, 0).forecast[2], 60) << c.name;
        EXPECT_EQ(product(0, 0).forecast[3], 0) << c.name;
    }
    model->copy_forecast();
    EXPECT_EQ(product(0, 0).plan[0], 5 + 60);
    EXPECT_EQ(product(0, 0).plan[1], 60);
    EXPECT_EQ(product(0, 0).plan[5], product(0, 0).forecast[6]);
    EXPECT_EQ(product(0, 0).plan[6], 77);
}

TEST_F(ContractPlanning, PlanningForContractsAppliesAndLogsWhatChanged) {
    model->plan_by_qlt = 1;
    model->fixed_horizon = 3;
    model->merge_shipments = 0;
    model->apply_planning_for_contracts({0, 5, 2});
    EXPECT_EQ(model->plan_by_qlt, 0);
    EXPECT_EQ(model->fixed_horizon, 5);
    EXPECT_EQ(model->merge_shipments, 2);
    EXPECT_EQ(decisions.records,
              (std::vector<RecordingDecisionLog::Record>{{1, "PlannCont.-ByQLT", "---", "TRUE", "FALSE"},
                                                         {1, "PlannCont-DaysBefore", "---", "3", "5"},
                                                         {1, "PlannCont-Merge", "---", "0", "2"}}));
    decisions.records.clear();
    // By QLT the two numbers keep their values; only the change of the box is logged.
    model->apply_planning_for_contracts({1, 5, 4});
    EXPECT_EQ(model->plan_by_qlt, 1);
    EXPECT_EQ(model->merge_shipments, 2);
    ASSERT_EQ(decisions.records.size(), 2u);
    EXPECT_EQ(decisions.records[0].new_value, "TRUE");
    EXPECT_EQ(decisions.records[1].key, "PlannCont-Merge");
    // The red line is tested again by the link mode.
    model->link_mode = MODE_MAKE_TO_STOCK;
    product(0, 0).stock = 0;
    model->apply_planning_for_contracts({1, 5, 2});
    EXPECT_EQ(product(0, 0).colour_state, STATE_RED);
    // Until the production dialogs come, the launcher shows its key.
    model->dlg_planning_for_contracts();
    ASSERT_FALSE(captions().empty());
    EXPECT_EQ(captions().back(), "dlg_planning_for_contracts");
}

TEST_F(ContractPlanning, RedLineRanking) {
    model->link_mode = MODE_MAKE_TO_ORDER;
    product(0, 0).mto_red = 1;
    product(0, 0).mto_red_time = 4;
    product(1, 0).mto_red = 1;
    product(1, 0).mto_red_time = 2;
    product(0, 0).qlt = 5;
    add_order(0, 0, 5, 0);  // due in 4: 4 / 4
    product(1, 0).qlt = 4;
    add_order(1, 0, 5, 0);  // due in 3: 3 / 2
    int16_t f = 9, p = 9;
    EXPECT_TRUE(model->rank_red_line_products(f, p));
    EXPECT_EQ(f, 0);
    EXPECT_EQ(p, 0);
    // A product Production cannot make, or one without a red-line time, is not ranked.
    production.cannot_make_family = 0;
    production.cannot_make_product = 0;
    EXPECT_TRUE(model->rank_red_line_products(f, p));
    EXPECT_EQ(f, 1);
    product(1, 0).mto_red_time = 0;
    EXPECT_FALSE(model->rank_red_line_products(f, p));
    EXPECT_EQ(f, -1);
    EXPECT_EQ(p, -1);
}

}  // namespace
