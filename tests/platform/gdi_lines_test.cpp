// One-pixel, styled and wide lines, raster operations and one-pixel pens under scaling.
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "gdi_surface.h"

using namespace plat;
using gdi_test::kBlack;
using gdi_test::kRed;
using gdi_test::kWhite;
using gdi_test::Selected;
using gdi_test::Surface;

namespace {

// Offsets from the starting point to the end; y grows downwards, so a positive dy goes south.
struct LineCase {
    const char* name;
    int32_t dx, dy;
};

const LineCase kDirections[] = {
    {"east", 10, 0},     {"west", -10, 0},   {"south", 0, 10},    {"north", 0, -10},
    {"south-east", 8, 8}, {"north-west", -8, -8}, {"north-east", 8, -8}, {"south-west", -8, 8},
    {"shallow", 12, 5},  {"steep", -4, 11},  {"one step", 1, 0},
};

TEST(GdiLines, LineToLeavesOutItsEndPointInEveryDirection) {
    for (const LineCase& c : kDirections) {
        SCOPED_TRACE(c.name);
        Surface s(40, 40);
        const Point from{20, 20}, to{20 + c.dx, 20 + c.dy};
        move_to(s.dc(), from.x, from.y, nullptr);
        ASSERT_TRUE(line_to(s.dc(), to.x, to.y));
        EXPECT_EQ(s.at(from.x, from.y), kBlack) << s.picture();
        EXPECT_EQ(s.at(to.x, to.y), kWhite) << s.picture();
        // A line has one pixel for each step along its longer axis. "shallow" with (12, 5) takes
        // 12 steps and gives 12 pixels, the start included and the end not.
        EXPECT_EQ(s.count(kBlack), std::max(std::abs(c.dx), std::abs(c.dy))) << s.picture();
        // Straight and diagonal lines stop exactly one step short of the end.
        auto sign = [](int32_t v) { return (v > 0) - (v < 0); };
        // On other slopes the last pixel before the end depends on rounding, so those lines are
        // checked by their count alone.
        if (c.dx == 0 || c.dy == 0 || std::abs(c.dx) == std::abs(c.dy)) {
            EXPECT_EQ(s.at(to.x - sign(c.dx), to.y - sign(c.dy)), kBlack) << s.picture();
        }
        Point position;
        get_current_position(s.dc(), position);
        // The position is the end point although it was not drawn, so a following line_to starts
        // there and fills it in.
        EXPECT_EQ(position, to);
    }
}

TEST(GdiLines, PolylineLeavesOutOnlyItsLastPoint) {
    Surface s(20, 20);
    const Point path[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    ASSERT_TRUE(polyline(s.dc(), path, 4));
    for (Point p : {path[0], path[1], path[2], Point{3, 12}}) EXPECT_EQ(s.at(p.x, p.y), kBlack) << p.x << "," << p.y;
    EXPECT_EQ(s.at(2, 12), kWhite) << s.picture();
    // Three segments of ten pixels each: every corner is counted once, as the start of the segment
    // that leaves it.
    EXPECT_EQ(s.count(kBlack), 30) << s.picture();
}

// The lengths of the drawn and left runs along a row, starting with a drawn one.
std::vector<int32_t> runs_along_row(const Surface& s, int32_t y, int32_t from, int32_t to) {
    std::vector<int32_t> runs;
    // Starting as drawn fixes the meaning of the entries: even indexes are drawn runs, odd ones
    // gaps. A row that begins with a gap gets a leading 0.
    bool drawn = true;
    int32_t length = 0;
    for (int32_t x = from; x < to; ++x) {
        bool pixel_drawn = s.at(x, y) == kBlack;
        if (pixel_drawn != drawn) {
            runs.push_back(length);
            drawn = pixel_drawn;
            length = 0;
        }
        ++length;
    }
    // The loop stores a run only when the colour changes, so the last one is still open here and
    // has to be added.
    runs.push_back(length);
    return runs;
}

struct StyleCase {
    uint32_t style;
    std::vector<int32_t> runs;   // two full periods
};

TEST(GdiLines, StyledPensHaveFixedDashLengths) {
    const StyleCase cases[] = {
        {PS_DASH, {18, 6, 18, 6}},
        {PS_DOT, {3, 3, 3, 3}},
        {PS_DASHDOT, {9, 6, 3, 6, 9, 6, 3, 6}},
        {PS_DASHDOTDOT, {9, 3, 3, 3, 3, 3, 9, 3, 3, 3, 3, 3}},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.style);
        Surface s(60, 4);
        Selected pen(s.dc(), create_pen(c.style, 1, kBlack));
        int32_t period = 0;
        // The sum covers both periods, for example 18 + 6 + 18 + 6 = 48 for PS_DASH. The line then
        // ends with a whole gap, and its left-out end point lies just beyond the range read.
        for (int32_t r : c.runs) period += r;
        move_to(s.dc(), 0, 1, nullptr);
        line_to(s.dc(), period, 1);
        EXPECT_EQ(runs_along_row(s, 1, 0, period), c.runs);
    }
}

TEST(GdiLines, StyledGapsTakeTheBackgroundOnlyWhenOpaque) {
    for (int mode : {OPAQUE, TRANSPARENT}) {
        SCOPED_TRACE(mode);
        Surface s(30, 3);
        Selected pen(s.dc(), create_pen(PS_DASH, 1, kBlack));
        set_bk_color(s.dc(), kRed);
        set_bk_mode(s.dc(), mode);
        move_to(s.dc(), 0, 1, nullptr);
        line_to(s.dc(), 24, 1);
        // A dash is 18 pixels, so column 17 is its last one and columns 18 to 23 are the gap. The
        // line stops before 24, where the next dash would begin.
        EXPECT_EQ(s.at(17, 1), kBlack);
        for (int32_t x = 18; x < 24; ++x) EXPECT_EQ(s.at(x, 1), mode == OPAQUE ? kRed : kWhite) << x;
    }
}

TEST(GdiLines, DashesRunOnAcrossThePointsOfAPolyline) {
    Surface s(20, 40);
    Selected pen(s.dc(), create_pen(PS_DASH, 1, kBlack));
    set_bk_mode(s.dc(), TRANSPARENT);
    // Ten pixels along the row, then the first dash's remaining eight down the column.
    const Point path[] = {{0, 5}, {10, 5}, {10, 39}};
    polyline(s.dc(), path, 3);
    // The corner (10, 5) is step 10 of the pattern. Steps 10 to 17 finish the dash in rows 5 to
    // 12, steps 18 to 23 are the gap in rows 13 to 18, and the next dash starts in row 19. A
    // pattern restarted at the corner would still be black in row 13.
    EXPECT_EQ(s.at(10, 12), kBlack) << s.picture();
    EXPECT_EQ(s.at(10, 13), kWhite) << s.picture();
    EXPECT_EQ(s.at(10, 18), kWhite);
    EXPECT_EQ(s.at(10, 19), kBlack);
}

TEST(GdiLines, ThreePixelPenIsCentredWithRoundEnds) {
    Surface s(30, 20);
    Selected pen(s.dc(), create_pen(PS_SOLID, 3, kBlack));
    move_to(s.dc(), 10, 10, nullptr);
    line_to(s.dc(), 20, 10);
    // Column 20 is included: a wide pen covers its end point, unlike a one-pixel line.
    for (int32_t x = 10; x <= 20; ++x)
        for (int32_t y = 9; y <= 11; ++y) EXPECT_EQ(s.at(x, y), kBlack) << x << "," << y;
    // Each end is half a pen wide beyond its point, rounded: only the middle row reaches out.
    const Point cap_tips[] = {{9, 10}, {21, 10}};
    const Point cut_corners[] = {{9, 9}, {9, 11}, {21, 9}, {21, 11}};
    for (Point p : cap_tips) EXPECT_EQ(s.at(p.x, p.y), kBlack) << s.picture();
    for (Point p : cut_corners) EXPECT_EQ(s.at(p.x, p.y), kWhite) << s.picture();
    // The right and bottom of the box are exclusive, so it spans columns 9 to 21 and rows 9 to 11.
    EXPECT_EQ(s.ink_box(), (Rect{9, 9, 22, 12}));
}

TEST(GdiLines, WidePenDrawsStyledPatternsSolid) {
    Surface s(40, 10);
    Selected pen(s.dc(), create_pen(PS_DOT, 2, kBlack));
    move_to(s.dc(), 2, 4, nullptr);
    line_to(s.dc(), 30, 4);
    // A dotted one-pixel pen would leave its first gap at columns 5 to 7; here the row has to be
    // unbroken.
    for (int32_t x = 2; x <= 30; ++x) EXPECT_EQ(s.at(x, 4), kBlack) << x;
}

TEST(GdiLines, DrawingTwiceInXorModesRestoresTheImage) {
    // Each mode undoes itself: applying the same pen twice by exclusive or, negated or not, gives
    // back the old value, and R2_NOT inverts whatever the pen's colour.
    for (int mode : {R2_XORPEN, R2_NOTXORPEN, R2_NOT}) {
        SCOPED_TRACE(mode);
        Surface s(32, 32);
        // A background with several colours, so that the inversion has something to show.
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x) set_pixel(s.dc(), x, y, rgb(x * 8, y * 8, (x ^ y) * 8));
        std::vector<uint8_t> before(32 * 32 * 4), after(32 * 32 * 4);
        get_bitmap_bits(s.bitmap(), before.size(), before.data());
        Selected pen(s.dc(), create_pen(PS_SOLID, 1, rgb(200, 60, 10)));
        set_rop2(s.dc(), mode);
        // The line crosses the rectangle, so some pixels change more than once in one call. Both
        // calls touch the same pixels equally often, so the second still cancels the first.
        auto draw = [&] {
            move_to(s.dc(), 1, 1, nullptr);
            line_to(s.dc(), 30, 20);
            rectangle(s.dc(), 4, 6, 25, 28);
        };
        draw();
        get_bitmap_bits(s.bitmap(), after.size(), after.data());
        // Without this check the test would also pass if nothing had been drawn at all.
        EXPECT_NE(before, after);
        draw();
        get_bitmap_bits(s.bitmap(), after.size(), after.data());
        EXPECT_EQ(before, after);
    }
}

TEST(GdiLines, OnePixelPenStaysOnePixelUnderScaling) {
    // Four device pixels per logical unit; the surface is read back without the mapping.
    auto scaled = [](Hdc dc) {
        set_map_mode(dc, MM_ANISOTROPIC);
        set_window_ext(dc, 10, 10, nullptr);
        set_viewport_ext(dc, 40, 40, nullptr);
    };
    {
        Surface s(60, 60);
        scaled(s.dc());
        move_to(s.dc(), 1, 1, nullptr);
        line_to(s.dc(), 6, 1);
        set_map_mode(s.dc(), MM_TEXT);
        // Logical x 1 to 6 becomes columns 4 to 24 with the end left out, hence 20 pixels in the
        // single row 4.
        EXPECT_EQ(s.ink_box(), (Rect{4, 4, 24, 5})) << s.picture();
        EXPECT_EQ(s.count(kBlack), 20);
    }
    {
        // A wider pen scales with the mapping: two logical units are eight pixels.
        Surface s(60, 60);
        Selected pen(s.dc(), create_pen(PS_SOLID, 2, kBlack));
        scaled(s.dc());
        move_to(s.dc(), 5, 5, nullptr);
        line_to(s.dc(), 10, 5);
        set_map_mode(s.dc(), MM_TEXT);
        Rect box = s.ink_box();
        // Only the height is compared, because the pen's ends also reach out sideways beyond the
        // line's points.
        EXPECT_EQ(box.bottom - box.top, 8) << s.picture();
    }
}

TEST(GdiLines, LineOutsideTheImageIsCutAtItsEdge) {
    Surface s(10, 10);
    move_to(s.dc(), -5, 5, nullptr);
    EXPECT_TRUE(line_to(s.dc(), 20, 5));
    // Of the 25 steps from -5 to 19, only columns 0 to 9 lie on the image. Column 9 must be black
    // too: the edge where the line is cut is not its end point, so nothing is left out there.
    EXPECT_EQ(s.count(kBlack), 10);
}

}  // namespace
