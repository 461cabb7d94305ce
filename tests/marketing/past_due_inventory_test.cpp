// The Past Due Inventory pop-up over the demo's marketing view: its rows and log records as it
// is built, its place, "&Continue" and the view's timer, and the day step that opens it.
#include <gtest/gtest.h>

#include "../controls/dialog_host_doubles.h"
#include "controls/dialog_host.h"
#include "marketing/dialogs/inventory_reports.h"
#include "plat/capture.h"
#include "recording_decision_log.h"
#include "view_fixture.h"

namespace {

using namespace viewtest;
using Record = RecordingDecisionLog::Record;

class PastDueInventory : public MarketingViewTest {
protected:
    void SetUp() override {
        MarketingViewTest::SetUp();
        set_active_view_link(&link);
        view.set_popup_factory(POPUP_INVENTORY, make_past_due_inventory);
    }
    void TearDown() override {
        set_active_view_link(nullptr);
        MarketingViewTest::TearDown();
    }
    // The cast gives null both when no pop-up is open and when another class stands in its place,
    // so a non-null result proves the factory made the right window.
    CPastDueInventoryDlg* shown() { return dynamic_cast<CPastDueInventoryDlg*>(view.popup(POPUP_INVENTORY)); }
    // The timer message is sent directly with the pop-up's kind as its timer id, so a test needs
    // no real waiting.
    void tick() { plat::send_message(view.hwnd(), plat::WM_TIMER, POPUP_INVENTORY, 0); }

    hosttest::StandInView link;
    RecordingDecisionLog decisions;
};

TEST_F(PastDueInventory, ItListsAndLogsTodaysLossesBesideTheCentre) {
    // Indexed by family and product. The three losses become rows 0, 1 and 2 in that order.
    model().shelf_loss_today[0][1] = 7;
    model().shelf_loss_today[1][0] = 120;
    model().shelf_loss_today[2][0] = -3;  // a return of stock: no count to show
    view.open_popup(POPUP_INVENTORY);
    CPastDueInventoryDlg* popup = shown();
    ASSERT_NE(popup, nullptr);
    const plat::Hwnd window = popup->hwnd();
    ASSERT_TRUE(plat::is_window_visible(window));
    EXPECT_EQ(plat::get_window_text(window), "Past Due Inventory");
    CGrid& grid = popup->grid();
    ASSERT_EQ(grid.row_count(), 3);
    EXPECT_EQ(grid.col_header(0), "Lost Units");
    const std::string d2 = model().product_code(0, 1), w1 = model().product_code(1, 0), x = model().product_code(2, 0);
    EXPECT_EQ(grid.row_header(0), d2);
    // Counts are padded to three characters, so 7 gets two leading blanks and 120 none. The
    // negative loss shows dashes here, yet the log below keeps it as -3.
    EXPECT_EQ(grid.GetCellText(0, 0), "  7");
    EXPECT_EQ(grid.GetCellText(1, 0), "120");
    EXPECT_EQ(grid.GetCellText(2, 0), " --- ");
    EXPECT_EQ(decisions.records, (std::vector<Record>{{0, "InventoryLost", d2, "7", ""},
                                                      {0, "InventoryLost", w1, "120", ""},
                                                      {0, "InventoryLost", x, "-3", ""}}));
    // Centred on the desktop, then 60 pixels right and down.
    const plat::Rect desk = plat::desktop_rect();
    const plat::Rect r = plat::window_rect(window);
    // Each half is cut to a whole number before subtracting, which can differ by a pixel from
    // halving the difference: widths of 1024 and 301 give 512 - 150 = 362, not 723 / 2 = 361.
    EXPECT_EQ(r.left, (desk.width() / 2 - r.width() / 2) + 60);
    EXPECT_EQ(r.top, (desk.height() / 2 - r.height() / 2) + 60);
    EXPECT_TRUE(plat::save_window_png(window, "marketing_past_due_inventory.png"));

    // "&Continue": gone at once; the timer's tick later finds nothing to close.
    plat::send_message(window, plat::WM_COMMAND, plat::IDCANCEL, 0);
    plat::testing::process_pending();
    EXPECT_FALSE(plat::is_window(window));
    EXPECT_EQ(view.popup(POPUP_INVENTORY), nullptr);
    tick();
    EXPECT_FALSE(view.popup_timer_on(POPUP_INVENTORY));
}

TEST_F(PastDueInventory, TheTimerClosesItOnceNoDialogIsUp) {
    model().shelf_loss_today[0][0] = 4;
    view.open_popup(POPUP_INVENTORY);
    ASSERT_NE(shown(), nullptr);
    // The handle is kept because shown() returns null once the pop-up has closed, and the window
    // itself must still be checked then.
    const plat::Hwnd window = shown()->hwnd();
    // The view's own window is entered in the registry to play the part of an open dialog. While
    // it is listed a tick leaves the pop-up alone; after its removal the next tick closes it.
    link.registry.add(view.hwnd());
    tick();
    EXPECT_TRUE(plat::is_window(window));
    link.registry.remove(view.hwnd());
    tick();
    EXPECT_FALSE(plat::is_window(window));
    EXPECT_EQ(view.popup(POPUP_INVENTORY), nullptr);
}

TEST_F(PastDueInventory, TheDayStepOpensItOnlyForExpiredStock) {
    MrkProduct& d1 = model().product(0, 0);
    d1.shelf_life = 20;
    d1.inventory_list->RemoveAll();
    // The only lot is 15 units dated 25 February with a shelf life of 20 days. On 1 March it is 4
    // days old and stays; on 20 March it is 23 days old and is lost whole. The stock is set to 15
    // to agree with it.
    d1.inventory_list->Append(new MrkLot{15, SimTime{127, 2, 25, 8, 0}});
    d1.stock = 15;
    clock.date = SimTime{127, 3, 1, 8, 0};
    model().expire_inventory();
    EXPECT_EQ(view.popup(POPUP_INVENTORY), nullptr);
    EXPECT_TRUE(decisions.records.empty());

    clock.date = SimTime{127, 3, 20, 8, 0};
    model().expire_inventory();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->grid().row_count(), 1);
    EXPECT_EQ(decisions.records,
              (std::vector<Record>{{0, "InventoryLost", model().product_code(0, 0), "15", ""}}));
}

}  // namespace
