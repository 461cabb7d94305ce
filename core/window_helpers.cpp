/*
 * Places windows on the desktop, beside another window or over a dialog item, and sets window
 * texts and fonts. The placing functions read current rectangles first, so a window must have its
 * final size before it is centred or put below another.
 */
#include "core/window_helpers.h"

#include <string>

#include "core/number_text.h"
#include "plat/geometry.h"
#include "plat/window.h"

namespace {

plat::Point centred_position(plat::Hwnd window) {
    const plat::Size desktop = plat::desktop_size();
    const plat::Rect r = plat::window_rect(window);
    // The halves are rounded separately: a desktop 1024 wide and a window 301 wide give 512 - 150
    // = 362.
    return plat::Point{desktop.cx / 2 - r.width() / 2, desktop.cy / 2 - r.height() / 2};
}

}  // namespace

void center_window_offset(plat::Hwnd window, int32_t dx, int32_t dy) {
    const plat::Point p = centred_position(window);
    // Without SWP_NOZORDER this also raises the window to the top, which center_window does not
    // do.
    plat::set_window_pos(window, plat::HWND_TOP, p.x + dx, p.y + dy, 0, 0, plat::SWP_NOSIZE);
}

void center_window(plat::Hwnd window) {
    const plat::Point p = centred_position(window);
    plat::set_window_pos(window, 0, p.x, p.y, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOZORDER);
}

void place_below(plat::Hwnd anchor, plat::Hwnd window) {
    const plat::Size desktop = plat::desktop_size();
    const plat::Rect a = plat::window_rect(anchor);
    const plat::Rect w = plat::window_rect(window);
    int32_t x = a.left;
    int32_t y = a.bottom - 2;
    // Too far right, the window is aligned to end one pixel short of the anchor's right edge.
    if (x + w.width() > desktop.cx) {
        x = a.right - w.width() - 1;
    }
    // Too low, it goes above the anchor instead, again overlapping it by 2 pixels.
    if (y + w.height() > desktop.cy) {
        y = a.top - w.height() + 2;
    }
    plat::set_window_pos(window, 0, x, y, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOZORDER);
}

bool item_rect(plat::Hwnd dialog, uint32_t item_id, plat::Rect& rect) {
    const plat::Hwnd item = plat::get_dlg_item(dialog, item_id);
    if (item == 0) {
        return false;
    }
    const plat::Rect screen = plat::window_rect(item);
    // Both corners are converted from screen coordinates, which window 0 stands for, to the
    // dialog's own.
    plat::Point corners[2] = {{screen.left, screen.top}, {screen.right, screen.bottom}};
    plat::map_window_points(0, dialog, corners, 2);
    rect = plat::Rect{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return true;
}

void place_over_item(plat::Hwnd dialog, plat::Hwnd window, uint32_t item_id) {
    plat::Rect r;
    // When the item does not exist, the window keeps its position and size.
    if (item_rect(dialog, item_id, r)) {
        plat::set_window_pos(window, 0, r.left, r.top, r.width(), r.height(), plat::SWP_NOZORDER);
    }
}

void set_window_long(plat::Hwnd window, int32_t value) {
    plat::set_window_text(window, std::to_string(value).c_str());
}

void set_window_short(plat::Hwnd window, int16_t value) {
    plat::set_window_text(window, std::to_string(value).c_str());
}

void set_window_float(plat::Hwnd window, float value) {
    plat::set_window_text(window, format_fixed(value, 2).c_str());
}

void set_children_font(plat::Hwnd window, plat::Hfont font) {
    plat::enum_child_windows(window, [font](plat::Hwnd child) {
        // The final 0 tells the control not to redraw at once.
        plat::send_message(child, plat::WM_SETFONT, static_cast<plat::WParam>(font), 0);
        return true;
    });
}
