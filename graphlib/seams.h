#pragma once
// What the later parts of the library fill in: painting, layout from fonts, the scroller, the
// tracer, the zoom box, bookmarks and blocks of points from a data source. Each is called
// where the graph needs it and does nothing yet.
#include <cstdint>
#include "graphlib/graph_object.h"

namespace ktp {

// Layout: narrows the graph rectangle so that the first grid intervals come out equal.
void align_graph_to_grid(Graph& g);
// Layout: the four margins computed from titles, values, ticks and the scroller.
void auto_layout(Graph& g, int32_t redraw);
// Layout: the Y title turned by 90 degrees, built while the Y title is visible.
void rebuild_y_title_bitmap(Graph& g);
void free_y_title_bitmap(Graph& g);

// Painting: every layer of the graph into the paint rectangle, through an off-screen bitmap.
void paint_graph(Graph& g, plat::Hdc dc, const plat::Rect& paint);
// Painting at once: all points of one set (mode 3), of every set (mode 4), the last segment
// of one set (mode 5).
void paint_set_now(Graph& g, GraphSet& set);
void paint_all_sets_now(Graph& g);
void paint_last_segment_now(Graph& g, GraphSet& set);

// Scroller: the hidden scroll bar child, its place, its range and scrolling by pixels.
bool create_scroller(Graph& g);
void destroy_scroller(Graph& g);
void place_scroller(Graph& g);
void update_scroller_for_added_points(Graph& g, int32_t redraw);
void update_scroller_for_settings(Graph& g, int32_t redraw);
void update_scroller_for_resize(Graph& g);
void scroll_graph_by(Graph& g, int32_t pixels);
void scroller_on_hscroll(Graph& g, int32_t code, int32_t position);

// Tracer and zoom box: mouse handling inside the graph rectangle.
void rebuild_tracer(Graph& g);
void destroy_tracer(Graph& g);
void tracer_on_mouse(Graph& g, plat::Uint message, plat::Point at);
void zoom_on_mouse(Graph& g, plat::Uint message, plat::Point at);

// Bookmarks: the marker picture made with the graph, and double clicks on a marker.
bool load_bookmark_marker(Graph& g);
void free_bookmark_marker(Graph& g);
void bookmark_on_double_click(Graph& g, plat::Point at);

// A block of points from the connectivity driver (message 0x057D).
void append_point_block(Graph& g, plat::LParam block);

}  // namespace ktp

namespace ktp {

// Layout: the bands the titles are drawn in. Until the layout computes them, each is the
// whole client area, so that a changed title is always repainted.
plat::Rect main_title_rect(const Graph& g);
plat::Rect x_title_rect(const Graph& g);
plat::Rect y_title_rect(const Graph& g);

}  // namespace ktp
