/*
 * Plots seven daily series in a window with three slots, of which a selection is visible at a
 * time. OnCreate sets up the axes, adds all the series and the title labels, and shows the
 * starting selection. ShowSelectedSeries can then reassign series to slots, while AddDayPoints
 * goes on adding a value to each series, shown or hidden. OnSize keeps the titles above their
 * slots.
 */
#include "finance/summary_graph_wnd.h"

#include <algorithm>
#include <string>

#include "core/format_text.h"
#include "core/language.h"
#include "finance/graph_look.h"

namespace {

struct SeriesLook {
    const char* name;
    plat::Colorref colour;
};
// The row index here also picks the series' slot in SummarySlots, its value in SummaryValues and
// its set id, so the order has to agree with the SERIES_ constants.
constexpr SeriesLook kSeries[SUMMARY_SERIES_COUNT] = {
    {"Cash", plat::rgb(0, 128, 0)},         {"Sales", plat::rgb(0, 0, 255)},  {"Backlog", plat::rgb(255, 0, 0)},
    {"Throughput", plat::rgb(128, 0, 128)}, {"WIP", plat::rgb(0, 0, 0)},      {"Inventory value", plat::rgb(0, 128, 128)},
    {"OE", plat::rgb(255, 255, 0)},
};
constexpr const char* kTitles[CSummaryGraphWnd::kSlots] = {"Title1", "Title2", "Title3"};
constexpr const char* kStartTitles[CSummaryGraphWnd::kSlots] = {"Cash in bank", "Daily sales", "Backlog"};
constexpr double kDefaultMax = 1000.0;

}  // namespace

MSGMAP_BEGIN(CSummaryGraphWnd, CGraphWnd)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_SIZE, OnSize)
MSGMAP_END()

CSummaryGraphWnd::CSummaryGraphWnd(const GraphLibrary& library) : CGraphWnd(library) {}

plat::LResult CSummaryGraphWnd::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    // Returning -1 from WM_CREATE makes the system abandon the window, so nothing below runs on a
    // failed base setup.
    if (CGraphWnd::OnCreate(wparam, lparam) == -1) return -1;
    apply_finance_graph_look(m_graph, {"Time (Work days)", kSlots, 0.0, 132.0, 10.0, 5.0});
    m_view_x_min = 0.0;
    m_view_x_max = 132.0;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        m_lib.set_slot_view_y_min(m_graph, slot, 0.0, 0);
        m_lib.set_slot_view_y_max(m_graph, slot, kDefaultMax, 0);
        m_lib.set_slot_y_tick_each(m_graph, slot, 200.0, 0);
    }
    for (int32_t row = 0; row < SUMMARY_SERIES_COUNT; ++row)
        AddSeries(row, kFirstSetId + row, kStartSlots[static_cast<size_t>(row)], kSeries[row].colour,
                  translate_text(kSeries[row].name).c_str(), 0.0, kDefaultMax, 0, 0, 0, 0);
    m_series_count = SUMMARY_SERIES_COUNT;
    m_lib.add_label(m_graph, "Units", translate_text("Dollars").c_str(), nullptr, 0, 5, 1, 0, 0, 0, 0);
    for (int32_t slot = 0; slot < kSlots; ++slot)
        m_lib.add_label(m_graph, kTitles[slot], translate_text(kStartTitles[slot]).c_str(), nullptr, 0, 60, 0, 0, 0, 0, 0);
    // Comes last because it needs the series and the title labels to exist; it replaces the
    // starting titles with the names of the series shown.
    ShowSelectedSeries(kStartSlots);
    return 0;
}

plat::LResult CSummaryGraphWnd::OnSize(plat::WParam wparam, plat::LParam lparam) {
    default_proc(plat::WM_SIZE, wparam, lparam);
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        plat::Rect rect;
        m_lib.get_slot_rect(m_graph, slot, &rect);
        m_lib.set_label_xy(m_graph, kTitles[slot], rect.left, rect.top - kLabelRise, 0);
    }
    return 0;
}

// Hides all series and blanks all titles first, so a slot that the new selection leaves empty
// keeps no old title.
void CSummaryGraphWnd::ShowSelectedSeries(const SummarySlots& slots) {
    for (int32_t row = 0; row < SUMMARY_SERIES_COUNT; ++row) SetSeriesVisible(row, 0);
    for (const char* title : kTitles) m_lib.set_label_text(m_graph, title, "", 0);
    // Every slot first, so that the ranges passed below see how many slots are in use.
    for (int32_t row = 0; row < SUMMARY_SERIES_COUNT; ++row) SetSeriesSlot(row, slots[static_cast<size_t>(row)]);
    for (int32_t row = 0; row < SUMMARY_SERIES_COUNT; ++row) {
        const int32_t slot = slots[static_cast<size_t>(row)];
        // A slot number outside the range means the series is not selected, and it stays hidden.
        if (!valid_slot(slot) || slot >= kSlots) continue;
        SetSeriesVisible(row, 1);
        // When two series share a slot, the one handled later overwrites both the title and the
        // range.
        m_lib.set_label_text(m_graph, kTitles[slot], m_series[row].name.c_str(), 0);
        m_default_y_min[slot] = 0.0;
        m_default_y_max[slot] = kDefaultMax;
        SetSlotRange(slot, m_series[row].y_min, m_series[row].y_max);
    }
    // Throughput and OE may share a slot, and then both names and both ranges count: 0 to 1000 and
    // 0 to 4000 give a range of 0 to 4000 under a joined title. This has to follow the loop above,
    // which would otherwise overwrite it.
    const int32_t shared = slots[SERIES_THROUGHPUT];
    if (valid_slot(shared) && shared < kSlots && slots[SERIES_OE] == shared) {
        const GraphSeries& t = m_series[SERIES_THROUGHPUT];
        const GraphSeries& oe = m_series[SERIES_OE];
        m_lib.set_label_text(m_graph, kTitles[shared], format_text("%s+%s", t.name.c_str(), oe.name.c_str()).c_str(), 0);
        SetSlotRange(shared, std::min(t.y_min, oe.y_min), std::max(t.y_max, oe.y_max));
    }
    m_lib.redraw_graph(m_graph, 1, 0);
}

// Expects one value per series for the day. Since all series are fed together, the first one's day
// count stands for all: with five days kept, the view scrolls to 4.
void CSummaryGraphWnd::AddDayPoints(const SummaryValues& values) {
    for (int32_t row = 0; row < SUMMARY_SERIES_COUNT; ++row) AddPoint(row, values[static_cast<size_t>(row)]);
    // The view follows the day just added.
    ScrollX(static_cast<double>(m_series[0].days.size()) - 1.0);
}
