// Machines: the minute step's order, waiting entries, monthly and yearly statistics, units
// entering service and the machine's saved record.
#include <gtest/gtest.h>

#include "floor_fixture.h"
#include "plat/random.h"

namespace {

// Fixture for tests that drive one machine through its own calls: SetUp puts machine WE with two
// units and a job of 6 minutes per load on a FakeSeam. Tests queue work with enter_work, trigger a
// step such as on_minute or on_new_month, then read the machine's fields or what the seam logged.
// gtest builds a new fixture per test, so changes made to the machine do not carry over.
class MachineFloor : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed keeps the random draws repeatable from run to run.
        plat::srand(3);
        m = &add_machine(seam, {.name = "WE", .units = {0, 0}});
        job = &add_job(seam, {.machine = m, .minutes_per_load = 6});
    }

    // A waiting record at the job for each work order, entered in this order.
    std::vector<RWork_Order*> orders(int n) {
        // Pointers come back in creation order, so w[0] is the first order added. Nothing is
        // queued until a test passes an order to enter_work.
        std::vector<RWork_Order*> made;
        for (int i = 0; i < n; ++i) made.push_back(&add_work_order(seam));
        return made;
    }
    // Reduces the machine's waiting list to its work orders, front to back. Two entries of the
    // same order look alike here, so a test that cares which one is which must also compare
    // records.
    std::vector<RWork_Order*> waiting_work_orders() const {
        std::vector<RWork_Order*> list;
        for (int16_t i = 0; i < m->waiting.count(); ++i) list.push_back(m->waiting.Get(i)->record->work_order);
        return list;
    }

    FakeSeam seam;
    RMachine* m = nullptr;
    RJob* job = nullptr;
};

// Production is what remains of 100 after setup, break and idle: 100 - 4 - 2 - 58 = 36. The
// last-month shares are rounded up to a tenth, not to the nearest: 4.01 gives 4.1 and 33.34 gives
// 33.4. The 0.1 case guards that rounding: a product held in higher precision lands just above 1
// and would round up to 0.2.
TEST_F(MachineFloor, ScenarioHistoriesGiveProductionAndLastMonthShares) {
    struct Case {
        float setup, brk, idle;
        float production, setup_share, break_share, production_share;
    };
    const Case cases[] = {
        {4.0f, 2.0f, 58.0f, 36.0f, 4.0f, 2.0f, 36.0f},
        {4.01f, 2.0f, 58.0f, 35.99f, 4.1f, 2.0f, 36.0f},
        {0.1f, 0.0f, 0.0f, 99.9f, 0.1f, 0.0f, 99.9f},   // 0.1 x 10 is 1 in 32-bit floats
        {33.33f, 33.33f, 0.0f, 33.34f, 33.4f, 33.4f, 33.4f},
    };
    for (const Case& c : cases) {
        // The same figures go into all twelve months, so checking the first and the last
        // production entry shows that the whole array was filled.
        for (int k = 0; k < 12; ++k) {
            m->setup_history[k] = c.setup;
            m->break_history[k] = c.brk;
            m->idle_history[k] = c.idle;
        }
        m->complete_histories();
        EXPECT_FLOAT_EQ(m->production_history[0], c.production);
        EXPECT_FLOAT_EQ(m->production_history[11], c.production);
        EXPECT_FLOAT_EQ(m->setup_share_last_month, c.setup_share) << c.setup;
        EXPECT_FLOAT_EQ(m->break_share_last_month, c.break_share) << c.brk;
        EXPECT_FLOAT_EQ(m->production_share_last_month, c.production_share) << c.setup;
    }
}

// Each counter becomes a percentage of the four counters' sum: 300 of 300 + 60 + 40 + 200 minutes
// is 50. A month without any minutes must give zeros rather than a division by 0. The 70000 case
// fails if a counter or the sum is cut to 16 bits.
TEST_F(MachineFloor, NewMonthSharesHistoriesAndResetsCounters) {
    struct Case {
        uint32_t production, setup, brk, idle;
        float production_pct, setup_pct, break_pct, idle_pct, break_share;
    };
    const Case cases[] = {
        {300, 60, 40, 200, 50.0f, 10.0f, 40.0f * 100.0f / 600.0f, 200.0f * 100.0f / 600.0f, 6.7f},
        {0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {70000, 0, 0, 70000, 50.0f, 0.0f, 0.0f, 50.0f, 0.0f},  // beyond 16 bits
    };
    for (const Case& c : cases) {
        // Month k holds the value k, so after the shift each slot must hold k + 1. Refilling per
        // case is needed because the previous case has already shifted the arrays.
        for (int k = 0; k < 12; ++k) m->production_history[k] = m->setup_history[k] = static_cast<float>(k);
        m->production_minutes = c.production;
        m->setup_minutes_counted = c.setup;
        m->break_minutes_counted = c.brk;
        m->idle_minutes = c.idle;
        seam.utilisation.clear();
        m->on_new_month();
        // Index 0 is the oldest month and drops out; index 11 takes the month just closed.
        for (int k = 0; k < 11; ++k) EXPECT_FLOAT_EQ(m->setup_history[k], static_cast<float>(k + 1));
        EXPECT_FLOAT_EQ(m->production_history[11], c.production_pct);
        EXPECT_FLOAT_EQ(m->setup_history[11], c.setup_pct);
        EXPECT_FLOAT_EQ(m->break_history[11], c.break_pct);
        EXPECT_FLOAT_EQ(m->idle_history[11], c.idle_pct);
        EXPECT_FLOAT_EQ(m->break_share_last_month, c.break_share);
        EXPECT_FLOAT_EQ(m->production_share_last_month, c.production_pct);
        // One report per month goes to the seam, as a fraction and not a percentage: 50 percent
        // arrives as 0.5. The list was cleared before the call, so a second report would show.
        ASSERT_EQ(seam.utilisation.size(), 1u);
        EXPECT_FLOAT_EQ(seam.utilisation[0], c.production_pct / 100.0f);
        EXPECT_EQ(m->production_minutes + m->setup_minutes_counted + m->break_minutes_counted + m->idle_minutes, 0u);
    }
}

// Only the unbroken run at the end of the list counts. Adding b to a, b, b puts the new entry at
// index 1, ahead of both; adding b to b, a, a, b puts it at index 3, because the first b is cut
// off from the end by the a entries. Without such a run the entry is appended.
TEST_F(MachineFloor, NewWaitingEntryGoesBeforeTheTrailingRunOfItsWorkOrder) {
    std::vector<RWork_Order*> w = orders(3);
    RWork_Order *a = w[0], *b = w[1], *c = w[2];
    struct Case {
        std::vector<RWork_Order*> before;
        RWork_Order* added;
        std::vector<RWork_Order*> after;
        size_t at;
    };
    const Case cases[] = {
        {{}, a, {a}, 0},
        {{a, b}, c, {a, b, c}, 2},
        {{a, b, b}, b, {a, b, b, b}, 1},
        {{b, a, a, b}, b, {b, a, a, b, b}, 3},
        {{a, a}, a, {a, a, a}, 0},
    };
    for (const Case& c : cases) {
        // Both lists are emptied, since enter_work leaves a record at the job as well as an entry
        // at the machine. The running mean restarts too, or its count would include earlier cases.
        m->waiting.RemoveAll();
        job->waiting.RemoveAll();
        m->entered_quantity = RunningMean{};
        for (RWork_Order* wo : c.before) enter_work(*job, *wo, 1);
        RWaiting_WO& added = enter_work(*job, *c.added, 9);
        EXPECT_EQ(waiting_work_orders(), c.after);
        // The list of work orders reads the same wherever the new entry lands within the run, so
        // its position is checked through its record's address.
        EXPECT_EQ(m->waiting.Get(static_cast<int16_t>(c.at))->record, &added);
        // Each entry made beforehand brings quantity 1 and the new one brings 9: with a, b, b in
        // place the count is 4 and the sum 12.
        EXPECT_EQ(m->entered_quantity.count, c.before.size() + 1);
        EXPECT_EQ(m->entered_quantity.sum, static_cast<int32_t>(c.before.size()) + 9);
    }
}

// Removal matches on the pair of job and record. The list holds two entries for the pair, one for
// another order and one for the same record at another job; the last two must survive.
TEST_F(MachineFloor, RemoveWaitingTakesEveryEntryOffListAndSchedule) {
    std::vector<RWork_Order*> w = orders(2);
    RWaiting_WO& gone = enter_work(*job, *w[0], 1);
    enter_work(*job, *w[1], 1);
    m->Add_Waiting_WO_Data(&gone, job);  // a second entry of the same record and job
    // The schedule holds the same entry pointers as the waiting list, so an entry taken off one
    // list must leave the other too. The entry for the other job is added after this loop and is
    // therefore never scheduled.
    for (int16_t i = 0; i < m->waiting.count(); ++i) m->schedule.Append(m->waiting.Get(i));
    RJob& other = add_job(seam, {.machine = m});
    m->Add_Waiting_WO_Data(&gone, &other);  // same record, another job: stays

    m->remove_waiting(job, &gone);
    ASSERT_EQ(m->waiting.count(), 2);
    EXPECT_EQ(m->waiting.Get(0)->record->work_order, w[1]);
    EXPECT_EQ(m->waiting.Get(1)->job, &other);
    ASSERT_EQ(m->schedule.count(), 1);
    EXPECT_EQ(m->schedule.Get(0), m->waiting.Get(0));
}

// Lookups work by job and work order, or by unit index, and return null when nothing matches, as
// for a null work order or the idle unit 0. The entry loaded on unit 1 stays reachable through
// that unit.
TEST_F(MachineFloor, FindsEntriesOfJobsAndUnits) {
    std::vector<RWork_Order*> w = orders(2);
    enter_work(*job, *w[0], 1);
    RWaiting_WO& second = enter_work(*job, *w[1], 3);
    EXPECT_EQ(m->find_waiting_entry(job, w[1])->record, &second);
    EXPECT_EQ(m->find_waiting_entry(job, nullptr), nullptr);
    ASSERT_EQ(m->load_unit(1, m->find_waiting_entry(job, w[1])), 1);
    EXPECT_EQ(m->find_unit_entry(1)->record, &second);
    EXPECT_EQ(m->find_unit_entry(0), nullptr);
    EXPECT_EQ(m->units_in_process(), 1);
}

// The new batch size is the whole part of the mean entered quantity, and the machine's batch jobs
// get their minutes per unit from it. Quantities 40 and 41 average 40.5, which gives 40, and 120 /
// 40 = 3 minutes. An empty or zero mean leaves the size at 4, as a size of 0 could not be divided
// by.
TEST_F(MachineFloor, NewYearBatchSizeFromTheEnteredQuantities) {
    RMachine& other_machine = add_machine(seam, {.name = "PA"});
    RJob& batch_job = add_job(seam, {.machine = m, .minutes_per_load = 120, .batch = 1});
    RJob& elsewhere = add_job(seam, {.machine = &other_machine, .minutes_per_load = 120, .batch = 1});
    // An empty slot in the job list makes sure that the yearly walk over the jobs copes with a
    // gap.
    add_empty_job_slot(seam);
    struct Case {
        std::vector<uint16_t> quantities;
        uint16_t batch_size;
        float minutes_per_unit;
    };
    const Case cases[] = {
        {{}, 4, 30.0f},            // never received work: kept
        {{10, 20}, 15, 8.0f},
        {{0, 0}, 4, 30.0f},        // an average of 0 is kept out
        {{40, 41}, 40, 3.0f},
    };
    std::vector<RWork_Order*> w = orders(2);
    for (const Case& c : cases) {
        m->batch_size = 4;
        // Brings the job back to 120 / 4 = 30 minutes. Without it the cases that keep the old size
        // would still see the result of the case before.
        batch_job.compute_minutes_per_unit();
        m->entered_quantity = RunningMean{};
        for (uint16_t q : c.quantities) m->entered_quantity.add(q);
        m->on_new_year();
        EXPECT_EQ(m->batch_size, c.batch_size);
        EXPECT_FLOAT_EQ(batch_job.minutes_per_unit, c.minutes_per_unit);
        EXPECT_FLOAT_EQ(job->minutes_per_unit, 6.0f);         // not a batch job
        EXPECT_FLOAT_EQ(elsewhere.minutes_per_unit, 120.0f);  // another machine's
    }
}

// Units beyond active_units are owned but not in service, and each call moves the next one in. The
// two bought units make four in total, so the third call has nothing left to activate and must
// change nothing, the log included.
TEST_F(MachineFloor, ActivateUnitPutsTheNextUnitIntoService) {
    for (int i = 0; i < 2; ++i) {
        RUnit* bought = new RUnit;
        bought->machine = m;
        // A deliberately wrong slot, so that the check for slot 2 passes only if activation sets
        // it to the unit's index.
        bought->slot = 9;
        m->units.Append(bought);
    }
    m->activate_unit();
    EXPECT_EQ(m->active_units, 3);
    EXPECT_EQ(m->unit(2)->slot, 2);
    EXPECT_TRUE(seam.log.empty());  // the view is not shown
    seam.view_active = true;
    m->activate_unit();
    EXPECT_EQ(m->active_units, 4);
    EXPECT_EQ(seam.log, std::vector<std::string>{"box WE"});
    m->activate_unit();
    EXPECT_EQ(m->active_units, 4);
}

// The order matters because a redraw shows the units after their own step but before idle ones
// receive new work. Swapping the redraw and the dispatch would move "rows WE" behind "times" in
// the log.
TEST_F(MachineFloor, MinuteStepsUnitsInSlotOrderThenRedrawsThenDispatches) {
    seam.view_active = true;
    seam.display = DISPLAY_EVERY_MINUTE;
    m->breaks_per_week = 10;  // threshold 32637
    m->break_minutes = 5;
    // A third unit, left idle while units 0 and 1 are loaded below, so the dispatch at the end of
    // the minute has a unit to fill.
    m->add_scenario_unit(new RUnit(0));
    RWork_Order& wo = add_work_order(seam);
    enter_work(*job, wo, 9);
    ASSERT_EQ(m->load_unit(0, m->waiting.Get(0)), 1);
    ASSERT_EQ(m->load_unit(1, m->waiting.Get(0)), 1);
    RWork_Order& queued = add_work_order(seam);
    enter_work(*job, queued, 1);

    std::vector<std::string> events;
    // Draws are written into the same log as the redraws, which yields one sequence for both. The
    // table is told apart by its address.
    floor_testing::observe_draws([&](const RRandom& t, int) {
        events.push_back(&t == &m->break_table ? "break" : "times");
        seam.log.push_back(events.back());
    });
    // Drops whatever the preparation logged, leaving just the minute under test.
    seam.log.clear();
    // Unit 0 keeps working, unit 1 breaks down, then the idle unit 2 takes the queued order.
    seed_next_numbers({{0, 32637}, {32638, 32767}, {0, 32767}, {0, 32767}});
    m->on_minute();
    // The callback refers to locals of this test, so it has to be taken off before they go out of
    // scope.
    floor_testing::observe_draws(nullptr);
    EXPECT_EQ(seam.log, (std::vector<std::string>{"break", "break", "break", "rows WE", "times"}));
    EXPECT_EQ(m->unit(0)->state, UNIT_PRODUCTION);
    EXPECT_EQ(m->unit(1)->state, UNIT_BREAK);
    EXPECT_EQ(m->unit(2)->state, UNIT_PRODUCTION);
    EXPECT_EQ(job->slot_records[2]->work_order, &queued);
}

// The test writes a marker before each of the three calls, so the place of "rows WE" in the log
// tells which call redrew: directly after "hour" means on_new_hour. With the view inactive no
// markers are written and the log must stay empty.
TEST_F(MachineFloor, RedrawsOnlyAtTheViewsFrequency) {
    struct Case {
        bool active;
        int16_t frequency;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {false, DISPLAY_EVERY_MINUTE, {}},
        {true, DISPLAY_EVERY_MINUTE, {"minute", "rows WE", "hour", "day"}},
        {true, DISPLAY_HOURLY, {"minute", "hour", "rows WE", "day"}},
        {true, DISPLAY_DAILY, {"minute", "hour", "day", "rows WE"}},
    };
    for (const Case& c : cases) {
        seam.view_active = c.active;
        seam.display = c.frequency;
        seam.log.clear();
        if (c.active) seam.log.push_back("minute");
        m->on_minute();
        if (c.active) seam.log.push_back("hour");
        m->on_new_hour();
        if (c.active) seam.log.push_back("day");
        m->on_new_day();
        EXPECT_EQ(seam.log, c.log) << "frequency " << c.frequency;
    }
}

// The demo's welding machine in the middle of a month, with its golden record.
class MachineRecord : public ::testing::Test {
protected:
    // Fields get mostly distinct values, so that a swapped or shifted field shows up in the golden
    // bytes. The state covers one active unit, one still on order, two waiting entries and a
    // schedule that holds just the second of them.
    void SetUp() override {
        m = &add_machine(seam, {.name = "WE", .units = {0}});
        job = &add_job(seam, {.machine = m, .minutes_per_load = 4});
        m->dispatch_rule = m->saved_rule = DISPATCH_EDD;
        m->acceptance = ACCEPT_COMPLETE;
        m->schedule_option = SCHEDULE_CRITICAL;
        m->setup_share_last_month = 6.0f;
        m->production_share_last_month = 70.0f;
        m->break_share_last_month = 4.0f;
        m->setup_minutes = 30;
        m->x = 320;
        m->y = 70;
        m->box_colour = 7;
        m->text_colour = 1;
        m->unit_colour = 11;
        m->breaks_per_week = 3;
        m->break_minutes = 30;
        for (int k = 0; k < 12; ++k) {
            m->production_history[k] = static_cast<float>(k);
            m->setup_history[k] = 1.0f;
            m->break_history[k] = 2.0f;
            m->idle_history[k] = 3.0f;
        }
        // Larger than the record's 2-byte field can hold; the golden bytes carry 65535 instead.
        m->production_minutes = 70000;
        m->setup_minutes_counted = 5;
        m->break_minutes_counted = 6;
        m->idle_minutes = 7;
        m->unit_price = 240000;
        m->delivery_months = 2;
        m->max_units = 2;
        set_outcomes(m->break_table, {16384}, {60, 140});
        set_outcomes(m->times_table, {6554, 29491}, {90, 100, 115});
        RUnit* bought = new RUnit;
        bought->machine = m;
        bought->state = UNIT_ON_ORDER;
        bought->slot = 1;
        bought->countdown = 2;
        m->units.Append(bought);
        std::vector<RWork_Order*> w = {&add_work_order(seam), &add_work_order(seam)};
        enter_work(*job, *w[0], 5);
        enter_work(*job, *w[1], 7);
        m->waiting.Get(1)->mrp_time = 1000;
        m->waiting.Get(1)->mrp_lead = 60;
        // The schedule shares the pointer with the waiting list; in the record this becomes the
        // entry's index, 1.
        m->schedule.Append(m->waiting.Get(1));
        m->wip_cap = 2147483647;
        m->stored_inputs = 3;
        m->finished_outputs = 4;
    }

    // One unit takes 26 bytes, with the slot at offset 4 and the job index at offset 5. The
    // refusal test patches these two offsets, so a change of layout here must be followed there.
    static std::string unit_bytes(int16_t state, uint8_t slot, uint16_t countdown) {
        return le16(state) + le16(0) + std::string(1, static_cast<char>(slot)) + std::string(1, '\0') + le16(0) +
               le16(countdown) + le16(0) + le16(1) + le16(-1) + le16(-1) + le16(-1) + le16(-1) + le16(-1) + le16(0);
    }

    // The part before the distributions, 251 bytes long. The refusal test overwrites it at fixed
    // offsets: name at 0, machine index at 11, active units at 33, batch capacity at 36. Zero
    // bytes are built as std::string(1, '\0') because a "\0" literal would append nothing.
    static std::string head() {
        std::string s = text_field("WE", 3) + le16(3) + le16(3) + le16(0) + le16(0) + std::string(1, '\0') +
                        lef(6.0f) + lef(70.0f) + lef(4.0f) + le16(30) + le16(320) + le16(70) + "\x07\x01\x0b" +
                        "\x01" + le16(0) + le16(1) + le16(3) + le16(30) + le16(0);
        for (int k = 0; k < 12; ++k) s += lef(static_cast<float>(k));
        // Setup, break and idle histories follow one another, twelve floats each.
        for (float v : {1.0f, 2.0f, 3.0f})
            for (int k = 0; k < 12; ++k) s += lef(v);
        return s + le16(65535) + le16(5) + le16(6) + le16(7) + le32(240000) + le16(2) + "\x02";
    }

    // Each distribution is a count byte, then its 2-byte thresholds, then its 2-byte outcomes. The
    // last threshold is 32767, which SetUp does not list. The unit count and the units come next,
    // then the entries and the schedule supplied by the caller.
    static std::string body(const std::string& entries, const std::string& schedule) {
        return std::string(1, '\x02') + le16(16384) + le16(32767) + le16(60) + le16(140) + std::string(1, '\x03') +
               le16(6554) + le16(29491) + le16(32767) + le16(90) + le16(100) + le16(115) + le16(2) +
               unit_bytes(UNIT_IDLE, 0, 0) + unit_bytes(UNIT_ON_ORDER, 1, 2) + entries + schedule;
    }

    // A 2-byte count, then 10 bytes per entry: job index, record index within that job, mrp_time
    // and mrp_lead. Pointers are thus stored as indices, and -1 is the time of an entry that was
    // given none.
    static std::string golden_entries() {
        return le16(2) + le16(0) + le16(0) + le32(-1) + le16(0) + le16(0) + le16(1) + le32(1000) + le16(60);
    }
    // Batch size, then the running mean as sum and count: the quantities 5 and 7 give 12 and 2.
    // Files from QX_1020 on are expected to carry this.
    static std::string tail_1020() { return le16(1) + le32(12) + le16(2); }
    // WIP cap, stored inputs and finished outputs, carried from QX_1031 on.
    static std::string tail_1031() { return le32(2147483647) + le32(3) + le32(4); }

    static std::string golden() { return head() + body(golden_entries(), le16(1) + le16(1)) + tail_1020() + tail_1031(); }

    bool load(const std::string& bytes, const char* version) { return files.load(*m, bytes, version); }
    std::string save() { return files.save(*m); }

    FakeSeam seam;
    StateFiles files;
    RMachine* m = nullptr;
    RJob* job = nullptr;
};

TEST_F(MachineRecord, GoldenBytesAndSize) {
    std::string bytes = save();
    // 279 bytes are fixed. Each of the 2 + 3 outcomes adds 4, each unit 26, each entry 10 and each
    // schedule index 2, which makes 373.
    EXPECT_EQ(bytes.size(), 279u + 4u * (2u + 3u) + 26u * 2u + 10u * 2u + 2u * 1u);
    EXPECT_EQ(bytes, golden());
}

// Loading restores the running state but leaves the scenario's own figures alone: position, price,
// setup minutes and distributions are present in the record yet not applied. Waiting entries are
// rebuilt from their indices, so the job's records must already be in place; this test leaves them
// untouched.
TEST_F(MachineRecord, RoundTripKeepsTheScenarioFieldsAndRebuildsEntries) {
    std::string bytes = save();
    // The schedule is emptied first, so it does not keep a pointer to an entry that has left the
    // waiting list.
    m->schedule.RemoveAt(0);
    m->waiting.RemoveAll();
    m->units.Get(1)->countdown = 9;
    m->x = 11;                  // not taken back
    m->unit_price = 1;          // not taken back
    m->setup_minutes = 45;      // not taken back
    m->dispatch_rule = DISPATCH_FIFO;
    set_single_outcome(m->times_table, 100);  // the scenario's distribution stays
    ASSERT_TRUE(load(bytes, "QX_1037"));
    EXPECT_EQ(m->x, 11);
    EXPECT_EQ(m->unit_price, 1);
    EXPECT_EQ(m->setup_minutes, 45);
    EXPECT_EQ(m->times_table.count(), 1);
    EXPECT_EQ(m->dispatch_rule, DISPATCH_EDD);
    EXPECT_EQ(m->production_minutes, 65535u);  // saturated in its 2-byte field
    EXPECT_EQ(m->units.Get(1)->countdown, 2);
    ASSERT_EQ(m->waiting.count(), 2);
    EXPECT_EQ(m->waiting.Get(1)->record, job->waiting.Get(1));
    EXPECT_EQ(m->waiting.Get(1)->mrp_time, 1000);
    // This field has no place in the 10-byte entry, so a rebuilt entry starts with -1.
    EXPECT_EQ(m->waiting.Get(1)->dbr_unit, -1);
    ASSERT_EQ(m->schedule.count(), 1);
    EXPECT_EQ(m->schedule.Get(0), m->waiting.Get(1));
}

// A file that ends before a block gets defaults for it: no limit as WIP cap, zero stored inputs
// and an empty mean. The batch size is the exception and keeps the machine's current value, 7
// here.
TEST_F(MachineRecord, OlderFilesLoadWithTheDefaultsOfTheirTime) {
    struct Case {
        const char* version;
        std::string tail;
        uint16_t batch_size;
        uint16_t average_count;
        int32_t wip_cap;
        int32_t stored;
    };
    const Case cases[] = {
        {"QX_1019", "", 7, 0, 2147483647, 0},
        {"QX_1012", "", 7, 0, 2147483647, 0},
        {"QX_1030", tail_1020(), 1, 2, 2147483647, 0},
        {"QX_1031", tail_1020() + le32(50) + le32(3) + le32(4), 1, 2, 50, 3},
    };
    for (const Case& c : cases) {
        // Stale values go in before each load, so a default counts only if the load itself wrote
        // it; a cap left at 99 would fail.
        m->batch_size = 7;
        m->wip_cap = 99;
        m->stored_inputs = 99;
        m->entered_quantity.add(1);
        ASSERT_TRUE(load(head() + body(golden_entries(), le16(0)) + c.tail, c.version)) << c.version;
        EXPECT_EQ(m->batch_size, c.batch_size) << c.version;
        EXPECT_EQ(m->entered_quantity.count, c.average_count) << c.version;
        EXPECT_EQ(m->wip_cap, c.wip_cap) << c.version;
        EXPECT_EQ(m->stored_inputs, c.stored) << c.version;
    }
}

// Of the three entries the first has no job and the last no record, so just the middle one
// survives and moves from index 1 to 0. The schedule 1, 0, -1, 2 shrinks to that one entry: 0 and
// 2 name dropped entries and -1 names none.
TEST_F(MachineRecord, EntriesWithoutWorkAreDroppedAndTheScheduleRenumbered) {
    std::string entries = le16(3) + le16(-1) + le16(-1) + le32(0) + le16(0) + le16(0) + le16(1) + le32(5) + le16(0) +
                          le16(0) + le16(-1) + le32(0) + le16(0);
    std::string schedule = le16(4) + le16(1) + le16(0) + le16(-1) + le16(2);
    ASSERT_TRUE(load(head() + body(entries, schedule) + tail_1020() + tail_1031(), "QX_1037"));
    ASSERT_EQ(m->waiting.count(), 1);
    EXPECT_EQ(m->waiting.Get(0)->record, job->waiting.Get(1));
    ASSERT_EQ(m->schedule.count(), 1);
    EXPECT_EQ(m->schedule.Get(0), m->waiting.Get(0));
}

// Each case changes one field of a good record, or cuts off its last byte. The load must fail and
// a later save must still give the golden bytes, so a bad value near the end may not leave earlier
// fields applied.
TEST_F(MachineRecord, RecordsThatDoNotFitAreRefusedAndChangeNothing) {
    add_empty_job_slot(seam);  // job index 1 is an empty slot
    const std::string good = golden();
    // Skips both distributions: a count byte plus 4 bytes per outcome, with two and three
    // outcomes. This gives 273, and the entries start at 327 after the unit count and two units.
    const size_t units_at = head().size() + 1 + 4 * 2 + 1 + 4 * 3;
    const size_t entries_at = units_at + 2 + 26 * 2;
    auto with = [&](size_t at, const std::string& bytes) { return overwritten(good, at, bytes); };
    expect_refused_and_unchanged(
        {
            {"another machine's name", with(0, "CU")},
            {"another machine's index", with(11, "\x01")},
            {"more active units than units", with(33, "\x03")},
            {"a batch capacity of 0", with(36, le16(0))},
            {"a distribution without outcomes", with(head().size(), std::string(1, '\0'))},
            {"five units", with(units_at, le16(5))},
            {"a unit's job beyond the list", with(units_at + 2 + 5, "\x09")},
            {"a unit's slot beyond the job slots", with(units_at + 2 + 4, "\x04")},
            {"an entry's job beyond the list", with(entries_at + 2, le16(2))},
            {"an entry's job in an empty slot", with(entries_at + 2, le16(1))},
            {"an entry's record beyond the job's", with(entries_at + 4, le16(2))},
            {"a schedule index beyond the entries", with(entries_at + 2 + 20 + 2, le16(2))},
            {"a batch size of 0", with(entries_at + 2 + 20 + 4, le16(0))},
            {"a negative WIP cap", with(good.size() - 12, le32(-1))},
            {"stored inputs at the 32-bit limit", with(good.size() - 8, le32(2147483647))},
            {"stored inputs beyond a billion below 0", with(good.size() - 8, le32(-1000000001))},
            {"finished outputs at the 32-bit limit", with(good.size() - 4, le32(2147483647))},
            {"finished outputs at the lowest 32-bit value", with(good.size() - 4, le32(INT32_MIN))},
            {"cut short", good.substr(0, good.size() - 1)},
        },
        good, [&](const std::string& bytes) { return load(bytes, "QX_1037"); }, [&] { return save(); });
}

// Counterpart to the refusals: the cap may be 0 up to the 32-bit maximum, and the two counts may
// be negative down to a billion below 0. Exactly -1000000000 loads, while the refusal test rejects
// one less for stored inputs.
TEST_F(MachineRecord, WipFiguresWithinTheirRangeLoadAsWritten) {
    struct Case {
        int32_t cap, stored, finished;
    };
    const Case cases[] = {
        {0, 0, 0},
        {2147483647, 1000000000, -1000000000},  // a session resumed from an older file may run below 0
        {600, -1000000000, 1000000000},
    };
    for (const Case& c : cases) {
        m->wip_cap = c.cap;
        m->stored_inputs = c.stored;
        m->finished_outputs = c.finished;
        const std::string bytes = save();
        // 1 occurs in none of the cases, so a field the load skipped cannot pass by accident.
        m->wip_cap = 1;
        m->stored_inputs = m->finished_outputs = 1;
        ASSERT_TRUE(load(bytes, "QX_1037")) << c.cap << ' ' << c.stored << ' ' << c.finished;
        EXPECT_EQ(m->wip_cap, c.cap);
        EXPECT_EQ(m->stored_inputs, c.stored);
        EXPECT_EQ(m->finished_outputs, c.finished);
    }
}

}  // namespace
