#pragma once
// The value texts at a pixel that the graph window answers (for the tracer's value box).
#include <cstdint>
#include <string>
#include "graphlib/graph_object.h"

namespace ktp {

// The X value at a window column (the scroll offset added), by the X format; on a date axis
// "day month" of the working day, "???" outside the month table.
std::string x_value_text(Graph& g, int32_t column);
// The Y value at a window row in the slot that holds it, by the Y format; empty when no slot
// holds the row.
std::string y_value_text(Graph& g, int32_t row);

}  // namespace ktp
