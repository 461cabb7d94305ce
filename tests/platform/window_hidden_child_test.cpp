// A child made without WS_VISIBLE stays hidden when its parent shows, on screen and in a
// picture of the parent, until show_window shows it.
#include <gtest/gtest.h>
#include <QImage>
#include <string>
#include "plat/capture.h"
#include "plat/gdi.h"
#include "plat/window.h"

namespace {

TEST(HiddenChild, StaysHiddenWhenItsParentShowsUntilShownItself) {
    plat::WndClass wc;
    wc.class_name = "HiddenChildParent";
    // The white background makes a hidden child detectable: a point stays white where no button is
    // drawn over the parent.
    wc.background = plat::get_stock_object(plat::WHITE_BRUSH);
    ASSERT_TRUE(plat::register_class(wc));
    const plat::Hwnd parent =
        plat::create_window(0, "HiddenChildParent", "", plat::WS_POPUP, 0, 0, 200, 60, 0, 0, nullptr);
    plat::create_window(0, "BUTTON", "Hidden", plat::WS_CHILD, 10, 10, 80, 30, parent, 1, nullptr);
    plat::create_window(0, "BUTTON", "Shown", plat::WS_CHILD | plat::WS_VISIBLE, 110, 10, 80, 30, parent, 2, nullptr);
    plat::show_window(parent, plat::SW_SHOW);

    const std::string png = std::string(::testing::TempDir()) + "hidden_child.png";
    // Each call saves a new picture, so the same helper shows the state before and after
    // show_window.
    auto white_at = [&](int x, int y) {
        EXPECT_TRUE(plat::save_window_png(parent, png.c_str()));
        return QImage(QString::fromStdString(png)).pixel(x, y) == qRgb(255, 255, 255);
    };
    // The hidden button would cover 10 to 89 across and 10 to 39 down, so this point lies in its
    // middle; 111, 11 is just inside the shown one.
    EXPECT_TRUE(white_at(50, 25));
    EXPECT_FALSE(white_at(111, 11));
    plat::show_window(plat::get_dlg_item(parent, 1), plat::SW_SHOW);
    EXPECT_FALSE(white_at(11, 11));
    plat::destroy_window(parent);
}

}  // namespace
