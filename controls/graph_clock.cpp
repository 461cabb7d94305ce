/*
 * Stores the clock pointer without owning it; readers must test for null.
 */
#include "controls/graph_clock.h"

namespace {
GraphClock* g_graph_clock = nullptr;
}

GraphClock* graph_clock() { return g_graph_clock; }

void set_graph_clock(GraphClock* clock) { g_graph_clock = clock; }
