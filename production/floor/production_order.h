#pragma once
// A production order: a quantity of one item wanted by a due time. The production department
// makes, prioritises and retires them; the shop floor only reads the first order of a work
// order to learn its type.
#include <cstdint>

#include "core/sim_time.h"

struct RWork_Order;

// Order types.
enum : int16_t {
    ORDER_DEMAND = 0,
    ORDER_CONTRACT = 1,
    ORDER_MANUAL = 3,
    ORDER_FORECAST = 4,
    ORDER_REPLENISHMENT = 5,
    ORDER_LOOK_AHEAD = 6,
};

struct ProductionOrder {
    SimTime created;                     // the clock when the order was made
    int32_t due = 0;                     // minute-counter scale
    int16_t market = -1;                 // Marketing family, -1 for an item Marketing does not sell
    int16_t item = 0;                    // product within the family, or index in "Products"
    int16_t quantity = 0;                // units still ordered
    int16_t scratch = 0;                 // used by the priority computation's sorted copy only
    int16_t type = ORDER_DEMAND;
    int16_t assigned = 0;                // 1 once a work order took it
    RWork_Order* work_order = nullptr;
    int16_t item_class = 2;              // 2 product, 1 common part or job item
    int16_t priority = 0;                // lateness measure, 0 when not late
    int16_t origin = 0;                  // 0 ordinary, 1 minimum-size top-up, 2 batch round-up
    int16_t days = 0;                    // days to due given when made
};
