#pragma once
// What the later parts of the library fill in: the tracer, the zoom box and blocks of points
// from a data source. Each is called where the graph needs it and does nothing yet.
#include <cstdint>
#include "graphlib/graph_object.h"

namespace ktp {

// Tracer and zoom box: mouse handling inside the graph rectangle.
void rebuild_tracer(Graph& g);
void destroy_tracer(Graph& g);
void tracer_on_mouse(Graph& g, plat::Uint message, plat::Point at);
void zoom_on_mouse(Graph& g, plat::Uint message, plat::Point at);
// Tracer: around every drawing into the window (a paint, redraw modes 3 to 5) its lines come
// off the window before and are put back after.
void lift_tracer(Graph& g, plat::Hdc dc);
void put_back_tracer(Graph& g, plat::Hdc dc);

// A block of points from the connectivity driver (message 0x057D).
void append_point_block(Graph& g, plat::LParam block);

}  // namespace ktp
