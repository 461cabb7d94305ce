#pragma once
// A work order: the shop floor's unit of work, a quantity of one item made for one or more
// production orders. The production department creates, releases and retires work orders;
// the floor reads them and keys every record at a job by them.
#include <cstdint>
#include <string>
#include <vector>

#include "core/named_list.h"
#include "production/floor/production_order.h"

// Item classes of a work order.
enum : int16_t {
    WO_CLASS_JOB_ITEM = 1,  // a common part or a job's output: item is a job index
    WO_CLASS_PRODUCT = 2,   // item is an index in "Products"
};

struct RWork_Order {
    std::string name;                   // "W%d", a 6-byte field
    int32_t start = 0;                  // minute counter when made
    int32_t due = 0;                    // earliest due of its orders; compared unsigned
    int16_t item_class = 0;
    uint8_t item = 255;                 // 255 until the first order is added
    int32_t quantity = 0;
    int32_t reserved = 0;
    int16_t number = 0;
    int16_t started = 0;                // 1 once no raw-material transport of it is left
    int16_t contract = 0;
    int16_t lateness = -32768;          // largest priority of its orders
    int16_t buffer_penetration = 0;
    int16_t buffer_scratch[3] = {-1, -1, -1};
    int16_t child_orders_made = 0;
    int32_t* delivery_table = nullptr;  // (outstanding, delivered) per order once split
    NamedListOf<ProductionOrder> requests{1, 1, 0, "RWork_Order.Request"};
    // Indexes of the jobs that took records of it (waiting, store or output records): the jobs
    // its retirement has to reach. It may name a job that has let go of them since.
    std::vector<uint8_t> held_at;
};
