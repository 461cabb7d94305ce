// Blocks of points from a driver, appended straight to a set, and the comma field routines.
#include <gtest/gtest.h>

#include "graph_window.h"
#include "graphlib/comma_fields.h"
#include "graphlib/graph_sets.h"
#include "graphlib/graph_table.h"
#include "graphlib/transform.h"
#include "paint_probe.h"

namespace {

using graphtest::BoundGraph;

// Appends blocks of Y values to a set that already holds three painted points, then checks the
// stored values, the pixels on screen and the scroll offset. The fixture adds the points, looks up
// the set and paints once, so a later change in the update rectangle belongs to the append.
// Separate checks cover splitting text at commas.
ktp::Graph& model(const BoundGraph& b) { return *ktp::find_graph(b.graph); }

// The vector is created at its full size because set() fills by index; kind 2 is the one the
// append accepts, kind 0 is refused.
std::unique_ptr<ktp::PointVector> block(std::initializer_list<double> values, int32_t kind = 2) {
    auto v = ktp::PointVector::create(kind, static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (double value : values) v->set(i++, value);
    return v;
}

struct AppendBlock : ::testing::Test {
    BoundGraph b{true, 300, 200};
    ktp::GraphSet* set = nullptr;
    void SetUp() override {
        KtpAddEmptyGraphSet(b.graph, 1);
        KtpSetGraphSetColor(b.graph, 1, plat::rgb(255, 0, 0), 0);
        for (int i = 0; i < 3; ++i) {
            const double x = i, y = 2;
            KtpAddPoint(b.graph, 1, &x, &y);
        }
        set = ktp::find_graph_set(model(b), 1);
        // Painting here leaves nothing pending, which the empty update rectangle after the append
        // relies on.
        graphtest::paint_now(b.hwnd);
    }
};

TEST_F(AppendBlock, AppendsConvertedToTheYKindAndPaintsTheNewPartAtOnce) {
    KtpSetYType(b.graph, 0, 0);
    ASSERT_TRUE(ktp::append_point_block(model(b), *set, *block({5.9, 8.2, -1.7})));
    ASSERT_EQ(set->point_count, 6);
    // Y type 0 stores whole numbers cut toward zero: 5.9 becomes 5 and -1.7 becomes -1.
    EXPECT_EQ(set->y->get(3), 5);
    EXPECT_EQ(set->y->get(5), -1);
    EXPECT_EQ(set->x->get(5), 5);
    EXPECT_EQ(b.update_rect(), plat::Rect{});  // drawn, not waiting for a paint
    // Halfway between the new points (3, 5) and (4, 8), so a red pixel here proves that the
    // joining line was drawn.
    const plat::Point mid = ktp::value_to_pixel(model(b), 3.5, 6.5);
    EXPECT_EQ(graphtest::pixel_of(b.hwnd, mid.x, mid.y), plat::rgb(255, 0, 0));
}

TEST_F(AppendBlock, ABlockStartingBeyondTheViewScrollsToItsLastPoint) {
    KtpSetScrollerShowAddedPoint(b.graph, 1);
    KtpSetViewXMax(b.graph, 1, 0);  // the last point before the block (x = 2) stands beyond it
    ASSERT_TRUE(ktp::append_point_block(model(b), *set, *block({1, 2, 3, 4})));
    const ktp::Graph& g = model(b);
    // Four values after X 2 end at X 6. value_to_pixel ignores scrolling, so the offset is
    // subtracted before comparing with the right edge.
    EXPECT_EQ(ktp::value_to_pixel(g, 6, 0).x - g.scroll.offset, g.graph_rect.right);
}

TEST_F(AppendBlock, OnlyBlocksOfDoublesAreTakenAndTheMessageFromNoOne) {
    EXPECT_FALSE(ktp::append_point_block(model(b), *set, *block({1, 2}, 0)));
    EXPECT_EQ(set->point_count, 3);
    int32_t fake[3] = {0, 1, 2};
    plat::send_message(b.hwnd, KTP_GM_APPENDPOINTS, 0, reinterpret_cast<plat::LParam>(fake));
    EXPECT_EQ(set->point_count, 3);
}

TEST(CommaFields, AreCoresFieldsWithACommaSeparator) {
    std::string out;
    EXPECT_EQ(ktp::get_comma_field("a,b,,d", 2, out), 1);
    EXPECT_EQ(out, "b");
    // Fields count from 1, and an empty field is still found: 1 is returned and the earlier "b" is
    // overwritten.
    EXPECT_EQ(ktp::get_comma_field("a,b,,d", 3, out), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(ktp::get_comma_field("a,b", 3, out), 0);
    EXPECT_EQ(ktp::count_comma_fields("a,b,,d"), 4);
    // Empty text has no fields; otherwise the count is the commas plus one.
    EXPECT_EQ(ktp::count_comma_fields(""), 0);
    EXPECT_EQ(ktp::count_comma_fields("a;b"), 1);
}

}  // namespace
