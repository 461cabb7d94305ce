// Stock movements, placing purchase orders with drawn lead times, and receiving and paying
// them at a weighted average cost.
#include <gtest/gtest.h>

#include <string>

#include "core/random_tables.h"
#include "plat/msgbox.h"
#include "plat/random.h"
#include "purchasing_fixture.h"

namespace {

constexpr SimTime kMonday{127, 3, 1, 8, 0};

class StoresAndOrders : public ::testing::Test, public PurchasingFixture {
protected:
    // Material MS (stock 0) from "Steel" (QLT 5, lead 7, shipping 50, price 5); "Dear" prices
    // it at 8 with shipping 100.
    void SetUp() override {
        MaterialRow sheet{'S', 0, 0};
        MaterialRow tube{'T', 40, 0};
        SupplierRow steel{"Steel", 5, 7, 50, {{0, 0, 5}, {0, 1, 3}}};
        SupplierRow dear{"Dear", 2, 3, 100, {{0, 0, 8}}};
        load({{'M', {sheet, tube}}}, {steel, dear});
        clock.date = kMonday;
        model.log.clear();
    }
    Material& sheet() { return *model.material_at(0, 0); }
    void receive_on(SimTime date) {
        clock.date = date;
        model.receive_due_orders();
    }
};

TEST_F(StoresAndOrders, AnIssueCountsAsConsumptionAReceiptOnlyAsStock) {
    Material& m = sheet();
    m.stock = 100;
    m.average_unit_cost = 2.75f;
    model.move_stock(0, 0, -3, STOCK_ISSUE);
    EXPECT_EQ(m.stock, 97);
    EXPECT_EQ(model.get_material_stock(0, 0), 97);
    EXPECT_EQ(model.material_average_cost(0, 0), 2.75f);
    EXPECT_EQ(model.material_price(0, 0), 5);
    EXPECT_EQ(model.get_material_stock(0, 2), 0);  // no such material
    EXPECT_EQ(m.consumption_this_month, 3);
    EXPECT_EQ(m.units_in_wip, 3);
    EXPECT_EQ(model.issued_since_build[0][0], 3);
    EXPECT_EQ(finance.consumed, 8);  // 8.25 truncated
    EXPECT_EQ(model.log, (std::vector<std::string>{"red line status"}));

    model.move_stock(0, 0, 30, STOCK_RECEIPT);
    EXPECT_EQ(m.stock, 127);
    EXPECT_EQ(m.consumption_this_month, 3);
    EXPECT_EQ(m.units_in_wip, 3);
    EXPECT_EQ(model.issued_since_build[0][0], 3);
    EXPECT_EQ(finance.consumed, 8);
    EXPECT_EQ(model.log.size(), 2u);  // the red lines are tested after every movement

    model.move_stock(0, 7, 30, STOCK_RECEIPT);  // no such material: nothing moves
    EXPECT_EQ(model.log.size(), 2u);
}

// The year's figure multiplies the whole units of the unit cost; the run's total cuts the
// product, so the two part by up to the issued units.
TEST_F(StoresAndOrders, AnIssueCostsTheYearAndTheRunEachByItsOwnCut) {
    const struct {
        float cost;
        int16_t units;
        int32_t year, total;
    } cases[] = {
        {2.75f, 3, 6, 8},
        {0.5f, 10, 0, 5},
        {4.0f, 5, 20, 20},
        {1.99f, 100, 100, 199},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.units << " at " << c.cost);
        Material& m = sheet();
        m.stock = 1000;
        m.average_unit_cost = c.cost;
        finance.consumed = finance.consumed_year = 0;
        model.move_stock(0, 0, static_cast<int16_t>(-c.units), STOCK_ISSUE);
        EXPECT_EQ(finance.consumed_year, c.year);
        EXPECT_EQ(finance.consumed, c.total);
    }
}

TEST_F(StoresAndOrders, AnOrderIsDueByQuotedLeadTimeAndArrivesByTheDrawnFactor) {
    const struct {
        int16_t factor, lead, days;
        SimTime arrival;
    } cases[] = {
        {10, 7, 7, {127, 3, 10, 8, 0}},  // the base lead time: Wednesday next week
        {15, 3, 4, {127, 3, 5, 8, 0}},   // 4.5 truncated
        {13, 4, 5, {127, 3, 8, 8, 0}},   // 5.2 truncated, over the weekend
        {-2, 4, 0, kMonday},             // a negative factor: at once, never before the order
    };
    for (const auto& c : cases) {
        fixed_lead_factor(c.factor);
        model.orders.clear();
        model.suppliers[0].lead_time_count = 0;
        model.on_order[0][0] = 10;
        sheet().actual_lead_time = c.lead;
        model.place_rm_order(0, 0, 60);
        ASSERT_EQ(model.orders.size(), 1u);
        const PurchaseOrder& o = model.orders[0];
        EXPECT_EQ(o.family, 0);
        EXPECT_EQ(o.material, 0);
        EXPECT_EQ(o.quantity, 60);
        EXPECT_EQ(o.supplier, 0);
        EXPECT_EQ(o.order_date, kMonday);
        EXPECT_EQ(o.due_date, (SimTime{127, 3, 8, 8, 0})) << "QLT 5 working days";
        EXPECT_EQ(o.arrival_date, c.arrival) << c.factor << " x " << c.lead;
        EXPECT_EQ(o.surcharge, 0);
        EXPECT_EQ(model.on_order[0][0], 70);
        EXPECT_EQ(model.suppliers[0].lead_time_count, 1);
        EXPECT_EQ(model.suppliers[0].lead_time_history[0], c.days);
    }
}

TEST_F(StoresAndOrders, ADrawAboveTheLastThresholdTakesTheLastFactor) {
    clear_random_tables();
    const int16_t thresholds[] = {1, 2};  // nearly every draw lies above both
    const int16_t outcomes[] = {5, 20};
    store_random_table("SUPPLIER_PLT", thresholds, outcomes);
    plat::srand(7);
    sheet().actual_lead_time = 2;
    for (int n = 0; n < 5; ++n) model.place_rm_order(0, 0, 1);
    for (const PurchaseOrder& o : model.orders) EXPECT_EQ(o.arrival_date, (SimTime{127, 3, 5, 8, 0}));
}

// The lead time takes exactly one number from the generator per order placed, and an order
// that cannot be placed takes none, so the rest of the run draws what it would have drawn.
TEST_F(StoresAndOrders, EachPlacedOrderTakesOneDrawFromTheGenerator) {
    const struct {
        int16_t family, material;
        int draws;
    } cases[] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 0}, {1, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.family) + "," + std::to_string(c.material));
        plat::srand(31);
        int expected = 0;
        for (int n = 0; n <= c.draws; ++n) expected = plat::rand();
        plat::srand(31);
        model.place_rm_order(c.family, c.material, 5);
        EXPECT_EQ(plat::rand(), expected);
    }
}

TEST_F(StoresAndOrders, TheLeadTimeHistoryKeepsTheLatestFifty) {
    sheet().actual_lead_time = 10;
    for (int16_t factor = 1; factor <= 52; ++factor) {
        fixed_lead_factor(factor);
        model.place_rm_order(0, 0, 1);
    }
    const SupplierInfo& s = model.suppliers[0];
    EXPECT_EQ(s.lead_time_count, 50);
    EXPECT_EQ(s.lead_time_history[0], 3);
    EXPECT_EQ(s.lead_time_history[48], 51);
    EXPECT_EQ(s.lead_time_history[49], 52);
    EXPECT_EQ(model.orders.size(), 52u);
}

TEST_F(StoresAndOrders, OrdersAreReceivedInTableOrderWhenTheirArrivalHasCome) {
    fixed_lead_factor(10);
    model.material_at(0, 1)->actual_lead_time = 3;
    sheet().actual_lead_time = 1;
    model.place_rm_order(0, 1, 40);  // arrives Thursday
    model.place_rm_order(0, 0, 100);  // arrives Tuesday
    model.place_rm_order(0, 0, 20);   // arrives Tuesday too: moves up and is not skipped
    model.log.clear();

    receive_on({127, 3, 2, 8, 0});
    ASSERT_EQ(model.orders.size(), 1u);
    EXPECT_EQ(model.orders[0].quantity, 40);
    EXPECT_EQ(sheet().stock, 120);
    EXPECT_EQ(model.on_order[0][0], 0);
    EXPECT_EQ(model.on_order[0][1], 40);
    EXPECT_EQ(sheet().daily_value(DAILY_RECEIVED_ORDERS, 0), 120);
    EXPECT_EQ(model.shipping_cost_total, 100);
    EXPECT_EQ(model.shipping_cost_this_year, 100);
    EXPECT_EQ(model.shipping_cost_this_month, 100);
    // 100 x (5 + 50/100) and 20 x (5 + 50/20), deferred by the supplier credit days.
    EXPECT_EQ(finance.posts, (std::vector<std::pair<int32_t, int16_t>>{{-550, 1}, {-150, 1}}));
    EXPECT_EQ(finance.payments, 0);

    receive_on({127, 3, 3, 8, 0});  // Wednesday: the tube is still on its way
    EXPECT_EQ(model.orders.size(), 1u);
    EXPECT_EQ(sheet().daily_value(DAILY_RECEIVED_ORDERS, 0), 0) << "cleared for the day";
    receive_on({127, 3, 5, 8, 0});  // Friday: a day late, still received
    EXPECT_TRUE(model.orders.empty());
    EXPECT_EQ(model.material_at(0, 1)->stock, 80);
}

TEST_F(StoresAndOrders, PaymentIsImmediateOnlyWithoutSupplierCredit) {
    const struct {
        int16_t credit_days;
        int16_t deferred;
        int32_t payments;
    } cases[] = {{0, 0, 550}, {-3, 0, 550}, {1, 1, 0}, {30, 1, 0}};
    for (const auto& c : cases) {
        finance = TestFinance{};
        finance.credit_days = c.credit_days;
        fixed_lead_factor(0);
        model.place_rm_order(0, 0, 100);
        model.receive_due_orders();
        EXPECT_EQ(finance.posts, (std::vector<std::pair<int32_t, int16_t>>{{-550, c.deferred}})) << c.credit_days;
        EXPECT_EQ(finance.payments, c.payments) << c.credit_days;
    }
}

TEST_F(StoresAndOrders, TheChargeIsComputedInSinglePrecisionAndTruncated) {
    model.suppliers[0].shipping_cost = 5;
    model.suppliers[0].price_items[0].price = 1;
    fixed_lead_factor(0);
    model.place_rm_order(0, 0, 3);
    model.receive_due_orders();
    // 3 x (1 + 5/3) is 7.9999995 in single precision.
    EXPECT_EQ(finance.posts, (std::vector<std::pair<int32_t, int16_t>>{{-7, 1}}));
}

TEST_F(StoresAndOrders, AReceiptAveragesItsLandedCostWithTheUnitsHeld) {
    fixed_lead_factor(0);
    model.place_rm_order(0, 0, 100);
    sheet().current_supplier = 1;
    model.refresh_material_supplier_data();
    model.place_rm_order(0, 0, 50);
    model.receive_due_orders();
    // 100 at 5 + 50/100 into nothing held, then 50 at 8 + 100/50 over those 100 units.
    EXPECT_FLOAT_EQ(sheet().average_unit_cost, (100 * 5.5f + 50 * 10.0f) / 150);
    EXPECT_EQ(finance.posts, (std::vector<std::pair<int32_t, int16_t>>{{-550, 1}, {-500, 1}}));
}

TEST_F(StoresAndOrders, UnitsHeldCountStockWorkInProcessAndFinishedGoods) {
    Material& m = sheet();
    m.stock = 30;
    m.units_in_wip = 10;
    marketing.products = {{10, 4}, {7}};
    production.units[{0, 0, 0, 0}] = 2;  // two sheets in each unit of the first product
    production.units[{1, 0, 0, 0}] = 0;
    production.units[{0, 1, 0, 1}] = 5;  // another material
    EXPECT_EQ(model.material_units_held(0, 0), 30 + 10 + 20);
    EXPECT_EQ(model.material_units_held(1, 0), 0);  // no such material

    m.average_unit_cost = 4.0f;
    model.update_average_cost(0, 0, 40, 9, 0);  // shipping 50 over 40 units
    EXPECT_FLOAT_EQ(m.average_unit_cost, (60 * 4.0f + 40 * (9 + 50 / 40.0f)) / 100);
}

TEST_F(StoresAndOrders, AverageCostStandsWhenNothingWouldBeHeldOrNothingArrives) {
    Material& m = sheet();
    m.average_unit_cost = 4.0f;
    m.stock = -40;  // held units of minus the receipt
    model.update_average_cost(0, 0, 40, 9, 0);
    EXPECT_FLOAT_EQ(m.average_unit_cost, 4.0f);
    m.stock = 10;
    model.update_average_cost(0, 0, 0, 9, 0);
    model.update_average_cost(0, 0, -5, 9, 0);
    EXPECT_FLOAT_EQ(m.average_unit_cost, 4.0f);
}

TEST_F(StoresAndOrders, OpenOrdersAreNotLimitedToAHundredAndFifty) {
    fixed_lead_factor(10);
    for (int16_t n = 0; n < 200; ++n) model.place_rm_order(0, 0, 1);
    EXPECT_EQ(model.orders.size(), 200u);
    EXPECT_EQ(model.on_order[0][0], 200);
    // Only the state file's 16-bit count bounds the table: the order past it is refused with
    // a box and the run goes on.
    plat::testing::clear_shown_message_boxes();
    model.orders.resize(32766);
    model.place_rm_order(0, 0, 1);
    EXPECT_EQ(model.orders.size(), 32767u);
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
    model.place_rm_order(0, 0, 1);
    EXPECT_EQ(model.orders.size(), 32767u);
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "MAX_RM_ORDERS index overflow on 'place_rm_order'");
    EXPECT_EQ(model.on_order[0][0], 201);
}

TEST_F(StoresAndOrders, AnAfternoonOrderArrivesAtItsTimeOfDay) {
    fixed_lead_factor(10);
    sheet().actual_lead_time = 2;
    clock.date = {127, 3, 1, 14, 0};
    model.place_rm_order(0, 0, 10);
    EXPECT_EQ(model.orders[0].arrival_date, (SimTime{127, 3, 3, 14, 0}));
    receive_on({127, 3, 3, 8, 0});
    EXPECT_EQ(model.orders.size(), 1u) << "14:00 has not come at the morning step";
    receive_on({127, 3, 4, 8, 0});
    EXPECT_TRUE(model.orders.empty());
}

TEST_F(StoresAndOrders, OnlyUnitsAboveZeroCountAsUnsupplied) {
    model.add_unsupplied_units(0, 1, 12);
    model.add_unsupplied_units(0, 1, 0);
    model.add_unsupplied_units(0, 1, -4);
    model.add_unsupplied_units(2, 0, 5);  // no such material
    EXPECT_EQ(model.unsupplied_today[0][1], 12);
    EXPECT_EQ(model.unsupplied_this_month[0][1], 12);
    EXPECT_EQ(model.unsupplied_this_year[0][1], 12);
    EXPECT_EQ(model.unsupplied_today[2][0], 0);
    model.OnNewDay(0);
    EXPECT_EQ(model.unsupplied_today[0][1], 0);
    EXPECT_EQ(model.unsupplied_this_month[0][1], 12);
}

}  // namespace
