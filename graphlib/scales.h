#pragma once
// Round views, automatic tick and grid steps, automatic value formats and the sizes of value
// texts, which the steps are chosen for.
#include <cstdint>
#include "graphlib/graph_object.h"

namespace ktp {

// Widens [min, max] to round values; only meaningful when max > min.
void nice_extents(double& min, double& max);

void auto_x_tick_step(Graph& g);
void auto_y_tick_step(Graph& g);
void auto_x_grid_step(Graph& g);
void auto_y_grid_step(Graph& g);
void auto_x_value_format(Graph& g);
void auto_y_value_format(Graph& g);
// Height of slot 0 with several slots, else of the graph rectangle, less one; at least 0.
int32_t slot_height_for_ticks(const Graph& g);

// Measured on the screen in the axis's value font.
int32_t x_value_text_width(const Graph& g);
int32_t x_value_text_height(const Graph& g);
int32_t y_value_text_width(const Graph& g);
int32_t y_value_text_height(const Graph& g);

}  // namespace ktp
