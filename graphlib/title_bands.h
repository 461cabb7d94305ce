#pragma once
// The bands around the graph rectangle: the X axis band, what a scroll step repaints, and
// where the three titles stand.
#include "graphlib/graph_object.h"

namespace ktp {

// The rows of the X axis line, the X ticks and the X values.
plat::Rect x_axis_band(const Graph& g);
// The graph rectangle stretched over the X ticks.
plat::Rect x_scroll_band(const Graph& g);

plat::Rect main_title_rect(const Graph& g);
plat::Rect x_title_rect(const Graph& g);
plat::Rect y_title_rect(const Graph& g);

}  // namespace ktp
