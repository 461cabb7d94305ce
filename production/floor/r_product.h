#pragma once
// The shop floor's view of an item that leaves production: an end product or a common part.
// The production department builds, plans and keeps its statistics; the floor reads its name,
// last job, class and dispatch priority.
#include <cstdint>
#include <string>

#include "core/named_list.h"
#include "production/floor/running_mean.h"

// Product classes.
enum : int16_t {
    PRODUCT_END = 0,
    PRODUCT_COMMON_PART = 1,
};

struct StdDeviation {
    RunningMean mean;
    NamedListOf<int32_t> entries{5, 3, 1, "StdDeviation.Entries"};
};

struct MoveStdDev {
    StdDeviation deviation;
    NamedListOf<int16_t> block_ends{5, 3, 1, "MoveStdDev.BlockEndIndexs"};
};

struct RProduct {
    int16_t priority = 0;               // for the PRI rule; 0 while the priority policy is off
    int16_t new_flag = 0;               // introduced later by Marketing
    int16_t index = 0;                  // row in the scenario
    std::string name;                   // two letters, a 3-byte field
    int16_t last_job = 0;               // job that finishes the product
    int16_t product_class = PRODUCT_END;
    int16_t shipping_buffer = 8;        // hours
    int16_t dbr_product = 0;
    int16_t stocked = 0;
    int16_t bought = 0;
    int16_t mrp_lead = 0;               // minutes
    int16_t forecast[24] = {};
    int16_t started_quantity = 0;
    int16_t in_process = 0;
    int16_t contract_in_process = 0;
    int16_t moved = 0;
    int16_t max_level = 0;
    int16_t order_level = 0;
    int16_t red_line_level = 0;
    int16_t days_to_due = 0;
    RunningMean means[4];
    int16_t period_values[4] = {};
    int32_t average_lead_time = 2147483647;    // hours
    int32_t lead_time_deviation = 2147483647;  // hours
    MoveStdDev lead_times;
};
