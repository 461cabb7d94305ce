#include "graphlib/seams.h"

namespace ktp {

void align_graph_to_grid(Graph&) {}
void auto_layout(Graph&, int32_t) {}
void rebuild_y_title_bitmap(Graph&) {}
void free_y_title_bitmap(Graph&) {}

void paint_graph(Graph&, plat::Hdc, const plat::Rect&) {}
void paint_set_now(Graph&, GraphSet&) {}
void paint_all_sets_now(Graph&) {}
void paint_last_segment_now(Graph&, GraphSet&) {}

bool create_scroller(Graph&) { return true; }
void destroy_scroller(Graph&) {}
void place_scroller(Graph&) {}
void update_scroller_for_added_points(Graph&, int32_t) {}
void update_scroller_for_settings(Graph&, int32_t) {}
void update_scroller_for_resize(Graph&) {}
void scroll_graph_by(Graph&, int32_t) {}
void scroller_on_hscroll(Graph&, int32_t, int32_t) {}

void rebuild_tracer(Graph&) {}
void destroy_tracer(Graph&) {}
void tracer_on_mouse(Graph&, plat::Uint, plat::Point) {}
void zoom_on_mouse(Graph&, plat::Uint, plat::Point) {}

bool load_bookmark_marker(Graph&) { return true; }
void free_bookmark_marker(Graph&) {}
void bookmark_on_double_click(Graph&, plat::Point) {}

void append_point_block(Graph&, plat::LParam) {}

}  // namespace ktp

namespace ktp {

plat::Rect main_title_rect(const Graph& g) { return plat::client_rect(g.window); }
plat::Rect x_title_rect(const Graph& g) { return plat::client_rect(g.window); }
plat::Rect y_title_rect(const Graph& g) { return plat::client_rect(g.window); }

}  // namespace ktp
