// The purchasing view's boxes as painted for the demo company: shadows, yellow dividers, the
// status cell, right-aligned figures, the MRP flag, and when nothing is drawn; pictures of the
// view at the design's desktop and at twice its size.
#include <filesystem>

#include "hiding_tip_frame.h"
#include "controls/frame_link.h"
#include "plat/capture.h"
#include "purchasing_view_fixture.h"

namespace viewtest {
namespace {

// Checks the painted view by reading single pixels, or counting white ones in a rectangle, at
// places worked out from the box frame. After writing model fields directly a test calls
// repaint(), whereas model calls such as move_stock() are expected to update the picture
// themselves. Drawing also depends on shared state: the host's current view and the frame link,
// which a test must put back if later steps rely on it. The pictures go to the temporary folder,
// and only the success of saving them is checked.
std::string picture(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

TEST_F(PurchasingViewTest, TheDemoIsPaintedAtTheDesignSize) {
    repaint();
    EXPECT_TRUE(plat::save_window_png(host.view_window(), picture("purchasing_view_640.png").c_str()));
    const MaterialBoxFrame b = box(0, 0);  // MS at (40, 90)
    EXPECT_EQ(b.x, 40);
    EXPECT_EQ(b.y, 90);
    EXPECT_EQ(b.w, 95);
    EXPECT_EQ(b.h, 60);
    const plat::Colorref navy = family_colour(0);
    // Two outlines up and to the right make the shadow.
    EXPECT_EQ(pixel(b.x + b.w / 2, b.y - 2), black);
    // For MS, whose top row is 90, the shadow's lines are at rows 88 and 86 with white between
    // them.
    EXPECT_EQ(pixel(b.x + b.w / 2, b.y - 3), white);
    EXPECT_EQ(pixel(b.x + b.w / 2, b.y - 4), black);
    // Column 138 is four past the last column, 134, just as row 86 is four above the top.
    EXPECT_EQ(pixel(b.x + b.w + 3, b.y + b.h / 2), black);
    // The outline, and the yellow dividers stopping one pixel short of it.
    EXPECT_EQ(pixel(b.x, b.y + b.h / 2), black);
    EXPECT_EQ(pixel(b.x + 1, b.y + b.h / 2), yellow);
    EXPECT_EQ(pixel(b.x + b.w - 2, b.y + b.h / 2), yellow);
    EXPECT_EQ(pixel(b.x + b.w - 1, b.y + b.h / 2), black);
    EXPECT_EQ(pixel(b.x + b.w / 2, b.y), black);
    EXPECT_EQ(pixel(b.x + b.w / 2, b.y + 1), yellow);
    // The vertical divider, at column 87, ends at the horizontal one in row 120; row 121 already
    // has the family colour.
    EXPECT_EQ(pixel(b.x + b.w / 2, b.y + b.h / 2 + 1), navy);
    // The status cell (MS: stock 1300 above its order level, lime) leaves both lines alone.
    EXPECT_EQ(pixel(b.x + b.w / 2 - 1, b.y + b.h / 2 - 1), lime);
    EXPECT_EQ(pixel(b.x + b.w / 2, b.y + b.h / 2 - 1), yellow);
    EXPECT_EQ(pixel(b.x + b.w / 2 - 1, b.y + b.h / 2), yellow);
    EXPECT_EQ(pixel(b.x + b.w - 2, b.y + b.h - 2), navy);
}

TEST_F(PurchasingViewTest, FiguresAreRightAlignedInTheirFields) {
    // One-digit figures leave the left of each field empty, which is what shows the alignment.
    material(0, 0).stock = 7;
    m().on_order[0][0] = 5;
    repaint();
    const MaterialBoxFrame b = box(0, 0);
    const plat::Point stock = b.stock_place();
    const plat::Point on_order = b.on_order_place();
    for (const plat::Point& at : {stock, on_order}) {
        SCOPED_TRACE(at.y);
        EXPECT_EQ(count_pixels({at.x, at.y, at.x + 20, at.y + 12}, white), 0);
        // The four columns from 20 to 24 are left unchecked, so the test does not depend on the
        // exact width of a digit.
        EXPECT_GT(count_pixels({at.x + 24, at.y, at.x + MATERIAL_FIGURE_WIDTH, at.y + 12}, white), 0);
    }
}

TEST_F(PurchasingViewTest, TheStatusCellShowsTheStatusOrTheFamilyColour) {
    const MaterialBoxFrame b = box(0, 0);
    // For MS this is (43, 117): three pixels in from the left edge and three above the horizontal
    // divider, so inside the status cell.
    const plat::Point in_cell{b.x + 3, b.y + b.h / 2 - 3};
    const struct {
        int16_t stock, colour_mode;
        plat::Colorref shown;
    } cases[] = {{1300, 1, lime}, {500, 1, yellow}, {100, 1, red}, {100, 0, family_colour(0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock);
        m().colour_mode = c.colour_mode;
        // The movement is a difference: going from 1300 to 500 passes -800.
        m().move_stock(0, 0, static_cast<int16_t>(c.stock - material(0, 0).stock), STOCK_RECEIPT);
        m().move_stock(0, 0, 0, STOCK_RECEIPT);  // a second pass for a family's later change
        plat::testing::process_pending();
        EXPECT_EQ(pixel(in_cell.x, in_cell.y), c.shown);
    }
}

TEST_F(PurchasingViewTest, UnderMrpTheCellShowsTheRedFlag) {
    m().policy = POLICY_MRP;
    m().colour_mode = 0;
    m().red_line_time[0][0] = 5;
    // Stock of 1300 is now under the red line, yet the cell stays lime until
    // update_mrp_red_flags() runs.
    material(0, 0).red_line_level = 2000;
    repaint();
    const MaterialBoxFrame b = box(0, 0);
    const plat::Point in_cell{b.x + 3, b.y + b.h / 2 - 3};
    EXPECT_EQ(pixel(in_cell.x, in_cell.y), lime);
    m().update_mrp_red_flags();
    plat::testing::process_pending();
    EXPECT_EQ(pixel(in_cell.x, in_cell.y), red);
    // A stock movement redraws the figure only.
    m().move_stock(0, 0, 1, STOCK_RECEIPT);
    EXPECT_EQ(pixel(in_cell.x, in_cell.y), red);
    EXPECT_TRUE(plat::save_window_png(host.view_window(), picture("purchasing_view_mrp.png").c_str()));
}

TEST_F(PurchasingViewTest, NothingIsDrawnWhileAnotherDepartmentIsCurrent) {
    const MaterialBoxFrame b = box(0, 0);
    const plat::Point in_cell{b.x + 3, b.y + b.h / 2 - 3};
    const plat::Point on_order = b.on_order_place();
    // A right-aligned "0" leaves these 20 columns blank while "1700" reaches into them, so white
    // here means the new figure was drawn.
    const plat::Rect on_order_left{on_order.x, on_order.y, on_order.x + 20, on_order.y + 12};
    host.current = nullptr;
    // The model must still change while nothing is drawn, so status and order are checked before
    // the old pixels.
    m().move_stock(0, 0, static_cast<int16_t>(100 - material(0, 0).stock), STOCK_RECEIPT);
    m().order_to_stock();
    EXPECT_EQ(material(0, 0).red_line_status, RED_LINE_RED);
    EXPECT_EQ(m().on_order[0][0], 1700);
    EXPECT_EQ(pixel(in_cell.x, in_cell.y), lime);
    EXPECT_EQ(count_pixels(on_order_left, white), 0);  // still "0"
    host.current = &view;
    // Becoming current draws nothing by itself here; the repaint catches up with the changes.
    repaint();
    EXPECT_EQ(pixel(in_cell.x, in_cell.y), red);
    EXPECT_GT(count_pixels(on_order_left, white), 0);  // "1700"
    // While current, the morning's order shows at once.
    material(1, 0).stock = 10;
    m().order_to_stock();
    const plat::Point ec = box(1, 0).on_order_place();
    EXPECT_GT(count_pixels({ec.x, ec.y, ec.x + 20, ec.y + 12}, white), 0);
}

TEST_F(PurchasingViewTest, WhileATipGoesAwayTheRepaintLeavesOutTheBoxes) {
    HidingTipFrame frame;
    // The frame starts out hiding, so the first repaint must leave white where the box's lower
    // part would be.
    set_frame_link(&frame);
    repaint();
    const MaterialBoxFrame b = box(0, 0);
    EXPECT_EQ(pixel(b.x + 3, b.y + b.h - 3), white);
    frame.hiding = false;
    repaint();
    EXPECT_EQ(pixel(b.x + 3, b.y + b.h - 3), family_colour(0));
    // The link points to a local object, so it is cleared before that object goes out of scope.
    set_frame_link(nullptr);
}

TEST_F(PurchasingViewTest, GuidedBoxesAreDrawnWhereTheyAnswer) {
    view.set_guided_layout(true);
    plat::testing::process_pending();
    const MaterialBoxFrame guided = box(2, 0);
    // If both layouts put the box at the same height, the pixels below would prove nothing about
    // the guided one.
    ASSERT_NE(guided.y, material(2, 0).box_y);
    EXPECT_EQ(pixel(guided.x, guided.y), black);
    EXPECT_EQ(pixel(guided.x + guided.w - 1, guided.y + guided.h - 1), black);
}

// Combines the view at 1280 by 960 with the test base class, so the same drawing can be checked at
// scale 2.
class PurchasingViewTwice : public ::testing::Test, public PurchasingViewAt {
protected:
    PurchasingViewTwice() : PurchasingViewAt(1280, 960) {}
};

TEST_F(PurchasingViewTwice, TheDemoIsPaintedAtTwiceTheDesignSize) {
    repaint();
    EXPECT_TRUE(plat::save_window_png(host.view_window(), picture("purchasing_view_1280.png").c_str()));
    const MaterialBoxFrame b = box(1, 2);  // EK at (340, 210) of the design
    EXPECT_EQ(b.x, 680);
    EXPECT_EQ(b.y, 420);
    EXPECT_EQ(b.w, 190);
    EXPECT_EQ(b.h, 120);
    // Positions and sizes double but lines do not: the outline is still one pixel wide, at column
    // 869, with yellow at 868, and the shadow still reaches four pixels up.
    EXPECT_EQ(pixel(b.x + b.w - 1, b.y + b.h / 2), black);
    EXPECT_EQ(pixel(b.x + b.w - 2, b.y + b.h / 2), yellow);
    EXPECT_EQ(pixel(b.x + b.w / 2, b.y - 4), black);
}

}  // namespace
}  // namespace viewtest
