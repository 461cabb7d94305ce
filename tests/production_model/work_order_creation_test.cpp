// Work-order creation: the planning rhythm, grouping by item, class and type, top-ups,
// look-ahead runs, a manual order covered by finished units, and removing a work order.
#include <gtest/gtest.h>

#include "core/calendar.h"
#include "model_fixture.h"
#include "production/transport.h"

namespace {

struct CreationTest : ::testing::Test, ModelFixture {
    CreationTest() { build_company(); }
    RProduct& a1() { return *model.product_list.Get(0); }
    // A daily run with one new order waiting; whether it planned.
    bool daily_run_on(SimTime date) {
        clock.date = date;
        model.add_order(0, 0, 1, ORDER_DEMAND, WO_CLASS_PRODUCT, 2);
        return model.create_work_orders(0) > 0;
    }
};

TEST_F(CreationTest, AFixedIntervalCountsEveryDailyCall) {
    model.wo_planning_frequency = WO_PLAN_FIXED_INTERVAL;
    model.wo_planning_interval = 3;
    model.wo_planning_countdown = 1;  // as a scenario load leaves it
    const bool expected[] = {true, false, false, true, false, false, true};
    for (bool planned : expected) EXPECT_EQ(daily_run_on(clock.date), planned);
}

TEST_F(CreationTest, AWeekdayPlansOnThatWeekdayOnly) {
    model.wo_planning_frequency = WO_PLAN_WEEKDAY;
    model.wo_planning_countdown = 4;  // Wednesday
    for (int16_t day = 2; day <= 13; ++day) {
        SimTime date{126, 3, day, 8, 0};
        if (day_of_week(date) == 1 || day_of_week(date) == 7) continue;
        EXPECT_EQ(daily_run_on(date), day_of_week(date) == 4) << day;
    }
}

TEST_F(CreationTest, ADayOfTheMonthMovesToTheNextWorkingDayOrTheLastOne) {
    struct Case {
        int16_t month;
        int16_t chosen;
        int16_t planned_on;
    } cases[] = {
        {8, 15, 17},  // the 15th of August 2026 is a Saturday
        {9, 15, 15},  // a working day
        {4, 31, 30},  // a day April lacks: its last working day
        {5, 30, 29},  // no working day after the 30th of May
    };
    model.wo_planning_frequency = WO_PLAN_DAY_OF_MONTH;
    for (const Case& c : cases) {
        model.wo_planning_countdown = c.chosen;
        model.wo_planning_interval = 1;  // a new month: pending
        std::vector<int16_t> planned;
        SimTime date{126, c.month, 1, 8, 0};
        for (int16_t day = 1; day <= days_in_month(c.month); ++day) {
            date.day = day;
            if (day_of_week(date) == 1 || day_of_week(date) == 7) continue;
            if (daily_run_on(date)) planned.push_back(day);
        }
        EXPECT_EQ(planned, std::vector<int16_t>{c.planned_on}) << c.month;
    }
}

TEST_F(CreationTest, ForecastModePlansOnEveryDailyCall) {
    marketing.mode = LINK_FORECAST;
    model.wo_planning_frequency = WO_PLAN_WEEKDAY;
    model.wo_planning_countdown = 4;
    EXPECT_TRUE(daily_run_on(SimTime{126, 3, 2, 8, 0}));  // a Monday
}

TEST_F(CreationTest, GroupsByItemClassAndTypeWithAndWithoutMixing) {
    struct Case {
        int16_t mix;
        int32_t work_orders;
    } cases[] = {{0, 3}, {1, 2}};
    for (const Case& c : cases) {
        ModelFixture f;
        f.build_company();
        f.model.mix_order_types = c.mix;
        f.model.add_order(0, 0, 2, ORDER_DEMAND, WO_CLASS_PRODUCT, 2);
        f.model.add_order(-1, 1, 3, ORDER_REPLENISHMENT, WO_CLASS_PRODUCT, 7);
        f.model.add_order(0, 0, 4, ORDER_CONTRACT, WO_CLASS_PRODUCT, 2);
        EXPECT_EQ(f.model.create_work_orders(1), c.work_orders) << c.mix;
        const RWork_Order& first = *f.model.work_order_list.Get(0);
        EXPECT_EQ(first.quantity, c.mix ? 6 : 2);
        EXPECT_EQ(first.item, 0);
        for (int16_t i = 0; i < f.model.orders.count(); ++i) EXPECT_EQ(f.model.orders.Get(i)->assigned, 1);
    }
}

TEST_F(CreationTest, TopUpsToTheMinimumBatchAndToTheBatchMultiple) {
    model.wo_batch = 10;
    model.add_order(0, 0, 3, ORDER_DEMAND, WO_CLASS_PRODUCT, 2);
    EXPECT_EQ(model.create_work_orders(1), 1);
    ASSERT_EQ(model.orders.count(), 2);
    EXPECT_EQ(model.orders.Get(1)->quantity, 7);
    EXPECT_EQ(model.orders.Get(1)->origin, 1);
    EXPECT_EQ(model.work_order_list.Get(0)->quantity, 10);
    EXPECT_EQ(a1().in_process, 10);

    // Batches of 4 with 5 contract units due: 6 ordered rounds up by 2, booked as contract work.
    ModelFixture f;
    f.build_company();
    f.model.wo_batch_multiple = 4;
    f.marketing.figures[{0, 0}].contract_due = 5;
    f.model.add_order(0, 0, 6, ORDER_DEMAND, WO_CLASS_PRODUCT, 2);
    f.model.create_work_orders(1);
    RProduct& p = *f.model.product_list.Get(0);
    EXPECT_EQ(p.contract_in_process, 2);
    ASSERT_EQ(f.model.work_order_list.count(), 2);
    EXPECT_EQ(f.model.work_order_list.Get(0)->quantity, 4);  // the multiple, the rest split off
    EXPECT_EQ(f.model.work_order_list.Get(1)->quantity, 4);
    EXPECT_EQ(f.model.orders.Get(1)->origin, 2);
    EXPECT_EQ(f.model.mix_order_types, 0);
}

TEST_F(CreationTest, TheMinimumQuantityHoldsInTheDailyRunOnly) {
    model.wo_min_quantity = 5;
    model.add_order(0, 0, 3, ORDER_DEMAND, WO_CLASS_PRODUCT, 2);
    model.add_order(0, 0, 2, ORDER_LOOK_AHEAD, WO_CLASS_PRODUCT, 20);
    EXPECT_EQ(model.create_work_orders(0), 0);
    // The look-ahead run takes only look-ahead orders, whatever the minimum.
    EXPECT_EQ(model.create_work_orders(2), 1);
    EXPECT_EQ(model.orders.Get(0)->assigned, 0);
    EXPECT_EQ(model.orders.Get(1)->assigned, 1);
    EXPECT_EQ(model.create_work_orders(1), 1);
}

TEST_F(CreationTest, AManualOrderCoveredByFinishedUnitsLeavesNoTrace) {
    RJob& j2 = *model.job_list.Get(1);
    j2.add_material_to_output(nullptr, RoutePos{}, 5);
    model.add_order(0, 0, 3, ORDER_MANUAL, WO_CLASS_PRODUCT, 5);
    EXPECT_EQ(model.create_work_orders(1), 0);
    EXPECT_EQ(model.work_order_list.count(), 0);
    EXPECT_EQ(model.orders.count(), 0);
    EXPECT_EQ(model.transport().jobs.count(), 0);
    EXPECT_EQ(a1().in_process, 0);
    EXPECT_EQ(j2.output_quantity(nullptr, RoutePos{}), 5);

    // Any other type keeps its work order and its product transport.
    model.add_order(0, 0, 3, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
    EXPECT_EQ(model.create_work_orders(1), 1);
    EXPECT_EQ(model.transport().jobs.count(), 1);
}

TEST_F(CreationTest, RemovingARunningWorkOrderUndoesWhatIsNotDelivered) {
    model.add_order(0, 0, 2, ORDER_DEMAND, WO_CLASS_PRODUCT, 2);
    model.add_order(0, 0, 3, ORDER_CONTRACT, WO_CLASS_PRODUCT, 2);
    model.mix_order_types = 1;
    model.create_work_orders(1);
    RWork_Order* wo = model.work_order_list.Get(0);
    run_minutes(25);  // materials moved, some units made
    ASSERT_EQ(model.work_order_list.count(), 1);
    int32_t delivered = marketing.received["A1"];
    ASSERT_GT(delivered, 0);
    ASSERT_LT(delivered, 5);
    // Each delivery lowered the counter already: the removal takes only the rest.
    model.remove_work_order(wo);
    EXPECT_EQ(a1().in_process, 0);
    EXPECT_EQ(model.work_order_list.count(), 0);
    EXPECT_EQ(model.orders.count(), 0);
    EXPECT_EQ(model.transport().jobs.count(), 0);
    for (int16_t j = 0; j < model.job_list.count(); ++j) {
        const RJob& job = *model.job_list.Get(j);
        EXPECT_EQ(job.waiting.count(), 0);
        for (int16_t s = 0; s < job.store.count(); ++s) EXPECT_EQ(job.store.Get(s)->work_order, nullptr);
        for (int16_t o = 0; o < job.outputs.count(); ++o) EXPECT_EQ(job.outputs.Get(o)->work_order, nullptr);
    }
    model.remove_work_order(wo);  // no longer listed: nothing happens
}

}  // namespace
