// The mapping between values and pixels: graph rectangle, transform, rounding, slots, data
// extents, the views that follow the data and the chains that keep them up to date.
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <limits>
#include "graph_window.h"
#include "loose_graph.h"
#include "graphlib/graph_sets.h"
#include "graphlib/graph_table.h"
#include "graphlib/scales.h"
#include "graphlib/transform.h"

namespace {

using graphtest::BoundGraph;
using graphtest::LooseGraph;
using ktp::Graph;

// Checks the mapping from plain arithmetic up to the exported calls. Tests on a LooseGraph set
// fields by hand and call the ktp functions directly, so after changing a view they run
// update_transform themselves before reading pixels. Tests on a BoundGraph go through the Ktp
// calls and read the model afterwards, to see that one call carried the change all the way. Data
// runs from points to extents, from extents to views and from views to the transform, and an empty
// extent travels along as a minimum above its maximum.
ktp::Graph& model(const BoundGraph& b) { return *ktp::find_graph(b.graph); }


TEST(Transform, GraphRectangleAndBothDirections) {
    BoundGraph b;
    Graph& g = model(b);
    EXPECT_EQ(g.graph_rect, (plat::Rect{60, 40, 280, 120}));
    // The view 0..10 covers 219 pixel steps across and 79 down. So 5 gives 60 + 109.5 = 169.5,
    // rounded to 170, and 119 - 39.5 = 79.5, rounded to 80. Values outside the view aren't
    // clamped: -10 lands on column -159.
    const struct {
        double x, y;
        plat::Point pixel;
    } cases[] = {{0, 0, {60, 119}}, {10, 10, {279, 40}}, {5, 5, {170, 80}}, {-10, 20, {-159, -39}}};
    for (const auto& c : cases) {
        EXPECT_EQ(ktp::value_to_pixel(g, c.x, c.y), c.pixel);
        double x = 0;
        double y = 0;
        ktp::pixel_to_value(g, c.pixel.x, c.pixel.y, x, y);
        // Rounding loses up to half a pixel, worth 10 / 219 / 2 = 0.023 in x and 10 / 79 / 2 =
        // 0.063 in y. The tolerances lie just above that.
        EXPECT_NEAR(x, c.x, 0.03);
        EXPECT_NEAR(y, c.y, 0.07);
    }
}

TEST(Transform, EmptyViewsMapToTheLeftColumnAndBottomRowAndReadBackTheOffsets) {
    LooseGraph l;
    // A view without width gives no scale to divide by, so x maps to the left column and reading
    // back yields the offset bx.
    l.g.x.view_min = l.g.x.view_max = 4;
    ktp::update_transform(l.g);
    EXPECT_EQ(ktp::value_to_pixel(l.g, 123, 0).x, 60);
    double x = 0;
    double y = 0;
    ktp::pixel_to_value(l.g, 100, 60, x, y);
    EXPECT_EQ(x, l.g.transform.bx);
    EXPECT_NEAR(y, 590.0 / 79, 1e-9);  // each axis on its own
    l.g.x.view_max = 10;
    l.g.y.view_max = -1;  // inverted
    ktp::update_transform(l.g);
    // A maximum below the minimum counts as empty too, so 55 goes to the bottom row instead of
    // being mirrored.
    EXPECT_EQ(ktp::value_to_pixel(l.g, 0, 55).y, 119);
    ktp::pixel_to_value(l.g, 100, 60, x, y);
    EXPECT_EQ(y, l.g.transform.by);
}

TEST(Transform, RoundHalfUpHalvesAwayFromZeroAndHoldsAtTheLimits) {
    // 2147483646.5 reaches INT32_MAX by the half rule, while 3e9 and infinity are held there.
    // Converting such a double straight to int32_t is undefined in C++, so the limits have to be
    // tested first. NaN gives 0.
    const struct {
        double v;
        int32_t expected;
    } cases[] = {
        {2.5, 3}, {2.49, 2}, {-2.5, -3}, {-2.49, -2}, {0.5, 1}, {-0.5, -1}, {0, 0},
        {2147483646.5, INT32_MAX}, {-2147483647.5, INT32_MIN}, {3e9, INT32_MAX}, {-3e9, INT32_MIN},
        {1.7e308, INT32_MAX}, {-1.7e308, INT32_MIN}, {std::numeric_limits<double>::infinity(), INT32_MAX},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ktp::round_half_up(c.v), c.expected) << c.v;
}

TEST(Transform, SlotRectanglesGiveTheRemainderToTheLast) {
    LooseGraph l({60, 40, 280, 140});
    l.g.slot_count = 3;
    // Two gaps of 12 leave 76 of the 100 rows. 76 / 3 is cut to 25 for each slot, and the last one
    // takes the odd row and ends at 140.
    const plat::Rect expected[] = {{60, 40, 280, 65}, {60, 77, 280, 102}, {60, 114, 280, 140}};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ktp::slot_rect(l.g, i), expected[i]);
    l.g.slot_count = 1;
    EXPECT_EQ(ktp::slot_rect(l.g, 0), l.g.graph_rect);
    l.g.slot_count = 2;
    l.g.graph_rect = {60, 40, 280, 40};
    // Without height the result is the all-zero rectangle, not one that keeps its left and right.
    EXPECT_EQ(ktp::slot_rect(l.g, 1), plat::Rect{});
    l.g.graph_rect = {60, 40, 280, 50};  // slot space larger than the height
    EXPECT_EQ(ktp::slot_rect(l.g, 0).height(), 0);
}

TEST(Transform, SlotAwareReadingsRestoreRectangleTransformAndView) {
    LooseGraph l({60, 40, 280, 140});
    Graph& g = l.g;
    g.slot_count = 2;  // slots (40, 84) and (96, 140)
    g.slots[1] = {1, 100.0, 200.0, 0.0};
    // Kept for the comparison at the end. A reading in a slot must leave the graph's rectangle,
    // transform and view as it found them, or later plain mappings would use the slot's.
    const ktp::Transform before = g.transform;
    double y = -1;
    ASSERT_TRUE(ktp::y_value_at_pixel_row(g, 139, y));
    EXPECT_DOUBLE_EQ(y, 100.0);  // bottom row of slot 1 in its own view
    ASSERT_TRUE(ktp::y_value_at_pixel_row(g, 83, y));
    EXPECT_DOUBLE_EQ(y, 0.0);  // slot 0 reads the graph's view
    // -1 is a marker: a row between the slots returns false and leaves the output untouched.
    y = -1;
    EXPECT_FALSE(ktp::y_value_at_pixel_row(g, 90, y));  // between the slots
    EXPECT_EQ(y, -1);
    EXPECT_FALSE(ktp::y_value_at_pixel_row(g, 141, y));
    double x = 0;
    // Row 96 is the top row of slot 1, so y reads that slot's maximum. Column 280 fails because
    // the right edge is not part of the rectangle.
    EXPECT_TRUE(ktp::pixel_to_value_in_slot(g, 60, 96, x, y));
    EXPECT_DOUBLE_EQ(y, 200.0);
    EXPECT_FALSE(ktp::pixel_to_value_in_slot(g, 280, 100, x, y));
    EXPECT_EQ(g.graph_rect, (plat::Rect{60, 40, 280, 140}));
    EXPECT_EQ(g.transform.ay, before.ay);
    EXPECT_EQ(g.transform.by, before.by);
    EXPECT_EQ(g.y.view_max, 10.0);
}

TEST(Extents, AssumeXDecidesWhatTheXExtentsRead) {
    LooseGraph l;
    l.add(1, {5, 1, 9, 3}, {2, -4, 6, 0});
    l.add(2, {}, {});
    // With 0 the points are scanned for their true extremes, 1 and 9. With 1 and 2 the first and
    // last points count, 5 and 3, even though the minimum then lies above the maximum. An unknown
    // value gives the empty pair. Set 2 has no points and adds nothing.
    const struct {
        int32_t assume_x;
        double min, max;
    } cases[] = {{0, 1, 9}, {1, 5, 3}, {2, 5, 3}, {7, ktp::kEmptyMin, ktp::kEmptyMax}};
    for (const auto& c : cases) {
        l.g.assume_x = c.assume_x;
        ktp::compute_x_extents(l.g);
        EXPECT_EQ(l.g.x.data_min, c.min) << c.assume_x;
        EXPECT_EQ(l.g.x.data_max, c.max) << c.assume_x;
    }
    ktp::compute_y_extents(l.g);
    EXPECT_EQ(l.g.y.data_min, -4);
    EXPECT_EQ(l.g.y.data_max, 6);
    // The loop left assume_x at 7, for which the extents were empty, yet these readers still give
    // the first and last x.
    EXPECT_EQ(ktp::data_x_min(l.g), 5);
    EXPECT_EQ(ktp::data_x_max(l.g), 3);
    // A sample set widens the Y extents by the view it was made in.
    l.g.sets[0]->sample = 1;
    l.g.sets[0]->sample_y_min = -10;
    l.g.sets[0]->sample_y_max = 10;
    ktp::compute_y_extents(l.g);
    EXPECT_EQ(l.g.y.data_min, -10);
}

TEST(Extents, SetsWithoutTheirPointsAreSkippedByTheReaders) {
    LooseGraph l;
    ktp::GraphSet& set = l.add(1, {1, 2, 3}, {1, 2, 3});
    // Reading by this count would run past the end of the vectors, so the readers pass over the
    // set and return their empty values until the count fits again.
    set.point_count = 5;  // more than the vectors hold
    EXPECT_EQ(ktp::data_x_min(l.g), ktp::kEmptyMin);
    EXPECT_EQ(ktp::data_pixel_x_max(l.g), -32767);
    set.point_count = 3;
    EXPECT_EQ(ktp::data_x_max(l.g), 3);
    EXPECT_EQ(ktp::data_pixel_x_min(l.g), ktp::value_to_pixel(l.g, 1, 0).x);
}

TEST(Views, MinMaxScalesFollowTheData) {
    LooseGraph l;
    l.add(1, {0, 10, 20}, {3, 57, 12});
    ktp::compute_x_extents(l.g);
    ktp::compute_y_extents(l.g);
    // Mode 1 rounds the view outwards, here 57 to 60. Mode 0 takes the extents as they are.
    l.g.y.min_max_scale = 1;
    l.g.x.min_max_scale = 0;
    ktp::recompute_scales(l.g);
    EXPECT_EQ(l.g.x.view_min, 0);
    EXPECT_EQ(l.g.x.view_max, 20);
    EXPECT_EQ(l.g.y.view_min, 3);  // 3 < 5: kept with q = 1
    EXPECT_EQ(l.g.y.view_max, 60);
    // Mode 2 leaves the view alone.
    l.g.y.min_max_scale = 2;
    l.g.y.view_max = 99;
    ktp::recompute_scales(l.g);
    EXPECT_EQ(l.g.y.view_max, 99);
}

TEST(Views, NiceExtents) {
    // Ends move outwards or stay: 57 rises to 60 and -57 falls to -60, but 13 stays as a minimum
    // and -13 as a maximum. A narrow range far from zero gets finer steps, so 53.2..57.6 becomes
    // 52..58.
    const struct {
        double min, max, nice_min, nice_max;
    } cases[] = {
        {0, 57, 0, 60}, {-57, 57, -60, 60}, {13, 87, 13, 90}, {53.2, 57.6, 52, 58},
        {0, 0.57, 0, 0.6}, {0, 0.573, 0, 0.6}, {-57, -13, -60, -13}, {-670, -157, -700, -140}, {100, 1000, 100, 1000},
    };
    for (const auto& c : cases) {
        double lo = c.min;
        double hi = c.max;
        ktp::nice_extents(lo, hi);
        EXPECT_NEAR(lo, c.nice_min, 1e-12) << c.min << ".." << c.max;
        EXPECT_NEAR(hi, c.nice_max, 1e-12) << c.min << ".." << c.max;
    }
}

TEST(Views, RecomputeScalesTakesTheStepsFromTheViewItJustSet) {
    BoundGraph b(true, 400, 400);
    Graph& g = model(b);
    KtpSetYMinMaxScale(b.graph, 1, 0);
    KtpSetXValAutoFormatting(b.graph, 1, 0);
    KtpAddEmptyGraphSet(b.graph, 1);
    for (double y : {3.0, 5700.0}) KtpAddPoint(b.graph, 1, nullptr, &y);
    // The top of 5700 is rounded to 6000. A step picked before that rounding need not divide 6000,
    // so the check below catches views and steps being computed in the wrong order.
    EXPECT_EQ(g.y.view_max, 6000);
    double steps[2] = {0, 0};
    KtpGetAxesInfo(b.graph, steps);
    // The Y step was chosen for the rounded view, so it divides it.
    ASSERT_GT(steps[1], 0);
    EXPECT_EQ(std::fmod(6000.0, steps[1]), 0.0);
    EXPECT_EQ(g.x.val_format, "2,0,0");  // view X max 10 (fixed)
}

TEST(UpdateChains, FixedScalesKeepNoExtentsUntilAnAxisFollowsTheData) {
    BoundGraph b;
    Graph& g = model(b);
    KtpAddEmptyGraphSet(b.graph, 1);
    const double x = 40;
    const double y = -5;
    KtpAddPoint(b.graph, 1, &x, &y);
    // With both views fixed the extents aren't kept and stay at the empty pair. Switching X to
    // mode 0 therefore has to compute them from points already stored, and mode 2 drops them again
    // but keeps the view at 50.
    EXPECT_EQ(g.x.data_min, ktp::kEmptyMin);
    EXPECT_EQ(g.y.data_max, ktp::kEmptyMax);
    KtpSetPoint(b.graph, 1, 0, &x, &y);
    EXPECT_EQ(g.x.data_min, ktp::kEmptyMin);
    KtpSetXMinMaxScale(b.graph, 0, 0);
    EXPECT_EQ(g.x.data_min, 40);
    EXPECT_EQ(g.x.view_max, 40);
    const double x2 = 50;
    KtpAddPoint(b.graph, 1, &x2, &y);
    EXPECT_EQ(g.x.view_max, 50);
    EXPECT_EQ(g.y.view_max, 10);  // Y still fixed
    KtpSetXMinMaxScale(b.graph, 2, 0);
    EXPECT_EQ(g.x.data_min, ktp::kEmptyMin);
    EXPECT_EQ(g.x.view_max, 50);
}

TEST(UpdateChains, FittingAGraphThatNeverHeldPointsGivesTheEmptyPairSafely) {
    BoundGraph b;
    Graph& g = model(b);
    // Fitting copies the empty pair into the views. Its difference of -3.4e308 overflows a double,
    // so the transform has to treat the reversed view as empty and use scale 0.
    KtpFitPointsInView(b.graph, 1);
    EXPECT_EQ(g.x.view_min, 1.7e308);
    EXPECT_EQ(g.x.view_max, -1.7e308);
    EXPECT_EQ(g.y.view_min, 1.7e308);
    EXPECT_EQ(g.transform.ax, 0.0);
    EXPECT_EQ(g.transform.ay, 0.0);
    // Everything later stays safe.
    KtpAddEmptyGraphSet(b.graph, 1);
    const double y = 2;
    KtpAddPoint(b.graph, 1, nullptr, &y);
    KtpSetXMinMaxScale(b.graph, 1, 0);
    KtpSetYMinMaxScale(b.graph, 0, 1);
    KtpFitPointsInView(b.graph, 1);
    char text[KTP_VALUE_TEXT_SIZE];
    plat::send_message(b.hwnd, KTP_GM_XVALUETEXT, 100, reinterpret_cast<plat::LParam>(text));
    plat::send_message(b.hwnd, KTP_GM_YVALUETEXT, 60, reinterpret_cast<plat::LParam>(text));
    KtpRedrawGraph(b.graph, 1, 0);
    plat::update_window(b.hwnd);
}

TEST(UpdateChains, PointsPer100Pixels) {
    LooseGraph l;  // 220 pixels wide for 0..10
    ktp::GraphSet& set = l.add(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // 100 / 21.9 = 4.57 is cut to 4. The range 0..1 holds just the points 0 and 1, which caps the
    // result at 2, and a range without width gives 1.
    EXPECT_EQ(ktp::points_per_100_pixels(l.g, set, 0, 10), 4);  // 21.9 pixels apart
    EXPECT_EQ(ktp::points_per_100_pixels(l.g, set, 0, 1), 2);   // more than the range holds
    EXPECT_EQ(ktp::points_per_100_pixels(l.g, set, 5, 5), 1);
}

}  // namespace
