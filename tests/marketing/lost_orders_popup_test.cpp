// The day's lost client orders in the marketing view's own pop-up: built by the day's report,
// shown without taking the focus, destroyed by the view's timer.
#include <gtest/gtest.h>

#include "controls/dialog_fields.h"
#include "controls/dialog_host.h"
#include "marketing/dialogs/lost_customer_orders_dlg.h"
#include "recording_decision_log.h"
#include "plat/input.h"
#include "view_fixture.h"

namespace {

using namespace viewtest;

// A view connected while the dialogs are shown makes this pop-up itself.
class LostOrdersPopup : public ScreensShownViewTest {
protected:
    RecordingDecisionLog decisions;
};

TEST_F(LostOrdersPopup, ShownWithoutFocusAndClosedByTheTimer) {
    const plat::Hwnd active = plat::get_focus();
    product(0, 1).lost_orders_today = 3;
    product(0, 1).lost_units_today = 40;
    model().report_lost_orders();
    plat::Wnd* popup = view.popup(POPUP_LOST_ORDERS);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(dynamic_cast<CLostCustomerOrdersDlg*>(popup), nullptr);
    const plat::Hwnd window = popup->hwnd();
    EXPECT_TRUE(plat::is_window_visible(window));
    EXPECT_EQ(plat::get_focus(), active);
    EXPECT_EQ(list_lines(plat::get_dlg_item(window, IDC_LOST_ORDERS_LIST)), std::vector<std::string>{"\tD2\t3\t40"});
    EXPECT_EQ(decisions.records, (std::vector<RecordingDecisionLog::Record>{{0, "OrderLost", "D2", "40", ""}}));
    EXPECT_TRUE(view.popup_timer_on(POPUP_LOST_ORDERS));
    plat::send_message(view.hwnd(), plat::WM_TIMER, POPUP_LOST_ORDERS, 0);
    EXPECT_EQ(view.popup(POPUP_LOST_ORDERS), nullptr);
    EXPECT_FALSE(plat::is_window(window));
}

// A day without lost orders shows nothing and logs nothing.
TEST_F(LostOrdersPopup, NoLossNoPopup) {
    model().report_lost_orders();
    EXPECT_EQ(view.popup(POPUP_LOST_ORDERS), nullptr);
    EXPECT_TRUE(decisions.records.empty());
}

}  // namespace
