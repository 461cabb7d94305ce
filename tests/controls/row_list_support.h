#pragma once
// Helpers for the list windows' tests: sizing a list to a whole number of rows, counting
// what its scroll bar sends, and finding ink in a row band.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/row_list.h"
#include "plat/controls.h"
#include "plat/gdi.h"
#include "plat/input.h"
#include "plat/window.h"

namespace listtest {

// Sizes the list so that its client area holds exactly `rows` rows.
inline void size_for_rows(CRowList& list, int32_t rows, int32_t width) {
    const plat::Rect outer = plat::window_rect(list.hwnd());
    const plat::Rect inner = plat::client_rect(list.hwnd());
    const int32_t frame = outer.height() - inner.height();
    plat::move_window(list.hwnd(), 5, 5, width, rows * list.row_height() + frame);
}

// Counts the WM_VSCROLL messages the list receives while it lives in a test.
class VScrollCounter {
public:
    explicit VScrollCounter(plat::Hwnd list) : m_list(list) {
        s_count = 0;
        s_previous = plat::set_window_proc(list, &VScrollCounter::proc);
    }
    ~VScrollCounter() {
        if (plat::is_window(m_list)) plat::set_window_proc(m_list, s_previous);
    }
    VScrollCounter(const VScrollCounter&) = delete;
    VScrollCounter& operator=(const VScrollCounter&) = delete;
    int count() const { return s_count; }
    // A click on the bar's lower arrow, as a user makes it.
    void click_down_arrow() const {
        const plat::Rect c = plat::client_rect(m_list);
        plat::testing::click(m_list, plat::Point{c.right + 8, c.bottom - 6});
    }
    // Whether the bar takes a click: a bar without room to move takes none whether enabled or
    // not, so the probe gives it room for the click and puts its range back afterwards.
    bool takes_input() {
        int32_t low = 0, high = 0;
        plat::get_scroll_range(m_list, plat::SB_VERT, &low, &high);
        const int32_t pos = plat::get_scroll_pos(m_list, plat::SB_VERT);
        plat::set_scroll_range(m_list, plat::SB_VERT, 0, 5, false);
        const int before = s_count;
        click_down_arrow();
        plat::set_scroll_range(m_list, plat::SB_VERT, low, high, false);
        plat::set_scroll_pos(m_list, plat::SB_VERT, pos, false);
        return s_count > before;
    }

private:
    static plat::LResult proc(plat::Hwnd h, plat::Uint m, plat::WParam w, plat::LParam l) {
        if (m == plat::WM_VSCROLL) ++s_count;
        return plat::call_window_proc(s_previous, h, m, w, l);
    }
    inline static int s_count = 0;
    inline static plat::WndProc s_previous = nullptr;
    plat::Hwnd m_list;
};

// Whether any pixel of the window's band x0..x1, y0..y1 differs from `back`.
inline bool ink_in(plat::Hwnd window, int32_t x0, int32_t y0, int32_t x1, int32_t y1, plat::Colorref back) {
    const plat::Hdc dc = plat::get_dc(window);
    bool found = false;
    for (int32_t y = y0; y < y1 && !found; ++y)
        for (int32_t x = x0; x < x1 && !found; ++x) found = plat::get_pixel(dc, x, y) != back;
    plat::release_dc(window, dc);
    return found;
}

}  // namespace listtest
