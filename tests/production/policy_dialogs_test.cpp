// Set Machine Policy, Red line level policy, Work Order Planning and Planning For Contracts,
// driven through their controls.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "plat/controls.h"
#include "production/dialogs/policy_dialogs.h"
#include "production/dialogs/production_dialogs.h"

namespace {

// Opens the policy dialogs, either through their menu command with a `when_open` callback or by
// creating them directly. The tests then check what OK wrote to the model and which changes
// reached the decision log.
class PolicyDialogs : public CommandFixture {
protected:
    static bool shown(plat::Hwnd d, uint32_t id) { return plat::is_window_visible(plat::get_dlg_item(d, id)); }
};

TEST_F(PolicyDialogs, SetMachinePolicyOffersFourRulesAndKeepsPriUntouched) {
    // The priority rule is not among the four the combo offers. The cell therefore shows no
    // selection, and OK must leave this machine's rule alone instead of storing -1.
    m().machine_list.Get(0)->dispatch_rule = DISPATCH_PRIORITY;
    m().machine_list.Get(1)->dispatch_rule = DISPATCH_FIFO;
    m().machine_list.Get(1)->acceptance = 0;
    bool repainted_after = false;
    when_open<CSetMachinePolicyDlg>([&](CSetMachinePolicyDlg& d) {
        CGrid& g = d.m_grid;
        EXPECT_EQ(g.grid_id(), SET_MACHINE_POLICY_GRID);
        EXPECT_EQ(g.row_count(), 2);
        EXPECT_EQ(g.col_header(0), "Dispatch Policy");
        EXPECT_EQ(g.col_header(1), "WO Acceptance");
        EXPECT_EQ(g.row_header(1), "M1");
        EXPECT_EQ(plat::send_message(g.GetCellWnd(0, 0), plat::CB_GETCOUNT), 4);
        EXPECT_EQ(g.GetComboSel(0, 0), -1);  // PRI shows nothing
        EXPECT_EQ(g.GetComboSel(1, 0), 0);
        // The rule constant doubles as the combo position: FIFO reads as selection 0, and choosing
        // position `DISPATCH_EDD` stores that rule.
        g.SetComboSel(1, 0, DISPATCH_EDD);
        g.SetComboSel(1, 1, 1);
        press(d.hwnd(), plat::IDOK);
    });
    view.OnMenuCommand(502);
    (void)repainted_after;
    EXPECT_EQ(m().machine_list.Get(0)->dispatch_rule, DISPATCH_PRIORITY);
    EXPECT_EQ(m().machine_list.Get(1)->dispatch_rule, DISPATCH_EDD);
    EXPECT_EQ(m().machine_list.Get(1)->acceptance, 1);
    // Only machine 1 appears, with one record per changed cell giving the old and the new text.
    // The untouched machine 0 logs nothing.
    const std::vector<RecordingDecisionLog::Record> logged{{2, "DispatchPolicy", "M1", "FIFO", "EDD"},
                                                       {2, "WOAccept", "M1", "Complete WO", "Partial WO"}};
    EXPECT_EQ(decisions.records, logged);
}

TEST_F(PolicyDialogs, RedLineLevelsFollowTheLinkModeAndLogEachChange) {
    marketing.figures[{0, 0}].red_line = 5;
    marketing.figures[{0, 1}].red_line = 8;
    struct Recording : TestMarketing {};
    for (int16_t mode : {LINK_MAKE_TO_STOCK, LINK_MAKE_TO_ORDER}) {
        marketing.mode = mode;
        // Both modes run against the same model and log, so the check and the records are reset
        // for each pass.
        m().red_line_policy = 0;
        decisions.records.clear();
        std::string header;
        bool editing_first = false;
        when_open<CRedLineLevelPolicyDlg>([&](CRedLineLevelPolicyDlg& d) {
            // Pending messages are handled first so that the grid has opened its editor on the
            // first cell. The cell's own window is hidden meanwhile, which is what `editing_first`
            // looks for.
            plat::testing::process_pending();
            header = d.m_grid.col_header(0);
            editing_first = !plat::is_window_visible(d.m_grid.GetCellWnd(0, 0));
            d.m_grid.EndEdit();
            // Cell text is read as a leading number: "7 units" gives 7, and "x" gives 0.
            d.m_grid.SetCellText(0, 0, "7 units");
            d.m_grid.SetCellText(1, 0, "x");
            plat::check_dlg_button(d.hwnd(), IDC_RED_LINE_POLICY, 1);
            press(d.hwnd(), plat::IDOK);
        });
        view.OnMenuCommand(506);
        EXPECT_EQ(header, mode == LINK_MAKE_TO_ORDER ? "Red Line Time" : "Red Line Level");
        EXPECT_TRUE(editing_first);
        EXPECT_EQ(m().red_line_policy, 1);
        if (mode == LINK_MAKE_TO_STOCK) {
            const std::vector<RecordingDecisionLog::Record> logged{{2, "PrdRedLevel", "A1", "5", "7"},
                                                               {2, "PrdRedLevel", "A2", "8", "0"}};
            EXPECT_EQ(decisions.records, logged);
        } else {
            // The test Marketing keeps no red-line times: both read 0 before.
            const std::vector<RecordingDecisionLog::Record> logged{{2, "RedlineTime", "A1", "0", "7"}};
            EXPECT_EQ(decisions.records, logged);
        }
    }
}

TEST_F(PolicyDialogs, RedLineValuesOutsideTheFieldAreRefusedAndTheCheckAloneLogsNothing) {
    marketing.mode = LINK_MAKE_TO_STOCK;
    CRedLineLevelPolicyDlg dialog(m(), view.hwnd());
    ASSERT_TRUE(dialog.create());
    plat::show_window(dialog.hwnd(), plat::SW_SHOW);
    dialog.m_grid.EndEdit();
    // A value above 32767 keeps the dialog open and logs nothing, and so does the -1 tried next.
    dialog.m_grid.SetCellText(1, 0, "40000");
    press(dialog.hwnd(), plat::IDOK);
    EXPECT_EQ(boxes(), std::vector<std::string>{plat::app_title() + ": Enter a whole number from 0 to 32767."});
    EXPECT_TRUE(plat::is_window_visible(dialog.hwnd()));
    dialog.m_grid.EndEdit();
    dialog.m_grid.SetCellText(1, 0, "-1");
    press(dialog.hwnd(), plat::IDOK);
    EXPECT_EQ(boxes().size(), 2u);
    EXPECT_TRUE(decisions.records.empty());
    dialog.m_grid.EndEdit();
    // This equals the level already held, so OK has no level change to log. The check box does
    // change, but it is handed back in `m_check` without a record.
    dialog.m_grid.SetCellText(1, 0, "0");
    plat::check_dlg_button(dialog.hwnd(), IDC_RED_LINE_POLICY, 1);
    press(dialog.hwnd(), plat::IDOK);
    EXPECT_TRUE(decisions.records.empty());
    EXPECT_EQ(dialog.m_check, 1);
    plat::destroy_window(dialog.hwnd());
}

TEST_F(PolicyDialogs, WorkOrderPlanningLaysOutByRadioAndLogsWhatChanged) {
    struct Case {
        int16_t frequency, interval;
        int32_t radio;
        bool edit, list;
        const char* label;
    };
    // The radio column is 0 for fixed, 1 for weekly and -1 for neither. Day of month has no button
    // of its own, so neither is checked and both the edit field and the weekday list are visible.
    const Case cases[] = {{WO_PLAN_FIXED_INTERVAL, 10, 0, true, false, "Fixed interval:"},
                          {WO_PLAN_WEEKDAY, 5, 1, false, true, "Day of week:"},
                          {WO_PLAN_DAY_OF_MONTH, 15, -1, true, true, "Fix interval:"}};
    for (const Case& c : cases) {
        m().wo_planning_frequency = c.frequency;
        m().wo_planning_interval = c.interval;
        CWorkOrderPlanningDlg dialog(m(), view.hwnd());
        ASSERT_TRUE(dialog.create());
        const plat::Hwnd d = dialog.hwnd();
        plat::show_window(d, plat::SW_SHOW);
        // Turns the two buttons into one number for comparing: 0 if fixed is checked, otherwise 1
        // if weekly is, otherwise -1.
        EXPECT_EQ(plat::is_dlg_button_checked(d, IDC_PLAN_FIXED) == 1 ? 0 : plat::is_dlg_button_checked(d, IDC_PLAN_WEEKLY) == 1 ? 1 : -1,
                  c.radio);
        EXPECT_EQ(shown(d, IDC_INTERVAL), c.edit) << c.frequency;
        EXPECT_EQ(shown(d, IDC_WEEKDAY), c.list) << c.frequency;
        EXPECT_EQ(plat::get_dlg_item_text(d, IDC_INTERVAL_LABEL), c.label);
        if (c.frequency == WO_PLAN_WEEKDAY) { EXPECT_EQ(plat::get_dlg_item_text(d, IDC_WEEKDAY), "Thursday"); }
        plat::destroy_window(d);
    }
    // Fixed interval 10 to weekly Thursday.
    m().wo_planning_frequency = WO_PLAN_FIXED_INTERVAL;
    m().wo_planning_interval = 10;
    m().wo_min_quantity = 9;
    m().wo_batch = 3;
    CWorkOrderPlanningDlg dialog(m(), view.hwnd());
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    plat::show_window(d, plat::SW_SHOW);
    plat::check_dlg_button(d, IDC_PLAN_FIXED, 0);
    plat::check_dlg_button(d, IDC_PLAN_WEEKLY, 1);
    // The check marks are set by hand, and the press then runs the handler that swaps the edit
    // field for the weekday list.
    press(d, IDC_PLAN_WEEKLY);
    EXPECT_TRUE(shown(d, IDC_WEEKDAY));
    // List position 3 is Thursday, which the model stores as 5, the same value that showed
    // Thursday in the cases above.
    plat::send_dlg_item_message(d, IDC_WEEKDAY, plat::CB_SETCURSEL, 3);
    press(d, plat::IDOK);
    EXPECT_EQ(m().wo_planning_frequency, WO_PLAN_WEEKDAY);
    EXPECT_EQ(m().wo_planning_interval, 5);
    // The countdown restarts from the new interval.
    EXPECT_EQ(m().wo_planning_countdown, 5);
    // The minimum quantity goes from 9 to 1, and the expected log below has no record of it.
    EXPECT_EQ(m().wo_min_quantity, 1);
    const std::vector<RecordingDecisionLog::Record> logged{{2, "WOPlann-Frequancy", "-----", "Fixed Interval", "Weekly"},
                                                       {2, "WOPlann-Interval", "-----", "10", "5"}};
    EXPECT_EQ(decisions.records, logged);
    plat::destroy_window(d);
}

TEST_F(PolicyDialogs, WorkOrderPlanningRefusesAnIntervalOutsideOneToForty) {
    m().wo_planning_interval = 10;
    CWorkOrderPlanningDlg dialog(m(), view.hwnd());
    ASSERT_TRUE(dialog.create());
    plat::show_window(dialog.hwnd(), plat::SW_SHOW);
    // 41 is the first value above the range. The refusal leaves the stored 10 alone, and the same
    // dialog then accepts 40, the upper limit.
    plat::set_dlg_item_text(dialog.hwnd(), IDC_INTERVAL, "41");
    press(dialog.hwnd(), plat::IDOK);
    EXPECT_EQ(boxes(), std::vector<std::string>{plat::app_title() + ": Enter a whole number from 1 to 40."});
    EXPECT_EQ(m().wo_planning_interval, 10);
    plat::set_dlg_item_text(dialog.hwnd(), IDC_INTERVAL, "40");
    press(dialog.hwnd(), plat::IDOK);
    EXPECT_EQ(m().wo_planning_interval, 40);
    // One record, since the interval changed and the frequency did not. The refused attempt added
    // none.
    EXPECT_EQ(decisions.records.size(), 1u);
    plat::destroy_window(dialog.hwnd());
}

TEST_F(PolicyDialogs, PlanningForContractsGreysTheDaysAndHandsTheValuesBack) {
    // Stands in for Marketing's side of the command: it offers a rule set and keeps the edited
    // copy only if `run` returns true, as it does after OK. The starting values are `by_qlt` 1,
    // `days_before` 3 and `merge` 2.
    struct Marketing509 : TestMarketing {
        void dlg_planning_for_contracts(const std::function<bool(ContractPlanning&)>& run) override {
            ContractPlanning rules{1, 3, 2};
            if (run(rules)) applied.push_back(rules);
        }
        std::vector<ContractPlanning> applied;
    } link;
    // The fixture's own view is tied to `marketing`, so a second view is connected to `link` and
    // shares the other parts.
    CProductionView other;
    other.connect_model(clock, link, purchasing, finance);
    bool greyed = false;
    std::string days;
    when_open<CPlanningForContractsDlg>([&](CPlanningForContractsDlg& d) {
        // With `by_qlt` on, the day fields are disabled but still show their values. The results
        // are stored in locals because the dialog is gone when they are checked.
        greyed = !plat::is_window_enabled(plat::get_dlg_item(d.hwnd(), IDC_DAYS_BEFORE)) &&
                 !plat::is_window_enabled(plat::get_dlg_item(d.hwnd(), IDC_MERGE_LABEL));
        days = plat::get_dlg_item_text(d.hwnd(), IDC_DAYS_BEFORE);
        plat::check_dlg_button(d.hwnd(), IDC_BY_QLT, 0);
        // The press runs the handler that enables the day fields again after the box was cleared.
        press(d.hwnd(), IDC_BY_QLT);
        EXPECT_TRUE(plat::is_window_enabled(plat::get_dlg_item(d.hwnd(), IDC_DAYS_BEFORE)));
        plat::set_dlg_item_text(d.hwnd(), IDC_DAYS_BEFORE, "12 days");
        plat::set_dlg_item_text(d.hwnd(), IDC_MERGE, "none");
        press(d.hwnd(), plat::IDOK);
    });
    other.OnMenuCommand(509);
    EXPECT_TRUE(greyed);
    EXPECT_EQ(days, "3");
    ASSERT_EQ(link.applied.size(), 1u);
    EXPECT_EQ(link.applied[0].by_qlt, 0);
    // "12 days" is read as its leading number, 12, and "none" has no number and gives 0, replacing
    // the 2 that was offered.
    EXPECT_EQ(link.applied[0].days_before, 12);
    EXPECT_EQ(link.applied[0].merge, 0);
}

}  // namespace
