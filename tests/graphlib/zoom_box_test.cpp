// The zoom box through its internal entry points: XOR drawing that leaves no trace, handles,
// dragging with mirrored grips, and a double click that makes the box the view.
#include <gtest/gtest.h>

#include <vector>

#include "graph_window.h"
#include "graphlib/graph_table.h"
#include "graphlib/transform.h"
#include "graphlib/zoom_box.h"
#include "paint_probe.h"
#include "plat/input.h"

namespace {

using graphtest::BoundGraph;

ktp::Graph& model(const BoundGraph& b) { return *ktp::find_graph(b.graph); }

// Reads the whole 300 by 200 client area, the size the fixture's window is made with, row by row.
// Two results can be compared as images, so a single pixel left over by the box makes them differ.
std::vector<plat::Colorref> all_pixels(plat::Hwnd hwnd) {
    std::vector<plat::Colorref> pixels;
    const plat::Hdc dc = plat::get_dc(hwnd);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) pixels.push_back(plat::get_pixel(dc, x, y));
    plat::release_dc(hwnd, dc);
    return pixels;
}

// The key word is 0, so a move doesn't say that the button is down. A drag has to be remembered by
// the window from the button press on.
void mouse(const BoundGraph& b, plat::Uint message, int x, int y) {
    plat::send_message(b.hwnd, message, 0, plat::make_lparam(x, y));
}

struct ZoomBoxTest : ::testing::Test {
    BoundGraph b{true, 300, 200};
    // The window needs a finished image before the box goes on, since XOR works on the pixels
    // already there.
    void SetUp() override { graphtest::paint_now(b.hwnd); }
    void TearDown() override {
        // A test that stops in the middle of a drag would otherwise leave the mouse captured for
        // the next one.
        if (plat::get_capture()) plat::release_capture();
    }
};

TEST_F(ZoomBoxTest, StartingDrawsTheBoxAndEndingRestoresTheImage) {
    const auto before = all_pixels(b.hwnd);
    ktp::zoom_start(b.graph, 1);
    const ktp::Graph& g = model(b);
    EXPECT_EQ(g.zoom_mode, 1);
    EXPECT_EQ(g.zoom.rect, (plat::Rect{70, 50, 160, 140}));
    EXPECT_NE(all_pixels(b.hwnd), before);
    // The box drawn again after a paint, then taken off by the end.
    graphtest::paint_now(b.hwnd);
    // A paint wipes the box off with the old image, so it must be drawn again. If it weren't, the
    // XOR drawing at the end would put a box on the screen instead of taking it off.
    EXPECT_NE(all_pixels(b.hwnd), before);
    ktp::zoom_end(b.graph);
    EXPECT_EQ(g.zoom_mode, 0);
    EXPECT_EQ(all_pixels(b.hwnd), before);
}

// Grips are numbered clockwise from the top left corner, 1 to 8, with 9 for the inside and 0 for a
// miss. The corner handles are tried at their outermost pixels too: 162, 52 is the last pixel of
// grip 3.
TEST_F(ZoomBoxTest, HandlesAndTheInsideAreHitAtTheirPlaces) {
    ktp::zoom_start(b.graph, 1);
    const ktp::Graph& g = model(b);
    struct Case {
        int x, y, grip;
    };
    // Box 70,50 - 160,140: handle origins at 68, 113, 158 and 48, 93, 138.
    const Case cases[] = {{68, 48, 1},  {115, 50, 2}, {162, 52, 3}, {160, 95, 4}, {158, 138, 5},
                          {113, 142, 6}, {70, 140, 7}, {72, 93, 8},  {100, 100, 9}, {20, 20, 0}};
    for (const Case& c : cases) EXPECT_EQ(ktp::zoom_hit_test(g, {c.x, c.y}), c.grip) << c.x << "," << c.y;
    // A handle is 5 pixels square and starts 2 before its point: for the corner at 10, 10 it runs
    // from 8 up to but not including 13. The array counts from 0, so index 4 holds grip 5.
    EXPECT_EQ(ktp::zoom_handles({0, 0, 10, 10})[4], (plat::Rect{8, 8, 13, 13}));
    ktp::zoom_end(b.graph);
}

// The rectangle is changed in place and the result is the grip to go on dragging with. Grip 1
// moved by 50, 0 takes the left edge from 10 to 60, past the right edge at 50. The edges are
// swapped to 50 and 60, and the mouse now holds the top right corner, grip 3. Without the new grip
// the next move would pull the wrong edge.
TEST(ZoomDrag, EachGripMovesItsEdgesAndTurnsIntoItsMirrorWhenTheyCross) {
    struct Case {
        int grip, dx, dy;
        plat::Rect after;
        int grip_after;
    };
    const plat::Rect box{10, 10, 50, 50};
    const Case cases[] = {
        {1, 5, 6, {15, 16, 50, 50}, 1},   {2, 5, 6, {10, 16, 50, 50}, 2},  {3, 5, 6, {10, 16, 55, 50}, 3},
        {4, 5, 6, {10, 10, 55, 50}, 4},   {5, 5, 6, {10, 10, 55, 56}, 5},  {6, 5, 6, {10, 10, 50, 56}, 6},
        {7, 5, 6, {15, 10, 50, 56}, 7},   {8, 5, 6, {15, 10, 50, 50}, 8},  {9, 5, 6, {15, 16, 55, 56}, 9},
        {1, 0, 50, {10, 50, 50, 60}, 7},  {1, 50, 0, {50, 10, 60, 50}, 3}, {1, 50, 50, {50, 50, 60, 60}, 5},
        {2, 0, 50, {10, 50, 50, 60}, 6},  {3, -50, 0, {0, 10, 10, 50}, 1}, {3, 0, 50, {10, 50, 50, 60}, 5},
        {3, -50, 50, {0, 50, 10, 60}, 7}, {4, -50, 0, {0, 10, 10, 50}, 8}, {5, 0, -50, {10, 0, 50, 10}, 3},
        {5, -50, 0, {0, 10, 10, 50}, 7},  {5, -50, -50, {0, 0, 10, 10}, 1}, {6, 0, -50, {10, 0, 50, 10}, 2},
        {7, 50, 0, {50, 10, 60, 50}, 5},  {7, 0, -50, {10, 0, 50, 10}, 1}, {7, 50, -50, {50, 0, 60, 10}, 3},
        {8, 50, 0, {50, 10, 60, 50}, 4},
    };
    for (const Case& c : cases) {
        // Each case drags a fresh copy, so no case depends on the one before.
        plat::Rect r = box;
        EXPECT_EQ(ktp::drag_zoom_rect(r, c.grip, c.dx, c.dy), c.grip_after) << c.grip << " " << c.dx << " " << c.dy;
        EXPECT_EQ(r, c.after) << c.grip << " " << c.dx << " " << c.dy;
    }
}

TEST_F(ZoomBoxTest, DraggingAGripResizesTheBoxAndTheCursorShowsTheGrip) {
    ktp::zoom_start(b.graph, 1);
    const auto with_box = all_pixels(b.hwnd);
    const struct {
        int x, y;
        uint32_t cursor;
    } hovers[] = {{68, 48, plat::IDC_SIZENWSE}, {115, 50, plat::IDC_SIZENS}, {162, 52, plat::IDC_SIZENESW},
                  {160, 95, plat::IDC_SIZEWE},  {100, 100, plat::IDC_ARROW}};
    // The cursor follows the grip under the mouse with no button pressed. The inside keeps the
    // plain arrow.
    for (const auto& h : hovers) {
        mouse(b, plat::WM_MOUSEMOVE, h.x, h.y);
        EXPECT_EQ(plat::get_cursor(), plat::load_cursor(h.cursor)) << h.x;
    }
    mouse(b, plat::WM_LBUTTONDOWN, 159, 139);  // handle 5
    EXPECT_EQ(plat::get_capture(), b.hwnd);
    // The edges move by the distance dragged, not to the mouse: 30 and 10 added to the corner at
    // 160, 140 give 190, 150, although the mouse stops at 189, 149.
    mouse(b, plat::WM_MOUSEMOVE, 189, 149);
    EXPECT_EQ(plat::get_cursor(), plat::load_cursor(plat::IDC_SIZENWSE));
    // The button comes up where the last move ended, so the release adds nothing to the box.
    mouse(b, plat::WM_LBUTTONUP, 189, 149);
    EXPECT_EQ(model(b).zoom.rect, (plat::Rect{70, 50, 190, 150}));
    EXPECT_EQ(plat::get_capture(), 0u);
    EXPECT_NE(all_pixels(b.hwnd), with_box);
    ktp::zoom_end(b.graph);
    // A fresh paint gives an image that no box has touched. Starting and ending once more must
    // come back to exactly that image.
    graphtest::paint_now(b.hwnd);
    const auto clean = all_pixels(b.hwnd);
    ktp::zoom_start(b.graph, 1);
    ktp::zoom_end(b.graph);
    EXPECT_EQ(all_pixels(b.hwnd), clean);
}

TEST_F(ZoomBoxTest, ADoubleClickInsideMakesTheBoxTheViewAndLeavesTheScales) {
    ktp::Graph& g = model(b);
    const double x_step = g.x.tick_step, y_step = g.y.tick_step;
    ktp::zoom_start(b.graph, 1);
    double x_min, y_max, x_max, y_min;
    // The box's corners are turned into values before the double click, because the click changes
    // the transform they depend on. Rows grow downwards, so the top left corner gives the smallest
    // X and the largest Y.
    ktp::pixel_to_value(g, 70, 50, x_min, y_max);
    ktp::pixel_to_value(g, 160, 140, x_max, y_min);
    // Clears what is still waiting to be painted, so the update rectangle checked at the end comes
    // from the double click alone.
    b.validate();
    mouse(b, plat::WM_LBUTTONDBLCLK, 100, 100);
    EXPECT_EQ(g.zoom_mode, 0);
    EXPECT_DOUBLE_EQ(g.x.view_min, x_min);
    EXPECT_DOUBLE_EQ(g.x.view_max, x_max);
    EXPECT_DOUBLE_EQ(g.y.view_min, y_min);
    EXPECT_DOUBLE_EQ(g.y.view_max, y_max);
    // The new view is of use only if the transform was worked out again: the box's old left edge
    // must now fall on the graph's left edge.
    EXPECT_EQ(ktp::value_to_pixel(g, x_min, y_max).x, g.graph_rect.left);  // the transform follows
    EXPECT_EQ(g.x.tick_step, x_step);
    EXPECT_EQ(g.y.tick_step, y_step);
    EXPECT_EQ(b.update_rect(), plat::client_rect(b.hwnd));
}

TEST_F(ZoomBoxTest, InZoomModeZeroNothingHappens) {
    ktp::Graph& g = model(b);
    // Starting and ending once means the mode has been on before. The messages and the direct call
    // below must still do nothing, because the mode is 0 again.
    ktp::zoom_start(b.graph, 1);
    ktp::zoom_end(b.graph);
    const double x_max = g.x.view_max;
    const auto before = all_pixels(b.hwnd);
    mouse(b, plat::WM_LBUTTONDOWN, 100, 100);
    mouse(b, plat::WM_MOUSEMOVE, 120, 120);
    mouse(b, plat::WM_LBUTTONUP, 120, 120);
    mouse(b, plat::WM_LBUTTONDBLCLK, 100, 100);
    ktp::zoom_apply(b.graph);
    EXPECT_EQ(g.x.view_max, x_max);
    EXPECT_EQ(all_pixels(b.hwnd), before);
    // Starting with mode 0 answers 0 and leaves the mode off.
    EXPECT_EQ(ktp::zoom_start(b.graph, 0), 0);
    EXPECT_EQ(g.zoom_mode, 0);
}

}  // namespace
