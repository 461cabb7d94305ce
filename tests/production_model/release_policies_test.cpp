// Raw-material release: the six policies, the marking around the constraint, the drum and the
// rope, the DBR warnings, release along a hand-made list, dispatch rules and a policy applied
// again.
#include <gtest/gtest.h>

#include "dbr_fixture.h"
#include "department/view_lists.h"
#include "production/planning/mrp_planning.h"
#include "production/planning/release_policies.h"

namespace {

// Checks at which minute raw materials go to the shop floor under six policies, and what the
// constraint's schedule and warnings make of them. Orders are created on a small model, the jobs
// around the constraint are marked, a planning function runs, and the release and dbr fields it
// wrote are compared. mark() sets the marks first and the chain numbers second; tests with their
// own DbrFixture make the same two calls or leave the marking to the model. Tables of cases build
// a fresh fixture per case, so no release carries over.
struct ReleaseTest : ::testing::Test, DbrFixture {
    void mark() {
        mark_dbr_jobs(model);
        number_constraint_chain(model);
    }
};

// The policy is set before the order is made because immediate and MRP write the release during
// creation already. The other planned policies stay at RELEASE_HELD until on_new_day, and manual
// is still held after it.
TEST_F(ReleaseTest, EachPolicyGivesNewTransportsTheirMinuteAndItsPlanningStepWritesIt) {
    struct Case {
        int16_t policy;
        int32_t created;  // BA's release minute after the creation run
        int32_t planned;  // after the day's planning step
    };
    // Due 1000 + 5 x 480 = 3400. MRP: leads of 60 on the way down, BA 4 leads early. DBR
    // without constraint: the 8-hour shipping buffer. DBR: J3's rope (start 2900 - 4 hours)
    // is the last to walk down to BA.
    const Case cases[] = {
        {RELEASE_IMMEDIATE, RELEASE_NOW, RELEASE_NOW},
        {RELEASE_MRP, 3400 - 240, 3400 - 240},
        {RELEASE_MRP_SCHEDULE, RELEASE_HELD, 3400 - 240},
        {RELEASE_DBR_NO_CONSTRAINT, RELEASE_HELD, 3400 - 480},
        {RELEASE_DBR_CONSTRAINT, RELEASE_HELD, 2900 - 240},
        {RELEASE_MANUAL, RELEASE_HELD, RELEASE_HELD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        DbrFixture f;
        f.install_planning();
        f.model.set_release_policy(c.policy);
        f.a1->mrp_lead = 60;
        for (int16_t j = 0; j < 4; ++j)
            for (int16_t i = 0; i < f.job(j).inputs.count(); ++i) f.job(j).inputs.Get(i)->mrp_lead = 60;
        f.model.after_load_data();
        RWork_Order& wo = f.order(0, 2, 5);
        ASSERT_NE(f.raw(wo, 0), nullptr);
        EXPECT_EQ(f.raw(wo, 0)->release, c.created);
        f.model.on_new_day();
        EXPECT_EQ(f.raw(wo, 0)->release, c.planned);
    }
}

// The chain number counts the constraint jobs still to come, so J3 has 0 and J2 has 1. J4 gets its
// assembly mark because it joins their output with a raw material.
TEST_F(ReleaseTest, MarksAroundTwoConstraintJobsInSeriesAndASideBranch) {
    mark();
    struct JobMarks {
        int16_t on_constraint, assembly, chain, feeds;
        // One value per input of the job. The loop below indexes it by input number, so its length
        // must match the routing.
        std::vector<int16_t> control;
    };
    const JobMarks expected[] = {
        {0, 0, 0, 1, {-1}},     // J1 feeds the constraint
        {1, 0, 1, 1, {-1}},     // J2: one more constraint job downstream
        {1, 0, 0, 0, {1}},      // J3: the last constraint job; J2 controls its input
        {0, 1, 0, 0, {1, -1}},  // J4: the constraint's route and raw BB meet
        {0, 0, 0, 0, {-1}},     // J5 of A2
    };
    for (int16_t j = 0; j < 5; ++j) {
        SCOPED_TRACE(j);
        const RJob& jb = job(j);
        EXPECT_EQ(jb.on_constraint, expected[j].on_constraint);
        EXPECT_EQ(jb.assembly_mark, expected[j].assembly);
        EXPECT_EQ(jb.chain_number, expected[j].chain);
        EXPECT_EQ(jb.feeds_constraint, expected[j].feeds);
        for (int16_t i = 0; i < jb.inputs.count(); ++i) EXPECT_EQ(jb.inputs.Get(i)->control_mark, expected[j].control[i]);
    }
    EXPECT_EQ(a1->dbr_product, 1);
    EXPECT_EQ(a2->dbr_product, 0);
    // Every input of a job of two inputs from the constraint: mark 2.
    job(3).inputs.Get(1)->kind = ITEM_JOB_OUTPUT;
    // BB's place is taken by J3's output, so both inputs of J4 now come from the constraint.
    // Marking has to run again and replace the 1 of the first run.
    job(3).inputs.Get(1)->index = 2;
    mark();
    EXPECT_EQ(job(3).assembly_mark, 2);
}

// With 20 minutes of work per job, J3 runs from 2900 to 2920 and J2 from 2780 to 2800. The A2
// order shows that work missing the constraint is released in the same run.
TEST_F(ReleaseTest, DrumRopeAndAssemblyBuffer) {
    model.set_release_policy(RELEASE_DBR_CONSTRAINT);
    mark();
    RWork_Order& wo = order(0, 2, 5);     // due 3400
    RWork_Order& other = order(1, 1, 3);  // A2, due 2440
    do_DBR_constraint(model);
    RWaiting_WO_Data* j2 = entry(1, wo);
    RWaiting_WO_Data* j3 = entry(2, wo);
    // Due at the constraint: J3 3400 - 480; J2 also a chain step of 2 hours earlier.
    EXPECT_EQ(j3->dbr_end, 3400 - 480);
    EXPECT_EQ(j3->dbr_start, 3400 - 480 - 20);
    EXPECT_EQ(j2->dbr_end, 3400 - 480 - 120);
    EXPECT_EQ(j2->dbr_start, 3400 - 480 - 120 - 20);
    EXPECT_EQ(j2->dbr_unit, 0);
    // The rope reaches 4 hours back from J3's start: 2900 - 240 = 2660. From J2's start it would
    // be 2540, so the value also shows which of the two jobs has the last word on BA.
    EXPECT_EQ(raw(wo, 0)->release, j3->dbr_start - 240);
    // BB waits for the assembly buffer: due - (8 + 2) hours.
    EXPECT_EQ(raw(wo, 1)->release, 3400 - 600);
    // A2 misses the constraint: its materials go the shipping and assembly buffers early.
    EXPECT_EQ(raw(other, 0)->release, 2440 - 600);
    ASSERT_EQ(machine(1).schedule.count(), 2);
    EXPECT_EQ(machine(1).schedule.Get(0), j2);
    EXPECT_EQ(machine(1).schedule.Get(1), j3);
    EXPECT_EQ(wo.contract, 0);
}

// Contract work stretches the buffers and the rope by half: 480 becomes 720, 240 becomes 360 and
// 600 becomes 900. The chain step between J2 and J3 stays at 120 minutes.
TEST_F(ReleaseTest, ContractWorkScalesEveryAllowanceAndANegativeRopeIsNow) {
    model.set_release_policy(RELEASE_DBR_CONSTRAINT);
    mark();
    RWork_Order& wo = order(0, 2, 5, ORDER_CONTRACT);
    do_DBR_constraint(model);
    EXPECT_EQ(wo.contract, 1);
    EXPECT_EQ(entry(2, wo)->dbr_end, 3400 - 720);
    EXPECT_EQ(entry(1, wo)->dbr_end, 3400 - 720 - 120);
    EXPECT_EQ(raw(wo, 0)->release, 3400 - 720 - 20 - 360);
    EXPECT_EQ(raw(wo, 1)->release, 3400 - 900);

    DbrFixture early;
    // At minute 100 there is less than one shipping buffer of room, so the backward calculation
    // would pass zero. The drum holds J2's start at the clock, and a rope of 240 from so early a
    // start goes negative, which is stored as RELEASE_NOW.
    early.clock.minute = 100;
    early.model.set_release_policy(RELEASE_DBR_CONSTRAINT);
    mark_dbr_jobs(early.model);
    number_constraint_chain(early.model);
    RWork_Order& now_due = early.order(0, 1, 0);
    do_DBR_constraint(early.model);
    EXPECT_EQ(early.entry(1, now_due)->dbr_start, 100);
    EXPECT_EQ(early.raw(now_due, 0)->release, RELEASE_NOW);
}

TEST_F(ReleaseTest, NoConstraintWorkOrNoConstraintMachineChangesNothing) {
    model.set_release_policy(RELEASE_DBR_CONSTRAINT);
    mark();
    RWork_Order& other = order(1, 1, 3);
    do_DBR_constraint(model);
    // Without constraint work in the model A2's material stays held, while beside an A1 order it
    // was released at 1840.
    EXPECT_EQ(raw(other, 0)->release, RELEASE_HELD);
    order(0, 1, 5);
    // The order just added does have constraint work, so from here the missing machine is what
    // stops the functions. Even the empty list puts up no message.
    model.constraint_machine = -1;
    do_DBR_constraint(model);
    set_raw_releases_according_to_list(model, {});
    EXPECT_EQ(raw(other, 0)->release, RELEASE_HELD);
    EXPECT_FALSE(check_late_constraint_wos(model, nullptr));
    EXPECT_FALSE(check_shipping_buffers(model, nullptr));
    EXPECT_TRUE(display.log.empty());
}

// Two orders share due minute 3400, so their number has to break the tie. In make to stock,
// lateness puts order 1 first despite its due of 3880; in make to order lateness does not count
// and it comes last.
TEST_F(ReleaseTest, ConstraintOrderLateFirstInMakeToStockThenDueThenNumber) {
    struct Case {
        int16_t link_mode;
        std::vector<int> order;  // J3 entries by the work orders' creation
    };
    // Work orders 0 and 2 due 3400, 1 due 3880 and late.
    const Case cases[] = {{LINK_MAKE_TO_STOCK, {1, 0, 2}}, {LINK_MAKE_TO_ORDER, {0, 2, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link_mode);
        DbrFixture f;
        f.marketing.mode = c.link_mode;
        mark_dbr_jobs(f.model);
        number_constraint_chain(f.model);
        RWork_Order* wos[3] = {&f.order(0, 1, 5), &f.order(0, 1, 6), &f.order(0, 1, 5)};
        wos[1]->lateness = 2;
        std::vector<RWaiting_WO_Data*> sorted = sorted_constraint_entries(f.model);
        std::vector<int> j3_order;
        for (RWaiting_WO_Data* e : sorted)
            for (int i = 0; i < 3; ++i)
                if (e->job == &f.job(2) && e->record->work_order == wos[i]) j3_order.push_back(i);
        EXPECT_EQ(j3_order, c.order);
        // Late work's due time at the constraint is 0 in make to stock only.
        EXPECT_EQ(f.entry(2, *wos[1])->dbr_end == 0, c.link_mode == LINK_MAKE_TO_STOCK);
    }
}

TEST_F(ReleaseTest, AnEntryTheDrumCannotPlaceIsReleasedNowAndJoinsTheDrumLast) {
    model.set_release_policy(RELEASE_DBR_CONSTRAINT);
    mark();
    RWork_Order& wo = order(0, 2, 5);
    // Zero minutes leave the drum nothing to place, so J3 keeps its due time but gets -1 as unit
    // and start.
    job(2).minutes_per_unit = 0.0f;  // J3 takes no time
    do_DBR_constraint(model);
    RWaiting_WO_Data* j3 = entry(2, wo);
    EXPECT_EQ(j3->dbr_unit, -1);
    EXPECT_EQ(j3->dbr_start, -1);
    EXPECT_EQ(j3->dbr_end, 3400 - 480);
    // J2 was placed and by itself would give 2780 - 240 = 2540; the unplaced J3 overrides that.
    EXPECT_EQ(raw(wo, 0)->release, RELEASE_NOW);
    ASSERT_EQ(machine(1).schedule.count(), 2);
    EXPECT_EQ(machine(1).schedule.Get(1), j3);
    // A start of -1 means not placed. Read as a minute, it would count as very late.
    EXPECT_FALSE(check_late_constraint_wos(model, nullptr));
}

// An entry is late when its start lies before now plus the red line, 1000 + 60 = 1060. Begun days
// count: 560 minutes are one day of 480 and part of a second, so 2, and a single minute gives 1.
TEST_F(ReleaseTest, LateConstraintWorkCountsDaysOf480Minutes) {
    struct Case {
        const char* name;
        int32_t dbr_start;
        uint16_t remaining;
        int32_t kits;
        bool late;
        int16_t lateness;
    };
    model.red_line_hours = 1;
    const Case cases[] = {
        {"560 minutes before now", 1000 + 60 - 560, 2, 0, true, 2},
        {"just before now", 1000 + 60 - 1, 2, 0, true, 1},
        {"not yet", 1000 + 60, 2, 0, false, 0},
        {"remaining 1 is never late", 0, 1, 0, false, 0},
        {"not placed", -1, 2, 0, false, 0},
        {"kits at hand", 0, 2, 2, false, 0},
    };
    mark();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DbrFixture f;
        f.model.red_line_hours = 1;
        f.model.set_release_policy(RELEASE_DBR_CONSTRAINT);
        mark_dbr_jobs(f.model);
        number_constraint_chain(f.model);
        RWork_Order& wo = f.order(0, 2, 5);
        RWaiting_WO_Data* e = f.entry(2, wo);
        e->dbr_start = c.dbr_start;
        e->record->remaining = c.remaining;
        // Kits from J2 waiting in J3's store suppress the warning, even for a start of 0.
        if (c.kits) f.job(2).add_to_store(&wo, ITEM_JOB_OUTPUT, 1, c.kits, e->record->pos);
        // Takes J2's entry out of the check, so that J3 alone can add to the list.
        f.entry(1, wo)->dbr_start = -1;
        RedListItemList list(VIEW_LIST_LIMIT, VIEW_LIST_GROWTH, 1, "list");
        EXPECT_EQ(check_late_constraint_wos(f.model, &list), c.late);
        EXPECT_EQ(wo.lateness, c.lateness);
        ASSERT_EQ(list.count(), c.late ? 1 : 0);
        if (c.late) {
            EXPECT_EQ(list.Get(0)->text, wo.name);
            EXPECT_EQ(list.Get(0)->work_order, static_cast<uint16_t>(wo.number));
            EXPECT_EQ(list.Get(0)->kind, WARNING_LATE_CONSTRAINT_WORK_ORDER);
        }
        f.job(2).store.RemoveAll();
    }
}

// The buffer left is the due time minus the last constraint job's end. An end of 3160 leaves
// exactly half, 240, and passes; 3161 leaves 239 and warns. J2's end at 3400 leaves nothing but is
// not looked at.
TEST_F(ReleaseTest, ShippingBufferWarnsBelowHalfItsAllowanceAtTheLastConstraintJob) {
    mark();
    RWork_Order& wo = order(0, 2, 5);  // due 3400, allowance 480
    RedListItemList list(VIEW_LIST_LIMIT, VIEW_LIST_GROWTH, 1, "list");
    entry(1, wo)->dbr_end = 3400;  // J2 is not the last constraint job
    entry(2, wo)->dbr_end = 3400 - 240;
    EXPECT_FALSE(check_shipping_buffers(model, &list));
    entry(2, wo)->dbr_end = 3400 - 239;
    EXPECT_TRUE(check_shipping_buffers(model, &list));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.Get(0)->text, "Click for full list");
    EXPECT_EQ(list.Get(0)->kind, WARNING_SHIPPING_BUFFER_LOW);
    EXPECT_EQ(list.Get(0)->work_order, uint16_t{0});
}

// Each listed order brings 20 minutes of constraint work. Material goes out now until the running
// total fills the buffer; after that a release waits until the constraint has worked off enough to
// make room.
TEST_F(ReleaseTest, ReleaseAlongTheTraineesList) {
    model.set_release_policy(RELEASE_DBR_CONSTRAINT);
    model.constraint_buffer = 1;  // half: 30 minutes, whole: 60
    mark();
    std::vector<RWork_Order*> wos;
    for (int i = 0; i < 5; ++i) wos.push_back(&order(0, 2, 5));
    RWork_Order& other = order(1, 1, 3);
    std::vector<RWaiting_WO_Data*> list;
    for (RWork_Order* wo : wos) list.push_back(entry(1, *wo));

    set_raw_releases_according_to_list(model, {});
    EXPECT_EQ(display.log, std::vector<std::string>{"text No work orders for constraint at 30,30"});
    EXPECT_EQ(raw(*wos[0], 0)->release, RELEASE_HELD);

    // Without a kit the start-up ends after the first entry; the rest waits for a full buffer.
    set_raw_releases_according_to_list(model, list);
    EXPECT_EQ(raw(*wos[0], 0)->release, RELEASE_NOW);
    EXPECT_EQ(raw(*wos[1], 0)->release, RELEASE_NOW);  // 20 + 20: not full yet
    EXPECT_EQ(raw(*wos[2], 0)->release, RELEASE_NOW);  // 60: now full
    // The three orders before it hold 60 minutes, so the constraint reaches this one at 1060, and
    // a 60-minute buffer puts its release at 1000. The next has 80 minutes before it and goes at
    // 1020.
    EXPECT_EQ(raw(*wos[3], 0)->release, 1000 + 60 - 60);
    EXPECT_EQ(raw(*wos[4], 0)->release, 1000 + 80 - 60);
    EXPECT_EQ(raw(*wos[0], 1)->release, 3400 - 600);  // the assembly buffer
    EXPECT_EQ(raw(other, 0)->release, RELEASE_NOW);   // held ones go now

    // With kits the start-up runs until half the buffer: the third entry (60 minutes) ends it.
    for (RWork_Order* wo : wos) raw(*wo, 0)->release = RELEASE_HELD;
    for (RWaiting_WO_Data* e : list) job(1).add_to_store(e->record->work_order, ITEM_JOB_OUTPUT, 0, 2, e->record->pos);
    model.constraint_buffer = 2;  // half 60, whole 120
    set_raw_releases_according_to_list(model, list);
    EXPECT_EQ(raw(*wos[2], 0)->release, RELEASE_NOW);  // start-up to 60
    EXPECT_EQ(raw(*wos[3], 0)->release, RELEASE_NOW);  // 80: not full
    EXPECT_EQ(raw(*wos[4], 0)->release, RELEASE_NOW);  // 100
    job(1).store.RemoveAll();
}

TEST_F(ReleaseTest, AnEntryTheRopeCannotPlaceGoesNowAndLeavesTheBufferAsItWas) {
    model.set_release_policy(RELEASE_DBR_CONSTRAINT);
    model.constraint_buffer = 1;
    mark();
    std::vector<RWork_Order*> wos;
    for (int i = 0; i < 5; ++i) wos.push_back(&order(0, 2, 5));
    std::vector<RWaiting_WO_Data*> list = {entry(1, *wos[0]), entry(1, *wos[1]), entry(1, *wos[2]), entry(2, *wos[3]),
                                           entry(1, *wos[4])};
    job(2).minutes_per_unit = 0.0f;  // J3 takes no time: the table cannot place wos[3]'s entry
    set_raw_releases_according_to_list(model, list);
    EXPECT_EQ(raw(*wos[3], 0)->release, RELEASE_NOW);
    // In the test before, the fourth order added 20 minutes and the fifth went at 1020. Here the
    // fourth adds nothing, so the fifth still has 60 minutes before it.
    EXPECT_EQ(raw(*wos[4], 0)->release, 1000 + 60 - 60);  // the buffer was full before it and still is
}

// The order names a job and has -1 for the product, so the buffer must be found through the job:
// J4 belongs to A1, whose 5 hours give due - 300.
TEST_F(ReleaseTest, AJobItemWorkOrderReadsItsJobsProduct) {
    model.set_release_policy(RELEASE_DBR_NO_CONSTRAINT);
    a1->shipping_buffer = 5;
    model.add_order(-1, 3, 2, ORDER_DEMAND, WO_CLASS_JOB_ITEM, 5);  // J4's own output
    model.create_work_orders(1);
    RWork_Order& wo = *model.work_order_list.Get(0);
    ASSERT_EQ(wo.item_class, WO_CLASS_JOB_ITEM);
    release_dbr_no_constraint(model);
    EXPECT_EQ(raw(wo, 1)->release, wo.due - 300);
}

// DISPATCH_SCHEDULE toggles machine by machine: one already on it returns to its saved rule,
// another saves its rule and switches. FIFO is set outright, with the rule before saved.
TEST_F(ReleaseTest, DispatchRulesToggleScheduleAndKeepTheRuleBefore) {
    machine(0).dispatch_rule = DISPATCH_EDD;
    machine(1).dispatch_rule = DISPATCH_SCHEDULE;
    machine(1).saved_rule = DISPATCH_PRIORITY;
    set_all_dispatch_rules(model, DISPATCH_SCHEDULE);
    EXPECT_EQ(machine(0).dispatch_rule, DISPATCH_SCHEDULE);
    EXPECT_EQ(machine(0).saved_rule, DISPATCH_EDD);
    EXPECT_EQ(machine(1).dispatch_rule, DISPATCH_PRIORITY);
    set_all_dispatch_rules(model, DISPATCH_SCHEDULE);
    EXPECT_EQ(machine(0).dispatch_rule, DISPATCH_EDD);
    EXPECT_EQ(machine(1).dispatch_rule, DISPATCH_SCHEDULE);
    set_all_dispatch_rules(model, DISPATCH_FIFO);
    EXPECT_EQ(machine(1).dispatch_rule, DISPATCH_FIFO);
    EXPECT_EQ(machine(1).saved_rule, DISPATCH_SCHEDULE);
}

// The order is created under the manual policy so that BA starts out held. MRP leaves it held,
// since that policy writes the release at creation; the MRP schedule gives the due minute itself
// because the leads are 0.
TEST_F(ReleaseTest, ReapplyingAPolicy) {
    struct Case {
        int16_t policy;
        int32_t ba_release;
    };
    const Case cases[] = {
        {RELEASE_IMMEDIATE, RELEASE_NOW},  {RELEASE_MRP, RELEASE_HELD},
        {RELEASE_MRP_SCHEDULE, 3400},      {RELEASE_DBR_NO_CONSTRAINT, 3400 - 480},
        {RELEASE_DBR_CONSTRAINT, 2660},    {RELEASE_MANUAL, RELEASE_HELD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        DbrFixture f;
        f.model.set_release_policy(RELEASE_MANUAL);
        f.model.default_mrp_lead_time = 0;
        f.model.common_part_work_orders = 1;
        f.machine(0).schedule_option = SCHEDULE_CRITICAL;
        RWork_Order& wo = f.order(0, 2, 5);
        f.model.set_release_policy(c.policy);
        reapply_release_policy(f.model);
        EXPECT_EQ(f.raw(wo, 0)->release, c.ba_release);
        // Each of these three changes belongs to one policy. The other five must leave the setting
        // as it was, and mrp_time at -1.
        EXPECT_EQ(f.machine(0).schedule_option, c.policy == RELEASE_MRP ? SCHEDULE_AS_POSSIBLE : SCHEDULE_CRITICAL);
        EXPECT_EQ(f.model.common_part_work_orders, c.policy == RELEASE_DBR_CONSTRAINT ? 0 : 1);
        EXPECT_EQ(f.entry(3, wo)->mrp_time != -1, c.policy == RELEASE_MRP_SCHEDULE);
    }
}

// The first application clears first_use, so the second adds no message to the log.
TEST_F(ReleaseTest, TheSchedulesOptionsAreHandedOverOnTheConstraintsFirstUseOnly) {
    model.set_release_policy(RELEASE_DBR_CONSTRAINT);
    model.default_mrp_lead_time = 45;
    reapply_release_policy(model);
    reapply_release_policy(model);
    EXPECT_EQ(display.log, std::vector<std::string>{"schedules options 1"});
    EXPECT_EQ(model.selected_machine, 1);
    EXPECT_EQ(machine(1).first_use, 0);
    // The default lead reaches the product and the inputs made by other jobs, but not J1's raw
    // material.
    EXPECT_EQ(a1->mrp_lead, 45);
    EXPECT_EQ(job(1).inputs.Get(0)->mrp_lead, 45);
    EXPECT_EQ(job(0).inputs.Get(0)->mrp_lead, 0);  // raw materials keep theirs
    EXPECT_EQ(job(2).on_constraint, 1);
}

// The buffer is in hours per product: A2's 3 give 2440 - 180 = 2260, A1's 8 give 2920. BB gets no
// assembly buffer here; the constraint policy would release it at 2800.
TEST_F(ReleaseTest, DbrWithoutConstraintReleasesAShippingBufferBeforeDue) {
    model.set_release_policy(RELEASE_DBR_NO_CONSTRAINT);
    a2->shipping_buffer = 3;
    RWork_Order& wo = order(1, 1, 3);
    RWork_Order& a1_work = order(0, 1, 5);
    release_dbr_no_constraint(model);
    EXPECT_EQ(raw(wo, 0)->release, 2440 - 180);
    EXPECT_EQ(raw(a1_work, 1)->release, 3400 - 480);
}

}  // namespace
