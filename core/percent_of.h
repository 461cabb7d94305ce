#pragma once
// A whole percentage of a whole amount, truncated toward zero. Worked in 64-bit integers: a
// decimal share such as 0.35 has no exact binary form, and truncating its floating-point
// product loses a unit whenever the true result is whole.
#include <cstdint>

constexpr int64_t percent_of(int64_t amount, int32_t percent) { return amount * percent / 100; }
