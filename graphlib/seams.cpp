#include "graphlib/seams.h"

namespace ktp {

bool create_scroller(Graph&) { return true; }
void destroy_scroller(Graph&) {}
void place_scroller(Graph&) {}
void update_scroller_visibility(Graph&) {}
void update_scroller_for_added_points(Graph&, int32_t) {}
void update_scroller_for_settings(Graph&, int32_t) {}
void update_scroller_for_resize(Graph&) {}
void scroll_graph_by(Graph&, int32_t) {}
void scroller_on_hscroll(Graph&, int32_t, int32_t) {}

void rebuild_tracer(Graph&) {}
void destroy_tracer(Graph&) {}
void tracer_on_mouse(Graph&, plat::Uint, plat::Point) {}
void zoom_on_mouse(Graph&, plat::Uint, plat::Point) {}
void lift_tracer(Graph&, plat::Hdc) {}
void put_back_tracer(Graph&, plat::Hdc) {}

void append_point_block(Graph&, plat::LParam) {}

}  // namespace ktp
