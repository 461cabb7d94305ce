#pragma once
// The clock's shift modes: how many hours a working day has and which weekdays work.
#include <cstdint>

enum : int16_t {
    SHIFT_8_HOURS = 0,
    SHIFT_24_HOURS = 1,
    SHIFT_16_HOURS = 2,
};
