#pragma once
// Margins, the library's default font, and the areas setters ask to be repainted.
#include <cstdint>
#include "graphlib/graph_object.h"

namespace ktp {

// 8 points of "Ms Sans Serif" at the screen's vertical resolution, weight 100.
plat::LogFont default_font();
// The caller's font copied, or the default font for none (or a handle that is no font).
plat::LogFont copy_font(plat::Hfont font);

// Stores the margins (-1 keeps one), then the graph rectangle, the scales and the scroller's
// place; invalidates the client area when asked and the window is visible.
void set_margins(Graph& g, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t redraw);

// The scroll bar child is on the screen.
bool scroller_shown(const Graph& g);

// Invalidation never erases: the bound window has no background brush.
void invalidate_client(const Graph& g);
void invalidate_client_when_visible(const Graph& g);
void invalidate_graph_rect(const Graph& g);
void invalidate_graph_rect_when_visible(const Graph& g);
// Four strips along the client edges, `depth` pixels deep.
void invalidate_frame_band(const Graph& g, int32_t depth);

}  // namespace ktp
