#pragma once
// A visible parent standing in for the pane panel, the shared fonts, and pixel reads of a
// pane's backing image, for tests that put panes on screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "controls/gfx_context.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/window.h"

namespace panetest {

// Every pixel of the window's client area, row by row, as it shows now.
inline std::vector<plat::Colorref> window_pixels(plat::Hwnd window) {
    plat::Rect client{};
    plat::get_client_rect(window, &client);
    std::vector<plat::Colorref> all;
    const plat::Hdc dc = plat::get_dc(window);
    for (int32_t y = 0; y < client.bottom; ++y)
        for (int32_t x = 0; x < client.right; ++x) all.push_back(plat::get_pixel(dc, x, y));
    plat::release_dc(window, dc);
    return all;
}

class PaneWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
        plat::WndClass wc;
        wc.class_name = "PaneTestParent";
        plat::register_class(wc);
        parent = plat::create_window(0, "PaneTestParent", "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 125, 400, 0, 0,
                                     nullptr);
        ASSERT_NE(parent, 0u);
    }
    void TearDown() override {
        if (gfx_current()) gfx_release_context(gfx_current());
        plat::destroy_window(parent);
        gfx_delete_fonts();
    }

    static std::vector<plat::Colorref> pixels(plat::Hwnd window) { return window_pixels(window); }

    static plat::Colorref pixel(plat::Hwnd window, int32_t x, int32_t y) {
        const plat::Hdc dc = plat::get_dc(window);
        const plat::Colorref c = plat::get_pixel(dc, x, y);
        plat::release_dc(window, dc);
        return c;
    }

    // A whole paint, now.
    static void repaint(plat::Hwnd window) {
        plat::invalidate_rect(window, nullptr, true);
        plat::update_window(window);
    }

    static plat::Rect place_in_parent(plat::Hwnd window) {
        plat::Rect r{};
        plat::get_window_rect(window, &r);
        plat::Point origin{0, 0};
        plat::client_to_screen(plat::get_parent(window), &origin);
        return plat::Rect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
    }

    plat::Hwnd parent = 0;
};

}  // namespace panetest
