// The drawing helpers over the shared context, read back from a window's surface.
#include <gtest/gtest.h>

#include "controls/context_drawing.h"
#include "controls/gfx_context.h"
#include "controls/gfx_palette.h"
#include "gfx_window_fixture.h"
#include "plat/gdi.h"

namespace {

using namespace gfxtest;
using ContextDrawing = GfxWindowTest;

// The colour one pixel must have, and where it is.
struct PixelCase {
    // Position in the window's client area, the same coordinates the drawing helpers are given.
    int32_t px;
    int32_t py;
    plat::Colorref color;
    // Printed when the check fails, since a table of pixels would otherwise not tell which edge
    // was wrong.
    const char* where;
};

// bind() is not called, so there is no current context. Every helper here must then return 0 and
// leave the window white.
TEST_F(ContextDrawing, NothingWithoutAContext) {
    const float values[] = {1.0f, -1.0f};
    EXPECT_EQ(draw_text_box("text", 0, 0, black, red, 0), 0);
    EXPECT_EQ(draw_filled_box(0, 0, 20, 20, red), 0);
    EXPECT_EQ(draw_pane_frame(0, 0, 60, 60), 0);
    EXPECT_EQ(draw_thick_line_to(40, 40, 3), 0);
    EXPECT_EQ(draw_sunken_group_frame("group", 0, 0, 60, 60), 0);
    EXPECT_EQ(draw_raised_group_frame("group", 0, 0, 60, 60), 0);
    EXPECT_EQ(draw_value_bars(0, 0, 100, 5, values, 2), 0);
    EXPECT_EQ(box_where([](plat::Colorref c) { return c != white; }), plat::Rect{});
}

TEST_F(ContextDrawing, FilledBoxHasABlackOutlineAndLeavesTheLineColourBlack) {
    bind();
    // The colours set here differ from those of the box, so the last two checks can tell the
    // effects apart: the line colour ends up black, while the earlier fill colour is put back.
    gfx_set_line_color(red);
    gfx_set_fill(0, blue);
    EXPECT_EQ(draw_filled_box(10, 10, 20, 15, green), 1);
    // Width and height count the outline: 10 + 20 and 10 + 15 give the exclusive edges 30 and 25.
    // The fill lies one pixel inside on each side.
    EXPECT_EQ(box_of(black), (plat::Rect{10, 10, 30, 25}));
    EXPECT_EQ(box_of(green), (plat::Rect{11, 11, 29, 24}));
    EXPECT_EQ(gfx_current()->line_color, black);
    EXPECT_EQ(gfx_current()->fill_color, blue);
}

TEST_F(ContextDrawing, ThickLinesAreParallelOneOrOddPixelLines) {
    // On each side of the middle line lie thickness / 2 more, rounded down. A thickness of 4 gives
    // 2 above and 2 below, rows 38 to 42; 5 gives the same, and 0 still draws one line.
    const struct {
        int32_t thickness;
        int32_t top;
        int32_t bottom;
    } cases[] = {{0, 40, 41}, {1, 40, 41}, {2, 39, 42}, {3, 39, 42}, {4, 38, 43}, {5, 38, 43}};
    for (const auto& c : cases) {
        bind();
        gfx_set_line_color(red);
        gfx_move_to(10, 40);
        EXPECT_EQ(draw_thick_line_to(60, 40, c.thickness), 1);
        // The right edge is 60 because the line leaves out its end point, as GDI lines do.
        EXPECT_EQ(box_of(red), (plat::Rect{10, c.top, 60, c.bottom})) << c.thickness;
        // The side lines are drawn at other heights, yet the current position must end on the
        // middle line so that another line can follow on from it.
        EXPECT_EQ(gfx_get_x(), 60);
        EXPECT_EQ(gfx_get_y(), 40);
        // Wipes the window, so the next round measures only its own red lines.
        gfx_set_fill(0, white);
        gfx_bar(0, 0, width, height);
    }
}

TEST_F(ContextDrawing, PaneFrameIsRaisedWithASunkenBody) {
    bind();
    constexpr int32_t x = 10, y = 10, w = 60, h = 50;
    EXPECT_EQ(draw_pane_frame(x, y, w, h), 1);
    // The window starts out white, so a white expectation proves only that no other colour was put
    // there. The grey lines carry the proof of the geometry: the outer right edge is at x 69 and
    // the inner one at x 66, three pixels further in.
    const PixelCase cases[] = {
        {x, y + 20, white, "outer left"},
        {x + 30, y, white, "outer top"},
        {x + w - 1, y + 20, grey, "outer right"},
        {x + 30, y + h - 1, grey, "outer bottom"},
        {x + 3, y + 30, grey, "inner left"},
        {x + 30, y + 16, grey, "inner top"},
        {x + w - 4, y + 30, grey, "inner right"},
        {x + 30, y + h - 4, grey, "inner bottom"},
        {x + 30, y + h - 3, white, "below the inner bottom"},
        {x + w - 3, y + 30, white, "beside the inner right"},
        {x + w - 3, y + 17, white, "top of the white right line"},
        {x + w - 3, y + 16, white, "left as it was above it"},
        {x + 30, y + 8, white, "title band"},
        {x + 30, y + 30, white, "body"},
    };
    for (const auto& c : cases) EXPECT_EQ(at(c.px, c.py), c.color) << c.where;
    // These edges are exclusive, so they also show that no grey was drawn outside the 60 by 50
    // area.
    EXPECT_EQ(box_of(grey).right, x + w);
    EXPECT_EQ(box_of(grey).bottom, y + h);
}

TEST_F(ContextDrawing, GroupFramesStartTenBelowTheLabel) {
    // Both frames have the same geometry and differ only in which pair of sides is light, so one
    // set of points serves for both.
    const struct {
        bool sunken;
        plat::Colorref top_left;
        plat::Colorref bottom_right;
    } cases[] = {{true, grey, white}, {false, white, grey}};
    for (const auto& c : cases) {
        bind();
        gfx_set_fill(0, red);
        gfx_bar(0, 0, width, height);   // a red ground, so white lines show
        constexpr int32_t x = 10, y = 10, w = 100, h = 60;
        EXPECT_EQ(c.sunken ? draw_sunken_group_frame("Group", x, y, w, h) : draw_raised_group_frame("Group", x, y, w, h),
                  1);
        EXPECT_EQ(at(x + 80, y + 10), c.top_left) << c.sunken;        // top, past the label
        // One row higher is still the ground, which fixes the top line at exactly y + 10. The
        // height is still counted from y, so with a height of 60 the frame itself is 50 high.
        EXPECT_EQ(at(x + 80, y + 9), red) << c.sunken;
        EXPECT_EQ(at(x, y + 40), c.top_left) << c.sunken;             // left
        EXPECT_EQ(at(x + w - 1, y + 40), c.bottom_right) << c.sunken; // right
        EXPECT_EQ(at(x + 50, y + h - 1), c.bottom_right) << c.sunken; // bottom
        EXPECT_EQ(at(x + 50, y + h), red) << c.sunken;
        EXPECT_EQ(at(x + 50, y + 40), red) << c.sunken;
        EXPECT_EQ(at(x, y + 1), silver) << c.sunken;                  // the label's bar
        EXPECT_NE(box_of(black), plat::Rect{}) << c.sunken;           // its text
    }
}

TEST_F(ContextDrawing, ValueBarsRunFromZeroOnAScaleThatHoldsNegatives) {
    bind();
    // -5 to 20 over 100 pixels: 4 pixels a unit, zero at x + 20.
    const float values[] = {10.0f, -5.0f, 20.0f, 0.0f, 5.0f};
    EXPECT_EQ(draw_value_bars(10, 10, 100, 6, values, 5), 1);
    const plat::Colorref maroon = gfx_color(4), dark_green = gfx_color(2), navy = gfx_color(1);
    // With zero at x 30, the value 10 runs 40 pixels to x 69, -5 goes back 20 pixels to x 10, and
    // 20 runs 80 pixels to x 109, the last pixel of the width.
    const PixelCase cases[] = {
        {30, 10, black, "bar 0 starts at zero"},
        {69, 13, black, "bar 0 ends at 10"},
        {50, 13, maroon, "bar 0 body"},
        {70, 13, white, "past bar 0"},
        {10, 18, black, "bar 1 starts at -5"},
        {20, 19, dark_green, "bar 1 body"},
        {100, 25, navy, "bar 2 body"},
        {109, 25, black, "bar 2 reaches x + width"},
        {40, 37, maroon, "bar 4 takes the cycle's first colour again"},
        {49, 37, black, "bar 4 ends at 5"},
    };
    for (const auto& c : cases) EXPECT_EQ(at(c.px, c.py), c.color) << c.where;
}

TEST_F(ContextDrawing, ValueBarsOfZerosStayAtTheLeftEdge) {
    bind();
    // With only zeros the scale has no extent to divide the width by. The bars must then collapse
    // at the left edge, x 40, but still take up their two rows, which end at 10 + 2 * 6 = 22.
    const float zeros[] = {0.0f, 0.0f};
    EXPECT_EQ(draw_value_bars(40, 10, 100, 6, zeros, 2), 1);
    const plat::Rect ink = box_where([](plat::Colorref c) { return c != white; });
    EXPECT_GE(ink.left, 39);
    EXPECT_LE(ink.right, 42);
    EXPECT_EQ(ink.bottom, 22);
}

TEST_F(ContextDrawing, TextBoxBarIsOnePixelWiderThanItsText) {
    bind();
    // A width of 0 makes the bar follow the text; the test below gives a fixed one.
    EXPECT_EQ(draw_text_box("Mw", 10, 10, black, silver, 0), 1);
    const plat::Size text = gfx_text_size("Mw");
    const plat::Rect bar = box_of(silver);
    EXPECT_EQ(bar.left, 10);
    EXPECT_EQ(bar.top, 10);
    EXPECT_EQ(bar.right, 10 + text.cx + 1);
    EXPECT_GE(bar.bottom - bar.top, text.cy);
    // The colours passed in stay set in the context, so text drawn afterwards uses them unless it
    // sets its own.
    EXPECT_EQ(gfx_current()->text_color, black);
    EXPECT_EQ(gfx_current()->text_back, silver);
}

TEST_F(ContextDrawing, TextBoxWithAWidthRightAlignsItsText) {
    bind();
    EXPECT_EQ(draw_text_box("Mw", 10, 10, black, silver, 80), 1);
    const plat::Rect bar = box_of(silver);
    EXPECT_EQ(bar.left, 10);
    EXPECT_EQ(bar.right, 90);
    // What is neither the bar nor the white window is the text itself.
    const plat::Rect ink = box_of_other(silver, white);
    const plat::Size text = gfx_text_size("Mw");
    EXPECT_GE(ink.left, 90 - text.cx);
    EXPECT_LE(ink.right, 90);
    // A letter may end a little before its measured width, so the right edge gets a tolerance of a
    // few pixels.
    EXPECT_GT(ink.right, 90 - 4);
}

TEST_F(ContextDrawing, NoBackgroundTurnsTheContextTransparentForGood) {
    GfxContext* context = bind();
    // A red ground makes a bar visible if one is drawn by mistake, and the check at the box's
    // corner relies on it.
    gfx_set_fill(0, red);
    gfx_bar(0, 0, width, height);
    EXPECT_EQ(draw_text_box("Mw", 10, 10, black, NO_TEXT_BACK, 0), 1);
    EXPECT_EQ(plat::get_bk_mode(context->dc), plat::TRANSPARENT);
    EXPECT_EQ(context->text_back, NO_TEXT_BACK);
    EXPECT_EQ(at(10, 10), red);
    // A later plain text stays transparent too.
    gfx_set_text_back(blue);
    gfx_text(10, 40, "Mw");
    EXPECT_EQ(box_of(blue), plat::Rect{});
    EXPECT_NE(box_of(black), plat::Rect{});
}

}  // namespace
