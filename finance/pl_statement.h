#pragma once
// The profit-and-loss statement worked out from a snapshot: the same arithmetic for the
// profit, the tax and the figures on screen.
#include <cstdint>

#include "core/state_codec.h"
#include "finance/finance_figures.h"

struct PlStatement {
    int32_t production_cost = 0;
    int32_t gross_profit = 0;
    int32_t marketing_and_sales = 0;
    int32_t profit_before_finance = 0;
    int32_t profit_before_taxes = 0;
    int32_t tax = 0;
    int32_t net_profit = 0;
};

// Without added value the increases of finished goods and work in process are taken at
// material cost: written into the snapshot, which the caller passes as a copy unless the
// change is to show.
PlStatement work_out_statement(PlSnapshot& snapshot, int16_t added_value_flag);

// The 64 bytes of a snapshot in the finance state file.
const StateLayout<PlSnapshot>& pl_snapshot_layout();
