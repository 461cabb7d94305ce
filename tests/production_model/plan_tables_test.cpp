// The planning's scratch tables: forward and available loading, the drum's backward placement,
// its push forward and kit overtaking, its merged order, and the MRP intervals' load.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model_fixture.h"
#include "production/floor/r_unit.h"
#include "production/planning/plan_tables.h"

namespace {

// One machine "MC" with units set up for job 0, jobs of the given minutes on it (job 0 takes
// raw material BA), and hand-made waiting entries the tables point at.
struct PlanTableTest : ::testing::Test, ModelFixture {
    PlanTableTest() {
        model.raw_materials = {"BA"};
        machine = &add_machine("MC", 0);
        machine->setup_minutes = 30;
    }
    void units(int n) {
        while (machine->units.count() < n) machine->add_scenario_unit(new RUnit(0));
    }
    RJob& job(uint16_t minutes) {
        RJob& j = add_job(machine, minutes, {RInp{ITEM_RAW_MATERIAL, 0, 1}}, nullptr);
        return j;
    }
    RWaiting_WO_Data* entry(RJob& j, uint16_t remaining, uint16_t loaded = 0) {
        work_orders.push_back(std::make_unique<RWork_Order>());
        RWork_Order* wo = work_orders.back().get();
        wo->number = static_cast<int16_t>(work_orders.size());
        records.push_back(std::make_unique<RWaiting_WO>());
        RWaiting_WO* r = records.back().get();
        r->work_order = wo;
        r->remaining = remaining;
        r->loaded = loaded;
        entries.push_back(std::make_unique<RWaiting_WO_Data>());
        entries.back()->record = r;
        entries.back()->job = &j;
        return entries.back().get();
    }
    // Kits of job j's single input in the store for the entry.
    void kits(RWaiting_WO_Data* e, int32_t n) {
        e->job->add_to_store(e->record->work_order, ITEM_RAW_MATERIAL, 0, n, e->record->pos);
    }
    ~PlanTableTest() override {
        for (int16_t j = 0; j < model.job_list.count(); ++j) model.job_list.Get(j)->store.RemoveAll();
    }

    RMachine* machine = nullptr;
    std::vector<std::unique_ptr<RWork_Order>> work_orders;
    std::vector<std::unique_ptr<RWaiting_WO>> records;
    std::vector<std::unique_ptr<RWaiting_WO_Data>> entries;
};

using ForwardTable = PlanTableTest;

TEST_F(ForwardTable, SmallestFinishWinsLowerUnitOnTiesSetupOnAChangeOfJob) {
    units(2);
    RJob& j0 = job(10);
    RJob& j1 = job(5);
    RForwardPlanTable table(model, 0);
    int32_t d = 0;
    // Both units are set up for job 0: equal finish, the lower unit takes it.
    EXPECT_EQ(table.AddIntoTable(entry(j0, 3), &d), 0);
    EXPECT_EQ(d, 30);
    EXPECT_EQ(table.AddIntoTable(entry(j0, 2), &d), 1);
    EXPECT_EQ(d, 20);
    // Job 1 changes over on either unit: 10 + 30 setup; unit 1 (20) finishes first.
    EXPECT_EQ(table.AddIntoTable(entry(j1, 2), &d), 1);
    EXPECT_EQ(d, 40);
    EXPECT_EQ(table.UnitTotal(0), 30);
    EXPECT_EQ(table.UnitTotal(1), 60);
    ASSERT_EQ(table.units_data()[1].time_table.size(), 2u);
    EXPECT_EQ(table.units_data()[1].time_table[1].start, 20);
    // Unit 0 changes over (30 + 40), unit 1 does not (60 + 10): a tie, the lower unit wins.
    EXPECT_EQ(table.AddIntoTable(entry(j1, 2), &d), 0);
    EXPECT_EQ(d, 40);
    // Both now set up for job 1: no setup anywhere; unit 1 (60) is free first.
    EXPECT_EQ(table.AddIntoTable(entry(j1, 1), &d), 1);
    EXPECT_EQ(d, 5);
}

TEST_F(ForwardTable, AnEntryOfNoTimeIsNotPlacedAndTheOutDurationStays) {
    RJob& j0 = job(10);
    RForwardPlanTable table(model, 0);
    int32_t d = 77;
    EXPECT_EQ(table.AddIntoTable(entry(j0, 0), &d), -1);
    EXPECT_EQ(d, 77);
    EXPECT_TRUE(table.units_data()[0].time_table.empty());
}

TEST_F(ForwardTable, WorkLongerThanSixteenBitsKeepsItsLength) {
    RJob& j0 = job(100);
    RForwardPlanTable table(model, 0);
    int32_t d = 0;
    EXPECT_EQ(table.AddIntoTable(entry(j0, 700), &d), 0);
    EXPECT_EQ(d, 70000);
    EXPECT_EQ(table.UnitTotal(0), 70000);
}

TEST_F(ForwardTable, AMachineWithoutActiveUnitsTakesNothing) {
    RJob& j0 = job(10);
    machine->active_units = 0;
    RForwardPlanTable table(model, 0);
    EXPECT_EQ(table.AddIntoTable(entry(j0, 3)), -1);
    EXPECT_EQ(table.LargestTotal(), 0);
}

TEST_F(ForwardTable, SetupMinutesWithoutAFigureCountAsNone) {
    RJob& j1 = (job(10), job(4));
    machine->setup_minutes = 0xFFFF;
    RForwardPlanTable table(model, 0);
    int32_t d = 0;
    table.AddIntoTable(entry(j1, 2), &d);
    EXPECT_EQ(d, 8);
}

TEST_F(ForwardTable, AvailableTableCountsKitsAtHandWithMinutesTruncatedFirst) {
    RJob& j0 = job(10);
    j0.minutes_per_unit = 2.5f;
    RAvailablePlanTable table(model, 0);
    RWaiting_WO_Data* none = entry(j0, 10);
    EXPECT_EQ(table.AddIntoTable(none), -1);
    RWaiting_WO_Data* some = entry(j0, 10, 1);
    kits(some, 3);
    int32_t d = 0;
    EXPECT_EQ(table.AddIntoTable(some, &d), 0);
    EXPECT_EQ(d, (3 + 1) * 2);
    // The forward table truncates the product instead: 10 x 2.5.
    RForwardPlanTable forward(model, 0);
    forward.AddIntoTable(some, &d);
    EXPECT_EQ(d, 25);
}

using ConstraintTable = PlanTableTest;

TEST_F(ConstraintTable, PlacesBackwardLatestFirstChargingAChangeoverToTheNextEntry) {
    RJob& j0 = job(10);
    RJob& j1 = job(5);
    RConstraintPlanTable table(model, 0);
    RWaiting_WO_Data* late = entry(j0, 2);   // 20 minutes
    RWaiting_WO_Data* early = entry(j1, 4);  // 20 minutes, then a change to job 0
    EXPECT_EQ(table.AddIntoTable(late, 1000), 0);
    EXPECT_EQ(table.AddIntoTable(early, 1000), 0);
    int32_t s = 0, e = 0;
    EXPECT_EQ(table.FindEntry(late, &s, &e), 0);
    // The later entry carries the 30-minute changeover from job 1.
    EXPECT_EQ(s, 980 - 30);
    EXPECT_EQ(e, 1000);
    EXPECT_EQ(table.FindEntry(early, &s, &e), 0);
    EXPECT_EQ(s, 980 - 30 - 20);
    EXPECT_EQ(e, 980 - 30);
    EXPECT_EQ(table.units_data()[0].total, 70);
}

TEST_F(ConstraintTable, TheLatestUnitWinsTheLowerOnTies) {
    units(2);
    RJob& j0 = job(10);
    RConstraintPlanTable table(model, 0);
    EXPECT_EQ(table.AddIntoTable(entry(j0, 1), 500), 0);
    EXPECT_EQ(table.AddIntoTable(entry(j0, 1), 500), 1);  // unit 1 starts at 500, unit 0 at 490
    EXPECT_EQ(table.AddIntoTable(entry(j0, 1), 500), 0);  // both at 490
}

TEST_F(ConstraintTable, NegativeFirstStartsStillPickTheLatestUnit) {
    units(2);
    RJob& j0 = job(10);
    RConstraintPlanTable table(model, 0);
    table.AddIntoTable(entry(j0, 5), -100);  // unit 0 starts at -150
    table.AddIntoTable(entry(j0, 1), -20);   // unit 1 at -30
    EXPECT_EQ(table.AddIntoTable(entry(j0, 1), 0), 1);
}

TEST_F(ConstraintTable, PushForwardAddsTheInitialSetupShiftsToNowAndLeavesLaterEntries) {
    RJob& j0 = job(10);
    RJob& j1 = job(10);
    RConstraintPlanTable table(model, 0);
    RWaiting_WO_Data* third = entry(j1, 1);
    RWaiting_WO_Data* second = entry(j1, 2);
    RWaiting_WO_Data* first = entry(j1, 3);
    table.AddIntoTable(third, 500);   // 490..500
    table.AddIntoTable(second, 60);   // 40..60
    table.AddIntoTable(first, 40);    // 10..40
    // Every entry has its kits: nothing overtakes.
    kits(first, 3);
    kits(second, 2);
    kits(third, 1);
    table.PushForward(50, 0);
    int32_t s = 0, e = 0;
    // The unit is set up for job 0: the first entry takes 30 minutes of setup, starts now.
    table.FindEntry(first, &s, &e);
    EXPECT_EQ(s, 50);
    EXPECT_EQ(e, 110);
    table.FindEntry(second, &s, &e);
    EXPECT_EQ(s, 110);
    EXPECT_EQ(e, 130);
    table.FindEntry(third, &s, &e);
    EXPECT_EQ(s, 490);
    EXPECT_EQ(e, 500);
    (void)j0;
}

TEST_F(ConstraintTable, KitOvertakingWithinHalfTheBuffer) {
    struct Case {
        const char* name;
        std::vector<bool> ready;  // per entry in planned order
        int32_t buffer_hours;
        std::vector<int> order;   // planned order afterwards, by entry number
    };
    const Case cases[] = {
        {"ready entry moves in front, the unready one follows", {false, false, true}, 10, {2, 0, 1}},
        {"none ready keeps the order", {false, false, false}, 10, {0, 1, 2}},
        {"outside the window nothing moves", {false, false, true}, 0, {0, 1, 2}},
        {"all ready keep the order", {true, true, true}, 10, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RJob& j0 = job(10);
        RConstraintPlanTable table(model, 0);
        std::vector<RWaiting_WO_Data*> planned;
        for (size_t i = 0; i < c.ready.size(); ++i) planned.push_back(entry(j0, 2));
        for (size_t i = planned.size(); i-- > 0;) table.AddIntoTable(planned[i], 1000 + 20 * static_cast<int32_t>(i));
        for (size_t i = 0; i < planned.size(); ++i)
            if (c.ready[i]) kits(planned[i], 2);
        table.PushForward(0, c.buffer_hours);
        std::vector<int> order;
        for (const PlanEntry& p : table.units_data()[0].time_table)
            for (size_t i = 0; i < planned.size(); ++i)
                if (planned[i] == p.data) order.push_back(static_cast<int>(i));
        EXPECT_EQ(order, c.order);
        if (c.order[0] == 2) {
            // The ready one starts now; the overtaken follows directly; the one behind keeps clear.
            const auto& tt = table.units_data()[0].time_table;
            EXPECT_EQ(tt[0].start, 0);
            EXPECT_EQ(tt[1].start, tt[0].end);
            EXPECT_GE(tt[2].start, tt[1].end);
        }
    }
}

TEST_F(ConstraintTable, NextInOrderMergesUnitsByStartLowerUnitOnTies) {
    units(2);
    RJob& j0 = job(10);
    RConstraintPlanTable empty(model, 0);
    EXPECT_EQ(empty.NextInOrder(true), nullptr);

    RConstraintPlanTable table(model, 0);
    RWaiting_WO_Data* a = entry(j0, 1);
    RWaiting_WO_Data* b = entry(j0, 1);
    RWaiting_WO_Data* c = entry(j0, 2);
    table.AddIntoTable(a, 100);  // unit 0: 90..100
    table.AddIntoTable(b, 100);  // unit 1: 90..100
    table.AddIntoTable(c, 100);  // unit 0: 70..90
    EXPECT_EQ(table.NextInOrder(true), c);
    EXPECT_EQ(table.NextInOrder(false), a);
    EXPECT_EQ(table.NextInOrder(false), b);
    EXPECT_EQ(table.NextInOrder(false), nullptr);
    EXPECT_EQ(table.NextInOrder(true), c);
    int32_t s = 5, e = 6;
    EXPECT_EQ(table.FindEntry(entry(j0, 1), &s, &e), -1);
    EXPECT_EQ(s, 5);
    EXPECT_EQ(e, 6);
}

using ParallelTable = PlanTableTest;

TEST_F(ParallelTable, EqualStartsKeepInsertionOrderAndLatestEndIsTheLargest) {
    RJob& j0 = job(10);
    RParallelFPT table(model, 0);
    EXPECT_EQ(table.LatestEnd(), 0);
    RWaiting_WO_Data* a = entry(j0, 1);
    RWaiting_WO_Data* b = entry(j0, 1);
    RWaiting_WO_Data* c = entry(j0, 1);
    table.AddAtTime(a, 50, 100);
    table.AddAtTime(b, 10, 100);
    table.AddAtTime(c, 500, 20);
    ASSERT_EQ(table.time_table().size(), 3u);
    EXPECT_EQ(table.time_table()[0].data, c);
    EXPECT_EQ(table.time_table()[1].data, a);
    EXPECT_EQ(table.time_table()[2].data, b);
    EXPECT_EQ(table.LatestEnd(), 520);
}

TEST_F(ParallelTable, LoadPercentageOfTheWindow) {
    units(2);
    RJob& j0 = job(10);  // 4 units: 40 minutes + 30 setup = 70 of work content
    struct Case {
        const char* name;
        int32_t start, duration, a, w;
        float percent;
    };
    const Case cases[] = {
        {"width 0", 0, 100, 0, 0, 0.0f},
        {"wholly inside", 10, 100, 0, 200, 70.0f / 400.0f * 100.0f},
        {"overlap on the left", 0, 100, 50, 100, 35.0f / 200.0f * 100.0f},
        {"overlap on the right", 100, 100, 50, 100, 35.0f / 200.0f * 100.0f},
        {"spanning", 0, 400, 100, 100, 17.5f / 200.0f * 100.0f},
        {"outside", 0, 50, 100, 100, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RParallelFPT table(model, 0);
        table.AddAtTime(entry(j0, 4), c.duration, c.start);
        EXPECT_FLOAT_EQ(table.LoadPercentage(c.a, c.w), c.percent);
    }
    machine->active_units = 0;
    RParallelFPT idle(model, 0);
    idle.AddAtTime(entry(j0, 4), 100, 0);
    EXPECT_EQ(idle.LoadPercentage(0, 100), 0.0f);
}

}  // namespace
