// The marketing view's boxes as painted for the demo company on a 640 x 480 desktop: the
// outline and dividers, the name strip inside them, its colour by link mode and stock state,
// the crossed box of a withdrawn product, "View graph" swapping the boxes for the chart
// window, the short repaint while a button's tip goes away, and the reject flash.
#include <gtest/gtest.h>

#include "hiding_tip_frame.h"
#include "controls/frame_link.h"
#include "plat/capture.h"
#include "plat/input.h"
#include "view_fixture.h"

namespace viewtest {
namespace {

TEST_F(MarketingViewTest, DemoBoxesKeepTheirLinesInsideTheOutline) {
    EXPECT_TRUE(plat::save_window_png(host.view_window(), "marketing_view_demo.png"));
    for (int16_t f = 0; f < model().family_count; ++f) {
        for (int16_t p = 0; p < model().families[f].product_count; ++p) {
            const ProductBoxFrame b = box(f, p);
            if (b.y + b.h > plat::client_rect(view.hwnd()).bottom) continue;  // below the view
            SCOPED_TRACE(model().product_code(f, p));
            const int32_t right = b.x + b.w - 1, bottom = b.y + b.h - 1;
            EXPECT_EQ(pixel(b.x, b.y), black);
            EXPECT_EQ(pixel(right, bottom), black);
            // The dividers run up to the outline and stop short of it.
            for (int32_t y : {b.y + b.h / 3, b.y + 2 * b.h / 3}) {
                EXPECT_EQ(pixel(b.x + b.w / 2 + 1, y), yellow);
                EXPECT_EQ(pixel(right - 1, y), yellow);
                EXPECT_EQ(pixel(right, y), black);
            }
            EXPECT_EQ(pixel(b.x + b.w / 2, bottom - 1), yellow);
            EXPECT_EQ(pixel(b.x + b.w / 2, bottom), black);
            EXPECT_EQ(pixel(b.x + b.w / 2, b.y), black);
            // The name strip fills its cell up to the dividers and no further.
            const plat::Rect strip = b.name_strip();
            const plat::Colorref strip_colour = pixel(strip.left, strip.top);
            EXPECT_EQ(pixel(strip.right - 1, strip.bottom - 1), strip_colour);
            EXPECT_EQ(pixel(strip.right, strip.bottom - 1), yellow);
            EXPECT_EQ(pixel(strip.right - 1, strip.bottom), yellow);
            // The demo starts every product above its order level.
            EXPECT_EQ(strip_colour, lime);
        }
    }
}

TEST_F(MarketingViewTest, NameStripColourFollowsTheModeAndTheStockState) {
    struct Case {
        int16_t mode, show_stock_state, state, red_level, mto_red;
        plat::Colorref strip;
    };
    const Case cases[] = {
        {MODE_MAKE_TO_STOCK, 1, STATE_GREEN, 20, 0, lime},
        {MODE_MAKE_TO_STOCK, 1, STATE_YELLOW, 20, 0, yellow},
        {MODE_MAKE_TO_STOCK, 1, STATE_RED, 20, 0, red},
        // A red state without a red level is no alarm: yellow, and lime in forecast mode.
        {MODE_MAKE_TO_STOCK, 1, STATE_RED, 0, 0, yellow},
        {MODE_FORECAST, 1, STATE_RED, 0, 0, lime},
        {MODE_FORECAST, 1, STATE_RED, 20, 0, red},
        // Without the stock state the strip keeps the family colour.
        {MODE_MAKE_TO_STOCK, 0, STATE_RED, 20, 0, navy},
        // Make to order: the red line decides, whatever the stock state.
        {MODE_MAKE_TO_ORDER, 0, STATE_RED, 20, 1, red},
        {MODE_MAKE_TO_ORDER, 0, STATE_RED, 20, 0, lime},
        {MODE_MAKE_TO_ORDER, 1, STATE_GREEN, 20, 1, red},
    };
    const plat::Rect strip = box(0, 0).name_strip();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " state " << c.state << " red level " << c.red_level
                                        << " mto_red " << c.mto_red);
        model().link_mode = c.mode;
        model().show_stock_state = c.show_stock_state;
        product(0, 0).colour_state = c.state;
        product(0, 0).red_level = c.red_level;
        product(0, 0).mto_red = c.mto_red;
        repaint();
        EXPECT_EQ(pixel(strip.left, strip.top), c.strip);
        // A redraw of the figure alone gives the same colour as the whole box.
        view.draw_product_cell(0, 0, CELL_FINISHED_GOODS);
        view.draw_product_cell(0, 0, CELL_NAME_STRIP);
        EXPECT_EQ(pixel(strip.right - 1, strip.bottom - 1), c.strip);
    }
}

TEST_F(MarketingViewTest, InMakeToOrderTheStockFigureLeavesTheStripAlone) {
    model().link_mode = MODE_MAKE_TO_ORDER;
    product(0, 0).mto_red = 1;
    view.draw_product_cell(0, 0, CELL_NAME_STRIP);
    const plat::Rect strip = box(0, 0).name_strip();
    ASSERT_EQ(pixel(strip.left, strip.top), red);
    product(0, 0).colour_state = STATE_GREEN;
    view.draw_product_cell(0, 0, CELL_FINISHED_GOODS);
    EXPECT_EQ(pixel(strip.left, strip.top), red);
}

// An export line alone changes nothing in the box; its figures show once the export flag is 1.
TEST_F(MarketingViewTest, ExportFiguresShowOnlyWhileTheExportFlagIsSet) {
    const ProductBoxFrame b = box(0, 0);
    const auto box_pixels = [&] {
        repaint();
        std::vector<plat::Colorref> pixels;
        for (int32_t y = b.y; y < b.y + b.h; ++y)
            for (int32_t x = b.x; x < b.x + b.w; ++x) pixels.push_back(pixel(x, y));
        return pixels;
    };
    const std::vector<plat::Colorref> own = box_pixels();
    product(0, 0).has_export_line = 1;
    model().export_flag[0][0] = 0;
    EXPECT_EQ(box_pixels(), own);
    model().export_flag[0][0] = 1;
    EXPECT_NE(box_pixels(), own);
}

TEST_F(MarketingViewTest, AWithdrawnProductShowsOnlyItsCrossedBox) {
    const ProductBoxFrame b = box(0, 1);
    // White pixels in the fields of the figures, whose text is white on the family colour.
    const auto figures = [&] {
        int32_t n = 0;
        for (int16_t figure : {CELL_FINISHED_GOODS, CELL_FIRM_ORDERS, CELL_ON_TIME}) {
            const plat::Point at = box_value_place(b, figure);
            n += count_pixels({at.x, at.y + 2, at.x + BOX_VALUE_WIDTH, at.y + 12}, white);
        }
        return n;
    };
    // Above the box, clear of the cross's ends.
    const plat::Rect above{b.x + 6, b.y - 14, b.x + b.w + 5, b.y - 6};
    product(0, 1).phasing_out = 1;
    repaint();
    ASSERT_GT(figures(), 0);
    ASSERT_GT(count_pixels(above, white), 0);
    const int32_t empty_above = above.width() * above.height();
    ASSERT_LT(count_pixels(above, white), empty_above);
    // Withdrawn, as the model tells it: its stock figure changed.
    product(0, 1).withdrawn = 1;
    view.draw_product_cell(0, 1, CELL_FINISHED_GOODS);
    plat::testing::process_pending();
    EXPECT_TRUE(plat::save_window_png(host.view_window(), "marketing_view_withdrawn.png"));
    EXPECT_EQ(figures(), 0);
    // Neither the demand figure nor the phasing-out mark stays above it.
    EXPECT_EQ(count_pixels(above, white), empty_above);
    // The cross reaches past the outline at its four ends.
    EXPECT_EQ(pixel(b.x - 3, b.y - 3), black);
    EXPECT_EQ(pixel(b.x + b.w + 3, b.y - 3), black);
    EXPECT_EQ(pixel(b.x - 3, b.y + b.h + 3), black);
    // The model's redraws of single figures bring no figure back.
    view.draw_product_cell(0, 1, CELL_FINISHED_GOODS);
    view.draw_product_cell(0, 1, CELL_ON_TIME);
    view.draw_product_wip(0, 1);
    view.redraw_all_boxes();
    EXPECT_EQ(figures(), 0);
}

TEST_F(MarketingViewTest, ViewGraphSwapsTheBoxesForTheChartWindow) {
    const ProductBoxFrame b = box(0, 0);
    const plat::Hwnd chart = view.control(DAILY_SALES_WINDOW_ID);
    ASSERT_NE(chart, 0u);
    EXPECT_FALSE(plat::is_window_visible(chart));
    ASSERT_EQ(pixel(b.x + 3, b.y + b.h - 3), navy);

    plat::testing::click(view.control(VIEW_GRAPH_BOX_ID), {4, 4});
    plat::testing::process_pending();
    ASSERT_TRUE(view.view_graph_checked());
    EXPECT_EQ(model().view_graph_checked, 1);
    EXPECT_TRUE(plat::is_window_visible(chart));
    EXPECT_EQ(plat::get_dlg_ctrl_id(chart), static_cast<int32_t>(DAILY_SALES_WINDOW_ID));
    // The chart covers the view below the title band, its border outside the client area.
    const plat::Rect client = plat::client_rect(view.hwnd());
    plat::Rect outer = plat::window_rect(chart);
    plat::Point corners[2] = {{outer.left, outer.top}, {outer.right, outer.bottom}};
    plat::map_window_points(0, view.hwnd(), corners, 2);
    EXPECT_EQ(corners[0].y, 29);
    EXPECT_EQ(corners[0].x, -1);
    EXPECT_EQ(corners[1].x, client.right + 2);
    EXPECT_EQ(corners[1].y, client.bottom + 2);
    EXPECT_TRUE(plat::save_window_png(host.view_window(), "marketing_view_graph.png"));

    // Nothing draws a box under the chart: not the painting, not the model's redraws.
    EXPECT_EQ(pixel(b.x + 3, b.y + b.h - 3), white);
    view.draw_all_boxes();
    view.draw_product_box(0, 0);
    view.draw_product_cell(0, 0, CELL_FINISHED_GOODS);
    view.draw_product_wip(0, 0);
    view.draw_reject_strip(0, 0, true);
    EXPECT_EQ(count_pixels({b.x, b.y, b.x + b.w, b.y + b.h}, white), b.w * b.h);

    plat::testing::click(view.control(VIEW_GRAPH_BOX_ID), {4, 4});
    plat::testing::process_pending();
    EXPECT_FALSE(plat::is_window_visible(chart));
    EXPECT_EQ(pixel(b.x + 3, b.y + b.h - 3), navy);
}

TEST_F(MarketingViewTest, TheConfigurationMayHideTheViewGraphBox) {
    const plat::Hwnd box = view.control(VIEW_GRAPH_BOX_ID);
    EXPECT_TRUE(plat::is_window_visible(box));
    view.show_graph_controls(false);
    EXPECT_FALSE(plat::is_window_visible(box));
}

TEST_F(MarketingViewTest, APhasingOutProductIsMarkedAboveItsBox) {
    const ProductBoxFrame b = box(1, 1);
    const plat::Rect mark{b.x, b.y - 10, b.x + 12, b.y};
    const plat::Colorref dark_red = plat::rgb(128, 0, 0);
    EXPECT_EQ(count_pixels(mark, dark_red), 0);
    product(1, 1).phasing_out = 1;
    repaint();
    EXPECT_GT(count_pixels(mark, dark_red), 0);
}

TEST_F(MarketingViewTest, WhileATipGoesAwayTheRepaintLeavesOutTheBoxes) {
    HidingTipFrame frame;
    set_frame_link(&frame);
    repaint();
    const ProductBoxFrame b = box(0, 0);
    EXPECT_EQ(pixel(b.x + 3, b.y + b.h - 3), white);
    frame.hiding = false;
    repaint();
    EXPECT_EQ(pixel(b.x + 3, b.y + b.h - 3), navy);
    set_frame_link(nullptr);
}

TEST_F(MarketingViewTest, BoxesDrawOnlyWhileTheViewIsCurrent) {
    const ProductBoxFrame b = box(0, 0);
    const plat::Rect strip = b.name_strip();
    host.current = nullptr;
    model().link_mode = MODE_MAKE_TO_ORDER;
    product(0, 0).mto_red = 1;
    view.draw_product_cell(0, 0, CELL_NAME_STRIP);
    EXPECT_EQ(pixel(strip.left, strip.top), lime);
    host.current = &view;
    view.draw_product_cell(0, 0, CELL_NAME_STRIP);
    EXPECT_EQ(pixel(strip.left, strip.top), red);
}

TEST_F(MarketingViewTest, RejectFlashGoesRedAndBackOnItsTimer) {
    const plat::Rect strip = box(1, 0).reject_strip();
    const plat::Point inside{strip.right - 2, strip.bottom - 2};
    const plat::Colorref teal = plat::rgb(0, 128, 128);
    ASSERT_EQ(pixel(inside.x, inside.y), teal);
    product(1, 0).rejected_today = 4;
    view.flash_rejects();
    EXPECT_EQ(pixel(inside.x, inside.y), red);
    EXPECT_EQ(pixel(strip.left, strip.top), black);
    // Only products that rejected something flash.
    EXPECT_EQ(pixel(box(0, 0).reject_strip().right - 2, box(0, 0).reject_strip().bottom - 2), navy);
    plat::send_message(view.hwnd(), plat::WM_TIMER, 3, 0);
    EXPECT_EQ(pixel(inside.x, inside.y), teal);
    EXPECT_EQ(pixel(strip.left, strip.top), teal);
}

TEST_F(MarketingViewTest, DemandFigureAboveTheBoxFollowsTheChoice) {
    const ProductBoxFrame b = box(0, 0);
    const plat::Point at = box_value_place(b, CELL_DEMAND);
    const plat::Rect above{at.x, at.y, at.x + BOX_VALUE_WIDTH, b.y};
    for (int16_t choice : {DEMAND_ORDERS_PER_YEAR, DEMAND_UNITS_PER_MONTH, DEMAND_HIDDEN}) {
        SCOPED_TRACE(choice);
        view.set_demand_figure(choice);
        repaint();
        EXPECT_EQ(count_pixels(above, black) > 0, choice != DEMAND_HIDDEN);
    }
}

}  // namespace
}  // namespace viewtest
