#pragma once
// Reading back what a bound graph window shows: its pixels after a paint, and its picture saved
// for looking at.
#include <string>
#include "graph_window.h"
#include "plat/capture.h"
#include "plat/gdi.h"

namespace graphtest {

// The window painted now and its pixel read back through a context of the window.
inline plat::Colorref pixel_of(plat::Hwnd hwnd, int x, int y) {
    const plat::Hdc dc = plat::get_dc(hwnd);
    const plat::Colorref c = plat::get_pixel(dc, x, y);
    plat::release_dc(hwnd, dc);
    return c;
}

inline void paint_now(plat::Hwnd hwnd) {
    plat::invalidate_rect(hwnd, nullptr, false);
    plat::update_window(hwnd);
}

// Saved under the build's test folder, for looking at after the run.
inline bool save_picture(plat::Hwnd hwnd, const std::string& name) {
    return plat::save_window_png(hwnd, (name + ".png").c_str());
}

}  // namespace graphtest
