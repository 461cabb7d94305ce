// Figures a saved session may legally carry at the edge of their 32-bit fields: the statement,
// the cash book, depreciation, the added value, the machine purchases and the graph figures
// work them out in 64 bits and hold each result at the field's limit instead of wrapping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "finance/pl_statement.h"
#include "finance_fixture.h"

namespace {

// Feeds the finance model figures at or near both ends of the 32-bit range, and floats far beyond
// it, then checks that results stop at the nearer end. The statement test needs only a snapshot;
// the others load the model, overwrite its fields and call one calculation after another. Within a
// test the later steps build on fields set earlier, so the order of the blocks matters.
constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();

struct HeldFigures : ::testing::Test, FinanceFixture {
    HeldFigures() { load(); }
};

TEST(HeldStatement, EachLineOfTheStatementIsHeldAtTheLimits) {
    PlSnapshot s;
    s.sales = kMost;
    s.raw_materials_consumed = kLeast;
    s.direct_labor = kLeast;
    s.depreciation = 1e20f;
    s.fg_increase = kMost;
    s.marketing = kMost;
    s.promotion = kMost;
    s.management = kLeast;
    s.finance = kLeast;
    const PlStatement out = work_out_statement(s, 1);
    // The sum is 2 x -2147483648 + 2147483647 = -2147483649, just one below the least figure, so
    // the depreciation of 1e20 has to be held before it is added.
    EXPECT_EQ(out.production_cost, kLeast);  // two least figures and the held depreciation
    EXPECT_EQ(out.gross_profit, kMost);
    EXPECT_EQ(out.marketing_and_sales, kMost);
    EXPECT_EQ(out.profit_before_finance, kMost);
    EXPECT_EQ(out.profit_before_taxes, kMost);
}

// Each figure is an end less a start, or a charge less earnings, so opposite extremes give the
// widest results: kMost - kLeast is 4294967295, twice what the field can take.
TEST_F(HeldFigures, TheSnapshotsDifferencesAreHeld) {
    model.fg_last_year_end_av = kMost;
    model.fg_last_year_start_av = kLeast;
    model.wip_last_year_end_material = kLeast;
    model.wip_last_year_start_material = kMost;
    // The difference is 6e38, beyond even the range of a float, and still has to end at the limit.
    model.interest_charge_last_year = 3e38f;
    model.interest_earned_last_year = -3e38f;
    PlSnapshot s;
    model.take_pl_snapshot(REPORT_LAST_YEAR, s);
    EXPECT_EQ(s.fg_increase, kMost);
    EXPECT_EQ(s.wip_increase_material, kLeast);
    EXPECT_EQ(s.finance, kMost);

    model.fg_year_start_av = kLeast;
    model.wip_year_start_av = kMost;
    model.interest_charge_year = -3e38f;
    model.interest_earned_year = 3e38f;
    // The current year has no stored end figure: the increase comes from the stock on hand less
    // the start, and the start at kLeast pushes it past the limit.
    marketing.at(0, 0).stock = 10;
    marketing.at(0, 0).material_cost = 5.0f;
    model.take_pl_snapshot(REPORT_CURRENT_YEAR, s);
    EXPECT_EQ(s.fg_increase, kMost);
    EXPECT_EQ(s.finance, kLeast);
}

TEST_F(HeldFigures, CashAndItsTotalsAreHeld) {
    model.cash = kMost - 5;
    // Would reach 95 above the limit.
    model.post_cash(100, 0);
    EXPECT_EQ(model.cash, kMost);
    model.cash = kLeast + 5;
    model.receipts_total = kMost;
    model.payments_total = kMost - 1;
    // The order of the two payments matters. Cash at kLeast + 5 falls to kLeast with the first and
    // rises to -1 with the second; netting them first would leave kLeast + 4. The first amount
    // also has no positive counterpart in 32 bits, yet it must still raise the payments total.
    model.pending_payments.Append(new PendingPayment{kLeast, 0});
    model.pending_payments.Append(new PendingPayment{kMost, 0});
    model.settle_pending_payments();
    EXPECT_EQ(model.cash, -1);  // held at the least, then the most added
    EXPECT_EQ(model.payments_total, kMost);
    EXPECT_EQ(model.receipts_total, kMost);

    // An overdraft of kLeast cannot be negated in 32 bits, so a charge above zero shows that the
    // interest was worked out in a wider type.
    model.cash = kLeast;
    model.interest_rate_on_overdraft = 0.05f;
    model.accrue_daily_interest();
    EXPECT_GT(model.interest_charge_month, 0.0f);
    model.interest_charge_month = 1e20f;
    model.book_monthly_interest();
    EXPECT_EQ(model.cash, kLeast);
}

TEST_F(HeldFigures, DepreciationIsHeld) {
    model.building_value = kMost;
    model.machine_value = kMost;
    clock.day_of_year = 32000;
    model.depreciation_year = kLeast;
    // Only 10 below the limit, so a rise in the total of more than 10 has to be held.
    model.depreciation_total = kMost - 10;
    model.update_depreciation();
    EXPECT_EQ(model.depreciation_year, kMost);
    EXPECT_EQ(model.depreciation_total, kMost);
}

TEST_F(HeldFigures, TheAddedValueAndTheStockValuesAreHeld) {
    production.active_units = 1;
    production.process_minutes[0][0] = 30000;
    model.direct_labor_monthly = kMost;
    model.production_expenses_monthly = kMost;
    model.machine_work_percent = 1e30f;  // the whole month's minutes held at the limit
    // Expenses held at the limit over minutes held at the same limit make a rate of 1 a minute,
    // hence 30000 for 30000 minutes.
    EXPECT_EQ(model.unit_added_value(0, 0), 30000);
    // A percentage that is not a number must give 0, since converting NaN to an integer is
    // undefined.
    model.machine_work_percent = std::nanf("");
    EXPECT_EQ(model.unit_added_value(0, 0), 0);

    marketing.at(0, 0).stock = 32000;
    marketing.at(0, 0).material_cost = 1e30f;
    EXPECT_EQ(model.fg_value_at_material_cost(), kMost);
    EXPECT_EQ(model.total_inventory_value(), kMost);
    marketing.at(0, 0).initial_stock = 32000;
    marketing.at(0, 1).initial_stock = 32000;
    // This slot passes the limit by itself as well: 32000 x 1e9 is 3.2e13.
    marketing.at(0, 1).material_cost = 1e9f;
    EXPECT_EQ(model.initial_inventory_value(), kMost);
}

TEST_F(HeldFigures, ExpensesAndTheGraphsFiguresAreHeld) {
    production.active_units = 2;
    model.direct_labor_monthly = kMost;
    // One below the limit, so that the commissioning further down has to raise it visibly to
    // kMost.
    model.production_expenses_monthly = kMost - 1;
    model.marketing_fixed_monthly = kMost;
    model.management_monthly = kMost;
    model.building_value = kMost;
    model.cash = kLeast;
    model.interest_rate_on_overdraft = 1e30f;
    EXPECT_EQ(model.daily_operating_expense(), kMost);
    const auto values = model.summary_graph_values();
    // Only finiteness is asked of the graph's figures: they are doubles and may exceed the 32-bit
    // range, but an infinity or NaN must not reach the graph.
    for (double v : values) EXPECT_TRUE(std::isfinite(v));

    // A shutdown's end and a unit's commissioning raise the expenses up to the limit.
    model.shutdowns[0] = {clock.date, 30000};
    // The count has to be set along with the entry, as filling the array alone does not say how
    // many entries are in use.
    model.shutdown_count = 1;
    model.end_due_shutdowns();
    EXPECT_EQ(model.direct_labor_monthly, kMost);
    model.machine_purchases[0].in_service = clock.date;
    model.machine_purchase_count = 1;
    model.commission_due_machines();
    EXPECT_EQ(model.production_expenses_monthly, kMost);

    model.cash = kMost;
    model.marketing_expense_total = kMost;
    model.expenses_paid_total = kLeast;
    model.pay_monthly_expenses();
    EXPECT_EQ(model.marketing_expense_total, kMost);
    // The four monthly expenses, each at kMost by now, take cash from kMost to about -3 x kMost.
    // Holding their sum first would have left cash at 0, so the expected kLeast also rules that
    // out.
    EXPECT_EQ(model.cash, kLeast);
}

TEST_F(HeldFigures, ThePerformanceMeasuresAreHeld) {
    model.building_value = kMost;
    model.machine_value = kMost;
    model.cash = 1000;
    // Accumulated depreciation is subtracted, so a least figure adds 2147483648 to the capital; in
    // the operating expense below it counts the other way and the huge interest outweighs it.
    model.depreciation_total = kLeast;
    EXPECT_EQ(model.capital_employed(), kMost);
    model.net_profit = kLeast;
    model.capital_rate = 1e30f;
    clock.month_in_year = 5;
    EXPECT_EQ(model.compute_eva(), kLeast);
    model.interest_charge_total = 3e38f;
    EXPECT_EQ(model.compute_operating_expense(), kMost);
    marketing.sales_total = kMost;
    // A negative material cost raises the throughput above sales that are already at the limit.
    marketing.at(0, 0).material_cost_sold = -1e30f;
    EXPECT_EQ(model.compute_throughput(), kMost);
}

}  // namespace
