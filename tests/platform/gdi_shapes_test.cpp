// Rectangles, fills and single pixels on the image.
#include <gtest/gtest.h>
#include <functional>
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

// A bar: the pen and the brush in one colour. The box is covered whole and every pixel of it
// once, whatever the corners' order, the size, the clip, the pen's style or the mode.
TEST(GdiShapes, RectangleInItsFillsColourCoversItsBoxOnce) {
    struct Case {
        const char* name;
        Rect corners;
        int pen_style;
        int rop2;
        bool clipped;        // a clip with a hole from (4,4) to (8,8)
        Rect box;            // the pixels expected
        int32_t pixels;      // how many of them take the colour; 0: the inside whole, the outline with gaps
        Colorref colour;
    };
    const Colorref cyan = rgb(0, 255, 255);   // white XOR red
    const Case cases[] = {
        {"plain", {2, 2, 8, 6}, PS_SOLID, R2_COPYPEN, false, {2, 2, 8, 6}, 6 * 4, kRed},
        {"corners swapped", {8, 6, 2, 2}, PS_SOLID, R2_COPYPEN, false, {2, 2, 8, 6}, 6 * 4, kRed},
        {"two by two", {3, 3, 5, 5}, PS_SOLID, R2_COPYPEN, false, {3, 3, 5, 5}, 4, kRed},
        {"one column", {3, 1, 4, 8}, PS_SOLID, R2_COPYPEN, false, {3, 1, 4, 8}, 7, kRed},
        {"inside frame", {1, 1, 11, 9}, PS_INSIDEFRAME, R2_COPYPEN, false, {1, 1, 11, 9}, 10 * 8, kRed},
        {"clip with a hole", {0, 0, 12, 12}, PS_SOLID, R2_COPYPEN, true, {2, 2, 10, 10}, 8 * 8 - 4 * 4, kRed},
        {"exclusive or", {2, 2, 9, 7}, PS_SOLID, R2_XORPEN, false, {2, 2, 9, 7}, 7 * 5, cyan},
        // A dotted outline leaves gaps in the background colour's place: the fill cannot stand
        // in for it.
        {"dotted", {1, 1, 11, 9}, PS_DOT, R2_COPYPEN, false, {1, 1, 11, 9}, 0, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(12, 12);
        Selected brush(s.dc(), create_solid_brush(kRed));
        Selected pen(s.dc(), create_pen(c.pen_style, 1, kRed));
        set_bk_mode(s.dc(), TRANSPARENT);
        set_rop2(s.dc(), c.rop2);
        if (c.clipped) {
            intersect_clip_rect(s.dc(), 2, 2, 10, 10);
            exclude_clip_rect(s.dc(), 4, 4, 8, 8);
        }
        ASSERT_TRUE(rectangle(s.dc(), c.corners.left, c.corners.top, c.corners.right, c.corners.bottom));
        select_clip_rgn(s.dc(), 0);   // the pixels are read back through the clip
        EXPECT_EQ(s.ink_box(), c.box) << s.picture();
        if (c.pixels > 0) {
            EXPECT_EQ(s.count(c.colour), c.pixels) << s.picture();
        } else {
            const int32_t inside = (c.box.width() - 2) * (c.box.height() - 2);
            EXPECT_GT(s.count(c.colour), inside) << s.picture();
            EXPECT_LT(s.count(c.colour), c.box.width() * c.box.height()) << s.picture();
        }
    }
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

TEST(GdiShapes, CurvedShapesUseTheRectangleBox) {
    const struct {
        const char* name;
        std::function<void(Hdc)> draw;
    } cases[] = {
        {"ellipse", [](Hdc dc) { ellipse(dc, 3, 4, 17, 13); }},
        {"round_rect", [](Hdc dc) { round_rect(dc, 3, 4, 17, 13, 6, 4); }},
        {"full pie", [](Hdc dc) { pie(dc, 3, 4, 17, 13, 17, 8, 17, 8); }},
        {"rectangle", [](Hdc dc) { rectangle(dc, 3, 4, 17, 13); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(24, 20);
        Selected brush(s.dc(), create_solid_brush(kRed));
        c.draw(s.dc());
        EXPECT_EQ(s.ink_box(), (Rect{3, 4, 17, 13})) << s.picture();
        EXPECT_GT(s.count(kRed), 0);
        // Without a pen the fill stays one pixel short on the right and bottom.
        Surface bare(24, 20);
        Selected brush2(bare.dc(), create_solid_brush(kRed));
        select_object(bare.dc(), get_stock_object(NULL_PEN));
        c.draw(bare.dc());
        EXPECT_EQ(bare.ink_box(), (Rect{3, 4, 16, 12})) << bare.picture();
    }
}

TEST(GdiShapes, QuarterPieFillsItsQuadrantOnly) {
    // Counter-clockwise from the ray to the right to the ray upwards: the upper right quarter.
    Surface s(24, 24);
    Selected brush(s.dc(), create_solid_brush(kRed));
    select_object(s.dc(), get_stock_object(NULL_PEN));
    pie(s.dc(), 0, 0, 21, 21, 21, 10, 10, 0);
    Rect box = s.ink_box();
    EXPECT_EQ(box, (Rect{10, 0, 20, 10})) << s.picture();
    EXPECT_EQ(s.at(19, 1), kWhite);   // beyond the curve
    EXPECT_EQ(s.at(15, 5), kRed);

    // The other way round sweeps the remaining three quarters.
    Surface rest(24, 24);
    Selected brush2(rest.dc(), create_solid_brush(kRed));
    select_object(rest.dc(), get_stock_object(NULL_PEN));
    pie(rest.dc(), 0, 0, 21, 21, 10, 0, 21, 10);
    EXPECT_EQ(rest.at(15, 5), kWhite) << rest.picture();
    for (Point p : {Point{5, 5}, Point{5, 15}, Point{15, 15}}) EXPECT_EQ(rest.at(p.x, p.y), kRed) << p.x << "," << p.y;
}

TEST(GdiShapes, ArcRunsCounterClockwiseFromFirstRayToSecond) {
    const struct { Point from, to; bool top_left, top_right, bottom_left, bottom_right; } cases[] = {
        {{30, 15}, {15, 0}, false, true, false, false},    // right to top
        {{15, 0}, {30, 15}, true, false, true, true},      // top round to right
        {{0, 15}, {30, 15}, false, false, true, true},     // left to right through the bottom
        {{30, 15}, {0, 15}, true, true, false, false},     // right to left through the top
    };
    for (const auto& c : cases) {
        Surface s(31, 31);
        arc(s.dc(), 0, 0, 31, 31, c.from.x, c.from.y, c.to.x, c.to.y);
        // Whether any pixel of the arc lies in a quarter, the middle row and column left out.
        auto drawn_in = [&](int32_t x0, int32_t y0) {
            for (int32_t y = y0; y < y0 + 15; ++y)
                for (int32_t x = x0; x < x0 + 15; ++x)
                    if (s.at(x, y) == kBlack) return true;
            return false;
        };
        SCOPED_TRACE(s.picture());
        EXPECT_EQ(drawn_in(0, 0), c.top_left);
        EXPECT_EQ(drawn_in(16, 0), c.top_right);
        EXPECT_EQ(drawn_in(0, 16), c.bottom_left);
        EXPECT_EQ(drawn_in(16, 16), c.bottom_right);
        EXPECT_EQ(s.at(15, 15), kWhite);
    }
}

TEST(GdiShapes, ChordFillsTheSideOfItsArc) {
    Surface s(24, 24);
    Selected brush(s.dc(), create_solid_brush(kRed));
    chord(s.dc(), 0, 0, 21, 21, 21, 10, 0, 10);   // upper half
    EXPECT_EQ(s.at(10, 5), kRed) << s.picture();
    EXPECT_EQ(s.at(10, 15), kWhite);
}

TEST(GdiShapes, InsideFramePenKeepsItsWidthInsideTheBox) {
    for (uint32_t style : {PS_INSIDEFRAME, PS_SOLID}) {
        Surface s(30, 30);
        Selected pen(s.dc(), create_pen(style, 5, kBlack));
        ellipse(s.dc(), 5, 5, 25, 25);
        Rect box = s.ink_box();
        if (style == PS_INSIDEFRAME) {
            EXPECT_EQ(box, (Rect{5, 5, 25, 25})) << s.picture();
        } else {
            EXPECT_EQ(box, (Rect{3, 3, 27, 27})) << s.picture();   // centred on the outline
        }
    }
}

TEST(GdiShapes, PolygonFillsInsideAndOutlinesEveryVertex) {
    Surface s(20, 20);
    Selected brush(s.dc(), create_solid_brush(kRed));
    const Point triangle[] = {{2, 2}, {16, 2}, {2, 16}};
    ASSERT_TRUE(polygon(s.dc(), triangle, 3));
    for (Point p : triangle) EXPECT_EQ(s.at(p.x, p.y), kBlack) << s.picture();
    EXPECT_EQ(s.at(5, 5), kRed);
    EXPECT_EQ(s.at(14, 14), kWhite);
    EXPECT_EQ(s.ink_box(), (Rect{2, 2, 17, 17}));
}

TEST(GdiShapes, HatchesAlignToTheBrushOriginAndFillGapsWhenOpaque) {
    for (int mode : {OPAQUE, TRANSPARENT}) {
        Surface s(16, 16, kBlue);
        Selected brush(s.dc(), create_hatch_brush(HS_CROSS, kBlack));
        set_bk_color(s.dc(), kRed);
        set_bk_mode(s.dc(), mode);
        set_brush_org(s.dc(), 3, 5, nullptr);
        Hbrush hatch = static_cast<Hbrush>(brush.object());
        fill_rect(s.dc(), Rect{0, 0, 16, 16}, hatch);
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x) {
                bool line = (x - 3) % 8 == 0 || (y - 5) % 8 == 0 || (x + 5) % 8 == 0 || (y + 3) % 8 == 0;
                Colorref expected = line ? kBlack : (mode == OPAQUE ? kRed : kBlue);
                ASSERT_EQ(s.at(x, y), expected) << x << "," << y << "\n" << s.picture(kBlue);
            }
    }
}

TEST(GdiShapes, FloodFillStopsAtTheBorderColour) {
    Surface s(20, 20);
    Selected brush(s.dc(), create_solid_brush(kRed));
    select_object(s.dc(), get_stock_object(NULL_BRUSH));
    rectangle(s.dc(), 2, 2, 12, 12);
    // A diagonal gap is no gap: the fill is 4-connected.
    set_pixel(s.dc(), 11, 11, kWhite);
    set_pixel(s.dc(), 12, 12, kBlack);
    select_object(s.dc(), brush.object());
    EXPECT_TRUE(flood_fill(s.dc(), 5, 5, kBlack));
    EXPECT_EQ(s.count(kRed), 8 * 8) << s.picture();
    EXPECT_EQ(s.at(15, 15), kWhite);

    // Starting on the border colour fills nothing.
    EXPECT_FALSE(flood_fill(s.dc(), 2, 2, kBlack));
    EXPECT_FALSE(flood_fill(s.dc(), -1, 5, kBlack));
    EXPECT_EQ(s.count(kRed), 64);
}

TEST(GdiShapes, SurfaceFloodFillReplacesTheConnectedColour) {
    Surface s(10, 10);
    Hbrush black = create_solid_brush(kBlack);
    fill_rect(s.dc(), Rect{5, 0, 6, 10}, black);   // a wall splitting the surface
    Selected brush(s.dc(), create_solid_brush(kRed));
    EXPECT_TRUE(ext_flood_fill(s.dc(), 1, 1, kWhite, FLOODFILLSURFACE));
    EXPECT_EQ(s.count(kRed), 50);
    EXPECT_EQ(s.at(7, 7), kWhite);
    EXPECT_FALSE(ext_flood_fill(s.dc(), 5, 5, kWhite, FLOODFILLSURFACE));
    delete_object(black);
}

TEST(GdiShapes, PatternBrushesTileFromTheBrushOrigin) {
    // A 2 x 2 monochrome pattern: black takes the text colour, white the background colour.
    const uint8_t rows[] = {0x80, 0x00, 0x40, 0x00};   // 1 0 / 0 1
    Hbitmap bits = create_bitmap(2, 2, 1, 1, rows);
    Hbrush brush = create_pattern_brush(bits);
    delete_object(bits);   // the brush keeps its own copy
    Surface s(6, 4);
    set_text_color(s.dc(), kRed);
    set_bk_color(s.dc(), kBlue);
    set_brush_org(s.dc(), 1, 0, nullptr);
    fill_rect(s.dc(), Rect{0, 0, 6, 4}, brush);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 6; ++x) {
            bool one = ((x - 1 + 2) % 2) == (y % 2);
            EXPECT_EQ(s.at(x, y), one ? kBlue : kRed) << x << "," << y;
        }
    delete_object(brush);
}

}  // namespace
