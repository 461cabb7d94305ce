// Lines and blits whose ends lie near the limits of 32 bits: what crosses the image is drawn
// where it falls, the rest is cut away before any sum can overflow.
#include <gtest/gtest.h>
#include <cstdint>
#include <limits>
#include "gdi_surface.h"

using namespace plat;
using gdi_test::kBlack;
using gdi_test::kBlue;
using gdi_test::kRed;
using gdi_test::kWhite;
using gdi_test::Selected;
using gdi_test::Surface;

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Whether exactly the pixels `expected` names are black.
void expect_black_where(const Surface& s, int32_t width, int32_t height, bool (*expected)(int32_t x, int32_t y)) {
    // Comparing two truth values catches stray ink as well as missing ink: a black pixel where
    // none is expected fails just like a gap. A pixel in a colour other than black counts as not
    // drawn.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            EXPECT_EQ(s.at(x, y) == kBlack, expected(x, y)) << x << "," << y << "\n" << s.picture();
}

TEST(GdiFarCoordinates, LinesFromTheLimitsDrawWhereTheyCrossTheImage) {
    struct Case {
        const char* name;
        Point from, to;
        int32_t pen_width;
        bool (*black)(int32_t x, int32_t y);
    };
    // The level case is 4294967295 pixels long, more than an int32_t holds, so the distance
    // between its ends needs wider arithmetic. "ending inside" stops at column 11 because the end
    // point is left out, and the three-pixel pen around row 5 covers rows 4 to 6.
    const Case cases[] = {
        {"level", {kMin, 5}, {kMax, 5}, 1, [](int32_t, int32_t y) { return y == 5; }},
        {"upright", {7, kMax}, {7, kMin}, 1, [](int32_t x, int32_t) { return x == 7; }},
        {"diagonal", {kMin + 1, kMin + 1}, {kMax, kMax}, 1, [](int32_t x, int32_t y) { return x == y; }},
        {"ending inside", {kMin, 3}, {12, 3}, 1, [](int32_t x, int32_t y) { return y == 3 && x < 12; }},
        {"missing the image", {kMin, kMin}, {kMin + 10, kMax}, 1, [](int32_t, int32_t) { return false; }},
        {"wide pen", {kMax, 5}, {kMin, 5}, 3, [](int32_t, int32_t y) { return y >= 4 && y <= 6; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(20, 10);
        Selected pen(s.dc(), create_pen(PS_SOLID, c.pen_width, kBlack));
        move_to(s.dc(), c.from.x, c.from.y, nullptr);
        ASSERT_TRUE(line_to(s.dc(), c.to.x, c.to.y));
        expect_black_where(s, 20, 10, c.black);
        Point position;
        get_current_position(s.dc(), position);
        // The position must be the end the caller asked for, not the point where the line was cut,
        // or the next line would start from the wrong place.
        EXPECT_EQ(position, c.to);
    }
}

TEST(GdiFarCoordinates, APolylineThroughFarPointsDrawsItsNearSegments) {
    Surface s(20, 10);
    // Each corner is left out as the end of one segment and drawn as the start of the next, so (4,
    // 2) and (4, 8) are both black.
    const Point path[] = {{kMin, 2}, {4, 2}, {4, 8}, {kMax, 8}};
    ASSERT_TRUE(polyline(s.dc(), path, 4));
    expect_black_where(s, 20, 10, [](int32_t x, int32_t y) { return (y == 2 && x <= 4) || (x == 4 && y > 2 && y < 8) || (y == 8 && x >= 4); });
}

TEST(GdiFarCoordinates, AnOriginThatCarriesAPointPastTheLimitsStillDraws) {
    Surface s(20, 10);
    // Logical x 1010 becomes image column 10, while kMin less 1000 no longer fits in 32 bits. The
    // end is left out, so columns 0 to 9 are black.
    set_window_org(s.dc(), 1000, 0, nullptr);
    move_to(s.dc(), kMin, 4, nullptr);
    ASSERT_TRUE(line_to(s.dc(), 1010, 4));
    set_window_org(s.dc(), 0, 0, nullptr);
    expect_black_where(s, 20, 10, [](int32_t x, int32_t y) { return y == 4 && x < 10; });
}

TEST(GdiFarCoordinates, BlitsReachingPastTheLimitsAreCutToTheImage) {
    Surface source(8, 1);
    set_pixel(source.dc(), 0, 0, kRed);
    set_pixel(source.dc(), 5, 0, kBlue);
    {
        SCOPED_TRACE("a copy as wide as 32 bits allow, from inside the image");
        Surface target(8, 2, kBlack);
        // The right edge, 2 + kMax, overflows 32 bits. Source column 0 lands in column 2 and
        // source column 5 in column 7; row 1 stays black because the copy is one row high.
        ASSERT_TRUE(bit_blt(target.dc(), 2, 0, kMax, 1, source.dc(), 0, 0, SRCCOPY));
        EXPECT_EQ(target.at(1, 0), kBlack);
        EXPECT_EQ(target.at(2, 0), kRed);
        EXPECT_EQ(target.at(3, 0), kWhite);
        EXPECT_EQ(target.at(7, 0), kBlue);
        EXPECT_EQ(target.at(2, 1), kBlack);
    }
    {
        SCOPED_TRACE("a source near the limit has nothing to give");
        Surface target(8, 2, kBlack);
        // Source columns from kMax - 1 on lie outside the eight-pixel source, yet the call
        // succeeds and leaves all 16 target pixels alone.
        ASSERT_TRUE(bit_blt(target.dc(), 0, 0, 4, 1, source.dc(), kMax - 1, 0, SRCCOPY));
        EXPECT_EQ(target.count(kBlack), 16) << target.picture();
    }
    {
        SCOPED_TRACE("a pattern as wide as 32 bits allow");
        Surface target(8, 4);
        ASSERT_TRUE(pat_blt(target.dc(), 3, 2, kMax, 1, BLACKNESS));
        expect_black_where(target, 8, 4, [](int32_t x, int32_t y) { return y == 2 && x >= 3; });
    }
    {
        SCOPED_TRACE("a stretch that far is refused and draws nothing");
        Surface target(8, 2, kBlack);
        // Unlike the plain copy above, which is cut to the image, this call must report failure.
        EXPECT_FALSE(stretch_blt(target.dc(), 0, 0, kMax, 1, source.dc(), 0, 0, 8, 1, SRCCOPY));
        EXPECT_EQ(target.count(kBlack), 16) << target.picture();
    }
}

}  // namespace
