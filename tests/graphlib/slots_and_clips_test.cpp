// Slots put in place of the graph for painting, and clipping to a rectangle and back, converted
// to device units on a printer.
#include <gtest/gtest.h>
#include "canvas.h"
#include "graphlib/clip.h"
#include "graphlib/slot_scope.h"
#include "loose_graph.h"

namespace {

using graphtest::Canvas;
using graphtest::LooseGraph;

// SlotInPlace overwrites the graph's own rectangle, Y view, Y tick step and transform for the
// length of a scope, so painting code can work on a slot as if it were the whole graph. Its
// destructor puts the originals back.
TEST(SlotInPlace, PutsTheSlotsRectangleViewAndStepInPlaceAndBack) {
    LooseGraph l({60, 40, 280, 160});
    ktp::Graph& g = l.g;
    g.slot_count = 3;
    g.slot_space = 10;
    g.y.view_min = 0;
    g.y.view_max = 10;
    g.y.tick_step = 2;
    // The fields above were written directly, without a setter, so the transform has to be brought
    // up to date by hand before it is saved for comparison.
    ktp::update_transform(g);
    g.slots[1] = {1, -5, 5, 2.5};
    const ktp::Transform before = g.transform;
    {
        const ktp::SlotInPlace in(g, 1);
        // Two gaps of 10 leave 100 of the 120 pixels, and 100 / 3 truncates to 33. Slot 1
        // therefore starts at 40 + 33 + 10 = 83 and ends at 116.
        EXPECT_EQ(g.graph_rect, (plat::Rect{60, 83, 280, 116}));
        EXPECT_EQ(g.y.view_min, -5);
        EXPECT_EQ(g.y.tick_step, 2.5);
        // The bottom edge is exclusive, so the lowest value lands on 115, not on 116.
        EXPECT_EQ(ktp::value_to_pixel(g, 0, -5).y, 115);
        EXPECT_EQ(ktp::value_to_pixel(g, 0, 5).y, 83);
    }
    {
        const ktp::SlotInPlace in(g, 2);  // no view of its own
        // Starts at 116 + 10 = 126. Thirty-three pixels would end at 159, and the last slot takes
        // the leftover pixel to reach the graph's bottom.
        EXPECT_EQ(g.graph_rect, (plat::Rect{60, 126, 280, 160}));
        EXPECT_EQ(g.y.view_max, 10);
        EXPECT_EQ(g.y.tick_step, 2);
    }
    EXPECT_EQ(g.graph_rect, (plat::Rect{60, 40, 280, 160}));
    EXPECT_EQ(g.y.view_min, 0);
    EXPECT_EQ(g.y.tick_step, 2);
    EXPECT_EQ(g.transform.by, before.by);

    std::vector<plat::Rect> seen;
    // The callback takes no argument: it reads the current slot from the graph, which is changed
    // around each call.
    ktp::for_each_slot(g, [&] { seen.push_back(g.graph_rect); });
    EXPECT_EQ(seen.size(), 3u);
    g.slot_count = 1;
    seen.clear();
    ktp::for_each_slot(g, [&] { seen.push_back(g.graph_rect); });
    // With one slot the callback still runs, once, on the full rectangle.
    EXPECT_EQ(seen, (std::vector<plat::Rect>{{60, 40, 280, 160}}));
}

TEST(Clip, PrinterUnitsTruncateLeftAndTopAndRoundRightAndBottom) {
    Canvas canvas;
    plat::set_map_mode(canvas.dc(), plat::MM_ANISOTROPIC);
    // GDI honours these extents only in a scalable mapping mode, so the mode is set first.
    plat::set_window_ext(canvas.dc(), 3, 2, nullptr);
    plat::set_viewport_ext(canvas.dc(), 4, 1, nullptr);  // x by 4/3, y by 1/2
    // 10 * 4 / 3 is 13.33, giving 13 on both sides, while 3 / 2 is 1.5, giving 1 for the top and 2
    // for the bottom.
    EXPECT_EQ(ktp::printer_units(canvas.dc(), {10, 3, 10, 3}), (plat::Rect{13, 1, 13, 2}));
    EXPECT_EQ(ktp::printer_units(canvas.dc(), {11, 5, 11, 5}), (plat::Rect{14, 2, 15, 3}));
    // Truncation goes toward zero and halves round away from it, so -1.5 gives -1 and -2.
    EXPECT_EQ(ktp::printer_units(canvas.dc(), {-11, -3, -11, -3}), (plat::Rect{-14, -1, -15, -2}));
}

TEST(Clip, PushedClipsAndTheSavedBoxPutBack) {
    const plat::Colorref black = 0;
    for (const bool printing : {false, true}) {
        Canvas canvas;
        const plat::Hdc dc = canvas.dc();
        if (printing) {
            plat::set_map_mode(dc, plat::MM_ANISOTROPIC);
            plat::set_window_ext(dc, 1, 1, nullptr);
            plat::set_viewport_ext(dc, 2, 2, nullptr);
        }
        const plat::Rect saved = ktp::push_clip_rect(dc, printing, {5, 5, 10, 10});
        const plat::Hbrush brush = plat::create_solid_brush(black);
        // Filled well beyond the clip, so the extent of the ink shows where the clip stood.
        plat::fill_rect(dc, {0, 0, 100, 100}, brush);
        // Back to one unit per pixel, so that the box and the ink are both read in device pixels.
        plat::set_map_mode(dc, plat::MM_TEXT);
        const plat::Rect pushed_box = [&] {
            plat::Rect box;
            plat::get_clip_box(dc, box);
            return box;
        }();
        plat::select_clip_rgn(dc, 0);  // pixels outside a clip do not read back
        // On the printer the clip stands at device (10, 10) to (20, 20).
        const plat::Rect inked = printing ? plat::Rect{10, 10, 20, 20} : plat::Rect{5, 5, 10, 10};
        EXPECT_EQ(pushed_box, inked) << printing;
        EXPECT_EQ(canvas.ink(), inked) << printing;
        // The clip was removed for reading back, so a narrow one is set again. Without it the
        // restore below would have nothing to undo.
        ktp::set_clip_rect(dc, false, inked);
        if (printing) {
            plat::set_map_mode(dc, plat::MM_ANISOTROPIC);
            plat::set_window_ext(dc, 1, 1, nullptr);
            plat::set_viewport_ext(dc, 2, 2, nullptr);
        }
        ktp::set_clip_rect(dc, printing, saved);
        plat::fill_rect(dc, {0, 0, 100, 100}, brush);
        plat::set_map_mode(dc, plat::MM_TEXT);
        // The fill is 100 logical units wide, which the doubled mapping turns into 200 pixels.
        const int side = printing ? 200 : 100;
        EXPECT_EQ(canvas.count(black, {0, 0, side, side}), side * side) << printing;
        plat::delete_object(brush);
    }
}

}  // namespace
