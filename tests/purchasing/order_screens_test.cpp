// The Order dialog and the open orders list.
#include "plat/controls.h"
#include "plat/dialog.h"
#include "purchasing/dialogs/order_dialogs.h"
#include "controls/dialog_fields.h"
#include "screen_fixture.h"

namespace {

class OrderScreen : public PurchasingScreens {
protected:
    // Fills the form as a user would. The supplier is the position in the list, counted from 0,
    // which is also the supplier's index in the model.
    void type(const char* material, const char* quantity, int supplier) {
        plat::set_dlg_item_text(dialog.hwnd(), IDC_ORDER_MATERIAL, material);
        plat::set_dlg_item_text(dialog.hwnd(), IDC_ORDER_QUANTITY, quantity);
        plat::send_message(plat::get_dlg_item(dialog.hwnd(), IDC_ORDER_SUPPLIER), plat::CB_SETCURSEL,
                           static_cast<plat::WParam>(supplier));
    }
    // Built before the test body runs but without a window until create(), so a test can still
    // change the suppliers the list will show.
    COrderRMDlg dialog{model, nullptr, 0};
};

TEST_F(OrderScreen, RefusalsOrderNothing) {
    ASSERT_TRUE(dialog.create());
    // XA fails on the family and MZ on the material within a family. 32768 is one past the 16-bit
    // maximum, and 99999999999 does not fit in 32 bits either. EC is a good code with a good
    // quantity, but Corrin has no price for it.
    const struct {
        const char* material;
        const char* quantity;
        int supplier;
        const char* box;
    } cases[] = {
        {"XA", "10", 0, "Invalid material name: XA"},
        {"MZ", "10", 0, "Invalid material name: MZ"},
        {"MA", "0", 0, "Invalid quantity: 0"},
        {"MA", "-5", 0, "Invalid quantity: -5"},
        {"MA", "abc", 0, "Invalid quantity: abc"},
        {"MA", "32768", 0, "Invalid quantity: 32768"},
        {"MA", "99999999999", 0, "Invalid quantity: 99999999999"},
        {"EC", "10", 0, "Supplier: Corrin Steel does not supply to material: EC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        plat::testing::clear_shown_message_boxes();
        type(c.material, c.quantity, c.supplier);
        // A refusal returns false after one box, and the box quotes the text as typed, so "abc"
        // comes back as "abc" and not as a number.
        EXPECT_FALSE(dialog.place_order(true));
        EXPECT_EQ(box_texts(), std::vector<std::string>{c.box});
        EXPECT_EQ(last_caption(), "Order");
    }
    EXPECT_TRUE(model.orders.empty());
    EXPECT_TRUE(decisions.records.empty());
    plat::destroy_window(dialog.hwnd());
}

TEST_F(OrderScreen, AnOrderFromAnotherSupplierTakesItsTermsAndLeavesTheMaterialsOwn) {
    ASSERT_TRUE(dialog.create());
    // The list numbers suppliers from 1 while the model counts from 0: "2 - Orbeck Tube" is
    // supplier 1.
    EXPECT_EQ(combo_lines(plat::get_dlg_item(dialog.hwnd(), IDC_ORDER_SUPPLIER)),
              (std::vector<std::string>{"1 - Corrin Steel", "2 - Orbeck Tube"}));
    EXPECT_EQ(plat::get_dlg_item_text(dialog.hwnd(), IDC_ORDER_MATERIAL), "MA");
    picture(dialog.hwnd(), "order");
    // A copy, not a reference: the comparison below needs the values from before the order. MA's
    // own supplier is Corrin, and one order from Orbeck must not change its supplier, QLT, price
    // or lead time.
    const Material before = *model.material_at(0, 0);
    type("MA", "50", 1);
    ASSERT_TRUE(dialog.place_order(true));
    ASSERT_EQ(model.orders.size(), 1u);
    EXPECT_EQ(model.orders[0].supplier, 1);
    EXPECT_EQ(model.orders[0].quantity, 50);
    // Orbeck's QLT of 2 working days from Monday 1 March.
    EXPECT_EQ(model.orders[0].due_date.day, 3);
    const Material& after = *model.material_at(0, 0);
    EXPECT_EQ(after.current_supplier, before.current_supplier);
    EXPECT_EQ(after.qlt, before.qlt);
    EXPECT_EQ(after.price, before.price);
    EXPECT_EQ(after.actual_lead_time, before.actual_lead_time);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Order accepted"});
    EXPECT_EQ(decisions.records, std::vector<std::string>{"PrcOrder MA ----- 50"});
    // The dialog stays for the next order, its quantity emptied.
    EXPECT_TRUE(plat::is_window(dialog.hwnd()));
    EXPECT_EQ(plat::get_dlg_item_text(dialog.hwnd(), IDC_ORDER_QUANTITY), "");
    // The hidden button orders without the box.
    plat::testing::clear_shown_message_boxes();
    type("MB", "7", 0);
    // send_message returns after the dialog has handled the command, so the second order is
    // already in the model on the next line.
    plat::send_message(dialog.hwnd(), plat::WM_COMMAND, IDC_ORDER_QUIET);
    ASSERT_EQ(model.orders.size(), 2u);
    EXPECT_EQ(model.orders[1].quantity, 7);
    EXPECT_TRUE(box_texts().empty());
    plat::destroy_window(dialog.hwnd());
}

TEST_F(OrderScreen, OneSupplierDisablesTheList) {
    // The suppliers are cut to one before create(), because the list is filled and disabled as the
    // window is made.
    model.suppliers.resize(1);
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd list = plat::get_dlg_item(dialog.hwnd(), IDC_ORDER_SUPPLIER);
    EXPECT_FALSE(plat::is_window_enabled(list));
    EXPECT_EQ(plat::get_window_text(list), "1 - Corrin Steel");
    plat::destroy_window(dialog.hwnd());
}

TEST_F(OrderScreen, OpenOrdersListEveryOrderInEitherDateOrder) {
    // Names its supplier, Orbeck, for 50 of MA. The next call gives no supplier, and its 9 of EC
    // go to the material's own, Orbeck as well.
    model.order_from_supplier(0, 0, 1, 50);
    model.place_rm_order(1, 0, 9);
    for (const int16_t order : {int16_t{0}, int16_t{1}}) {
        // Order 0 writes the day first and order 1 the month first. Monday 1 March turns from
        // 01/03/27 into 03/01/27; the due date, 3 March, reads the same either way, so the order
        // date is the one that tells.
        clock.order = order;
        // A new dialog for each round, since its lines are made when the window is created.
        COpenOrdersFromVendorsDlg open(model, nullptr, 0);
        ASSERT_TRUE(open.create());
        const plat::Hwnd list = plat::get_dlg_item(open.hwnd(), IDC_OPEN_ORDERS);
        const std::vector<std::string> expected =
            order == 0 ? std::vector<std::string>{"\tMA\tOrbeck Tube\t50\t01/03/27\t03/03/27",
                                                  "\tEC\tOrbeck Tube\t9\t01/03/27\t03/03/27"}
                       : std::vector<std::string>{"\tMA\tOrbeck Tube\t50\t03/01/27\t03/03/27",
                                                  "\tEC\tOrbeck Tube\t9\t03/01/27\t03/03/27"};
        EXPECT_EQ(list_lines(list), expected);
        EXPECT_EQ(list_selection(list), 0);
        if (order == 0) picture(open.hwnd(), "open_orders");
        plat::destroy_window(open.hwnd());
    }
}

}  // namespace
