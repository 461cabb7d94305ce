// Rectangles, fills and single pixels on the image.
#include <gtest/gtest.h>
#include "gdi_surface.h"

using namespace plat;
using gdi_test::kBlack;
using gdi_test::kBlue;
using gdi_test::kRed;
using gdi_test::kWhite;
using gdi_test::Selected;
using gdi_test::Surface;

namespace {

struct PixelCase {
    int32_t x, y;
    Colorref expected;
};

void expect_pixels(const Surface& s, std::initializer_list<PixelCase> cases) {
    for (const PixelCase& c : cases) EXPECT_EQ(s.at(c.x, c.y), c.expected) << c.x << "," << c.y << "\n" << s.picture();
}

TEST(GdiShapes, RectangleOutlinesWithThePenAndFillsInside) {
    Surface s(12, 10);
    Selected brush(s.dc(), create_solid_brush(kRed));
    ASSERT_TRUE(rectangle(s.dc(), 2, 2, 8, 6));
    expect_pixels(s, {
        {2, 2, kBlack}, {7, 2, kBlack}, {2, 5, kBlack}, {7, 5, kBlack},   // corners l..r-1, t..b-1
        {8, 2, kWhite}, {2, 6, kWhite}, {1, 2, kWhite}, {2, 1, kWhite},   // nothing outside
        {3, 3, kRed}, {6, 4, kRed},                                       // inside
    });
    EXPECT_EQ(s.ink_box(), (Rect{2, 2, 8, 6}));
    EXPECT_EQ(s.count(kRed), 4 * 2);
}

TEST(GdiShapes, RectangleWithNullPenFillsOneShortOnRightAndBottom) {
    Surface s(12, 10);
    Selected brush(s.dc(), create_solid_brush(kRed));
    select_object(s.dc(), get_stock_object(NULL_PEN));
    rectangle(s.dc(), 2, 2, 8, 6);
    EXPECT_EQ(s.ink_box(), (Rect{2, 2, 7, 5})) << s.picture();
    EXPECT_EQ(s.count(kRed), 5 * 3);
}

TEST(GdiShapes, RectangleWithNullBrushLeavesTheInside) {
    Surface s(12, 10, kBlue);
    select_object(s.dc(), get_stock_object(NULL_BRUSH));
    rectangle(s.dc(), 1, 1, 9, 9);
    EXPECT_EQ(s.at(4, 4), kBlue);
    EXPECT_EQ(s.count(kBlack), 28);
}

TEST(GdiShapes, FillRectCoversLeftToRightMinusOneWithoutPen) {
    Surface s(12, 10);
    Hbrush red = create_solid_brush(kRed);
    set_rop2(s.dc(), R2_XORPEN);   // fills of rectangles copy whatever the mode
    EXPECT_EQ(fill_rect(s.dc(), Rect{3, 2, 9, 7}, red), 1);
    EXPECT_EQ(s.ink_box(), (Rect{3, 2, 9, 7}));
    EXPECT_EQ(s.count(kRed), 6 * 5);
    EXPECT_EQ(fill_rect(s.dc(), Rect{0, 0, 2, 2}, 0), 0);
    delete_object(red);
}

TEST(GdiShapes, FrameRectDrawsOnePixelInsideTheRectangle) {
    Surface s(12, 10);
    Hbrush red = create_solid_brush(kRed);
    frame_rect(s.dc(), Rect{1, 1, 6, 5}, red);
    EXPECT_EQ(s.count(kRed), 5 * 2 + 2 * 2);
    EXPECT_EQ(s.ink_box(), (Rect{1, 1, 6, 5}));
    EXPECT_EQ(s.at(2, 2), kWhite);
    delete_object(red);
}

TEST(GdiShapes, InvertRectInvertsEachChannel) {
    Surface s(4, 4, rgb(10, 200, 30));
    invert_rect(s.dc(), Rect{0, 0, 2, 4});
    EXPECT_EQ(s.at(1, 1), rgb(245, 55, 225));
    EXPECT_EQ(s.at(2, 1), rgb(10, 200, 30));
}

TEST(GdiShapes, PixelsOutsideImageOrClipAreInvalid) {
    Surface s(10, 10, kBlack);
    intersect_clip_rect(s.dc(), 2, 2, 6, 6);
    const PixelCase cases[] = {
        {-1, 0, CLR_INVALID}, {0, -1, CLR_INVALID}, {10, 5, CLR_INVALID}, {5, 10, CLR_INVALID},
        {1, 1, CLR_INVALID},  {6, 3, CLR_INVALID},  {2, 2, kBlack},       {5, 5, kBlack},
    };
    for (const PixelCase& c : cases) {
        EXPECT_EQ(get_pixel(s.dc(), c.x, c.y), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(set_pixel(s.dc(), c.x, c.y, kRed), c.expected == CLR_INVALID ? CLR_INVALID : kRed);
    }
    select_clip_rgn(s.dc(), 0);
    EXPECT_EQ(s.at(1, 1), kBlack);   // the refused set_pixel left it alone
    EXPECT_EQ(s.at(2, 2), kRed);
}

}  // namespace
