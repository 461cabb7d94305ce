#pragma once
// Frame metrics and where a window's parts lie.
#include "window_record.h"

namespace plat::detail {

// Fixed whatever the window manager draws.
constexpr int32_t kCaptionHeight = 19;
constexpr int32_t kDialogFrame = 3;
constexpr int32_t kSizingFrame = 4;
constexpr int32_t kBorder = 1;
constexpr int32_t kClientEdge = 2;
constexpr int32_t kMenuBarHeight = 19;
constexpr int32_t kScrollBarSize = 16;

// Outer rectangle minus these is the client area.
Insets nonclient_insets(uint32_t style, uint32_t ex_style, bool child, bool menu_bar);
Insets nonclient_insets(const WindowRecord& record);
// The part of the non-client bands that the window manager draws (top-level windows).
Insets manager_insets(const WindowRecord& record);
// Where the client area starts inside the window's widget.
Insets client_offset_in_widget(const WindowRecord& record);
Size client_size(const WindowRecord& record);
// Top left of the client area on the desktop.
Point client_origin_on_desktop(const WindowRecord& record);
// Puts the widget where the record says.
void apply_widget_geometry(WindowRecord& record);
Size desktop_size();
Rect desktop_rect();
// A test fixed the desktop size: the real screen then has no say in window sizes.
bool desktop_size_fixed();

}  // namespace plat::detail
