#pragma once
// A graph window that lays chosen series out one per slot under a month axis of working days,
// each slot titled with its series' name.
#include <cstdint>
#include <vector>

#include "controls/graph_wnd.h"

class CTimeChartWnd : public CGraphWnd {
public:
    static constexpr int32_t MONTH_ENTRIES = 100;
    static constexpr int32_t LABEL_RISE = 14;  // a slot's title stands this far above the slot

    explicit CTimeChartWnd(const GraphLibrary& library = real_graph_library()) : CGraphWnd(library) {}

    // Appends a series to show (up to 50).
    void AddShownSeries(int32_t set_id);
    // Every series hidden, then the shown ones one per slot, titled and ranged.
    void ShowSeries();
    // x 110, y 0, the parent's client width less 110, its whole height.
    void Place();
    // The month axis from the clock's working days, starting after first_month (0 January).
    void SetMonths(int32_t first_month);
    // A bookmark at the current day.
    void AddBookmark(int32_t flag);

    const std::vector<int32_t>& shown() const { return m_shown; }

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnSize(plat::WParam wparam, plat::LParam lparam);
    void MoveLabel(int32_t slot, int32_t set_id);

    MSGMAP_DECLARE()

private:
    std::vector<int32_t> m_shown;
};
