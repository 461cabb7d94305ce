// What the production commands change after their dialogs: manual scheduling, schedule end,
// the extra shift and assemble to order, and the calls that reach the commands from the
// machines and from Marketing.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "production/dialogs/policy_dialogs.h"
#include "production/dialogs/raw_material_release_dlg.h"
#include "production/floor/r_machine.h"

namespace {

class ProductionCommands : public CommandFixture {
protected:
    // A default-made entry will do, because these tests need the waiting list to be non-empty and
    // don't look at what is in it.
    void give_waiting_work(int16_t machine) {
        m().machine_list.Get(machine)->waiting.Append(new RWaiting_WO_Data{});
    }
};

TEST_F(ProductionCommands, ManualSchedulingAppliesOnlyOptionsZeroAndOne) {
    give_waiting_work(1);
    m().constraint_machine = 0;
    struct Case {
        int code;
        int32_t option;
        int16_t expected;
    };
    // Option 0 with OK changes the machine. Where the option is -1 or 2, or the dialog is
    // cancelled, the expected 1 is the value set at the top of the loop, left as it was.
    const Case cases[] = {{plat::IDOK, 0, 0}, {plat::IDOK, 1, 1}, {plat::IDOK, -1, 1},
                          {plat::IDOK, 2, 1}, {plat::IDCANCEL, 0, 1}};
    for (const Case& c : cases) {
        // Set again for each case, or the 0 stored by the first case would still be there in the
        // later ones.
        m().machine_list.Get(1)->schedule_option = SCHEDULE_AS_POSSIBLE;
        runs.code = c.code;
        runs.manual_scheduling = [&](ManualSchedulingRun& run) { run.option = c.option; };
        // Command 404 asks for the machine, so each pass needs its own answer; the five passes
        // account for the five questions counted at the end.
        view.answers = {1};
        view.OnMenuCommand(404);
        EXPECT_EQ(m().machine_list.Get(1)->schedule_option, c.expected) << c.option;
    }
    // The first case opened with option 1, the machine's setting at that time, although its hook
    // then changed the option to 0.
    EXPECT_EQ(runs.calls[0], "manual scheduling 1 'Manual Scheduling - M1' constraint 0 option 1");
    // An option other than Critical or As possible opens with none.
    runs.calls.clear();
    m().machine_list.Get(1)->schedule_option = 7;
    view.OnManualScheduling(1);
    EXPECT_EQ(runs.calls[0], "manual scheduling 1 'Manual Scheduling - M1' constraint 0 option -1");
    EXPECT_EQ(view.asked.size(), 5u);  // a given machine is not asked for
}

TEST_F(ProductionCommands, ScheduleEndFollowsTheChoiceItLeaves) {
    give_waiting_work(1);
    // Choice 0 opens the machine policy (here its dialog's seam), 1 manual scheduling for the
    // same machine, 2 the pause.
    runs.schedule_end_choice = 1;
    // The call starts at the model and reaches the dialogs through the view. The machine number
    // goes along into manual scheduling, so no picker is used.
    m().on_schedule_end(1);
    EXPECT_EQ(runs.calls.size(), 2u);
    EXPECT_EQ(runs.calls[0], "schedule end 1 from 0");
    // rfind with start 0 can match at the very beginning alone, which makes this a prefix test;
    // the caption and options after it are left open.
    EXPECT_EQ(runs.calls[1].rfind("manual scheduling 1 ", 0), 0u);
    EXPECT_TRUE(view.asked.empty());

    runs.calls.clear();
    runs.schedule_end_choice = 0;
    runs.code = plat::IDCANCEL;  // however it closes
    bool policy_opened = false;
    // Posted before the call below, which doesn't return until the policy dialog is closed. Cancel
    // is enough to end it.
    when_open<CSetMachinePolicyDlg>([&](CSetMachinePolicyDlg& d) {
        policy_opened = true;
        press(d.hwnd(), plat::IDCANCEL);
    });
    m().on_schedule_end(1);
    // The policy dialog is a real window and not one of the recorded runs, so the list holds the
    // schedule end call alone.
    EXPECT_EQ(runs.calls, std::vector<std::string>{"schedule end 1 from 0"});
    EXPECT_TRUE(policy_opened);
}

TEST_F(ProductionCommands, ScheduleEndChoiceTwoPausesTheRun) {
    struct PauseClock : TestClock {
        void pause_run() override { ++pauses; }
        int pauses = 0;
    } pause_clock;
    // A second view is needed to connect a clock that counts pauses. It gets no window, and the
    // pause must work without one.
    CProductionView other;
    other.connect_model(pause_clock, marketing, purchasing, finance);
    other.set_dialog_runs(&runs);
    runs.schedule_end_choice = 2;
    other.model()->on_schedule_end(0);
    EXPECT_EQ(pause_clock.pauses, 1);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ProductionCommands, ExtraShiftStartsTodayStoresChecksAndLogs) {
    clock.date = {99, 2, 3, 8, 0};
    // The hook fills in dates on the cancelled run as well, so the first half shows that they are
    // dropped unless the dialog ends with OK.
    runs.extra_shift = [](SimTime& from, SimTime& to) {
        from = {99, 2, 3, 0, 0};
        to = {99, 2, 5, 0, 0};
    };
    runs.code = plat::IDCANCEL;
    view.OnMenuCommand(414);
    ASSERT_FALSE(runs.calls.empty());
    // With nothing stored, both ends open at the clock's date, 3 February 99. The year 0 checked
    // next is the mark of an unset date.
    EXPECT_EQ(runs.calls.back(), "extra shift 99-2-3 99-2-3");
    EXPECT_EQ(m().extra_shift_from.year, 0);
    EXPECT_TRUE(decisions.records.empty());

    runs.code = plat::IDOK;
    view.OnMenuCommand(414);
    EXPECT_EQ(m().extra_shift_from.day, 3);
    EXPECT_EQ(m().extra_shift_to.day, 5);
    EXPECT_EQ(clock.shift, SHIFT_16_HOURS);  // the daily check ran at once
    // The log writes day, month and year in two digits each, so {99, 2, 3} becomes 03/02/99 and
    // {99, 2, 5} becomes 05/02/99.
    const std::vector<RecordingDecisionLog::Record> logged{{2, "AddExtraShift", "", "", "03/02/99,05/02/99"}};
    EXPECT_EQ(decisions.records, logged);
    // Set once, the stored dates open the dialog.
    runs.extra_shift = nullptr;
    view.OnMenuCommand(414);
    ASSERT_FALSE(runs.calls.empty());
    EXPECT_EQ(runs.calls.back(), "extra shift 99-2-3 99-2-5");
}

TEST_F(ProductionCommands, AssembleToOrderReadsTheLevelsLenientlyAndCancelsReplenishment) {
    RProduct& c1 = *m().product_list.Get(1);
    c1.stocked = 1;
    c1.max_level = 40;
    c1.order_level = 20;
    c1.red_line_level = 10;
    // Leading digits count and the rest is dropped, so "12abc" gives 12. Text that doesn't start
    // with a number gives 0, as "x5" does. Leading blanks are skipped and a minus sign is kept, so
    // " -3" is stored as -3.
    runs.assemble = [](AssembleToOrderRun& run) {
        run.stocking = 0;
        run.max_level = "12abc";
        run.order_level = "x5";
        run.red_line = " -3";
    };
    // C1 was the second product added, so its index is 1.
    view.answers = {1};
    view.OnMenuCommand(507);
    EXPECT_EQ(view.asked, std::vector<std::string>{"common part Assemble to order"});
    EXPECT_EQ(runs.calls, std::vector<std::string>{"assemble 'Assemble to order Policy - C1' 1 40 20 10"});
    EXPECT_EQ(c1.stocked, 0);
    EXPECT_EQ(c1.max_level, 12);
    EXPECT_EQ(c1.order_level, 0);
    EXPECT_EQ(c1.red_line_level, -3);
    EXPECT_TRUE(decisions.records.empty());
}

TEST_F(ProductionCommands, TheDbrConstraintHandsAFirstConstraintToSchedulesOptionsOnce) {
    m().constraint_machine = 1;
    std::string caption;
    // One action is posted for two commands. If the options dialog opened again on the second
    // command, nothing would be there to close it.
    when_open<CSchedulesOptionsDlg>([&](CSchedulesOptionsDlg& d) {
        // The caption is copied while the window exists; it is gone by the time the command
        // returns.
        caption = plat::get_window_text(d.hwnd());
        plat::check_radio_button(d.hwnd(), IDC_SCHEDULE_CRITICAL, IDC_SCHEDULE_AS_POSSIBLE, IDC_SCHEDULE_CRITICAL);
        press(d.hwnd(), plat::IDOK);
    });
    view.OnMenuCommand(513);
    view.OnMenuCommand(513);
    // The parameters dialog opens on both commands; the options dialog after it depends on
    // first_use, which is 0 at the end.
    EXPECT_EQ(runs.calls, (std::vector<std::string>{"dbr params", "dbr params"}));
    EXPECT_EQ(caption, "Schedules Options - M1");
    EXPECT_EQ(m().machine_list.Get(1)->schedule_option, SCHEDULE_CRITICAL);
    EXPECT_EQ(m().machine_list.Get(1)->first_use, 0);
}

}  // namespace
