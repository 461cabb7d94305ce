#pragma once
// The session's run states.
#include <cstdint>

enum : int16_t {
    RUN_PAUSE = 0,
    RUN_RUN = 1,
    RUN_HOLD = 2,
    RUN_OVER = 3,
};
