// What keeps the planning working across the model's own changes: stock of a removed work
// order serves the next one, and the constraint's routes are marked at load and when a
// product comes or goes.
#include <gtest/gtest.h>

#include "dbr_fixture.h"
#include "production/planning/release_policies.h"

namespace {

struct StockTest : ::testing::Test, ModelFixture {
    StockTest() { build_company(); }
};

TEST_F(StockTest, StockOfARemovedWorkOrderServesTheNextOne) {
    model.add_order(0, 0, 2, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
    model.create_work_orders(1);
    RWork_Order* first = model.work_order_list.Get(0);
    run_minutes(3);  // BB reaches J2's store for the first work order
    RJob& j2 = *model.job_list.Get(1);
    const RWaiting_WO_Data* e = j2.machine->find_waiting_entry(&j2, first);
    ASSERT_EQ(j2.stored_quantity(first, ITEM_RAW_MATERIAL, 1, e->record->pos), 2);
    model.remove_work_order(first);
    EXPECT_EQ(j2.stored_quantity(nullptr, ITEM_RAW_MATERIAL, 1, RoutePos{}), 2);

    model.add_order(0, 0, 2, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
    model.create_work_orders(1);
    RWork_Order* next = model.work_order_list.Get(0);
    const RWaiting_WO_Data* n = j2.machine->find_waiting_entry(&j2, next);
    EXPECT_EQ(j2.stored_quantity(next, ITEM_RAW_MATERIAL, 1, n->record->pos), 2);
    EXPECT_EQ(j2.stored_quantity(nullptr, ITEM_RAW_MATERIAL, 1, RoutePos{}), 0);
    for (int16_t i = 0; i < model.transport().jobs.count(); ++i) {
        const RTransport_Job* t = model.transport().jobs.Get(i);
        EXPECT_FALSE(t->item_kind == ITEM_RAW_MATERIAL && t->item_index == 1);  // no BB to fetch
    }
}

struct MarksTest : ::testing::Test, DbrFixture {};

TEST_F(MarksTest, AScenarioStartingUnderDbrWithConstraintIsMarkedAtLoad) {
    for (int16_t policy : {RELEASE_MRP, RELEASE_DBR_CONSTRAINT}) {
        DbrFixture f;
        f.model.set_release_policy(policy);
        f.model.after_load_data();
        EXPECT_EQ(f.job(2).on_constraint, policy == RELEASE_DBR_CONSTRAINT);
        EXPECT_EQ(f.job(1).chain_number, policy == RELEASE_DBR_CONSTRAINT ? 1 : 0);
        EXPECT_EQ(f.a1->dbr_product, policy == RELEASE_DBR_CONSTRAINT);
    }
}

TEST_F(MarksTest, ANewProductsConstraintWorkReachesTheDrum) {
    model.set_release_policy(RELEASE_DBR_CONSTRAINT);
    model.after_load_data();
    // A3 is new: its job on the constraint sits in "New_Jobs" and its slot in "Jobs" is empty.
    marketing.families = {{'A', "123"}};
    RProduct* a3 = new RProduct;
    a3->name = "A3";
    a3->new_flag = 1;
    a3->last_job = 5;
    model.new_product_list.Append(a3);
    RJob& j6 = add_job(&machine(1), 10, {RInp{ITEM_RAW_MATERIAL, 0, 1}}, a3);
    model.job_list.Set(nullptr, j6.index);
    model.new_job_list.Append(&j6);
    model.introduce_new_product(0, 2);
    EXPECT_EQ(j6.on_constraint, 1);
    EXPECT_EQ(a3->dbr_product, 1);

    RWork_Order& wo = order(2, 1, 5);
    do_DBR_constraint(model);
    bool on_drum = false;
    for (int16_t i = 0; i < machine(1).schedule.count(); ++i)
        on_drum = on_drum || machine(1).schedule.Get(i)->record->work_order == &wo;
    EXPECT_TRUE(on_drum);
    EXPECT_NE(raw(wo, 0)->release, RELEASE_HELD);
}

}  // namespace
