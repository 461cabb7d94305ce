// The pickers and the Order dialog, driven through their controls.
#include <gtest/gtest.h>

#include <memory>

#include "command_fixture.h"
#include "temp_folder.h"
#include "plat/controls.h"
#include "plat/help.h"
#include "production/dialogs/picker_dialogs.h"
#include "production/dialogs/production_dialogs.h"
#include "production/dialogs/production_order_dlg.h"

namespace {

// Helpers for typing into a dialog and reading back its combo box. Most picker tests create the
// dialog without running it, press OK and read `m_chosen`, which is an index into the model's
// list, or -1 for no choice.
class Pickers : public CommandFixture {
protected:
    static void type(plat::Hwnd dialog, uint32_t id, const char* text) { plat::set_dlg_item_text(dialog, id, text); }
    static std::vector<std::string> combo_entries(plat::Hwnd dialog, uint32_t id) {
        std::vector<std::string> out;
        const plat::Hwnd combo = plat::get_dlg_item(dialog, id);
        const auto n = plat::send_message(combo, plat::CB_GETCOUNT);
        for (plat::LResult i = 0; i < n; ++i) {
            // One extra character is reserved because `CB_GETLBTEXT` also writes a terminating
            // null. It is cut off again below: "M0" has length 2, needs a buffer of 3 and is
            // returned as 2 characters.
            std::string text(static_cast<size_t>(plat::send_message(combo, plat::CB_GETLBTEXTLEN, static_cast<plat::WParam>(i))) + 1, '\0');
            plat::send_message(combo, plat::CB_GETLBTEXT, static_cast<plat::WParam>(i), reinterpret_cast<plat::LParam>(text.data()));
            text.resize(text.size() - 1);
            out.push_back(text);
        }
        return out;
    }
};

TEST_F(Pickers, MachineNamesMatchIgnoringCase) {
    struct Case {
        const char* typed;
        int32_t index;
    };
    // Only letter case is ignored. A trailing blank, an empty field or an unknown name gives -1.
    const Case cases[] = {{"M1", 1}, {"m0", 0}, {"m1", 1}, {"M2", -1}, {"", -1}, {"M1 ", -1}};
    for (const Case& c : cases) {
        CGetMachineNameDlg dialog(m(), view.hwnd(), "Machine Information");
        ASSERT_TRUE(dialog.create());
        EXPECT_EQ(plat::get_window_text(dialog.hwnd()), "Machine Information");
        EXPECT_EQ(combo_entries(dialog.hwnd(), IDC_PICKER_NAME), (std::vector<std::string>{"M0", "M1"}));
        EXPECT_EQ(plat::get_dlg_item_text(dialog.hwnd(), IDC_PICKER_NAME), "M0");
        type(dialog.hwnd(), IDC_PICKER_NAME, c.typed);
        press(dialog.hwnd(), plat::IDOK);
        EXPECT_EQ(dialog.m_chosen, c.index) << c.typed;
        plat::destroy_window(dialog.hwnd());
    }
    // Typing "m1" only looked the machine up; the stored name keeps its capital.
    EXPECT_EQ(m().machine_list.Get(1)->name, "M1");
}

TEST_F(Pickers, CommonPartPickerListsCommonPartsAndKeepsAnInvalidNameOpen) {
    CGetCommonPartNameDlg dialog(m(), view.hwnd(), "Common Part Source");
    ASSERT_TRUE(dialog.create());
    // The window is shown so that the visibility check after the refused name can tell whether the
    // dialog stayed open.
    plat::show_window(dialog.hwnd(), plat::SW_SHOW);
    EXPECT_EQ(combo_entries(dialog.hwnd(), IDC_PICKER_NAME), std::vector<std::string>{"C1"});
    type(dialog.hwnd(), IDC_PICKER_NAME, "A1");  // a product, but no common part
    press(dialog.hwnd(), plat::IDOK);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Common Part Source: Invalid common part name"});
    EXPECT_TRUE(plat::is_window_visible(dialog.hwnd()));
    type(dialog.hwnd(), IDC_PICKER_NAME, "C1");
    press(dialog.hwnd(), plat::IDOK);
    // The result is the index in the product list. C1 is the combo's only entry, at position 0,
    // but it is product 1.
    EXPECT_EQ(dialog.m_chosen, 1);
    plat::destroy_window(dialog.hwnd());
}

TEST_F(Pickers, WithoutCommonPartsThePickerRefusesAndGivesNone) {
    // C1 is the one common part here, so turning it into an end product leaves the picker nothing
    // to offer. The refusal carries its own caption instead of the title passed in.
    m().product_list.Get(1)->product_class = PRODUCT_END;
    EXPECT_EQ(run_get_common_part_name(view, "Assemble to order"), -1);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Get Common Part Name: No common parts are defined"});
}

TEST_F(Pickers, GetWoNumReadsTheLeadingNumberOfOpenWorkOrders) {
    for (int i = 0; i < 3; ++i) m().work_order_list.Append(m().make_work_order());
    // The numbers become 1, 7 and 3, which no longer match the list positions. So "7" gives index
    // 1, "3 apples" gives index 2, and "2" is refused although three work orders exist.
    m().work_order_list.Get(1)->number = 7;
    struct Case {
        const char* typed;
        int16_t index;
        bool refused;
    };
    const Case cases[] = {{"7", 1, false}, {"3 apples", 2, false}, {"2", -1, true}, {"", -1, true}, {"x1", -1, true}};
    for (const Case& c : cases) {
        plat::testing::clear_shown_message_boxes();
        CGetWONumDlg dialog(m(), view.hwnd(), "Remove Work Order");
        ASSERT_TRUE(dialog.create());
        EXPECT_EQ(combo_entries(dialog.hwnd(), IDC_WO_NUMBER), (std::vector<std::string>{"1", "7", "3"}));
        type(dialog.hwnd(), IDC_WO_NUMBER, c.typed);
        press(dialog.hwnd(), plat::IDOK);
        EXPECT_EQ(dialog.m_chosen, c.index) << c.typed;
        EXPECT_EQ(boxes(), c.refused ? std::vector<std::string>{"Remove Work Order: Invaild WO number !"}
                                     : std::vector<std::string>{})
            << c.typed;
        plat::destroy_window(dialog.hwnd());
    }
}

// The areas the production view was asked to paint, each as its WM_PAINT arrived.
std::vector<plat::Rect> g_view_paints;
// The view's own window procedure, kept while `count_view_paints` stands in for it. It is a global
// because a plain window procedure cannot capture anything.
plat::WndProc g_view_proc = nullptr;

plat::LResult count_view_paints(plat::Hwnd h, plat::Uint message, plat::WParam wparam, plat::LParam lparam) {
    plat::Rect dirty{};
    // The area must be read before the message is passed on, because painting marks it as valid
    // and it would then be empty.
    if (message == plat::WM_PAINT && plat::get_update_rect(h, &dirty)) g_view_paints.push_back(dirty);
    return plat::call_window_proc(g_view_proc, h, message, wparam, lparam);
}

TEST_F(Pickers, WorkOrderPickerRepaintsTheWholeViewAtOnceWhenItCloses) {
    m().work_order_list.Append(m().make_work_order());
    g_view_proc = plat::set_window_proc(view.hwnd(), &count_view_paints);
    plat::Rect client{};
    ASSERT_TRUE(plat::get_client_rect(view.hwnd(), &client));
    for (const uint32_t button : {plat::IDOK, plat::IDCANCEL}) {
        // This runs once the picker is open. Pending paints are worked off and forgotten first, so
        // what is recorded afterwards comes from closing it.
        when_open<CGetWONumDlg>([&](CGetWONumDlg& d) {
            plat::testing::process_pending();  // whatever the opening asked for is painted first
            g_view_paints.clear();
            press(d.hwnd(), button);
        });
        // The qualified name bypasses the test view's override, which would take an answer from
        // `answers`, and runs the real picker.
        const int16_t chosen = view.CProductionView::select_work_order("Remove Work Order");
        EXPECT_EQ(chosen, button == plat::IDOK ? 0 : -1);
        // Painted before the picker returns, not merely marked for a later paint.
        ASSERT_FALSE(g_view_paints.empty()) << button;
        // The last paint must cover the whole client area, not only the part the picker had
        // hidden.
        EXPECT_EQ(g_view_paints.back(), client) << button;
        plat::Rect left{};
        // No area may still be waiting for a paint once the picker has returned.
        EXPECT_FALSE(plat::get_update_rect(view.hwnd(), &left)) << button;
    }
    plat::set_window_proc(view.hwnd(), g_view_proc);
}

// Keeps one Order dialog open for the length of a test. It is created after the base setup because
// it needs the model and the view, and its window is destroyed before the base teardown removes
// them.
class OrderDialog : public Pickers {
protected:
    void SetUp() override {
        Pickers::SetUp();
        owned = std::make_unique<CProductionOrderDlg>(m(), view.hwnd());
        ASSERT_TRUE(owned->create());
    }
    void TearDown() override {
        plat::destroy_window(owned->hwnd());
        Pickers::TearDown();
    }
    // Goes through the controls as a user would: select the product by list position, type the
    // quantity, press Order. The dialog stays open, so a test can call this repeatedly.
    void order(int product, const char* quantity) {
        plat::send_dlg_item_message(owned->hwnd(), IDC_ORDER_PRODUCTS, plat::LB_SETCURSEL, static_cast<plat::WParam>(product));
        type(owned->hwnd(), IDC_ORDER_QUANTITY, quantity);
        press(owned->hwnd(), IDC_ORDER_BUTTON);
    }
    std::unique_ptr<CProductionOrderDlg> owned;
};

TEST_F(OrderDialog, EachOrderAddsAManualOrderLogsItAndClearsTheField) {
    EXPECT_EQ(plat::send_dlg_item_message(owned->hwnd(), IDC_ORDER_PRODUCTS, plat::LB_GETCOUNT), 2);
    order(0, "10");
    order(1, "4");
    ASSERT_EQ(m().orders.count(), 2);
    // A1 is not sold by the test Marketing under that name: market -1, the product index.
    const ProductionOrder& first = *m().orders.Get(0);
    EXPECT_EQ(first.quantity, 10);
    EXPECT_EQ(first.type, 3);
    EXPECT_EQ(first.item_class, 2);
    EXPECT_EQ(first.days, 5);
    EXPECT_EQ(m().orders.Get(1)->quantity, 4);
    // Each record names the product by its index, leaves the old value empty because a new order
    // replaces nothing, and gives the quantity as the new value.
    const std::vector<RecordingDecisionLog::Record> logged{{2, "PrdOrder", "0", "", "10"}, {2, "PrdOrder", "1", "", "4"}};
    EXPECT_EQ(decisions.records, logged);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Production order: Order accepted", "Production order: Order accepted"}));
    // The type also carries the box's buttons, so the icon bit is masked out before comparing.
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].type & plat::MB_ICONINFORMATION, plat::MB_ICONINFORMATION);
    EXPECT_EQ(plat::get_dlg_item_text(owned->hwnd(), IDC_ORDER_QUANTITY), "0");
}

TEST_F(OrderDialog, QuantitiesOutsideOneTo32767AreRefused) {
    // Zero and negative numbers get the dialog's own message, while numbers above 32767 get the
    // range message in the next loop.
    for (const char* q : {"0", "-5"}) {
        plat::testing::clear_shown_message_boxes();
        order(0, q);
        EXPECT_EQ(boxes(), std::vector<std::string>{"Order: Invaild quantity"}) << q;
    }
    // A whole number the order cannot hold, however large, is told the quantities it can.
    for (const char* q : {"32768", "40000", "99999999999", " +2147483648 "}) {
        plat::testing::clear_shown_message_boxes();
        order(0, q);
        EXPECT_EQ(boxes(), std::vector<std::string>{plat::app_title() + ": Enter a whole number from 1 to 32767."}) << q;
    }
    plat::testing::clear_shown_message_boxes();
    order(0, "abc");  // the framework's own message
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0], "Order: Invaild quantity");
    EXPECT_EQ(m().orders.count(), 0);
    EXPECT_TRUE(decisions.records.empty());
    // The upper limit itself is accepted. It becomes order 0, because none of the refused entries
    // left an order behind.
    order(0, "32767");
    EXPECT_EQ(m().orders.Get(0)->quantity, 32767);
}

TEST_F(OrderDialog, HelpOpensItsTopic) {
    TempFolder folder;
    folder.put("vosk.hlp", read_data_file("vosk.hlp"));
    const std::filesystem::path previous = std::filesystem::current_path();
    // The help file is named without a path, so the current folder is moved to the one holding the
    // copy.
    std::filesystem::current_path(folder.path());
    press(owned->hwnd(), 3);
    EXPECT_EQ(plat::testing::help_topic_shown(), 414);
    // Help is closed before the current folder changes back and the temporary folder goes away.
    plat::show_help(0, "vosk.hlp", plat::HELP_QUIT, 0);
    std::filesystem::current_path(previous);
}

}  // namespace
