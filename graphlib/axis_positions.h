#pragma once
// Where ticks, big ticks and grid lines stand, which of them a paint rectangle reaches, where
// the axes cross the graph and where ticks start. X answers -1 and Y answers 0 for "none".
// Slots are read by putting the slot's rectangle, view and step in the graph's place.
#include <cstdint>
#include "graphlib/graph_object.h"

namespace ktp {

// X ticks cover the data as well as the view, so that scrolling finds them; Y ticks the view.
int32_t x_tick_count(const Graph& g);
int32_t y_tick_count(const Graph& g);
int32_t x_big_tick_count(const Graph& g);
int32_t y_big_tick_count(const Graph& g);
bool is_x_big_tick(const Graph& g, int32_t i);
bool is_y_big_tick(const Graph& g, int32_t i);
// The tick's value is handed back through `value` when given and the tick exists.
int32_t x_tick_pixel(const Graph& g, int32_t i, double* value = nullptr);
int32_t y_tick_pixel(const Graph& g, int32_t i, double* value = nullptr);
int32_t x_big_tick_pixel(const Graph& g, int32_t i);
int32_t y_big_tick_pixel(const Graph& g, int32_t i);

int32_t x_grid_count(const Graph& g);
int32_t y_grid_count(const Graph& g);
int32_t x_grid_pixel(const Graph& g, int32_t i, double* value = nullptr);
int32_t y_grid_pixel(const Graph& g, int32_t i, double* value = nullptr);

// The X ticks (grid lines) a paint rectangle can reach, with the scroll offset; a margin of
// one on either side.
int32_t first_visible_x_tick(const Graph& g, const plat::Rect& paint);
int32_t last_visible_x_tick(const Graph& g, const plat::Rect& paint);
int32_t first_visible_x_grid(const Graph& g, const plat::Rect& paint);
int32_t last_visible_x_grid(const Graph& g, const plat::Rect& paint);

int32_t x_axis_row(const Graph& g);
// With the slot's rectangle and the graph's Y view.
int32_t x_axis_row_in_slot(const Graph& g, int slot);
// At axis position 2 the column of X = 0, which may lie outside the graph.
int32_t y_axis_column(const Graph& g);

int32_t graph_border_inset(const Graph& g);
int32_t x_tick_extent(const Graph& g);
int32_t y_tick_extent(const Graph& g);
// The first row (column) of a tick of the given length; it runs down (right) over `length`.
int32_t x_tick_top(const Graph& g, int32_t length);
int32_t y_tick_left(const Graph& g, int32_t length);
// The same for a tick position other than the axis's own.
int32_t x_tick_top_at(const Graph& g, int32_t tick_pos, int32_t length);
int32_t y_tick_left_at(const Graph& g, int32_t tick_pos, int32_t length);

}  // namespace ktp
