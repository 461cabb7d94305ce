#pragma once
// Point vectors the library made and has not yet given to a set, by handle. A handle the
// library did not make (or already gave away) is none: it is never dereferenced.
#include <cstdint>
#include <memory>
#include "graphlib/point_vector.h"

namespace ktp {

uint32_t issue_vector_handle(std::unique_ptr<PointVector> vector);
// The vector of the handle, now owned by the caller, or null.
std::unique_ptr<PointVector> take_vector(uint32_t handle);
bool vector_handle_exists(uint32_t handle);

}  // namespace ktp
