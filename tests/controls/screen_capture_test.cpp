// Captures of a window, its client area and a screen rectangle from the windows' images.
#include <gtest/gtest.h>

#include "bitmap_pixels.h"
#include "controls/dib_helpers.h"
#include "controls/screen_capture.h"
#include "gfx_window_fixture.h"
#include "plat/gdi.h"
#include "plat/geometry.h"

namespace {

using namespace gfxtest;

// Takes bitmaps and DIBs of a small marked window and of screen rectangles, then reads sizes and
// single pixels back. The fixture fixes the desktop at 200 by 150 and puts a red and a blue pixel
// in the window, which serve as landmarks for any shift in a capture. Each successful capture is
// owned by the test, which frees it with the call that suits its kind.
plat::Colorref pixel_of(plat::Hbitmap bitmap, int32_t x, int32_t y) { return bitmap_pixel(bitmap, x, y); }

class ScreenCapture : public ::testing::Test {
protected:
    void SetUp() override {
        plat::testing::set_desktop_size(200, 150);
        window = make_window(40, 30);
        const plat::Hdc dc = plat::get_dc(window);
        plat::set_pixel(dc, 5, 6, red);
        // This is the last pixel of a 40 by 30 window, so a capture that falls one short in either
        // direction would miss it.
        plat::set_pixel(dc, 39, 29, blue);
        plat::release_dc(window, dc);
    }
    void TearDown() override {
        plat::destroy_window(window);
        plat::testing::clear_desktop_size();
    }
    plat::Hwnd window = 0;
};

TEST_F(ScreenCapture, WindowAndClientArea) {
    for (int32_t kind : {CAPTURE_WHOLE_WINDOW, CAPTURE_CLIENT_AREA}) {
        const plat::Hbitmap bitmap = window_to_bitmap(window, kind);
        ASSERT_NE(bitmap, 0u) << kind;
        EXPECT_EQ(bitmap_width(bitmap), 40) << kind;   // a popup without frame: both alike
        EXPECT_EQ(bitmap_height(bitmap), 30) << kind;
        EXPECT_EQ(pixel_of(bitmap, 5, 6), red) << kind;
        EXPECT_EQ(pixel_of(bitmap, 39, 29), blue) << kind;
        EXPECT_EQ(pixel_of(bitmap, 6, 6), white) << kind;
        plat::delete_object(bitmap);
    }
    Dib dib = window_to_dib(window, CAPTURE_CLIENT_AREA);
    ASSERT_FALSE(dib.empty());
    EXPECT_EQ(dib_width(dib.bytes), 40);
    EXPECT_EQ(dib_height(dib.bytes), 30);
    dib_free(dib);
    // A kind the capture does not know and a handle that names no window both give 0 instead of a
    // blank picture.
    EXPECT_EQ(window_to_bitmap(window, 3), 0u);
    EXPECT_EQ(window_to_bitmap(0xDEAD, CAPTURE_CLIENT_AREA), 0u);
}

TEST_F(ScreenCapture, ScreenRectanglesAreClippedToTheScreen) {
    // The first rectangle has no width and the second runs backwards, from 10 to 5; neither yields
    // a capture.
    EXPECT_EQ(screen_to_bitmap(plat::Rect{10, 10, 10, 40}), 0u);
    EXPECT_TRUE(screen_to_dib(plat::Rect{10, 10, 5, 40}).empty());

    // The part left of and above the screen is cut off, so -10..50 by -10..40 becomes 50 by 40.
    // Pixels then count from the screen's corner, which is why the red mark is still at 5, 6.
    const plat::Hbitmap corner = screen_to_bitmap(plat::Rect{-10, -10, 50, 40});
    ASSERT_NE(corner, 0u);
    EXPECT_EQ(bitmap_width(corner), 50);
    EXPECT_EQ(bitmap_height(corner), 40);
    EXPECT_EQ(pixel_of(corner, 5, 6), red);
    EXPECT_EQ(pixel_of(corner, 39, 29), blue);
    plat::delete_object(corner);

    // Cut at the other side, 190..260 ends at 200 and 140..200 ends at 150, which leaves 10 by 10.
    const plat::Hbitmap edge = screen_to_bitmap(plat::Rect{190, 140, 260, 200});
    ASSERT_NE(edge, 0u);
    EXPECT_EQ(bitmap_width(edge), 10);
    EXPECT_EQ(bitmap_height(edge), 10);
    plat::delete_object(edge);

    Dib dib = screen_to_dib(plat::Rect{0, 0, 20, 20});
    ASSERT_FALSE(dib.empty());
    EXPECT_EQ(dib_width(dib.bytes), 20);
    dib_free(dib);
}

TEST_F(ScreenCapture, ChildWindowsShowInTheirParentsCapture) {
    const plat::Hwnd child = plat::create_window(0, "GfxTestWindow", "", plat::WS_CHILD | plat::WS_VISIBLE, 20, 10, 10,
                                                 10, window, 1, nullptr);
    ASSERT_NE(child, 0u);
    // The green goes into the child's own device context and not the parent's, so it can appear in
    // the captures below only if they include child windows.
    const plat::Hdc dc = plat::get_dc(child);
    const plat::Hbrush brush = plat::create_solid_brush(green);
    plat::fill_rect(dc, plat::Rect{0, 0, 10, 10}, brush);
    plat::delete_object(brush);
    plat::release_dc(child, dc);

    const plat::Hbitmap client = window_to_bitmap(window, CAPTURE_CLIENT_AREA);
    ASSERT_NE(client, 0u);
    // The child covers x 20 to 29 and y 10 to 19, so this point lies inside it, while the red mark
    // lies outside and must remain.
    EXPECT_EQ(pixel_of(client, 25, 15), green);
    EXPECT_EQ(pixel_of(client, 5, 6), red);
    plat::delete_object(client);

    // A screen capture starts from a rectangle and not from a window, so it is checked for child
    // windows separately.
    const plat::Hbitmap screen = screen_to_bitmap(plat::Rect{0, 0, 40, 30});
    ASSERT_NE(screen, 0u);
    EXPECT_EQ(pixel_of(screen, 25, 15), green);
    plat::delete_object(screen);
}

}  // namespace
