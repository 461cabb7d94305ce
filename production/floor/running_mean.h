#pragma once
// A running mean of whole numbers: a signed 32-bit sum and an unsigned 16-bit count.
#include <cstdint>

struct RunningMean {
    int32_t sum = 0;
    uint16_t count = 0;

    // The sum wraps as a 32-bit register would; the count wraps at 65,536 values.
    void add(int32_t v) {
        sum = static_cast<int32_t>(static_cast<uint32_t>(sum) + static_cast<uint32_t>(v));
        count = static_cast<uint16_t>(count + 1);
    }
    // sum div count; 2147483647 while nothing was added.
    int32_t value() const { return count == 0 ? 2147483647 : sum / static_cast<int32_t>(count); }
    bool empty() const { return count == 0; }
};
