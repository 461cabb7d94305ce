// Raw Material Release: the radio and the parameter rows, and a confirmed choice applied in
// order; Schedules Options for the constraint machine.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "plat/controls.h"
#include "production/dialogs/production_dialogs.h"
#include "production/dialogs/raw_material_release_dlg.h"
#include "production/transport.h"

namespace {

// Tests raw material release at three levels: the dialog by itself, apply_raw_material_release on
// a choice filled in by the test, and the menu commands that open the dialogs. A dialog opened
// from inside a call is answered by a when_open handler, which must be registered before that call
// because the handler presses the button that ends the dialog. The titles gathered in
// options_opened show how often Schedules Options appeared and for which machine. Policy changes
// are checked through the model and the recorded decisions.
class ReleasePolicy : public CommandFixture {
protected:
    // Gives the position of the checked button in the order of ids, or -1 if none is checked. If
    // several were checked, the last would win.
    int32_t checked(plat::Hwnd d) {
        const uint32_t ids[] = {IDC_RELEASE_IMMEDIATE, IDC_RELEASE_MRP, IDC_RELEASE_MANUAL, IDC_RELEASE_DBR,
                                IDC_RELEASE_DBR_NO_CONSTRAINT};
        int32_t found = -1;
        for (int32_t i = 0; i < 5; ++i)
            if (plat::is_dlg_button_checked(d, ids[i]) == 1) found = i;
        return found;
    }
    // The tests show the dialog before they ask this, since a control does not count as visible
    // inside a hidden window.
    static bool shown(plat::Hwnd d, uint32_t id) { return plat::is_window_visible(plat::get_dlg_item(d, id)); }
    // Confirms the next Schedules Options with the option given.
    void answer_options(int32_t option) {
        // The option is captured by value because the handler runs after answer_options has
        // returned.
        when_open<CSchedulesOptionsDlg>([this, option](CSchedulesOptionsDlg& d) {
            options_opened.push_back(plat::get_window_text(d.hwnd()));
            // A negative option presses OK with the buttons as they stand; 0 picks the critical
            // schedule and any other value the one as early as possible.
            if (option >= 0) plat::check_radio_button(d.hwnd(), IDC_SCHEDULE_CRITICAL, IDC_SCHEDULE_AS_POSSIBLE,
                                                      option == 0 ? IDC_SCHEDULE_CRITICAL : IDC_SCHEDULE_AS_POSSIBLE);
            press(d.hwnd(), plat::IDOK);
        });
    }
    std::vector<std::string> options_opened;
};

TEST_F(ReleasePolicy, TheRadioFollowsThePolicyAndTheRowsFollowTheRadio) {
    // The flags say which parameter rows are visible. RELEASE_MRP_SCHEDULE has no button of its
    // own, so it expects radio -1 and no rows.
    struct Case {
        int16_t policy;
        int32_t radio;
        bool lead, u1, machine, shipping, factor;
    };
    const Case cases[] = {
        {RELEASE_IMMEDIATE, 0, false, false, false, false, false},
        {RELEASE_MRP, 1, true, true, false, false, false},
        {RELEASE_MANUAL, 2, false, false, false, false, false},
        {RELEASE_DBR_CONSTRAINT, 3, false, false, true, true, true},
        {RELEASE_DBR_NO_CONSTRAINT, 4, false, false, false, true, false},
        {RELEASE_MRP_SCHEDULE, -1, false, false, false, false, false},
    };
    // A day is 480 minutes. 2879 minutes are one short of six days, and the dialog must show 5:
    // the part day is dropped, not rounded.
    m().default_mrp_lead_time = 2400 + 479;
    m().constraint_machine = 1;
    for (const Case& c : cases) {
        m().set_release_policy(c.policy);
        CRawMaterialReleaseDlg dialog(m(), view.hwnd());
        ASSERT_TRUE(dialog.create());
        const plat::Hwnd d = dialog.hwnd();
        plat::show_window(d, plat::SW_SHOW);
        EXPECT_EQ(checked(d), c.radio) << c.policy;
        EXPECT_EQ(shown(d, IDC_LEAD_TIME), c.lead) << c.policy;
        EXPECT_EQ(shown(d, IDC_LEAD_TIME_DAYS), c.lead) << c.policy;
        EXPECT_EQ(shown(d, IDC_U1_WORK_ORDERS), c.u1) << c.policy;
        EXPECT_EQ(shown(d, IDC_CONSTRAINT_MACHINE), c.machine) << c.policy;
        EXPECT_EQ(shown(d, IDC_SHIPPING_BUFFER), c.shipping) << c.policy;
        EXPECT_EQ(shown(d, IDC_CONTRACT_FACTOR), c.factor) << c.policy;
        // The red line row has no flag of its own; it appears together with the contract factor.
        EXPECT_EQ(shown(d, IDC_RED_LINE_HOURS), c.factor) << c.policy;
        // The texts are filled under every policy, even where their rows are hidden.
        EXPECT_EQ(plat::get_dlg_item_text(d, IDC_LEAD_TIME), "5");
        EXPECT_EQ(plat::get_dlg_item_text(d, IDC_CONSTRAINT_MACHINE), "M1");
        plat::destroy_window(d);
    }
    // A click on a radio lays the rows out again.
    m().set_release_policy(RELEASE_IMMEDIATE);
    CRawMaterialReleaseDlg dialog(m(), view.hwnd());
    ASSERT_TRUE(dialog.create());
    plat::show_window(dialog.hwnd(), plat::SW_SHOW);
    // The range holds a single button, so this call does not clear Immediate; the next line does
    // that. Setting the marks does not lay out the rows: that follows from the command sent by
    // press.
    plat::check_radio_button(dialog.hwnd(), IDC_RELEASE_MRP, IDC_RELEASE_MRP, IDC_RELEASE_MRP);
    plat::check_dlg_button(dialog.hwnd(), IDC_RELEASE_IMMEDIATE, 0);
    press(dialog.hwnd(), IDC_RELEASE_MRP);
    EXPECT_TRUE(shown(dialog.hwnd(), IDC_LEAD_TIME));
    EXPECT_EQ(dialog.m_choice.radio, RADIO_MRP);
    plat::destroy_window(dialog.hwnd());
}

TEST_F(ReleasePolicy, AConfirmedChoiceIsAppliedInOrder) {
    // A held transport job, marked -2, shows which steps release jobs: it must stay -2 under MRP
    // and become -1 on the return to Immediate.
    auto* held = new RTransport_Job;
    held->release = -2;
    m().transport().jobs.Append(held);
    // The same choice is reused through the whole test, so a value set once stays in it for the
    // later steps.
    RawMaterialReleaseChoice c = raw_material_release_from(m());
    c.shipping_buffer = 12;
    c.constraint_buffer = 6;
    c.assembly_buffer = 4;
    c.red_line_hours = 9;
    c.contract_factor = 1.5;

    // Immediate to MRP with 5 days and work orders for common parts.
    c.radio = RADIO_MRP;
    c.lead_days = 5;
    c.u1 = 1;
    // Set to critical so that the change to SCHEDULE_AS_POSSIBLE made by MRP can be seen.
    m().machine_list.Get(0)->schedule_option = SCHEDULE_CRITICAL;
    apply_raw_material_release(view, c);
    EXPECT_EQ(m().release_policy(), RELEASE_MRP);
    // 5 days of 480 minutes make 2400, which is also copied to both products.
    EXPECT_EQ(m().default_mrp_lead_time, 2400);
    EXPECT_EQ(m().product_list.Get(0)->mrp_lead, 2400);
    EXPECT_EQ(m().product_list.Get(1)->mrp_lead, 2400);
    EXPECT_EQ(m().common_part_work_orders, 1);
    EXPECT_EQ(m().machine_list.Get(0)->schedule_option, SCHEDULE_AS_POSSIBLE);
    EXPECT_EQ(held->release, -2);

    // MRP to Manual.
    c.radio = RADIO_MANUAL;
    apply_raw_material_release(view, c);
    EXPECT_EQ(m().release_policy(), RELEASE_MANUAL);
    // The flag is cleared by the policy, not by the choice: c.u1 is still 1 here.
    EXPECT_EQ(m().common_part_work_orders, 0);

    // To DBR on M1, never the constraint: Schedules Options opens for it once.
    c.radio = RADIO_DBR;
    c.machine_position = 1;
    // Must come before the call below, which opens the dialog and waits for its answer. Option 0
    // is the source of the SCHEDULE_CRITICAL expected on M1.
    answer_options(0);
    apply_raw_material_release(view, c);
    EXPECT_EQ(options_opened, std::vector<std::string>{"Schedules Options - M1"});
    EXPECT_EQ(m().machine_list.Get(1)->first_use, 0);
    EXPECT_EQ(m().machine_list.Get(1)->schedule_option, SCHEDULE_CRITICAL);
    EXPECT_EQ(m().machine_list.Get(1)->dispatch_rule, DISPATCH_SCHEDULE);
    EXPECT_EQ(m().release_policy(), RELEASE_DBR_CONSTRAINT);
    EXPECT_EQ(m().constraint_machine, 1);
    EXPECT_EQ(m().shipping_buffer, 12);
    // The shipping buffer goes to the products as well as to the model.
    EXPECT_EQ(m().product_list.Get(0)->shipping_buffer, 12);
    EXPECT_EQ(m().constraint_buffer, 6);
    EXPECT_EQ(m().assembly_buffer, 4);
    EXPECT_EQ(m().red_line_hours, 9);
    EXPECT_FLOAT_EQ(m().contract_factor, 1.5f);

    // DBR on the same machine again: no dialog; the policy is unchanged and logs nothing.
    const size_t logged = decisions.records.size();
    apply_raw_material_release(view, c);
    EXPECT_EQ(options_opened.size(), 1u);
    EXPECT_EQ(m().machine_list.Get(1)->dispatch_rule, DISPATCH_SCHEDULE);
    EXPECT_EQ(decisions.records.size(), logged);

    // To DBR without constraint: the former constraint machine runs EDD; the U1 flag stays.
    m().common_part_work_orders = 1;
    c.radio = RADIO_DBR_NO_CONSTRAINT;
    c.shipping_buffer = 20;
    apply_raw_material_release(view, c);
    EXPECT_EQ(m().release_policy(), RELEASE_DBR_NO_CONSTRAINT);
    EXPECT_EQ(m().machine_list.Get(1)->dispatch_rule, DISPATCH_EDD);
    EXPECT_EQ(m().product_list.Get(1)->shipping_buffer, 20);
    EXPECT_EQ(m().common_part_work_orders, 1);

    // Back to Immediate: every transport job is released.
    c.radio = RADIO_IMMEDIATE;
    apply_raw_material_release(view, c);
    EXPECT_EQ(held->release, -1);
    EXPECT_EQ(m().common_part_work_orders, 0);

    // Six calls give five records, since the repeated DBR adds none. The old policy in each record
    // is the new one of the record before it.
    const std::vector<RecordingDecisionLog::Record> expected{
        {2, "RawM Release", "-----", "Immediate release", "MRP"},
        {2, "RawM Release", "-----", "MRP", "Manual release"},
        {2, "RawM Release", "-----", "Manual release", "DBR Contrain"},
        {2, "RawM Release", "-----", "DBR Contrain", "DBR No Contrain"},
        {2, "RawM Release", "-----", "DBR No Contrain", "Immediate release"},
    };
    EXPECT_EQ(decisions.records, expected);
}

TEST_F(ReleasePolicy, AnUnchangedPolicyLogsNothingButIsAppliedAgain) {
    auto* held = new RTransport_Job;
    held->release = -2;
    m().transport().jobs.Append(held);
    // 960 is exactly two days of 480 minutes, so the lead time survives being turned into days and
    // back.
    m().default_mrp_lead_time = 960;
    // The choice is taken from the model and not edited. Applying it must still release the held
    // job and pass the lead time on to the products.
    RawMaterialReleaseChoice c = raw_material_release_from(m());
    apply_raw_material_release(view, c);
    EXPECT_EQ(held->release, -1);
    EXPECT_EQ(m().product_list.Get(0)->mrp_lead, 960);
    EXPECT_TRUE(decisions.records.empty());
}

TEST_F(ReleasePolicy, CancelChangesNothingEvenUnderMrpSchedule) {
    m().set_release_policy(RELEASE_MRP_SCHEDULE);
    // The two machines start on opposite sides of the toggle: machine 0 follows the schedule and
    // has FIFO saved, machine 1 runs EDD.
    m().machine_list.Get(0)->dispatch_rule = DISPATCH_SCHEDULE;
    m().machine_list.Get(0)->saved_rule = DISPATCH_FIFO;
    m().machine_list.Get(1)->dispatch_rule = DISPATCH_EDD;
    for (int i = 0; i < 2; ++i) {
        // A handler answers one opening, so it is registered again on each pass.
        when_open<CRawMaterialReleaseDlg>([](CRawMaterialReleaseDlg& d) { press(d.hwnd(), plat::IDCANCEL); });
        view.OnMenuCommand(501);
    }
    EXPECT_EQ(m().machine_list.Get(0)->dispatch_rule, DISPATCH_SCHEDULE);
    EXPECT_EQ(m().machine_list.Get(1)->dispatch_rule, DISPATCH_EDD);
    EXPECT_EQ(m().release_policy(), RELEASE_MRP_SCHEDULE);
    // Confirmed with no radio: the rules toggle once, the policy stays, nothing is logged.
    when_open<CRawMaterialReleaseDlg>([](CRawMaterialReleaseDlg& d) { press(d.hwnd(), plat::IDOK); });
    view.OnMenuCommand(501);
    // The toggle gives machine 0 its saved rule back and moves machine 1 from EDD to the schedule.
    EXPECT_EQ(m().machine_list.Get(0)->dispatch_rule, DISPATCH_FIFO);
    EXPECT_EQ(m().machine_list.Get(1)->dispatch_rule, DISPATCH_SCHEDULE);
    EXPECT_EQ(m().release_policy(), RELEASE_MRP_SCHEDULE);
    EXPECT_TRUE(decisions.records.empty());
}

TEST_F(ReleasePolicy, DrumBufferRopeWithoutAMachineIsRefused) {
    // Without a constraint machine the dialog has none selected, so DBR cannot be confirmed.
    m().constraint_machine = -1;
    CRawMaterialReleaseDlg dialog(m(), view.hwnd());
    ASSERT_TRUE(dialog.create());
    plat::show_window(dialog.hwnd(), plat::SW_SHOW);
    // Buttons are set one at a time here, so the old one has to be cleared by hand before the new
    // one is checked.
    plat::check_dlg_button(dialog.hwnd(), IDC_RELEASE_IMMEDIATE, 0);
    plat::check_dlg_button(dialog.hwnd(), IDC_RELEASE_DBR, 1);
    press(dialog.hwnd(), plat::IDOK);
    EXPECT_EQ(boxes(), std::vector<std::string>{plat::app_title() + ": No Product Selected"});
    EXPECT_TRUE(plat::is_window_visible(dialog.hwnd()));
    // Values the 16-bit fields cannot hold are refused by the range check.
    plat::testing::clear_shown_message_boxes();
    plat::check_dlg_button(dialog.hwnd(), IDC_RELEASE_DBR, 0);
    plat::check_dlg_button(dialog.hwnd(), IDC_RELEASE_MRP, 1);
    // 69 days of 480 minutes are 33120, above 32767; 68 days, 32640, would still fit.
    plat::set_dlg_item_text(dialog.hwnd(), IDC_LEAD_TIME, "69");
    press(dialog.hwnd(), plat::IDOK);
    ASSERT_EQ(boxes().size(), 1u);
    // Looks only for a 0 in the message, so the test does not depend on its full wording.
    EXPECT_NE(boxes()[0].find("0"), std::string::npos);
    EXPECT_TRUE(plat::is_window_visible(dialog.hwnd()));
    plat::destroy_window(dialog.hwnd());
}

TEST_F(ReleasePolicy, SchedulesOptionsFromTheMenuAsksForTheMachineAndAppliesOnlyARadio) {
    // 5 matches neither button, so the dialog opens with both clear. OK without a choice must then
    // leave the 5 in place.
    m().machine_list.Get(0)->schedule_option = 5;
    // The view answers the question for a machine with 0, which is M0 in the title checked by the
    // handler.
    view.answers = {0};
    when_open<CSchedulesOptionsDlg>([](CSchedulesOptionsDlg& d) {
        EXPECT_EQ(plat::is_dlg_button_checked(d.hwnd(), IDC_SCHEDULE_CRITICAL), 0u);
        EXPECT_EQ(plat::is_dlg_button_checked(d.hwnd(), IDC_SCHEDULE_AS_POSSIBLE), 0u);
        EXPECT_EQ(plat::get_window_text(d.hwnd()), "Schedules Options - M0");
        press(d.hwnd(), plat::IDOK);
    });
    view.OnMenuCommand(505);
    EXPECT_EQ(view.asked, std::vector<std::string>{"machine Schedule Options"});
    EXPECT_EQ(m().machine_list.Get(0)->schedule_option, 5);
    EXPECT_TRUE(decisions.records.empty());
}

}  // namespace
