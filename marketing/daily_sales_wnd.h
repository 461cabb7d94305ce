#pragma once
// The daily-sales chart inside the marketing view: one graph of the charting library with the
// total sales value of every working day (set 101) and, from the first month change on, each
// finished month's average as a level line (set 102), a reference line and a month label at
// every month change. The model keeps the series; the chart draws what each day changed.
#include <cstdint>

#include "controls/graph_library.h"
#include "marketing/daily_sales_series.h"
#include "plat/window.h"

class CDailySalesWnd : public plat::Wnd {
public:
    static constexpr int32_t DAILY_SET = 101;
    static constexpr int32_t AVERAGE_SET = 102;

    explicit CDailySalesWnd(const GraphLibrary& library = real_graph_library());
    ~CDailySalesWnd() override;

    // A hidden bordered child of the view with the id, and its graph.
    bool Create(plat::Hwnd parent, uint32_t id);
    // Below the parent's 29-pixel title strip, the border outside its client area.
    void PlaceInParent();
    // The day the series recorded, drawn.
    void AddDay(const DailySalesSeries& series, const DailySalesDay& day);
    // Every point of loaded series, and their Y range; the X view follows at the next scroll.
    void LoadSeries(const DailySalesSeries& series);

    KtpGraphHandle graph() const { return m_graph; }

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnDestroy();

    MSGMAP_DECLARE()

private:
    void add_point(int32_t set, double x, double y);
    void set_y_top(double top);

    const GraphLibrary& m_lib;
    KtpGraphHandle m_graph = 0;
};
