#pragma once
// Desktop size, frame metrics, resolution and coordinate conversions. The layer always
// reports 96 dpi; the desktop is the primary screen's full geometry.
#include <cstdint>
#include "plat/types.h"

namespace plat {

constexpr int32_t kScreenDpi = 96;

Size desktop_size();
// SM_* values: the desktop size and the fixed frame metrics (caption 19, dialog frame 3,
// sizing frame 4, border 1, client edge 2, menu bar 19, scroll bar 16).
int32_t get_system_metrics(int index);

// Grows a client rectangle to the outer rectangle a window of this style would have.
bool adjust_window_rect_ex(Rect* rect, uint32_t style, bool menu_bar, uint32_t ex_style);

// Client coordinates of `hwnd` to desktop coordinates and back.
bool client_to_screen(Hwnd hwnd, Point* point);
bool screen_to_client(Hwnd hwnd, Point* point);
// From one window's client coordinates to another's (0: the desktop).
bool map_window_points(Hwnd from, Hwnd to, Point* points, int count);

namespace testing {
// Every size query answers this desktop until cleared.
void set_desktop_size(int32_t width, int32_t height);
void clear_desktop_size();
}  // namespace testing

}  // namespace plat
