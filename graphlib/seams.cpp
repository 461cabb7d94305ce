#include "graphlib/seams.h"

namespace ktp {

void zoom_on_mouse(Graph&, plat::Uint, plat::Point) {}

void append_point_block(Graph&, plat::LParam) {}

}  // namespace ktp
