// The installed faces the program's named faces are drawn in: a serif name in a serif face, a
// sans name in a sans face, at the character height the points ask; below nine pixels in the
// faces hinted for such sizes, where the others lose their letters' shapes.
#include <gtest/gtest.h>

#include <string>

#include "plat/gdi.h"

namespace {

TEST(FontFaces, EveryNamedFaceIsDrawnInAFaceOfItsKindAtTheHeightItsPointsAsk) {
    const struct {
        const char* face;
        double points;
        const char* family;
    } cases[] = {
        {"Ms Sans Serif", 8, "Liberation Sans"},  {"MS Sans Serif", 14, "Liberation Sans"},
        {"Arial", 8, "Liberation Sans"},          {"Times New Roman", 13, "Liberation Serif"},
        {"Ms Serif", 8, "Liberation Serif"},      {"Ms Serif", 6, "DejaVu Serif"},
        {"Ms Sans Serif", 6, "DejaVu Sans"},      {"Arial", 6, "DejaVu Sans"},
        {"Small Fonts", 6, "DejaVu Sans"},        {"Small Fonts", 7, "DejaVu Sans"},
        {"Times New Roman", 6, "DejaVu Serif"},
    };
    for (const auto& c : cases) {
        const int32_t height = plat::font_height_from_points(c.points);
        const plat::Hfont font = plat::create_font(height, 0, 0, 0, plat::FW_NORMAL, 0, 0, 0, plat::ANSI_CHARSET, 0, 0,
                                                   0, 0, c.face);
        EXPECT_EQ(plat::testing::font_family_drawn(font), c.family) << c.face << " " << c.points;
        EXPECT_EQ(plat::testing::font_char_height_drawn(font), -height) << c.face << " " << c.points;
        plat::delete_object(font);
    }
}

}  // namespace
