// The marketing view's own windows: the self-closing pop-ups over their timers, and the tab
// strips that switch an exported product's box between the home and the export market.
#include <gtest/gtest.h>

#include "controls/dialog_host.h"
#include "plat/capture.h"
#include "view_fixture.h"

namespace {

using namespace viewtest;

// A pop-up as the factories make them, counting the live ones.
class RecordingPopup : public plat::Wnd {
public:
    static constexpr char kClass[] = "RecordingPopup";
    explicit RecordingPopup(plat::Hwnd parent) {
        if (!plat::is_class_registered(kClass)) {
            plat::WndClass wc;
            wc.class_name = kClass;
            plat::register_class(wc);
        }
        plat::create_window(0, kClass, "", plat::WS_CHILD | plat::WS_VISIBLE, 10, 40, 100, 40, parent, 0, this);
        ++live;
    }
    ~RecordingPopup() override { --live; }
    static inline int live = 0;
};

class ViewPopups : public MarketingViewTest {
protected:
    void SetUp() override {
        MarketingViewTest::SetUp();
        set_active_view_link(&link);
        for (int16_t kind : {POPUP_LOST_ORDERS, POPUP_INVENTORY})
            view.set_popup_factory(kind, [this](CMarketingView& v, int16_t k) {
                made.push_back(k);
                return std::make_unique<RecordingPopup>(v.hwnd());
            });
    }
    void TearDown() override {
        set_active_view_link(nullptr);
        MarketingViewTest::TearDown();
    }
    void tick(int16_t kind) { plat::send_message(view.hwnd(), plat::WM_TIMER, static_cast<plat::WParam>(kind), 0); }
    NoDialogsUp link;
    std::vector<int16_t> made;
};

TEST_F(ViewPopups, TheNextPopupOfAKindReplacesTheLast) {
    view.open_popup(POPUP_LOST_ORDERS);
    plat::Wnd* first = view.popup(POPUP_LOST_ORDERS);
    ASSERT_NE(first, nullptr);
    view.open_popup(POPUP_LOST_ORDERS);
    EXPECT_NE(view.popup(POPUP_LOST_ORDERS), nullptr);
    EXPECT_EQ(RecordingPopup::live, 1);  // the first went at once
    EXPECT_TRUE(view.popup_timer_on(POPUP_LOST_ORDERS));
    view.open_popup(POPUP_INVENTORY);
    EXPECT_EQ(RecordingPopup::live, 2);  // the other kind stands beside it
    EXPECT_EQ(made, (std::vector<int16_t>{POPUP_LOST_ORDERS, POPUP_LOST_ORDERS, POPUP_INVENTORY}));
    tick(POPUP_LOST_ORDERS);
    EXPECT_EQ(view.popup(POPUP_LOST_ORDERS), nullptr);
    EXPECT_FALSE(view.popup_timer_on(POPUP_LOST_ORDERS));
    EXPECT_NE(view.popup(POPUP_INVENTORY), nullptr);
    tick(POPUP_INVENTORY);
    EXPECT_EQ(RecordingPopup::live, 0);
}

TEST_F(ViewPopups, APopupWaitsForTheDialogThatIsUp) {
    view.open_popup(POPUP_INVENTORY);
    link.registry.add(view.hwnd());  // any registered dialog
    tick(POPUP_INVENTORY);
    EXPECT_NE(view.popup(POPUP_INVENTORY), nullptr);
    EXPECT_TRUE(view.popup_timer_on(POPUP_INVENTORY));
    link.registry.remove(view.hwnd());
    tick(POPUP_INVENTORY);
    EXPECT_EQ(view.popup(POPUP_INVENTORY), nullptr);
}

TEST_F(ViewPopups, TheDaysLossesOpenThem) {
    product(0, 0).lost_orders_today = 1;
    product(0, 0).lost_units_today = 12;
    model().report_lost_orders();
    EXPECT_NE(view.popup(POPUP_LOST_ORDERS), nullptr);
    EXPECT_EQ(view.popup(POPUP_INVENTORY), nullptr);
}

// The strip stands over the top of the box with the product's code as its id; a click on a tab
// chooses the figures the box shows.
TEST_F(ViewPopups, TheTabStripSwitchesTheBoxBetweenMarkets) {
    MrkProduct& a2 = product(0, 1);
    ASSERT_NE(model().export_line(0, 1), nullptr);
    a2.has_export_line = 1;
    view.show_export_tabs(0, 1);
    CTabStrip* strip = view.get_product_window(0, 1);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->id(), a2.code);
    ASSERT_EQ(strip->tab_count(), 2);
    EXPECT_STREQ(strip->tab_name(0), "Home");
    EXPECT_STREQ(strip->tab_name(1), model().export_line(0, 1)->export_name);
    plat::Rect r;
    plat::get_window_rect(strip->hwnd(), &r);
    plat::Point corner{r.left, r.bottom};
    plat::screen_to_client(view.hwnd(), &corner);
    EXPECT_EQ(corner.x, a2.box_x);
    EXPECT_EQ(corner.y, a2.box_y);
    EXPECT_EQ(r.height(), 16);
    // As a click does: the strip selects the tab, then tells the view.
    strip->SelectTab(1);
    EXPECT_EQ(plat::send_message(view.hwnd(), MSG_TAB_CHOSEN, 1, a2.code), 1);
    EXPECT_EQ(model().export_flag[0][1], 1);
    repaint();
    EXPECT_TRUE(plat::save_window_png(host.view_window(), "marketing_view_export_tab.png"));
    strip->SelectTab(0);
    plat::send_message(view.hwnd(), MSG_TAB_CHOSEN, 0, a2.code);
    EXPECT_EQ(model().export_flag[0][1], 0);
    repaint();
    EXPECT_TRUE(plat::save_window_png(host.view_window(), "marketing_view_home_tab.png"));
}

// Menus 315 and 306: the total first, then each product; the export series only while the
// export market is in use.
TEST_F(ViewPopups, TheSummaryGraphsShowTheTotalThenEachProduct) {
    for (int16_t f = 0; f < model().family_count; ++f)
        for (int16_t p = 0; p < model().families[f].product_count; ++p)
            for (int m = 0; m < 12; ++m) product(f, p).throughput_series[m] = static_cast<float>(f + 1);
    view.OnMenuCommand(315);
    ASSERT_EQ(view.graphs.size(), 1u);
    const auto& throughput = view.graphs[0];
    EXPECT_EQ(throughput.title, "Troughput Summary Graph");
    ASSERT_EQ(throughput.entries.size(), 1u + 5u);
    EXPECT_EQ(throughput.entries[0].name, "Total");
    EXPECT_EQ(throughput.entries[1].name, "D1");
    EXPECT_FLOAT_EQ(throughput.values[0][11], 2 * 1.0f + 2 * 2.0f + 1 * 3.0f);
    EXPECT_FLOAT_EQ(throughput.values[3][0], 2.0f);  // G1

    view.OnMenuCommand(306);
    EXPECT_EQ(view.graphs[1].entries[0].line_count, 3);
    product(1, 0).has_export_line = 1;
    model().export_line(1, 0)->sales_history[11] = 7000.0f;
    view.OnMenuCommand(306);
    const auto& sales = view.graphs[2];
    EXPECT_EQ(sales.title, "Sales Summary Graph");
    ASSERT_EQ(sales.entries[0].line_count, 4);
    EXPECT_FLOAT_EQ(sales.values[1][11], 7000.0f);       // the total's Customers(Exp)
    EXPECT_FLOAT_EQ(sales.values[4 * 3 + 1][11], 7000.0f);  // G1's
    EXPECT_FLOAT_EQ(sales.values[4 * 1 + 1][11], 0.0f);     // D1 has no line
}

}  // namespace
