// The look-ahead for Purchasing: forecast work orders per month by Marketing's requirements,
// the work already due in each month, and the dated needs it leaves behind, and nothing else.
#include <gtest/gtest.h>

#include "core/calendar.h"
#include "core/trace.h"
#include "model_fixture.h"
#include "model_checks.h"
#include "production/planning/mrp_planning.h"
#include "production/planning/planning_hooks.h"
#include "production/transport.h"
#include "purchasing/material_need.h"

namespace {

struct LookAheadTest : ::testing::Test, ModelFixture {
    LookAheadTest() {
        build_company();
        clock.minute = 1000;
    }
    ~LookAheadTest() override { model.set_hooks(nullptr); }
    void requirements(std::vector<int16_t> r) {
        for (size_t i = 0; i < r.size(); ++i) marketing.figures[{0, 0}].requirements[i] = r[i];
    }
    struct Made {
        int16_t quantity, days;
        friend bool operator==(const Made&, const Made&) = default;
    };
    std::vector<Made> look_ahead_orders() {
        std::vector<Made> made;
        for (int16_t i = 0; i < model.orders.count(); ++i)
            if (model.orders.Get(i)->type == ORDER_LOOK_AHEAD)
                made.push_back({model.orders.Get(i)->quantity, model.orders.Get(i)->days});
        return made;
    }
    PlanningHooks planning{model};
};

TEST_F(LookAheadTest, MonthlyOrdersCarryBatchRoundingsAndSurplusForward) {
    struct Case {
        const char* name;
        std::vector<int16_t> r;
        int16_t batch;
        int16_t due_now;  // units of a work order due this month
        std::vector<Made> made;
    };
    const Case cases[] = {
        {"plain", {10, 20, 0, 0, 0, 7}, 0, 0, {{10, 0}, {20, 22}, {7, 110}}},
        // 10 rounds up to 16 taking 6 from next month, 14 to 16 taking 2, 3 to 6 taking the
        // 3 the months after it hold (the cap), which months 3 and 4 carry on to month 5.
        {"batch multiple", {10, 20, 5, 0, 0, 3}, 8, 0, {{16, 0}, {16, 22}, {6, 44}}},
        {"carry capped by the next three months", {10, 1, 0, 0, 0, 0}, 8, 0, {{11, 0}}},
        // 8 already due this month: 3 units too many, taken off the next month.
        {"work due this month", {5, 20, 0, 0, 0, 0}, 0, 8, {{17, 22}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelFixture f;
        f.build_company();
        f.clock.minute = 1000;
        for (size_t i = 0; i < c.r.size(); ++i) f.marketing.figures[{0, 0}].requirements[i] = c.r[i];
        f.model.wo_batch_multiple = c.batch;
        if (c.due_now) {
            f.model.add_order(0, 0, c.due_now, ORDER_DEMAND, WO_CLASS_PRODUCT, 3);
            f.model.create_work_orders(1);
        }
        f.model.wo_batch_multiple = c.batch;
        create_lookahead_orders(f.model);
        std::vector<Made> made;
        for (int16_t i = 0; i < f.model.orders.count(); ++i)
            if (f.model.orders.Get(i)->type == ORDER_LOOK_AHEAD)
                made.push_back({f.model.orders.Get(i)->quantity, f.model.orders.Get(i)->days});
        EXPECT_EQ(made, c.made);
    }
}

TEST_F(LookAheadTest, QuantityDueBetweenCountsClassTwoWorkDueInTheWindow) {
    model.add_order(0, 0, 4, ORDER_DEMAND, WO_CLASS_PRODUCT, 3);  // due Wednesday 4 March
    model.create_work_orders(1);
    const SimTime due{126, 3, 4, 8, 0};
    struct Case {
        SimTime from, to;
        uint16_t units;
    };
    const Case cases[] = {
        {due, SimTime{126, 3, 5, 8, 0}, 4},
        {SimTime{126, 3, 2, 8, 0}, due, 0},
        {SimTime{126, 3, 4, 8, 1}, SimTime{126, 4, 1, 8, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(get_quantity_due_between(model, c.from, c.to, 0), c.units);
    model.work_order_list.Get(0)->item_class = WO_CLASS_JOB_ITEM;
    EXPECT_EQ(get_quantity_due_between(model, due, SimTime{126, 3, 5, 8, 0}, 0), 0);
    model.work_order_list.Get(0)->item_class = WO_CLASS_PRODUCT;
}

TEST_F(LookAheadTest, NeedsAreBuiltMergedSortedAndCarriedToNowAndTheFloorIsLeftAsItWas) {
    // Real work: 2 of A1, released now. One C1 lies free at J1's output.
    model.add_order(0, 0, 2, ORDER_DEMAND, WO_CLASS_PRODUCT, 3);
    model.create_work_orders(1);
    RJob& j1 = *model.job_list.Get(0);
    j1.add_material_to_output(nullptr, RoutePos{}, 1);
    requirements({3, 0, 0, 0, 0, 1});
    const int16_t number = model.next_wo_number;
    const int16_t transports = model.transport().jobs.count();
    const int16_t waiting0 = model.machine_list.Get(0)->waiting.count();
    const RunningMean entered1 = model.machine_list.Get(1)->entered_quantity;
    const int16_t in_process = model.product_list.Get(0)->in_process;

    MaterialNeedList needs;
    needs.Append(new MaterialNeed{9, 9, 9, 9});
    plan_material_requirements(model, needs);
    // Real: BA 8 (2 A1 x 2 C1 x 2), BB 2. Look-ahead: 1 A1 now (3 - 2 due) taking the free C1,
    // so BA 2 and BB 1; and 1 A1 in month 5, BA 4 and BB 1. All released now: the current minute.
    ASSERT_EQ(needs.count(), 2);
    EXPECT_EQ(needs.Get(0)->family, 1);
    EXPECT_EQ(needs.Get(0)->material, 0);
    EXPECT_EQ(needs.Get(0)->quantity, 8 + 2 + 4);
    EXPECT_EQ(needs.Get(0)->need_time, 1000);
    EXPECT_EQ(needs.Get(1)->material, 1);
    EXPECT_EQ(needs.Get(1)->quantity, 2 + 1 + 1);

    EXPECT_TRUE(look_ahead_orders().empty());
    EXPECT_EQ(model.work_order_list.count(), 1);
    EXPECT_EQ(model.next_wo_number, number);
    EXPECT_EQ(model.transport().jobs.count(), transports);
    EXPECT_EQ(model.machine_list.Get(0)->waiting.count(), waiting0);
    EXPECT_EQ(model.machine_list.Get(1)->entered_quantity.sum, entered1.sum);
    EXPECT_EQ(model.machine_list.Get(1)->entered_quantity.count, entered1.count);
    EXPECT_EQ(model.product_list.Get(0)->in_process, in_process);
    EXPECT_EQ(j1.output_quantity(nullptr, RoutePos{}), 1);  // the free C1 is free again
    expect_no_dangling_work_orders(model);
}

TEST_F(LookAheadTest, NeedsAtTheSameMinuteMergeAndSortByTimeFamilyMaterial) {
    model.set_release_policy(RELEASE_MRP_SCHEDULE);
    model.product_list.Get(0)->mrp_lead = 100;
    model.add_order(0, 0, 1, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
    model.add_order(0, 0, 1, ORDER_CONTRACT, WO_CLASS_PRODUCT, 5);
    model.create_work_orders(1);
    MaterialNeedList needs;
    plan_material_requirements(model, needs);
    // Both work orders' BB at 3300 and BA at 3300 (no lead for C1) merge per material.
    ASSERT_EQ(needs.count(), 2);
    EXPECT_EQ(needs.Get(0)->need_time, 3300);
    EXPECT_EQ(needs.Get(0)->material, 0);
    EXPECT_EQ(needs.Get(0)->quantity, 8);
    EXPECT_EQ(needs.Get(1)->need_time, 3300);
    EXPECT_EQ(needs.Get(1)->quantity, 2);
}

TEST_F(LookAheadTest, AMaterialPurchasingDoesNotKnowMakesNoNeed) {
    model.add_order(0, 0, 1, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
    model.create_work_orders(1);
    purchasing.materials.erase("BB");
    MaterialNeedList needs;
    const TraceScope traces(true);
    testing::internal::CaptureStderr();
    plan_material_requirements(model, needs);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(needs.count(), 1);
    EXPECT_EQ(needs.Get(0)->material, 0);
    EXPECT_NE(said.find("BB"), std::string::npos);
}

TEST_F(LookAheadTest, AChildWorkOrderMadeMeanwhileKeepsItsNumber) {
    model.add_order(0, 0, 1, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
    model.common_part_work_orders = 1;
    model.create_work_orders(1);  // under immediate release: not exploded yet
    model.set_release_policy(RELEASE_MRP);
    model.set_hooks(&planning);
    requirements({2, 0, 0, 0, 0, 0});
    MaterialNeedList needs;
    plan_material_requirements(model, needs);
    ASSERT_EQ(model.work_order_list.count(), 2);
    const RWork_Order& child = *model.work_order_list.Get(1);
    EXPECT_EQ(work_order_type(child), ORDER_REPLENISHMENT);
    EXPECT_EQ(model.next_wo_number, child.number + 1);
    EXPECT_TRUE(look_ahead_orders().empty());
}

}  // namespace
