// The 16-colour palette both ways and the '#'-styled texts.
#include <gtest/gtest.h>

#include "controls/gfx_palette.h"
#include "controls/styled_text.h"
#include "gfx_window_fixture.h"
#include "plat/gdi.h"

namespace {

using namespace gfxtest;

TEST(GfxPalette, IndexAndColourBothWays) {
    const struct {
        int32_t index;
        plat::Colorref color;
    } cases[] = {
        {0, plat::rgb(0, 0, 0)},       {1, plat::rgb(0, 0, 128)},     {4, plat::rgb(128, 0, 0)},
        {7, plat::rgb(192, 192, 192)}, {8, plat::rgb(128, 128, 128)}, {9, plat::rgb(0, 0, 255)},
        {12, plat::rgb(255, 0, 0)},    {14, plat::rgb(255, 255, 0)},  {15, plat::rgb(255, 255, 255)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gfx_color(c.index), c.color) << c.index;
        EXPECT_EQ(gfx_color_index(c.color), c.index) << c.index;
    }
    // The round trip over all indexes also proves that no two palette entries share a colour,
    // since the second of such a pair would come back as the first.
    for (int32_t i = 0; i < GFX_PALETTE_SIZE; ++i) EXPECT_EQ(gfx_color_index(gfx_color(i)), i);
    // Indexes outside 0 to 15 give 0, which is also the colour black, so a caller cannot tell a
    // bad index from index 0.
    EXPECT_EQ(gfx_color(16), 0u);
    EXPECT_EQ(gfx_color(-1), 0u);
    EXPECT_EQ(gfx_color_index(plat::rgb(1, 2, 3)), 0);
    // The match is exact and not to the nearest colour: index 1 has blue 128, and 127 already
    // falls back to 0.
    EXPECT_EQ(gfx_color_index(plat::rgb(0, 0, 127)), 0);
}

// Fields are split at each '#', the first being the text. In "Total#10#B#C-9" the rest give size
// 10, bold and palette index 9, which is blue. Without a size field the size is 8, but an empty
// field counts as a size of 0, as in "Total##B". A colour field needs a capital C at its start and
// a number after its '-', so "Cyan-2" gives index 2, while fields that fit no form are ignored.
TEST(StyledText, OptionsAfterTheText) {
    const struct {
        const char* styled;
        const char* text;
        int32_t size;
        bool bold;
        bool italic;
        plat::Colorref color;
    } cases[] = {
        {"Total#10#B#C-9", "Total", 10, true, false, plat::rgb(0, 0, 255)},
        {"Total", "Total", 8, false, false, 0},
        {"Total#x", "Total", 8, false, false, 0},
        {"Total##B", "Total", 0, true, false, 0},          // empty field: size 0
        {"Total#", "Total", 0, false, false, 0},
        {"Total#b#i", "Total", 8, true, true, 0},          // any case
        {"Total#I  #12  ", "Total", 12, false, true, 0},   // trailing blanks of options
        {"Total #C-12", "Total ", 8, false, false, plat::rgb(255, 0, 0)},   // text keeps its blanks
        {"Total#c-12", "Total", 8, false, false, 0},       // lower-case c is no colour
        {"Total#C-12#C", "Total", 8, false, false, 0},     // no '-': colour 0
        {"Total#C-99", "Total", 8, false, false, 0},       // beyond the palette: black
        {"Total#Cyan-2", "Total", 8, false, false, plat::rgb(0, 128, 0)},
        {"Total#BI", "Total", 8, false, false, 0},         // neither B nor I
        {"Total# 10", "Total", 8, false, false, 0},        // a leading blank is no digit
        {"#14", "", 14, false, false, 0},
    };
    for (const auto& c : cases) {
        const TextStyle style = parse_text_style(c.styled);
        EXPECT_EQ(style.text, c.text) << c.styled;
        EXPECT_EQ(style.size, c.size) << c.styled;
        EXPECT_EQ(style.bold, c.bold) << c.styled;
        EXPECT_EQ(style.italic, c.italic) << c.styled;
        EXPECT_EQ(style.color, c.color) << c.styled;
    }
}

class StyledTextDrawing : public GfxWindowTest {};

// The result packs the width in the low word and the height in the high word. Measuring paints
// nothing but still leaves the style's colour set on the context, so a caller that draws its own
// text afterwards must set its colour again.
TEST_F(StyledTextDrawing, MeasuringDrawsNothingAndReportsAtLeastEightHigh) {
    const plat::Hdc dc = plat::get_dc(window);
    const uint32_t measured = draw_styled_text(dc, "Total#10#B#C-9", 10, 10, true);
    EXPECT_EQ(box_where([](plat::Colorref c) { return c != white; }), plat::Rect{});
    EXPECT_EQ(plat::get_text_color(dc), blue);
    EXPECT_GT(plat::loword(measured), 0);
    EXPECT_GE(plat::hiword(measured), 8);

    const uint32_t drawn = draw_styled_text(dc, "Total#10#B#C-9", 10, 10, false);
    // Both modes must report the same size, so that a caller can measure first, lay out its texts
    // and then draw them.
    EXPECT_EQ(drawn, measured);
    const plat::Rect ink = box_where([](plat::Colorref c) { return c != white; });
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 10);
    // One pixel of slack is allowed because the ink of a bold glyph may reach slightly past the
    // measured width.
    EXPECT_LE(ink.right, 10 + plat::loword(drawn) + 1);
    EXPECT_EQ(ink.left, box_of(blue).left);   // drawn in the style's colour

    // A tiny font is still reported 8 high; a larger size measures wider.
    EXPECT_EQ(plat::hiword(draw_styled_text(dc, "Total#1", 0, 0, true)), 8);
    EXPECT_GT(plat::loword(draw_styled_text(dc, "Total#20", 0, 0, true)), plat::loword(measured));
    // The font selected before is back.
    const plat::Hgdiobj font = plat::get_current_object(dc, plat::OBJ_FONT);
    // The size and italics here call for a font other than the selected one, so an unchanged
    // handle means the call put the old font back.
    draw_styled_text(dc, "Total#12#I", 0, 0, true);
    EXPECT_EQ(plat::get_current_object(dc, plat::OBJ_FONT), font);
    plat::release_dc(window, dc);
}

}  // namespace
