// Manual Scheduling and Waiting WO's: the rows of a machine's waiting work, the schedule built
// by Add, Remove and Remove All, and what OK and Cancel leave behind.
#include <gtest/gtest.h>

#include "plat/input.h"
#include "production/dialogs/dialog_lists.h"
#include "production/dialogs/manual_scheduling_dlg.h"
#include "production/dialogs/schedule_end_dlg.h"
#include "production/dialogs/waiting_rows.h"
#include "production/dialogs/waiting_wos_dlg.h"
#include "waiting_work_fixture.h"

namespace {

// Drives the manual scheduling dialog over a machine with five waiting work orders and compares
// the schedule it leaves with the expected one. Schedules are written as lists of waiting-row
// numbers, so {0, 3} means the first and the fourth waiting entry in that order. A test sets the
// schedule, opens the dialog, selects a waiting row and a schedule line, and calls the handlers
// directly. The last test covers the small dialog that asks what to do when a schedule ends.
class ManualScheduling : public prodtest::WaitingWorkTest {
protected:
    std::unique_ptr<CManualSchedulingDlg> open() {
        // The caption and the option are set before create, which puts them into the window; the
        // caller destroys the window.
        auto d = std::make_unique<CManualSchedulingDlg>(&view, 0, model, 1);
        d->m_caption = "Manual Scheduling - M1";
        d->m_option = 1;
        EXPECT_TRUE(d->create());
        return d;
    }
    int32_t line(const CManualSchedulingDlg& d) { return list_selection(d.hwnd(), IDC_MS_SCHEDULE); }
};

TEST_F(ManualScheduling, RowsShowTheWaitingWorkAndMarkTheScheduled) {
    set_schedule({1});
    auto d = open();
    EXPECT_EQ(plat::get_window_text(d->hwnd()), "Manual Scheduling - M1");
    ASSERT_EQ(d->m_waiting.row_count(), 5);
    std::string row;
    d->m_waiting.GetRowText(0, row);
    // A1 takes 1 unit of J2 a unit: 10 needed, 10 left, nothing at hand.
    EXPECT_EQ(row, "\tW1\tJ2\tA1\t10\t10\t0");
    d->m_waiting.GetRowText(1, row);
    // The plus sign marks an entry that is in the schedule, here row 1. Its quantities read 10
    // needed, 9 left and none at hand.
    EXPECT_EQ(row, "+\tW2\tJ2\tA1\t10\t9\t0");
    EXPECT_EQ(d->m_waiting.GetCurSel(), 0);
    EXPECT_EQ(list_count(d->hwnd(), IDC_MS_SCHEDULE), 1);
    EXPECT_EQ(line(*d), 0);
    EXPECT_EQ(plat::is_dlg_button_checked(d->hwnd(), IDC_MS_AS_POSSIBLE), 1u);
    show_and_save(d->hwnd(), "manual_scheduling");

    // Waiting WO's shows the same columns, never marked.
    CWaitingWOsDlg waiting(&view, 0, model, 1);
    ASSERT_TRUE(waiting.create());
    EXPECT_EQ(plat::get_window_text(waiting.hwnd()), "Waiting WO's - M1");
    ASSERT_EQ(waiting.m_rows.row_count(), 5);
    // The same entry as above, still scheduled, but this list leaves the first column empty.
    waiting.m_rows.GetRowText(1, row);
    EXPECT_EQ(row, "\tW2\tJ2\tA1\t10\t9\t0");
    show_and_save(waiting.hwnd(), "waiting_wos");
    plat::destroy_window(waiting.hwnd());
    plat::destroy_window(d->hwnd());
}

TEST_F(ManualScheduling, AddRemoveAndRemoveAll) {
    enum Op { ADD, REMOVE, REMOVE_ALL };
    struct Case {
        const char* name;
        std::vector<int> before;
        int row;   // waiting row selected
        int line;  // schedule line selected, -1 none
        Op op;
        std::vector<int> after;
        int selected;  // schedule line afterwards
        const char* box;
        bool changed;
    } cases[] = {
        {"add to empty", {}, 0, -1, ADD, {0}, 0, nullptr, false},
        {"add after last", {0, 1}, 2, 1, ADD, {0, 1, 2}, 2, nullptr, false},
        {"add in middle", {0, 1, 2}, 3, 1, ADD, {0, 3, 1, 2}, 2, nullptr, false},
        {"add scheduled row", {0, 1}, 1, 1, ADD, {0, 1}, 1, "Waiting WO already selected!", false},
        {"add without line", {0, 1}, 2, -1, ADD, {0, 1}, -1, "No schedule line selected", false},
        {"remove last", {0, 1, 2}, 0, 2, REMOVE, {0, 1}, 1, nullptr, true},
        {"remove middle", {0, 1, 2}, 0, 1, REMOVE, {0, 2}, 1, nullptr, true},
        {"remove only", {3}, 0, 0, REMOVE, {}, -1, nullptr, true},
        {"remove without line", {0, 1}, 0, -1, REMOVE, {0, 1}, -1, nullptr, false},
        {"remove all", {0, 1, 2}, 0, 1, REMOVE_ALL, {}, -1, nullptr, true},
        {"remove all without line", {0, 1}, 0, -1, REMOVE_ALL, {0, 1}, -1, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh schedule and dialog for each case, so the changed flag and the selections start
        // anew.
        set_schedule(c.before);
        auto d = open();
        d->m_waiting.SetCurSel(c.row);
        list_select(d->hwnd(), IDC_MS_SCHEDULE, c.line);
        if (c.op == ADD) d->OnAdd();
        if (c.op == REMOVE) d->OnRemove();
        if (c.op == REMOVE_ALL) d->OnRemoveAll();
        EXPECT_EQ(schedule(), c.after);
        EXPECT_EQ(line(*d), c.selected);
        EXPECT_EQ(list_count(d->hwnd(), IDC_MS_SCHEDULE), static_cast<int32_t>(c.after.size()));
        EXPECT_EQ(boxes(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        EXPECT_EQ(d->m_changed, c.changed);
        // None of the three operations may move the selection in the waiting list, even though its
        // marks change.
        EXPECT_EQ(d->m_waiting.GetCurSel(), c.row);
        plat::destroy_window(d->hwnd());
    }
}

TEST_F(ManualScheduling, RepeatedAddsKeepInsertingBeforeTheSameEntry) {
    set_schedule({0, 1, 2});
    auto d = open();
    list_select(d->hwnd(), IDC_MS_SCHEDULE, 1);
    d->m_waiting.SetCurSel(3);
    d->OnAdd();
    d->m_waiting.SetCurSel(4);
    d->OnAdd();
    EXPECT_EQ(schedule(), (std::vector<int>{0, 3, 4, 1, 2}));
    EXPECT_EQ(line(*d), 3);
    plat::destroy_window(d->hwnd());
}

TEST_F(ManualScheduling, WorkInProcessLeadsAndCancelRestoresTheScheduleExactly) {
    set_schedule({2, 0});
    // The machine's unit works on W4.
    RUnit& unit = *m1().units.Get(0);
    RJob& j2 = *model.jobs().Get(1);
    // A unit's work is found through its job and slot: the job's record for that slot is the work
    // order in process, here that of entry 3.
    unit.job = &j2;
    unit.slot = 0;
    j2.slot_records[0] = entry(3)->record;
    auto d = open();
    // Opening the dialog has put the work in process at the head, before any button was pressed.
    EXPECT_EQ(schedule(), (std::vector<int>{3, 2, 0}));
    list_select(d->hwnd(), IDC_MS_SCHEDULE, 0);
    d->m_waiting.SetCurSel(4);
    d->OnAdd();
    d->OnRemove();
    list_select(d->hwnd(), IDC_MS_SCHEDULE, 0);
    d->OnRemoveAll();
    EXPECT_TRUE(schedule().empty());
    d->on_cancel();
    // Cancel goes back to the schedule from before the dialog opened, so the entry put in front on
    // opening is gone too. No waiting work is lost and nothing is logged.
    EXPECT_EQ(schedule(), (std::vector<int>{2, 0}));
    EXPECT_EQ(m1().waiting.count(), 5);
    EXPECT_TRUE(log.records.empty());
    plat::destroy_window(d->hwnd());
    j2.slot_records[0] = nullptr;
    unit.job = nullptr;
}

TEST_F(ManualScheduling, OkSwitchesTheMachineToItsScheduleAndUnloadsItsUnits) {
    set_schedule({1, 0});
    RUnit& unit = *m1().units.Get(0);
    RJob& j2 = *model.jobs().Get(1);
    unit.job = &j2;
    unit.slot = 0;
    unit.state = UNIT_PRODUCTION;
    // The unit holds 2 pieces and the record counts the same 2 as loaded. OK has to clear both
    // sides, or the record would go on counting pieces that no unit holds.
    unit.quantity = 2;
    unit.countdown = 30;
    entry(1)->record->loaded = 2;
    j2.slot_records[0] = entry(1)->record;
    auto d = open();
    plat::check_radio_button(d->hwnd(), IDC_MS_CRITICAL, IDC_MS_AS_POSSIBLE, IDC_MS_CRITICAL);
    d->on_ok();
    EXPECT_EQ(m1().dispatch_rule, DISPATCH_SCHEDULE);
    EXPECT_EQ(unit.quantity, 0);
    EXPECT_EQ(unit.state, UNIT_IDLE);
    EXPECT_EQ(entry(1)->record->loaded, 0);
    // The first radio button gives option 0; open() had set 1.
    EXPECT_EQ(d->m_option, 0);
    // The fields are kind, key, object, old value and new value, joined by RecordingLog.
    EXPECT_EQ(log.records, std::vector<std::string>{"2|ManualScheduling|Entered manual scheduling mode|-----|-----"});
    plat::destroy_window(d->hwnd());
}

TEST_F(ManualScheduling, OkUnderDrumBufferRopeKeepsTheRule) {
    model.set_release_policy(RELEASE_DBR_CONSTRAINT);
    set_schedule({0, 1});
    m1().dispatch_rule = DISPATCH_BUFFER;
    auto d = open();
    list_select(d->hwnd(), IDC_MS_SCHEDULE, 1);
    d->OnRemove();
    d->on_ok();
    // Under this release policy the machine stays on its buffer rule, yet the edited schedule is
    // kept and the decision is still logged once.
    EXPECT_EQ(m1().dispatch_rule, DISPATCH_BUFFER);
    EXPECT_EQ(schedule(), std::vector<int>{0});
    EXPECT_EQ(log.records.size(), 1u);
    plat::destroy_window(d->hwnd());
}

TEST_F(ManualScheduling, ScheduleEndNamesTheMachineAndLeavesTheChoice) {
    for (int32_t choice : {0, 1, 2}) {
        CScheduleEndDlg d(&view, 0, model, 1);
        d.m_choice = 0;
        ASSERT_TRUE(d.create());
        EXPECT_EQ(plat::get_window_text(d.hwnd()), "Schedule End - M1");
        if (choice == 2) show_and_save(d.hwnd(), "schedule_end");
        const uint32_t ids[] = {IDC_SCHEDULE_END_POLICY, IDC_SCHEDULE_END_NEW, IDC_SCHEDULE_END_PAUSE};
        // All three buttons are set, not just the chosen one, because checking a button this way
        // does not clear its neighbours, and one is already checked from the opening choice of 0.
        for (uint32_t id : ids) plat::check_dlg_button(d.hwnd(), id, id == ids[choice] ? 1 : 0);
        d.on_ok();
        EXPECT_EQ(d.m_choice, choice);
        plat::destroy_window(d.hwnd());
    }
}

}  // namespace
