/*
 * Works out a round upper limit for a graph value, and turns the summary graph's slots into dialog
 * boxes and back. choice_from_slots presets the boxes from the slots in use, and slots_from_choice
 * numbers the chosen series afresh from 0. No state is kept between calls.
 */
#include "finance/graph_slots.h"

#include <algorithm>
#include <cmath>

#include "core/number_casts.h"
#include "core/number_helpers.h"

// The value is held within 32 bits first, and the rounding up worked in 64: a graph of figures
// at the limit tops out at it.
int32_t NiceMaximum(double v) {
    // NaN counts as 0. For 850 the step c is 100 and r is 900, which 850 fills to 0.94, so 900 is
    // returned. For 120, r is 200, filled only to 0.6, so the step drops to 10 and the result is
    // 130.
    const double held = std::isnan(v) ? 0.0 : std::clamp(v, -2147483647.0, 2147483647.0);
    const int n = magnitude(held);
    const auto whole = static_cast<int64_t>(held);
    const int64_t c = power_of_ten(n - 1);
    const int64_t r = c + c * (whole / c);
    if (held / static_cast<double>(r) >= 0.8) return hold_i32(r);
    const int64_t f = power_of_ten(n - 2);  // 1 for a one-digit value
    return hold_i32(f + f * (whole / f));
}

int32_t GraphChoice::count() const {
    // The boxes are added as numbers, so each must hold 0 or 1.
    return cash + sales + backlog + wip + inventory + (throughput_oe ? 1 : throughput + oe);
}

GraphChoice choice_from_slots(const SummarySlots& s) {
    GraphChoice c;
    c.cash = s[SERIES_CASH] >= 0;
    c.sales = s[SERIES_SALES] >= 0;
    c.backlog = s[SERIES_BACKLOG] >= 0;
    c.wip = s[SERIES_WIP] >= 0;
    c.inventory = s[SERIES_INVENTORY] >= 0;
    c.throughput = s[SERIES_THROUGHPUT] >= 0;
    c.oe = s[SERIES_OE] >= 0;
    // The test for 0 or more keeps two hidden series, both at -1, from passing as a shared slot.
    c.throughput_oe = s[SERIES_THROUGHPUT] >= 0 && s[SERIES_THROUGHPUT] == s[SERIES_OE];
    return c;
}

SummarySlots slots_from_choice(const GraphChoice& c) {
    SummarySlots s{-1, -1, -1, -1, -1, -1, -1};
    int16_t next = 0;
    const std::pair<int32_t, SummarySeries> in_order[] = {{c.cash, SERIES_CASH},
                                                         {c.sales, SERIES_SALES},
                                                         {c.backlog, SERIES_BACKLOG},
                                                         {c.wip, SERIES_WIP},
                                                         {c.inventory, SERIES_INVENTORY}};
    // Sales, WIP and Throughput+OE get slots 0, 1 and 2. Nothing here stops at slot 2, so the
    // choice must already be limited to three by count().
    for (const auto& [checked, series] : in_order)
        if (checked) s[series] = next++;
    if (c.throughput_oe) {
        s[SERIES_THROUGHPUT] = s[SERIES_OE] = next;
    } else {
        if (c.throughput) s[SERIES_THROUGHPUT] = next++;
        if (c.oe) s[SERIES_OE] = next;
    }
    return s;
}
