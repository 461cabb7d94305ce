// Production orders: due times, the product's own days to due, in-process counters,
// priorities in both link-mode branches, late replenishment work, reductions, new products.
#include <gtest/gtest.h>

#include "department/view_lists.h"

#include "core/heap.h"
#include "model_fixture.h"
#include "plat/msgbox.h"
#include "plat/process.h"
#include "scoped_message_box_scripting.h"

namespace {

struct OrdersTest : ::testing::Test, ModelFixture {
    OrdersTest() { build_company(); }
    RProduct& a1() { return *model.product_list.Get(0); }
    RProduct& c1() { return *model.product_list.Get(1); }
    ProductionOrder& order(int16_t i) { return *model.orders.Get(i); }
};

TEST_F(OrdersTest, DueTimeFollowsTheCounterScaleOfEachShiftMode) {
    struct Case {
        int16_t shift;
        int16_t link;
        int16_t own_days;
        int16_t type;
        int16_t days_kept;
        int32_t due;
    } cases[] = {
        {SHIFT_8_HOURS, LINK_MAKE_TO_STOCK, 0, ORDER_DEMAND, 3, 1000 + 3 * 480},
        {SHIFT_16_HOURS, LINK_MAKE_TO_STOCK, 0, ORDER_DEMAND, 3, 1000 + 3 * 480},  // the counter counts 8 hours
        {SHIFT_24_HOURS, LINK_MAKE_TO_STOCK, 0, ORDER_DEMAND, 3, 1000 + 3 * 1440},
        {SHIFT_8_HOURS, LINK_MAKE_TO_STOCK, 9, ORDER_DEMAND, 9, 1000 + 9 * 480},   // the product's own days
        {SHIFT_8_HOURS, LINK_FORECAST, 9, ORDER_CONTRACT, 9, 1000 + 9 * 480},
        {SHIFT_8_HOURS, LINK_MAKE_TO_ORDER, 9, ORDER_DEMAND, 3, 1000 + 3 * 480},   // not in make to order
        {SHIFT_8_HOURS, LINK_MAKE_TO_STOCK, 9, ORDER_LOOK_AHEAD, 3, 1000 + 3 * 480},  // nor for look-ahead
    };
    for (const Case& c : cases) {
        clock.shift = c.shift;
        clock.minute = 1000;
        marketing.mode = c.link;
        a1().days_to_due = c.own_days;
        model.add_order(0, 0, 5, c.type, WO_CLASS_PRODUCT, 3);
        const ProductionOrder& o = order(static_cast<int16_t>(model.orders.count() - 1));
        EXPECT_EQ(o.days, c.days_kept) << c.shift << " " << c.link << " " << c.type;
        EXPECT_EQ(o.due, c.due) << c.shift << " " << c.link << " " << c.type;
        EXPECT_EQ(o.created, clock.date);
        EXPECT_EQ(o.assigned, 0);
        EXPECT_EQ(o.work_order, nullptr);
    }
}

TEST_F(OrdersTest, CountersAndTheMarketingRedrawByTypeAndClass) {
    model.add_order(0, 0, 0, ORDER_DEMAND, WO_CLASS_PRODUCT, 3);
    model.add_order(0, 0, -2, ORDER_DEMAND, WO_CLASS_PRODUCT, 3);
    EXPECT_EQ(model.orders.count(), 0);
    EXPECT_TRUE(marketing.log.empty());

    model.add_order(0, 0, 5, ORDER_DEMAND, WO_CLASS_PRODUCT, 3);
    model.add_order(0, 0, 4, ORDER_CONTRACT, WO_CLASS_PRODUCT, 3);
    model.add_order(0, 0, 2, ORDER_LOOK_AHEAD, WO_CLASS_PRODUCT, 3);
    model.add_order(-1, 1, 6, ORDER_REPLENISHMENT, WO_CLASS_PRODUCT, 7);  // the common part by index
    EXPECT_EQ(a1().in_process, 11);
    EXPECT_EQ(a1().contract_in_process, 4);
    EXPECT_EQ(c1().in_process, 6);
    // Look-ahead orders and common parts do not redraw Marketing's figure.
    EXPECT_EQ(marketing.log, (std::vector<std::string>{"draw A1", "draw A1"}));
    EXPECT_EQ(model.get_quantity_in_process(0, 0), 11u);
}

TEST_F(OrdersTest, LookupsBetweenMarketingPairsAndProducts) {
    EXPECT_EQ(model.find_product(0, 0), 0);
    EXPECT_EQ(model.find_product(0, 1), -1);  // A2 is not produced
    EXPECT_EQ(model.find_product(-1, 1), 1);  // a common part by its index
    EXPECT_EQ(model.find_product(-1, 0), -1); // an end product is not addressed by index
    int16_t m = 9, p = 9;
    model.get_market_product(0, m, p);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(p, 0);
    model.get_market_product(1, m, p);
    EXPECT_EQ(m, -1);
    EXPECT_EQ(p, 1);
}

// An ordinary run asks for new products that are not there; the terminal hears nothing of it.
TEST_F(OrdersTest, ANewProductNotFoundIsNotReportedToTheTerminal) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(model.find_new_product(0, 0), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(OrdersTest, MakeToStockPrioritiesLowerLaterOrdersByEarlierOnes) {
    marketing.figures[{0, 0}] = MarketProduct{.stock = 4, .red_line = 20, .supply_days = {3}, .horizon = 1};
    clock.minute = 0;
    model.add_order(0, 0, 5, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);   // due later
    model.add_order(0, 0, 6, ORDER_DEMAND, WO_CLASS_PRODUCT, 2);   // due first
    model.add_order(0, 0, 30, ORDER_FORECAST, WO_CLASS_PRODUCT, 9);
    model.add_order(0, 0, 7, ORDER_MANUAL, WO_CLASS_PRODUCT, 1);   // not a demand type
    model.update_prioties();
    // 20 - (4 - 3) = 19 for the first due; then lowered by 6, then by 6 + 5 and clamped at 0.
    EXPECT_EQ(order(1).priority, 19);
    EXPECT_EQ(order(0).priority, 13);
    EXPECT_EQ(order(2).priority, 8);
    EXPECT_EQ(order(3).priority, 0);
}

TEST_F(OrdersTest, MakeToOrderPrioritiesFromTheFirstShortDay) {
    marketing.mode = LINK_MAKE_TO_ORDER;
    marketing.figures[{0, 0}] = MarketProduct{.stock = 5, .supply_days = {2, 2, 6, 1}, .horizon = 4};
    model.add_order(0, 0, 4, ORDER_DEMAND, WO_CLASS_PRODUCT, 1);
    model.add_order(0, 0, 3, ORDER_CONTRACT, WO_CLASS_PRODUCT, 2);
    model.add_order(0, 0, 9, ORDER_DEMAND, WO_CLASS_PRODUCT, 3);
    model.update_prioties();
    // Shortage 11 - 5 = 6: day 2 is short, so the orders in due order take 4 - 2 = 2 until
    // their quantities cover the shortage.
    EXPECT_EQ(order(0).priority, 2);
    EXPECT_EQ(order(1).priority, 2);
    EXPECT_EQ(order(2).priority, 0);

    // A horizon past its table is clamped to the table.
    marketing.figures[{0, 0}].horizon = 9;
    model.update_prioties();
    EXPECT_EQ(order(0).priority, 2);
}

TEST_F(OrdersTest, PrioritiesRaiseTheWorkOrdersLatenessAndReportItsName) {
    marketing.figures[{0, 0}] = MarketProduct{.stock = 0, .red_line = 10, .supply_days = {}, .horizon = 0};
    model.add_order(0, 0, 5, ORDER_DEMAND, WO_CLASS_PRODUCT, 1);
    model.add_order(0, 0, 5, ORDER_MANUAL, WO_CLASS_PRODUCT, 1);
    RWork_Order* wo = model.make_work_order();
    model.work_order_list.Append(wo);
    add_request(model, *wo, order(0));
    RedListItemList report{VIEW_LIST_LIMIT, VIEW_LIST_GROWTH, 1};
    EXPECT_TRUE(model.update_prioties(&report));
    EXPECT_EQ(wo->lateness, 10);
    ASSERT_EQ(report.count(), 1);
    EXPECT_EQ(report.Get(0)->text, "W1");
    EXPECT_EQ(report.Get(0)->work_order, std::optional<uint16_t>(1));
    EXPECT_EQ(report.Get(0)->kind, WARNING_LATE_ORDER);
}

TEST_F(OrdersTest, LateReplenishmentInBothBranches) {
    c1().red_line_level = 10;
    clock.minute = 0;
    model.add_order(-1, 1, 4, ORDER_REPLENISHMENT, WO_CLASS_PRODUCT, 0);  // due now
    model.add_order(-1, 1, 8, ORDER_REPLENISHMENT, WO_CLASS_PRODUCT, 1);  // due in a day
    order(0).due = 430;                                                    // 0.9 days: counts as due

    // Without common-part work orders: stock 3 plus earlier orders against the red line.
    model.job_list.Get(0)->add_material_to_output(nullptr, RoutePos{}, 3);
    EXPECT_TRUE(model.check_late_wip());
    EXPECT_EQ(order(0).priority, 7);
    EXPECT_EQ(order(1).priority, 3);

    model.common_part_work_orders = 1;
    RedListItemList report{VIEW_LIST_LIMIT, VIEW_LIST_GROWTH, 1};
    EXPECT_TRUE(model.check_late_wip(&report));
    EXPECT_EQ(order(0).priority, 10);
    EXPECT_EQ(order(1).priority, 0);
    ASSERT_EQ(report.count(), 1);
    EXPECT_EQ(report.Get(0)->kind, WARNING_LATE_WIP_ORDER);
    EXPECT_FALSE(report.Get(0)->work_order.has_value());
}

TEST_F(OrdersTest, ReducingTakesUnassignedOrdersOldestFirstWithTheirContractShare) {
    model.add_order(0, 0, 3, ORDER_CONTRACT, WO_CLASS_PRODUCT, 1);
    model.add_order(0, 0, 4, ORDER_DEMAND, WO_CLASS_PRODUCT, 1);
    model.add_order(0, 0, 5, ORDER_CONTRACT, WO_CLASS_PRODUCT, 1);
    order(1).assigned = 1;
    marketing.log.clear();
    EXPECT_EQ(model.reduce_open_orders(0, 0, 5), 5);
    ASSERT_EQ(model.orders.count(), 2);
    EXPECT_EQ(order(0).quantity, 4);  // the assigned order is left alone
    EXPECT_EQ(order(1).quantity, 3);
    EXPECT_EQ(a1().in_process, 12 - 5);
    EXPECT_EQ(a1().contract_in_process, 8 - 5);
    EXPECT_EQ(marketing.log, (std::vector<std::string>{"draw A1"}));

    EXPECT_EQ(model.reduce_open_orders(0, 0, 50), 3);
    EXPECT_EQ(model.orders.count(), 1);
    EXPECT_EQ(a1().contract_in_process, 0);
}

TEST_F(OrdersTest, IntroducingThenRemovingANewProductLeavesTheListsAsTheyWere) {
    marketing.families = {{'A', "12"}};
    // A2 is new: its job sits in "New_Jobs" and its slot in "Jobs" is empty.
    RProduct* a2 = new RProduct;
    a2->name = "A2";
    a2->new_flag = 1;
    a2->last_job = 2;
    model.new_product_list.Append(a2);
    RJob& j3 = add_job(model.machine_list.Get(1), 4, {RInp{ITEM_PRODUCT, 1, 1}}, a2);
    model.job_list.Set(nullptr, j3.index);
    model.new_job_list.Append(&j3);
    j3.product_index = 0;

    model.introduce_new_product(0, 1);
    ASSERT_EQ(model.product_list.count(), 3);
    EXPECT_EQ(model.product_list.Get(2), a2);
    EXPECT_EQ(model.job_list.Get(2), &j3);
    EXPECT_EQ(j3.product_index, 2);
    EXPECT_EQ(model.job_minutes[2], 4 + 2);  // its own minutes and the common part's job

    model.remove_product(0, 1);
    EXPECT_EQ(model.product_list.count(), 2);
    EXPECT_EQ(model.job_list.Get(2), nullptr);
    EXPECT_EQ(j3.product_index, 0);
    EXPECT_EQ(model.new_product_list.Get(0), a2);

    // A pair with no new product of its code changes nothing.
    model.introduce_new_product(0, 0);
    EXPECT_EQ(model.product_list.count(), 2);
    model.introduce_new_product(0, 1);  // and the model frees it once at its end
}

TEST_F(OrdersTest, AnOrderThatCannotBeAllocatedEndsTheProgramNamingItsPlace) {
    const ScopedMessageBoxScripting scripted_boxes;
    int code = -1;
    {
        plat::testing::ExitTrap trap;
        core_testing::fail_next_allocations(1);
        try {
            model.add_order(0, 0, 5, ORDER_DEMAND, WO_CLASS_PRODUCT, 3);
        } catch (const plat::testing::ProcessExit& e) {
            code = e.code;
        }
        core_testing::clear_allocation_failures();
    }
    EXPECT_EQ(code, 1);
    ASSERT_FALSE(plat::testing::shown_message_boxes().empty());
    EXPECT_EQ(plat::testing::shown_message_boxes().back().text, "NOT ENOUGHT MEMORY - VAR:new_order , add_order(...)");
    EXPECT_EQ(a1().in_process, 0);
}

}  // namespace
