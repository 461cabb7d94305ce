// Capturing a window's client area as it shows, with its children's own images laid in.
#include <gtest/gtest.h>
#include "plat/capture.h"
#include "plat/gdi.h"
#include "window_test_util.h"

using namespace plat;

namespace {

class WindowCapture : public wintest::WindowTest {};

void fill(Hwnd hwnd, Colorref color) {
    const Hdc dc = get_dc(hwnd);
    const Hbrush brush = create_solid_brush(color);
    // The rectangle is larger than every window used here, and drawing is clipped to the client
    // area, so the whole window is filled.
    fill_rect(dc, Rect{0, 0, 1000, 1000}, brush);
    delete_object(brush);
    release_dc(hwnd, dc);
}

Colorref pixel_of(Hbitmap bitmap, int32_t x, int32_t y) {
    const Hdc dc = create_compatible_dc(0);
    const Hgdiobj previous = select_object(dc, bitmap);
    const Colorref c = get_pixel(dc, x, y);
    // The bitmap is selected out before the context goes, so that the caller can select it into
    // another context or delete it.
    select_object(dc, previous);
    delete_dc(dc);
    return c;
}

TEST_F(WindowCapture, TheClientAreaComesWithItsVisibleChildren) {
    const Hwnd top = wintest::make_top(nullptr, WS_POPUP | WS_VISIBLE, 120, 80);
    const Hwnd shown = wintest::make_child(top, 1, nullptr, 10, 10, 30, 20);
    // Positions count from the parent's client area: 5, 5 inside a child at 10, 10 puts this
    // window at 15 to 24 in top, where the point 17, 17 is probed.
    const Hwnd nested = wintest::make_child(shown, 2, nullptr, 5, 5, 10, 10);
    const Hwnd hidden = wintest::make_child(top, 3, nullptr, 60, 10, 30, 20, 0);
    fill(top, rgb(255, 255, 255));
    fill(shown, rgb(255, 0, 0));
    fill(nested, rgb(0, 0, 255));
    fill(hidden, rgb(0, 255, 0));

    const Hbitmap bitmap = capture_client_bitmap(top);
    ASSERT_NE(bitmap, 0u);
    BitmapInfo info;
    ASSERT_TRUE(get_object(bitmap, info));
    EXPECT_EQ(info.width, 120);
    EXPECT_EQ(info.height, 80);
    EXPECT_EQ(pixel_of(bitmap, 2, 2), rgb(255, 255, 255));
    EXPECT_EQ(pixel_of(bitmap, 12, 12), rgb(255, 0, 0));
    EXPECT_EQ(pixel_of(bitmap, 17, 17), rgb(0, 0, 255)) << "a grandchild too";
    EXPECT_EQ(pixel_of(bitmap, 70, 15), rgb(255, 255, 255)) << "hidden children are not shown";
    delete_object(bitmap);

    // The picture starts at the child's own client corner, so the nested window begins at 5, 5 and
    // the point 6, 6 is blue.
    const Hbitmap child = capture_client_bitmap(shown);
    ASSERT_NE(child, 0u);
    EXPECT_EQ(pixel_of(child, 0, 0), rgb(255, 0, 0));
    EXPECT_EQ(pixel_of(child, 6, 6), rgb(0, 0, 255));
    delete_object(child);

    destroy_window(top);
    EXPECT_EQ(capture_client_bitmap(top), 0u);
}

}  // namespace
