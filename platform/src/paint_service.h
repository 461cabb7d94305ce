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
// Schedules the client area `area` (client coordinates) for display: at once, or inside a
// ShownPixelsBatch when the batch ends.
void show_pixels(WindowRecord* record, const QRect& area);
// Hands Qt what the windows drew since the last call: one update of each window's union.
void flush_shown_pixels();

// While one lives, the pixels the windows draw are collected per window and handed to Qt
// once, as the union of what changed, when it ends: a pass that draws a cell many times asks
// Qt for one repaint. A nested loop suspends it (below).
class ShownPixelsBatch {
public:
    ShownPixelsBatch();
    ~ShownPixelsBatch();
    ShownPixelsBatch(const ShownPixelsBatch&) = delete;
    ShownPixelsBatch& operator=(const ShownPixelsBatch&) = delete;
};

// A nested loop runs outside the batches of the pass that opened it: what was collected shows
// as it starts, what its windows draw straight from input shows at once, and the passes within
// it batch their own.
class ShownPixelsBatchesSuspended {
public:
    ShownPixelsBatchesSuspended();
    ~ShownPixelsBatchesSuspended();
    ShownPixelsBatchesSuspended(const ShownPixelsBatchesSuspended&) = delete;
    ShownPixelsBatchesSuspended& operator=(const ShownPixelsBatchesSuspended&) = delete;
private:
    int m_depth;
};

}  // namespace plat::detail
