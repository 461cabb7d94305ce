// Which points a paint rectangle makes worth visiting, and the dense path that draws one stroke
// per pixel column.
#include <gtest/gtest.h>
#include "canvas.h"
#include "graphlib/gdi_scope.h"
#include "graphlib/painters.h"
#include "loose_graph.h"

namespace {

using graphtest::Canvas;
using graphtest::kWhite;
using graphtest::LooseGraph;

// n points at X = 0 .. n - 1 over the view 0 .. n - 1 on a graph 60..280.
LooseGraph evenly(int n) {
    LooseGraph l;
    l.g.x.view_min = 0;
    l.g.x.view_max = n - 1;
    ktp::update_transform(l.g);
    ktp::add_graph_set(l.g, 1, nullptr, nullptr, 0);
    ktp::GraphSet& set = *ktp::find_graph_set(l.g, 1);
    set.x = ktp::PointVector::create(2, n);
    set.y = ktp::PointVector::create(2, n);
    for (int i = 0; i < n; ++i) {
        set.x->set(i, i);
        set.y->set(i, i % 2);
    }
    set.point_count = n;
    return l;
}

TEST(VisiblePoints, PaintRectanglesAndTheScrollOffsetBoundTheRange) {
    const struct {
        const char* what;
        int32_t assume_x, offset;
        plat::Rect paint;
        int32_t first, last;
    } cases[] = {
        // Evenly spaced: 100 points over 219 pixels, d = 0.99; five points either side.
        {"even, whole", 2, 0, {0, 0, 400, 200}, 0, 99},
        {"even, middle", 2, 0, {170, 0, 180, 200}, 45, 59},
        {"even, scrolled", 2, 100, {60, 0, 70, 200}, 40, 55},
        // Ascending: a binary search for the edge columns.
        {"ascending, whole", 1, 0, {0, 0, 400, 200}, 0, 99},
        {"ascending, middle", 1, 0, {170, 0, 180, 200}, 49, 55},
        // Any other: every point.
        {"unordered", 0, 0, {170, 0, 180, 200}, 0, 99},
    };
    for (const auto& c : cases) {
        LooseGraph l = evenly(100);
        l.g.assume_x = c.assume_x;
        l.g.scroll.offset = c.offset;
        EXPECT_EQ(ktp::first_visible_point(l.g, 0, c.paint), c.first) << c.what;
        EXPECT_EQ(ktp::last_visible_point(l.g, 0, c.paint), c.last) << c.what;
    }
    LooseGraph none = evenly(10);
    EXPECT_EQ(ktp::first_visible_point(none.g, 1, {0, 0, 400, 200}), -1);
    none.g.sets[0]->point_count = 0;
    EXPECT_EQ(ktp::last_visible_point(none.g, 0, {0, 0, 400, 200}), -1);
}

TEST(DensePath, OneStrokePerColumnKeepsEverySpike) {
    LooseGraph l = evenly(20000);
    ktp::GraphSet& set = *l.g.sets[0];
    for (int i = 0; i < 20000; ++i) set.y->set(i, 0.1);
    set.y->set(10000, 0.9);  // one spike
    l.g.y.view_max = 1;
    ktp::update_transform(l.g);
    Canvas canvas;
    const ktp::SelectedPen pen(canvas.dc(), plat::PS_SOLID, 1, 0);
    ASSERT_TRUE(ktp::draw_set_decimated(l.g, set, canvas.dc(), 0, 19999));
    // The spike's column reaches row 47 (0.9 at 47.9 truncated); the columns run from 60 and
    // grow by 219 / 19999 a point, to 278. A level stretch still shows on row 111.
    const plat::Rect ink = canvas.ink();
    EXPECT_EQ(ink.top, 47);
    EXPECT_EQ(ink.left, 60);
    EXPECT_EQ(ink.right, 279);
    EXPECT_EQ(ink.bottom, 112);
    EXPECT_EQ(canvas.count(0, {60, 111, 279, 112}), 219);
    EXPECT_EQ(canvas.count(0, {60, 0, 280, 47}), 0);

    set.line_width = 2;  // wide lines are drawn point by point
    EXPECT_FALSE(ktp::draw_set_decimated(l.g, set, canvas.dc(), 0, 19999));
    set.line_width = 1;
    l.g.assume_x = 1;
    EXPECT_FALSE(ktp::draw_set_decimated(l.g, set, canvas.dc(), 0, 19999));
    LooseGraph sparse = evenly(100);  // about two pixels a point
    EXPECT_FALSE(ktp::draw_set_decimated(sparse.g, *sparse.g.sets[0], canvas.dc(), 0, 99));
}

}  // namespace
