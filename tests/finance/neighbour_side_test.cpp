// What Purchasing and Marketing book through their finance links lands in the finance model's
// figures.
#include <gtest/gtest.h>

#include "finance/finance_for_marketing.h"
#include "finance/finance_for_purchasing.h"
#include "finance_fixture.h"

namespace {

// Books purchases and sales through a department's link and checks the totals in the model the
// link wraps. Each fixture loads the scenario before its test, so cash starts at 500,000 and both
// credit periods are set. A link call moves only its own figure: cash, payments, receipts and
// sales are booked by separate calls, and a test must make every call whose figure it checks. The
// second argument of post_cash decides whether the amount moves cash now (0) or joins the pending
// list (1).
struct PurchasingSideTest : ::testing::Test, FinanceFixture {
    PurchasingSideTest() { load(); }
    FinanceForPurchasing link{model};
};

TEST_F(PurchasingSideTest, PaymentsAtOnceAndDeferredReceipts) {
    EXPECT_EQ(link.supplier_credit_days(), 10);
    link.post_cash(-1500, 0);
    link.add_payment(1500);
    EXPECT_EQ(model.cash, 500000 - 1500);
    EXPECT_EQ(model.payments_total, 1500);
    EXPECT_EQ(model.payments_year, 1500);

    clock.minute = 100;
    link.post_cash(-900, 1);
    ASSERT_EQ(model.pending_count(), 1);
    // A credit day counts as 480 minutes, so the entry falls due at 100 + 4,800 = minute 4,900.
    EXPECT_EQ(model.get_pending_payment(0)->due_time, 100 + 10 * 480);
}

TEST_F(PurchasingSideTest, RawMaterialsConsumedAndTheirDayStartCopies) {
    link.add_raw_materials_consumed(40, 40);
    // Must run between the two bookings: the copies freeze at 40 while the running figures go on
    // to 42.
    link.keep_raw_materials_at_day_start();
    link.add_raw_materials_consumed(2, 2);
    EXPECT_EQ(model.raw_materials_consumed_total, 42);
    EXPECT_EQ(model.raw_materials_consumed_year, 42);
    EXPECT_EQ(model.raw_materials_consumed_total_at_day_start, 40);
    EXPECT_EQ(model.raw_materials_consumed_year_at_day_start, 40);
}

TEST_F(PurchasingSideTest, TheYearAndTheRunTakeTheirOwnAmounts) {
    // The first amount goes to the year and the second to the run; unequal numbers show a swap.
    link.add_raw_materials_consumed(6, 8);
    EXPECT_EQ(model.raw_materials_consumed_year, 6);
    EXPECT_EQ(model.raw_materials_consumed_total, 8);
}

struct MarketingSideTest : ::testing::Test, FinanceFixture {
    MarketingSideTest() { load(); }
    FinanceForMarketing link{model};
};

TEST_F(MarketingSideTest, SalesAtOnceCountAsReceiptsDeferredOnesWait) {
    EXPECT_EQ(link.client_credit_days(), 20);
    link.post_cash(3000, 0);
    link.add_receipts(3000);
    link.add_sales_year(3000);
    clock.minute = 10;
    link.post_cash(2000, 1);
    link.add_sales_year(2000);
    // Only the 3,000 paid at once reaches cash and receipts; the deferred 2,000 counts in the
    // year's sales alone.
    EXPECT_EQ(model.cash, 503000);
    EXPECT_EQ(model.sales_year, 5000);
    EXPECT_EQ(model.receipts_total, 3000);
    EXPECT_EQ(model.receipts_year, 3000);
    ASSERT_EQ(model.pending_count(), 1);
    // 20 client credit days give 10 + 9,600 = minute 9,610.
    EXPECT_EQ(model.get_pending_payment(0)->due_time, 10 + 20 * 480);

    link.add_inventory_loss(70);
    EXPECT_EQ(model.expired_inventory_total, 70);
    EXPECT_EQ(model.expired_inventory_year, 70);
}

TEST_F(MarketingSideTest, CostFiguresComeFromTheScenario) {
    const float got[] = {link.direct_labour(),           link.production_expenses(), link.marketing_fixed_expense(),
                         link.management_expense(),      link.building_value(),      link.machine_value(),
                         link.machine_work_factor()};
    const float want[] = {210000.0f, 90000.0f, 35000.0f, 55000.0f, 2400000.0f, 1495000.0f, 0.8f};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(got[i], want[i]) << i;
}

}  // namespace
