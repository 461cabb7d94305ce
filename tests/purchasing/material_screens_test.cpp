// Material Information, Edit Material Parameters and Purchasing Policy.
#include "controls/dialog_fields.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/input.h"
#include "purchasing/dialogs/material_dialogs.h"
#include "screen_fixture.h"

namespace {

using MaterialScreens = PurchasingScreens;

// Reads a control's text back through its dialog, so the expectations compare what the screen
// shows and not what the model holds.
std::string text(plat::Hwnd d, uint32_t id) { return plat::get_dlg_item_text(d, id); }

// Opens the dialog twice over the same model. With -1, -1 as family and material it falls back to
// the first material, MA; with 1, 0 it opens on EC. The list holds the same three codes in display
// order whichever material it starts on.
TEST_F(MaterialScreens, InformationShowsTheGivenMaterialAndFollowsTheList) {
    // Uses are keyed by family and material. EC gets two, which the structure list must show as
    // "P1", a tab and 2, then "P3", a tab and 1.
    production.uses[{1, 0}] = {{"P1", 2}, {"P3", 1}};
    // 7 / 21 is 0.333..., so the expected "0.33" also pins the rounding to two decimals.
    model.material_at(1, 0)->red_fraction_this_month = 7.0f / 21.0f;
    model.material_at(1, 0)->consumption_this_month = 12;
    {
        CMaterialInformationDlg first(model, -1, -1, nullptr, 0);
        ASSERT_TRUE(first.create());
        EXPECT_EQ(plat::get_window_text(first.hwnd()), "Material Information - MA");
        plat::destroy_window(first.hwnd());
    }
    CMaterialInformationDlg info(model, 1, 0, nullptr, 0);
    ASSERT_TRUE(info.create());
    const plat::Hwnd d = info.hwnd();
    EXPECT_EQ(plat::get_window_text(d), "Material Information - EC");
    EXPECT_EQ(combo_lines(plat::get_dlg_item(d, IDC_INFO_MATERIALS)), (std::vector<std::string>{"MA", "MB", "EC"}));
    EXPECT_EQ(text(d, IDC_INFO_SUPPLIER), "Orbeck Tube");
    EXPECT_EQ(text(d, IDC_INFO_PRICE), "30");
    EXPECT_EQ(text(d, IDC_INFO_QLT), "2");
    EXPECT_EQ(text(d, IDC_INFO_LABEL_1), "Max level:");
    EXPECT_EQ(text(d, IDC_INFO_VALUE_2), "80");
    EXPECT_EQ(text(d, IDC_INFO_RED_THIS_MONTH), "0.33");
    EXPECT_EQ(text(d, IDC_INFO_CONSUMED_THIS_MONTH), "12");
    EXPECT_EQ(list_lines(plat::get_dlg_item(d, IDC_INFO_STRUCTURE)), (std::vector<std::string>{"P1\t2", "P3\t1"}));
    // Under purchase to stock the third value row is shown and the MRP label hidden; the MRP test
    // below expects the reverse.
    EXPECT_TRUE(visible(d, IDC_INFO_VALUE_3));
    EXPECT_FALSE(visible(d, IDC_INFO_MRP_LABEL));
    picture(d, "material_information");
    // A new selection refreshes every field and the title.
    plat::send_message(plat::get_dlg_item(d, IDC_INFO_MATERIALS), plat::CB_SETCURSEL, 1);
    // CB_SETCURSEL moves the selection without notifying the parent, so the test sends the
    // CBN_SELCHANGE that a user's click would cause. Without it the dialog would go on showing EC.
    plat::send_message(d, plat::WM_COMMAND, plat::make_wparam(IDC_INFO_MATERIALS, plat::CBN_SELCHANGE),
                       static_cast<plat::LParam>(plat::get_dlg_item(d, IDC_INFO_MATERIALS)));
    EXPECT_EQ(plat::get_window_text(d), "Material Information - MB");
    EXPECT_EQ(text(d, IDC_INFO_PRICE), "15");
    EXPECT_EQ(text(d, IDC_INFO_CONSUMED_THIS_MONTH), "0");
    // MB was given no uses, so EC's two lines must be gone and not merely followed by new ones.
    EXPECT_TRUE(list_lines(plat::get_dlg_item(d, IDC_INFO_STRUCTURE)).empty());
    plat::destroy_window(d);
}

// Under MRP the same controls change meaning: the first two rows turn from stock levels into
// safety stock and red line time, and the third row gives way to the requirement total.
TEST_F(MaterialScreens, InformationUnderMrpShowsSafetyStockRedLineTimeAndTheTotal) {
    model.policy = POLICY_MRP;
    // Safety stock and red line time are kept in model arrays indexed by family and material, not
    // in the Material itself.
    model.safety_stock[0][0] = 25;
    model.red_line_time[0][0] = 3;
    // Two requirements for the same material, so that the total has something to add: 40 + 15 =
    // 55.
    model.requirements.Append(new MRPRequirement{0, 0, 40, {}, {}});
    model.requirements.Append(new MRPRequirement{0, 0, 15, {}, {}});
    CMaterialInformationDlg info(model, 0, 0, nullptr, 0);
    ASSERT_TRUE(info.create());
    const plat::Hwnd d = info.hwnd();
    picture(d, "material_information_mrp");
    EXPECT_EQ(text(d, IDC_INFO_LABEL_1), "Safety stock:");
    EXPECT_EQ(text(d, IDC_INFO_VALUE_1), "25");
    EXPECT_EQ(text(d, IDC_INFO_LABEL_2), "Red line time:");
    EXPECT_EQ(text(d, IDC_INFO_UNITS_2), "(Days)");
    EXPECT_FALSE(visible(d, IDC_INFO_VALUE_3));
    EXPECT_TRUE(visible(d, IDC_INFO_MRP_LABEL));
    EXPECT_EQ(text(d, IDC_INFO_MRP_TOTAL), "55");
    plat::destroy_window(d);
}

// Rows are the materials in display order, so row 0 is MA and row 2 is EC; column 0 is the max
// level and column 1 the order level. OK checks the whole grid before it stores anything.
TEST_F(MaterialScreens, ParametersStoreAndLogOnlyChangesAndRefuseWhatPasses16Bits) {
    CEditMaterialParametersDlg edit(model, nullptr, 0);
    ASSERT_TRUE(edit.create());
    // The message queue is run first; after that the grid must stand in edit on its first cell.
    plat::testing::process_pending();
    EXPECT_EQ(edit.grid().edit_row(), 0);
    EXPECT_EQ(edit.grid().edit_col(), 0);
    edit.grid().EndEdit();
    EXPECT_EQ(edit.grid().col_header(1), "Order Level");
    EXPECT_EQ(edit.grid().GetCellText(0, 1), "80");
    picture(edit.hwnd(), "edit_material_parameters");
    edit.grid().SetCellText(0, 1, "90");
    // 40000 is above 32767, the largest signed 16-bit value. The good 90 in row 0 must not be
    // stored either, so MA's order level is still 80 after the refusal.
    edit.grid().SetCellText(2, 0, "40000");
    edit.on_ok();
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Invalid value!"});
    // The refusal puts the edit on the offending cell, row 2 and column 0, so the user lands on
    // the value to correct.
    EXPECT_EQ(edit.grid().edit_row(), 2);
    EXPECT_EQ(edit.grid().edit_col(), 0);
    EXPECT_EQ(model.material_at(0, 0)->order_level, 80);
    EXPECT_TRUE(decisions.records.empty());
    edit.grid().EndEdit();
    // -7 fits in 16 bits and is accepted: the check is on the range of the type, not on the sign.
    edit.grid().SetCellText(2, 0, "-7");
    edit.on_ok();
    EXPECT_EQ(model.material_at(0, 0)->order_level, 90);
    EXPECT_EQ(model.material_at(1, 0)->max_level, -7);
    // A record holds the key, the material code, the old value and the new one. Two cells changed,
    // so there are two records, in row order; the untouched cells log nothing.
    EXPECT_EQ(decisions.records, (std::vector<std::string>{"PrcOrdLevel MA 80 90", "PrcMaxLevel EC 200 -7"}));
    plat::destroy_window(edit.hwnd());
}

// The grid keeps its rows under MRP but edits the model's arrays: row 1, column 1 is MB's red line
// time, stored at [0][1] and logged as going from 0 to 4.
TEST_F(MaterialScreens, ParametersUnderMrpUseTheMrpColumnsAndKeys) {
    model.policy = POLICY_MRP;
    CEditMaterialParametersDlg edit(model, nullptr, 0);
    ASSERT_TRUE(edit.create());
    EXPECT_EQ(edit.grid().col_header(0), "Safety Stock");
    EXPECT_EQ(edit.grid().col_header(1), "Red Line Time");
    edit.grid().EndEdit();
    edit.grid().SetCellText(1, 1, "4");
    edit.on_ok();
    EXPECT_EQ(model.red_line_time[0][1], 4);
    EXPECT_EQ(decisions.records, std::vector<std::string>{"PrcRedLineTime MB 0 4"});
    plat::destroy_window(edit.hwnd());
}

// The dialog object is built together with the fixture, but its window exists only after create().
// A test can therefore set up the model and production first.
class PolicyScreen : public PurchasingScreens {
protected:
    // Setting a check mark sends no click to the dialog, so the WM_COMMAND is sent by hand. One
    // button changes per call: to switch the policy a test has to clear the old choice and then
    // set the new one.
    void check(uint32_t id, bool on) {
        plat::check_dlg_button(dialog.hwnd(), id, on ? plat::BST_CHECKED : plat::BST_UNCHECKED);
        plat::send_message(dialog.hwnd(), plat::WM_COMMAND, id);
    }
    CPurchasingPolicyDlg dialog{model, nullptr, 0};
};

TEST_F(PolicyScreen, TheParametersShowOnlyWithMrpAndTheDaysOnlyWithoutQlt) {
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    // The loop relies on the ids from IDC_POLICY_BY_QLT to IDC_POLICY_MINIMUM being consecutive,
    // each with a control of its own.
    for (uint32_t id = IDC_POLICY_BY_QLT; id <= IDC_POLICY_MINIMUM; ++id) EXPECT_FALSE(visible(d, id)) << id;
    check(IDC_POLICY_TO_STOCK, false);
    check(IDC_POLICY_MRP, true);
    for (uint32_t id = IDC_POLICY_BY_QLT; id <= IDC_POLICY_MINIMUM; ++id) EXPECT_TRUE(visible(d, id)) << id;
    // The QLT choice is on when the dialog opens, so the days field is visible here but disabled
    // until that choice is cleared.
    EXPECT_FALSE(plat::is_window_enabled(plat::get_dlg_item(d, IDC_POLICY_DAYS)));
    check(IDC_POLICY_BY_QLT, false);
    EXPECT_TRUE(plat::is_window_enabled(plat::get_dlg_item(d, IDC_POLICY_DAYS)));
    EXPECT_TRUE(plat::is_window_enabled(plat::get_dlg_item(d, IDC_POLICY_DAYS_LABEL)));
    picture(d, "purchasing_policy");
    plat::destroy_window(d);
}

TEST_F(PolicyScreen, MrpIsRefusedUntilProductionReleasesByMrp) {
    ASSERT_TRUE(dialog.create());
    check(IDC_POLICY_TO_STOCK, false);
    check(IDC_POLICY_MRP, true);
    // Two different release settings other than MRP are tried, since the refusal depends on the
    // setting not being MRP and not on one particular value.
    for (const int16_t release : {int16_t{0}, int16_t{2}}) {
        plat::testing::clear_shown_message_boxes();
        production.release = release;
        dialog.on_ok();
        EXPECT_EQ(box_texts(), std::vector<std::string>{"You must set the 'Raw Material Release' in production\nto MRP "
                                                        "before settings MRP in purchasing"});
        EXPECT_EQ(last_caption(), "Purchasing Policy");
        // A refused OK leaves the window open with the choices as made, and the model keeps its
        // old policy.
        EXPECT_TRUE(plat::is_window(dialog.hwnd()));
    }
    EXPECT_EQ(model.policy, POLICY_PURCHASE_TO_STOCK);
    plat::destroy_window(dialog.hwnd());
}

TEST_F(PolicyScreen, InvalidValuesAreRefusedWithTheFocusOnTheirField) {
    // Release by MRP is set first; otherwise OK would stop at that refusal and never reach the
    // field values.
    production.release = PurchasingProduction::kReleaseByMrp;
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    check(IDC_POLICY_TO_STOCK, false);
    check(IDC_POLICY_MRP, true);
    // Each row has one bad field, so the focus shows which one was found: a negative number of
    // days, a negative minimum, and 40000, which does not fit in 16 bits.
    const struct {
        const char* days;
        const char* minimum;
        uint32_t focus;
    } cases[] = {{"-1", "5", IDC_POLICY_DAYS}, {"3", "-2", IDC_POLICY_MINIMUM}, {"40000", "5", IDC_POLICY_DAYS}};
    for (const auto& c : cases) {
        plat::testing::clear_shown_message_boxes();
        plat::set_dlg_item_text(d, IDC_POLICY_DAYS, c.days);
        plat::set_dlg_item_text(d, IDC_POLICY_MINIMUM, c.minimum);
        dialog.on_ok();
        EXPECT_EQ(box_texts(), std::vector<std::string>{"Invalid value!"});
        EXPECT_EQ(plat::get_focus(), plat::get_dlg_item(d, c.focus));
    }
    EXPECT_EQ(model.policy, POLICY_PURCHASE_TO_STOCK);
    EXPECT_TRUE(decisions.records.empty());
    plat::destroy_window(d);
}

// Going to MRP clears the safety stocks and red line levels and writes one record. Going back
// changes the policy but leaves the days as they were and logs nothing.
TEST_F(PolicyScreen, TheSwitchToMrpZeroesAndLogsAndTheWayBackOnlyStores) {
    production.release = PurchasingProduction::kReleaseByMrp;
    model.safety_stock[0][1] = 9;
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    check(IDC_POLICY_TO_STOCK, false);
    check(IDC_POLICY_MRP, true);
    check(IDC_POLICY_BY_QLT, false);
    plat::set_dlg_item_text(d, IDC_POLICY_DAYS, "3");
    plat::set_dlg_item_text(d, IDC_POLICY_MINIMUM, "20");
    dialog.on_ok();
    EXPECT_EQ(model.policy, POLICY_MRP);
    EXPECT_EQ(model.days_before_qlt, 3);
    EXPECT_EQ(model.minimum_to_order, 20);
    EXPECT_EQ(model.according_to_qlt, 0);
    EXPECT_EQ(model.safety_stock[0][1], 0);
    EXPECT_EQ(model.material_at(1, 0)->red_line_level, 0);
    // The material code is empty here, hence the two spaces. After the old policy 0 come the new
    // values: policy 1, according to QLT 0, 3 days, minimum 20.
    EXPECT_EQ(decisions.records, std::vector<std::string>{"PrcPolicy  0 1,0,3,20"});
    plat::destroy_window(d);

    decisions.records.clear();
    CPurchasingPolicyDlg back(model, nullptr, 0);
    ASSERT_TRUE(back.create());
    // No WM_COMMAND is needed this time: on_ok reads the check marks themselves, and nothing that
    // depends on showing or hiding fields is tested.
    plat::check_dlg_button(back.hwnd(), IDC_POLICY_MRP, plat::BST_UNCHECKED);
    plat::check_dlg_button(back.hwnd(), IDC_POLICY_TO_STOCK, plat::BST_CHECKED);
    back.on_ok();
    EXPECT_EQ(model.policy, POLICY_PURCHASE_TO_STOCK);
    EXPECT_EQ(model.days_before_qlt, 3);
    EXPECT_TRUE(decisions.records.empty());
    plat::destroy_window(back.hwnd());
}

}  // namespace
