// What a painted graph window shows, read back from its pixels. The window is 300 x 200 with
// the graph at 60..280 x 40..120 (align to grid off).
#include <gtest/gtest.h>
#include <cmath>
#include "graphlib/graph_table.h"
#include "paint_probe.h"

namespace {

using graphtest::BoundGraph;
using graphtest::paint_now;
using graphtest::pixel_of;

// Pixels are compared with these exactly, with no tolerance. The frames and backgrounds use white,
// grey and silver, so most shapes that the tests add are red or blue to stand out.
constexpr plat::Colorref kWhite = plat::rgb(255, 255, 255);
constexpr plat::Colorref kBlack = 0;
constexpr plat::Colorref kGrey = plat::rgb(128, 128, 128);
constexpr plat::Colorref kSilver = plat::rgb(192, 192, 192);
constexpr plat::Colorref kRed = plat::rgb(255, 0, 0);
constexpr plat::Colorref kBlue = plat::rgb(0, 0, 255);

// Gives the live model behind the window, so a test can set scroll.offset directly before a paint.
// The lookup is dereferenced unchecked, so the graph must still be registered.
ktp::Graph& model(const BoundGraph& b) { return *ktp::find_graph(b.graph); }

// Fixed views 0 .. 10 both ways, ticks every 1 (X) and 5 (Y).
void fixed_views(KtpGraphHandle g) {
    // The pixel positions below follow from these views: X value v stands at 60 + 219 * v / 10 and
    // Y value v at 119 - 79 * v / 10, rounded. X = 1 gives 81.9, so column 82; Y = 5 gives 79.5,
    // so row 80.
    KtpSetXTickScale(g, 1, 0);
    KtpSetXTickEach(g, 1, 0);
    KtpSetYTickScale(g, 1, 0);
    KtpSetYTickEach(g, 5, 0);
}

// The grid line of Y = 5 would put black dots in row 80, which several tests read, so tests that
// count or search for pixels turn both grids off.
void no_grid(KtpGraphHandle g) {
    KtpSetXGridLineVisible(g, 0, 0);
    KtpSetYGridLineVisible(g, 0, 0);
}

// A set of points from the lists, drawn as given.
void add_set(KtpGraphHandle g, int32_t id, const std::vector<double>& xs, const std::vector<double>& ys,
             plat::Colorref color, int32_t line_style = 1, int32_t point_style = 0, int32_t size = 1, int32_t width = 1) {
    KtpAddEmptyGraphSet(g, id);
    KtpSetGraphSetColor(g, id, color, 0);
    KtpSetGraphSetLineStyle(g, id, line_style, 0);
    KtpSetGraphSetPointStyle(g, id, point_style, 0);
    KtpSetGraphSetPointSize(g, id, size, 0);
    KtpSetGraphSetLineWidth(g, id, width, 0);
    // Points go in one at a time by address. The loop runs over xs, so ys must be at least as
    // long; extra ys are ignored.
    for (size_t i = 0; i < xs.size(); ++i) KtpAddPoint(g, id, &xs[i], &ys[i]);
}

int count_in_row(plat::Hwnd hwnd, int y, int x0, int x1, plat::Colorref color) {
    int n = 0;
    for (int x = x0; x < x1; ++x) n += pixel_of(hwnd, x, y) == color;
    return n;
}

// Pairs of nearby pixels pin down where a part ends: the small X tick is black at row 127 and gone
// at 129, and the grid line of X = 1 has a dot at row 40 and a gap at 41.
TEST(PaintLook, DefaultFrameBandBackgroundsAxesTicksAndGrid) {
    BoundGraph b;
    fixed_views(b.graph);
    paint_now(b.hwnd);
    const struct {
        const char* what;
        int x, y;
        plat::Colorref color;
    } cases[] = {
        {"raised frame top", 150, 0, kWhite},      {"raised frame left", 0, 100, kWhite},
        {"raised frame right", 299, 100, kGrey},   {"raised frame bottom", 150, 199, kGrey},
        {"window background", 20, 20, kSilver},    {"band outer left", 55, 90, kWhite},
        {"band outer right", 284, 90, kGrey},      {"band middle", 57, 90, kSilver},
        {"band inner left", 59, 90, kGrey},        {"band inner right", 280, 90, kWhite},
        {"band inner bottom", 150, 120, kWhite},   {"graph background", 70, 50, kWhite},
        {"X axis", 150, 119, kBlack},              {"Y axis", 60, 90, kBlack},
        {"small X tick", 82, 127, kBlack},         {"small X tick ends", 82, 129, kSilver},
        {"big X tick", 60, 131, kBlack},           {"X grid dot", 82, 40, kBlack},
        {"X grid gap", 82, 41, kWhite},            {"Y grid dot", 62, 80, kBlack},
        {"Y grid gap", 63, 80, kWhite},            {"big Y tick", 48, 40, kBlack},
        {"small Y tick", 51, 80, kBlack},          {"small Y tick ends", 50, 80, kSilver},
    };
    for (const auto& c : cases) EXPECT_EQ(pixel_of(b.hwnd, c.x, c.y), c.color) << c.what;
}

// Dots belong to the content, so they move one column left for each step of the offset. With style
// 0 they are four apart: at offset 0 they fall on 64 and 68, at offset 1 on 63 and 67.
TEST(PaintLook, DottedGridKeepsItsDotsOnTheScrolledContent) {
    for (const int32_t style : {0, 1}) {
        for (const int32_t offset : {0, 1, 2, 3}) {
            BoundGraph b;
            fixed_views(b.graph);
            KtpSetXGridLineVisible(b.graph, 0, 0);
            KtpSetYGridLineStyle(b.graph, style, 0);
            model(b).scroll.offset = offset;
            paint_now(b.hwnd);
            const int every = style == 0 ? 4 : 2;
            for (int x = 61; x < 100; ++x) {
                const bool dot = (x + offset - 60) % every == 0;
                EXPECT_EQ(pixel_of(b.hwnd, x, 80), dot ? kBlack : kWhite) << style << " " << offset << " " << x;
            }
        }
    }
}

// Each check reads a place that two layers share, so the one drawn later decides the colour. The
// set at Y = 0 shares row 119 with the X axis, and the label at 0, 0 shares column 0 with the
// frame.
TEST(PaintLook, LayersStackSetsOverAxesFrameOverLabelsBookmarksLast) {
    BoundGraph b;
    fixed_views(b.graph);
    add_set(b.graph, 1, {0, 10}, {0, 0}, kRed);  // along the X axis
    KtpAddLabel(b.graph, "corner", "WWWW", nullptr, 0, 0, 0, 0, 0, kRed, 0);
    KtpAddBookmark(b.graph, 1, 5, "", 0, 0);
    paint_now(b.hwnd);
    EXPECT_EQ(pixel_of(b.hwnd, 150, 119), kRed);  // the set over the axis
    for (int y = 0; y < 10; ++y) EXPECT_EQ(pixel_of(b.hwnd, 0, y), kWhite) << y;  // the frame over the label
    EXPECT_GT(count_in_row(b.hwnd, 5, 1, 40, kRed) + count_in_row(b.hwnd, 6, 1, 40, kRed), 0);
    // The marker at column 170 (5 at 169.5): its apex over the band, its base over the values.
    EXPECT_EQ(pixel_of(b.hwnd, 170, 121), kBlack);
    EXPECT_EQ(pixel_of(b.hwnd, 170, 137), kBlack);
    EXPECT_EQ(pixel_of(b.hwnd, 164, 136), kWhite);
}

// A join lost anywhere along the row would lower the count below 219. At 301 points, neighbours
// are 219 / 300 = 0.73 columns apart, so some share a column and their segments have no length in
// pixels.
TEST(PaintLook, PolylinesJoinAcrossChunksAndLeaveTheLastPixelToTheSymbol) {
    for (const int n : {101, 201, 301}) {
        for (const int32_t points : {0, 1}) {
            BoundGraph b;
            no_grid(b.graph);
            KtpSetXMinMaxScale(b.graph, 2, 0);
            KtpSetViewXMax(b.graph, n - 1, 0);
            std::vector<double> xs, ys;
            for (int i = 0; i < n; ++i) {
                xs.push_back(i);
                ys.push_back(5);
            }
            add_set(b.graph, 1, xs, ys, kRed, 1, points);
            paint_now(b.hwnd);
            // Row 80 (5 at 79.5) from column 60 up to the last point's column 279.
            EXPECT_EQ(count_in_row(b.hwnd, 80, 60, 279, kRed), 219) << n;
            // The line stops one pixel short of its end point, as GDI lines do, so column 279
            // turns red only when point style 1 draws the last point there.
            EXPECT_EQ(pixel_of(b.hwnd, 279, 80), points ? kRed : kWhite) << n;
        }
    }
}

// Of these styles, 2 is the one that reaches the corner of the box, and 0 must draw nothing. The
// white symbol on a black background shows that the colour comes from the set and not from a fixed
// choice.
TEST(PaintLook, EachPointStyleOnItsSevenPixelBox) {
    const struct {
        int32_t style;
        plat::Colorref color, back;
        bool centre, corner, top_middle;
    } cases[] = {
        {1, kRed, kWhite, true, false, true},   {2, kRed, kWhite, true, true, true},
        {3, kRed, kWhite, true, false, true},   {4, kRed, kWhite, true, false, true},
        {5, kRed, kWhite, true, false, true},   {2, kWhite, kBlack, true, true, true},
        {0, kRed, kWhite, false, false, false},
    };
    for (const auto& c : cases) {
        BoundGraph b;
        no_grid(b.graph);
        KtpSetItemColor(b.graph, 2, c.back, 0);
        add_set(b.graph, 1, {5}, {5}, c.color, 0, c.style, 7);
        paint_now(b.hwnd);
        // The point at (170, 80); its box from (167, 77).
        EXPECT_EQ(pixel_of(b.hwnd, 170, 81) == c.color, c.centre) << c.style;
        EXPECT_EQ(pixel_of(b.hwnd, 167, 77) == c.color, c.corner) << c.style;
        EXPECT_EQ(pixel_of(b.hwnd, 170, 77) == c.color, c.top_middle) << c.style;
        EXPECT_EQ(pixel_of(b.hwnd, 175, 81), c.back) << c.style;
    }
}

// A plain GDI pen keeps its dash style at a width of one, while a wider pen comes out solid. So
// styles 2 to 4 are broken at width 1 but full at width 3, and style 9 draws solid too.
TEST(PaintLook, LineStylesWithStyledPensOnlyAtWidthOne) {
    const struct {
        int32_t style, width;
        bool full;
    } cases[] = {{1, 1, true}, {2, 1, false}, {3, 1, false}, {4, 1, false}, {9, 1, true},
                 {2, 3, true}, {3, 3, true}, {4, 3, true}};
    for (const auto& c : cases) {
        BoundGraph b;
        no_grid(b.graph);
        add_set(b.graph, 1, {0, 10}, {5, 5}, kRed, c.style, 0, 1, c.width);
        paint_now(b.hwnd);
        const int n = count_in_row(b.hwnd, 80, 60, 279, kRed);
        if (c.full) {
            EXPECT_EQ(n, 219) << c.style << " " << c.width;
        } else {
            EXPECT_LT(n, 219 * 3 / 4) << c.style;
            EXPECT_GT(n, 219 / 4) << c.style;
        }
    }
}

// With the view from 5 to 15, Y = 10 stands at row 80 and Y = 0 at about row 158, below the graph.
// The stick rises from there, so rows 81 to 119 are red, but row 122 in the band must not be.
TEST(PaintLook, SticksRiseFromTheRowOfZeroClippedToTheGraph) {
    BoundGraph b;
    no_grid(b.graph);
    KtpSetYMinMaxScale(b.graph, 2, 0);
    KtpSetViewYMin(b.graph, 5, 0);
    KtpSetViewYMax(b.graph, 15, 0);  // Y = 0 lies below the graph
    add_set(b.graph, 1, {5}, {10}, kRed, 5, 0);
    paint_now(b.hwnd);
    for (int y = 81; y <= 119; ++y) EXPECT_EQ(pixel_of(b.hwnd, 170, y), kRed) << y;
    EXPECT_NE(pixel_of(b.hwnd, 170, 80), kRed);  // the end pixel is left out
    EXPECT_NE(pixel_of(b.hwnd, 170, 122), kRed);  // clipped: the band stays
}

TEST(PaintLook, RedrawModesDrawAtOnceWithoutAPaint) {
    BoundGraph b;
    no_grid(b.graph);
    add_set(b.graph, 1, {0, 5}, {5, 5}, kRed);
    add_set(b.graph, 2, {0, 10}, {2, 2}, kBlue);
    paint_now(b.hwnd);
    // Drops the WM_PAINT of the paint above, so the check at the end sees only what the redraw
    // calls cause.
    b.window.messages.clear();
    const double x = 10;
    const double y = 5;
    KtpAddPoint(b.graph, 1, &x, &y);
    EXPECT_NE(pixel_of(b.hwnd, 250, 80), kRed);
    KtpRedrawGraph(b.graph, 5, 99);  // no such set
    KtpRedrawGraph(b.graph, 5, 1);
    EXPECT_EQ(pixel_of(b.hwnd, 250, 80), kRed);
    const double x1 = 0, y1 = 8;
    // Moves the first point of set 1 from 5 to 8. Mode 5 draws just the last segment, so the
    // change stays unseen until mode 3 draws the whole set.
    KtpSetPoint(b.graph, 1, 0, &x1, &y1);
    KtpRedrawGraph(b.graph, 5, 1);
    EXPECT_NE(pixel_of(b.hwnd, 61, 56), kRed);  // only the last segment
    KtpRedrawGraph(b.graph, 3, 1);
    EXPECT_EQ(pixel_of(b.hwnd, 61, 56), kRed);  // 8 at 55.8
    const double x2 = 0, y2 = 9;
    KtpSetPoint(b.graph, 2, 0, &x2, &y2);
    // The id 0 names neither set, yet the change to set 2 must appear, so mode 4 does not pick a
    // set by id.
    KtpRedrawGraph(b.graph, 4, 0);
    EXPECT_EQ(pixel_of(b.hwnd, 60, 48), kBlue);  // 9 at 47.9, the new start of set 2
    EXPECT_FALSE(b.window.saw(plat::WM_PAINT));
}

TEST(PaintLook, XValuesOutsideTheGraphGoThroughAStripBetweenTheFrameBorders) {
    BoundGraph b;
    fixed_views(b.graph);
    // Blue differs from the white of the frame and the black of the values, so each pixel read
    // below tells which of the three is there.
    KtpSetItemColor(b.graph, 0, kBlue, 0);
    paint_now(b.hwnd);
    const int row = 135;  // beside the ticks under the axis
    EXPECT_EQ(pixel_of(b.hwnd, 0, row + 2), kWhite);  // the frame stays
    EXPECT_EQ(pixel_of(b.hwnd, 1, row + 2), kBlue);
    EXPECT_GT(count_in_row(b.hwnd, row + 5, 55, 70, kBlack), 0);  // the "0" under column 60
}

// For the view -5 to 5 the axis at X = 0 stands at column 170 minus the offset: 150 for 20 and 270
// for -100. Offset 200 would put it at -30, outside the graph, so the search finds nothing and
// stays at -1.
TEST(PaintLook, AYAxisAtZeroMovesWithScrollingAndLeavesTheGraph) {
    const struct {
        int32_t offset;
        int column;
    } cases[] = {{0, 170}, {20, 150}, {-100, 270}, {200, -1}};
    for (const auto& c : cases) {
        BoundGraph b;
        no_grid(b.graph);
        KtpSetXMinMaxScale(b.graph, 2, 0);
        KtpSetViewXMin(b.graph, -5, 0);
        KtpSetViewXMax(b.graph, 5, 0);
        KtpSetYAxisPos(b.graph, 2, 0);
        model(b).scroll.offset = c.offset;
        paint_now(b.hwnd);
        int found = -1;
        for (int x = 61; x < 280; ++x) {
            if (pixel_of(b.hwnd, x, 60) == kBlack) found = x;
        }
        EXPECT_EQ(found, c.column) << c.offset;
    }
}

int count_in_column(plat::Hwnd hwnd, int x, int y0, int y1, plat::Colorref color) {
    int n = 0;
    for (int y = y0; y < y1; ++y) n += pixel_of(hwnd, x, y) == color;
    return n;
}

// Unlike a set's line, which leaves out its last pixel, these lines fill the graph from edge to
// edge: 220 columns across or 80 rows down when solid.
TEST(PaintLook, ReferenceLinesStandAtTheirValuesClippedToTheGraph) {
    const struct {
        const char* what;
        int32_t type, pen, width, offset;
        double value;
        int x, y;          // a pixel the line covers
        int column;        // the column a vertical line stands in, or -1
        bool dashed;
    } cases[] = {
        {"horizontal, 3 wide", 1, 0, 3, 0, 5, 150, 79, -1, false},
        {"vertical, dashed", 2, 1, 1, 0, 5, 170, -1, 170, true},
        {"vertical, other style solid", 2, 7, 1, 0, 5, 170, -1, 170, false},
        {"vertical, scrolled", 2, 0, 1, 20, 5, 150, -1, 150, false},
    };
    for (const auto& c : cases) {
        BoundGraph b;
        fixed_views(b.graph);
        no_grid(b.graph);
        model(b).scroll.offset = c.offset;
        KtpAddRef(b.graph, "r", c.type, c.pen, c.width, c.value, c.value, 0, 0, kRed, 0);
        // Type 3 must draw nothing. A vertical line at 5 would cross row 60, which is searched for
        // blue at the end of each case.
        KtpAddRef(b.graph, "none", 3, 0, 1, 5, 5, 0, 0, kBlue, 0);
        paint_now(b.hwnd);
        if (c.column < 0) {
            EXPECT_EQ(pixel_of(b.hwnd, c.x, c.y), kRed) << c.what;
            EXPECT_EQ(count_in_row(b.hwnd, c.y, 0, 300, kRed), 220) << c.what;  // columns 60..279
        } else {
            const int n = count_in_column(b.hwnd, c.column, 0, 200, kRed);
            if (c.dashed) {
                EXPECT_GT(n, 20) << c.what;
                EXPECT_LT(n, 80) << c.what;
            } else {
                EXPECT_EQ(n, 80) << c.what;  // rows 40..119
            }
        }
        EXPECT_EQ(count_in_row(b.hwnd, 60, 0, 300, kBlue), 0) << c.what;
    }
}

// Mode 0 takes x as a window pixel, mode 2 as an X value. X = -2 works out at 60 - 43.8 = 16.2,
// the same column as the first case, so it is the clipping to the graph that hides the label
// there, not a different position.
TEST(PaintLook, LabelsInWindowPixelsOrAtXValuesClippedToTheGraph) {
    const struct {
        int32_t mode;
        double x;
        plat::Rect where;
        bool seen;
    } cases[] = {
        {0, 16, {10, 45, 60, 70}, true},    // window pixels: drawn outside the graph too
        {2, -2, {10, 45, 60, 70}, false},   // X = -2 stands at column 16, outside the graph
        {2, 5, {165, 45, 200, 70}, true},   // X = 5 at column 170
        {1, 16, {0, 0, 300, 200}, false},   // not drawn
    };
    for (const auto& c : cases) {
        BoundGraph b;
        fixed_views(b.graph);
        no_grid(b.graph);
        KtpAddLabel(b.graph, "l", "XX", nullptr, c.mode, c.x, 50, 0, 0, kRed, 0);
        paint_now(b.hwnd);
        int n = 0;
        for (int y = c.where.top; y < c.where.bottom; ++y) n += count_in_row(b.hwnd, y, c.where.left, c.where.right, kRed);
        EXPECT_EQ(n > 0, c.seen) << c.mode << " " << c.x;
    }
}

// A width of 2 puts the border in columns 58 and 59 on the left and 280 and 281 on the right, so
// column 57 must stay background. Sunken and raised swap white and grey between the two sides.
TEST(PaintLook, GraphBorderStylesRingTheGraph) {
    constexpr plat::Colorref kNavy = plat::rgb(0, 0, 128);
    const struct {
        int32_t style;
        plat::Colorref outer_left, inner_left, outer_right, beyond;
    } cases[] = {
        {0, kSilver, kSilver, kSilver, kSilver},
        {1, kNavy, kNavy, kNavy, kSilver},   // two outlines in the border colour
        {2, kGrey, kGrey, kWhite, kSilver},  // sunken
        {3, kWhite, kWhite, kGrey, kSilver}, // raised
    };
    for (const auto& c : cases) {
        BoundGraph b;
        no_grid(b.graph);
        KtpSetGraphBorderStyle(b.graph, c.style, 0);
        KtpSetGraphBorderWidth(b.graph, 2, 0);
        KtpSetItemColor(b.graph, 3, kNavy, 0);
        paint_now(b.hwnd);
        EXPECT_EQ(pixel_of(b.hwnd, 58, 90), c.outer_left) << c.style;
        EXPECT_EQ(pixel_of(b.hwnd, 59, 90), c.inner_left) << c.style;
        EXPECT_EQ(pixel_of(b.hwnd, 281, 90), c.outer_right) << c.style;
        EXPECT_EQ(pixel_of(b.hwnd, 57, 90), c.beyond) << c.style;
    }
}

// The main check is that the paints return at all. The span from -1.7e308 to 1.7e308 exceeds the
// largest double, about 1.8e308, so a plain subtraction gives infinity. The first paint meets such
// values as points, the second also as the limits of the view.
TEST(PaintLook, ValuesNearTheLimitsOfDoublesPaintAndReturn) {
    for (const int32_t width : {1, 3}) {
        BoundGraph b;
        KtpSetXMinMaxScale(b.graph, 2, 0);
        KtpSetYMinMaxScale(b.graph, 2, 0);
        add_set(b.graph, 1, {-1.7e308, 0, 1.7e308}, {1.7e308, -1.7e308, 5}, kRed, 1, 1, 5, width);
        add_set(b.graph, 2, {0, 1, 2}, {-1e12, 1e12, -1e12}, kBlue, 5, 0, 1, width);
        paint_now(b.hwnd);
        KtpSetViewXMin(b.graph, -1.7e308, 0);
        KtpSetViewXMax(b.graph, 1.7e308, 0);
        KtpSetViewYMin(b.graph, -1.7e308, 0);
        KtpSetViewYMax(b.graph, 1.7e308, 0);
        paint_now(b.hwnd);
        KtpRedrawGraph(b.graph, 4, 0);
        EXPECT_EQ(pixel_of(b.hwnd, 0, 0), kWhite);
    }
}

}  // namespace
