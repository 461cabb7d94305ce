// A menu bar and an open popup with every kind of item, saved as menu_bar.png and
// menu_popup.png in the working folder to be looked at.
#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include "menu_test_util.h"
#include "plat/app.h"
#include "plat/menu.h"
#include "plat/window.h"
#include "window_test_util.h"

using namespace plat;
using namespace menutest;

namespace {

// Draws a menu bar and a tracked popup into PNG files and checks a few pixels of each. The bar can
// be saved straight from the frame, but the popup exists only while track_popup_menu runs, so the
// picture is taken by a hook that fires when the menu opens. The hook leaves its results in locals
// of the test, which are checked once the loop has ended.
class MenuShowcase : public wintest::WindowTest {};

bool has_colour(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) return true;
        }
    }
    return false;
}

TEST_F(MenuShowcase, BarAndOpenPopupSavedAsPng) {
    FrameWithView w;
    ASSERT_TRUE(set_menu(w.hwnd, load_menu(2)));
    ASSERT_TRUE(plat::testing::save_menu_bar_png(w.hwnd, "menu_bar.png"));
    const QImage bar(QStringLiteral("menu_bar.png"));
    EXPECT_EQ(bar.height(), 19);
    EXPECT_EQ(bar.pixelColor(bar.width() - 2, 10), QColor(192, 192, 192)) << "the button face";

    const Hmenu popup = create_popup_menu();
    append_menu(popup, MF_STRING, ID_PLAIN, "&Plain item\tCtrl+P");
    append_menu(popup, MF_STRING | MF_CHECKED, ID_VIEWS, "&Checked item");
    // Neither message map has an entry for ID_NOBODY, so the item is added without a grey flag and
    // its state depends on the missing handler.
    append_menu(popup, MF_STRING, ID_NOBODY, "Disabled (no handler)");
    append_menu(popup, MF_SEPARATOR, 0, nullptr);
    append_menu(popup, MF_STRING, ID_GREYED, "Salt && pepper,   three blanks");
    const Hmenu more = create_popup_menu();
    append_menu(more, MF_STRING, ID_PLAIN, "Deeper");
    append_menu(popup, MF_POPUP, more, "&More");

    bool saved = false;
    int highlight = -1;
    bool done = false;
    defer_to_outer_loop([&] {
        // The hook has to be in place before track_popup_menu is called, because done is set only
        // after that call returns.
        plat::testing::when_menu_opens([&] {
            plat::testing::key_press(VK_DOWN);
            highlight = plat::testing::open_menu_highlight();
            saved = plat::testing::save_open_menu_png("menu_popup.png");
            // Closing the menu from inside the hook lets track_popup_menu return; otherwise
            // run_until would keep waiting for done.
            end_menu();
        });
        track_popup_menu(popup, 0, 60, 60, w.hwnd);
        done = true;
    });
    run_until([&] { return done; });
    ASSERT_TRUE(saved);
    // One press of the down key selects the first item, index 0; the initial -1 would mean that
    // the hook never ran.
    EXPECT_EQ(highlight, 0);
    const QImage shot(QStringLiteral("menu_popup.png"));
    EXPECT_TRUE(has_colour(shot, QColor(0, 0, 128))) << "the highlighted item in navy";
    EXPECT_TRUE(has_colour(shot, QColor(192, 192, 192)));
    EXPECT_FALSE(plat::testing::save_open_menu_png("closed.png")) << "no popup open";
    destroy_menu(popup);
}

}  // namespace
