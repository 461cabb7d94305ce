#include "graphlib/seams.h"

namespace ktp {

void rebuild_tracer(Graph&) {}
void destroy_tracer(Graph&) {}
void tracer_on_mouse(Graph&, plat::Uint, plat::Point) {}
void zoom_on_mouse(Graph&, plat::Uint, plat::Point) {}
void lift_tracer(Graph&, plat::Hdc) {}
void put_back_tracer(Graph&, plat::Hdc) {}

void append_point_block(Graph&, plat::LParam) {}

}  // namespace ktp
