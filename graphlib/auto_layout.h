#pragma once
// Margins worked out from what must fit around the graph, and the graph narrowed so that its
// grid intervals come out equal in pixels.
#include <cstdint>
#include "graphlib/graph_object.h"

namespace ktp {

// The four margins from titles (by their point sizes), values, ticks and the scroller, applied
// through set_margins.
void auto_layout(Graph& g, int32_t redraw);
// With the X grid and the scroller shown and ten or more grid lines: the graph's right edge
// moves left to the first width whose first ten grid intervals are equal. The stored right
// margin stays the caller's.
void align_graph_to_grid(Graph& g);

}  // namespace ktp
