// The shared drawing context: binding, the operations without a context, and the pixel
// rules of each operation read back from a window's surface.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "controls/gfx_context.h"
#include "gfx_window_fixture.h"
#include "plat/gdi.h"
#include "plat/msgbox.h"

namespace {

using namespace gfxtest;
using GfxContextTest = GfxWindowTest;

// The second bind returns the same pointer, so code that binds again before drawing goes on with
// the context it had.
TEST_F(GfxContextTest, BindingTheSameWindowTwiceKeepsOneContext) {
    GfxContext* first = bind();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(gfx_current(), first);
    EXPECT_EQ(bind(), first);
    EXPECT_EQ(first->window, window);
    // Fresh values, and font 0 selected with the replaced font saved.
    EXPECT_EQ(first->line_color, white);
    EXPECT_EQ(first->text_back, white);
    EXPECT_EQ(first->fill_color, black);
    EXPECT_EQ(first->text_color, black);
    // Binding selects font 0 and keeps the handle that was there before in saved_font. That must
    // be a real handle other than font 0, or there would be nothing to put back later.
    EXPECT_EQ(plat::get_current_object(first->dc, plat::OBJ_FONT), gfx_font(0));
    EXPECT_NE(first->saved_font, 0u);
    EXPECT_NE(first->saved_font, gfx_font(0));
    EXPECT_EQ(plat::get_bk_mode(first->dc), plat::OPAQUE);
}

// One selection is by index and one by handle, and both replace a font of the drawing code's own.
// If either overwrote saved_font, the window's original font would be lost.
TEST_F(GfxContextTest, LaterFontSelectionsKeepTheFirstSavedFont) {
    GfxContext* context = bind();
    const plat::Hfont original = context->saved_font;
    EXPECT_EQ(gfx_select_font(1), 1);
    EXPECT_EQ(gfx_select_font(gfx_font(2)), 1);
    EXPECT_EQ(plat::get_current_object(context->dc, plat::OBJ_FONT), gfx_font(2));
    EXPECT_EQ(context->saved_font, original);
}

// The small numbers 0 to 2 are indexes. The neighbours 3 and -1 give 0, while 1234 is taken as a
// handle and comes back unchanged, without a check that such a font exists.
TEST_F(GfxContextTest, FontIndexOrHandle) {
    EXPECT_NE(gfx_font(0), 0u);
    EXPECT_NE(gfx_font(0), gfx_font(1));
    EXPECT_EQ(gfx_font(3), 0u);
    EXPECT_EQ(gfx_font(-1), 0u);
    EXPECT_EQ(gfx_font(static_cast<plat::Hfont>(1234)), 1234u);
    plat::LogFont bold;
    ASSERT_TRUE(plat::get_object(gfx_font(0), bold));
    EXPECT_EQ(bold.weight, 700);
    // At 96 dots per inch 8 points are 8 * 96 / 72 = 10.67 pixels, rounded to 11, and 6 points are
    // exactly 8. The minus sign asks for the character height without the internal leading.
    EXPECT_EQ(bold.height, -11);   // 8 points
    plat::LogFont small;
    ASSERT_TRUE(plat::get_object(gfx_font(2), small));
    EXPECT_EQ(small.weight, 100);
    EXPECT_EQ(small.height, -8);   // 6 points
}

TEST_F(GfxContextTest, BindingAnotherWindowReleasesTheFirst) {
    GfxContext* first = bind();
    // The handle is copied while the first context is still bound, because `first` must not be
    // read once another window has taken over.
    const plat::Hdc first_dc = first->dc;
    EXPECT_EQ(plat::window_from_dc(first_dc), window);
    const plat::Hwnd other = make_window(40, 40);
    GfxContext* second = gfx_use_window(other);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(gfx_current(), second);
    EXPECT_EQ(second->window, other);
    EXPECT_EQ(plat::window_from_dc(first_dc), 0u);   // the first window's context is gone
    // Dropping a window that does not hold the context leaves it; the holder's drop ends it.
    gfx_drop_window(window);
    EXPECT_EQ(gfx_current(), second);
    gfx_drop_window(other);
    EXPECT_EQ(gfx_current(), nullptr);
    plat::destroy_window(other);
}

TEST_F(GfxContextTest, AWindowWithoutSurfaceReportsAndLeavesNoContext) {
    plat::testing::clear_shown_message_boxes();
    // The handle names no window, so no drawing surface can be had. The caller gets a null pointer
    // and must test it, and the user gets one error box without an owner.
    EXPECT_EQ(gfx_use_window(0xDEAD), nullptr);
    EXPECT_EQ(gfx_current(), nullptr);
    const auto& boxes = plat::testing::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Fail to Create dc for view");
    EXPECT_EQ(boxes[0].caption, "Graphics");
    EXPECT_EQ(boxes[0].owner, 0u);
    EXPECT_EQ(boxes[0].type & plat::MB_ICONERROR, plat::MB_ICONERROR);
}

TEST_F(GfxContextTest, EveryOperationWithoutAContextAnswersZeroAndDrawsNothing) {
    ASSERT_EQ(gfx_current(), nullptr);
    // The operations run in this order on purpose: "move" goes to (5, 5) before "x" and "y" are
    // asked, and both must still answer 0, so no position is remembered. The size is summed to
    // check both of its parts in one number.
    const std::vector<std::pair<const char*, std::function<int32_t()>>> operations = {
        {"line colour", [] { return gfx_set_line_color(red); }},
        {"text colour", [] { return gfx_set_text_color(red); }},
        {"text back", [] { return gfx_set_text_back(red); }},
        {"fill", [] { return gfx_set_fill(1, red); }},
        {"move", [] { return gfx_move_to(5, 5); }},
        {"x", [] { return gfx_get_x(); }},
        {"y", [] { return gfx_get_y(); }},
        {"text size", [] { return gfx_text_size("Wide text").cx + gfx_text_size("Wide text").cy; }},
        {"line", [] { return gfx_line(0, 0, 50, 50); }},
        {"line to", [] { return gfx_line_to(50, 0); }},
        {"line to width", [] { return gfx_line_to_width(50, 0, 4); }},
        {"bar", [] { return gfx_bar(0, 0, 50, 50); }},
        {"rectangle", [] { return gfx_rectangle(0, 0, 50, 50); }},
        {"text", [] { return gfx_text(0, 0, "text"); }},
        {"circle", [] { return gfx_circle(30, 30, 20); }},
        {"flood fill", [] { return gfx_flood_fill(30, 30, black); }},
        {"select font", [] { return gfx_select_font(1); }},
        {"swap dc", [] { return static_cast<int32_t>(gfx_swap_dc(1)); }},
    };
    for (const auto& [name, operation] : operations) EXPECT_EQ(operation(), 0) << name;
    // An empty rectangle means that no pixel differs from white, so the drawing calls left the
    // window untouched.
    EXPECT_EQ(box_where([](plat::Colorref c) { return c != white; }), plat::Rect{});
}

TEST_F(GfxContextTest, APainterSwapsInItsOwnContextAndPutsTheOldOneBack) {
    GfxContext* context = bind();
    const plat::Hdc window_dc = context->dc;
    const plat::Hdc memory = plat::create_compatible_dc(0);
    // A new memory context holds only a one-pixel bitmap, so a 20 by 20 one is selected to give
    // the bar somewhere to land. The replaced bitmap is kept, as it must be selected again before
    // this one is deleted.
    const plat::Hbitmap bitmap = plat::create_bitmap(20, 20, 1, 32, nullptr);
    const plat::Hgdiobj previous_bitmap = plat::select_object(memory, bitmap);

    EXPECT_EQ(gfx_swap_dc(memory), window_dc);
    gfx_set_fill(0, red);
    gfx_bar(0, 0, 10, 10);
    EXPECT_EQ(gfx_swap_dc(window_dc), memory);

    EXPECT_EQ(plat::get_pixel(memory, 5, 5), red);
    EXPECT_EQ(at(5, 5), white);
    // The fill is not set again after the swap, yet the bar is red. The fill colour is kept in the
    // shared context and not in the device context, so it survives a swap.
    gfx_bar(0, 0, 10, 10);
    EXPECT_EQ(at(5, 5), red);
    plat::select_object(memory, previous_bitmap);
    plat::delete_object(bitmap);
    plat::delete_dc(memory);
}

// ---- pixel rules ----------------------------------------------------------------------

TEST_F(GfxContextTest, LinesLeaveOutTheirEndPointAndStopThere) {
    // The boxes have exclusive right and bottom edges. The line from x 10 to 30 paints 10 to 29,
    // giving a right edge of 30, while the position moves on to 30. The next line starts on that
    // unpainted pixel, so joined lines neither overlap nor leave a gap.
    bind();
    gfx_set_line_color(red);
    EXPECT_EQ(gfx_line(10, 10, 30, 10), 1);
    EXPECT_EQ(box_of(red), (plat::Rect{10, 10, 30, 11}));
    EXPECT_EQ(gfx_get_x(), 30);
    EXPECT_EQ(gfx_get_y(), 10);
    gfx_set_line_color(blue);
    EXPECT_EQ(gfx_line_to(30, 40), 1);
    EXPECT_EQ(box_of(blue), (plat::Rect{30, 10, 31, 40}));
    gfx_move_to(50, 50);
    gfx_set_line_color(green);
    EXPECT_EQ(gfx_line_to_width(90, 50, 5), 1);
    const plat::Rect thick = box_of(green);
    // Only the thickness is measured, because a wide GDI pen may have rounded ends that reach past
    // the two points.
    EXPECT_EQ(thick.bottom - thick.top, 5);
    EXPECT_EQ(gfx_get_x(), 90);
}

TEST_F(GfxContextTest, BarsAndOutlinesCoverLeftToRightLessOne) {
    bind();
    gfx_set_fill(3, red);
    EXPECT_EQ(gfx_bar(10, 10, 30, 20), 1);
    EXPECT_EQ(box_of(red), (plat::Rect{10, 10, 30, 20}));
    EXPECT_EQ(gfx_current()->fill_pattern, 3);
    gfx_set_line_color(blue);
    EXPECT_EQ(gfx_rectangle(40, 10, 60, 30), 1);
    EXPECT_EQ(box_of(blue), (plat::Rect{40, 10, 60, 30}));
    // The outline must not fill its inside, although a red fill was set just before.
    EXPECT_EQ(at(50, 20), white);   // inside not painted
}

TEST_F(GfxContextTest, TextCellStartsAtItsPointOnTheBackgroundWhenOpaque) {
    GfxContext* context = bind();
    gfx_set_text_color(black);
    gfx_set_text_back(red);
    EXPECT_EQ(gfx_text(20, 30, "Mw"), 1);
    const plat::Size size = gfx_text_size("Mw");
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(box_of(red), (plat::Rect{20, 30, 20 + size.cx, 30 + size.cy}));

    // The mode is changed directly on the device context, and gfx_text must respect it rather than
    // set its own. If it went back to opaque, the blue background would appear.
    plat::set_bk_mode(context->dc, plat::TRANSPARENT);
    gfx_set_text_back(blue);
    gfx_text(20, 60, "Mw");
    EXPECT_EQ(box_of(blue), plat::Rect{});   // mode left as the context had it
    // The ink covers both texts, since each is drawn in black. Its top is therefore held against
    // the first line at 30 and its bottom against the second at 60.
    const plat::Rect ink = box_where([](plat::Colorref c) { return c == black; });
    EXPECT_GE(ink.top, 30);
    EXPECT_LT(ink.bottom, 60 + size.cy + 1);
}

TEST_F(GfxContextTest, CircleUsesTheSelectedPenAndBrush) {
    GfxContext* context = bind();
    const plat::Hbrush brush = plat::create_solid_brush(red);
    const plat::Hpen pen = plat::create_pen(plat::PS_SOLID, 1, blue);
    const plat::Hgdiobj old_brush = plat::select_object(context->dc, brush);
    const plat::Hgdiobj old_pen = plat::select_object(context->dc, pen);
    // The side 21 is halved in whole numbers to 10, so the box runs from 50 - 10 to 50 + 10 across
    // and from 30 to 50 down. The point (41, 31) is inside that box but about 12.7 from the
    // centre, beyond the radius of 10.
    EXPECT_EQ(gfx_circle(50, 40, 21), 1);   // half-side 10
    EXPECT_EQ(box_of(blue), (plat::Rect{40, 30, 60, 50}));
    EXPECT_EQ(at(50, 40), red);
    EXPECT_EQ(at(41, 31), white);   // outside the round
    // The old objects are selected again before the new ones are deleted, because GDI does not
    // properly delete what is still selected.
    plat::select_object(context->dc, old_brush);
    plat::select_object(context->dc, old_pen);
    plat::delete_object(brush);
    plat::delete_object(pen);
}

TEST_F(GfxContextTest, FloodFillStopsAtTheBorderColour) {
    bind();
    gfx_set_line_color(blue);
    gfx_rectangle(10, 10, 40, 40);
    gfx_set_fill(0, green);
    EXPECT_EQ(gfx_flood_fill(20, 20, blue), 1);
    // The outline covers pixels 10 to 39, so the inside is 11 to 38, which reads as 11 to 39 with
    // an exclusive edge. The outline has to be closed, or the fill would leak out to (5, 5).
    EXPECT_EQ(box_of(green), (plat::Rect{11, 11, 39, 39}));
    EXPECT_EQ(at(5, 5), white);
}

}  // namespace
