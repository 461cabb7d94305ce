// The FINANCE section read into every field, the fresh start of everything else, the layout
// values, the reader's stop on a missing item, and a machine unit bought through
// Production's link.
#include <gtest/gtest.h>

#include "../core/params_expect_stop.h"
#include "core/scaling.h"
#include "finance_fixture.h"

namespace {

// Loads scenario text into the model and checks the fields, the scaled layout values and the
// purchase of machine units. The constructor sets the global scale factors and the destructor puts
// them back to 1, so later tests are not affected. It does not load the scenario itself: each test
// calls load() after planting whatever the load should clear or obey.
struct ScenarioTest : ::testing::Test, FinanceFixture {
    ScenarioTest() { set_scale_factors(2.0f, 1.5f); }
    ~ScenarioTest() override { set_scale_factors(1.0f, 1.0f); }
};

TEST_F(ScenarioTest, EveryItemReachesItsFieldAndEverythingElseStartsAfresh) {
    // Figures left over must not survive the load.
    model.receipts_total = 9;
    model.interest_earned_total = 9.0f;
    model.sales_year = 9;
    model.raw_materials_consumed_year_at_day_start = 9;
    model.expired_inventory_total = 9;
    model.net_profit = 9;
    model.report_letter = 'A';
    model.added_value_flag = 0;
    model.machine_purchase_count = 3;
    model.year_rolled = true;

    // The first text carries eight items and the second six, in the order section_values lists
    // them.
    load("^123456^-7890^20^10^0.008^0.05^0.12^0.8^@", "^210000^90000^35000^55000^2400000^1495000^@");
    EXPECT_EQ(section_values(model), (FinanceSectionValues{123456, -7890, 20, 10, 0.008f, 0.05f, 0.12f, 0.8f, 210000,
                                                           90000, 35000, 55000, 2400000, 1495000}));
    EXPECT_EQ(model.initial_cash, 123456);
    EXPECT_EQ(model.cash_at_year_start, 123456);
    EXPECT_EQ(model.cash_at_last_year_start, 123456);

    EXPECT_EQ(model.receipts_total, 0);
    EXPECT_EQ(model.interest_earned_total, 0.0f);
    EXPECT_EQ(model.sales_year, 0);
    EXPECT_EQ(model.raw_materials_consumed_year_at_day_start, 0);
    EXPECT_EQ(model.expired_inventory_total, 0);
    EXPECT_EQ(model.net_profit, 0);
    EXPECT_EQ(model.machine_purchase_count, 0);
    EXPECT_FALSE(model.year_rolled);
    EXPECT_EQ(model.get_report_type(), REPORT_CURRENT_YEAR);
    EXPECT_EQ(model.added_value_flag, 1);

    EXPECT_EQ(model.statement_label_x, 120);
    EXPECT_EQ(model.statement_figure_x, 700);
    EXPECT_EQ(model.statement_first_row_y, 135);
    // 17 x 1.5 = 25.5, and the fraction is dropped.
    EXPECT_EQ(model.statement_row_height, 25);  // 17 scaled
}

TEST_F(ScenarioTest, GuidedRunsUseTighterRows) {
    // Set before the load, because the load works out the row height: 15 x 1.5 = 22.5, kept as 22.
    model.guided_run = true;
    load();
    EXPECT_EQ(model.statement_row_height, 22);  // 15 scaled
}

TEST_F(ScenarioTest, AMissingItemStopsWithTheReadersReport) {
    // Seven items only, so the reader stops when it looks for the eighth.
    Stop stop = expect_stop([&] { load("^500000^-300000^20^10^0.008^0.05^0.12^@"); });
    EXPECT_EQ(stop.box.caption, "Data Loading Error");
    EXPECT_NE(stop.box.text.find("ITEM"), std::string::npos);
    EXPECT_NE(stop.box.text.find("Item num : 8"), std::string::npos);
}

TEST_F(ScenarioTest, AMachineUnitIsPaidNowAndEntersServiceOnTheFirstOfItsMonth) {
    struct Case {
        SimTime bought;
        int16_t months;
        SimTime in_service;
    };
    const Case cases[] = {
        {{126, 11, 17, 10, 30}, 3, {127, 2, 1, 8, 0}},
        {{126, 3, 2, 8, 0}, 2, {126, 5, 1, 8, 0}},
        {{126, 12, 1, 9, 0}, 12, {127, 12, 1, 8, 0}},
    };
    FinanceLink& link = model;
    for (const Case& c : cases) {
        // A fresh load per case brings cash, machine value and the purchase list back to their
        // starting figures.
        load();
        clock.date = c.bought;
        link.schedule_machine_purchase(-65000, c.months);
        EXPECT_EQ(model.cash, 500000 - 65000);
        EXPECT_EQ(model.machine_value, 1495000 + 65000);
        ASSERT_EQ(model.machine_purchase_count, 1);
        // Months are added to the month bought, carrying into the next year, and the day and time
        // become the 1st at 8:00: month 11 + 3 = 14, so month 2 of year 127.
        EXPECT_EQ(model.machine_purchases[0].in_service, c.in_service);
        EXPECT_EQ(calls(), (CallLog{"shell draw cash"}));
    }
}

TEST_F(ScenarioTest, AnEleventhUnitWaitingForServiceIsRefusedAndTheRunGoesOn) {
    load();
    FinanceLink& link = model;
    for (int i = 0; i < kMostMachinePurchases; ++i) EXPECT_TRUE(link.schedule_machine_purchase(-1000, 2));
    // Drops what the accepted purchases logged, leaving the refusal's box alone in the log.
    log.clear();
    EXPECT_FALSE(link.schedule_machine_purchase(-1000, 2));
    EXPECT_EQ(calls(), (CallLog{"shell box Too many items in ADDMACHINE list | Application Error"}));
    EXPECT_EQ(model.machine_purchase_count, kMostMachinePurchases);
    // Ten accepted units at 1,000 each; the refused one changes neither cash nor machine value.
    EXPECT_EQ(model.cash, 500000 - 10000);
    EXPECT_EQ(model.machine_value, 1495000 + 10000);
}

}  // namespace
