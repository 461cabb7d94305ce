/*
 * Defines append_point_block with an empty body, so calls to it link.
 */
#include "graphlib/seams.h"

namespace ktp {


void append_point_block(Graph&, plat::LParam) {}

}  // namespace ktp
