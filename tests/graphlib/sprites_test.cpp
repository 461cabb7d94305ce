// Transparent sprites and the arrow heads, read back pixel by pixel.
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include "canvas.h"
#include "graphlib/sprites.h"

namespace {

using graphtest::Canvas;

// Red and blue are equal here, so the value is the same in either byte order.
constexpr plat::Colorref kMagenta = 0xFF00FF;
constexpr plat::Colorref kBack = plat::rgb(10, 20, 30);

// A 3 x 2 picture: magenta at (1, 0) and (2, 1), other colours elsewhere.
plat::Hbitmap picture() {
    // Indexed by row first, px[y][x], the reverse of the coordinate order used in the comments.
    const plat::Colorref px[2][3] = {{plat::rgb(255, 0, 0), kMagenta, plat::rgb(0, 0, 255)},
                                     {plat::rgb(1, 2, 3), plat::rgb(255, 255, 255), kMagenta}};
    // Created without initial bits, so its contents are undefined until the loop below has set
    // each of the six pixels. The caller receives the bitmap and has to delete it.
    const plat::Hbitmap b = plat::create_bitmap(3, 2, 1, 32, nullptr);
    const plat::Hdc dc = plat::create_compatible_dc(0);
    const plat::Hgdiobj old = plat::select_object(dc, b);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) plat::set_pixel(dc, x, y, px[y][x]);
    }
    // A bitmap can be selected into only one device context at a time, so it is released here
    // before the tests use it elsewhere.
    plat::select_object(dc, old);
    plat::delete_dc(dc);
    return b;
}

// Runs with both values of the keep flag, which must show in the sprite's held field but make no
// difference to the pixels drawn.
TEST(Sprites, TheMaskKeepsTheBackgroundExactlyWhereTheKeyColourWas) {
    for (const bool keep : {true, false}) {
        const plat::Hbitmap source = picture();
        Canvas canvas(kBack);
        ktp::SpritePtr sprite(ktp::create_sprite(canvas.dc(), source, kMagenta, keep));
        // Deleted before drawing, which shows that the sprite has pixels of its own and does not
        // lean on the caller's bitmap.
        plat::delete_object(source);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->held, keep);
        ktp::draw_sprite(sprite.get(), canvas.dc(), 5, 7);
        const plat::Colorref expected[2][3] = {{plat::rgb(255, 0, 0), kBack, plat::rgb(0, 0, 255)},
                                               {plat::rgb(1, 2, 3), plat::rgb(255, 255, 255), kBack}};
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) EXPECT_EQ(plat::get_pixel(canvas.dc(), 5 + x, 7 + y), expected[y][x]) << x << "," << y;
        }
        EXPECT_EQ(plat::get_pixel(canvas.dc(), 8, 7), kBack);  // nothing beyond the picture
        // Height sits in the upper 16 bits and width in the lower, so 3 by 2 gives 131075.
        EXPECT_EQ(ktp::sprite_size(sprite.get()), (2u << 16) | 3u);
    }
}

// Passing kOpaqueSprite in place of a key colour means that no colour is left out, so both magenta
// pixels must reach the canvas.
TEST(Sprites, ColourOneMakesAMasklessSpriteDrawnAsACopy) {
    const plat::Hbitmap source = picture();
    Canvas canvas(kBack);
    ktp::SpritePtr sprite(ktp::create_sprite(canvas.dc(), source, ktp::kOpaqueSprite, false));
    plat::delete_object(source);
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->has_mask);
    ktp::draw_sprite(sprite.get(), canvas.dc(), 0, 0);
    EXPECT_EQ(plat::get_pixel(canvas.dc(), 1, 0), kMagenta);
    EXPECT_EQ(plat::get_pixel(canvas.dc(), 2, 1), kMagenta);
}

// The bounds test includes the width and height themselves: for this 3 by 2 picture (3, 2) still
// hits without a mask, while (4, 0) and (0, 3) miss. With a mask, those extra edge points have no
// opaque pixel and miss as well.
TEST(Sprites, HitsTakeBothBoundsAndOnlyOpaquePixelsUnderAMask) {
    const plat::Hbitmap source = picture();
    ktp::SpritePtr plain(ktp::create_sprite(0, source, ktp::kOpaqueSprite, false));
    ktp::SpritePtr masked(ktp::create_sprite(0, source, kMagenta, true));
    plat::delete_object(source);
    const struct {
        int x, y;
        bool plain, masked;
    } cases[] = {
        {0, 0, true, true},   {1, 0, true, false},  {2, 1, true, false}, {1, 1, true, true},
        {3, 2, true, false},  {3, 0, true, false},  {4, 0, false, false}, {0, 3, false, false},
        {-1, 0, false, false}, {0, -1, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ktp::sprite_hit(plain.get(), c.x, c.y), c.plain) << c.x << "," << c.y;
        EXPECT_EQ(ktp::sprite_hit(masked.get(), c.x, c.y), c.masked) << c.x << "," << c.y;
    }
    EXPECT_FALSE(ktp::sprite_hit(nullptr, 0, 0));
}

// make_mask returns a new one-bit bitmap and also changes the source in place, so a caller that
// needs the original picture must copy it first.
TEST(Sprites, MakeMaskTurnsTheKeyBlackInThePictureAndWhiteInTheMask) {
    const plat::Hbitmap source = picture();
    const plat::Hbitmap mask = ktp::make_mask(0, source, kMagenta);
    ASSERT_TRUE(mask);
    // Rows of a one-bit bitmap are padded to 16 bits here, so the second row starts at byte 2.
    uint8_t bits[8] = {};
    plat::get_bitmap_bits(mask, sizeof bits, bits);
    // 0xE0 keeps the top three bits, one for each pixel from the left, and drops the padding. 0x40
    // is then the middle pixel and 0x20 the right one.
    EXPECT_EQ(bits[0] & 0xE0, 0x40);  // row 0: only (1, 0)
    EXPECT_EQ(bits[2] & 0xE0, 0x20);  // row 1: only (2, 1)
    uint8_t pixels[24] = {};
    plat::get_bitmap_bits(source, sizeof pixels, pixels);
    // Each pixel takes four bytes, so (1, 0) starts at byte 4. Its fourth byte is not a colour and
    // is left out.
    EXPECT_EQ(pixels[4] | pixels[5] | pixels[6], 0);  // (1, 0) black
    // Bytes run blue, green, red, so the red of the first pixel is byte 2.
    EXPECT_EQ(pixels[2], 255);                        // (0, 0) still red
    plat::delete_object(mask);
    plat::delete_object(source);
}

// The pixels the arrow head sets, tip at (10, 10), three lines.
std::set<std::pair<int, int>> triangle_pixels(int direction) {
    Canvas canvas;
    ktp::draw_triangle(canvas.dc(), direction, 10, 10, 3, 0);
    std::set<std::pair<int, int>> set;
    // The 21 by 21 area is centred on the tip, so a head pointing in any direction falls inside
    // it.
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 21; ++x) {
            if (plat::get_pixel(canvas.dc(), x, y) == 0) set.insert({x, y});
        }
    }
    return set;
}

// The line k pixels from the tip runs from 10 - k up to but not including 10 + k, because GDI
// leaves out a line's last point. The three lines therefore set 0, 2 and 4 pixels: the tip itself
// stays blank, and the head reaches one pixel further to one side.
TEST(Sprites, TriangleInEachDirectionLeavesOutTheLineEnds) {
    using P = std::set<std::pair<int, int>>;
    EXPECT_EQ(triangle_pixels(0), (P{{11, 9}, {11, 10}, {12, 8}, {12, 9}, {12, 10}, {12, 11}}));  // left
    EXPECT_EQ(triangle_pixels(1), (P{{9, 11}, {10, 11}, {8, 12}, {9, 12}, {10, 12}, {11, 12}}));  // up
    EXPECT_EQ(triangle_pixels(2), (P{{9, 9}, {9, 10}, {8, 8}, {8, 9}, {8, 10}, {8, 11}}));        // right
    EXPECT_EQ(triangle_pixels(3), (P{{9, 9}, {10, 9}, {8, 8}, {9, 8}, {10, 8}, {11, 8}}));        // down
}

}  // namespace
