// Jobs: what a unit loads, the ends of setups and loads, taking a work order off, the stores'
// bookkeeping and the job's saved record.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "floor_fixture.h"
#include "plat/random.h"

namespace {

// Machine M0 with two units set up for job 0; job 0 takes one raw material 0 per unit; the
// next machine M1 runs job 1, which job 0 feeds.
class JobFloor : public ::testing::Test {
protected:
    // Machines come first so that add_job can link their units: M0's two units wait for job index
    // 0 and M1's unit for index 1. The tests rely on these indexes and on wo being work order 0.
    void SetUp() override {
        plat::srand(5);
        m = &add_machine(seam, {.name = "M0", .units = {0, 0}, .batch_capacity = 5});
        next = &add_machine(seam, {.name = "M1", .units = {1}});
        job = &add_job(seam, {.machine = m, .minutes_per_load = 4, .inputs = {{ITEM_RAW_MATERIAL, 0, 1}}});
        fed = &add_job(seam, {.machine = next, .minutes_per_load = 2});
        // Makes M1 the machine in front of which job 0's output piles up, so that M1's cap on work
        // in process can hold back loading at M0.
        job->successor_kind = SUCCESSOR_JOB;
        job->successor_index = fed->index;
        wo = &add_work_order(seam);
    }

    void stock(int32_t quantity, RoutePos pos = {}) { job->add_to_store(wo, ITEM_RAW_MATERIAL, 0, quantity, pos); }

    FakeSeam seam;
    RMachine* m = nullptr;
    RMachine* next = nullptr;
    RJob* job = nullptr;
    RJob* fed = nullptr;
    RWork_Order* wo = nullptr;
};

// A load is 1 without batch, else the smallest of the batch capacity of 5, what the record has
// left, and the room before the next machine. Missing inputs do not shrink a load but stop it:
// with 3 in store for a load of 5, nothing is loaded and the 3 stay.
TEST_F(JobFloor, LoadQuantity) {
    struct Case {
        const char* what;
        int16_t batch;
        uint16_t remaining, loaded;
        int32_t stored;
        int32_t wip_cap, next_stored, in_process, finished;
        int32_t loads;
        int16_t stored_after;
    };
    // The largest 32-bit value works as no cap.
    const int32_t none = 2147483647;
    // The last three rows set a cap of 20 against stock at M1, quantity on M0's units and finished
    // output. 20 - 15 - 3 - 2 leaves 0, with 14 in stock it leaves 1, and with 10 it leaves 5, a
    // full batch.
    const Case cases[] = {
        {"one unit without batch", 0, 5, 0, 10, none, 0, 0, 0, 1, 9},
        {"up to the batch capacity", 1, 12, 0, 10, none, 0, 0, 0, 5, 5},
        {"what is left of the record", 1, 12, 10, 10, none, 0, 0, 0, 2, 8},
        {"nothing left to load", 1, 12, 12, 10, none, 0, 0, 0, 0, 10},
        {"inputs for part of the load", 1, 12, 0, 3, none, 0, 0, 0, 0, 3},
        {"no room in front of the next machine", 1, 12, 0, 10, 20, 15, 3, 2, 0, 10},
        {"the room left", 1, 12, 0, 10, 20, 14, 3, 2, 1, 9},
        {"room for a part of the batch", 1, 12, 0, 10, 20, 10, 3, 2, 5, 5},
    };
    for (const Case& c : cases) {
        job->batch = c.batch;
        next->wip_cap = c.wip_cap;
        next->stored_inputs = c.next_stored;
        // Unit 1 is given a quantity by hand to play the goods in process; the record being loaded
        // has nothing to do with it.
        m->unit(1)->quantity = static_cast<int16_t>(c.in_process);
        job->store.RemoveAll();
        stock(c.stored);
        m->finished_outputs = c.finished;
        RWaiting_WO record{.work_order = wo, .remaining = c.remaining, .loaded = c.loaded};
        EXPECT_EQ(job->load_quantity(record), c.loads) << c.what;
        // load_quantity books the load itself: it raises the record's loaded count and takes the
        // inputs out of the store, so 10 in stock less a load of 5 leaves 5.
        EXPECT_EQ(record.loaded, c.loaded + c.loads) << c.what;
        EXPECT_EQ(job->stored_quantity(wo, ITEM_RAW_MATERIAL, 0, {}), c.stored_after) << c.what;
    }
}

// Nothing is finished between the calls, so the loaded count alone limits them: 12 left gives 5, 7
// left gives 5, 2 left gives 2, and then nothing is left.
TEST_F(JobFloor, BatchOfTwelveLoadsFiveFiveTwo) {
    job->batch = 1;
    stock(12);
    RWaiting_WO record{.work_order = wo, .remaining = 12};
    EXPECT_EQ(job->load_quantity(record), 5);
    EXPECT_EQ(job->load_quantity(record), 5);
    EXPECT_EQ(job->load_quantity(record), 2);
    EXPECT_EQ(job->load_quantity(record), 0);
}

// Without inputs nothing can run short, so even 1000 units count as supplied, yet the kit count is
// 0. A kit count of 0 therefore does not mean that the job cannot load.
TEST_F(JobFloor, JobWithoutInputsAlwaysLoads) {
    RWaiting_WO record{.work_order = wo, .remaining = 3};
    EXPECT_EQ(fed->load_quantity(record), 1);
    EXPECT_TRUE(fed->inputs_available(wo, {}, 1000));
    EXPECT_EQ(fed->count_available_kits(wo, {}), 0);
}

// Store and outputs get the same steps and must follow the same rules: one record for each work
// order and position, created by a positive addition and dropped at 0. The totals run on from step
// to step: at the end, free stock of 2 - 1 and the work order's 4 make 5.
TEST_F(JobFloor, StoresFollowEveryChangeIntoTheMachineTotals) {
    struct Step {
        RWork_Order* owner;
        RoutePos pos;
        int32_t add;
        int16_t records;
        int32_t total;
    };
    const Step steps[] = {
        {wo, {}, 5, 1, 5},
        {wo, {}, -5, 0, 0},           // gone at 0
        {wo, {}, -3, 0, 0},           // a negative addition to a missing record does nothing
        {nullptr, {}, 2, 1, 2},
        {wo, {1, 1}, 4, 2, 6},        // the position is part of the key
        {wo, {}, 0, 2, 6},
        {nullptr, {}, -1, 2, 5},
    };
    for (const Step& s : steps) {
        job->add_to_store(s.owner, ITEM_RAW_MATERIAL, 0, s.add, s.pos);
        EXPECT_EQ(job->store.count(), s.records) << "store add " << s.add;
        EXPECT_EQ(m->stored_inputs, s.total) << "store add " << s.add;
        job->add_material_to_output(s.owner, s.pos, s.add);
        EXPECT_EQ(job->outputs.count(), s.records) << "output add " << s.add;
        EXPECT_EQ(m->finished_outputs, s.total) << "output add " << s.add;
    }
}

// INT32_MAX + 1 wraps to INT32_MIN. The outputs add 2 - 2 + 2 - 3 = -1 to INT32_MIN, which wraps
// to INT32_MAX. The record itself goes from 2 to -1, and since it is dropped at exactly 0 only, it
// stays and reads as 65535.
TEST_F(JobFloor, MachineTotalsAtThe32BitLimitWrapAsTheirField) {
    m->stored_inputs = INT32_MAX;
    m->finished_outputs = INT32_MIN;
    job->add_to_store(wo, ITEM_RAW_MATERIAL, 0, 1, {});
    job->add_material_to_output(wo, {}, 2);
    job->add_material_to_output(wo, {}, -2);
    job->add_material_to_output(wo, {}, 2);
    job->add_material_to_output(wo, {}, -3);
    EXPECT_EQ(m->stored_inputs, INT32_MIN);
    EXPECT_EQ(m->finished_outputs, INT32_MAX);
    EXPECT_EQ(job->stored_quantity(wo, ITEM_RAW_MATERIAL, 0, {}), 1);
    EXPECT_EQ(job->output_quantity(wo, {}), 65535);  // the 16-bit record wraps as before
}

// The input with the fewest whole kits at the position decides. 7 of raw material 3 at 2 per unit
// make 3 kits, 2 of the job output make 2, and the product has none until 4 arrive at the same
// position, so the answer goes from 0 to 2.
TEST_F(JobFloor, KitsAndStoreDescription) {
    RJob& assembly = add_job(seam, {.machine = m,
                                    .inputs = {{ITEM_RAW_MATERIAL, 3, 2}, {ITEM_JOB_OUTPUT, 1, 1}, {ITEM_PRODUCT, 0, 1}}});
    add_product(seam, "U1", 0);
    RoutePos at{5, 6};
    assembly.add_to_store(wo, ITEM_RAW_MATERIAL, 3, 7, at);
    assembly.add_to_store(wo, ITEM_JOB_OUTPUT, 1, 2, at);
    assembly.add_to_store(wo, ITEM_PRODUCT, 0, 9, {});  // another position
    EXPECT_EQ(assembly.count_available_kits(wo, at), 0);
    assembly.add_to_store(wo, ITEM_PRODUCT, 0, 4, at);
    EXPECT_EQ(assembly.count_available_kits(wo, at), 2);
    EXPECT_TRUE(assembly.inputs_available(wo, at, 2));
    EXPECT_FALSE(assembly.inputs_available(wo, at, 3));
    std::string text;
    assembly.describe_store(wo, at, text);
    // The description gives kits and not pieces, hence 3 for the 7 raw materials. The job output
    // of index 1 appears as J2, as job names count from 1.
    EXPECT_EQ(text, "R3: 3\nJ2: 2\nU1: 4\n");
}

// With no output of the work order the caller's position is left as it was. Otherwise the last
// matching record in the list wins, and free stock between the two is passed over.
TEST_F(JobFloor, OutputPositionIsTheLastRecordOfTheWorkOrder) {
    RoutePos pos{9, 9};
    job->find_output_position(wo, pos);
    EXPECT_EQ(pos, (RoutePos{9, 9}));
    job->add_material_to_output(wo, {1, 2}, 1);
    job->add_material_to_output(nullptr, {3, 4}, 1);
    job->add_material_to_output(wo, {5, 6}, 1);
    job->find_output_position(wo, pos);
    EXPECT_EQ(pos, (RoutePos{5, 6}));
}

TEST_F(JobFloor, UnitsOnWorkOrderCountsActiveSlotsOfThatPosition) {
    RWaiting_WO here{.work_order = wo, .pos = {1, 1}};
    RWaiting_WO elsewhere{.work_order = wo, .pos = {2, 2}};
    job->slot_records[0] = &here;
    job->slot_records[1] = &elsewhere;
    job->slot_records[2] = &here;  // beyond the two active units
    EXPECT_EQ(job->units_on_wo(wo, {1, 1}), 1);
    EXPECT_EQ(job->units_on_wo(wo, {2, 2}), 1);
    EXPECT_EQ(job->units_on_wo(nullptr, {1, 1}), 0);
    // The records are locals of this test while the job lives on until the fixture is taken down,
    // so the slots must not keep pointing at them.
    for (RWaiting_WO*& r : job->slot_records) r = nullptr;
}

// Of the 5 made the record still wants 3, which go to the work order; the other 2 become free
// stock. The machine's total counts both parts.
TEST_F(JobFloor, ExcessOfALoadGoesToFreeStock) {
    job->batch = 1;
    RWaiting_WO& record = enter_work(*job, *wo, 5);
    stock(5);
    ASSERT_EQ(m->load_unit(0, m->waiting.Get(0)), 1);
    ASSERT_EQ(m->unit(0)->quantity, 5);
    record.remaining = 3;  // lowered meanwhile
    job->finish_production(*m->unit(0), 5);
    EXPECT_EQ(job->output_quantity(wo, {}), 3);
    EXPECT_EQ(job->output_quantity(nullptr, {}), 2);
    EXPECT_EQ(m->finished_outputs, 5);
    EXPECT_EQ(job->waiting.count(), 0);  // remaining and loaded both 0: complete
    EXPECT_EQ(m->unit(0)->state, UNIT_IDLE);
}

TEST_F(JobFloor, CompletedRecordLeavesListsScheduleAndSlots) {
    RWaiting_WO& record = enter_work(*job, *wo, 2);
    // The schedule holds the very entry that is in the waiting list, so completing the record has
    // to take it out of both.
    m->schedule.Append(m->waiting.Get(0));
    stock(1);
    ASSERT_EQ(m->load_unit(0, m->waiting.Get(0)), 1);
    // Set after unit 0 has loaded, so that unit 1 alone goes through a setup. A unit in setup
    // takes a slot and counts as busy but has loaded nothing, which is why loaded stays at 1
    // below.
    m->setup_minutes = 10;
    m->unit(1)->last_job = 9;  // the second unit sets up for the same record
    ASSERT_EQ(m->load_unit(1, m->waiting.Get(0)), 1);
    ASSERT_EQ(m->unit(1)->state, UNIT_SETUP);
    ASSERT_EQ(job->busy_units, 2);
    ASSERT_EQ(record.loaded, 1);
    record.remaining = 1;  // lowered meanwhile: the load in production is the last

    job->finish_production(*m->unit(0), 1);
    EXPECT_EQ(job->waiting.count(), 0);
    EXPECT_EQ(m->waiting.count(), 0);
    EXPECT_EQ(m->schedule.count(), 0);
    EXPECT_EQ(job->busy_units, 0);
    EXPECT_EQ(job->slot_records[1], nullptr);
    EXPECT_EQ(m->unit(0)->state, UNIT_IDLE);
    // The unit still setting up finds its record gone and goes idle.
    m->unit(1)->countdown = 1;
    m->unit(1)->step_minute();
    EXPECT_EQ(m->unit(1)->state, UNIT_IDLE);
    EXPECT_EQ(job->output_quantity(wo, {}), 1);
}

// After unit 0 finishes, the record has 1 remaining and that 1 is loaded on unit 1, so there is
// nothing for unit 0 to take. The record must stay, with unit 1 still in its slot.
TEST_F(JobFloor, UnitWithNothingLeftToLoadGoesIdleWhileTheOtherFinishes) {
    RWaiting_WO& record = enter_work(*job, *wo, 2);
    stock(2);
    ASSERT_EQ(m->load_unit(0, m->waiting.Get(0)), 1);
    ASSERT_EQ(m->load_unit(1, m->waiting.Get(0)), 1);
    ASSERT_EQ(record.loaded, 2);
    job->finish_production(*m->unit(0), 1);
    EXPECT_EQ(m->unit(0)->state, UNIT_IDLE);
    EXPECT_EQ(job->slot_records[0], nullptr);
    EXPECT_EQ(job->slot_records[1], &record);
    EXPECT_EQ(record.remaining, 1);
    EXPECT_EQ(record.loaded, 1);
    EXPECT_EQ(job->busy_units, 1);
}

// Which work orders end at the job when their record there is done, and where their units go.
TEST_F(JobFloor, WorkOrdersEndingAtTheJob) {
    // A work order ends here if it is for this job's own output, or if it replenishes a product
    // whose last job is this one. A customer order for that product does not end, nor does a work
    // order that has no orders to tell its type.
    add_product(seam, "P0", 0);  // job 0 finishes product 0
    add_product(seam, "P1", 1);
    struct Case {
        const char* what;
        int16_t item_class;
        uint8_t item;
        int16_t order_type;
        bool ends;
    };
    const Case cases[] = {
        {"replenishment of the product the job finishes", WO_CLASS_PRODUCT, 0, ORDER_REPLENISHMENT, true},
        {"replenishment of another product", WO_CLASS_PRODUCT, 1, ORDER_REPLENISHMENT, false},
        {"customer work order of the product", WO_CLASS_PRODUCT, 0, ORDER_DEMAND, false},
        {"replenishment of the job's output", WO_CLASS_JOB_ITEM, 0, ORDER_REPLENISHMENT, true},
        {"manual order of the job's output", WO_CLASS_JOB_ITEM, 0, ORDER_MANUAL, true},
        {"order of another job's output", WO_CLASS_JOB_ITEM, 1, ORDER_MANUAL, false},
        {"work order without orders", WO_CLASS_PRODUCT, 0, -1, false},
    };
    for (const Case& c : cases) {
        seam.log.clear();
        RWork_Order& order =
            add_work_order(seam, {.item_class = c.item_class, .item = c.item, .first_order_type = c.order_type});
        // Copied now because retirement frees the work order before the log is compared.
        std::string name = order.name;
        job->add_material_to_output(nullptr, {}, 4);  // free stock already there
        enter_work(*job, order, 2, {3, 3});
        job->add_to_store(&order, ITEM_RAW_MATERIAL, 0, 2, {3, 3});
        ASSERT_EQ(m->load_unit(0, m->waiting.Get(0)), 1);

        job->finish_production(*m->unit(0), 1);  // one of two made
        // Output of an ending work order goes straight to free stock, piece by piece: 4 + 1 = 5
        // after the first and 6 after the second. Otherwise the pieces stay under the work order
        // at its position.
        EXPECT_EQ(job->output_quantity(&order, {3, 3}), c.ends ? 0 : 1) << c.what;
        EXPECT_EQ(job->output_quantity(nullptr, {}), c.ends ? 5 : 4) << c.what;
        EXPECT_TRUE(seam.log.empty()) << c.what;

        // Taken inside the hook, before the work order leaves its jobs. This proves that the last
        // piece was already free stock by then and was not freed by the removal that follows.
        uint16_t free_before_retirement = 0;
        uint16_t own_before_retirement = 0;
        seam.on_retire = [&](RWork_Order& w) {
            free_before_retirement = job->output_quantity(nullptr, {});
            own_before_retirement = job->output_quantity(&w, {3, 3});
        };
        // The first finish put the second piece on the unit, from the 2 stocked above, so no new
        // load_unit call is needed.
        job->finish_production(*m->unit(0), 1);  // the last one
        // The hook refers to locals of this round and must not outlive it.
        seam.on_retire = nullptr;
        if (c.ends) {
            ASSERT_EQ(seam.log, std::vector<std::string>{"retire " + name}) << c.what;
            EXPECT_EQ(free_before_retirement, 6) << c.what;
            EXPECT_EQ(own_before_retirement, 0) << c.what;
            EXPECT_EQ(seam.work_orders().IndexOf(&order), -1) << c.what;
        } else {
            EXPECT_TRUE(seam.log.empty()) << c.what;
            EXPECT_EQ(job->output_quantity(&order, {3, 3}), 2) << c.what;
            // A work order that does not end is still held by the job, so its records are cleared
            // here before the next case.
            job->remove_work_order(&order);
        }
        EXPECT_EQ(m->unit(0)->state, UNIT_IDLE) << c.what;
        EXPECT_EQ(job->waiting.count(), 0) << c.what;
        job->outputs.RemoveAll();
        // Reset together with the list, so that the next case starts with no finished output and
        // its counts of 4, 5 and 6 hold.
        m->finished_outputs = 0;
    }
}

// Whichever record a job takes of a work order, the job is noted on it, and retiring the work
// order through the noted jobs leaves none of its records; a job that took none is not noted.
TEST_F(JobFloor, EachKindOfRecordNotesItsJobForTheRetirement) {
    const struct Case {
        const char* what;
        std::function<void(RJob&, RWork_Order&)> take;
    } cases[] = {
        {"waiting", [](RJob& j, RWork_Order& w) { enter_work(j, w, 3, {1, 1}); }},
        {"store", [](RJob& j, RWork_Order& w) { j.add_to_store(&w, ITEM_RAW_MATERIAL, 0, 2, {1, 1}); }},
        {"output", [](RJob& j, RWork_Order& w) { j.add_material_to_output(&w, {1, 1}, 2); }},
    };
    for (const Case& c : cases) {
        RWork_Order& order = add_work_order(seam);
        // Job 1 takes the record while job 0 takes none, so the list of noted jobs must be exactly
        // {1}. The removal goes by that list: a kind of record that failed to note its job would
        // be left behind on it.
        c.take(*fed, order);
        ASSERT_TRUE(fed->holds_records_of(&order)) << c.what;
        EXPECT_EQ(order.held_at, std::vector<uint8_t>{fed->index}) << c.what;
        EXPECT_FALSE(job->holds_records_of(&order)) << c.what;
        remove_work_order_from_jobs(seam.job_list, &order);
        EXPECT_FALSE(fed->holds_records_of(&order)) << c.what;
        EXPECT_TRUE(order.held_at.empty()) << c.what;
    }
}

// The load took all 5 stocked for the work order, so just the free 4 are in store. Removal puts
// those 5 inputs back as free stock, 4 + 5 = 9, and frees the finished unit as well, which leaves
// the output total at 1.
TEST_F(JobFloor, RemovingAWorkOrderUnloadsItsUnitsAndFreesItsStores) {
    job->batch = 1;
    RoutePos at{2, 7};
    RWaiting_WO& record = enter_work(*job, *wo, 5, at);
    m->schedule.Append(m->waiting.Get(0));
    stock(5, at);
    // Kept at (0, 0) on purpose: the freed units have to merge into this record and not form a
    // second one at the work order's position.
    job->add_to_store(nullptr, ITEM_RAW_MATERIAL, 0, 4, RoutePos{});  // free stock, where lookups search
    job->add_material_to_output(wo, at, 1);
    ASSERT_EQ(m->load_unit(0, m->waiting.Get(0)), 1);
    ASSERT_EQ(m->unit(0)->quantity, 5);
    ASSERT_EQ(record.loaded, 5);
    ASSERT_EQ(m->stored_inputs, 4);

    job->remove_work_order(wo);
    EXPECT_EQ(m->unit(0)->state, UNIT_IDLE);
    EXPECT_EQ(m->unit(0)->quantity, 0);
    EXPECT_EQ(job->waiting.count(), 0);
    EXPECT_EQ(m->waiting.count(), 0);
    EXPECT_EQ(m->schedule.count(), 0);
    EXPECT_EQ(job->busy_units, 0);
    // Freed units join the free stock at (0, 0), where the next work order's lookup finds them.
    ASSERT_EQ(job->store.count(), 1);
    EXPECT_EQ(job->stored_quantity(nullptr, ITEM_RAW_MATERIAL, 0, RoutePos{}), 9);
    EXPECT_EQ(job->stored_quantity(nullptr, ITEM_RAW_MATERIAL, 0, at), 0);
    EXPECT_EQ(job->output_quantity(nullptr, RoutePos{}), 1);
    EXPECT_EQ(job->output_quantity(nullptr, at), 0);
    EXPECT_EQ(job->output_quantity(wo, at), 0);
    EXPECT_EQ(m->stored_inputs, 9);
    EXPECT_EQ(m->finished_outputs, 1);
}

// A job with one record of each list, and its golden record.
class JobRecord : public JobFloor {
protected:
    void SetUp() override {
        JobFloor::SetUp();
        job->product_index = 5;
        job->batch = 1;
        job->column = 'g';
        job->row = 3;
        job->minutes_per_load = 120;
        job->assembly_mark = 1;
        job->input_positions.Get(0)->column = 'f';
        job->input_positions.Get(0)->row = 3;
        // The input is moved to raw material 2 so that its index differs from the zeros around it
        // in the record; the store entry below uses the same index.
        job->inputs.Get(0)->index = 2;
        job->inputs.Get(0)->mrp_lead = 480;
        job->add_to_store(wo, ITEM_RAW_MATERIAL, 2, 4, {10, 20});
        job->add_material_to_output(nullptr, {}, 3);
        // The progress, slot and busy count are set by hand. No unit is really loaded, so the
        // stores keep the quantities that the golden bytes expect.
        RWaiting_WO& record = enter_work(*job, *wo, 5, {10, 20});
        record.produced = 1;
        record.loaded = 1;
        job->slot_records[0] = &record;
        job->slot_flags[0] = 1;
        job->busy_units = 1;
    }
    void TearDown() override { m->waiting.RemoveAll(); }

    static std::string golden() {
        // Zero bytes are built with std::string(1, '\0') because a literal would end at the zero.
        // Work orders are written as list indexes, 0 for wo and -1 for free stock; a slot likewise
        // holds the index of its waiting record, or -1 when empty. The tests below patch fields by
        // offset, so a change to the layout moves their numbers too.
        return text_field("J1", 5) + le16(5) + le16(1) + le16('g') + "\x03" + std::string(1, '\0') + le16(0) +
               le16(0) + le16(120) + le16(1) + le16(0) + "\x01" + le16(1) + le16(0) + le16(0) + le16(0) +
               // input store: one record, then its work order's index
               le16(1) + le32(0) + le16(0) + "\x02" + le16(4) + le16(10) + le16(20) + le16(0) +
               // finished outputs: free stock
               le16(1) + le32(0) + le16(3) + le16(0) + le16(0) + le16(-1) +
               // waiting records
               le16(1) + le32(0) + le16(5) + le16(1) + le16(1) + le16(0) + le16(10) + le16(20) + le16(0) +
               // slots
               le16(0) + le16(-1) + le16(-1) + le16(-1) +
               // inputs, output item, input positions
               le16(1) + le16(0) + "\x02" + le16(1) + le16(480) + le16(-1) + le16(1) + std::string(1, '\0') +
               le16(1) + std::string(1, '\0') + "f" + "\x03";
    }

    bool load(const std::string& bytes, const char* version) { return files.load(*job, bytes, version); }
    std::string save() { return files.save(*job); }

    StateFiles files;
};

TEST_F(JobRecord, GoldenBytesAndSize) {
    std::string bytes = save();
    // 110 bytes in all. The 53 are a head of 32, five list counts of 2, four slots of 2 and an
    // output item of 3; then come one store, output, waiting, input and position record.
    EXPECT_EQ(bytes.size(), 53u + 15u + 12u + 18u + 9u + 3u);
    EXPECT_EQ(bytes, golden());
}

TEST_F(JobRecord, RoundTripRestoresListsAndSlots) {
    std::string bytes = save();
    // The machine's entries refer to the job's records, so they are dropped before those records
    // are.
    m->waiting.RemoveAll();
    job->store.RemoveAll();
    job->outputs.RemoveAll();
    job->waiting.RemoveAll();
    job->slot_records[0] = nullptr;
    job->busy_units = 0;
    job->assembly_mark = 0;
    job->minutes_per_load = 7;  // the scenario's value stays
    ASSERT_TRUE(load(bytes, "QX_1037"));
    EXPECT_EQ(job->minutes_per_load, 7);
    EXPECT_EQ(job->assembly_mark, 1);
    EXPECT_EQ(job->busy_units, 1);
    EXPECT_EQ(job->stored_quantity(wo, ITEM_RAW_MATERIAL, 2, {10, 20}), 4);
    EXPECT_EQ(job->output_quantity(nullptr, {}), 3);
    ASSERT_EQ(job->waiting.count(), 1);
    // The file holds an index, and loading has to turn it into a pointer to the newly read record.
    EXPECT_EQ(job->slot_records[0], job->waiting.Get(0));
    EXPECT_EQ(job->waiting.Get(0)->work_order, wo);
    // Loading kept the 7, so the 120 is put back by hand; otherwise the second save would differ
    // in that field alone.
    job->minutes_per_load = 120;
    EXPECT_EQ(save(), bytes);
}

// Whichever kind of record read back names a work order, the job is noted on it, so that the
// work order's retirement after a resume takes every record with it.
TEST_F(JobRecord, EveryKindOfRecordReadBackNotesItsJobForTheRetirement) {
    // Where the golden record keeps the work order of its store, output and waiting record.
    constexpr size_t kWorkOrderAt[] = {47, 61, 81};
    const char* const kinds[] = {"store", "output", "waiting"};
    for (size_t named = 0; named < std::size(kWorkOrderAt); ++named) {
        SCOPED_TRACE(kinds[named]);
        std::string bytes = golden();
        // One of the three records names work order 0 and the other two get -1, so that the note
        // on the work order can come from that kind of record alone.
        for (size_t k = 0; k < std::size(kWorkOrderAt); ++k)
            bytes = overwritten(bytes, kWorkOrderAt[k], le16(k == named ? 0 : -1));
        m->waiting.RemoveAll();
        job->slot_records[0] = nullptr;
        // SetUp has already noted the job through its own records, which would hide a load that
        // fails to do so.
        wo->held_at.clear();
        ASSERT_TRUE(load(bytes, "QX_1037"));
        ASSERT_TRUE(job->holds_records_of(wo));
        ASSERT_EQ(wo->held_at, std::vector<uint8_t>{job->index});
        remove_work_order_from_jobs(seam.job_list, wo);
        EXPECT_FALSE(job->holds_records_of(wo));
        EXPECT_TRUE(wo->held_at.empty());
    }
}

TEST_F(JobRecord, FilesBeforeRoutingPositionsHaveShortRecords) {
    // Each record lacks the 4 bytes of its position, so it is read as lying at (0, 0). The sizes
    // noted alongside leave out the 2-byte work order index that follows each record. The input
    // list is empty and replaces the one the scenario gave the job.
    std::string old = text_field("J1", 5) + std::string(27, '\0') +  // head: busy 0, no slot flags
                      le16(1) + le32(0) + le16(0) + "\x02" + le16(4) + le16(0) +       // 9-byte store record
                      le16(1) + le32(0) + le16(3) + le16(-1) +                          // 6-byte output record
                      le16(1) + le32(0) + le16(5) + le16(0) + le16(0) + le16(0) + le16(0) +  // 12-byte waiting
                      le16(-1) + le16(-1) + le16(-1) + le16(-1) +
                      le16(0) + le16(1) + std::string(1, '\0') + le16(0);
    ASSERT_TRUE(load(old, "QX_1034"));
    EXPECT_EQ(job->stored_quantity(wo, ITEM_RAW_MATERIAL, 2, {0, 0}), 4);
    EXPECT_EQ(job->output_quantity(nullptr, {0, 0}), 3);
    ASSERT_EQ(job->waiting.count(), 1);
    EXPECT_EQ(job->waiting.Get(0)->pos, (RoutePos{0, 0}));
    EXPECT_EQ(job->inputs.count(), 0);
    m->waiting.RemoveAll();
}

TEST_F(JobRecord, RecordsThatDoNotFitAreRefusedAndChangeNothing) {
    const std::string good = golden();
    auto with = [&](size_t at, const std::string& bytes) { return overwritten(good, at, bytes); };
    // With one work order and one waiting record, index 1 is already out of range for both, while
    // -1 is allowed and -2 is not. Several faults sit late in the record, up to its missing last
    // byte, so the job has to stay unchanged even when most of the record has been read without
    // trouble.
    expect_refused_and_unchanged(
        {
            {"another job's name", with(0, "J2")},
            {"another job's index", with(12, "\x01")},
            {"more busy units than slots", with(23, "\x05")},
            {"a work order beyond the list", with(47, le16(1))},
            {"a work order index below -1", with(47, le16(-2))},
            {"a slot record beyond the waiting records", with(83, le16(1))},
            {"an input of no known kind", with(93, le16(3))},
            {"an input of no quantity", with(96, le16(0))},
            {"a negative store count", with(32, le16(-1))},
            {"cut short", good.substr(0, good.size() - 1)},
        },
        good, [&](const std::string& bytes) { return load(bytes, "QX_1037"); }, [&] { return save(); });
}

}  // namespace
