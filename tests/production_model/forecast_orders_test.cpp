// Forecast orders from Marketing's forecast, the planned stock, and the reorder points of
// common parts made to stock.
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "production/planning/forecast_orders.h"
#include "production/transport.h"
#include "recording_display.h"

namespace {

// Supplies a fresh company under the forecast link for each test. The table-driven tests build a
// separate ModelFixture per case instead, since orders left by one case would spoil the next.
struct ForecastTest : ::testing::Test, ModelFixture {
    ForecastTest() {
        build_company();
        marketing.mode = LINK_FORECAST;
        model.set_display(&display);
    }
    RProduct& a1() { return *model.product_list.Get(0); }
    RProduct& c1() { return *model.product_list.Get(1); }
    std::vector<int16_t> buckets(int n) { return std::vector<int16_t>(a1().forecast, a1().forecast + n); }
    // Returns quantity and days as pairs in the order of the model's list, leaving out orders of
    // other types.
    std::vector<std::pair<int16_t, int16_t>> orders_of(int16_t type) {
        std::vector<std::pair<int16_t, int16_t>> found;
        for (int16_t i = 0; i < model.orders.count(); ++i)
            if (model.orders.Get(i)->type == type) found.push_back({model.orders.Get(i)->quantity, model.orders.Get(i)->days});
        return found;
    }
    RecordingDisplay display;
};

// A plan of 10 over 4 buckets gives 10 / 4 = 2 each, and the remainder of 2 makes the last one 4.
// In the raising mode a bucket keeps the larger of its old and new value: 5 stays 5, while 1
// becomes 2.
TEST_F(ForecastTest, SpreadsPlainAndRaisedTheRemainderInTheLastBucket) {
    marketing.figures[{0, 0}].plan[0] = 10;
    spread_forecast(model, false);
    EXPECT_EQ(buckets(4), (std::vector<int16_t>{2, 2, 2, 4}));
    a1().forecast[0] = 5;
    a1().forecast[1] = 1;
    // Drops the entries of the first spread so that the indexes below refer to the raised one,
    // which must compute the forecast before copying it.
    marketing.log.clear();
    spread_forecast(model, true);
    EXPECT_EQ(buckets(4), (std::vector<int16_t>{5, 2, 2, 4}));
    ASSERT_GE(marketing.log.size(), 2u);
    EXPECT_EQ(marketing.log[0], "compute forecast");
    EXPECT_EQ(marketing.log[1], "copy forecast");
    // Two months of fortnights: 4 buckets over entries 0 and 1.
    model.forecast_horizon = 2;
    model.forecast_period = 14;
    // The two months are added before they are divided: 10 + 7 = 17 over 4 buckets gives 4, 4, 4
    // and 5.
    marketing.figures[{0, 0}].plan[1] = 7;
    spread_forecast(model, false);
    EXPECT_EQ(buckets(4), (std::vector<int16_t>{4, 4, 4, 5}));
}

TEST_F(ForecastTest, NoBucketsOrAnotherLinkModeChangeNothing) {
    marketing.figures[{0, 0}].plan[0] = 10;
    // A period of 10 days yields no buckets, so the spread must stop before dividing by their
    // number. The second call has a valid period again and is stopped by the link mode instead.
    model.forecast_period = 10;
    spread_forecast(model, false);
    model.forecast_period = 7;
    marketing.mode = LINK_MAKE_TO_ORDER;
    spread_forecast(model, false);
    EXPECT_EQ(buckets(4), (std::vector<int16_t>{0, 0, 0, 0}));
}

TEST_F(ForecastTest, PeriodGatesPickTheBucket) {
    struct Case {
        const char* name;
        int16_t period, link_mode;
        bool new_week, new_month;
        int16_t week;
        int16_t quantity;  // of the forecast order; 0 none
    };
    // Bucket b holds 11 + b, so the quantity names the bucket: week 2 gives 12 from bucket 1, and
    // fortnightly week 3 also gives 12, being the second fortnight. Week 5 orders 15 from bucket 4
    // even without a new week.
    const Case cases[] = {
        {"weekly, new week", 7, LINK_FORECAST, true, false, 2, 12},
        {"weekly, no new week", 7, LINK_FORECAST, false, false, 2, 0},
        {"weekly, week 5", 7, LINK_FORECAST, false, false, 5, 15},
        {"fortnightly, week 3", 14, LINK_FORECAST, true, false, 3, 12},
        {"fortnightly, week 2", 14, LINK_FORECAST, true, false, 2, 0},
        {"monthly, new month", 30, LINK_FORECAST, false, true, 1, 11},
        {"monthly, other days", 30, LINK_FORECAST, true, false, 1, 0},
        {"another period", 10, LINK_FORECAST, true, true, 1, 0},
        {"make to stock", 7, LINK_MAKE_TO_STOCK, true, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelFixture f;
        f.build_company();
        f.marketing.mode = c.link_mode;
        // The forecast order takes its days from this figure, which is why 6 is expected below.
        f.marketing.figures[{0, 0}].qlt = 6;
        f.model.forecast_horizon = 2;  // the spread writes bucket 7 only: nothing is forecast
        f.model.forecast_period = c.period;
        f.clock.new_week = c.new_week;
        f.clock.new_month = c.new_month;
        f.model.week_of_month = c.week;
        for (int16_t b = 0; b < 6; ++b) f.model.product_list.Get(0)->forecast[b] = static_cast<int16_t>(11 + b);
        create_forecast_orders(f.model);
        int16_t quantity = 0, days = 0;
        for (int16_t i = 0; i < f.model.orders.count(); ++i)
            if (f.model.orders.Get(i)->type == ORDER_FORECAST) {
                quantity = f.model.orders.Get(i)->quantity;
                days = f.model.orders.Get(i)->days;
            }
        EXPECT_EQ(quantity, c.quantity);
        if (quantity) {
            EXPECT_EQ(days, 6);
        }
    }
}

// A new month under the 30-day period orders bucket 0 of each product. A1 is withdrawn, so its 4
// are left out, and A2's 3 remain with 0 days because its figures set none.
TEST_F(ForecastTest, WithdrawnProductsGetNoForecastOrder) {
    add_product("A2", 1, PRODUCT_END).forecast[0] = 3;
    a1().forecast[0] = 4;
    clock.new_month = true;
    model.forecast_period = 30;
    marketing.figures[{0, 0}].withdrawn = true;
    create_forecast_orders(model);
    EXPECT_EQ(orders_of(ORDER_FORECAST), (std::vector<std::pair<int16_t, int16_t>>{{3, 0}}));
}

// Stock and work in process reduce the plan, and safety stock and backlog raise it: 5 - 2 - 1 + 3
// + 4 = 9. For the second product 5 - 10 would be -5 and is held at 0.
TEST_F(ForecastTest, PlannedStockNeverGoesBelowZero) {
    MarketProduct& a = marketing.figures[{0, 0}];
    a.plan[0] = 5;
    a.stock = 2;
    a.safety = 3;
    a.backlog = 4;
    a1().in_process = 1;
    marketing.figures[{0, 1}].plan[0] = 5;
    marketing.figures[{0, 1}].stock = 10;
    update_planned_stock(model);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ((marketing.figures[{0, 0}].plan[0]), 5 - 2 - 1 + 3 + 4);
    EXPECT_EQ((marketing.figures[{0, 1}].plan[0]), 0);
}

// The planned stock is updated for every product before the drawing. The order, taken in a new
// month with a 30-day period, carries the whole plan of 8 and becomes a work order within the same
// call.
TEST_F(ForecastTest, ApplyingAForecastEditRunsItsStepsInOrder) {
    marketing.figures[{0, 0}].plan[0] = 8;
    model.forecast_period = 30;
    clock.new_month = true;
    model.forecast_date = SimTime{126, 3, 2, 8, 0};
    apply_forecast_edit(model);
    EXPECT_EQ(marketing.log, (std::vector<std::string>{"planned stock A1 8", "planned stock A2 0", "draw A1"}));
    EXPECT_EQ(display.log, std::vector<std::string>{"not implemented dlg_forecast_policy"});
    EXPECT_EQ(model.previous_forecast_date.day, 2);
    ASSERT_EQ(model.work_order_list.count(), 1);  // the forced creation run made the order's work
    EXPECT_EQ(model.work_order_list.Get(0)->quantity, 8);
}

TEST_F(ForecastTest, EditingTheForecastSpreadsItOnlyWhenTheScreenChangedIt) {
    marketing.figures[{0, 0}].plan[0] = 8;
    edit_forecast(model);
    EXPECT_EQ(marketing.log, std::vector<std::string>{"forecast screen 1"});
    // The last bucket is still 0 because the screen reported no change. After the changed edit
    // below, the plan of 8 over 4 buckets puts 2 there.
    EXPECT_EQ(a1().forecast[3], 0);
    marketing.forecast_changed = true;
    edit_forecast(model);
    EXPECT_EQ(a1().forecast[3], 2);
}

TEST_F(ForecastTest, InternalSupplyCountsWorkAndUnassignedInternalOrders) {
    model.add_order(-1, 1, 5, ORDER_REPLENISHMENT, WO_CLASS_PRODUCT, 7);
    // Run between the two replenishment orders, so that the first is counted as work and the
    // second as an order not yet assigned; each must be counted once. The demand order for product
    // 0 is for a market and adds nothing to the internal supply.
    model.create_work_orders(1);
    model.add_order(-1, 1, 3, ORDER_REPLENISHMENT, WO_CLASS_PRODUCT, 7);
    model.add_order(0, 0, 9, ORDER_DEMAND, WO_CLASS_PRODUCT, 7);
    EXPECT_EQ(get_internal_supply(model, 1), 5 + 3);
    EXPECT_EQ(get_internal_supply(model, 0), 0);
}

TEST_F(ForecastTest, ReorderPoints) {
    struct Case {
        const char* name;
        int16_t order_level, bought;
        int16_t free_units;
        bool ordered;
        int16_t quantity;
    };
    // An order is made when the supply is below the level, not when it equals it, and it fills up
    // to the maximum: 4 free units against a level of 5 give 12 - 4 = 8. A bought part or a
    // negative level gets no order even with nothing in stock.
    const Case cases[] = {
        {"met exactly", 5, 0, 5, false, 0},
        {"one unit less", 5, 0, 4, true, 12 - 4},
        {"bought", 5, 1, 0, false, 0},
        {"negative level", -3, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelFixture f;
        f.build_company();
        RProduct& part = *f.model.product_list.Get(1);
        part.stocked = 1;
        part.bought = c.bought;
        part.order_level = c.order_level;
        part.max_level = 12;
        // The units are put into the output with no work order, so they are free stock and count
        // in full against the level.
        f.model.job_list.Get(0)->add_material_to_output(nullptr, RoutePos{}, c.free_units);
        EXPECT_EQ(check_reorder_points(f.model), c.ordered);
        int16_t quantity = 0;
        for (int16_t i = 0; i < f.model.orders.count(); ++i)
            if (f.model.orders.Get(i)->type == ORDER_REPLENISHMENT) {
                quantity = f.model.orders.Get(i)->quantity;
                EXPECT_EQ(f.model.orders.Get(i)->market, -1);
                EXPECT_EQ(f.model.orders.Get(i)->days, 7);
            }
        EXPECT_EQ(quantity, c.quantity);
        // Ordered work counts as supply: a second check orders nothing.
        EXPECT_FALSE(check_reorder_points(f.model));
    }
}

// Builds two replenishment work orders for C1 and then a demand order that draws on C1 as a
// stocked part. Cancelling must remove the first two and leave the demand with its own supply of
// the part.
TEST_F(ForecastTest, CancellingReplenishmentRemovesItsWorkAndHandsStockTransportsBack) {
    c1().stocked = 1;
    for (int i = 0; i < 2; ++i) {
        model.add_order(-1, 1, 3, ORDER_REPLENISHMENT, WO_CLASS_PRODUCT, 7);
        // Run after each order so that every order gets its own work order, which makes the count
        // of 3 below.
        model.create_work_orders(1);
    }
    model.add_order(0, 0, 2, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
    model.create_work_orders(1);
    ASSERT_EQ(model.work_order_list.count(), 3);
    // Taken before the cancellation, while the demand's work order is at index 2; afterwards it is
    // the only one left and its index has changed.
    RWork_Order& wo = *model.work_order_list.Get(2);
    c1().stocked = 0;
    cancel_stock_replenishment(model, 1);
    ASSERT_EQ(model.work_order_list.count(), 1);
    RTransport_Job* part = nullptr;
    for (int16_t i = 0; i < model.transport().jobs.count(); ++i) {
        RTransport_Job* t = model.transport().jobs.Get(i);
        if (t->destination_kind == DEST_JOB_STORE && t->item_kind == ITEM_PRODUCT && t->item_index == 1) part = t;
    }
    ASSERT_NE(part, nullptr);
    // The transport that was to fetch the part from stock now names the demand's own work order as
    // its source, and C1's machine must have a matching waiting entry. Without that entry nothing
    // would make the units the transport waits for.
    EXPECT_EQ(part->source_wo, &wo);
    RJob& j1 = *model.job_list.Get(0);
    ASSERT_NE(j1.machine->find_waiting_entry(&j1, &wo), nullptr);
    // The part is made for the work order and its transport finds the units where they land.
    run_minutes(120);
    for (int16_t i = 0; i < model.transport().jobs.count(); ++i)
        EXPECT_FALSE(model.transport().jobs.Get(i)->destination_kind == DEST_JOB_STORE &&
                     model.transport().jobs.Get(i)->item_kind == ITEM_PRODUCT &&
                     model.transport().jobs.Get(i)->item_index == 1);
    // The demand needs 2 parts at 4 BA each, so 8 of the 100 are used. Any work left from the
    // cancelled orders of 3 would have drawn 12 more apiece.
    EXPECT_EQ(purchasing.materials["BA"].units, 100 - 8);
}

}  // namespace
