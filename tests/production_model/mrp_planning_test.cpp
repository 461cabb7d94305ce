// MRP: the explosion's times, leads and releases down the two-level company, child orders for
// common parts, the schedules under "MRP Schedule" and the load profile.
#include <gtest/gtest.h>

#include <memory>

#include "model_fixture.h"
#include "production/planning/mrp_planning.h"
#include "production/planning/planning_hooks.h"
#include "production/transport.h"
#include "recording_display.h"

namespace {

// A1 (J2 on M1: BB and 2 of C1) and C1 (J1 on M0: 2 of BA); A1 leads 100 minutes, C1 30.
struct MrpTest : ::testing::Test, ModelFixture {
    // Work orders start out unplanned here: the manual policy is set before any order exists, so a
    // test chooses when to call do_MRP itself. Minute 1000 leaves room ahead of the due times for
    // both leads, 100 and then 30 minutes, to be subtracted without reaching the past.
    MrpTest() {
        build_company();
        clock.minute = 1000;
        model.set_release_policy(RELEASE_MANUAL);
        a1().mrp_lead = 100;
        c1().mrp_lead = 30;
        model.set_display(&display);
    }
    // `planning` is a member of this struct and dies before the ModelFixture base that holds the
    // model, so the model must let go of it first.
    ~MrpTest() override { model.set_hooks(nullptr); }
    RProduct& a1() { return *model.product_list.Get(0); }
    RProduct& c1() { return *model.product_list.Get(1); }
    RJob& job(int16_t i) { return *model.job_list.Get(i); }
    // The due time is the current minute plus 480 for each day, so 5 days from minute 1000 gives
    // 3400. The work order returned is the last in the list; when creation also makes a child
    // order, that last one is the child.
    RWork_Order& a1_order(int16_t quantity, int16_t days) {
        model.add_order(0, 0, quantity, ORDER_DEMAND, WO_CLASS_PRODUCT, days);
        model.create_work_orders(1);
        return *model.work_order_list.Get(static_cast<int16_t>(model.work_order_list.count() - 1));
    }
    // Finds the first transport that brings the item into a job's store for this work order.
    // `index` counts raw materials or products, depending on `kind`. The result is null when there
    // is none, and most callers dereference it at once.
    RTransport_Job* transport(const RWork_Order& wo, int16_t kind, uint8_t index) {
        for (int16_t i = 0; i < model.transport().jobs.count(); ++i) {
            RTransport_Job* t = model.transport().jobs.Get(i);
            if (t->destination_wo == &wo && t->destination_kind == DEST_JOB_STORE && t->item_kind == kind &&
                t->item_index == index)
                return t;
        }
        return nullptr;
    }
    RWaiting_WO_Data* entry(int16_t j, const RWork_Order& wo) { return job(j).machine->find_waiting_entry(&job(j), &wo); }
    int count_orders(int16_t type) {
        int n = 0;
        for (int16_t i = 0; i < model.orders.count(); ++i) n += model.orders.Get(i)->type == type;
        return n;
    }

    RecordingDisplay display;
    PlanningHooks planning{model};
};

TEST_F(MrpTest, TimesLeadsAndReleasesDownTwoLevels) {
    RWork_Order& wo = a1_order(1, 5);  // due 3400
    do_MRP(model);
    // The top job takes the due time itself. Subtracting its lead gives 3400 - 100 = 3300, when BB
    // and C1 must be there; C1's own lead then puts BA at 3300 - 30 = 3270.
    EXPECT_EQ(entry(1, wo)->mrp_time, 3400);
    EXPECT_EQ(entry(1, wo)->mrp_lead, 100);
    EXPECT_EQ(transport(wo, ITEM_RAW_MATERIAL, 1)->release, 3300);  // BB when J2 must start
    EXPECT_EQ(entry(0, wo)->mrp_time, 3300);                        // C1 through its routing
    EXPECT_EQ(entry(0, wo)->mrp_lead, 30);
    EXPECT_EQ(transport(wo, ITEM_RAW_MATERIAL, 0)->release, 3270);

    // Planned entries keep their plan.
    wo.due = 5000;
    do_MRP(model);
    EXPECT_EQ(entry(1, wo)->mrp_time, 3400);
}

TEST_F(MrpTest, MaterialsWhoseConsumerMustStartInThePastGoNow) {
    clock.minute = 10;
    // Due at minute 10, J2 would have to start at 10 - 100 = -90 and J1 earlier still, so both
    // levels fall behind the clock.
    RWork_Order& wo = a1_order(1, 0);
    do_MRP(model);
    EXPECT_EQ(transport(wo, ITEM_RAW_MATERIAL, 1)->release, RELEASE_NOW);
    EXPECT_EQ(transport(wo, ITEM_RAW_MATERIAL, 0)->release, RELEASE_NOW);
}

TEST_F(MrpTest, BoughtAndStockedPartsEndAtTheirTransport) {
    struct Case {
        const char* name;
        int16_t bought, stocked;
    };
    for (const Case& c : {Case{"bought", 1, 0}, Case{"stocked", 0, 1}}) {
        SCOPED_TRACE(c.name);
        // Each case gets a model of its own, with the flags set before the work order is created,
        // so the transports and waiting entries examined belong to that case alone.
        ModelFixture f;
        f.build_company();
        f.clock.minute = 1000;
        f.model.set_release_policy(RELEASE_MANUAL);
        f.model.product_list.Get(0)->mrp_lead = 100;
        f.model.product_list.Get(1)->bought = c.bought;
        f.model.product_list.Get(1)->stocked = c.stocked;
        f.model.add_order(0, 0, 1, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
        f.model.create_work_orders(1);
        RWork_Order& wo = *f.model.work_order_list.Get(0);
        do_MRP(f.model);
        int found = 0;
        for (int16_t i = 0; i < f.model.transport().jobs.count(); ++i) {
            const RTransport_Job* t = f.model.transport().jobs.Get(i);
            if (t->destination_wo == &wo && t->destination_kind == DEST_JOB_STORE && t->item_kind == ITEM_PRODUCT &&
                t->item_index == 1) {
                EXPECT_EQ(t->release, 3300);
                ++found;
            }
        }
        // Without this count the loop would also pass if no C1 transport existed at all.
        EXPECT_EQ(found, 1);
        RJob& j1 = *f.model.job_list.Get(0);
        // A part that is bought or stocked is not made for the order, so J1 has nothing waiting
        // for it.
        EXPECT_EQ(j1.machine->find_waiting_entry(&j1, &wo), nullptr);
    }
}

TEST_F(MrpTest, ChildOrderBoxOnOrdersThePartOnceForEveryUnitItNeeds) {
    model.common_part_work_orders = 1;
    model.set_release_policy(RELEASE_MRP);
    // The model reaches the planning through these hooks when it creates work orders; the tests
    // that call do_MRP directly do without them.
    model.set_hooks(&planning);
    a1_order(3, 5);  // creation under MRP explodes it at once
    // Taken by position because the child is already last in the list by now.
    RWork_Order& wo = *model.work_order_list.Get(0);
    // Two C1 per A1: 6 units, due when J2 must start (3300): 2300 minutes of 480 ahead.
    ASSERT_EQ(model.work_order_list.count(), 2);
    RWork_Order& child = *model.work_order_list.Get(1);
    EXPECT_EQ(work_order_type(child), ORDER_REPLENISHMENT);
    EXPECT_EQ(child.quantity, 6);
    // (3300 - 1000) / 480 is 4.79, cut down to 4 whole days, so the child is never due after the
    // minute its parent needs the parts.
    EXPECT_EQ(child.requests.Get(0)->days, 4);
    EXPECT_EQ(child.item, 1);
    EXPECT_EQ(transport(wo, ITEM_PRODUCT, 1)->release, 3300);
    EXPECT_EQ(wo.child_orders_made, 1);
    // The forced run's own MRP planned the child's work.
    EXPECT_NE(entry(0, child)->mrp_time, -1);
    // Another explosion and another creation must add neither an order nor a work order for the
    // same need.
    do_MRP(model);
    model.create_work_orders(1);
    EXPECT_EQ(model.work_order_list.count(), 2);
    EXPECT_EQ(count_orders(ORDER_REPLENISHMENT), 1);
}

TEST_F(MrpTest, ChildOrdersFollowTheDueOrder) {
    model.common_part_work_orders = 1;
    // Created in the reverse of their due order: this one is due at 5320, the next at 2440.
    // Following the list would give 2 and then 4 units of C1; following the due times gives 4
    // first.
    RWork_Order& late = a1_order(1, 9);
    RWork_Order& early = a1_order(2, 3);
    do_MRP(model);
    std::vector<int16_t> quantities;
    for (int16_t i = 0; i < model.orders.count(); ++i)
        if (model.orders.Get(i)->type == ORDER_REPLENISHMENT) quantities.push_back(model.orders.Get(i)->quantity);
    EXPECT_EQ(quantities, (std::vector<int16_t>{4, 2}));
    (void)late;
    (void)early;
}

TEST_F(MrpTest, AMissingEntryEndsItsBranch) {
    RWork_Order& wo = a1_order(1, 5);
    RWaiting_WO_Data* j1 = entry(0, wo);
    // With J1's entry gone the explosion cannot pass through C1, so BA stays held, while BB hangs
    // directly on J2 and is released as usual.
    job(0).machine->remove_waiting(&job(0), j1->record);
    do_MRP(model);
    EXPECT_EQ(transport(wo, ITEM_RAW_MATERIAL, 0)->release, RELEASE_HELD);
    EXPECT_EQ(transport(wo, ITEM_RAW_MATERIAL, 1)->release, 3300);
}

TEST_F(MrpTest, MrpScheduleOrdersEveryMachineByMrpTimeUnplannedFirst) {
    model.set_release_policy(RELEASE_MRP_SCHEDULE);
    RWork_Order& w1 = a1_order(1, 5);
    model.add_order(0, 0, 1, ORDER_CONTRACT, WO_CLASS_PRODUCT, 3);
    model.create_work_orders(1);
    RWork_Order& w2 = *model.work_order_list.Get(1);
    model.add_order(0, 0, 1, ORDER_MANUAL, WO_CLASS_PRODUCT, 3);
    model.create_work_orders(1);
    RWork_Order& w3 = *model.work_order_list.Get(2);
    // Work the explosion never reaches: its work order is not in the list.
    auto stray = std::make_unique<RWork_Order>();
    stray->item_class = WO_CLASS_JOB_ITEM;
    stray->item = 1;
    // Puts the stray's work on J2 without listing the work order, so do_MRP leaves its entry
    // without a time and it sorts to the front.
    add_into_system(model, *stray, WO_CLASS_JOB_ITEM, 1, 1, 0, 0);
    do_MRP(model);
    RMachine& m1 = *model.machine_list.Get(1);
    ASSERT_EQ(m1.schedule.count(), 4);
    EXPECT_EQ(m1.schedule.Get(0)->record->work_order, stray.get());
    // w2 and w3 are both due at 1000 + 3 * 480 = 2440 and keep the order they were created in; w1
    // follows at 3400.
    EXPECT_EQ(m1.schedule.Get(1)->record->work_order, &w2);
    EXPECT_EQ(m1.schedule.Get(2)->record->work_order, &w3);
    EXPECT_EQ(m1.schedule.Get(3)->record->work_order, &w1);
    // The test owns the stray, which is freed before the model, so the transports and jobs must
    // drop their pointers to it first.
    model.transport().remove_jobs_of(stray.get());
    for (int16_t j = 0; j < model.job_list.count(); ++j) model.job_list.Get(j)->remove_work_order(stray.get());
}

TEST_F(MrpTest, LoadProfileMessagesAndSeries) {
    // No planned work after the first day.
    a1_order(1, 5);
    // No do_MRP has run yet, so the waiting work carries no times in this call or the next; only
    // the clock decides which message appears.
    show_mrp_load_profile(model, 1);
    // The first day: buckets exist but hold no load.
    clock.minute = 100;
    show_mrp_load_profile(model, 1);
    EXPECT_EQ(display.log, (std::vector<std::string>{
                               "message MRP Load Profile: No data collected yet for displaying the MRP load",
                               "message MRP Load Profile: No MRP Load (translated)"}));

    // Planned: J2's 3 minutes between 3300 and 3400; one day is 480 counter minutes in the
    // 8- and 16-hour modes alike.
    for (int16_t shift : {SHIFT_8_HOURS, SHIFT_16_HOURS}) {
        SCOPED_TRACE(shift);
        clock.minute = 1000;
        clock.shift = shift;
        display.log.clear();
        // On the second pass the entries are already planned and keep their times, so both shift
        // modes draw from the same plan.
        do_MRP(model);
        show_mrp_load_profile(model, 1);
        ASSERT_EQ(display.log, std::vector<std::string>{"load profile M1"});
        ASSERT_EQ(display.x.size(), 6u);  // 960, 1440, ... 3360 up to 3400
        EXPECT_EQ(display.x[5], 5.0f);
        EXPECT_FLOAT_EQ(display.y[4], 0.0f);
        // All 3 minutes fall in the last bucket and none before 3360, although J2's lead opens at
        // 3300. The divisor is a full day of 480 even though the bucket ends at 3400, which gives
        // 0.625 percent.
        EXPECT_FLOAT_EQ(display.y[5], 3.0f / 480.0f * 100.0f);
    }
}

}  // namespace
