// Work orders: numbering, orders joining, entry into the floor along a two-level routing,
// the delivered split, completion, and a work order run through the floor to delivery.
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "production/transport.h"

namespace {

// Puts orders into a two-job company, gathers them into work orders and checks what the model
// leaves on the shop floor and in its counters. An order enters through add_order, add_request
// ties it to a work order, and add_into_system turns that into waiting records at the jobs and a
// queue of transports. release() runs this chain for one order and keeps the entry's result in
// left; tests needing two orders or another model call the steps themselves. The request has to
// join before entry, because release() passes entry the class, item and quantity it sets.
struct WorkOrderTest : ::testing::Test, ModelFixture {
    WorkOrderTest() { build_company(); }
    RJob& j1() { return *model.job_list.Get(0); }
    RJob& j2() { return *model.job_list.Get(1); }
    RProduct& a1() { return *model.product_list.Get(0); }
    RProduct& c1() { return *model.product_list.Get(1); }
    // A work order of one order for the product, released as work-order creation does.
    RWork_Order& release(int16_t market, int16_t item, int16_t quantity, int16_t type = ORDER_DEMAND) {
        model.add_order(market, item, quantity, type, WO_CLASS_PRODUCT, 2);
        RWork_Order* wo = model.make_work_order();
        add_request(model, *wo, *model.orders.Get(static_cast<int16_t>(model.orders.count() - 1)));
        model.work_order_list.Append(wo);
        // Returns the units still to be made once free finished ones are taken: 10 ordered with 4
        // free leaves 6.
        left = add_into_system(model, *wo, wo->item_class, wo->item, wo->quantity, 0, 0);
        return *wo;
    }
    std::vector<const RTransport_Job*> queue() {
        std::vector<const RTransport_Job*> q;
        for (int16_t i = 0; i < model.transport().jobs.count(); ++i) q.push_back(model.transport().jobs.Get(i));
        return q;
    }
    int32_t left = -1;
};

TEST_F(WorkOrderTest, NumbersRunTo999ThenStartAgainAt1) {
    // Starting just below the wrap shows both sides of it in three calls. The counter holds the
    // number to give out next, so it ends at 2 after W1.
    model.next_wo_number = 998;
    const char* names[] = {"W998", "W999", "W1"};
    for (const char* name : names) {
        RWork_Order* wo = model.make_work_order();
        EXPECT_EQ(wo->name, name);
        EXPECT_EQ(wo->item, 255);
        // The lowest 16-bit value, so the first order to join replaces it when the largest
        // priority is kept.
        EXPECT_EQ(wo->lateness, -32768);
        // Never appended to the model's list, so the test has to free it.
        delete wo;
    }
    EXPECT_EQ(model.next_wo_number, 2);
}

TEST_F(WorkOrderTest, OrdersJoinWithTheEarliestDueAndTheLargestPriority) {
    // The earliest due and the largest priority sit on different orders, so taking both from one
    // order would fail.
    model.add_order(0, 0, 5, ORDER_DEMAND, WO_CLASS_PRODUCT, 4);
    model.add_order(0, 0, 3, ORDER_DEMAND, WO_CLASS_PRODUCT, 2);
    model.orders.Get(0)->priority = 7;
    model.orders.Get(1)->priority = 2;
    RWork_Order* wo = model.make_work_order();
    model.work_order_list.Append(wo);
    add_request(model, *wo, *model.orders.Get(0));
    add_request(model, *wo, *model.orders.Get(1));
    EXPECT_EQ(wo->item_class, WO_CLASS_PRODUCT);
    EXPECT_EQ(wo->item, 0);  // the pair (0, 0) mapped to "A1"
    EXPECT_EQ(wo->quantity, 8);
    // Due days are kept in minutes, 480 a day: 2 days give 960, against 1920 for the first order.
    EXPECT_EQ(wo->due, 2 * 480);
    EXPECT_EQ(wo->lateness, 7);
    EXPECT_EQ(model.orders.Get(1)->assigned, 1);
    EXPECT_EQ(model.orders.Get(1)->work_order, wo);
}

TEST_F(WorkOrderTest, EntryLeavesRecordsAndTransportsWhosePositionsAgree) {
    RWork_Order& wo = release(0, 0, 10);
    EXPECT_EQ(left, 10);
    // Waiting records at both jobs.
    ASSERT_EQ(j2().waiting.count(), 1);
    ASSERT_EQ(j1().waiting.count(), 1);
    EXPECT_EQ(j2().waiting.Get(0)->remaining, 10);
    // Each A1 takes two C1, so 10 units need 20.
    EXPECT_EQ(j1().waiting.Get(0)->remaining, 20);
    const RoutePos at_j2 = j2().waiting.Get(0)->pos;
    const RoutePos at_j1 = j1().waiting.Get(0)->pos;
    ASSERT_NE(j2().machine->find_waiting_entry(&j2(), &wo), nullptr);

    // The product transport, then the common part, the two raw materials.
    auto q = queue();
    ASSERT_EQ(q.size(), 4u);
    const RTransport_Job* product = nullptr;
    const RTransport_Job* part = nullptr;
    int raw = 0;
    for (const RTransport_Job* t : q) {
        EXPECT_EQ(t->destination_wo, &wo);
        EXPECT_EQ(t->release, RELEASE_NOW);
        if (t->destination_kind == DEST_PRODUCT) product = t;
        else if (t->source_kind == SOURCE_PRODUCT) part = t;
        else if (t->source_kind == SOURCE_RAW_MATERIAL) ++raw;
    }
    ASSERT_TRUE(product && part);
    EXPECT_EQ(raw, 2);
    EXPECT_EQ(product->quantity, 10);
    // Source and destination must match the waiting records' positions, since a transport looks
    // for units, and a job for parts, booked under exactly that place.
    EXPECT_EQ((RoutePos{product->source_x, product->source_y}), at_j2);
    EXPECT_EQ(part->quantity, 20);
    EXPECT_EQ((RoutePos{part->source_x, part->source_y}), at_j1);
    EXPECT_EQ((RoutePos{part->destination_x, part->destination_y}), at_j2);
}

TEST_F(WorkOrderTest, RawMaterialTransportsWaitForPlanningUnderEveryPolicyButImmediate) {
    // Set before the release, because entry stamps each transport with its release state.
    model.set_release_policy(RELEASE_MRP);
    release(0, 0, 2);
    for (const RTransport_Job* t : queue())
        EXPECT_EQ(t->release, t->item_kind == ITEM_RAW_MATERIAL ? RELEASE_HELD : RELEASE_NOW);
}

TEST_F(WorkOrderTest, FreeFinishedUnitsAndStockReduceTheWorkEntered) {
    // 4 finished A1 units free at J2; 6 free C1 units in J2's store.
    j2().add_material_to_output(nullptr, RoutePos{}, 4);
    // No work order and a default position mark these units as belonging to nobody yet.
    j2().add_to_store(nullptr, ITEM_PRODUCT, 1, 6, RoutePos{});
    RWork_Order& wo = release(0, 0, 10);
    EXPECT_EQ(left, 6);
    const RoutePos at_j2 = j2().waiting.Get(0)->pos;
    EXPECT_EQ(j2().waiting.Get(0)->remaining, 6);
    // Booked where the product transport and the job look for them.
    EXPECT_EQ(j2().output_quantity(&wo, at_j2), 4);
    EXPECT_EQ(j2().stored_quantity(&wo, ITEM_PRODUCT, 1, at_j2), 6);
    // The 6 units left to make need 12 C1. The 6 in the store don't lower this record; they
    // shorten the part's transport instead, to 12 - 6.
    EXPECT_EQ(j1().waiting.Get(0)->remaining, 12);
    for (const RTransport_Job* t : queue()) {
        if (t->destination_kind == DEST_PRODUCT) {
            EXPECT_EQ(t->quantity, 10);  // still the full quantity
        } else if (t->source_kind == SOURCE_PRODUCT) {
            EXPECT_EQ(t->quantity, 12 - 6);
        }
    }

    // A replenishment work order takes no free finished units.
    j2().add_material_to_output(nullptr, RoutePos{}, 3);
    release(0, 0, 5, ORDER_REPLENISHMENT);
    EXPECT_EQ(left, 5);
    // The earlier 4 units now belong to the first work order, so the free total is just the 3
    // added here.
    EXPECT_EQ(j2().output_quantity(nullptr, RoutePos{}), 3);
}

TEST_F(WorkOrderTest, StockedAndBoughtCommonPartsEnterNoWork) {
    struct Case {
        int16_t stocked;
        int16_t bought;
        int16_t source_kind;
        bool source_wo;
    } cases[] = {{1, 0, SOURCE_PRODUCT, false}, {0, 1, SOURCE_RAW_MATERIAL, true}};
    for (const Case& c : cases) {
        ModelFixture f;
        f.build_company();
        // Makes C1 known as a raw material too; it follows the company's two, which gives the
        // index 2 checked below.
        f.model.raw_materials.push_back("C1");
        f.purchasing.materials["C1"] = {};
        f.model.product_list.Get(1)->stocked = c.stocked;
        f.model.product_list.Get(1)->bought = c.bought;
        f.model.add_order(0, 0, 3, ORDER_DEMAND, WO_CLASS_PRODUCT, 2);
        RWork_Order* wo = f.model.make_work_order();
        add_request(f.model, *wo, *f.model.orders.Get(0));
        f.model.work_order_list.Append(wo);
        add_into_system(f.model, *wo, WO_CLASS_PRODUCT, 0, 3, 0, 0);
        EXPECT_EQ(f.model.job_list.Get(0)->waiting.count(), 0) << c.stocked;
        bool found = false;
        for (int16_t i = 0; i < f.model.transport().jobs.count(); ++i) {
            const RTransport_Job* t = f.model.transport().jobs.Get(i);
            // Passes over raw materials and the product transport, which leaves the C1 supply to
            // J2's store. A bought part still counts as ITEM_PRODUCT here, though its source is
            // the raw materials.
            if (t->item_kind != ITEM_PRODUCT || t->destination_kind != DEST_JOB_STORE) continue;
            found = true;
            EXPECT_EQ(t->source_kind, c.source_kind);
            EXPECT_EQ(t->source_wo != nullptr, c.source_wo);
            if (c.bought) {
                EXPECT_EQ(t->source_index, 2);  // the part's code among the raw materials
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(WorkOrderTest, SplitDeliveredFillsOrdersInListOrder) {
    model.add_order(0, 0, 4, ORDER_DEMAND, WO_CLASS_PRODUCT, 2);
    model.add_order(0, 0, 6, ORDER_CONTRACT, WO_CLASS_PRODUCT, 2);
    RWork_Order* wo = model.make_work_order();
    model.work_order_list.Append(wo);
    add_request(model, *wo, *model.orders.Get(0));
    add_request(model, *wo, *model.orders.Get(1));
    add_into_system(model, *wo, WO_CLASS_PRODUCT, 0, 10, 0, 0);
    j2().waiting.Get(0)->remaining = 3;  // 7 made
    // Made is the work order's 10 less the 3 remaining at the last job. The 7 go down the order
    // list: 4 complete the first order, and 3 reach the second, leaving 3 of its 6 outstanding.
    split_delivered(model, *wo);
    EXPECT_EQ(wo->delivery_table[0], 0);  // outstanding, delivered of the first order
    EXPECT_EQ(wo->delivery_table[1], 4);
    EXPECT_EQ(wo->delivery_table[2], 3);
    EXPECT_EQ(wo->delivery_table[3], 3);
}

TEST_F(WorkOrderTest, CompletionRecordsTheLeadTimeAndDeletesTheOrders) {
    struct Case {
        int16_t type;
        int16_t product;
        bool recorded;
    } cases[] = {{ORDER_DEMAND, 0, true}, {ORDER_LOOK_AHEAD, 0, false}, {ORDER_REPLENISHMENT, 1, false}};
    for (const Case& c : cases) {
        clock.minute = 100;
        if (c.product == 0) model.add_order(0, 0, 2, c.type, WO_CLASS_PRODUCT, 2);
        else model.add_order(-1, 1, 2, c.type, WO_CLASS_PRODUCT, 2);
        RWork_Order* wo = model.make_work_order();
        add_request(model, *wo, *model.orders.Get(0));
        model.work_order_list.Append(wo);
        clock.minute = 100 + 150;  // 2.5 hours: (150 + 30) div 60 = 3
        RProduct& p = *model.product_list.Get(c.product);
        // The cases share one model and recorded entries stay in it, so the test compares with the
        // count before.
        int16_t before = p.lead_times.deviation.entries.count();
        model.delete_work_order(wo);
        EXPECT_EQ(model.orders.count(), 0);
        EXPECT_EQ(model.work_order_list.count(), 0);
        ASSERT_EQ(p.lead_times.deviation.entries.count(), before + (c.recorded ? 1 : 0)) << c.type;
        if (c.recorded) {
            EXPECT_EQ(*p.lead_times.deviation.entries.Get(before), 3);
        }
    }
}

TEST_F(WorkOrderTest, AWorkOrderRunsThroughTheFloorToMarketingsStock) {
    RWork_Order& wo = release(0, 0, 3);
    (void)wo;
    EXPECT_EQ(a1().in_process, 3);
    // The finished work order leaves the list during this run, so the reference must not be read
    // afterwards.
    run_minutes(60);
    EXPECT_EQ(marketing.received["A1"], 3);
    EXPECT_EQ(a1().in_process, 0);
    EXPECT_EQ(model.work_order_list.count(), 0);
    EXPECT_EQ(model.orders.count(), 0);
    EXPECT_EQ(model.transport().jobs.count(), 0);
    // Each A1 uses 4 BA and 1 BB, so 3 units take 12 and 3.
    EXPECT_EQ(purchasing.materials["BA"].units, 100 - 12);
    EXPECT_EQ(purchasing.materials["BB"].units, 100 - 3);
    EXPECT_EQ(a1().lead_times.deviation.entries.count(), 1);
    EXPECT_EQ(a1().started_quantity, 0);
}

}  // namespace
