#pragma once
// The look the two finance graphs share: no main or Y title, the X title in a serif face,
// stacked slots, fixed views from Y 0, no axes, ticks and values at the graph's edges.
#include <cstdint>

#include "graphlib/ktp32.h"

struct FinanceGraphLook {
    const char* x_title;  // translated here
    int32_t slots;
    double x_min, x_max;
    double x_tick_each;
    double scroller_big_change;
};

void apply_finance_graph_look(KtpGraphHandle graph, const FinanceGraphLook& look);
