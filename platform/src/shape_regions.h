#pragma once
// The pixels closed shapes cover, in device pixels. A box's right and bottom edges lie
// outside it; a pixel belongs to a curved shape when its centre does.
#include "raster.h"

namespace plat::detail {

Coverage ellipse_region(const Rect& box);
Coverage round_rect_region(const Rect& box, int32_t corner_width, int32_t corner_height);
// The part of the box's ellipse swept counter-clockwise (on screen) from the ray through
// `from` to the ray through `to`, both rays starting at the box centre; equal rays sweep
// the whole turn.
Coverage pie_region(const Rect& box, Point from, Point to);
// The part of the ellipse cut off by the chord between the two rays' points on it, on the
// side of the swept arc.
Coverage chord_region(const Rect& box, Point from, Point to);
// Keeps only the pixels whose centres lie in the sweep (for arcs).
void keep_sweep(Coverage& coverage, const Rect& box, Point from, Point to);
// Polygon interior by the fill mode (ALTERNATE or WINDING); vertices are pixel positions.
Coverage polygon_region(const Point* points, int count, int fill_mode);

}  // namespace plat::detail
