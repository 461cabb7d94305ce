#pragma once
// The scroller: a hidden scroll bar child of the graph window that shifts the drawing sideways
// by a pixel offset, which every painter subtracts from its columns. The bar's own range is
// always 0..32767; the offset ranges over the pixels by which the data stick out of the graph.
#include <cstdint>
#include "graphlib/graph_object.h"

namespace ktp {

inline constexpr int32_t kThumbRange = 32767;
inline constexpr uint32_t kScrollPauseTimer = 1;
inline constexpr uint32_t kScrollPauseMs = 2000;

bool create_scroller(Graph& g);
void destroy_scroller(Graph& g);
// Moves the bar to its place (position 1 under the X title, any other along the bottom).
void place_scroller(Graph& g);
void update_scroller_visibility(Graph& g);
// Range updates: after a settings change the offset starts again at the view's left edge;
// after added points it is kept; after a resize it keeps its relative place.
void update_scroller_for_settings(Graph& g, int32_t redraw);
void update_scroller_for_added_points(Graph& g, int32_t redraw);
void update_scroller_for_resize(Graph& g);

int32_t thumb_for_offset(const Graph& g, int32_t offset);
int32_t offset_for_thumb(const Graph& g, int32_t position);
// A line (big false) or page step in pixels, with the fraction carried from the last step.
double scroll_change_pixels(const Graph& g, bool big);
// Shifts the drawing by d pixels within the range and repaints the area at once.
void scroll_graph_by(Graph& g, int32_t pixels, int32_t thumb_redraw = 1);
// WM_HSCROLL: code in the low word of wParam, thumb position in its high word.
void scroller_on_hscroll(Graph& g, int32_t code, int32_t position);
// Every scroll message (re)starts a two-second pause during which added points do not pull
// the view; any timer message of the window ends it.
void start_scroll_pause(Graph& g);
void end_scroll_pause(Graph& g);
// Scrolls the pixels of each slot by dx, the last slot reaching down to bottom's bottom; with
// one slot, bottom itself.
void scroll_slots(Graph& g, int32_t dx, const plat::Rect& bottom);

}  // namespace ktp
