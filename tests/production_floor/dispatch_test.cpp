// Dispatch: which waiting entry each idle unit takes in a minute, rule by rule.
#include <gtest/gtest.h>

#include "floor_fixture.h"
#include "plat/random.h"

namespace {

// Jobs 0, 1 and 2 run on the machine, 10 minutes a unit, each taking one unit of its own raw
// material; job k makes product k. Every entry is the work of a work order of its own.
struct EntrySpec {
    int job = 0;
    uint16_t remaining = 1;
    // Covers every quantity in the tables, which reach 10 at one material a unit, so an entry
    // lacks inputs only where a case sets a lower stock.
    int16_t stock = 100;  // raw material in the job's store for the entry
    int32_t due = 0;
    // The lowest 16-bit value, so an entry that gives no lateness does not count as late even with
    // the red-line policy on.
    int16_t lateness = -32768;
    int16_t penetration = 0;
};

struct UnitSpec {
    // Number of a job, 0 to 2. Work of another job costs the unit the case's setup minutes.
    uint8_t set_up_for = 0;
    int busy_on = -1;  // an entry the unit already produces for
};

// The tables use designated initializers, which must follow the declaration order, so moving a
// field here breaks the cases that name it. Entries are numbered by their place in the list, and
// busy_on, want and schedule all use that numbering.
struct DispatchCase {
    const char* what;
    std::vector<UnitSpec> units;
    std::vector<EntrySpec> entries;
    std::vector<int> want;  // per unit, the entry it works for afterwards, -1 none
    int16_t acceptance = ACCEPT_PARTIAL;
    uint16_t setup = 10;
    // One value for each of the three products; the constructor reads all three, so a case that
    // sets this must give three.
    std::vector<int16_t> priorities = {0, 0, 0};
    int16_t red_line = 0;
    int16_t priority_policy = 0;
    int16_t release = RELEASE_IMMEDIATE;
    std::vector<int> schedule = {};
    int16_t option = SCHEDULE_AS_POSSIBLE;
    std::vector<int> feeds_constraint = {};  // jobs with the flag
    // Compared as a whole, so a case that leaves it empty also checks that no hook call was
    // logged.
    std::vector<std::string> log = {};       // hook calls expected
};

class DispatchFloor {
public:
    // Builds the floor in dependency order: the machine, its jobs, then the entries, and last the
    // schedule and the busy units, which look up entries that must already be waiting.
    DispatchFloor(const DispatchCase& c, int16_t rule) {
        // A fixed seed keeps any random draw the same from run to run.
        plat::srand(17);
        seam.red_line = c.red_line;
        seam.priority_policy = c.priority_policy;
        seam.release = c.release;
        std::vector<uint8_t> set_up;
        for (const UnitSpec& u : c.units) set_up.push_back(u.set_up_for);
        m = &add_machine(seam, {.units = set_up,
                                .setup_minutes = c.setup,
                                .rule = rule,
                                .acceptance = c.acceptance,
                                .schedule_option = c.option});
        for (int j = 0; j < 3; ++j) {
            RProduct& p = add_product(seam, "P" + std::to_string(j), static_cast<int16_t>(j), c.priorities[j]);
            RJob& job = add_job(seam, {.machine = m,
                                       .minutes_per_load = 10,
                                       .inputs = {{ITEM_RAW_MATERIAL, static_cast<uint8_t>(j), 1}},
                                       .product = &p});
            // Turns the list of job numbers into a flag on each job.
            for (int fed : c.feeds_constraint)
                if (fed == j) job.feeds_constraint = 1;
        }
        for (const EntrySpec& e : c.entries) {
            // The stock below is stored under this work order, so two entries of one job do not
            // share material: one can lack its input while the other has 100.
            RWork_Order& wo = add_work_order(seam, {.due = e.due, .lateness = e.lateness, .buffer_penetration = e.penetration});
            RJob& job = *seam.job_list.Get(static_cast<int16_t>(e.job));
            // Records are kept in the order of the case's entries, which lets taken() turn a
            // record back into its number.
            records.push_back(&enter_work(job, wo, e.remaining));
            job.add_to_store(&wo, ITEM_RAW_MATERIAL, static_cast<uint8_t>(e.job), e.stock, {});
        }
        for (int at : c.schedule) m->schedule.Append(entry_of(records[static_cast<size_t>(at)]));
        // Puts a unit to work by hand, with one unit loaded. The unit, the job's slot and the
        // record each hold part of this state and must agree, since taken() reads the slot and
        // dispatch() sees the entry as started.
        for (size_t s = 0; s < c.units.size(); ++s) {
            if (c.units[s].busy_on < 0) continue;
            RWaiting_WO* record = records[static_cast<size_t>(c.units[s].busy_on)];
            RUnit& u = *m->unit(static_cast<int32_t>(s));
            RJob& job = *entry_of(record)->job;
            u.state = UNIT_PRODUCTION;
            u.job = &job;
            u.quantity = 1;
            u.countdown = 100;
            job.slot_records[s] = record;
            job.slot_flags[s] = 1;
            ++job.busy_units;
            ++record->loaded;
        }
    }

    // Searches the waiting list, so it gives null for a record that is not waiting. The
    // constructor dereferences the result for busy units.
    RWaiting_WO_Data* entry_of(const RWaiting_WO* record) const {
        for (int16_t i = 0; i < m->waiting.count(); ++i)
            if (m->waiting.Get(i)->record == record) return m->waiting.Get(i);
        return nullptr;
    }

    // The entry each unit works for, by its place in the case's list.
    std::vector<int> taken() const {
        std::vector<int> result;
        for (int16_t s = 0; s < m->units.count(); ++s) {
            const RUnit* u = m->unit(s);
            // An idle unit gives a null record, which matches nothing in the list and so yields
            // -1. Otherwise the slot with the unit's own index names the work.
            const RWaiting_WO* record = u->state != UNIT_IDLE && u->job ? u->job->slot_records[s] : nullptr;
            int at = -1;
            for (size_t i = 0; i < records.size(); ++i)
                if (records[i] == record) at = static_cast<int>(i);
            result.push_back(at);
        }
        return result;
    }

    FakeSeam seam;
    RMachine* m = nullptr;
    std::vector<RWaiting_WO*> records;
};

// Each case gets a new floor and a single dispatch() call, which stands for one minute. The checks
// do not stop the loop, so one failing case leaves the rest to run.
void run_cases(int16_t rule, const std::vector<DispatchCase>& cases) {
    for (const DispatchCase& c : cases) {
        DispatchFloor floor(c, rule);
        floor.m->dispatch();
        EXPECT_EQ(floor.taken(), c.want) << c.what;
        EXPECT_EQ(floor.seam.log, c.log) << c.what;
    }
}

// Entries not yet started come first, and only then may a started one get another unit. In the
// third case the idle unit is set up for entry 0, already in work, yet it goes to entry 1.
TEST(Dispatch, Fifo) {
    // Another unit is worth its setup only if the remaining time is strictly longer: 5 units at 10
    // minutes make 50, which passes a setup of 10 but not one of 50. Under complete acceptance, 9
    // materials for 10 units fail while 2 for 2 pass; late work needs just one unit's inputs.
    run_cases(DISPATCH_FIFO, {
        {.what = "the first eligible entry starts", .units = {{0}}, .entries = {{}, {}}, .want = {0}},
        {.what = "an entry without its inputs waits", .units = {{0}}, .entries = {{.stock = 0}, {.job = 1}}, .want = {1}},
        {.what = "an entry already started is not started again",
         .units = {{0}, {0, 0}}, .entries = {{.remaining = 3}, {.job = 1}}, .want = {1, 0}, .setup = 100},
        {.what = "complete acceptance needs the inputs of all the remaining quantity",
         .units = {{0}}, .entries = {{.remaining = 10, .stock = 9}, {.job = 1, .remaining = 2, .stock = 2}},
         .want = {1}, .acceptance = ACCEPT_COMPLETE},
        {.what = "partial acceptance starts with the inputs of one unit",
         .units = {{0}}, .entries = {{.remaining = 10, .stock = 1}}, .want = {0}},
        {.what = "the unit with the smallest setup, the first on ties",
         .units = {{1}, {0}, {0}}, .entries = {{}}, .want = {-1, 0, -1}},
        {.what = "one more unit when the remaining time exceeds its setup",
         .units = {{0}, {1}}, .entries = {{.remaining = 5}}, .want = {0, 0}},
        {.what = "no more unit when the remaining time equals its setup",
         .units = {{0}, {1}}, .entries = {{.remaining = 5}}, .want = {0, -1}, .setup = 50},
        {.what = "one more unit per entry and minute",
         .units = {{0}, {0}, {0}}, .entries = {{.remaining = 5}}, .want = {0, 0, -1}},
        {.what = "late work first when the red-line policy is on",
         .units = {{2}}, .entries = {{.lateness = 0}, {.job = 1, .lateness = 5}}, .want = {1}, .red_line = 1},
        {.what = "lateness counts only with the red-line policy",
         .units = {{2}}, .entries = {{.lateness = 0}, {.job = 1, .lateness = 5}}, .want = {0}},
        {.what = "late work starts with one unit's inputs under complete acceptance",
         .units = {{0}}, .entries = {{.remaining = 10, .stock = 1, .lateness = 5}}, .want = {0},
         .acceptance = ACCEPT_COMPLETE, .red_line = 1},
        {.what = "product priority first when its policy is on",
         .units = {{2}}, .entries = {{}, {.job = 1}}, .want = {1}, .priorities = {0, 3, 0}, .priority_policy = 1},
        {.what = "product priority counts only with its policy",
         .units = {{2}}, .entries = {{}, {.job = 1}}, .want = {0}, .priorities = {0, 3, 0}},
    });
}

// Matching units to their own job comes before filling by list order: the unit set up for job 1
// takes entry 1, and the unit set up for job 2, which has no work waiting, gets entry 0. Late work
// goes ahead of both.
TEST(Dispatch, CurrentJobThenFifo) {
    run_cases(DISPATCH_CURRENT_JOB, {
        {.what = "a unit takes its own job's entry even behind another",
         .units = {{1}}, .entries = {{}, {.job = 1}}, .want = {1}},
        {.what = "units without their job waiting are filled by FIFO",
         .units = {{1}, {2}}, .entries = {{}, {.job = 1}}, .want = {1, 0}},
        {.what = "the first eligible entry of its job",
         .units = {{1}}, .entries = {{.job = 1, .stock = 0}, {.job = 1}}, .want = {1}},
        {.what = "the pre-passes run first",
         .units = {{1}}, .entries = {{.lateness = 4}, {.job = 1}}, .want = {0}, .red_line = 1},
    });
}

// One work order is chosen by due date and may fill several units; units still idle afterwards get
// work only by product priority, even with the priority policy off. Hence want is {0, 1} with
// priority 2 and {0, -1} without.
TEST(Dispatch, EarliestDueDate) {
    // Read as unsigned, -1 is 4294967295 and 0x80000000 is 2147483648, so 100 is the earliest; a
    // signed comparison would pick one of the negatives. The constraint flag decides a tie only
    // under RELEASE_DBR_CONSTRAINT.
    run_cases(DISPATCH_EDD, {
        {.what = "the earliest due date", .units = {{0}}, .entries = {{.due = 100}, {.due = 50}}, .want = {1}},
        {.what = "a work order spreads over the idle units before the next starts",
         .units = {{0}, {0}}, .entries = {{.remaining = 5, .due = 100}, {.remaining = 5, .due = 50}}, .want = {1, 1}},
        {.what = "due times compare unsigned",
         .units = {{0}}, .entries = {{.due = -1}, {.due = static_cast<int32_t>(0x80000000u)}, {.due = 100}},
         .want = {2}},
        {.what = "equal due times start in list order", .units = {{0}}, .entries = {{.due = 50}, {.job = 1, .due = 50}},
         .want = {0}, .feeds_constraint = {1}},
        {.what = "with the constraint planned, work feeding it wins equal due times",
         .units = {{0}}, .entries = {{.due = 50}, {.job = 1, .due = 50}}, .want = {1},
         .release = RELEASE_DBR_CONSTRAINT, .feeds_constraint = {1}},
        {.what = "then product priority in the same minute",
         .units = {{0}, {0}}, .entries = {{.due = 50}, {.job = 1, .due = 100}}, .want = {0, 1},
         .priorities = {0, 2, 0}},
        {.what = "without product priority the rest waits",
         .units = {{0}, {0}}, .entries = {{.due = 50}, {.job = 1, .due = 100}}, .want = {0, -1}},
        {.what = "complete acceptance needs the inputs of the remaining quantity",
         .units = {{0}}, .entries = {{.due = 100}, {.remaining = 10, .stock = 9, .due = 50}}, .want = {0},
         .acceptance = ACCEPT_COMPLETE},
        {.what = "late work first with the red-line policy",
         .units = {{0}}, .entries = {{.due = 50}, {.due = 100, .lateness = 1}}, .want = {1}, .red_line = 1},
    });
}

// Here a priority of 0 means the product is never started, unlike the other rules, where 0 is the
// ordinary default.
TEST(Dispatch, ProductPriority) {
    run_cases(DISPATCH_PRIORITY, {
        {.what = "nothing starts while every priority is 0", .units = {{0}}, .entries = {{}, {.job = 1}},
         .want = {-1}},
        {.what = "the highest priority", .units = {{0}}, .entries = {{}, {.job = 1}, {.job = 2}}, .want = {2},
         .priorities = {1, 2, 3}},
        {.what = "ties in list order", .units = {{0}}, .entries = {{.job = 1}, {.job = 2}}, .want = {0},
         .priorities = {0, 2, 2}},
    });
}

// The refresh is logged once in both cases, even when no entry qualifies and the unit stays idle.
TEST(Dispatch, BufferPenetration) {
    run_cases(DISPATCH_BUFFER, {
        {.what = "the deepest penetration after refreshing it", .units = {{0}},
         .entries = {{.penetration = 10}, {.penetration = 30}}, .want = {1}, .log = {"buffer penetration"}},
        {.what = "penetrations below the start value never start", .units = {{0}},
         .entries = {{.penetration = -20000}}, .want = {-1}, .log = {"buffer penetration"}},
    });
}

// The schedule limits which entries may start and in what order, but late work passes it by: in
// the last case entry 1 starts without being scheduled.
TEST(Dispatch, Schedule) {
    // The setup test differs from FIFO's: 50 minutes remaining against a setup of 50 is enough
    // here, and only 60 refuses. Under the critical option a head without inputs blocks entry 1
    // behind it, though that one could start.
    run_cases(DISPATCH_SCHEDULE, {
        {.what = "an entry outside the schedule waits", .units = {{0}}, .entries = {{}, {}}, .want = {1},
         .schedule = {1}},
        {.what = "as possible: any entry of the schedule may start", .units = {{0}},
         .entries = {{}, {.stock = 0}}, .want = {0}, .schedule = {1, 0}},
        {.what = "pass 1 gives a started entry one more unit", .units = {{0}, {0}},
         .entries = {{.remaining = 5}}, .want = {0, 0}, .schedule = {0}},
        {.what = "not when its remaining time is below the setup", .units = {{0}, {1}},
         .entries = {{.remaining = 5}}, .want = {0, -1}, .setup = 60, .schedule = {0}},
        {.what = "a remaining time equal to the setup is enough", .units = {{0}, {1}},
         .entries = {{.remaining = 5}}, .want = {0, 0}, .setup = 50, .schedule = {0}},
        {.what = "critical: only the head may start", .units = {{0}, {0}},
         .entries = {{.stock = 0}, {}}, .want = {-1, -1}, .schedule = {0, 1}, .option = SCHEDULE_CRITICAL},
        {.what = "critical: the head takes one more unit in pass 1", .units = {{0}, {0}, {0}},
         .entries = {{.remaining = 5}}, .want = {0, 0, -1}, .schedule = {0}, .option = SCHEDULE_CRITICAL},
        {.what = "critical: looking at the head as many times as units are active", .units = {{0}, {0}, {0}},
         .entries = {{.remaining = 5}, {}, {}}, .want = {0, -1, -1}, .schedule = {0, 1, 2},
         .option = SCHEDULE_CRITICAL},
        {.what = "late work first with the red-line policy", .units = {{0}},
         .entries = {{}, {.lateness = 3}}, .want = {1}, .red_line = 1, .schedule = {0}},
    });
}

TEST(Dispatch, ScheduleEndHandsOverOnlyUnderSomeReleasePolicies) {
    // Relies on the release policies being consecutive numbers from RELEASE_IMMEDIATE to
    // RELEASE_MANUAL.
    for (int16_t policy = RELEASE_IMMEDIATE; policy <= RELEASE_MANUAL; ++policy) {
        bool hands_over = policy == RELEASE_IMMEDIATE || policy == RELEASE_MRP || policy == RELEASE_DBR_NO_CONSTRAINT;
        std::vector<std::string> log;
        // The unit stays idle under every policy, so this log line is what tells them apart. A
        // schedule that still has entries logs nothing, as the cases above expect.
        if (hands_over) log.push_back("schedule end 0");
        run_cases(DISPATCH_SCHEDULE, {{.what = "empty schedule", .units = {{0}}, .entries = {{}}, .want = {-1},
                                       .release = policy, .log = log}});
    }
}

TEST(Dispatch, ScheduleEntryNotWaitingIsDroppedUnloaded) {
    DispatchCase c{.what = "foreign", .units = {{0}}, .entries = {{}, {}}, .want = {1}, .schedule = {0, 1}};
    DispatchFloor floor(c, DISPATCH_SCHEDULE);
    // The head of the schedule is no longer in the waiting list.
    RWaiting_WO_Data* head = floor.m->schedule.Get(0);
    // Detaching leaves the object alive, so the schedule's pointer to it stays valid during
    // dispatch(). The test deletes it at the end.
    floor.m->waiting.Detach(head);
    floor.m->dispatch();
    EXPECT_EQ(floor.taken(), c.want);
    // Only the foreign head is dropped; entry 1 stays in the schedule although it has just
    // started. The count must hold before Get(0) is read.
    ASSERT_EQ(floor.m->schedule.count(), 1);
    EXPECT_EQ(floor.m->schedule.Get(0)->record, floor.records[1]);
    delete head;
}

TEST(Dispatch, NothingHappensWithoutAnIdleUnit) {
    for (int16_t rule = DISPATCH_FIFO; rule <= DISPATCH_BUFFER; ++rule) {
        // Entry 1 could start and entry 0 has one unit unloaded, so only the lack of an idle unit
        // holds work back. The empty log shows that even the buffer rule skips its refresh then.
        DispatchCase c{.what = "all busy", .units = {{0, 0}}, .entries = {{.remaining = 2}, {}}, .want = {0}};
        DispatchFloor floor(c, rule);
        floor.m->dispatch();
        EXPECT_EQ(floor.taken(), c.want) << "rule " << rule;
        EXPECT_TRUE(floor.seam.log.empty()) << "rule " << rule;
    }
}

}  // namespace
