#pragma once
// The system's date and time of day, passed by value and stored as five 16-bit fields.
#include <cstdint>

struct SimTime {
    int16_t year = 0;   // years since 1900 (90 = 1990)
    int16_t month = 0;  // 1-12
    int16_t day = 0;
    int16_t hour = 0;
    int16_t minute = 0;

    friend bool operator==(const SimTime&, const SimTime&) = default;
};
