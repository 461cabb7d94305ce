#pragma once
// Where the value texts of the axes stand and their painting: numbers under a value format or
// month names on a date axis, and the marker that shows an axis's shift once.
#include <cstdint>
#include <string_view>
#include "graphlib/graph_object.h"

namespace ktp {

// The top row of the X value texts and the right edge of the Y value texts: beside the ticks
// when the ticks stand where the texts would, else beside the axis or edge.
int32_t x_value_row(const Graph& g);
int32_t y_value_column(const Graph& g);
bool x_value_row_in_graph(const Graph& g);

// One value text, unclipped: an X text with its top at y centred on x, a Y text ending at x
// centred on row y.
void draw_x_value_text(plat::Hdc dc, double v, std::string_view format, int32_t x, int32_t y);
void draw_y_value_text(plat::Hdc dc, double v, std::string_view format, int32_t x, int32_t y);

// The value texts a paint rectangle reaches; the Y texts of the graph's rectangle and Y view,
// so a slot is painted with its own put in their place.
void paint_x_values(const Graph& g, plat::Hdc dc, const plat::Rect& paint);
void paint_y_values(const Graph& g, plat::Hdc dc, const plat::Rect& paint);
void paint_x_scale_marker(const Graph& g, plat::Hdc dc);
void paint_y_scale_marker(const Graph& g, plat::Hdc dc);

}  // namespace ktp
