#pragma once
// Placing windows on the desktop and over a dialog's items, numbers as window texts, and
// the font of a window's children.
#include <cstdint>

#include "plat/types.h"

// Centres the window on the desktop (half the desktop's size less half the window's, each
// halved with truncation), moves it by (dx, dy) and brings it to the top; size unchanged.
void center_window_offset(plat::Hwnd window, int32_t dx, int32_t dy);
// Centres the window on the desktop; size and z-order unchanged.
void center_window(plat::Hwnd window);

// Puts the window at the anchor's left edge with its top 2 pixels above the anchor's bottom;
// a window that would leave the desktop on the right goes to anchor right - width - 1, one
// that would leave it at the bottom to anchor top - height + 2.
void place_below(plat::Hwnd anchor, plat::Hwnd window);

// The dialog item's rectangle in the dialog's client coordinates; false (rect untouched)
// when the dialog has no such item.
bool item_rect(plat::Hwnd dialog, uint32_t item_id, plat::Rect& rect);
// Moves and sizes the window over the dialog item, keeping its place in the z-order.
void place_over_item(plat::Hwnd dialog, plat::Hwnd window, uint32_t item_id);

// The window's text becomes the value: in decimal, or as "%0.2f" for a float.
void set_window_long(plat::Hwnd window, int32_t value);
void set_window_short(plat::Hwnd window, int16_t value);
void set_window_float(plat::Hwnd window, float value);

// Sends the font to every child window, at any depth, without redrawing them.
void set_children_font(plat::Hwnd window, plat::Hfont font);
