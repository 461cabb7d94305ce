#pragma once
// Pictures of what windows show, taken from the layer's own window images.
#include <cstdint>

#include "controls/dib_helpers.h"
#include "plat/types.h"

enum : int32_t { CAPTURE_WHOLE_WINDOW = 1, CAPTURE_CLIENT_AREA = 2 };

// A bitmap of the window (1) or its client area (2); 0 for a dead window or another kind.
plat::Hbitmap window_to_bitmap(plat::Hwnd window, int32_t kind);
Dib window_to_dib(plat::Hwnd window, int32_t kind);
// The rectangle of the desktop, clipped to it, with the visible top-level windows laid in
// it; 0 for an empty rectangle.
plat::Hbitmap screen_to_bitmap(const plat::Rect& rect);
Dib screen_to_dib(const plat::Rect& rect);
