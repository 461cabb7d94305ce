// Image lists: strips cut into images, masks from a key colour or a mask bitmap, and what
// drawing leaves on the target.
#include <gtest/gtest.h>
#include <vector>
#include "plat/common_controls.h"
#include "plat/gdi.h"

namespace {

using namespace plat;

const Colorref kKey = rgb(255, 0, 255);
// Occurs nowhere in the strip, so a green pixel on the target is one the drawing left alone.
const Colorref kGreen = rgb(0, 160, 0);
const Colorref kBlue = rgb(0, 0, 200);
const Colorref kRed = rgb(200, 0, 0);

// A strip of two 4 x 4 images: the first all blue, the second red with the key colour in its
// top-left quarter.
Hbitmap make_strip() {
    // Pixels are appended row by row from the top, four bytes each, so a row takes 32 bytes and
    // needs no padding.
    std::vector<uint8_t> bits;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            Colorref c = x < 4 ? kBlue : ((x < 6 && y < 2) ? kKey : kRed);
            // A 32-bit pixel lies in memory as blue, green, red and an unused byte.
            bits.insert(bits.end(), {static_cast<uint8_t>(get_b_value(c)), static_cast<uint8_t>(get_g_value(c)),
                                     static_cast<uint8_t>(get_r_value(c)), 0});
        }
    }
    // The caller owns the bitmap; the fixture deletes it in TearDown.
    return create_bitmap(8, 4, 1, 32, bits.data());
}

// A 10 x 10 green target.
struct Target {
    Hdc dc = create_compatible_dc(0);
    Hbitmap bitmap = 0;
    Hgdiobj old = 0;
    Target() {
        // The bitmap is made to match the screen, not dc: a new memory DC holds a monochrome
        // bitmap, and one compatible with it would have no colours.
        const Hdc screen = get_dc(0);
        bitmap = create_compatible_bitmap(screen, 10, 10);
        release_dc(0, screen);
        old = select_object(dc, bitmap);
        const Hbrush green = create_solid_brush(kGreen);
        fill_rect(dc, Rect{0, 0, 10, 10}, green);
        delete_object(green);
    }
    ~Target() {
        // The old bitmap goes back first, because GDI does not delete a bitmap properly while it
        // is selected into a DC.
        select_object(dc, old);
        delete_object(bitmap);
        delete_dc(dc);
    }
    Colorref at(int x, int y) const { return get_pixel(dc, x, y); }
};

// Owns the strip and one list. TearDown destroys whatever list holds, so a test that makes a
// second list must destroy that one itself.
class ImageLists : public ::testing::Test {
protected:
    void SetUp() override { strip = make_strip(); }
    void TearDown() override {
        delete_object(strip);
        image_list_destroy(list);
    }
    Hbitmap strip = 0;
    Himagelist list = 0;
};

TEST_F(ImageLists, AKeyColourMasksItsExactPixels) {
    list = image_list_create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 2);
    EXPECT_EQ(image_list_add_masked(list, strip, kKey), 0);
    EXPECT_EQ(image_list_add_masked(list, strip, kKey), 2) << "the index of the first image added";
    // The strip is 8 wide and the images 4, so each call adds two; the second goes past the
    // initial room for two and makes the list grow.
    EXPECT_EQ(image_list_get_image_count(list), 4);
    int32_t cx = 0;
    int32_t cy = 0;
    EXPECT_TRUE(image_list_get_icon_size(list, &cx, &cy));
    EXPECT_EQ(cx, 4);
    EXPECT_EQ(cy, 4);

    struct Case {
        const char* name;
        uint32_t style;
        Colorref background;
        Colorref key_pixel;    // what the keyed quarter shows
        Colorref other_pixel;  // what the red part shows
    };
    const Case cases[] = {
        {"transparent by default", ILD_NORMAL, CLR_NONE, kGreen, kRed},
        {"background colour fills", ILD_NORMAL, rgb(255, 255, 0), rgb(255, 255, 0), kRed},
        {"ILD_TRANSPARENT ignores it", ILD_TRANSPARENT, rgb(255, 255, 0), kGreen, kRed},
        {"the mask itself", ILD_MASK, CLR_NONE, rgb(255, 255, 255), rgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case because the list is shared and would otherwise keep the previous
        // case's colour.
        image_list_set_bk_color(list, c.background);
        Target target;
        // Image 1 drawn at 3, 3 covers 3 to 6 both ways. Its keyed quarter is 3 to 4, so 6, 3 and
        // 3, 6 fall in the red, while 2, 2 and 7, 7 lie just outside the corners.
        EXPECT_TRUE(image_list_draw(list, 1, target.dc, 3, 3, c.style));
        EXPECT_EQ(target.at(3, 3), c.key_pixel);
        EXPECT_EQ(target.at(4, 4), c.key_pixel);
        EXPECT_EQ(target.at(6, 3), c.other_pixel);
        EXPECT_EQ(target.at(3, 6), c.other_pixel);
        EXPECT_EQ(target.at(2, 2), kGreen) << "outside the image";
        EXPECT_EQ(target.at(7, 7), kGreen);
    }
}

TEST_F(ImageLists, AnIndexBeyondTheCountDrawsNothing) {
    list = image_list_create(4, 4, ILC_MASK, 1, 1);
    image_list_add_masked(list, strip, kKey);
    Target target;
    // The strip gave images 0 and 1, so 2 is the first index past the end.
    for (int32_t index : {2, -1, 99}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(image_list_draw(list, index, target.dc, 0, 0, ILD_NORMAL));
    }
    EXPECT_EQ(target.at(0, 0), kGreen);
    EXPECT_FALSE(image_list_draw(list + 1000, 0, target.dc, 0, 0, ILD_NORMAL)) << "no such list";
    EXPECT_TRUE(image_list_remove(list, 0));
    EXPECT_EQ(image_list_get_image_count(list), 1);
    // Index -1 removes all images that are left, not the last one.
    EXPECT_TRUE(image_list_remove(list, -1));
    EXPECT_EQ(image_list_get_image_count(list), 0);
}

TEST_F(ImageLists, AMaskBitmapAndAListWithoutMask) {
    // The mask: white (1) is transparent; here the left column of each image.
    std::vector<uint8_t> rows(4 * 2, 0);  // 8 pixels a row, padded to 16 bits
    // Each row is two bytes, the second only padding. 0x88 is 1000 1000 in bits, leftmost pixel
    // first, so pixels 0 and 4 are set: the left column of each image.
    for (int y = 0; y < 4; ++y) rows[static_cast<size_t>(y * 2)] = 0x88;
    const Hbitmap mask = create_bitmap(8, 4, 1, 1, rows.data());
    list = image_list_create(4, 4, ILC_MASK, 2, 2);
    EXPECT_EQ(image_list_add(list, strip, mask), 0);
    Target target;
    image_list_draw(list, 0, target.dc, 0, 0, ILD_NORMAL);
    EXPECT_EQ(target.at(0, 1), kGreen);
    EXPECT_EQ(target.at(1, 1), kBlue);
    delete_object(mask);

    // Kept in a local because the fixture's field still holds the first list.
    const Himagelist plain = image_list_create(4, 4, ILC_COLOR24, 2, 2);
    image_list_add_masked(plain, strip, kKey);
    Target other;
    // Image 1 has the key colour at its top left, the pixel a mask would have left out.
    image_list_draw(plain, 1, other.dc, 0, 0, ILD_NORMAL);
    EXPECT_EQ(other.at(0, 0), kKey) << "a list without mask keeps every pixel";
    image_list_destroy(plain);
}

TEST_F(ImageLists, BlendingMixesInEveryOtherPixel) {
    list = image_list_create(4, 4, ILC_MASK, 2, 2);
    image_list_add_masked(list, strip, kKey);
    Target target;
    // Zero width and height ask for the image's own size. Image 0 has no keyed pixel, so all 16
    // are drawn and half of them, 8, should turn white.
    EXPECT_TRUE(image_list_draw_ex(list, 0, target.dc, 0, 0, 0, 0, CLR_DEFAULT, rgb(255, 255, 255), ILD_BLEND50));
    int white = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) white += target.at(x, y) == rgb(255, 255, 255) ? 1 : 0;
    }
    EXPECT_EQ(white, 8);
    // The count alone would also accept two solid white rows; neighbours in a row must differ too.
    EXPECT_NE(target.at(0, 0), target.at(1, 0));
}

}  // namespace
