#pragma once
// The library's error scheme: codes, texts from its string table, the boxes of run mode 1.
#include <cstdint>
#include "graphlib/graph_object.h"

namespace ktp {

inline constexpr const char* kModuleName = "Ktp32";  // the library's resources are found by it

// The library's own codes carry module 1: success is 1, failure n is n x 65536 + 1.
constexpr uint32_t error_code(int number) { return static_cast<uint32_t>(number) * 65536u + 1u; }
inline constexpr uint32_t kInvalidHandleCode = error_code(8);

// Stores the code and its text in the graph and, in run mode 1, shows them in an information
// box owned by the graph window. A module other than the library's gives "Unknown error" and
// keeps the stored code. Answers the code.
uint32_t report_error(Graph& g, uint32_t code);
// Where no graph can be reached: a task-modal box with no owner; nothing is stored.
uint32_t report_fatal_error(uint32_t code);

}  // namespace ktp
