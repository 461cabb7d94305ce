#pragma once
// The rules behind the finance graphs that need no window: the profit graph's round maximum
// for a value beyond its range, and the summary graph's series slots as the Select graphs
// dialog presets and assigns them.
#include <array>
#include <cstdint>

// The round maximum a slot widens to for a positive value v: the next multiple of the
// leading power of ten above v when v fills at least 0.8 of it, else the next multiple of
// the power below (taken as 1 for a one-digit value, so no fraction or division by zero).
int32_t NiceMaximum(double v);

// The summary graph's seven series, in their table order.
enum SummarySeries : int16_t {
    SERIES_CASH = 0,
    SERIES_SALES = 1,
    SERIES_BACKLOG = 2,
    SERIES_THROUGHPUT = 3,
    SERIES_WIP = 4,
    SERIES_INVENTORY = 5,
    SERIES_OE = 6,
    SUMMARY_SERIES_COUNT = 7,
};
// Each series' slot 0 to 2, or -1 when it is not shown. At start Cash, Sales and Backlog.
using SummarySlots = std::array<int16_t, SUMMARY_SERIES_COUNT>;
inline constexpr SummarySlots kStartSlots = {0, 1, 2, -1, -1, -1, -1};

// The Select graphs dialog's eight boxes.
struct GraphChoice {
    int32_t cash = 0, sales = 0, backlog = 0, wip = 0, inventory = 0, throughput = 0, oe = 0, throughput_oe = 0;
    // Throughput+OE counts once; the dialog takes at most three.
    int32_t count() const;
};
GraphChoice choice_from_slots(const SummarySlots& slots);
// Slots from 0 upward: Cash, Sales, Backlog, WIP, Inventory value, then Throughput and OE
// together in one slot, or each in the next free one.
SummarySlots slots_from_choice(const GraphChoice& choice);
