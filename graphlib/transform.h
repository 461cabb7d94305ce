#pragma once
// The one mapping between graph values and window pixels: the graph rectangle, the transform,
// the stacked slots, the data extents and the views that follow the data.
#include <cstdint>
#include "graphlib/graph_object.h"

namespace ktp {

// Nearest whole number, halves away from zero; held at the 32-bit limits (NaN gives 0).
int32_t round_half_up(double v);
// A pixel less the scroll offset (or any shift), held at the 32-bit limits.
int32_t shifted_pixel(int32_t pixel, int64_t shift);

void update_graph_rect(Graph& g);
Transform compute_transform(const Graph& g, const plat::Rect& r);
void update_transform(Graph& g);

plat::Point value_to_pixel(const Graph& g, double x, double y);
void pixel_to_value(const Graph& g, double px, double py, double& x, double& y);
// Readers look only at sets that hold their points (GraphSet::holds_points).
int32_t point_pixel_x(const Graph& g, const GraphSet& set, int32_t i);
int32_t point_pixel_y(const Graph& g, const GraphSet& set, int32_t i);

plat::Rect slot_rect(const Graph& g, int slot);
// Values at a pixel in the slot that holds it; false (outputs untouched) when none does.
bool y_value_at_pixel_row(Graph& g, int32_t py, double& y);
bool pixel_to_value_in_slot(Graph& g, int32_t px, int32_t py, double& x, double& y);

double data_x_min(const Graph& g);
double data_x_max(const Graph& g);
int32_t data_pixel_x_min(const Graph& g);
int32_t data_pixel_x_max(const Graph& g);

void compute_x_extents(Graph& g);
void compute_y_extents(Graph& g);
void extend_extents_by_point(Graph& g, const double* x, const double* y);
void extend_extents_by_vectors(Graph& g, const PointVector* x, const PointVector* y);

void fit_x_view_to_data(Graph& g);
void fit_y_view_to_data(Graph& g);
void round_x_view(Graph& g);
void round_y_view(Graph& g);
void recompute_scales(Graph& g);

// After one point was stored (x_stored: an X value went in).
void update_after_point_stored(Graph& g, const double* x, const double* y);
void update_after_data_change(Graph& g, int32_t scroll_bar_redraw);
void fit_view_to_data(Graph& g);

int32_t points_per_100_pixels(const Graph& g, const GraphSet& set, int32_t first, int32_t last);

}  // namespace ktp
