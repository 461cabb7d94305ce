// Shipping open orders by the normal and the make-to-order rule, lateness, loss and shelf life.
#include <gtest/gtest.h>

#include "core/calendar.h"
#include "model_fixture.h"
#include "plat/msgbox.h"

namespace {

// Each test starts from a newly loaded scenario with the lots of family 0, product 1 emptied, so
// an order there stays open until the test adds stock. Tests then place lots and orders, run one
// shipping rule and read the model, the product and the fake finance and production objects to see
// what was booked.
class Shipping : public MarketingTest {
protected:
    void SetUp() override {
        load();
        set_lots(0, 1, {});
    }
    // Runs the day's shipping on each of the next working days; the order's days late after each.
    std::vector<int16_t> days_late_over(int days, bool make_to_order) {
        std::vector<int16_t> late;
        for (int d = 0; d < days; ++d) {
            // The day advances before shipping runs, so the first entry belongs to the day after
            // the order was added. An order added today could not ship today anyway.
            clock.next_day();
            if (make_to_order)
                model->supply_open_orders_to_order();
            else
                model->supply_open_orders_normal();
            // Only the first open order is followed, so this suits tests with a single order. An
            // empty list gives -1, which cannot be mistaken for an order that is zero days late.
            late.push_back(model->open_orders.count() ? model->open_orders.Get(0)->days_late : -1);
        }
        return late;
    }
};

TEST_F(Shipping, NormalRuleCountsLatenessAfterTheDueDate) {
    add_order(0, 1, 5, 0);
    // Without stock the order stays open: two runs leave it on time, then each further working day
    // adds one day of lateness.
    EXPECT_EQ(days_late_over(4, false), (std::vector<int16_t>{0, 0, 1, 2}));
}

TEST_F(Shipping, AnOrderNeverShipsOnItsArrivalDay) {
    set_lots(0, 1, {50});
    add_order(0, 1, 5, 0);
    // Stock is ample here, 50 units against 5, so only the arrival day can hold the order back.
    model->supply_open_orders_normal();
    EXPECT_EQ(model->open_orders.count(), 1);
    clock.next_day();
    model->supply_open_orders_normal();
    EXPECT_EQ(model->open_orders.count(), 0);
}

// With credit days of 0 the 5 * 340 = 1700 is received at once. With 20 days the same amount is
// posted as deferred and receipts stay 0, while the sales figures are equal in both cases.
TEST_F(Shipping, AShipmentBooksCashSalesAndProductFigures) {
    const struct {
        int16_t credit_days;
        int16_t deferred;
        int32_t receipts;
    } cases[] = {{0, 0, 5 * 340}, {20, 1, 0}};
    for (const auto& c : cases) {
        // Model and finance are both renewed for each case, because sales totals and posts add up
        // and the second case would otherwise see the first one's shipment.
        load();
        set_lots(0, 1, {50});
        finance = FakeFinance();
        finance.credit_days = c.credit_days;
        production.material_cost = 12.5f;
        add_order(0, 1, 5, 1);
        model->supply_open_orders_normal();
        ASSERT_EQ(finance.posts.size(), 1u);
        EXPECT_EQ(finance.posts[0].amount, 5 * 340);
        EXPECT_EQ(finance.posts[0].deferred, c.deferred);
        EXPECT_EQ(finance.receipts, c.receipts);
        EXPECT_EQ(finance.sales_year, 5 * 340);
        EXPECT_EQ(model->month_sales, 5 * 340);
        EXPECT_EQ(model->sales_total, 5 * 340);
        const MrkProduct& p = product(0, 1);
        EXPECT_EQ(p.stock, 45);
        EXPECT_EQ(p.inventory_list->Get(0)->units, 45);
        EXPECT_EQ(p.num_units_ordered, 0);
        EXPECT_EQ(p.client_backlog, 0);
        EXPECT_EQ(p.month_sales_value, 1700);
        EXPECT_EQ(p.month_client_sales, 1700);
        EXPECT_EQ(p.year_sales_value, 1700);
        EXPECT_EQ(model->today_sales_value[0][1], 1700);
        EXPECT_EQ(model->today_sales_units[0][1], 5);
        EXPECT_EQ(p.units_shipped, 5);
        EXPECT_EQ(p.month_units_shipped, 5);
        EXPECT_EQ(p.month_client_units, 5);
        EXPECT_EQ(p.year_units_shipped, 5);
        // Material cost follows the units shipped: 5 units at 12.5 each give 62.5.
        EXPECT_FLOAT_EQ(p.material_cost_shipped, 62.5f);
        EXPECT_FLOAT_EQ(model->month_material_cost[0][1], 62.5f);
        EXPECT_EQ(p.on_time_units, 5);
        EXPECT_EQ(p.month_on_time_units, 5);
    }
}

TEST_F(Shipping, LateShipmentsAddTheirLateness) {
    set_lots(0, 1, {50});
    MrkOpenOrder& o = add_order(0, 1, 2, 5);
    o.days_late = 2;
    // The two units of an overdue order stand in the first supply day, and shipping has to take
    // them out of there.
    product(0, 1).supply_days = {2, 0, 0};
    model->supply_open_orders_normal();
    const MrkProduct& p = product(0, 1);
    // Lateness is valued as units times days late times price: 2 * 2 * 340 = 1360.
    EXPECT_EQ(p.month_late_value, 2 * 2 * 340);
    EXPECT_EQ(model->late_cost, 2 * 2 * 340);
    EXPECT_EQ(p.on_time_units, 0);
    EXPECT_EQ(p.supply_days, (std::vector<int16_t>{0, 0, 0}));
}

TEST_F(Shipping, AnOrderOnTimeLeavesTheSupplyDayItWasBookedOn) {
    set_lots(0, 1, {50});
    add_order(0, 1, 4, 1);  // arrived yesterday: booked two working days ahead of today
    // The four units sit in entry 2, so shipping early must clear that entry and not today's entry
    // 0.
    product(0, 1).supply_days = {0, 0, 4};
    model->supply_open_orders_normal();
    EXPECT_EQ(product(0, 1).supply_days, (std::vector<int16_t>{0, 0, 0}));
}

TEST_F(Shipping, AContractWaitingForStockComesFirst) {
    set_lots(0, 1, {50});
    add_order(0, 1, 5, 1);
    // One short contract is enough to hold the order back, although the 50 units in stock would
    // cover it. Neither the order nor the stock changes.
    product(0, 1).contract_short = 1;
    model->supply_open_orders_normal();
    EXPECT_EQ(model->open_orders.count(), 1);
    EXPECT_EQ(product(0, 1).stock, 50);
}

TEST_F(Shipping, MakeToOrderShipsOnlyAfterTheLeadTime) {
    set_lots(0, 1, {50});
    add_order(0, 1, 5, 0);
    product(0, 1).supply_days = {5, 0, 0};
    product(0, 1).contract_short = 1;  // not looked at by this rule
    // The order stays open for two runs despite the stock on hand and leaves on the third, which
    // the helper shows as -1.
    EXPECT_EQ(days_late_over(3, true), (std::vector<int16_t>{0, 0, -1}));
    EXPECT_EQ(product(0, 1).stock, 45);
    EXPECT_EQ(product(0, 1).supply_days[0], 0);
}

TEST_F(Shipping, MakeToOrderWarnsOfNegativeOrderedUnits) {
    set_lots(0, 1, {50});
    add_order(0, 1, 5, 4);
    // Shipping 5 units against only 2 recorded as ordered would give -3. The rule reports this in
    // a message box, but the order is still shipped.
    product(0, 1).num_units_ordered = 2;
    plat::testing::clear_shown_message_boxes();
    model->supply_open_orders_to_order();
    EXPECT_EQ(model->open_orders.count(), 0);
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "negative 'num_units_ordered' from open orders");
}

TEST_F(Shipping, OrdersLateBeyondTheLimitAreLost) {
    const struct {
        bool make_to_order;
        std::vector<int16_t> late;  // -1: gone
    } cases[] = {{false, {0, 0, 1, 2, -1}}, {true, {0, 0, 1, 2, -1}}};
    for (const auto& c : cases) {
        load();
        set_lots(0, 1, {});
        production.reductions.clear();
        // With a limit of 2, an order two days late is still kept. The next run would make it
        // three days late and removes it, hence 1, 2, -1.
        model->max_late_days = 2;
        model->link_mode = c.make_to_order ? MODE_MAKE_TO_ORDER : MODE_MAKE_TO_STOCK;
        add_order(0, 1, 5, 0);
        product(0, 1).supply_days = {5, 0, 0};
        EXPECT_EQ(days_late_over(5, c.make_to_order), c.late);
        const MrkProduct& p = product(0, 1);
        EXPECT_EQ(p.num_units_ordered, 0);
        EXPECT_EQ(p.client_backlog, 0);
        EXPECT_EQ(p.lost_orders_today, 1);
        EXPECT_EQ(p.lost_units_today, 5);
        EXPECT_EQ(p.supply_days[0], 0);
        ASSERT_EQ(production.reductions.size(), 1u);
        // The loss is also passed to production: family 0, product 1, 5 units.
        EXPECT_EQ(production.reductions[0], (ProductionCall{0, 1, 5, 0, 0, 0}));
        // Losses gather in the day's counters first; this call carries the 5 units into the
        // month's table.
        model->report_lost_orders();
        EXPECT_EQ(model->month_lost_order_units[0][1], 5);
    }
}

TEST_F(Shipping, ShelfLifeWritesOffOneLotADay) {
    production.material_cost = 12.5f;
    MrkProduct& p = product(1, 0);  // shelf life 90 days
    set_lots(1, 0, {3, 4, 6});      // 14, 7 and 0 days old
    p.shelf_life = 7;
    // The clock stands still, so the three calls differ only in which lot is oldest. The 14-day
    // lot goes first, then the lot of exactly 7 days, which already counts as expired at a shelf
    // life of 7. The lot received today stays.
    model->expire_inventory();
    EXPECT_EQ(model->shelf_loss_today[1][0], 3);
    EXPECT_EQ(p.stock, 10);
    EXPECT_EQ(p.year_shelf_losses, 3);
    EXPECT_EQ(finance.inventory_loss, 37);  // 37.5 truncated
    model->expire_inventory();
    EXPECT_EQ(model->shelf_loss_today[1][0], 4);
    EXPECT_EQ(p.stock, 6);
    EXPECT_EQ(finance.inventory_loss, 37 + 50);
    model->expire_inventory();
    // The day's loss is set anew by each call, so a call that writes off nothing brings it back to
    // 0.
    EXPECT_EQ(model->shelf_loss_today[1][0], 0);
    EXPECT_EQ(p.inventory_list->count(), 1);
    // No shelf life, or a withdrawn product: nothing.
    p.shelf_life = 0;
    set_lots(1, 0, {3, 4});
    model->expire_inventory();
    EXPECT_EQ(p.stock, 7);
    p.shelf_life = 7;
    p.withdrawn = 1;
    model->expire_inventory();
    EXPECT_EQ(p.stock, 7);
    EXPECT_EQ(finance.inventory_loss, 37 + 50);
}

// A loss or a write-off changes figures all over the boxes: each whole box is drawn again.
TEST_F(Shipping, LossesAndWriteOffsRedrawEveryWholeBox) {
    RecordingDisplay display;
    model->set_display(&display);
    model->report_lost_orders();
    EXPECT_EQ(display.whole_redraws, 0) << "no loss";
    product(0, 1).lost_orders_today = 1;
    product(0, 1).lost_units_today = 5;
    model->report_lost_orders();
    EXPECT_EQ(display.whole_redraws, 1) << "a lost order";

    display.whole_redraws = 0;
    set_lots(1, 0, {3, 4});  // 7 and 0 days old
    product(1, 0).shelf_life = 30;
    model->expire_inventory();
    EXPECT_EQ(display.whole_redraws, 0) << "nothing past its shelf life";
    product(1, 0).shelf_life = 7;
    model->expire_inventory();
    EXPECT_EQ(display.whole_redraws, 1) << "a lot written off";
    // The display is local to this test while the model belongs to the fixture, so the pointer is
    // cleared before the display is destroyed.
    model->set_display(nullptr);
}

}  // namespace
