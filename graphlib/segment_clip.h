#pragma once
// Lines from data may end far beyond the picture (a view of +-1.7e308 puts pixels near the
// 32-bit limits). Segments that reach far out are cut to the box first, so that no line walks
// billions of pixels; segments near the box are drawn exactly as given.
#include "plat/gdi.h"

namespace ktp {

// The polyline through the points with the pen selected (its last point left out, as always).
void polyline_within(plat::Hdc dc, const plat::Rect& box, const plat::Point* points, int count);
void line_within(plat::Hdc dc, const plat::Rect& box, plat::Point a, plat::Point b);

}  // namespace ktp
