// What a painted graph shows, read back from the window's pixels.
#include <gtest/gtest.h>
#include "graphlib/graph_table.h"
#include "paint_probe.h"

namespace {

using graphtest::BoundGraph;
using graphtest::pixel_of;

TEST(PaintLook, DefaultGraphWithTwoSets) {
    BoundGraph b(true, 300, 200);
    const KtpGraphHandle g = b.graph;
    for (int id : {1, 2}) KtpAddEmptyGraphSet(g, id);
    KtpSetGraphSetColor(g, 2, plat::rgb(255, 0, 0), 0);
    for (int i = 0; i <= 10; ++i) {
        const double x = i;
        const double y1 = i % 3 * 3;
        const double y2 = 10 - i;
        KtpAddPoint(g, 1, &x, &y1);
        KtpAddPoint(g, 2, &x, &y2);
    }
    graphtest::paint_now(b.hwnd);
    ASSERT_TRUE(graphtest::save_picture(b.hwnd, "graph_default_two_sets"));
    EXPECT_EQ(pixel_of(b.hwnd, 0, 0), plat::rgb(255, 255, 255));
}

}  // namespace
