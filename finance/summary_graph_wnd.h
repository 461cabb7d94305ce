#pragma once
// The finance view's summary graphs: seven daily series of the company's figures, up to three
// of them shown, each in its own stacked slot (Throughput and OE may share one).
#include <array>
#include <cstdint>

#include "controls/graph_wnd.h"
#include "finance/graph_slots.h"

using SummaryValues = std::array<double, SUMMARY_SERIES_COUNT>;

class CSummaryGraphWnd : public CGraphWnd {
public:
    static constexpr int32_t kFirstSetId = 101;
    static constexpr int32_t kSlots = 3;
    // Labels stand this far above their slots.
    static constexpr int32_t kLabelRise = 20;

    explicit CSummaryGraphWnd(const GraphLibrary& library = real_graph_library());

    // Moves each series to its slot and shows it, titles the slots and fits their ranges.
    void ShowSelectedSeries(const SummarySlots& slots);
    // One working day's point of every series, then the view follows.
    void AddDayPoints(const SummaryValues& values);

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnSize(plat::WParam wparam, plat::LParam lparam);
    MSGMAP_DECLARE()
};
