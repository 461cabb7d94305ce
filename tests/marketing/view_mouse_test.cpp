// Clicks and the hand cursor follow the boxes as drawn: the same rectangles, at the guided
// places during a guided run, and none while the chart covers them.
#include <gtest/gtest.h>

#include "../shell/inside_loop.h"
#include "marketing/dialogs/product_information_dlg.h"
#include <functional>

#include "plat/input.h"
#include "plat/msgbox.h"
#include "view_fixture.h"

namespace viewtest {
namespace {

TEST_F(MarketingViewTest, ClicksAndTheHandFollowTheDrawnBoxes) {
    // D1 at (20, 80), D2 at (170, 80), 120 x 90 on this desktop; guided, D1 stands at y 79.
    struct Case {
        bool guided;
        plat::Point at;
        const char* opened;  // null: no box there
    };
    const Case cases[] = {
        {false, {20, 80}, "D1"},
        {false, {139, 169}, "D1"},
        {false, {140, 90}, nullptr},
        {false, {19, 90}, nullptr},
        {false, {30, 170}, nullptr},
        {false, {170, 80}, "D2"},
        {false, {30, 196}, "G1"},
        // Guided, the box ends a pixel higher.
        {true, {30, 79}, "D1"},
        {true, {30, 169}, nullptr},
        {true, {30, 168}, "D1"},
        {true, {30, 182}, "G1"},
    };
    const plat::Hcursor arrow = plat::load_cursor(plat::IDC_ARROW);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.guided ? "guided " : "") << c.at.x << "," << c.at.y);
        view.set_guided_layout(c.guided);
        view.opened.clear();
        plat::testing::mouse_move(view.hwnd(), c.at);
        if (c.opened)
            EXPECT_NE(plat::get_cursor(), arrow);
        else
            EXPECT_EQ(plat::get_cursor(), arrow);
        plat::testing::click(view.hwnd(), c.at);
        plat::testing::process_pending();
        EXPECT_EQ(view.opened, c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    }
}

TEST_F(MarketingViewTest, GuidedBoxesAreDrawnWhereTheyAnswer) {
    view.set_guided_layout(true);
    plat::testing::process_pending();
    const ProductBoxFrame guided = box(1, 0);
    ASSERT_EQ(guided.y, 182);
    EXPECT_EQ(pixel(guided.x, guided.y), black);
    EXPECT_EQ(pixel(guided.x + guided.w - 1, guided.y + guided.h - 1), black);
    // Below the guided box, where the plain layout would still have it, the view is empty.
    EXPECT_EQ(pixel(guided.x + 3, guided.y + guided.h + 3), white);
}

TEST_F(MarketingViewTest, UnderTheChartNoBoxAnswers) {
    plat::testing::click(view.control(VIEW_GRAPH_BOX_ID), {4, 4});
    plat::testing::process_pending();
    int16_t f = -1, p = -1;
    EXPECT_FALSE(view.product_at(30, 100, f, p));
    plat::testing::click(view.control(VIEW_GRAPH_BOX_ID), {4, 4});
    plat::testing::process_pending();
    EXPECT_TRUE(view.product_at(30, 100, f, p));
    EXPECT_EQ(f, 0);
    EXPECT_EQ(p, 0);
}

TEST_F(MarketingViewTest, ABoxClickOpensProductInformationOnItsProduct) {
    CMarketingView plain;
    plain.connect_model(clock, shell, production, purchasing, finance);
    plain.model()->load_data(demo);
    ASSERT_TRUE(plain.CreateView(host, CMarketingView::kKeyName, "Marketing View"));
    host.current = &plain;
    plain.Activate();
    int16_t f = -1, p = -1;
    ASSERT_TRUE(plain.product_at(30, 100, f, p));
    // Two loops take turns looking for the dialog until it has opened, then close it.
    std::string caption;
    InsideLoop first, second;
    std::function<void()> look_first, look_second;
    const auto look = [&](InsideLoop& next, std::function<void()>& again) {
        if (CProductInformationDlg* shown = find_top_level<CProductInformationDlg>()) {
            caption = plat::get_window_text(shown->hwnd());
            plat::send_message(shown->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
        } else {
            next.post(again);
        }
    };
    look_first = [&] { look(second, look_second); };
    look_second = [&] { look(first, look_first); };
    first.post(look_first);
    plat::testing::click(plain.hwnd(), {30, 100});
    plat::testing::process_pending();
    EXPECT_EQ(caption, "Product Information - " + plain.model()->product_code(f, p));
    plain.Deactivate();
    host.current = &view;
}

}  // namespace
}  // namespace viewtest
