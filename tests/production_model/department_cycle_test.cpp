// The department's calendar steps: what each runs and in which order, the yearly utilisation
// mean, the extra-shift period and the purchase of machine units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_fixture.h"
#include "production/floor/r_unit.h"
#include "production/transport.h"

namespace {

// Records the hooks and the view's redraws into one list, with what the model held at the
// moment of each call where that shows the order.
class Recorder : public CycleHooks, public ProductionDisplay {
public:
    // Keeps references, not copies, so the fixture and the list must both outlive the recorder.
    Recorder(ModelFixture& f, std::vector<std::string>& log) : m_f(f), m_log(log) {}

    // The state suffix is taken at the moment of the call, so the entry shows how far the day step
    // had got when this hook ran.
    void create_forecast_orders() override { m_log.push_back("forecast" + state()); }
    // Does more than record: it puts a real replenishment order of 2 units of product 0 into the
    // model, with market -1 for no market. Returning true tells the caller that something was
    // ordered, so the minute test can follow that order through to its material moves.
    bool check_reorder_points() override {
        m_log.push_back("reorder");
        m_f.model.add_order(-1, 0, 2, ORDER_REPLENISHMENT, WO_CLASS_PRODUCT, 7);
        return true;
    }
    void do_MRP() override { m_log.push_back("mrp" + state()); }
    void release_dbr_no_constraint() override { m_log.push_back("dbr"); }
    void do_DBR_constraint() override { m_log.push_back("dbr constraint"); }
    void check_late_constraint_wos() override { m_log.push_back("late constraint"); }
    void report_late_items() override { m_log.push_back("late items"); }
    void redraw_total_load() override { m_log.push_back("total load"); }

    bool is_active() const override { return true; }
    void redraw_unit_rows(RMachine& machine) override { m_log.push_back("rows " + machine.name); }
    void redraw_machine_box(RMachine& machine) override { m_log.push_back("box " + machine.name); }

    // A raw-material job tried before the day, whose daily try the transport's day step frees.
    RTransport_Job* tried_yesterday = nullptr;

private:
    // Builds the suffix from the live model, for example " wo 0 tried 1". The "tried" part appears
    // only when a test has set tried_yesterday; the other tests therefore expect a plain " wo 0".
    std::string state() const {
        std::string s = " wo " + std::to_string(m_f.model.work_order_list.count());
        if (tried_yesterday) s += " tried " + std::to_string(tried_yesterday->issued_today);
        return s;
    }
    ModelFixture& m_f;
    std::vector<std::string>& m_log;
};

// Sends the clock's, purchasing's and recorder's entries to one list, so a shift change or a
// material move can be placed in order against hooks and redraws. A comparison of that one list is
// then a check of the whole sequence.
struct CycleFixture : ModelFixture {
    CycleFixture() : recorder(*this, log) {
        build_company();
        clock.trace = &log;
        purchasing.trace = &log;
        model.set_hooks(&recorder);
        model.set_display(&recorder);
    }
    // The model lives in the base class and is destroyed after this class's members, so it must
    // let go of the recorder before the recorder is gone.
    ~CycleFixture() {
        model.set_display(nullptr);
        model.set_hooks(nullptr);
    }
    // Must stay declared before the recorder, which takes a reference to it on construction;
    // members are built in this order and destroyed in the reverse one.
    std::vector<std::string> log;
    Recorder recorder;
};

// Sets up every daily step at once: a new week under the forecast link for the forecast hook, a
// schedule policy for the MRP hook and a one-day extra-shift period for the clock entry. The
// return value of 1 is the "never holds" of the name.
TEST(DepartmentCycleTest, DayStepRunsItsStepsInOrderAndNeverHolds) {
    CycleFixture f;
    f.marketing.mode = LINK_FORECAST;
    f.clock.new_week = true;
    f.model.set_release_policy(RELEASE_MRP_SCHEDULE);
    f.model.extra_shift_from = f.clock.date;
    f.model.extra_shift_to = f.clock.date;
    // Handed to the transport's job list below and not deleted here; the test keeps the pointer
    // just to watch issued_today.
    auto* held = new RTransport_Job;
    held->source_kind = SOURCE_RAW_MATERIAL;
    held->quantity = 1;
    held->release = RELEASE_HELD;
    f.model.transport().add_job(held);
    held->issued_today = 1;
    f.recorder.tried_yesterday = held;
    // One order waiting to become work. It is the probe for the creation run: the count of work
    // orders is 0 before that run and 1 after it.
    f.model.add_order(0, 0, 4, ORDER_FORECAST, WO_CLASS_PRODUCT, 3);

    EXPECT_EQ(f.model.on_new_day(), 1);
    // Between the two hooks the count goes from "wo 0" to "wo 1" and the held job from "tried 1"
    // to "tried 0", so the transport's day step and the creation run both lie after the forecast
    // and before MRP. The extra shift is checked last, after the late items.
    const std::vector<std::string> expected = {"forecast wo 0 tried 1", "mrp wo 1 tried 0", "rows M0", "rows M1",
                                               "late items", "shift 2"};
    EXPECT_EQ(f.log, expected);
}

TEST(DepartmentCycleTest, ForecastOrdersOnANewWeekOrMonthOfTheForecastLinkOnly) {
    struct Case {
        int16_t link;
        bool week, month, forecast;
    };
    // Either calendar flag is enough, but the link mode must be the forecast one: make to stock
    // gets no call even with both flags set.
    const Case cases[] = {
        {LINK_FORECAST, true, false, true},       {LINK_FORECAST, false, true, true},
        {LINK_FORECAST, false, false, false},     {LINK_MAKE_TO_STOCK, true, true, false},
        {LINK_MAKE_TO_ORDER, true, false, false},
    };
    for (const Case& c : cases) {
        CycleFixture f;
        f.marketing.mode = c.link;
        f.clock.new_week = c.week;
        f.clock.new_month = c.month;
        f.model.on_new_day();
        // The hook's entry carries a state suffix, so this matches its beginning: rfind with
        // position 0 is a starts-with test. The emptiness check guards front().
        const bool called = !f.log.empty() && f.log.front().rfind("forecast", 0) == 0;
        EXPECT_EQ(called, c.forecast) << "link " << c.link << " week " << c.week << " month " << c.month;
    }
}

TEST(DepartmentCycleTest, ReleasePolicyPicksTheDailyPlanning) {
    // Under "MRP" the planning comes with the day's work-order creation run, not after it.
    const std::pair<int16_t, const char*> cases[] = {{RELEASE_IMMEDIATE, ""},
                                                     {RELEASE_MRP, "mrp wo 0"},
                                                     {RELEASE_MRP_SCHEDULE, "mrp wo 0"},
                                                     {RELEASE_DBR_NO_CONSTRAINT, "dbr"},
                                                     {RELEASE_DBR_CONSTRAINT, "dbr constraint"},
                                                     {RELEASE_MANUAL, ""}};
    // A fresh fixture for each policy keeps one policy's entries out of the next one's log. No
    // orders exist, so the MRP entries end in "wo 0".
    for (const auto& [policy, step] : cases) {
        CycleFixture f;
        f.model.set_release_policy(policy);
        f.model.on_new_day();
        std::vector<std::string> expected;
        // An empty step stands for a policy that calls no planning hook, and nothing is put in
        // front of the common entries.
        if (*step) expected.push_back(step);
        // These three follow under every policy in the table, so the planning entry, where there
        // is one, has to come first.
        for (const char* rest : {"rows M0", "rows M1", "late items"}) expected.push_back(rest);
        EXPECT_EQ(f.log, expected) << "policy " << policy;
    }
}

// Tells the hour step from the minute step by where the redraws fall. With the hourly display the
// rows come before the material moves, as part of the hour step; with the every-minute display
// they come after the moves, with the machines.
TEST(DepartmentCycleTest, MinuteStepRunsTheHourFirstThenTransportThenMachines) {
    struct Case {
        const char* name;
        int16_t hour, minute;
        int16_t policy;
        int16_t display;
        bool total_load;
        bool work_waiting;
        std::vector<std::string> expected;
    };
    // At nine the hook orders 2 units and the moves are BB -2 and BA -8; the waiting work of 1
    // unit gives BB -1 and BA -4, so a unit of product 0 takes 1 BB and 4 BA. The cases at 10:00
    // and 8:00 also show that no reorder check runs at those hours.
    const Case cases[] = {
        {"reorder at nine, its work order's materials issued in the same minute", 9, 0, RELEASE_IMMEDIATE,
         DISPLAY_HOURLY, false, false,
         {"reorder", "rows M0", "rows M1", "move BB -2 mode 1", "move BA -8 mode 1"}},
        {"late constraint work orders checked under the constraint policy", 10, 0, RELEASE_DBR_CONSTRAINT,
         DISPLAY_HOURLY, false, false, {"late constraint", "rows M0", "rows M1"}},
        {"no hour step within the hour", 10, 30, RELEASE_DBR_CONSTRAINT, DISPLAY_HOURLY, false, false, {}},
        {"machines step after the transport", 10, 30, RELEASE_IMMEDIATE, DISPLAY_EVERY_MINUTE, false, true,
         {"move BB -1 mode 1", "move BA -4 mode 1", "rows M0", "rows M1"}},
        {"total load redrawn at the day's first minute", 8, 0, RELEASE_IMMEDIATE, DISPLAY_DAILY, true, false,
         {"total load"}},
        {"total load not redrawn later in the day", 8, 1, RELEASE_IMMEDIATE, DISPLAY_DAILY, true, false, {}},
    };
    for (const Case& c : cases) {
        CycleFixture f;
        f.model.set_release_policy(c.policy);
        f.model.display_frequency_setting = c.display;
        f.model.total_load_view = c.total_load ? 1 : 0;
        // Turns a one-unit order into a work order before the minute is run, so that the transport
        // has material to issue in that minute.
        if (c.work_waiting) {
            f.model.add_order(0, 0, 1, ORDER_DEMAND, WO_CLASS_PRODUCT, 2);
            f.model.create_work_orders(1);
        }
        // Set after the work has been created, so the step under test is the one that sees this
        // time of day.
        f.clock.date.hour = c.hour;
        f.clock.date.minute = c.minute;
        f.model.on_minute();
        // Compares the whole list, so an empty expectation proves that no hook, redraw, material
        // move or shift change happened in that minute.
        EXPECT_EQ(f.log, c.expected) << c.name;
    }
}

// Uses the plain fixture, which installs no hooks here, and picks the settings under which the
// tests above see hooks called: forecast link, new week, constraint policy and nine o'clock. The
// steps must get past each missing hook without creating orders or work.
TEST(DepartmentCycleTest, WithoutHooksTheStepsStillRunAndPlanNothing) {
    ModelFixture f;
    f.build_company();
    f.model.set_release_policy(RELEASE_DBR_CONSTRAINT);
    f.marketing.mode = LINK_FORECAST;
    f.clock.new_week = true;
    EXPECT_EQ(f.model.on_new_day(), 1);
    f.clock.date.hour = 9;
    f.model.on_minute();
    EXPECT_EQ(f.model.work_order_list.count(), 0);
    EXPECT_EQ(f.model.orders.count(), 0);
}

TEST(DepartmentCycleTest, MonthStepAveragesUtilisationInJanuaryOnly) {
    struct Case {
        int16_t month;
        bool machines;
        float average;
        uint16_t count_after;
    };
    // One earlier machine-month of 0.5; this month M0 worked 0.75 and M1 0.25 of its minutes.
    const Case cases[] = {
        {1, true, 0.5f, 0},
        {5, true, 0.75f, 3},
        {1, false, 0.5f, 0},
    };
    // January takes the mean of 0.5, 0.75 and 0.25, which is 0.5, and restarts the count at 0. In
    // May the three figures stay collected with count 3; the 0.75 returned there is not their
    // mean. Without machines January averages the single earlier 0.5.
    for (const Case& c : cases) {
        ModelFixture f;
        if (c.machines) {
            f.build_company();
            // A machine's utilisation is its production minutes over production plus idle: 300 /
            // 400 = 0.75 for M0 and 100 / 400 = 0.25 for M1.
            f.model.machine_list.Get(0)->production_minutes = 300;
            f.model.machine_list.Get(0)->idle_minutes = 100;
            f.model.machine_list.Get(1)->production_minutes = 100;
            f.model.machine_list.Get(1)->idle_minutes = 300;
        }
        f.model.add_utilisation(0.5f);
        f.clock.date.month = c.month;
        f.model.on_new_month();
        EXPECT_FLOAT_EQ(f.model.get_average_utilisation(), c.average) << "month " << c.month;
        EXPECT_EQ(f.model.utilisation_count, c.count_after);
    }

    // A January with no machine-month at all leaves the empty mean's mark; asked for it, the
    // department measures this month instead (no machine ran: 0.75).
    ModelFixture empty;
    empty.clock.date.month = 1;
    empty.model.on_new_month();
    // Reads the field itself, because the getter on the next line answers with a measured figure
    // in place of the mark. The mark is 2 to the power of 31, which a float holds exactly, so
    // plain equality works.
    EXPECT_EQ(empty.model.average_utilisation, 2147483648.0f);
    EXPECT_EQ(empty.model.get_average_utilisation(), 0.75f);
}

// Starts each counter at a value that differs from the one expected afterwards, so a counter the
// month step left alone would fail.
TEST(DepartmentCycleTest, MonthStepRestartsTheMonthsCounters) {
    ModelFixture f;
    f.build_company();
    f.model.wo_planning_frequency = WO_PLAN_DAY_OF_MONTH;
    f.model.wo_planning_interval = 0;
    f.model.week_of_month = 4;
    f.model.extra_shift_days = 6;
    f.model.on_new_month();
    EXPECT_EQ(f.model.wo_planning_interval, 1);  // planning pending again
    EXPECT_EQ(f.model.week_of_month, 0);
    EXPECT_EQ(f.model.extra_shift_days, 0);
    // Every product, end product and part alike, must start the month with a single block end in
    // its lead times.
    for (int16_t p = 0; p < f.model.product_list.count(); ++p)
        EXPECT_EQ(f.model.product_list.Get(p)->lead_times.block_ends.count(), 1);

    // The month step leaves the week at 0 and the week step raises it, so the first week of a
    // month is number 1. A month step that reset it to 1 would make this 2.
    f.model.on_new_week();
    EXPECT_EQ(f.model.week_of_month, 1);
}

// In the 8-hour scenario the shift goes to 2 on the 3rd with 0 days counted, since a day is
// counted at the check after it. The counts are 1 on the 4th, 2 on the 5th and 3 on the 6th, when
// the shift returns to 0 and the period is cleared. Longer scenarios keep their shift and count
// nothing, yet their period is cleared on the same day.
TEST(DepartmentCycleTest, ExtraShiftFollowsItsPeriodByTheScenariosShiftMode) {
    struct Day {
        int16_t shift;
        int16_t counted;
        bool period_set;
    };
    struct Case {
        const char* name;
        int16_t scenario_mode;
        std::vector<Day> days;  // after the check of the 2nd to the 7th
    };
    // The period runs from Tuesday the 3rd to Thursday the 5th, both at 08:00.
    const Case cases[] = {
        {"8-hour scenario",
         SHIFT_8_HOURS,
         {{0, 0, true}, {2, 0, true}, {2, 1, true}, {2, 2, true}, {0, 3, false}, {0, 3, false}}},
        {"24-hour scenario",
         SHIFT_24_HOURS,
         {{1, 0, true}, {1, 0, true}, {1, 0, true}, {1, 0, true}, {1, 0, false}, {1, 0, false}}},
        {"16-hour scenario",
         SHIFT_16_HOURS,
         {{2, 0, true}, {2, 0, true}, {2, 0, true}, {2, 0, true}, {2, 0, false}, {2, 0, false}}},
    };
    for (const Case& c : cases) {
        ModelFixture f;
        // The clock starts in the scenario's own mode, which is also the mode it must be back in
        // once the period has ended.
        f.clock.shift = c.scenario_mode;
        f.model.scenario_shift_mode = c.scenario_mode;
        f.model.extra_shift_from = SimTime{126, 3, 3, 8, 0};
        f.model.extra_shift_to = SimTime{126, 3, 5, 8, 0};
        // One model goes through all six days, so each expectation builds on the checks before it;
        // the days cannot be run singly or in another order.
        for (size_t d = 0; d < c.days.size(); ++d) {
            f.clock.date = SimTime{126, 3, static_cast<int16_t>(2 + d), 8, 0};
            f.model.check_extra_shift();
            EXPECT_EQ(f.clock.shift, c.days[d].shift) << c.name << " day " << 2 + d;
            EXPECT_EQ(f.model.extra_shift_days, c.days[d].counted) << c.name << " day " << 2 + d;
            // A start year of 0 is how the model marks that no period is set.
            EXPECT_EQ(f.model.extra_shift_from.year != 0, c.days[d].period_set) << c.name << " day " << 2 + d;
        }
    }
}

// The check comes at 11:20, after the period's 08:00 start. The longer shift must apply from this
// check on, but no day is counted yet because none has been completed.
TEST(DepartmentCycleTest, ExtraShiftSetMidDayStartsAtOnce) {
    ModelFixture f;
    f.clock.date = SimTime{126, 3, 3, 11, 20};
    f.model.extra_shift_from = SimTime{126, 3, 3, 8, 0};
    f.model.extra_shift_to = SimTime{126, 3, 4, 8, 0};
    f.model.check_extra_shift();
    EXPECT_EQ(f.clock.shift, SHIFT_16_HOURS);
    EXPECT_EQ(f.model.extra_shift_days, 0);
}

TEST(DepartmentCycleTest, MachineUnitsAreBoughtUpToTheMachinesLimit) {
    struct Case {
        uint8_t max_units;
        int16_t bought;
    };
    // The machine has one unit; at most max_units and never more than four.
    const Case cases[] = {{2, 1}, {6, 3}, {1, 0}, {0, 0}};
    // Starting from one unit, a limit of 2 leaves room for 1 more, and a limit of 6 is cut to four
    // units and leaves room for 3. Limits of 1 and 0 leave no room.
    for (const Case& c : cases) {
        ModelFixture f;
        f.build_company();
        RMachine& m0 = *f.model.machine_list.Get(0);
        m0.max_units = c.max_units;
        m0.unit_price = 260000;
        m0.delivery_months = 3;
        int16_t bought = 0;
        // Five attempts are more than any case allows, so every case also runs into refusals, and
        // the loop counts the purchases that succeeded.
        for (int i = 0; i < 5; ++i) bought = static_cast<int16_t>(bought + (f.model.buy_machine_unit(0) ? 1 : 0));
        EXPECT_EQ(bought, c.bought) << "max " << int(c.max_units);
        EXPECT_EQ(m0.units.count(), 1 + c.bought);
        // One booking for each unit bought: a refused attempt must leave no entry with finance.
        EXPECT_EQ(f.finance.log.size(), static_cast<size_t>(c.bought));
        // Units on order do not work yet, so the active count stays at the one original unit
        // however many were bought.
        EXPECT_EQ(m0.active_units, 1);
        for (int16_t u = 1; u < m0.units.count(); ++u) {
            const RUnit& unit = *m0.units.Get(u);
            EXPECT_EQ(unit.state, UNIT_ON_ORDER);
            // The slot is 1 for each bought unit and does not follow its index in the list, even
            // when three are on order.
            EXPECT_EQ(unit.slot, 1);
            EXPECT_EQ(unit.countdown, 3);
            // A new unit takes over the first unit's current and last job, so it arrives set up
            // for the same work.
            EXPECT_EQ(unit.job, m0.units.Get(0)->job);
            EXPECT_EQ(unit.last_job, m0.units.Get(0)->last_job);
        }
        // The log is empty when nothing was bought, so its first entry may be read only here. It
        // holds the price as a negative amount and the delivery months as the delay.
        if (c.bought > 0) {
            EXPECT_EQ(f.finance.log[0], "-260000 in 3");
        }
    }
}

// The month step counts the delivery down from 2: after the first month the unit is still on
// order, and after the second it is active and idle.
TEST(DepartmentCycleTest, ABoughtUnitEntersServiceAfterItsDeliveryMonths) {
    ModelFixture f;
    f.build_company();
    RMachine& m1 = *f.model.machine_list.Get(1);
    m1.delivery_months = 2;
    ASSERT_TRUE(f.model.buy_machine_unit(1));
    f.model.on_new_month();
    EXPECT_EQ(m1.active_units, 1);
    f.model.on_new_month();
    EXPECT_EQ(m1.active_units, 2);
    EXPECT_EQ(m1.units.Get(1)->state, UNIT_IDLE);
}

TEST(DepartmentCycleTest, AUnitForAMachineWithoutUnitsIsSetUpForNoJob) {
    ModelFixture f;
    f.build_company();
    RMachine& m = f.add_machine("M2", 0);
    // Removing the unit from the list does not touch the separate active count, which is why that
    // is set to 0 by hand on the next line.
    m.units.DeleteAt(0);
    m.active_units = 0;
    ASSERT_TRUE(f.model.buy_machine_unit(2));
    EXPECT_EQ(m.units.Get(0)->job, nullptr);
    // With no first unit to copy from, the two fields differ: the current job is a null pointer,
    // while the last job is the special unit_no_job marker. Code that compares last jobs must use
    // the marker and not null.
    EXPECT_EQ(m.units.Get(0)->last_job, unit_no_job);
    // The company now has machines 0 to 2, so 3 is the first index past the end. Indexes outside
    // the list are refused on both sides.
    EXPECT_FALSE(f.model.buy_machine_unit(3));
    EXPECT_FALSE(f.model.buy_machine_unit(-1));
}

}  // namespace

namespace {

// With a limit of 4 and one unit there is room to buy, so the refusal comes from finance alone.
// The log still shows the attempt, which means the booking is asked for before the unit is added
// and a failed one leaves the machine unchanged.
TEST(DepartmentCycleTest, AUnitFinanceCannotBookIsNotAdded) {
    ModelFixture f;
    f.build_company();
    RMachine& m0 = *f.model.machine_list.Get(0);
    m0.max_units = 4;
    m0.unit_price = 260000;
    m0.delivery_months = 3;
    f.finance.books = false;
    EXPECT_FALSE(f.model.buy_machine_unit(0));
    EXPECT_EQ(m0.units.count(), 1);
    EXPECT_EQ(f.finance.log, (std::vector<std::string>{"-260000 in 3"}));
}

}  // namespace
