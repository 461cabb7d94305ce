#pragma once
// A white popup window with the shared fonts made, for tests that draw through the shared
// context and read the window's pixels back. Nothing is left bound or open afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "controls/gfx_context.h"
#include "plat/gdi.h"
#include "plat/window.h"

namespace gfxtest {

constexpr plat::Colorref white = plat::rgb(255, 255, 255);
constexpr plat::Colorref black = plat::rgb(0, 0, 0);
constexpr plat::Colorref grey = plat::rgb(128, 128, 128);
constexpr plat::Colorref silver = plat::rgb(192, 192, 192);
constexpr plat::Colorref red = plat::rgb(255, 0, 0);
constexpr plat::Colorref blue = plat::rgb(0, 0, 255);
constexpr plat::Colorref green = plat::rgb(0, 255, 0);

inline plat::Hwnd make_window(int32_t width, int32_t height) {
    static bool registered = false;
    if (!registered) {
        plat::WndClass wc;
        wc.class_name = "GfxTestWindow";
        plat::register_class(wc);
        registered = true;
    }
    const plat::Hwnd w = plat::create_window(0, "GfxTestWindow", "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, width,
                                             height, 0, 0, nullptr);
    const plat::Hdc dc = plat::get_dc(w);
    const plat::Hbrush back = plat::create_solid_brush(white);
    plat::fill_rect(dc, plat::Rect{0, 0, width, height}, back);
    plat::delete_object(back);
    plat::release_dc(w, dc);
    return w;
}

class GfxWindowTest : public ::testing::Test {
protected:
    static constexpr int32_t width = 160;
    static constexpr int32_t height = 100;

    void SetUp() override {
        gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
        window = make_window(width, height);
        ASSERT_NE(window, 0u);
    }
    void TearDown() override {
        if (gfx_current()) gfx_release_context(gfx_current());
        plat::destroy_window(window);
        gfx_delete_fonts();
    }

    // Binds the context to the test window.
    GfxContext* bind() { return gfx_use_window(window); }

    plat::Colorref at(int32_t x, int32_t y) const {
        const plat::Hdc dc = plat::get_dc(window);
        const plat::Colorref c = plat::get_pixel(dc, x, y);
        plat::release_dc(window, dc);
        return c;
    }

    // The smallest rectangle holding every pixel that passes the test (empty when none does).
    template <class Test>
    plat::Rect box_where(Test test) const {
        const plat::Hdc dc = plat::get_dc(window);
        plat::Rect box{width, height, 0, 0};
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                if (test(plat::get_pixel(dc, x, y))) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        plat::release_dc(window, dc);
        return box.right == 0 ? plat::Rect{} : box;
    }
    plat::Rect box_of(plat::Colorref color) const {
        return box_where([color](plat::Colorref c) { return c == color; });
    }
    // Every pixel that is neither of the two colours: the ink of a text on a bar.
    plat::Rect box_of_other(plat::Colorref a, plat::Colorref b) const {
        return box_where([a, b](plat::Colorref c) { return c != a && c != b; });
    }

    plat::Hwnd window = 0;
};

}  // namespace gfxtest
