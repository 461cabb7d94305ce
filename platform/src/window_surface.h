#pragma once
// Where the window side and the drawing side of the layer meet. The window side owns each
// window's backing image and its update region; the drawing side makes device contexts over
// that image. Neither includes the other's internals.
#include <QImage>
#include <QRegion>
#include "plat/types.h"

namespace plat::detail {

// --- provided by the window side -------------------------------------------------------

// The backing image of a window (Format_RGB32, client size), or null for a dead handle or a
// window without one (standard controls).
QImage* window_backing_image(Hwnd hwnd);

// Tells the window side that pixels of the backing image changed outside a paint, so that
// they reach the screen soon (coalesced); `area` is in client coordinates.
void window_pixels_changed(Hwnd hwnd, const QRect& area);

// --- provided by the drawing side ------------------------------------------------------

// A device context drawing into the window's backing image. A paint context is clipped to
// `clip` (empty: it draws nothing); any other context to `clip` only when it is not empty. Released with release_dc / end_paint as usual.
Hdc create_window_surface_dc(Hwnd hwnd, const QRegion& clip, bool paint_context);

// Forgets every context that still draws into a window that is going away.
void drop_window_surface_dcs(Hwnd hwnd);

}  // namespace plat::detail
