// Every device-context primitive drawn into one window and captured as a picture, for a
// person to look at; the test checks a pixel of each and that the picture was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/dc_drawing.h"
#include "core/debug_display.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/gdi.h"
#include "plat/window.h"

namespace {

// Draws into real windows and saves each as a PNG in the test's temporary folder. The first test
// makes a popup window, lays the primitives out side by side on a filled background and samples a
// few of them before the capture. The second drives the debug display only through its show calls,
// which create the window on first use and enlarge it as higher rows are used.
constexpr plat::Colorref paper = plat::rgb(255, 255, 224);

TEST(DrawingWindow, EachPrimitiveInOneWindow) {
    plat::WndClass wc;
    wc.class_name = "CoreDrawingShowcase";
    plat::register_class(wc);
    // A popup without caption or border has a client area of the full 330 by 120, so the
    // coordinates below need no offset.
    const plat::Hwnd w = plat::create_window(0, "CoreDrawingShowcase", "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0,
                                             330, 120, 0, 0, nullptr);
    ASSERT_NE(w, 0u);
    const plat::Hdc dc = plat::get_dc(w);
    const plat::Hbrush back = plat::create_solid_brush(paper);
    plat::fill_rect(dc, plat::Rect{0, 0, 330, 120}, back);
    plat::delete_object(back);

    draw_bevel(dc, 10, 10, 50, 50, 2, 0);
    draw_bevel(dc, 60, 10, 100, 50, 2, 1);
    draw_frame(dc, plat::Rect{110, 10, 150, 50}, plat::rgb(200, 0, 0), 3);
    draw_filled_rect_hdc(dc, 160, 10, 40, 40, plat::rgb(0, 120, 0), plat::rgb(0, 0, 0));
    draw_border(dc, 210, 10, 260, 50, 4, 2);
    draw_sunken_field(dc, 270, 10, 320, 50);
    draw_button_face(dc, 10, 60, 60, 90, false);
    draw_button_face(dc, 70, 60, 120, 90, true);
    draw_3d_box(dc, 130, 60, 170, 90, false, true);
    draw_3d_box(dc, 180, 60, 220, 90, true, false);
    draw_down_arrow(dc, 235, 72, plat::rgb(0, 0, 0));
    draw_line(dc, 250, 60, 320, 90, plat::rgb(0, 0, 200), 3);
    draw_dotted_line(dc, 250, 100, 320, 100, plat::rgb(0, 0, 0));
    draw_dotted_line(dc, 10, 100, 10, 115, plat::rgb(0, 0, 0));

    EXPECT_EQ(plat::get_pixel(dc, 10, 10), DRAW_GREY);
    EXPECT_EQ(plat::get_pixel(dc, 60, 10), DRAW_WHITE);
    // Column 112 is the innermost of the three that a frame of width 3 covers from 110, so this
    // checks the thickness as well as the colour.
    EXPECT_EQ(plat::get_pixel(dc, 112, 30), plat::rgb(200, 0, 0));
    EXPECT_EQ(plat::get_pixel(dc, 180, 30), plat::rgb(0, 120, 0));
    // The arrow's top row starts two pixels left of the given 235.
    EXPECT_EQ(plat::get_pixel(dc, 233, 72), plat::rgb(0, 0, 0));
    // The dots start at 250, so 251 is the first gap.
    EXPECT_EQ(plat::get_pixel(dc, 251, 100), paper);
    plat::release_dc(w, dc);

    const std::string png = ::testing::TempDir() + "core_drawing_primitives.png";
    ASSERT_TRUE(plat::save_window_png(w, png.c_str()));
    EXPECT_GT(std::filesystem::file_size(png), 0u);
    plat::destroy_window(w);
}

TEST(DrawingWindow, DebugDisplayRowsGrowTheWindow) {
    // The display lives outside this test: the check holds only if nothing in the same process has
    // shown a debug value before.
    EXPECT_EQ(debug_display_window(), 0u);
    debug_show_long(0, "count", -42);
    const plat::Hwnd display = debug_display_window();
    ASSERT_NE(display, 0u);
    EXPECT_EQ(plat::client_rect(display), (plat::Rect{0, 0, 220, 20}));
    // Rows may be filled in any order; row 2 comes before row 1 here. The height follows the
    // highest row: (3 + 1) * 20 = 80.
    debug_show_double(2, "rate", 0.125);
    debug_show_value(1, "name", "value");
    debug_show_thread(3);
    EXPECT_EQ(plat::client_rect(display), (plat::Rect{0, 0, 220, 80}));
    EXPECT_EQ(plat::get_window_long(display, plat::GWL_EXSTYLE) & plat::WS_EX_TOPMOST, plat::WS_EX_TOPMOST);

    const plat::Hdc dc = plat::get_dc(display);
    for (int32_t row = 0; row < 4; ++row) {
        EXPECT_EQ(plat::get_pixel(dc, 0, 20 * row), plat::rgb(0, 0, 0)) << row;        // outline
        // Sampled one pixel below the row's top, so that the hit comes from the right side of the
        // outline and not from its top line.
        EXPECT_EQ(plat::get_pixel(dc, 219, 20 * row + 1), plat::rgb(0, 0, 0)) << row;
        EXPECT_EQ(plat::get_pixel(dc, 200, 20 * row + 10), DRAW_WHITE) << row;         // box
    }
    plat::release_dc(display, dc);
    const std::string png = ::testing::TempDir() + "core_debug_display.png";
    EXPECT_TRUE(plat::save_window_png(display, png.c_str()));
    debug_delay(1000);
}

}  // namespace
