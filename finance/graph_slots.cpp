#include "finance/graph_slots.h"

#include <cmath>

#include "core/number_helpers.h"

int32_t NiceMaximum(double v) {
    const int n = magnitude(v);
    const auto whole = static_cast<int32_t>(v);
    const int32_t c = power_of_ten(n - 1);
    const int32_t r = c + c * (whole / c);
    if (v / r >= 0.8) return r;
    const int32_t f = power_of_ten(n - 2);  // 1 for a one-digit value
    return f + f * (whole / f);
}

int32_t GraphChoice::count() const {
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
