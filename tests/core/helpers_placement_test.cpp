// Window placement on the desktop and over dialog items, and numbers as window texts.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/window_helpers.h"
#include "plat/geometry.h"
#include "plat/window.h"

namespace {

// Gives each test a desktop of fixed size, 1024 x 768, so expected positions can be worked out by
// hand, and registers the window class that popup() and child() name when they create windows.
// Popups are collected as they are made and destroyed in TearDown.
class Placement : public ::testing::Test {
protected:
    void SetUp() override {
        plat::testing::set_desktop_size(1024, 768);
        plat::WndClass wc;
        wc.class_name = "CorePlacementTest";
        plat::register_class(wc);
    }
    void TearDown() override {
        for (plat::Hwnd w : m_windows) {
            plat::destroy_window(w);
        }
        // Undoes the size from SetUp, or the one a test set for itself as Centring does, so that
        // it does not reach tests run later in the same process.
        plat::testing::clear_desktop_size();
    }
    plat::Hwnd popup(int32_t x, int32_t y, int32_t w, int32_t h) {
        const plat::Hwnd hwnd = plat::create_window(0, "CorePlacementTest", "", plat::WS_POPUP, x, y, w, h, 0, 0, nullptr);
        m_windows.push_back(hwnd);
        return hwnd;
    }
    plat::Hwnd child(plat::Hwnd parent, uint32_t id, int32_t x, int32_t y, int32_t w, int32_t h) {
        return plat::create_window(0, "CorePlacementTest", "", plat::WS_CHILD, x, y, w, h, parent, id, nullptr);
    }

private:
    std::vector<plat::Hwnd> m_windows;
};

TEST_F(Placement, Centring) {
    const plat::Hwnd w = popup(5, 5, 201, 101);
    // The odd sizes pin the rounding: desktop and window are halved separately. Halving the
    // difference instead, (1024 - 201) / 2, would give 411 and not 412.
    center_window(w);
    EXPECT_EQ(plat::window_rect(w), (plat::Rect{412, 334, 613, 435}));   // 512 - 100, 384 - 50
    center_window_offset(w, 10, -20);
    EXPECT_EQ(plat::window_rect(w), (plat::Rect{422, 314, 623, 415}));

    // 400 - 100 = 300 and 300 - 50 = 250: the desktop size is taken at each call, not kept from
    // the first one.
    plat::testing::set_desktop_size(800, 600);
    center_window(w);
    EXPECT_EQ(plat::window_rect(w).left, 300);
    EXPECT_EQ(plat::window_rect(w).top, 250);
}

// The normal place is the anchor's left edge and its bottom less 2, here 120 - 2 = 118. Each axis
// switches on its own when the window would pass the desktop's edge: 900 + 150 passes 1024, so x
// becomes 1000 - 150 - 1 = 849. Ending exactly on the edge still fits, as 18 + 750 = 768 shows.
TEST_F(Placement, PlaceBelowAtEachDesktopEdge) {
    const struct {
        const char* where;
        plat::Rect anchor;
        int32_t w;
        int32_t h;
        int32_t x;
        int32_t y;
    } cases[] = {
        {"room below and right", {100, 100, 180, 120}, 150, 60, 100, 118},
        {"right edge", {900, 100, 1000, 120}, 150, 60, 849, 118},   // anchor right - width - 1
        {"bottom edge", {100, 700, 180, 720}, 150, 60, 100, 642},   // anchor top - height + 2
        {"corner", {950, 720, 1010, 740}, 100, 80, 909, 642},
        {"exactly fits", {0, 0, 50, 20}, 1024, 750, 0, 18},
    };
    for (const auto& c : cases) {
        const plat::Hwnd anchor = popup(c.anchor.left, c.anchor.top, c.anchor.width(), c.anchor.height());
        const plat::Hwnd w = popup(0, 0, c.w, c.h);
        place_below(anchor, w);
        const plat::Rect r = plat::window_rect(w);
        EXPECT_EQ(r.left, c.x) << c.where;
        EXPECT_EQ(r.top, c.y) << c.where;
        EXPECT_EQ(r.width(), c.w) << c.where;
        EXPECT_EQ(r.height(), c.h) << c.where;
    }
}

TEST_F(Placement, OverADialogItem) {
    const plat::Hwnd dialog = popup(200, 150, 300, 200);
    child(dialog, 1001, 30, 40, 120, 24);
    // Starts at a place and size unlike the item's, so the values checked below can only come from
    // place_over_item.
    const plat::Hwnd cover = child(dialog, 2000, 0, 0, 10, 10);
    plat::Rect r;
    ASSERT_TRUE(item_rect(dialog, 1001, r));
    // Relative to the dialog, not to the desktop, where the dialog stands at 200, 150.
    EXPECT_EQ(r, (plat::Rect{30, 40, 150, 64}));
    EXPECT_FALSE(item_rect(dialog, 4242, r));
    place_over_item(dialog, cover, 1001);
    plat::Point origin{0, 0};
    // Turns the cover's own corner into dialog coordinates, which gives its position inside its
    // parent.
    plat::map_window_points(cover, dialog, &origin, 1);
    EXPECT_EQ(origin.x, 30);
    EXPECT_EQ(origin.y, 40);
    EXPECT_EQ(plat::client_rect(cover), (plat::Rect{0, 0, 120, 24}));
}

TEST_F(Placement, NumbersAsWindowTexts) {
    const plat::Hwnd w = popup(0, 0, 10, 10);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, and a minus sign is
    // applied only after the literal is read.
    set_window_long(w, -2147483647 - 1);
    EXPECT_EQ(plat::get_window_text(w), "-2147483648");
    set_window_short(w, int16_t{-32768});
    EXPECT_EQ(plat::get_window_text(w), "-32768");
    set_window_float(w, 0.125f);   // an exact half: away from zero
    EXPECT_EQ(plat::get_window_text(w), "0.13");
    set_window_float(w, -3.0f);
    EXPECT_EQ(plat::get_window_text(w), "-3.00");
}

// Global because a window procedure is a plain function and cannot carry a test's state. The order
// of sending is kept.
std::vector<std::pair<plat::Hwnd, plat::WParam>> g_fonts_sent;

plat::LResult record_font(plat::Hwnd hwnd, plat::Uint message, plat::WParam wparam, plat::LParam lparam) {
    if (message == plat::WM_SETFONT) {
        g_fonts_sent.emplace_back(hwnd, wparam);
        EXPECT_EQ(lparam, 0);   // no redraw
    }
    return plat::def_window_proc(hwnd, message, wparam, lparam);
}

TEST_F(Placement, ChildrenFontReachesEveryDescendant) {
    const plat::Hwnd dialog = popup(0, 0, 100, 100);
    const plat::Hwnd a = child(dialog, 1, 0, 0, 10, 10);
    const plat::Hwnd b = child(dialog, 2, 0, 0, 10, 10);
    const plat::Hwnd c = child(a, 3, 0, 0, 5, 5);
    // The dialog is watched too, so a font sent to it would show up in the list and fail the test.
    for (plat::Hwnd w : {dialog, a, b, c}) {
        plat::set_window_proc(w, &record_font);
    }
    g_fonts_sent.clear();
    set_children_font(dialog, 77);
    // Depth first: a, then its child c, then b. The dialog itself gets nothing.
    const std::vector<std::pair<plat::Hwnd, plat::WParam>> expected = {{a, 77}, {c, 77}, {b, 77}};
    EXPECT_EQ(g_fonts_sent, expected);
}

}  // namespace
