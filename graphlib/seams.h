#pragma once
// What a later part of the library fills in: blocks of points from a data source. It is
// called where the graph needs it and does nothing yet.
#include <cstdint>
#include "graphlib/graph_object.h"

namespace ktp {

// A block of points from the connectivity driver (message 0x057D).
void append_point_block(Graph& g, plat::LParam block);

}  // namespace ktp
