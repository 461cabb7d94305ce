// A small floor run end to end without a window: the same seed gives the same week, and the
// random numbers are taken in the documented order.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "floor_fixture.h"
#include "plat/random.h"

namespace {

// Cutting (two units, setups, breakdowns) makes parts for a batch oven; a second cutting job
// competes for the cutting units, so they set up back and forth.
class TwoMachineFloor {
public:
    TwoMachineFloor() {
        cutting = &add_machine(seam, {.name = "CU", .units = {0, 0}, .setup_minutes = 20, .rule = DISPATCH_FIFO,
                                      .breaks_per_week = 20, .break_minutes = 30});
        set_outcomes(cutting->times_table, {8192, 27853}, {90, 100, 120});
        set_outcomes(cutting->break_table, {9830, 26214}, {50, 100, 200});
        oven = &add_machine(seam, {.name = "PA", .units = {1}, .batch_capacity = 4, .rule = DISPATCH_CURRENT_JOB});
        set_outcomes(oven->times_table, {16384}, {95, 110});
        parts = &add_job(seam, {.machine = cutting, .minutes_per_load = 7, .inputs = {{ITEM_RAW_MATERIAL, 0, 1}}});
        baked = &add_job(seam, {.machine = oven, .minutes_per_load = 45, .batch = 1,
                                .inputs = {{ITEM_JOB_OUTPUT, parts->index, 1}}});
        frames = &add_job(seam, {.machine = cutting, .minutes_per_load = 11, .inputs = {{ITEM_RAW_MATERIAL, 1, 2}}});
        parts->successor_kind = SUCCESSOR_JOB;
        parts->successor_index = baked->index;
    }

    // A day's new work: an order through cutting and the oven, entered from its last step
    // back, and an order of frames, each with its raw materials.
    void feed(int day) {
        RWork_Order& through = add_work_order(seam, {.due = day * 480 + 900});
        RoutePos oven_pos{static_cast<int16_t>(day), 1};
        RoutePos cut_pos{static_cast<int16_t>(day), 2};
        enter_work(*baked, through, 6, oven_pos);
        enter_work(*parts, through, 6, cut_pos);
        parts->add_to_store(&through, ITEM_RAW_MATERIAL, 0, 6, cut_pos);
        // Retired at the frames job when asked: a work order for the job's own output ends there.
        RWork_Order& frame_order =
            retire_frames ? add_work_order(seam, {.due = day * 480 + 600, .item_class = WO_CLASS_JOB_ITEM,
                                                  .item = frames->index})
                          : add_work_order(seam, {.due = day * 480 + 600});
        enter_work(*frames, frame_order, 4);
        frames->add_to_store(&frame_order, ITEM_RAW_MATERIAL, 1, 8, {});
    }

    // What the transport would do: cut parts go into the oven's store of the same work order.
    void move_parts() {
        for (int16_t i = parts->outputs.count() - 1; i >= 0; --i) {
            ROutput_Rec* out = parts->outputs.Get(i);
            if (!out->work_order) continue;
            RWork_Order* wo = out->work_order;
            int32_t q = out->quantity;
            RoutePos oven_pos{out->pos.x, 1};
            parts->add_material_to_output(wo, out->pos, -q);
            baked->add_to_store(wo, ITEM_JOB_OUTPUT, parts->index, q, oven_pos);
        }
    }

    void minute() {
        for (int16_t i = 0; i < seam.machines().count(); ++i) seam.machines().Get(i)->on_minute();
        move_parts();
    }

    void week() {
        for (int day = 0; day < 5; ++day) {
            feed(day);
            for (int16_t i = 0; i < seam.machines().count(); ++i) seam.machines().Get(i)->on_new_day();
            for (int m = 0; m < 480; ++m) {
                if (m % 60 == 0)
                    for (int16_t i = 0; i < seam.machines().count(); ++i) seam.machines().Get(i)->on_new_hour();
                minute();
                ++seam.minute;
            }
        }
    }

    std::string snapshot() const {
        std::ostringstream s;
        for (const RMachine* m : {cutting, oven}) {
            s << m->name << " counters " << m->production_minutes << ' ' << m->setup_minutes_counted << ' '
              << m->break_minutes_counted << ' ' << m->idle_minutes << " waiting " << m->waiting.count() << " stores "
              << m->stored_inputs << ' ' << m->finished_outputs << '\n';
            for (int16_t u = 0; u < m->units.count(); ++u) {
                const RUnit* unit = m->unit(u);
                s << "  unit " << u << ": " << unit->state << ' ' << unit->resume_state << ' ' << unit->countdown << ' '
                  << unit->quantity << ' ' << unit->break_left << ' ' << int(unit->last_job) << '\n';
            }
        }
        for (const RJob* j : {parts, baked, frames})
            for (int16_t i = 0; i < j->waiting.count(); ++i)
                s << j->name << " record " << i << ": " << j->waiting.Get(i)->remaining << ' '
                  << j->waiting.Get(i)->produced << ' ' << j->waiting.Get(i)->loaded << '\n';
        return s.str();
    }

    std::string histories() {
        std::ostringstream s;
        for (RMachine* m : {cutting, oven}) {
            m->on_new_month();
            s << m->name << ' ' << m->production_history[11] << ' ' << m->setup_history[11] << ' '
              << m->break_history[11] << ' ' << m->idle_history[11] << '\n';
        }
        return s.str();
    }

    std::string records() {
        StateFiles files;
        return files.write([&](BinFile& f) {
            for (RJob* j : {parts, baked, frames})
                if (!j->save_state(f)) return false;
            return cutting->save_state(f) && oven->save_state(f);
        });
    }

    FakeSeam seam;
    bool retire_frames = false;
    RMachine* cutting = nullptr;
    RMachine* oven = nullptr;
    RJob* parts = nullptr;
    RJob* baked = nullptr;
    RJob* frames = nullptr;
};

struct WeekResult;
// With `retire_frames` the frames' work orders are retired at their job as they finish, taken
// off every job when `retire_at_every_job`, else off the jobs noted on them.
WeekResult run_week(uint32_t seed, bool retire_frames = false, bool retire_at_every_job = false);

// Every job holding a record of the work order is among those noted on it.
void expect_holders_noted(FakeSeam& seam, const RWork_Order& wo) {
    for (int16_t j = 0; j < seam.job_list.count(); ++j) {
        const RJob* job = seam.job_list.Get(j);
        if (job->holds_records_of(&wo)) {
            EXPECT_NE(std::find(wo.held_at.begin(), wo.held_at.end(), job->index), wo.held_at.end())
                << job->name << " holds records of " << wo.name;
        }
    }
}

struct WeekResult {
    std::string state;
    std::string histories;
    std::string records;
    uint32_t production, setup, breaks;
    uint16_t baked;
    int retired = 0;
};

WeekResult run_week(uint32_t seed, bool retire_frames, bool retire_at_every_job) {
    plat::srand(seed);
    TwoMachineFloor floor;
    floor.seam.retire_at_every_job = retire_at_every_job;
    floor.retire_frames = retire_frames;
    int retired = 0;
    floor.seam.on_retire = [&](RWork_Order& wo) {
        expect_holders_noted(floor.seam, wo);
        ++retired;
    };
    floor.week();
    for (int16_t w = 0; w < floor.seam.work_order_list.count(); ++w)
        expect_holders_noted(floor.seam, *floor.seam.work_order_list.Get(w));
    WeekResult r;
    r.state = floor.snapshot();
    r.records = floor.records();
    r.production = floor.cutting->production_minutes + floor.oven->production_minutes;
    r.setup = floor.cutting->setup_minutes_counted;
    r.breaks = floor.cutting->break_minutes_counted;
    r.baked = 0;
    for (int16_t i = 0; i < floor.baked->outputs.count(); ++i) r.baked += floor.baked->outputs.Get(i)->quantity;
    r.histories = floor.histories();
    r.retired = retired;
    return r;
}

TEST(FloorRun, SameSeedSameWeek) {
    WeekResult first = run_week(2024);
    WeekResult second = run_week(2024);
    EXPECT_EQ(first.state, second.state);
    EXPECT_EQ(first.histories, second.histories);
    EXPECT_EQ(first.records, second.records);
    // The week did what it is meant to exercise.
    EXPECT_GT(first.production, 0u);
    EXPECT_GT(first.setup, 0u);
    EXPECT_GT(first.breaks, 0u);
    EXPECT_GT(first.baked, 0);

    WeekResult other = run_week(2025);
    EXPECT_NE(first.state, other.state);
}

// Retired work orders are taken off the jobs noted on them: the week ends as it does when
// every job is asked.
TEST(FloorRun, RetiringThroughTheNotedJobsEndsTheWeekAsAskingEveryJob) {
    const WeekResult noted = run_week(2024, true);
    const WeekResult every = run_week(2024, true, true);
    EXPECT_GT(noted.retired, 0);
    EXPECT_EQ(noted.retired, every.retired);
    EXPECT_EQ(noted.state, every.state);
    EXPECT_EQ(noted.records, every.records);
    EXPECT_EQ(noted.histories, every.histories);
}

TEST(FloorRun, NumbersAreTakenUnitBySlotAndMachineByList) {
    plat::srand(99);
    TwoMachineFloor floor;
    floor.feed(0);
    floor.feed(1);
    RMachine& cu = *floor.cutting;
    RMachine& pa = *floor.oven;
    cu.breaks_per_week = 0;  // threshold 32767: one number per working unit, never a break
    // Cutting unit 0 ends a load with more to make; unit 1 ends a setup; both go on producing.
    RWaiting_WO_Data* parts_entry = cu.find_waiting_entry(floor.parts, floor.seam.work_orders().Get(0));
    RWaiting_WO_Data* frames_entry = cu.find_waiting_entry(floor.frames, floor.seam.work_orders().Get(1));
    ASSERT_EQ(cu.load_unit(0, parts_entry), 1);
    cu.unit(1)->last_job = floor.parts->index;  // so that frames need a setup
    ASSERT_EQ(cu.load_unit(1, frames_entry), 1);
    ASSERT_EQ(cu.unit(0)->state, UNIT_PRODUCTION);
    ASSERT_EQ(cu.unit(1)->state, UNIT_SETUP);
    cu.unit(0)->countdown = 1;
    cu.unit(1)->countdown = 1;
    // The oven's unit is idle; it will set up for the oven's work, which takes no number.
    pa.setup_minutes = 15;
    pa.unit(0)->last_job = 9;
    floor.baked->add_to_store(floor.seam.work_orders().Get(0), ITEM_JOB_OUTPUT, floor.parts->index, 4, {0, 1});

    std::vector<std::string> taken;
    floor_testing::observe_draws([&](const RRandom& t, int) {
        std::string machine = (&t == &cu.break_table || &t == &cu.times_table) ? "CU" : "PA";
        std::string table = (&t == &cu.times_table || &t == &pa.times_table) ? "times" : "break";
        taken.push_back(machine + " " + table);
    });
    floor.minute();
    floor_testing::observe_draws(nullptr);
    // Unit 0: its break number, then the countdown of its next load; unit 1: its break number,
    // then the countdown of the production its setup leads to; then the oven, whose new setup
    // takes nothing.
    EXPECT_EQ(taken, (std::vector<std::string>{"CU break", "CU times", "CU break", "CU times"}));
    EXPECT_EQ(cu.unit(0)->state, UNIT_PRODUCTION);
    EXPECT_EQ(cu.unit(1)->state, UNIT_PRODUCTION);
    EXPECT_EQ(pa.unit(0)->state, UNIT_SETUP);

    taken.clear();
    floor_testing::observe_draws([&](const RRandom& t, int) {
        taken.push_back(&t == &cu.break_table ? "CU break" : &t == &pa.break_table ? "PA break" : "times");
    });
    floor.minute();
    floor_testing::observe_draws(nullptr);
    EXPECT_EQ(taken, (std::vector<std::string>{"CU break", "CU break", "PA break"}));
}

}  // namespace
