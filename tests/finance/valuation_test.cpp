// What the stocks are worth, on a small company of two families: finished goods with and
// without added value, work in process, the whole inventory and its scenario value.
#include <gtest/gtest.h>

#include "finance_fixture.h"

namespace {

struct ValuationTest : ::testing::Test, FinanceFixture {
    ValuationTest() {
        load();
        // 22 days x 8 hours x 60 = 10,560 minutes a month; 80 % of it is 8,448.
        model.direct_labor_monthly = 200000;
        model.production_expenses_monthly = 100000;
        production.active_units = 4;
        production.logged_quantities = false;
        marketing.at(0, 0) = {.stock = 10, .initial_stock = 5, .material_cost = 12.5f};
        marketing.at(0, 1) = {.stock = 3, .initial_stock = 7, .material_cost = 40.0f, .withdrawn = true};
        marketing.at(1, 0) = {.stock = 4, .initial_stock = 3, .material_cost = 9.9f,
                              .export_line = true, .export_stock = 6, .in_transit = 2};
        production.process_minutes[0][0] = 120;
        production.process_minutes[0][1] = 60;
        production.process_minutes[1][0] = 30;
        purchasing.materials = {{{.stock = 100, .initial_stock = 90, .in_wip = 20, .average_cost = 1.5f}},
                                {{.stock = 8, .initial_stock = 3, .in_wip = 0, .average_cost = 10.25f}}};
    }
};

TEST_F(ValuationTest, AUnitsAddedValueIsItsShareOfTheMonthsExpensesPerUnit) {
    // 300,000 x 120 / 8,448 / 4 = 1,065.34
    EXPECT_EQ(model.unit_added_value(0, 0), 1065);
    EXPECT_EQ(model.unit_added_value(1, 0), 266);
    production.extra_days = 2;  // the surcharge counts: 300,000 -> 340,909
    EXPECT_EQ(model.unit_added_value(0, 0), 1210);
    // The guards: no active unit, no available time.
    production.active_units = 0;
    EXPECT_EQ(model.unit_added_value(0, 0), 0);
    production.active_units = 4;
    model.machine_work_percent = 0.0f;
    EXPECT_EQ(model.unit_added_value(0, 0), 0);
    clock.days_per_month = 0;
    model.machine_work_percent = 0.8f;
    EXPECT_EQ(model.unit_added_value(0, 0), 0);
}

TEST_F(ValuationTest, FinishedGoodsLeaveWithdrawnProductsOut) {
    // (1,065 + 12.5) x 10 + (266 + 9.9) x 4
    EXPECT_EQ(model.fg_value_with_added_value(), 11878);
    EXPECT_EQ(model.fg_value_at_material_cost(), 164);  // 125 + 39.6, truncated at the end
}

TEST_F(ValuationTest, WorkInProcessIsValuedAtTheUtilisedMinutesRate) {
    production.in_process[0][0] = 3;
    production.in_process[0][1] = 2;  // withdrawn products count here
    production.in_process[1][0] = 10;
    // No utilisation yet: 75 % of 10,560 = 7,920; rate 300,000 / (7,920 x 4) = 9.4697 a minute.
    EXPECT_EQ(model.wip_added_value(), static_cast<int32_t>((360.0f + 120.0f + 300.0f) * (300000.0f / 31680.0f)));
    production.utilisation = 0.5f;  // 5,280 minutes
    EXPECT_EQ(model.wip_added_value(), static_cast<int32_t>(780.0f * (300000.0f / 21120.0f)));
    EXPECT_EQ(model.raw_and_wip_value(), static_cast<int32_t>(30.0f + static_cast<float>(model.wip_added_value())));
    production.active_units = 0;
    EXPECT_EQ(model.wip_added_value(), 0);
    EXPECT_EQ(model.raw_and_wip_value(), 30);
}

TEST_F(ValuationTest, TheInventoryCountsEveryProductExportStockAndMaterials) {
    // Products: 125 + 120 (withdrawn too) + 39.6 + export 9.9 x 8 = 79.2; materials: 120 x 1.5 + 8 x 10.25.
    EXPECT_EQ(model.total_inventory_value(), 625);  // 625.8
    marketing.at(1, 0).export_line = false;
    EXPECT_EQ(model.total_inventory_value(), 546);
    // Each term truncated: 62.5 -> 62, 280, 29.7 -> 29; 135, 30.75 -> 30.
    EXPECT_EQ(model.initial_inventory_value(), 62 + 280 + 29 + 135 + 30);
}

TEST_F(ValuationTest, AUnitsStandardCostAddsRouteMaterialsLabourAndOverhead) {
    production.route_material_cost[1][0] = 11.25f;
    marketing.at(1, 0).operating_cost = 4.5f;
    marketing.at(1, 0).overhead_cost = 2.0f;
    EXPECT_FLOAT_EQ(model.unit_standard_cost(1, 0), 17.75f);
}

}  // namespace
