#pragma once
// Update regions, the paint step of the service order, and the backing images.
#include <QRegion>
#include "window_record.h"

namespace plat::detail {

// A visible window has something to paint.
bool paint_waits();
// Sends WM_PAINT to each visible window with an update region. Answers whether any was sent.
bool serve_paints();
// Sends WM_PAINT now if the window has anything to paint (visible or not).
void paint_record_now(WindowRecord* record);
void invalidate_record(WindowRecord* record, const QRegion& region, bool erase);
void forget_paints(WindowRecord* record);
// A new client size: the pixels at the top left stay.
void resize_backing_image(WindowRecord* record, int32_t width, int32_t height);
// Schedules the client area `area` (client coordinates) for display.
void show_pixels(WindowRecord* record, const QRect& area);

}  // namespace plat::detail
