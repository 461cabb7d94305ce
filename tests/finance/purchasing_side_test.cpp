// What Purchasing books through its finance link lands in the finance model's figures.
#include <gtest/gtest.h>

#include "finance/finance_for_purchasing.h"
#include "finance_fixture.h"

namespace {

// Drives the model through the purchasing link after a scenario load and reads the results
// straight from the model's fields. Cash and the payment totals are booked by separate calls, so a
// purchase paid at once needs both.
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
    // The deferred 900 waits in the list until minute 100 + 4,800 = 4,900.
    EXPECT_EQ(model.get_pending_payment(0)->due_time, 100 + 10 * 480);
}

TEST_F(PurchasingSideTest, RawMaterialsConsumedAndTheirDayStartCopies) {
    link.add_raw_materials_consumed(40);
    // Copies total and year at 40; the 2 booked afterwards must not reach the copies.
    link.keep_raw_materials_at_day_start();
    link.add_raw_materials_consumed(2);
    EXPECT_EQ(model.raw_materials_consumed_total, 42);
    EXPECT_EQ(model.raw_materials_consumed_year, 42);
    EXPECT_EQ(model.raw_materials_consumed_total_at_day_start, 40);
    EXPECT_EQ(model.raw_materials_consumed_year_at_day_start, 40);
}

}  // namespace
