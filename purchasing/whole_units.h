#pragma once
// Amounts computed in floating point become whole units truncated toward zero. A value no
// 32-bit field can hold (or not a number) gives 0 rather than undefined behaviour.
#include <cstdint>

inline int32_t truncate_to_whole(double x) {
    if (!(x > -2147483649.0 && x < 2147483648.0)) return 0;
    return static_cast<int32_t>(x);
}
