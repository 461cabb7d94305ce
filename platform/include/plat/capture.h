#pragma once
// Pictures of windows as the user would see them.
#include "plat/types.h"

namespace plat {

// Paints what is pending in the window and its children, then saves the window with its
// children as a PNG file (a top-level window's client area, a child window with its
// borders). Answers false for a dead window or a file that cannot be written.
bool save_window_png(Hwnd hwnd, const char* path);

// A colour bitmap of the window's client area as it shows now, its visible children laid in
// over it; 0 for a dead window or an empty client area. Nothing pending is painted first.
Hbitmap capture_client_bitmap(Hwnd hwnd);

// A colour bitmap of the icon the desktop shows for the window (its top-level window's, the
// program's unless set otherwise), at the size it was drawn; 0 when it shows none.
Hbitmap capture_window_icon(Hwnd hwnd);

}  // namespace plat
