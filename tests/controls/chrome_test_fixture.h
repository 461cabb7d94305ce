#pragma once
// A top-level window that records the button commands (0x40C) reaching it, the shared fonts,
// and pixel reads of any window; for the toolbar, button and status line tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "controls/gfx_context.h"
#include "controls/image_button.h"
#include "plat/app.h"
#include "plat/gdi.h"
#include "plat/window.h"

namespace chrometest {

constexpr plat::Colorref black = plat::rgb(0, 0, 0);
constexpr plat::Colorref white = plat::rgb(255, 255, 255);
constexpr plat::Colorref grey = plat::rgb(128, 128, 128);
constexpr plat::Colorref silver = plat::rgb(192, 192, 192);

struct Command {
    plat::WParam wparam;
    plat::LParam lparam;
};

class RecordingParent : public plat::Wnd {
public:
    std::vector<Command> commands;
    plat::LResult answer = 0;

    plat::LResult window_proc(plat::Uint message, plat::WParam w, plat::LParam l) override {
        if (message == WM_BUTTON_COMMAND) {
            commands.push_back(Command{w, l});
            return answer;
        }
        return plat::Wnd::window_proc(message, w, l);
    }
};

inline plat::Colorref pixel(plat::Hwnd window, int32_t x, int32_t y) {
    const plat::Hdc dc = plat::get_dc(window);
    const plat::Colorref c = plat::get_pixel(dc, x, y);
    plat::release_dc(window, dc);
    return c;
}

// The smallest rectangle of the window's client area holding every pixel of the colour.
inline plat::Rect box_of(plat::Hwnd window, plat::Colorref color, const plat::Rect& within) {
    const plat::Hdc dc = plat::get_dc(window);
    plat::Rect box{within.right, within.bottom, within.left, within.top};
    for (int32_t y = within.top; y < within.bottom; ++y)
        for (int32_t x = within.left; x < within.right; ++x)
            if (plat::get_pixel(dc, x, y) == color) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    plat::release_dc(window, dc);
    return box.right <= box.left ? plat::Rect{} : box;
}

class ChromeTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
        plat::WndClass wc;
        wc.class_name = "ChromeTestParent";
        wc.background = plat::get_sys_color_brush(plat::COLOR_BTNFACE);
        plat::register_class(wc);
        top = plat::create_window(0, "ChromeTestParent", "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 400, 160, 0, 0,
                                  &parent);
        ASSERT_NE(top, 0u);
    }
    void TearDown() override {
        plat::destroy_window(top);
        plat::testing::process_pending();
        gfx_delete_fonts();
    }

    // Serves what was posted and answers the commands the parent received since last asked.
    std::vector<Command> take_commands() {
        plat::testing::process_pending();
        std::vector<Command> out;
        out.swap(parent.commands);
        return out;
    }

    RecordingParent parent;
    plat::Hwnd top = 0;
};

}  // namespace chrometest
