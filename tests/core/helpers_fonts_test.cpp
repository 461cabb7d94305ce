// Fonts by point size and packed text extents.
#include <gtest/gtest.h>

#include <string>

#include "core/fonts.h"
#include "plat/gdi.h"

namespace {

// Makes fonts from a face and a point size and reads their description back, then checks the way
// from height to points and the text extent that packs two numbers into one. Heights are negative,
// which in GDI means character height, and correspond to 96 dots per inch: points * 96 / 72,
// rounded. Fonts are deleted once checked, and one that was selected is first replaced by the old
// object.
TEST(Fonts, CreateFontDescribesWhatWasAsked) {
    const struct {
        const char* face;
        int32_t points;
        bool bold;
        bool italic;
        bool underline;
        bool strike_out;
        bool upside_down;
        int32_t height;
        int32_t weight;
        int32_t turn;
    } cases[] = {
        {"Arial", 8, false, false, false, false, false, -11, 100, 0},    // 10.67 rounds to 11
        {"Arial", 9, true, false, false, false, false, -12, 700, 0},
        {"Ms Sans Serif", 10, false, true, true, true, false, -13, 100, 0},   // 13.33
        {"Times New Roman", 12, true, true, false, false, true, -16, 700, 1800},
        {"Small Fonts", 6, false, false, false, false, false, -8, 100, 0},
    };
    for (const auto& c : cases) {
        const plat::Hfont font = create_font_ex(c.face, c.points, c.bold, c.italic, c.underline, c.strike_out,
                                                c.upside_down);
        ASSERT_NE(font, 0u) << c.face;
        plat::LogFont lf;
        ASSERT_TRUE(plat::get_object(font, lf));
        EXPECT_EQ(lf.height, c.height) << c.face << " " << c.points;
        EXPECT_EQ(lf.width, 0);
        // A font that is not bold carries weight 100, not GDI's usual 400.
        EXPECT_EQ(lf.weight, c.weight) << c.face;
        // Angles are in tenths of a degree, so 1800 is upside down. Escapement and orientation
        // must agree, or line and letters would be turned differently.
        EXPECT_EQ(lf.escapement, c.turn) << c.face;
        EXPECT_EQ(lf.orientation, c.turn) << c.face;
        EXPECT_EQ(lf.italic != 0, c.italic) << c.face;
        EXPECT_EQ(lf.underline != 0, c.underline) << c.face;
        EXPECT_EQ(lf.strike_out != 0, c.strike_out) << c.face;
        EXPECT_EQ(lf.char_set, 0);
        EXPECT_STREQ(lf.face_name, c.face);
        // The rounding is undone on the way back: 13 * 72 / 96 = 9.75 gives 10 again.
        EXPECT_EQ(font_height_to_points(lf), c.points) << c.face;
        plat::delete_object(font);
    }
}

TEST(Fonts, PlainCreateFontIsNeverTurnedAndCutsLongFaces) {
    const std::string long_face(40, 'F');
    const plat::Hfont font = create_font(long_face, 8, false, false, false, false);
    plat::LogFont lf;
    ASSERT_TRUE(plat::get_object(font, lf));
    // GDI's face name field has 32 characters including the closing NUL, so 31 of the 40 remain.
    EXPECT_EQ(std::string(lf.face_name), std::string(31, 'F'));
    EXPECT_EQ(lf.escapement, 0);
    plat::delete_object(font);
}

TEST(Fonts, HeightToPointsRoundsHalfUp) {
    const struct {
        int32_t height;
        int32_t points;
    } cases[] = {{-11, 8}, {-13, 10}, {-16, 12}, {-12, 9}, {-2, 2}, {0, 0}};   // -2: 1.5 rounds up
    for (const auto& c : cases) {
        plat::LogFont lf;
        // Only the height is set, so the result rests on it alone: 11 * 72 / 96 = 8.25 gives 8.
        lf.height = c.height;
        EXPECT_EQ(font_height_to_points(lf), c.points) << c.height;
    }
}

TEST(Fonts, TextExtentPacksWidthAndHeight) {
    const plat::Hdc dc = plat::get_dc(0);
    const plat::Hfont font = create_font("Arial", 10, false, false, false, false);
    // Measuring uses the font selected in the context, so this must come before the extents are
    // taken.
    const plat::Hgdiobj old = plat::select_object(dc, font);
    plat::Size whole;
    // The expected sizes come from the context itself, not from constants, so the test holds for
    // whatever font the machine supplies as Arial.
    ASSERT_TRUE(plat::get_text_extent_point(dc, "Shipping", 8, whole));
    plat::Size part;
    ASSERT_TRUE(plat::get_text_extent_point(dc, "Shi", 3, part));

    const uint32_t extent = text_extent(dc, "Shipping");
    int32_t w = 0;
    int32_t h = 0;
    split_extent(extent, w, h);
    EXPECT_EQ(w, whole.cx);
    EXPECT_EQ(h, whole.cy);
    EXPECT_GT(w, 0);
    // The last argument limits the measuring to the first characters, here "Shi".
    split_extent(text_extent(dc, "Shipping", 3), w, h);
    EXPECT_EQ(w, part.cx);
    EXPECT_LT(w, whole.cx);
    // The width sits in the low 16 bits and the height in the high 16.
    split_extent(0x00120034u, w, h);
    EXPECT_EQ(w, 0x34);
    EXPECT_EQ(h, 0x12);

    plat::select_object(dc, old);
    plat::delete_object(font);
    plat::release_dc(0, dc);
}

}  // namespace
