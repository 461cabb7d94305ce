// The scroller: its bar, its place and visibility, its range after settings, points and
// resizes, the scroll codes and the pause that keeps added points from pulling the view.
#include <gtest/gtest.h>

#include "graph_window.h"
#include "graphlib/graph_table.h"
#include "graphlib/scroller.h"
#include "graphlib/title_bands.h"
#include "graphlib/transform.h"
#include "paint_probe.h"
#include "plat/app.h"
#include "plat/clock.h"
#include "plat/controls.h"

namespace {

using graphtest::BoundGraph;

// Drives a graph's scroll bar through the public Ktp calls and window messages, then compares the
// stored scroll state with the bar's own position and visibility. The data reach past the view,
// which gives a range of pixel offsets; a scroll message changes the offset, and the bar's thumb
// is a scaled copy of it. Settings, added points and resizes rebuild that range in different ways,
// and a pause after scrolling keeps new points from moving the view. Tests that need a paint or a
// timer run it explicitly, so pending updates and the clock have to be in a known state before the
// step under test.
ktp::Graph& model(const BoundGraph& b) { return *ktp::find_graph(b.graph); }

// Reads the window's own style bit, because a general visibility query also depends on the parents
// being shown.
bool own_visible(plat::Hwnd w) { return (plat::get_window_long(w, plat::GWL_STYLE) & plat::WS_VISIBLE) != 0; }

// Measured from the parent's outer corner, so the numbers equal client coordinates only for a
// parent without caption or border.
plat::Rect rect_in_parent(plat::Hwnd child) {
    plat::Rect r = plat::window_rect(child);
    plat::Rect p = plat::window_rect(plat::get_parent(child));
    plat::Rect client = plat::client_rect(plat::get_parent(child));
    (void)client;
    return {r.left - p.left, r.top - p.top, r.right - p.left, r.bottom - p.top};
}

// A set of x = 0 .. n - 1 (y = x) on the default view 0 .. 10: the data reach past the graph.
void add_points(const BoundGraph& b, int n, int id = 1) {
    KtpAddEmptyGraphSet(b.graph, id);
    for (int i = 0; i < n; ++i) {
        const double x = i;
        const double y = i % 10;
        KtpAddPoint(b.graph, id, &x, &y);
    }
}

// Packs the scroll code into the low word and the thumb position into the high word of one
// parameter. Sending, unlike posting, returns after the window has handled the message, so callers
// may check the state on the next line.
void hscroll(const BoundGraph& b, int code, int position = 0) {
    plat::send_message(b.hwnd, plat::WM_HSCROLL, plat::make_wparam(code, position), 0);
}

// Asks the control itself and not the model, so a test can tell whether the bar was really moved.
// SB_CTL is needed because the bar is a window of its own.
int32_t thumb(const BoundGraph& b) { return plat::get_scroll_pos(model(b).scroll.window, plat::SB_CTL); }

TEST(Scroller, ABarIsMadeHiddenWithTheGraphAndDestroyedWithIt) {
    graphtest::LoggingWindow window;
    // The window is made by hand because the graph has to be destroyed while its parent still
    // lives; otherwise the bar could have vanished with the parent.
    const plat::Hwnd hwnd = graphtest::make_window(&window);
    const KtpGraphHandle graph = KtpCreateGraph(0, hwnd);
    const plat::Hwnd bar = ktp::find_graph(graph)->scroll.window;
    ASSERT_NE(bar, 0u);
    EXPECT_EQ(plat::get_class_name(bar), "SCROLLBAR");
    EXPECT_EQ(plat::get_parent(bar), hwnd);
    EXPECT_FALSE(own_visible(bar));
    KtpDestroyGraph(graph);
    EXPECT_FALSE(plat::is_window(bar));
    plat::destroy_window(hwnd);
}

TEST(Scroller, StandsAlongTheBottomOrUnderTheXTitleAndFollowsFrameTitleAndMargins) {
    BoundGraph b(true, 300, 200);
    const ktp::Graph& g = model(b);
    const plat::Hwnd bar = g.scroll.window;
    // The bar is 18 high by default and lies inside the frame: with a border of 1 in a 200 pixel
    // window it runs from 181 to 199. A border of 3 moves it to 179 to 197 and takes 2 more pixels
    // from either side.
    EXPECT_EQ(rect_in_parent(bar), (plat::Rect{1, 200 - 1 - 18, 299, 199}));
    KtpSetFrameBorderWidth(b.graph, 3, 0);
    EXPECT_EQ(rect_in_parent(bar), (plat::Rect{3, 200 - 3 - 18, 297, 197}));
    KtpSetScrollerHeight(b.graph, 12);
    EXPECT_EQ(rect_in_parent(bar), (plat::Rect{3, 200 - 3 - 12, 297, 197}));

    KtpSetScrollerPos(b.graph, 1, 0);
    // Under the title the bar starts 5 pixels below the title's rectangle and takes the graph's
    // left and right edges, 60 and 280, instead of the frame's.
    const int32_t top = ktp::x_title_rect(g).bottom + 5;
    EXPECT_EQ(rect_in_parent(bar), (plat::Rect{60, top, 280, top + 12}));
    KtpSetGraphDisplaySpace(b.graph, 40, 30, 30, 90, 0);
    EXPECT_EQ(rect_in_parent(bar).left, 40);
    EXPECT_EQ(rect_in_parent(bar).top, ktp::x_title_rect(g).bottom + 5);
    // A larger title font pushes the title's lower edge down, and the bar has to follow without a
    // call of its own.
    const plat::Hfont big = plat::create_font_indirect([] {
        plat::LogFont f;
        f.height = -30;
        return f;
    }());
    const int32_t before = ktp::x_title_rect(g).bottom;
    KtpSetXTitleFont(b.graph, big, 0);
    // The font is deleted before the title is measured, so the checks below also show that the
    // graph does not need the caller's handle any longer.
    plat::delete_object(big);
    EXPECT_GT(ktp::x_title_rect(g).bottom, before);
    EXPECT_EQ(rect_in_parent(bar).top, ktp::x_title_rect(g).bottom + 5);

    KtpSetScrollerPos(b.graph, 7, 0);  // any other position stands as 0
    EXPECT_EQ(rect_in_parent(bar), (plat::Rect{3, 200 - 3 - 12, 297, 197}));
}

TEST(Scroller, VisibilityFollowsTheAppearanceAndAShowOrHideRepaintsTheXTitleBand) {
    BoundGraph b;
    const plat::Hwnd bar = model(b).scroll.window;
    // Appearance 0: shown, enabled only while scrolling is possible.
    EXPECT_TRUE(own_visible(bar));
    EXPECT_FALSE(plat::is_window_enabled(bar));
    // Points up to x = 29 on a view that ends at 10 make scrolling possible, which enables the
    // bar.
    add_points(b, 30);
    EXPECT_TRUE(plat::is_window_enabled(bar));
    // Clears the pending update, so that the rectangle read next comes from the appearance change
    // alone. The later validate calls serve the same purpose.
    b.validate();
    // Appearance 1: shown only while scrolling is possible; no change, no repaint.
    KtpSetScrollerAppearance(b.graph, 1, 0);
    EXPECT_TRUE(own_visible(bar));
    EXPECT_EQ(b.update_rect(), plat::Rect{});
    // A view up to 40 holds all the points, so nothing is left to scroll and the bar disappears.
    // The title band is invalidated even though the call's last argument is 0, because the bar's
    // change exposes or covers that strip.
    KtpSetViewXMax(b.graph, 40, 0);  // everything fits now
    EXPECT_FALSE(own_visible(bar));
    EXPECT_EQ(b.update_rect(), ktp::x_title_rect(model(b)));
    b.validate();
    KtpSetViewXMax(b.graph, 10, 0);
    EXPECT_TRUE(own_visible(bar));
    EXPECT_EQ(b.update_rect(), ktp::x_title_rect(model(b)));
    KtpSetScrollerVisible(b.graph, 0, 0);
    EXPECT_FALSE(own_visible(bar));
    // Hiding the scroller also takes away its range: the data still reach past the view, yet the
    // maximum is 0.
    EXPECT_EQ(model(b).scroll.max, 0);
}

TEST(Scroller, RangeResetsAfterSettingsKeepsTheOffsetForPointsAndRescalesItOnResize) {
    BoundGraph b(true, 300, 200);
    add_points(b, 30);
    const ktp::Graph& g = model(b);
    // The range ends where the last point meets the graph's right edge. With 219 pixels for 10
    // units, x = 29 lies 635 pixels right of 60, at 695, and the maximum is 695 - 280 = 415.
    const int32_t last = ktp::value_to_pixel(g, 29, 0).x;
    EXPECT_EQ(g.scroll.min, 0);
    EXPECT_EQ(g.scroll.max, last - g.graph_rect.right);
    EXPECT_EQ(g.scroll.possible, 1);
    hscroll(b, plat::SB_RIGHT);
    EXPECT_EQ(g.scroll.offset, g.scroll.max);
    EXPECT_EQ(thumb(b), ktp::kThumbRange);

    // Added points keep the offset while the range grows.
    const int32_t offset = g.scroll.offset;
    // The view stood at the very end, so a rule that followed the end would show here. The range
    // grows to about 656 while the offset stays at 415.
    const double x = 40, y = 1;
    KtpAddPoint(b.graph, 1, &x, &y);
    EXPECT_EQ(g.scroll.offset, offset);
    EXPECT_GT(g.scroll.max, offset);

    // A resize keeps the offset's relative place in the new range.
    const double share = double(g.scroll.offset - g.scroll.min) / (g.scroll.max - g.scroll.min);
    plat::move_window(b.hwnd, 0, 0, 500, 200, true);
    EXPECT_EQ(g.scroll.offset, g.scroll.min + ktp::round_half_up((g.scroll.max - g.scroll.min) * share));

    // A settings change starts again at the view's left edge.
    KtpSetViewXMin(b.graph, 0, 0);
    EXPECT_EQ(g.scroll.offset, 0);
    EXPECT_EQ(thumb(b), 0);
}

TEST(Scroller, OffsetAndThumbConvertBothWays) {
    BoundGraph b;
    ktp::Graph& g = model(b);
    struct Case {
        int32_t min, max, offset, thumb;
    };
    // The thumb is offset times scale plus base, rounded with halves going up. For 0 to 100 the
    // scale is 327.67, so offset 50 gives 16383.5 and then 16384. The range from -50 shows the
    // base moving the minimum to 0, and the widest range has a scale of 0.5, where 3 becomes 1.5
    // and then 2.
    const Case cases[] = {{0, 100, 0, 0},       {0, 100, 100, 32767}, {0, 100, 50, 16384},
                          {-50, 50, 0, 16384},  {-50, 50, -50, 0},    {0, 32767 * 2, 3, 2}};
    for (const Case& c : cases) {
        g.scroll.min = c.min;
        g.scroll.max = c.max;
        g.scroll.thumb_scale = 32767.0 / (c.max - c.min);
        g.scroll.thumb_base = -g.scroll.thumb_scale * c.min;
        EXPECT_EQ(ktp::thumb_for_offset(g, c.offset), c.thumb) << c.min << " " << c.max << " " << c.offset;
        // A thumb unit can stand for several pixels, so the way back is not exact. In the widest
        // case offset 3 gives thumb 2, which stands for 4; the allowance is the pixels of one unit
        // plus one for rounding.
        EXPECT_NEAR(ktp::offset_for_thumb(g, c.thumb), c.offset, (c.max - c.min) / 32767 + 1);
    }
    // An empty range has no usable scale. Zero scale and base must give 0 both ways, without a
    // division by zero.
    g.scroll.min = g.scroll.max = 0;
    g.scroll.thumb_scale = g.scroll.thumb_base = 0;
    EXPECT_EQ(ktp::thumb_for_offset(g, 0), 0);
    EXPECT_EQ(ktp::offset_for_thumb(g, 20000), 0);
    g.scroll.max = 10;
    g.scroll.thumb_scale = 32767.0 / 10;
    EXPECT_EQ(ktp::thumb_for_offset(g, 99), 32767);  // kept on the bar
    EXPECT_EQ(ktp::offset_for_thumb(g, 40000), 10);  // kept in the range
}

TEST(Scroller, LineAndPageStepsInXUnitsCarryTheirFractionsAndStopAtTheEnds) {
    BoundGraph b(true, 300, 200);
    add_points(b, 300);
    KtpSetScrollerUnitChange(b.graph, 1);
    KtpSetScrollerSmallChange(b.graph, 1.0);
    KtpSetScrollerBigChange(b.graph, 5.0);
    ktp::Graph& g = model(b);
    const double w = g.graph_rect.right - g.graph_rect.left - 1;
    // Comes to 21.9 pixels, a fraction chosen by the graph's size that makes the carry visible.
    const double unit = w / (g.x.view_max - g.x.view_min);  // pixels of one X unit
    double carried = 0, expected = 0;
    for (int i = 0; i < 4; ++i) {
        hscroll(b, plat::SB_LINERIGHT);
        // What rounding adds or drops goes into the next step. The first step moves 22 and carries
        // -0.1, the next moves 22 from 21.8, and after four steps the offset is 88 with -0.4
        // carried. Without the carry the error would grow with the number of steps.
        const double step = unit + carried;
        const int32_t n = ktp::round_half_up(step);
        carried = step - n;
        expected += n;
        EXPECT_EQ(g.scroll.offset, expected) << i;
        EXPECT_NEAR(g.scroll.carried, carried, 1e-9);
    }
    hscroll(b, plat::SB_PAGERIGHT);
    // The page step uses the same carry: 109.5 - 0.4 is 109.1, so the offset moves 109 to 197,
    // against an exact 197.1 for nine units.
    const double page = 5 * unit + carried;
    expected += ktp::round_half_up(page);
    EXPECT_EQ(g.scroll.offset, expected);
    hscroll(b, plat::SB_PAGELEFT);
    EXPECT_LT(g.scroll.offset, expected);
    // A jump to an end drops the carried fraction, which belonged to the steps before it.
    hscroll(b, plat::SB_LEFT);
    EXPECT_EQ(g.scroll.offset, g.scroll.min);
    EXPECT_EQ(g.scroll.carried, 0.0);
    hscroll(b, plat::SB_LINELEFT);  // held at the end
    EXPECT_EQ(g.scroll.offset, g.scroll.min);
    hscroll(b, plat::SB_RIGHT);
    EXPECT_EQ(g.scroll.offset, g.scroll.max);
    hscroll(b, plat::SB_PAGERIGHT);
    EXPECT_EQ(g.scroll.offset, g.scroll.max);
    hscroll(b, 9);  // an unknown code
    EXPECT_EQ(g.scroll.offset, g.scroll.max);
}

TEST(Scroller, StepsAsPercentagesOfTheGraphWidthAndTheAutomaticChangeGuard) {
    BoundGraph b(true, 300, 200);
    add_points(b, 300);
    ktp::Graph& g = model(b);
    const double w = g.graph_rect.right - g.graph_rect.left - 1;
    // The starting values are 10 and 40 percent of the width, 21.9 and 87.6 pixels for this graph;
    // the second argument picks the big change.
    EXPECT_DOUBLE_EQ(ktp::scroll_change_pixels(g, false), w / 100 * 10);
    EXPECT_DOUBLE_EQ(ktp::scroll_change_pixels(g, true), w / 100 * 40);
    // While the automatic change is on, the setters below leave the stored steps and unit as they
    // are, so it must be switched off before own values can be set.
    KtpSetScrollerAutoChange(b.graph, 1);
    KtpSetScrollerSmallChange(b.graph, 3);
    KtpSetScrollerBigChange(b.graph, 7);
    KtpSetScrollerUnitChange(b.graph, 1);
    EXPECT_EQ(g.scroller.small_change, 10.0);
    EXPECT_EQ(g.scroller.big_change, 40.0);
    EXPECT_EQ(g.scroller.change_unit, 0);
    KtpSetScrollerAutoChange(b.graph, 0);
    // A negative change counts as 0 pixels and does not scroll backwards; an unknown unit, set
    // next, gives 0 as well.
    KtpSetScrollerSmallChange(b.graph, -1);
    EXPECT_EQ(ktp::scroll_change_pixels(g, false), 0.0);
    KtpSetScrollerUnitChange(b.graph, 2);
    EXPECT_EQ(ktp::scroll_change_pixels(g, true), 0.0);
    EXPECT_EQ(KtpScrollTo(b.graph, 100), 0);
    EXPECT_EQ(g.scroll.offset, 0);
}

TEST(Scroller, ThumbTrackingMovesOnlyTheThumbUntilReleaseUnlessTheGraphIsDragged) {
    BoundGraph b(true, 300, 200);
    add_points(b, 100);
    ktp::Graph& g = model(b);
    // Tracking reports the thumb while it is held. By default the drawing stays and the thumb
    // moves alone; the release that follows converts its position into an offset and ends the
    // tracking state.
    hscroll(b, plat::SB_THUMBTRACK, 16000);
    EXPECT_EQ(g.scroll.offset, 0);
    EXPECT_EQ(thumb(b), 16000);
    EXPECT_EQ(g.thumb_tracking, 1);
    hscroll(b, plat::SB_THUMBPOSITION, 16000);
    EXPECT_EQ(g.thumb_tracking, 0);
    EXPECT_EQ(g.scroll.offset, ktp::offset_for_thumb(g, 16000));
    const int32_t released = g.scroll.offset;

    KtpSetScrollerDraggGraph(b.graph, 1);
    // With graph dragging on, the same message moves the drawing at once. The flag remains 1
    // because no release has been sent.
    hscroll(b, plat::SB_THUMBTRACK, 32767);
    EXPECT_EQ(g.scroll.offset, g.scroll.max);
    EXPECT_EQ(g.thumb_tracking, 1);
    EXPECT_NE(g.scroll.offset, released);
}

TEST(Scroller, AStepRepaintsAtOnceAndShiftsTheDrawing) {
    BoundGraph b(true, 300, 200);
    add_points(b, 100);
    // The update rectangle must be empty beforehand, or leftovers from adding points would be
    // mistaken for the step's own. The positive offset at the end shows that the rectangle is
    // empty after a real move.
    graphtest::paint_now(b.hwnd);
    const plat::Rect before = b.update_rect();
    EXPECT_EQ(before, plat::Rect{});
    hscroll(b, plat::SB_PAGERIGHT);
    EXPECT_EQ(b.update_rect(), plat::Rect{});  // painted at once
    EXPECT_GT(model(b).scroll.offset, 0);
}

TEST(Scroller, EachScrollMessageStartsAPauseThatAnyTimerOfTheWindowEnds) {
    BoundGraph b(true, 300, 200);
    add_points(b, 20);
    KtpSetScrollerShowAddedPoint(b.graph, 1);
    ktp::Graph& g = model(b);
    // The clock is held at a fixed count so the pause can be timed exactly; the last line hands it
    // back for the tests that follow.
    plat::testing::set_tick_count(1000);
    hscroll(b, plat::SB_LINERIGHT);
    EXPECT_EQ(g.scroll_pause, 1);
    const int32_t offset = g.scroll.offset;
    double x = 30, y = 1;
    KtpAddPoint(b.graph, 1, &x, &y);  // held still
    EXPECT_EQ(g.scroll.offset, offset);

    // The first message comes at 1000 and the second at 2500, which restarts the wait. At 4000 the
    // pause still holds, 3000 after the first but just 1500 after the second; at 4600, 2100 after
    // the second, it is over. Processing pending messages is what lets the timer be delivered.
    plat::testing::advance_tick_count(1500);
    plat::testing::process_pending();
    EXPECT_EQ(g.scroll_pause, 1);
    hscroll(b, plat::SB_LINELEFT);  // starts again
    plat::testing::advance_tick_count(1500);
    plat::testing::process_pending();
    EXPECT_EQ(g.scroll_pause, 1);
    plat::testing::advance_tick_count(600);
    plat::testing::process_pending();
    EXPECT_EQ(g.scroll_pause, 0);

    // The new point's column comes to the graph's right edge.
    x = 40;
    // With the pause over, an added point pulls the view again: the offset is set so that x = 40
    // falls on the right edge.
    KtpAddPoint(b.graph, 1, &x, &y);
    EXPECT_EQ(ktp::value_to_pixel(g, 40, 0).x - g.scroll.offset, g.graph_rect.right);

    // The caller's own timer on the window ends a pause as well.
    hscroll(b, plat::SB_LINELEFT);
    ASSERT_EQ(g.scroll_pause, 1);
    // The message carries the caller's timer number 42 and arrives with no time passed, so neither
    // the number nor the clock is what ends the pause here.
    plat::send_message(b.hwnd, plat::WM_TIMER, 42, 0);
    EXPECT_EQ(g.scroll_pause, 0);
    plat::testing::clear_fixed_tick_count();
}

TEST(Scroller, SlotsScrollTheirOwnPixels) {
    BoundGraph b(true, 300, 200);
    KtpSetGraphSlots(b.graph, 2, 0);
    ktp::Graph& g = model(b);
    // Painting first gives the dots a finished picture to stand on; a paint still pending could
    // later cover them.
    graphtest::paint_now(b.hwnd);
    const plat::Rect top = ktp::slot_rect(g, 0);
    // A black dot in each slot, then both slots moved 5 pixels right.
    const plat::Hdc dc = plat::get_dc(b.hwnd);
    plat::set_pixel(dc, top.left + 10, top.top + 5, 0);
    const plat::Rect bottom = ktp::slot_rect(g, 1);
    plat::set_pixel(dc, bottom.left + 10, bottom.top + 5, 0);
    plat::release_dc(b.hwnd, dc);
    // Moves the pixels already on the window without a redraw. A dot at left + 10 has to turn up
    // at left + 15 in the same row of its own slot.
    ktp::scroll_slots(g, 5, g.graph_rect);
    EXPECT_EQ(graphtest::pixel_of(b.hwnd, top.left + 15, top.top + 5), 0u);
    EXPECT_EQ(graphtest::pixel_of(b.hwnd, bottom.left + 15, bottom.top + 5), 0u);
}

}  // namespace
