#pragma once
#include <string>
// Desktop size and rectangle, pointer confinement, frame metrics, resolution and coordinate conversions. The layer always
// reports 96 dpi; the desktop is the primary screen's full geometry.
#include <cstdint>
#include <vector>
#include "plat/types.h"

namespace plat {

constexpr int32_t kScreenDpi = 96;

Size desktop_size();
// The desktop's rectangle, origin included (the primary screen's full geometry); its size is
// desktop_size().
Rect desktop_rect();
// The part of the desktop that windows may cover: the primary screen less the panels a window
// manager keeps for itself.
Rect work_area_rect();
// A top-level window's rectangle as it stands on the screen with the frame a window manager
// draws around it; its own rectangle where no manager frames it (or has not yet).
Rect window_rect_on_screen(Hwnd hwnd);
// How wide a top-level window must be for a stacking window manager to show `caption` whole in
// its title bar: the caption in the title bar's bold font, with the icon and buttons beside it.
int32_t caption_width_needed(const std::string& caption);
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

// Pointer confinement is recorded only: the pointer itself is never held. A rectangle
// confines it to that rectangle cut to the desktop; null, or a rectangle covering the whole
// desktop, frees it. Answers true.
bool clip_cursor(const Rect* rect);
// The rectangle the pointer is confined to; the desktop's while it is free.
bool get_clip_cursor(Rect* rect);

namespace testing {
// Every size query answers this desktop until cleared.
void set_desktop_size(int32_t width, int32_t height);
// The same with an origin of its own: desktop_rect() answers `rect`, desktop_size() its size.
void set_desktop_rect(const Rect& rect);
// The work area within the fixed desktop (the whole desktop unless set).
void set_work_area_rect(const Rect& rect);
void clear_desktop_size();

// Every clip_cursor call since the last clear, oldest first, as the rectangle it left the
// pointer confined to (the desktop's for a release).
const std::vector<Rect>& clip_cursor_calls();
// Forgets the calls and frees the pointer.
void clear_clip_cursor();
}  // namespace testing

}  // namespace plat
