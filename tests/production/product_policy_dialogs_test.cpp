// DBR Params, Shipping Buffer policy and the product policy dialogs: what they show, what OK
// stores and logs, and what Cancel or a refused value leaves alone.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "plat/input.h"
#include "production/dialogs/dbr_params_dlg.h"
#include "production/dialogs/dialog_lists.h"
#include "production/dialogs/product_policy_dlgs.h"
#include "production/dialogs/shipping_buffer_policy_dlg.h"

namespace {

// Runs the policy dialogs without a modal loop: a test sets up the model, creates a dialog on it,
// reads and writes the controls, and calls on_ok or on_cancel directly. The results are then read
// from the model, the log records and the message boxes. The assemble-to-order dialog is the
// exception: it takes no model, and its own members carry the values in and out. OK and Cancel are
// called as plain methods, so every test destroys the window itself at the end.
constexpr const char* kRange = "Enter a whole number from 0 to 32767.";

class ProductPolicyDialogs : public prodtest::DialogTest {
protected:
    // The settings are written after build_company so that the tests start from these values
    // whatever it sets. They differ from one another, so a dialog that mixed up two fields would
    // fail the comparison.
    void SetUp() override {
        DialogTest::SetUp();
        build_company();
        model.constraint_machine = 1;
        model.shipping_buffer = 16;
        model.constraint_buffer = 8;
        model.assembly_buffer = 4;
        model.contract_factor = 0.5f;
    }
    // The defaulted comparison covers every member, the float by exact equality. That works here
    // because 0.5 and 100 have exact binary values.
    struct Settings {
        int16_t machine, shipping, constraint, assembly, policy;
        float factor;
        bool operator==(const Settings&) const = default;
    };
    // The values fill Settings by position, so their order must follow the member order. A swap of
    // two int16_t values would still compile.
    Settings settings() const {
        return {model.constraint_machine, model.shipping_buffer, model.constraint_buffer, model.assembly_buffer,
                model.release_policy(), model.contract_factor};
    }
};

TEST_F(ProductPolicyDialogs, DbrParamsShowsTheSettingsAndStoresThemLeniently) {
    CDBRParamsDlg dialog(&view, 0, model);
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    EXPECT_EQ(combo_selection(d, IDC_DBR_MACHINE), 1);
    EXPECT_EQ(plat::get_dlg_item_text(d, IDC_DBR_SHIPPING_BUFFER), "16");
    EXPECT_EQ(plat::get_dlg_item_text(d, IDC_DBR_CONSTRAINT_BUFFER), "8");
    EXPECT_EQ(plat::get_dlg_item_text(d, IDC_DBR_ASSEMBLY_BUFFER), "4");
    show_and_save(d, "dbr_params");

    combo_select(d, IDC_DBR_MACHINE, 0);
    // A number counts up to the first character that is not a digit, so "12x" gives 12. An empty
    // field gives 0 and a leading blank is skipped. 32767 and a factor of 100 are the highest
    // values accepted.
    plat::set_dlg_item_text(d, IDC_DBR_SHIPPING_BUFFER, "12x");
    plat::set_dlg_item_text(d, IDC_DBR_CONSTRAINT_BUFFER, "");
    plat::set_dlg_item_text(d, IDC_DBR_ASSEMBLY_BUFFER, " 32767");
    plat::set_dlg_item_text(d, IDC_DBR_CONTRACT_FACTOR, "100");
    dialog.on_ok();
    EXPECT_TRUE(boxes().empty());
    // The policy is part of the comparison: OK on this dialog also leaves the model on
    // RELEASE_DBR_CONSTRAINT, though the test sets no policy itself.
    EXPECT_EQ(settings(), (Settings{0, 12, 0, 32767, RELEASE_DBR_CONSTRAINT, 100.0f}));
    EXPECT_TRUE(log.records.empty());
    plat::destroy_window(d);
}

// Each row has one bad value among good ones, so exactly one box is expected and its text tells
// which check refused.
TEST_F(ProductPolicyDialogs, DbrParamsRefusalsChangeNothing) {
    struct Case {
        int32_t machine;
        const char* shipping;
        const char* factor;
        const char* box;
    } cases[] = {
        {-1, "5", "1", "No Product Selected"},
        {0, "5", "150", "Enter a number from 0 to 100."},
        {0, "5", "-1", "Enter a number from 0 to 100."},
        {0, "5", "lots", "Enter a number."},
        {0, "40000", "1", kRange},
        {0, "-3", "1", kRange},
    };
    // Taken once before the loop, so a value that leaked into the model on one pass would also
    // fail the later passes.
    const Settings before = settings();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shipping) + " " + c.factor);
        CDBRParamsDlg dialog(&view, 0, model);
        ASSERT_TRUE(dialog.create());
        const plat::Hwnd d = dialog.hwnd();
        // Position -1 leaves the combo box without a selection, which is what the first row tests.
        combo_select(d, IDC_DBR_MACHINE, c.machine);
        plat::set_dlg_item_text(d, IDC_DBR_SHIPPING_BUFFER, c.shipping);
        plat::set_dlg_item_text(d, IDC_DBR_CONTRACT_FACTOR, c.factor);
        dialog.on_ok();
        EXPECT_EQ(boxes(), std::vector<std::string>{c.box});
        // A refused OK must leave the dialog open for correction; the model is compared only after
        // Cancel, so both ways out are covered.
        EXPECT_TRUE(plat::is_window(d));
        dialog.on_cancel();
        EXPECT_EQ(settings(), before);
        plat::destroy_window(d);
    }
}

TEST_F(ProductPolicyDialogs, ShippingBuffersLogEachChangedProductInProductOrder) {
    model.products().Get(0)->shipping_buffer = 8;
    model.products().Get(1)->shipping_buffer = 24;
    CShippingBufferPolicyDlg dialog(&view, 0, model);
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    ASSERT_EQ(dialog.m_grid.row_count(), 2);
    EXPECT_EQ(dialog.m_grid.row_header(1), "C1");
    EXPECT_EQ(dialog.m_grid.GetCellText(0, 0), "8");
    EXPECT_EQ(dialog.m_grid.GetCellText(1, 0), "24");
    show_and_save(d, "shipping_buffer_policy");

    dialog.on_ok();  // nothing changed
    EXPECT_TRUE(log.records.empty());

    // 40000 is above the limit of 32767, so OK shows the range box and the model keeps 8.
    dialog.m_grid.SetCellText(0, 0, "40000");
    dialog.on_ok();
    EXPECT_EQ(boxes(), std::vector<std::string>{kRange});
    EXPECT_EQ(model.products().Get(0)->shipping_buffer, 8);

    // Editing is ended before the cells are written again, so that OK reads the texts set below.
    dialog.m_grid.EndEdit();
    dialog.m_grid.SetCellText(0, 0, "10h");
    dialog.m_grid.SetCellText(1, 0, "12");
    dialog.on_ok();
    // A record ends with the product, the old value and the new one: "10h" is read as 10, hence
    // A1|8|10. The earlier OK calls, one unchanged and one refused, have left nothing in the list.
    EXPECT_EQ(log.records, (std::vector<std::string>{"2|PrdShippingBuffer|A1|8|10", "2|PrdShippingBuffer|C1|24|12"}));
    EXPECT_EQ(model.products().Get(0)->shipping_buffer, 10);
    EXPECT_EQ(model.products().Get(1)->shipping_buffer, 12);
    plat::destroy_window(d);
}

TEST_F(ProductPolicyDialogs, ProductPriorityCellsFollowTheSwitch) {
    model.products().Get(0)->priority = 3;
    model.products().Get(1)->priority = 5;
    // a1 and c1 are the priorities expected after OK. With the switch on, A1 takes the typed 7 and
    // C1 keeps its 5; with the switch off, both become 0 whatever they were.
    struct Case {
        int16_t policy;
        bool switch_on;  // the box as OK finds it
        int16_t a1, c1;
    } cases[] = {
        {1, true, 7, 5},
        {1, false, 0, 0},
        {0, true, 7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        model.priority_policy = c.policy;
        // The previous pass stored 7 or 0 here, so A1 is put back to 3 before the dialog reads it.
        // C1 is put back at the end of the pass.
        model.products().Get(0)->priority = 3;
        CProductPriorityDlg dialog(&view, 0, model);
        ASSERT_TRUE(dialog.create());
        const plat::Hwnd d = dialog.hwnd();
        plat::show_window(d, plat::SW_SHOW);
        plat::testing::process_pending();
        EXPECT_EQ(dialog.m_grid.row_header(0), " A1");
        const bool on = c.policy != 0;
        EXPECT_EQ(plat::is_window_enabled(dialog.m_grid.GetCellWnd(1, 0)), on);
        // The grid opens with an editor on its first row when the switch is on, and with no editor
        // at all when it is off.
        EXPECT_EQ(dialog.m_grid.editor() != nullptr, on);
        if (on) {
            EXPECT_EQ(dialog.m_grid.edit_row(), 0);
        }
        if (c.policy == 1 && c.switch_on) show_and_save(d, "product_priority");
        // The box is clicked only if it opened in the other state. The first row therefore tests a
        // switch left alone, the other two a switch turned off and on.
        if (c.switch_on != on) plat::testing::click(plat::get_dlg_item(d, IDC_PRIORITY_ENABLED), {4, 4});
        plat::testing::process_pending();
        EXPECT_EQ(plat::is_window_enabled(dialog.m_grid.GetCellWnd(1, 0)), c.switch_on);
        if (c.switch_on) {
            // The editor may stand on the very cell written next, so it is closed first.
            dialog.m_grid.EndEdit();
            dialog.m_grid.SetCellText(0, 0, "7");
        }
        dialog.on_ok();
        EXPECT_EQ(model.priority_policy, c.switch_on ? 1 : 0);
        EXPECT_EQ(model.products().Get(0)->priority, c.a1);
        EXPECT_EQ(model.products().Get(1)->priority, c.c1);
        model.products().Get(1)->priority = 5;
        plat::destroy_window(d);
    }
    EXPECT_TRUE(log.records.empty());
}

TEST_F(ProductPolicyDialogs, MakeOrBuyLogsOnlyAChange) {
    RProduct& part = *model.products().Get(1);
    // A null record means that OK must log nothing, because the button chosen matches the state
    // the part already had.
    struct Case {
        int16_t bought;
        uint32_t click;
        int16_t after;
        const char* record;
    } cases[] = {
        {0, IDC_MAKE_IN_PRODUCTION, 0, nullptr},
        {0, IDC_BUY_THROUGH_PURCHASING, 1, "2|MakeOrBuy|C1|0|1"},
        {1, IDC_MAKE_IN_PRODUCTION, 0, "2|MakeOrBuy|C1|1|0"},
    };
    for (const Case& c : cases) {
        // The log is shared by the passes, so it is emptied for the count below to cover one OK.
        log.records.clear();
        part.bought = c.bought;
        CMakeOrBuyDecisionDlg dialog(&view, 0, model, 1);
        ASSERT_TRUE(dialog.create());
        const plat::Hwnd d = dialog.hwnd();
        EXPECT_EQ(plat::is_dlg_button_checked(d, IDC_BUY_THROUGH_PURCHASING), c.bought == 1 ? 1u : 0u);
        if (c.bought == 1) show_and_save(d, "make_or_buy");
        // Checks the wanted button and clears the other one in the range, so exactly one is set
        // when OK reads them.
        plat::check_radio_button(d, IDC_MAKE_IN_PRODUCTION, IDC_BUY_THROUGH_PURCHASING, c.click);
        dialog.on_ok();
        EXPECT_EQ(part.bought, c.after);
        EXPECT_EQ(log.records.size(), c.record ? 1u : 0u);
        if (c.record) {
            EXPECT_EQ(log.records[0], c.record);
        }
        plat::destroy_window(d);
    }
}

TEST_F(ProductPolicyDialogs, AssembleToOrderLevelsFollowActive) {
    CAssembleToOrderDlg dialog(&view, 0);
    // Caption and level are set before create, which copies them into the window.
    dialog.m_caption = "Assemble to order - C1";
    dialog.m_max_level = "40";
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    EXPECT_EQ(plat::get_window_text(d), "Assemble to order - C1");
    // The three levels stay disabled until the Active box is clicked below.
    for (uint32_t id : {IDC_ATO_MAX_LEVEL, IDC_ATO_ORDER_LEVEL, IDC_ATO_RED_LINE_LEVEL})
        EXPECT_FALSE(plat::is_window_enabled(plat::get_dlg_item(d, id)));
    plat::show_window(d, plat::SW_SHOW);
    plat::testing::click(plat::get_dlg_item(d, IDC_ATO_ACTIVE), {4, 4});
    plat::testing::process_pending();
    for (uint32_t id : {IDC_ATO_MAX_LEVEL, IDC_ATO_ORDER_LEVEL, IDC_ATO_RED_LINE_LEVEL})
        EXPECT_TRUE(plat::is_window_enabled(plat::get_dlg_item(d, id)));
    show_and_save(d, "assemble_to_order");
    plat::set_dlg_item_text(d, IDC_ATO_ORDER_LEVEL, "12x");
    dialog.on_ok();
    EXPECT_EQ(dialog.m_stocked, 1);
    EXPECT_EQ(dialog.m_max_level, "40");
    // The level comes back as the text typed: unlike the DBR dialog, this one does not cut "12x"
    // down to 12.
    EXPECT_EQ(dialog.m_order_level, "12x");
    plat::destroy_window(d);
}

TEST_F(ProductPolicyDialogs, UnassignedCommonPartsListsCommonPartsAndSizesTheWindow) {
    // With C1 from the company these make three common parts. A1 is not one and must not appear
    // among the rows.
    add_product("C2", 0, PRODUCT_COMMON_PART);
    add_product("C3", 0, PRODUCT_COMMON_PART);
    CUnassignedCommonPartMaterialsDlg dialog(&view, 0, model);
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    ASSERT_EQ(dialog.m_grid.row_count(), 3);
    EXPECT_EQ(dialog.m_grid.row_header(0), "C1");
    EXPECT_EQ(dialog.m_grid.row_header(2), "C3");
    EXPECT_EQ(dialog.m_grid.GetCellText(0, 0), "0");
    // The height is that of the whole window with its frame, as sized for three rows.
    EXPECT_EQ(plat::window_rect(d).height(), 156);
    show_and_save(d, "unassigned_common_parts");
    plat::destroy_window(d);
}

}  // namespace
