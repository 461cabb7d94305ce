#pragma once
// A child window carrying one graph of the charting library and up to 50 series of daily
// values. Each series is three graph sets in one slot: the days (id), a step line of monthly
// averages (id + 1000) and a grey reference line (id + 10000). Subclasses configure the graph
// in their own creation handler, after this one, and decide which series go in which slot.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/graph_library.h"
#include "plat/window.h"

struct GraphSeries {
    int32_t set_id = 0;
    int32_t slot = -1;  // -1: in no slot
    double y_min = 0.0;
    double y_max = 0.0;
    double default_y_min = 0.0;
    double default_y_max = 0.0;
    std::vector<int32_t> days;       // one value per recorded day
    std::vector<int32_t> averages;   // the monthly average of each day already averaged
    int32_t monthly_average = 0;
    std::vector<int32_t> reference;  // reference values
    int32_t data_minimum = 0;        // stored; it changes nothing
    std::string name;
};

// The multiple of a power of ten just above v, fine enough that v is at least 0.8 of it; the
// power follows the magnitude of span.
double round_up(double v, double span);

class CGraphWnd : public plat::Wnd {
public:
    static constexpr const char* CLASS_NAME = "VoskGraphWnd";
    static constexpr int32_t MAX_SERIES = 50;
    static constexpr int32_t MAX_SLOTS = 20;
    static constexpr plat::Uint GM_BOOKMARKDBLCLK = KTP_GM_BOOKMARKDBLCLK;
    static constexpr int32_t AVERAGE_ID_OFFSET = 1000;
    static constexpr int32_t REFERENCE_ID_OFFSET = 10000;

    explicit CGraphWnd(const GraphLibrary& library = real_graph_library());
    ~CGraphWnd() override;

    // A child window of the registered class.
    bool Create(plat::Hwnd parent, uint32_t id, const plat::Rect& rect, uint32_t style);

    void AddSeries(int32_t index, int32_t set_id, int32_t slot, plat::Colorref color, const char* name,
                   double default_min, double default_max, int32_t point_style, int32_t point_size,
                   int32_t monthly_average, int32_t data_minimum);
    void AddPoint(int32_t row, double y);
    void AddPointById(int32_t set_id, double y);
    int32_t FindSeries(int32_t set_id) const;
    void ScrollX(double x);
    void SetSlotRange(int32_t slot, double min, double max);
    void SetSeriesSlot(int32_t row, int32_t slot);
    void SetSeriesVisible(int32_t row, int32_t show);
    void SetTickDivisor(int32_t n);
    int32_t SlotsInUse() const;
    int32_t GetDayCount() const;

    KtpGraphHandle graph() const { return m_graph; }
    const GraphSeries& series(int32_t row) const { return m_series[row]; }
    int32_t series_count() const { return m_series_count; }
    double slot_y_min(int32_t slot) const { return m_slot_y_min[slot]; }
    double slot_y_max(int32_t slot) const { return m_slot_y_max[slot]; }
    double view_x_min() const { return m_view_x_min; }
    double view_x_max() const { return m_view_x_max; }

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnDestroy();
    plat::LResult OnGraphNotify(plat::WParam wparam, plat::LParam lparam);

    void UpdateYRange(int32_t row, double y);
    void UpdateMonthlyAverage(int32_t row);
    // The slot's range to the graph: its own Y view with one series in a slot, else the slot's.
    void PassMinimum(int32_t slot);
    void PassMaximum(int32_t slot);
    void PassTickStep(int32_t slot);
    // Every series' values released; the graph then goes with the window.
    void ReleaseSeries();
    bool valid_row(int32_t row) const { return row >= 0 && row < MAX_SERIES; }
    bool valid_slot(int32_t slot) const { return slot >= 0 && slot < MAX_SLOTS; }

    MSGMAP_DECLARE()

protected:
    const GraphLibrary& m_lib;
    KtpGraphHandle m_graph = 0;
    double m_view_x_min = 0.0;
    double m_view_x_max = 0.0;
    std::array<GraphSeries, MAX_SERIES> m_series;
    int32_t m_series_count = 0;
    std::array<double, MAX_SLOTS> m_slot_y_max{};
    std::array<double, MAX_SLOTS> m_slot_y_min{};
    std::array<double, MAX_SLOTS> m_default_y_max{};
    std::array<double, MAX_SLOTS> m_default_y_min{};
    int32_t m_tick_divisor = 2;
};
