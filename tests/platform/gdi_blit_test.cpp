// Block transfers: raster operations, monochrome and colour conversions, stretching.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "gdi_surface.h"

using namespace plat;
using gdi_test::kBlack;
using gdi_test::kBlue;
using gdi_test::kGreen;
using gdi_test::kRed;
using gdi_test::kWhite;
using gdi_test::Selected;
using gdi_test::Surface;

namespace {

// A monochrome bitmap in a memory context, from a row pattern ('1' white, '0' black).
class MonoSurface {
public:
    // The first row's length sets the width for every row, so at least one row is needed and none
    // may be shorter than the first. The bitmap is created without bits and filled through the
    // context, so it must be selected before the loop.
    explicit MonoSurface(const std::vector<const char*>& rows) {
        dc_ = create_compatible_dc(0);
        width_ = static_cast<int32_t>(std::strlen(rows[0]));
        bitmap_ = create_bitmap(width_, static_cast<int32_t>(rows.size()), 1, 1, nullptr);
        previous_ = select_object(dc_, bitmap_);
        for (size_t y = 0; y < rows.size(); ++y)
            for (int32_t x = 0; x < width_; ++x)
                set_pixel(dc_, x, static_cast<int32_t>(y), rows[y][x] == '1' ? kWhite : kBlack);
    }
    // The context gets its original bitmap back first, so neither the bitmap nor the context is
    // deleted while they still hold each other.
    ~MonoSurface() {
        select_object(dc_, previous_);
        delete_object(bitmap_);
        delete_dc(dc_);
    }
    Hdc dc() const { return dc_; }

private:
    Hdc dc_;
    Hbitmap bitmap_;
    Hgdiobj previous_;
    int32_t width_;
};

// A 1 bit takes the target context's background colour and a 0 bit its text colour. The target
// starts blue, which is not among the expected colours, so a pixel the copy missed would show.
TEST(GdiBlit, MonochromeSourceTakesTheTargetsColours) {
    MonoSurface mask({"1010"});
    Surface target(4, 1, kBlue);
    set_bk_color(target.dc(), kGreen);    // for 1
    set_text_color(target.dc(), kRed);    // for 0
    ASSERT_TRUE(bit_blt(target.dc(), 0, 0, 4, 1, mask.dc(), 0, 0, SRCCOPY));
    const Colorref expected[] = {kGreen, kRed, kGreen, kRed};
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(target.at(x, 0), expected[x]) << x;
}

// In this direction the source context's background colour decides: pixels equal to it become
// white, the rest black. White itself turns black here because the background is red. The mask
// starts black, so its white pixels must come from the copy.
TEST(GdiBlit, ColourIntoMonochromeIsWhiteWhereTheSourceBackgroundIs) {
    Surface source(4, 1);
    const Colorref colours[] = {kRed, kBlue, kRed, kWhite};
    for (int32_t x = 0; x < 4; ++x) set_pixel(source.dc(), x, 0, colours[x]);
    set_bk_color(source.dc(), kRed);
    MonoSurface mask({"0000"});
    bit_blt(mask.dc(), 0, 0, 4, 1, source.dc(), 0, 0, SRCCOPY);
    const Colorref expected[] = {kWhite, kBlack, kWhite, kBlack};
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(get_pixel(mask.dc(), x, 0), expected[x]) << x;
}

// AND with the mask keeps the background under white and clears it to black elsewhere. OR with the
// picture then changes only the cleared pixels, because the picture is black, all zero bits,
// wherever the background was kept.
TEST(GdiBlit, MaskedDrawingWithAndPaintAndInvert) {
    // The mask is white where the picture is transparent; the picture is black there.
    MonoSurface mask({"1001"});
    Surface picture(4, 1, kBlack);
    set_pixel(picture.dc(), 1, 0, kRed);
    set_pixel(picture.dc(), 2, 0, rgb(0, 128, 255));

    const Colorref background = rgb(10, 200, 30);
    struct Step {
        uint32_t rop;
        bool from_mask;
    };
    // XOR works per channel: red over (10, 200, 30) gives (245, 200, 30), and (0, 128, 255) over
    // it gives (10, 72, 225). A second XOR with the same picture undoes the first.
    const struct {
        const char* name;
        std::vector<Step> steps;
        Colorref expected[4];
    } cases[] = {
        {"and mask", {{SRCAND, true}}, {background, kBlack, kBlack, background}},
        {"and mask, paint picture",
         {{SRCAND, true}, {SRCPAINT, false}},
         {background, kRed, rgb(0, 128, 255), background}},
        {"invert picture twice", {{SRCINVERT, false}, {SRCINVERT, false}}, {background, background, background, background}},
        {"invert picture", {{SRCINVERT, false}}, {background, rgb(245, 200, 30), rgb(10, 72, 225), background}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface target(4, 1, background);
        // White for 1 and black for 0 turn the mask into all-ones and all-zero pixels, which
        // SRCAND needs to keep or clear a pixel whole.
        set_bk_color(target.dc(), kWhite);
        set_text_color(target.dc(), kBlack);
        for (const Step& step : c.steps)
            bit_blt(target.dc(), 0, 0, 4, 1, step.from_mask ? mask.dc() : picture.dc(), 0, 0, step.rop);
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(target.at(x, 0), c.expected[x]) << x;
    }
}

// The operation byte is a table indexed by pattern, source and destination bits with weights 4, 2
// and 1. 0xB8 has bits 3, 4, 5 and 7 set: 3 and 7 are source 1 with destination 1, while 4 and 5
// are source 0 with pattern 1.
TEST(GdiBlit, AnyTernaryOperationFollowsItsTruthTable) {
    // 0xB8: where the source is 1 keep the destination, where it is 0 take the pattern.
    MonoSurface mask({"1100"});
    Surface target(4, 1, kBlue);
    Selected brush(target.dc(), create_solid_brush(kRed));
    set_bk_color(target.dc(), kWhite);
    set_text_color(target.dc(), kBlack);
    bit_blt(target.dc(), 0, 0, 4, 1, mask.dc(), 0, 0, 0x00B8074A);
    const Colorref expected[] = {kBlue, kBlue, kRed, kRed};
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(target.at(x, 0), expected[x]) << x;

    // None of these reads a source, so pat_blt can run them. Inverting blue gives (255, 255, 0);
    // red XOR blue gives (255, 0, 255).
    const struct { uint32_t rop; Colorref expected; } fills[] = {
        {BLACKNESS, kBlack}, {WHITENESS, kWhite}, {PATCOPY, kRed}, {DSTINVERT, rgb(255, 255, 0)},
        {PATINVERT, rgb(255, 0, 255)}, {0x00AA0029 /* keep destination */, kBlue},
    };
    for (const auto& f : fills) {
        Surface s(3, 3, kBlue);
        Selected red(s.dc(), create_solid_brush(kRed));
        EXPECT_TRUE(pat_blt(s.dc(), 0, 0, 3, 3, f.rop));
        EXPECT_EQ(s.at(1, 1), f.expected) << std::hex << f.rop;
    }
}

// Columns 0 to 2 move to columns 1 to 3 of the same row. Copying pixel by pixel from the left
// would reread overwritten pixels and smear red over columns 1 to 3.
TEST(GdiBlit, CopyWithinOneImageSeesTheSourceBeforeItChanges) {
    Surface s(5, 1);
    const Colorref row[] = {kRed, kGreen, kBlue, kBlack, kWhite};
    for (int32_t x = 0; x < 5; ++x) set_pixel(s.dc(), x, 0, row[x]);
    bit_blt(s.dc(), 1, 0, 3, 1, s.dc(), 0, 0, SRCCOPY);
    const Colorref expected[] = {kRed, kRed, kGreen, kBlue, kWhite};
    for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(s.at(x, 0), expected[x]) << x;
}

// Sixteen pixels shrink to one, and just one of them is black. BLACKONWHITE combines them with
// AND, so black survives; WHITEONBLACK uses OR, so white wins; COLORONCOLOR drops lines, the black
// pixel's among them.
TEST(GdiBlit, ShrinkingKeepsBlackUnlessLinesAreDropped) {
    const struct { int mode; Colorref expected; } cases[] = {
        {BLACKONWHITE, kBlack}, {COLORONCOLOR, kWhite}, {WHITEONBLACK, kWhite},
    };
    for (const auto& c : cases) {
        Surface source(4, 4);
        set_pixel(source.dc(), 1, 1, kBlack);
        Surface target(2, 2, kRed);
        set_stretch_blt_mode(target.dc(), c.mode);
        stretch_blt(target.dc(), 0, 0, 1, 1, source.dc(), 0, 0, 4, 4, SRCCOPY);
        EXPECT_EQ(target.at(0, 0), c.expected) << c.mode;
        EXPECT_EQ(target.at(1, 1), kRed);
    }
}

TEST(GdiBlit, StretchingRepeatsAndMirrors) {
    Surface source(2, 1);
    set_pixel(source.dc(), 0, 0, kRed);
    set_pixel(source.dc(), 1, 0, kBlue);
    Surface target(4, 2);
    stretch_blt(target.dc(), 0, 0, 4, 1, source.dc(), 0, 0, 2, 1, SRCCOPY);
    stretch_blt(target.dc(), 4, 1, -4, 1, source.dc(), 0, 0, 2, 1, SRCCOPY);
    const Colorref top[] = {kRed, kRed, kBlue, kBlue};
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(target.at(x, 0), top[x]) << x;
    // The mirrored copy covers columns 0..3 of the second row read backwards.
    EXPECT_EQ(target.at(0, 1), kBlue);
    EXPECT_EQ(target.at(3, 1), kRed);
}

TEST(GdiBlit, SourceWithoutImageIsRefused) {
    Surface target(2, 2);
    Hdc screen = get_dc(0);
    EXPECT_FALSE(bit_blt(target.dc(), 0, 0, 2, 2, screen, 0, 0, SRCCOPY));
    EXPECT_FALSE(bit_blt(target.dc(), 0, 0, 2, 2, 0, 0, 0, SRCCOPY));
    // BLACKNESS reads no source, so a source context of 0 is accepted here although SRCCOPY was
    // refused with it.
    EXPECT_TRUE(bit_blt(target.dc(), 0, 0, 2, 2, 0, 0, 0, BLACKNESS));
    EXPECT_EQ(target.at(1, 1), kBlack);
    release_dc(0, screen);
}

// A copy at its own size: every source pixel lands at its offset, and where the asked
// rectangle reaches past the source's image the target keeps what it had.
TEST(GdiBlit, ACopyAtItsOwnSizePutsEachPixelAtItsOffset) {
    struct Case {
        const char* name;
        int32_t x, y, width, height, source_x, source_y;
    };
    // In the second case only source columns 2 and 3 and rows 1 and 2 exist, so 4 of the 25 pixels
    // asked for are written. In the third the copied part begins at target (2, 1).
    const Case cases[] = {
        {"inside", 2, 1, 3, 2, 1, 1},
        {"past the right and bottom", 3, 3, 5, 5, 2, 1},
        {"before the left and top", 0, 0, 4, 4, -2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface source(4, 3);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 4; ++x) set_pixel(source.dc(), x, y, rgb(40 * x + 1, 60 * y + 1, 7));
        Surface target(8, 8, kBlue);
        ASSERT_TRUE(bit_blt(target.dc(), c.x, c.y, c.width, c.height, source.dc(), c.source_x, c.source_y, SRCCOPY));
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x) {
                // Undoes the copy's offset: in the second case target (4, 4) comes from source (3,
                // 2).
                const int32_t sx = c.source_x + x - c.x, sy = c.source_y + y - c.y;
                const bool inside = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height;
                const bool sourced = inside && sx >= 0 && sx < 4 && sy >= 0 && sy < 3;
                EXPECT_EQ(target.at(x, y), sourced ? rgb(40 * sx + 1, 60 * sy + 1, 7) : kBlue) << x << "," << y;
            }
    }
}

TEST(GdiBlit, BlitsObeyTheTargetClip) {
    Surface source(6, 6, kRed);
    Surface target(6, 6);
    intersect_clip_rect(target.dc(), 1, 1, 3, 3);
    bit_blt(target.dc(), 0, 0, 6, 6, source.dc(), 0, 0, SRCCOPY);
    select_clip_rgn(target.dc(), 0);
    EXPECT_EQ(target.ink_box(), (Rect{1, 1, 3, 3}));
}

}  // namespace
