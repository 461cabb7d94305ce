#pragma once
// The small "Profit" window of the finance view: month by month, the net profit of the year
// so far and the due-date performance, drawn straight through the charting library. It
// deletes itself with its window; the view keeps only the handle.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/graph_library.h"
#include "controls/modeless_dlg.h"

class CProfitGraphDlg : public CModelessDlg {
public:
    static constexpr int32_t kTemplate = 214;
    static constexpr int32_t kSeries = 2;
    static constexpr int32_t kSlotPlaces = 3;
    // Points kept per series; later points are drawn but not kept.
    static constexpr int32_t kBufferPoints = 1500;
    static constexpr int32_t kLabelRise = 20;

    struct Series {
        int32_t set_id = 0;
        int32_t slot = 0;
        double y_min = 0, y_max = 1000;
        std::string name;
        int32_t count = 0;
        std::vector<int32_t> points;  // kBufferPoints, zero-filled
    };

    explicit CProfitGraphDlg(plat::Hwnd parent, const GraphLibrary& library = real_graph_library());

    // The next monthly point of the series: stored truncated, drawn at X = its count.
    void AddPoint(int32_t series, double y);

    KtpGraphHandle graph() const { return m_graph; }
    const Series& series(int32_t index) const { return m_series[static_cast<size_t>(index)]; }
    double slot_y_min(int32_t slot) const { return m_slot_min[static_cast<size_t>(slot)]; }
    double slot_y_max(int32_t slot) const { return m_slot_max[static_cast<size_t>(slot)]; }
    // Set by the finance view's "Show profit" box.
    int32_t m_shown = 0;

protected:
    ~CProfitGraphDlg() override;
    plat::LResult OnSize(plat::WParam wparam, plat::LParam lparam);
    void OnDestroy();
    MSGMAP_DECLARE()

private:
    void place_labels();
    void widen_range(Series& s, double y);

    const GraphLibrary& m_lib;
    KtpGraphHandle m_graph = 0;
    double m_x_min = 1, m_x_max = 12;
    std::array<double, kSlotPlaces> m_slot_min{0, 0, 0};
    std::array<double, kSlotPlaces> m_slot_max{1000, 100, 0};
    std::array<Series, kSeries> m_series;
};
