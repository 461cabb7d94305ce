#pragma once
// What the later parts of the library fill in: the zoom box and blocks of points from a data
// source. Each is called where the graph needs it and does nothing yet.
#include <cstdint>
#include "graphlib/graph_object.h"

namespace ktp {

// Zoom box: mouse handling inside the graph rectangle.
void zoom_on_mouse(Graph& g, plat::Uint message, plat::Point at);

// A block of points from the connectivity driver (message 0x057D).
void append_point_block(Graph& g, plat::LParam block);

}  // namespace ktp
