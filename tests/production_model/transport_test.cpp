// Transport: the queue's due order, the minute's cursor, one-minute trips, raw materials
// tried once a day, the all-materials policy, held jobs, deliveries and completions.
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "production/transport.h"

namespace {

// Holds the company from build_company and hand-made work orders, so that each test queues its own
// transports with add_job, steps the floor with minute() and then reads stores, outputs and the
// logs of marketing and purchasing. J1 is job 0 and J2 is job 1; the helpers fill only the fields
// a case needs and leave the others at their defaults.
struct TransportTest : ::testing::Test, ModelFixture {
    TransportTest() { build_company(); }
    RTransport_Manager& tm() { return model.transport(); }
    // Puts the work order in the model's list, as a finished delivery deletes it from there. The
    // reference returned must not be read once its last unit is delivered.
    RWork_Order& work_order(int32_t due) {
        RWork_Order* wo = model.make_work_order();
        wo->due = due;
        wo->item_class = WO_CLASS_PRODUCT;
        wo->item = 0;
        model.work_order_list.Append(wo);
        return *wo;
    }
    // A job moving free outputs of J1 into J2's store for the work order.
    RTransport_Job* move(RWork_Order& wo, uint16_t quantity) {
        // source_wo stays at its default, so the units come from outputs that no work order owns:
        // a test must first add them to J1 with a null work order. On arrival they are stored
        // under destination_wo.
        RTransport_Job* t = new RTransport_Job;
        t->source_kind = SOURCE_JOB;
        t->source_index = 0;
        t->destination_index = 1;
        t->item_kind = ITEM_JOB_OUTPUT;
        t->quantity = quantity;
        t->destination_wo = &wo;
        return t;
    }
    // The material number goes into both source_index and item_index, and the units end in J2's
    // store under the work order.
    RTransport_Job* raw(RWork_Order& wo, uint8_t material, uint16_t quantity) {
        RTransport_Job* t = new RTransport_Job;
        t->source_kind = SOURCE_RAW_MATERIAL;
        t->item_kind = ITEM_RAW_MATERIAL;
        t->source_index = material;
        t->item_index = material;
        t->destination_index = 1;
        t->quantity = quantity;
        t->source_wo = &wo;
        t->destination_wo = &wo;
        return t;
    }
    // The clock moves before the manager runs, so a release time is compared with the new minute:
    // from minute 49 a job released at 50 can already go.
    void minute() {
        clock.minute += 1;
        tm().on_minute();
    }
};

TEST_F(TransportTest, QueueKeepsUnsignedDueOrderWithTiesAfter) {
    // Read as unsigned 32 bits, -5 is 4294967291, which sorts behind 100 and 200.
    RWork_Order& late = work_order(-5);  // unsigned: the latest of all
    RWork_Order& early = work_order(100);
    RWork_Order& mid = work_order(200);
    RTransport_Job* a = move(late, 1);
    RTransport_Job* b = move(mid, 1);
    RTransport_Job* c = move(early, 1);
    RTransport_Job* d = move(mid, 1);
    // The queue grows as a; b a; c b a; c b d a. The last step puts d behind b, since both are due
    // at 200 and b came first.
    for (RTransport_Job* t : {a, b, c, d}) tm().add_job(t);
    ASSERT_EQ(tm().jobs.count(), 4);
    EXPECT_EQ(tm().jobs.Get(0), c);
    EXPECT_EQ(tm().jobs.Get(1), b);
    EXPECT_EQ(tm().jobs.Get(2), d);
    EXPECT_EQ(tm().jobs.Get(3), a);
}

// The three jobs want 2, 3 and 4 of the 9 free outputs, so source stock never limits them. The
// first minute brings 2 + 3 = 5 and the second the other 4, which leaves the number of transport
// units as the only brake.
TEST_F(TransportTest, TwoUnitsMoveTheFirstTwoJobsAndTheThirdNextMinute) {
    RWork_Order& wo = work_order(100);
    model.job_list.Get(0)->add_material_to_output(nullptr, RoutePos{}, 9);
    RTransport_Job* first = move(wo, 2);
    tm().add_job(first);
    tm().add_job(move(wo, 3));
    tm().add_job(move(wo, 4));
    minute();
    EXPECT_EQ(model.job_list.Get(1)->stored_quantity(&wo, ITEM_JOB_OUTPUT, 0, RoutePos{}), 5);
    EXPECT_EQ(tm().jobs.count(), 1);
    EXPECT_EQ(tm().units.Get(0)->state, TRANSPORT_FREE);  // trips last one minute
    minute();
    EXPECT_EQ(model.job_list.Get(1)->stored_quantity(&wo, ITEM_JOB_OUTPUT, 0, RoutePos{}), 9);
    EXPECT_EQ(tm().jobs.count(), 0);
}

TEST_F(TransportTest, AFailedTryOnTheLastJobEndsTheMinutesTaking) {
    RWork_Order& wo = work_order(100);
    tm().add_job(move(wo, 2));  // nothing to take yet
    model.job_list.Get(0)->add_material_to_output(nullptr, RoutePos{}, 2);
    RTransport_Job* held = move(wo, 2);
    // A held job keeps its place in the queue but is passed over, whatever the clock says, until
    // release_all_now.
    held->release = RELEASE_HELD;
    tm().add_job(held);
    RTransport_Job* later = move(wo, 2);
    later->release = 50;
    tm().add_job(later);
    // Job 0 takes the 2 units; the second unit fails on the held job and the later one.
    minute();
    EXPECT_EQ(tm().jobs.count(), 2);
    // One minute short of the release time, because minute() adds the missing one. The 2 new
    // outputs go to the later job although the held one, due at the same time, stands before it.
    clock.minute = 49;
    model.job_list.Get(0)->add_material_to_output(nullptr, RoutePos{}, 2);
    minute();  // minute 50: the later job is released
    EXPECT_EQ(tm().jobs.count(), 1);
    EXPECT_EQ(tm().jobs.Get(0), held);
    // Lifts the hold; the job still needs 2 fresh outputs, as the earlier ones are used up.
    tm().release_all_now();
    model.job_list.Get(0)->add_material_to_output(nullptr, RoutePos{}, 2);
    minute();
    EXPECT_EQ(tm().jobs.count(), 0);
}

// Of 5 units wanted 3 are in stock, so 3 move, 2 are logged as unsupplied and the transport stays
// queued for those 2. Restocking to 10 changes nothing until on_new_day allows another try, which
// then moves 2 and not 5.
TEST_F(TransportTest, RawMaterialIsTriedOnceADayAndTheShortageCounted) {
    RWork_Order& wo = work_order(100);
    purchasing.materials["BA"].units = 3;
    tm().add_job(raw(wo, 0, 5));
    minute();
    EXPECT_EQ(purchasing.log, (std::vector<std::string>{"unsupplied BA 2", "move BA -3 mode 1"}));
    EXPECT_EQ(model.job_list.Get(1)->stored_quantity(&wo, ITEM_RAW_MATERIAL, 0, RoutePos{}), 3);
    purchasing.materials["BA"].units = 10;
    minute();
    minute();
    EXPECT_EQ(purchasing.log.size(), 2u);  // not again today
    tm().on_new_day();
    minute();
    EXPECT_EQ(purchasing.log.back(), "move BA -2 mode 1");
    EXPECT_EQ(tm().jobs.count(), 0);
    EXPECT_EQ(wo.started, 1);
    EXPECT_EQ(model.product_list.Get(0)->started_quantity, wo.quantity);
}

// BA has 50 for the 5 wanted, but BB has 1 for 4, so BA waits too and no shortage is logged.
// Exactly 4 of BB is enough, and both transports then leave in the next minute of the same day,
// without on_new_day.
TEST_F(TransportTest, UnderPolicyOneNothingMovesUntilEveryMaterialIsInStock) {
    RWork_Order& wo = work_order(100);
    purchasing.materials["BA"].units = 50;
    purchasing.materials["BB"].units = 1;
    tm().add_job(raw(wo, 0, 5));
    tm().add_job(raw(wo, 1, 4));
    model.transport_policy = 1;
    minute();
    EXPECT_TRUE(purchasing.log.empty());
    purchasing.materials["BB"].units = 4;
    minute();
    EXPECT_EQ(tm().jobs.count(), 0);
}

TEST_F(TransportTest, ACommonPartDeliveryBecomesFreeStockAtItsLastJob) {
    RWork_Order& wo = work_order(100);
    // Turns the helper's work order for A1 into one for the common part C1, whose last job is J1.
    wo.item = 1;
    model.product_list.Get(1)->in_process = 4;
    model.job_list.Get(0)->add_material_to_output(&wo, RoutePos{}, 4);
    RTransport_Job* t = new RTransport_Job;
    t->source_kind = SOURCE_JOB;
    t->destination_kind = DEST_PRODUCT;
    t->item_kind = ITEM_PRODUCT;
    t->source_index = 0;
    t->destination_index = 1;
    t->quantity = 4;
    t->source_wo = &wo;
    t->destination_wo = &wo;
    tm().add_job(t);
    minute();
    // The 4 units are still at J1, but now under no work order, where any transport of free
    // outputs finds them. Marketing receives nothing.
    EXPECT_EQ(model.job_list.Get(0)->output_quantity(nullptr, RoutePos{}), 4);
    EXPECT_EQ(model.product_list.Get(1)->in_process, 0);
    EXPECT_TRUE(marketing.received.empty());
    EXPECT_EQ(model.work_order_list.count(), 0);  // delivered: completed and deleted
}

TEST_F(TransportTest, PartialDeliveriesLowerTheContractShareFromTheLastOrder) {
    model.add_order(0, 0, 3, ORDER_DEMAND, WO_CLASS_PRODUCT, 1);
    model.add_order(0, 0, 2, ORDER_CONTRACT, WO_CLASS_PRODUCT, 1);
    RWork_Order* wo = model.make_work_order();
    // The contract order's request is added last, and the test relies on this: the split serves
    // the last order first.
    add_request(model, *wo, *model.orders.Get(0));
    add_request(model, *wo, *model.orders.Get(1));
    model.work_order_list.Append(wo);
    add_into_system(model, *wo, WO_CLASS_PRODUCT, 0, 5, 0, 0);
    RProduct& a1 = *model.product_list.Get(0);
    RJob& j2 = *model.job_list.Get(1);
    // The finished units must lie at the same routing place as the work order's record, so the
    // place is read from that record.
    const RoutePos at = j2.waiting.Get(0)->pos;
    // All 5 made: the work order's record at its last job is done.
    j2.waiting.Get(0)->remaining = 0;
    j2.add_material_to_output(wo, at, 4);
    // Stops early if the work order is completed; the 1 unit not delivered has to keep it in the
    // list.
    for (int i = 0; i < 3 && model.work_order_list.count() > 0; ++i) minute();
    // 4 delivered of 5: the split gives the contract order its 2, so the share is gone.
    EXPECT_EQ(marketing.received["A1"], 4);
    EXPECT_EQ(a1.in_process, 1);
    EXPECT_EQ(a1.contract_in_process, 0);
    EXPECT_EQ(model.work_order_list.count(), 1);
}

// The two transports carry 2 units each and belong to no work order. Both arrive in one minute, so
// marketing logs two moves but a single draw after them.
TEST_F(TransportTest, MarketingsWorkInProcessIsDrawnOnceAfterTheMinutesDeliveries) {
    model.product_list.Get(0)->in_process = 4;
    model.job_list.Get(0)->add_material_to_output(nullptr, RoutePos{}, 4);
    for (int i = 0; i < 2; ++i) {
        RTransport_Job* t = new RTransport_Job;
        t->source_kind = SOURCE_JOB;
        t->destination_kind = DEST_PRODUCT;
        t->item_kind = ITEM_PRODUCT;
        t->source_index = 0;
        t->destination_index = 0;
        t->quantity = 2;
        tm().add_job(t);
    }
    // Drops what the setup may have logged, since the whole log is compared below.
    marketing.log.clear();
    minute();
    EXPECT_EQ(model.product_list.Get(0)->in_process, 0);
    EXPECT_EQ(marketing.log, (std::vector<std::string>{"move A1 2", "move A1 2", "draw A1"}));
    marketing.log.clear();
    minute();  // nothing delivered: nothing drawn
    EXPECT_TRUE(marketing.log.empty());
}

// A job that found too little at its source is passed while the source stands, and taken as
// soon as the source gains units or the acceptance falls to what is there.
TEST_F(TransportTest, AJobShortAtItsSourceIsTriedAgainOnceTheSourceOrTheAcceptanceChanges) {
    RWork_Order& wo = work_order(100);
    RJob& j1 = *model.job_list.Get(0);
    tm().add_job(move(wo, 2));
    minute();
    EXPECT_EQ(tm().jobs.count(), 1);  // nothing made yet
    // Nothing else changes between the two minutes, so only the gain at the source can bring the
    // job back into play.
    j1.add_material_to_output(nullptr, RoutePos{}, 2);
    minute();
    EXPECT_EQ(tm().jobs.count(), 0);
    EXPECT_EQ(model.job_list.Get(1)->stored_quantity(&wo, ITEM_JOB_OUTPUT, 0, RoutePos{}), 2);

    tm().acceptance = 3;
    tm().add_job(move(wo, 2));
    j1.add_material_to_output(nullptr, RoutePos{}, 2);
    minute();
    EXPECT_EQ(tm().jobs.count(), 1);  // 2 there, 3 accepted at least
    // The source stays at 2 units this time; lowering the least accepted quantity from 3 to 2 must
    // be enough to have the job tried again.
    tm().acceptance = 2;
    minute();
    EXPECT_EQ(tm().jobs.count(), 0);
}

}  // namespace
