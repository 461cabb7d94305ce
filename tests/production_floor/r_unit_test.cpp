// Machine units: state changes, loads, minute steps with breakdowns, the day and month
// countdowns, unloading and the unit's saved record.
#include <gtest/gtest.h>

#include "floor_fixture.h"
#include "plat/random.h"

namespace {

TEST(RUnitState, ChangesInAndOutOfBreaks) {
    struct Case {
        int16_t state, resume, released, requested;
        int16_t want_state, want_resume, want_released;
    };
    // A request for a break toggles it: from work it starts one and saves the old state, and
    // during one it goes back to the saved state. Other requests made during a break change just
    // the resume state, so the break runs on. The released flag is set when a unit turns idle from
    // on order or shut down.
    const Case cases[] = {
        {UNIT_SETUP, 0, 0, UNIT_BREAK, UNIT_BREAK, UNIT_SETUP, 0},                 // a break starts
        {UNIT_BREAK, UNIT_PRODUCTION, 0, UNIT_BREAK, UNIT_PRODUCTION, UNIT_PRODUCTION, 0},  // and ends
        {UNIT_BREAK, UNIT_PRODUCTION, 0, UNIT_IDLE, UNIT_BREAK, UNIT_IDLE, 0},    // unloaded in a break
        {UNIT_BREAK, UNIT_IDLE, 0, UNIT_SETUP, UNIT_BREAK, UNIT_SETUP, 0},        // loaded in a break
        {UNIT_ON_ORDER, 0, 0, UNIT_IDLE, UNIT_IDLE, 0, 1},
        {UNIT_SHUT_DOWN, 0, 0, UNIT_IDLE, UNIT_IDLE, 0, 1},
        {UNIT_IDLE, 0, 1, UNIT_PRODUCTION, UNIT_PRODUCTION, 0, 0},                 // any other change clears
        {UNIT_IDLE, 0, 1, UNIT_IDLE, UNIT_IDLE, 0, 0},
        {UNIT_BREAK, UNIT_SETUP, 1, UNIT_IDLE, UNIT_BREAK, UNIT_IDLE, 1},         // a break keeps the flag
    };
    for (const Case& c : cases) {
        RUnit u;
        u.state = c.state;
        u.resume_state = c.resume;
        u.released = c.released;
        u.set_state(c.requested);
        EXPECT_EQ(u.state, c.want_state) << "from " << c.state << " asked " << c.requested;
        EXPECT_EQ(u.resume_state, c.want_resume) << "from " << c.state << " asked " << c.requested;
        EXPECT_EQ(u.released, c.want_released) << "from " << c.state << " asked " << c.requested;
    }
}

// One machine, setup 5 minutes, units set up for job 0. Job 0 takes a raw material, job 1
// takes nothing.
class UnitFloor : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the draws of a test repeatable. The machine comes first because both
        // jobs point to it, and the order of adding gives the jobs their indexes 0 and 1.
        plat::srand(11);
        m = &add_machine(seam, {.units = {0, 0}, .setup_minutes = 5});
        job0 = &add_job(seam, {.machine = m, .minutes_per_load = 3, .inputs = {{ITEM_RAW_MATERIAL, 0, 1}}});
        job1 = &add_job(seam, {.machine = m, .minutes_per_load = 2});
        wo = &add_work_order(seam);
    }

    RUnit& unit(int slot) { return *m->unit(slot); }
    // Steps unit 0 by itself, without the machine's on_minute, so unit 1 stays as it is.
    void minutes(int n) {
        for (int i = 0; i < n; ++i) unit(0).step_minute();
    }
    // Loads the first waiting entry onto unit 0.
    void load_first() { ASSERT_EQ(m->load_unit(0, m->waiting.Get(0)), 1); }

    FakeSeam seam;
    RMachine* m = nullptr;
    RJob* job0 = nullptr;
    RJob* job1 = nullptr;
    RWork_Order* wo = nullptr;
};

TEST_F(UnitFloor, LoadSetsUpOnlyForAnotherJob) {
    struct Case {
        uint16_t setup_minutes;
        bool other_job;
        int16_t state;
        uint16_t countdown;
    };
    const Case cases[] = {
        {5, true, UNIT_SETUP, 5},
        {5, false, UNIT_PRODUCTION, 3},       // set up already: the job's 3 minutes at 100 %
        {0, true, UNIT_PRODUCTION, 2},        // a machine without setups goes straight to work
        {0xFFFF, true, UNIT_PRODUCTION, 2},   // "no setup figure" is no setup
    };
    for (const Case& c : cases) {
        m->setup_minutes = c.setup_minutes;
        RJob& job = c.other_job ? *job1 : *job0;
        // The entry has a job but no record, which is enough for the choice between setup and
        // production and for the countdown.
        RWaiting_WO_Data entry{.record = nullptr, .job = &job};
        RUnit& u = unit(1);
        u.state = UNIT_IDLE;
        // The previous case left its own job here, so the unit is put back to job 0 before the
        // next load.
        u.last_job = 0;
        u.load(entry);
        EXPECT_EQ(u.state, c.state) << "setup " << c.setup_minutes;
        EXPECT_EQ(u.countdown, c.countdown) << "setup " << c.setup_minutes;
        EXPECT_EQ(u.job, &job);
        // The unit takes on the new job's index at the load itself, even when its setup has just
        // begun.
        EXPECT_EQ(u.last_job, job.index);
    }
}

// Setup lasts the machine's fixed figure, while production takes its length from the times table.
// The number of draws matters because they share one random stream: an extra draw would shift the
// results that follow.
TEST_F(UnitFloor, SetupDrawsNoProcessingTimeAndProductionOne) {
    std::vector<const RRandom*> tables;
    floor_testing::observe_draws([&](const RRandom& t, int) { tables.push_back(&t); });
    RWaiting_WO_Data other{.record = nullptr, .job = job1};
    RWaiting_WO_Data same{.record = nullptr, .job = job0};
    unit(0).load(other);
    EXPECT_TRUE(tables.empty());
    unit(1).load(same);
    // The observer writes to the local vector through a reference, so it has to be removed before
    // the test returns.
    floor_testing::observe_draws(nullptr);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0], &m->times_table);
}

// The load asks for a setup while the unit is in a break, so the request lands in the resume
// state. The countdown is set at once and waits, and the 4 minutes left of the break are
// untouched.
TEST_F(UnitFloor, LoadDuringABreakStaysInBreakAndSetsTheResumeState) {
    RUnit& u = unit(0);
    u.state = UNIT_BREAK;
    u.resume_state = UNIT_IDLE;
    u.break_left = 4;
    RWaiting_WO_Data entry{.record = nullptr, .job = job1};
    u.load(entry);
    EXPECT_EQ(u.state, UNIT_BREAK);
    EXPECT_EQ(u.resume_state, UNIT_SETUP);
    EXPECT_EQ(u.countdown, 5);
    EXPECT_EQ(u.break_left, 4);
}

TEST_F(UnitFloor, ProductionCountdownRoundsHalfUpAtLeastOne) {
    struct Case {
        int16_t percent;
        uint16_t minutes_per_load;
        uint16_t countdown;
    };
    // The drawn percentage is applied to the job's minutes and halves go up: 150 % of 3 is 4.5 and
    // gives 5, while 115 % of 3 is 3.45 and gives 3. The floor of 1 keeps a load from having no
    // minute to count down.
    const Case cases[] = {
        {150, 3, 5},   // 4.5
        {50, 3, 2},    // 1.5
        {115, 3, 3},   // 3.45
        {149, 1, 1},   // 1.49
        {151, 1, 2},   // 1.51
        {80, 1, 1},    // 0.8
        {10, 1, 1},    // 0.1 rounds to 0, raised to 1
        {0, 40, 1},
        {130, 6, 8},   // 7.8
        {100, 120, 120},
    };
    for (const Case& c : cases) {
        set_single_outcome(m->times_table, c.percent);
        EXPECT_EQ(m->draw_processing_minutes(c.minutes_per_load), c.countdown)
            << c.percent << " % of " << c.minutes_per_load;
    }
}

TEST_F(UnitFloor, BreakdownThresholdByShiftMode) {
    struct Case {
        int16_t mode;
        uint16_t breaks;
        int16_t threshold;
    };
    // The threshold is 32767 less the breaks times a whole-number step, 32767 divided by the
    // working minutes of a week. Ten breaks in mode 0 take off 10 x 13 = 130, so 130 of the 32768
    // numbers lie above it, about 9.5 breaks in 2400 minutes. Without breaks it stays at 32767,
    // which no number exceeds. A negative threshold is below every number, so each working minute
    // has an event.
    const Case cases[] = {
        {0, 10, 32637},   // 32767 div 2400 = 13
        {0, 0, 32767},
        {1, 3, 32758},    // 32767 div 10080 = 3
        {1, 0, 32767},
        {2, 2, 32755},    // 32767 div 4800 = 6
        {0, 3000, -6233},
        {0, 65535, -32756},  // 32767 - 851955, kept in 16 bits
    };
    for (const Case& c : cases) {
        seam.shift = c.mode;
        m->breaks_per_week = c.breaks;
        EXPECT_EQ(m->breakdown_threshold(), c.threshold) << "mode " << c.mode << ", " << c.breaks << " a week";
    }
}

TEST_F(UnitFloor, BreakdownIsDrawnOnlyWhileSettingUpOrProducing) {
    struct Case {
        int16_t state;
        int numbers;
    };
    const Case cases[] = {{UNIT_IDLE, 0}, {UNIT_SETUP, 1}, {UNIT_PRODUCTION, 1}, {UNIT_SHUT_DOWN, 0},
                          {UNIT_ON_ORDER, 0}};
    for (const Case& c : cases) {
        RUnit& u = unit(0);
        u.state = c.state;
        // High enough that this minute cannot end the setup or the load, which could bring in a
        // draw from the times table.
        u.countdown = 10;
        u.job = job1;
        int numbers = 0;
        floor_testing::observe_draws([&](const RRandom& t, int) {
            EXPECT_EQ(&t, &m->break_table);
            ++numbers;
        });
        u.step_minute();
        // Removed before the next case, because the observer holds a reference to this pass's
        // counter.
        floor_testing::observe_draws(nullptr);
        EXPECT_EQ(numbers, c.numbers) << "state " << c.state;
    }
}

TEST_F(UnitFloor, BreakFreezesTheCountdownAndCountsFromItsFirstMinute) {
    // Ten breaks a week in the 8-hour mode: a number above 32637 breaks the unit down.
    m->breaks_per_week = 10;
    m->break_minutes = 2;
    for (int16_t working : {UNIT_SETUP, UNIT_PRODUCTION}) {
        RUnit& u = unit(0);
        u.job = job1;
        u.state = working;
        u.countdown = 5;
        u.quantity = working == UNIT_PRODUCTION ? 1 : 0;
        // Both passes use the same machine, so its counters start again from 0.
        m->production_minutes = m->setup_minutes_counted = m->break_minutes_counted = 0;
        uint32_t& working_minutes = working == UNIT_SETUP ? m->setup_minutes_counted : m->production_minutes;
        // The first minute takes two numbers: 32700 is above 32637 and fires, and the second picks
        // the length, where any number will do. The break's own minute takes none, so the third
        // number belongs to the third step and stays at or below the threshold.
        seed_next_numbers({{32700, 32700}, {0, 32767}, {0, 32637}});

        u.step_minute();  // breaks down: 2 minutes at 100 %
        EXPECT_EQ(u.state, UNIT_BREAK);
        EXPECT_EQ(u.resume_state, working);
        // The minute in which the unit breaks down is already the first of the two break minutes,
        // so one is left.
        EXPECT_EQ(u.break_left, 1);
        EXPECT_EQ(m->break_minutes_counted, 1u);
        EXPECT_EQ(u.countdown, 5);

        u.step_minute();  // the break ends
        EXPECT_EQ(u.state, working);
        EXPECT_EQ(m->break_minutes_counted, 2u);
        // Neither of the two minutes counted as work, so a minute goes to the break counter or to
        // the working counter, not to both.
        EXPECT_EQ(working_minutes, 0u);
        EXPECT_EQ(u.countdown, 5);

        u.step_minute();  // goes on where it stopped
        EXPECT_EQ(u.countdown, 4);
        EXPECT_EQ(working_minutes, 1u);
    }
}

TEST_F(UnitFloor, BreakShorterThanAMinuteStartsNoBreak) {
    m->breaks_per_week = 10;
    m->break_minutes = 30;
    set_single_outcome(m->break_table, 3);  // 30 x 3 / 100 = 0.9
    RUnit& u = unit(0);
    u.job = job1;
    u.state = UNIT_SETUP;
    u.countdown = 5;
    // The first number fires the event, but its length of 0.9 minutes is truncated to 0. The unit
    // then works through this minute as usual, which the countdown of 4 shows.
    seed_next_numbers({{32767, 32767}, {0, 32767}});
    u.step_minute();
    EXPECT_EQ(u.state, UNIT_SETUP);
    EXPECT_EQ(u.countdown, 4);
    EXPECT_EQ(m->break_minutes_counted, 0u);
}

TEST_F(UnitFloor, SetupEndsInProductionWhenSomethingCanBeLoaded) {
    enter_work(*job1, *wo, 4);
    // The unit was set up for job 0, so job 1 needs the 5 minutes of setup first.
    load_first();
    EXPECT_EQ(unit(0).state, UNIT_SETUP);
    minutes(4);
    EXPECT_EQ(unit(0).state, UNIT_SETUP);
    minutes(1);
    EXPECT_EQ(unit(0).state, UNIT_PRODUCTION);
    EXPECT_EQ(unit(0).quantity, 1);
    // The fifth minute ends the setup and takes the load at once. The countdown is the full 2
    // minutes of job 1, as its production begins with the next step.
    EXPECT_EQ(unit(0).countdown, 2);
    EXPECT_EQ(job1->waiting.Get(0)->loaded, 1);
    EXPECT_EQ(m->setup_minutes_counted, 5u);
}

TEST_F(UnitFloor, SetupEndsIdleWithoutInputsOrRecord) {
    for (bool record_removed : {false, true}) {
        // A new work order for each pass, because the entry of the first pass is still waiting
        // when the second starts.
        RWork_Order& order = add_work_order(seam);
        enter_work(*job0, order, 2);  // job 0's raw material is not in the store
        RUnit& u = unit(0);
        u.last_job = 1;  // so that it sets up
        // The load is accepted although the store is empty: inputs are not needed to begin a
        // setup, and their absence shows when it ends. The newest entry is the last in the list.
        ASSERT_EQ(m->load_unit(0, m->waiting.Get(m->waiting.count() - 1)), 1);
        ASSERT_EQ(u.state, UNIT_SETUP);
        if (record_removed) {
            // Now there is enough material, so the missing record is the one thing that stops the
            // load.
            job0->add_to_store(&order, ITEM_RAW_MATERIAL, 0, 5, {});
            job0->slot_records[0] = nullptr;
        }
        minutes(5);
        EXPECT_EQ(u.state, UNIT_IDLE);
        EXPECT_EQ(u.countdown, 0);
        // Ending idle also gives the job's slot back: its flag, its record and its count of busy
        // units are cleared, and nothing remains counted as loaded.
        EXPECT_EQ(job0->slot_flags[0], 0);
        EXPECT_EQ(job0->slot_records[0], nullptr);
        EXPECT_EQ(job0->busy_units, 0);
        EXPECT_EQ(job0->waiting.Get(job0->waiting.count() - 1)->loaded, 0);
    }
}

TEST_F(UnitFloor, ProductionGoesOnWithoutSetupThenEnds) {
    RWaiting_WO& record = enter_work(*job0, *wo, 2);
    job0->add_to_store(wo, ITEM_RAW_MATERIAL, 0, 2, {});
    load_first();
    ASSERT_EQ(unit(0).state, UNIT_PRODUCTION);
    // The job takes 3 minutes a load, so one unit is finished here and the next is loaded in the
    // same step. That is why one is produced and one is loaded.
    minutes(3);
    EXPECT_EQ(unit(0).state, UNIT_PRODUCTION);  // the second unit of the work order
    EXPECT_EQ(unit(0).countdown, 3);
    EXPECT_EQ(record.produced, 1);
    EXPECT_EQ(record.loaded, 1);
    minutes(3);
    EXPECT_EQ(unit(0).state, UNIT_IDLE);
    // The finished order has left both lists, so the test no longer reads its record. The two
    // finished units stay with the job as output.
    EXPECT_EQ(job0->waiting.count(), 0);
    EXPECT_EQ(m->waiting.count(), 0);
    EXPECT_EQ(job0->output_quantity(wo, {}), 2);
}

TEST_F(UnitFloor, DayCountdownOfAShutDownUnit) {
    RUnit& u = unit(1);
    u.state = UNIT_SHUT_DOWN;
    u.countdown = 2;
    // A value other than -1, so that the reset at the end of the shutdown can be seen.
    u.shown[1] = 7;
    m->on_new_day();
    EXPECT_EQ(u.state, UNIT_SHUT_DOWN);
    EXPECT_EQ(u.countdown, 1);
    // One is added for each day the shutdown counts down. The second day ends it and brings the
    // total to 2, where it stays.
    EXPECT_EQ(m->idle_minutes, 1u);
    m->on_new_day();
    EXPECT_EQ(u.state, UNIT_IDLE);
    EXPECT_EQ(u.released, 1);
    for (int16_t shown : u.shown) EXPECT_EQ(shown, -1);
    m->on_new_day();  // an idle unit counts nothing
    EXPECT_EQ(m->idle_minutes, 2u);
    EXPECT_EQ(u.countdown, 0);
}

TEST_F(UnitFloor, BoughtUnitEntersServiceAtItsThirdNewMonth) {
    seam.view_active = true;
    RUnit* bought = new RUnit;
    bought->machine = m;
    bought->state = UNIT_ON_ORDER;
    // The unit takes the slot after the two active ones. It is in the list at once, but
    // active_units leaves it out until delivery.
    bought->slot = m->active_units;
    bought->countdown = 3;
    m->units.Append(bought);
    for (int month = 1; month <= 2; ++month) {
        m->on_new_month();
        // A minute step between the months must not touch the countdown, which is in months while
        // the unit is on order: 3 goes to 2 and then to 1.
        m->on_minute();
        EXPECT_EQ(bought->state, UNIT_ON_ORDER);
        EXPECT_EQ(m->active_units, 2);
    }
    EXPECT_EQ(bought->countdown, 1);  // not stepped while on order
    m->on_new_month();
    EXPECT_EQ(bought->state, UNIT_IDLE);
    EXPECT_EQ(bought->released, 1);
    EXPECT_EQ(m->active_units, 3);
    EXPECT_EQ(bought->slot, 2);
    ASSERT_FALSE(seam.log.empty());
    EXPECT_EQ(seam.log.back(), "box M0");
}

TEST_F(UnitFloor, UnloadReturnsUnprocessedInputs) {
    // Three units at 2 pieces each take 6 of the 7 pieces, so 1 stays in the store. The pair {7,
    // -3} is the same for the entry and the store, and the pieces must come back under that pair.
    m->batch_capacity = 3;
    job0->batch = 1;
    job0->inputs.Get(0)->quantity_per_unit = 2;
    RWaiting_WO& record = enter_work(*job0, *wo, 5, {7, -3});
    job0->add_to_store(wo, ITEM_RAW_MATERIAL, 0, 7, {7, -3});
    load_first();
    ASSERT_EQ(unit(0).quantity, 3);
    ASSERT_EQ(job0->stored_quantity(wo, ITEM_RAW_MATERIAL, 0, {7, -3}), 1);
    ASSERT_EQ(m->stored_inputs, 1);
    // The second pass loads the same entry again, so it relies on the first having returned the
    // full 7 pieces and cleared the loaded count. It also shows that unloading in a break does not
    // end the break.
    for (bool in_break : {false, true}) {
        if (in_break) {
            load_first();
            // The break starts after the load, so the unit holds 3 units with production as its
            // resume state. Unloading has to turn that into idle.
            unit(0).set_state(UNIT_BREAK);
        }
        unit(0).unload();
        EXPECT_EQ(unit(0).quantity, 0);
        EXPECT_EQ(unit(0).state, in_break ? UNIT_BREAK : UNIT_IDLE);
        EXPECT_EQ(unit(0).resume_state, UNIT_IDLE);
        EXPECT_EQ(unit(0).countdown, 0);
        EXPECT_EQ(unit(0).shown[0], -1);
        EXPECT_EQ(record.loaded, 0);
        EXPECT_EQ(job0->stored_quantity(wo, ITEM_RAW_MATERIAL, 0, {7, -3}), 7);
        EXPECT_EQ(m->stored_inputs, 7);
        EXPECT_EQ(job0->slot_records[0], nullptr);
        EXPECT_EQ(job0->busy_units, 0);
    }
}

TEST_F(UnitFloor, RecordIs26BytesAndFindsItsJob) {
    RUnit& u = unit(1);
    u.state = UNIT_PRODUCTION;
    u.resume_state = UNIT_SETUP;
    u.slot = 1;
    u.last_job = 1;
    u.quantity = 3;
    u.countdown = 7;
    // Two different bytes, so that a wrong byte order would show in the record.
    u.break_left = 0x0102;
    u.redraw = 1;
    for (int16_t k = 0; k < 5; ++k) u.shown[k] = k;
    u.released = 1;
    StateFiles files;
    std::string bytes = files.write([&](BinFile& f) { return u.save_state(f); });
    // Slot and job index take one byte each and the other twelve values two, which gives 2 + 24 =
    // 26 bytes. The job pointer is not written.
    std::string golden = le16(2) + le16(1) + "\x01" + "\x01" + le16(3) + le16(7) + le16(0x0102) + le16(1) + le16(0) +
                         le16(1) + le16(2) + le16(3) + le16(4) + le16(1);
    EXPECT_EQ(bytes, golden);
    ASSERT_EQ(bytes.size(), 26u);

    RUnit read;
    // Reading goes into a separate unit and take_state then moves the values to the live one, so a
    // refused record need not disturb a working unit. The machine is passed in because the job is
    // looked up from the saved index 1.
    ASSERT_TRUE(files.read(bytes, [&](BinFile& f) { return RUnit::read_state(f, *m, read); }));
    RUnit& back = unit(0);
    back.take_state(read);
    EXPECT_EQ(back.state, UNIT_PRODUCTION);
    EXPECT_EQ(back.countdown, 7);
    EXPECT_EQ(back.job, job1);
    EXPECT_EQ(back.machine, m);
}

TEST_F(UnitFloor, RecordWithBadIndexesIsRefused) {
    add_empty_job_slot(seam);  // job index 2 is an empty slot
    struct Case {
        uint8_t slot;
        uint8_t last_job;
        bool accepted;
        bool has_job;
    };
    // Slots 0 to 3 are accepted and 4 is not. Job index 2 exists but is empty, so the record is
    // accepted with no job, while 3 is past the end. Each refused row has just one bad index.
    const Case cases[] = {{0, 1, true, true}, {3, 2, true, false}, {4, 0, false, false}, {0, 3, false, false}};
    StateFiles files;
    for (const Case& c : cases) {
        RUnit u;
        u.slot = c.slot;
        u.last_job = c.last_job;
        std::string bytes = files.write([&](BinFile& f) { return u.save_state(f); });
        RUnit read;
        EXPECT_EQ(files.read(bytes, [&](BinFile& f) { return RUnit::read_state(f, *m, read); }), c.accepted)
            << "slot " << int(c.slot) << ", job " << int(c.last_job);
        // After a refusal the unit that was read into is not looked at.
        if (c.accepted) {
            EXPECT_EQ(read.job != nullptr, c.has_job);
        }
    }
}

}  // namespace
