#pragma once
// A dialog that draws a line chart in its client area through the shared drawing context:
// series of points with their colour, width and marker over scales worked out from the
// data, ticks, value labels, grid lines, a frame, a Y title and a legend. Every drawing step
// is virtual so that a variant replaces one step; the twelve-month variant replaces the
// scale rule and the X labels. The owner's value arrays are read at every paint and must
// outlive the dialog.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "controls/sim_dialog.h"

struct ChartSeries {
    const float* x = nullptr;
    const float* y = nullptr;
    int16_t count = 0;
    plat::Colorref color = 0;
    int16_t line_width = 1;
    int32_t points_only = 0;
    // 2 a cross, 3 a filled square, 4 a circle; anything else none.
    int32_t marker = 0;
    float x_min = 0, x_max = 0, y_min = 0, y_max = 0;
};

struct ChartLegendEntry {
    char name[80] = {};
    plat::Colorref color = 0;
};

class CChartDialog : public CSimDialog {
public:
    static constexpr int32_t MAX_SERIES = 50;
    static constexpr int32_t MAX_LEGEND = 10;
    static constexpr int32_t MAX_TICKS = 50;
    // A label loop never runs more passes than a scale has labels.
    static constexpr int32_t MAX_LABEL_PASSES = 21;

    // Owned by the main view (active_view_link()).
    CChartDialog(int32_t template_id, plat::Hwnd parent);

    // A 51st series or an 11th legend entry is ignored; a name is kept to 79 characters.
    void AddSeries(const float* x, const float* y, int16_t count, int32_t points_only, plat::Colorref color,
                   int16_t line_width, int32_t marker);
    void AddLegend(std::string_view name, plat::Colorref color);

    void PadRanges(float fx, float fy);
    plat::Point ValueToPoint(float x, float y) const;
    bool IsInPlot(int32_t x, int32_t y) const;

    // The drawing steps, in the order a paint runs them: ComputeScales, DrawBackground,
    // DrawYLabels, DrawGridAndFrame, DrawXLabels, DrawExtra, DrawAllSeries, DrawLegend.
    virtual void DrawBackground();
    virtual void DrawSeries(const ChartSeries& series);
    virtual void DrawAllSeries();
    virtual void ComputeScales();
    virtual void DrawExtra() {}
    virtual void DrawXLabels();
    virtual void DrawYLabels();
    virtual void DrawGridAndFrame();
    virtual void DrawLegend();

    using CSimDialog::set_help_context;

    std::array<ChartSeries, MAX_SERIES> m_series{};
    int32_t m_series_count = 0;
    plat::Rect m_plot;
    float m_x_min = 0, m_x_max = 0, m_y_min = 0, m_y_max = 0;
    plat::Colorref m_back_color = plat::rgb(255, 255, 255);
    std::array<int32_t, MAX_TICKS> m_x_ticks{};
    int32_t m_x_tick_count = 0;
    std::array<int32_t, MAX_TICKS> m_y_ticks{};
    int32_t m_y_tick_count = 0;
    std::array<ChartLegendEntry, MAX_LEGEND> m_legend{};
    int32_t m_legend_count = 0;
    std::string m_title = "Unknown";
    std::string m_y_title;

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();
    // The ranges over every series.
    void take_series_ranges();
    void record_x_tick(int32_t x);

    MSGMAP_DECLARE()
};

// The twelve-month chart: one value per month at x 0 to 11, labelled with month names.
class CMonthlyChartDialog : public CChartDialog {
public:
    CMonthlyChartDialog(int32_t template_id, plat::Hwnd parent);

    void AddMonthlySeries(const float* y, int32_t points_only, plat::Colorref color, int16_t line_width,
                          int32_t marker);
    // The month numbers (1 = January) shown under the 12 positions.
    void SetMonthOrder(const float* months);

    void ComputeScales() override;
    void DrawXLabels() override;

    std::array<float, 12> m_month_x{};
    std::array<float, 12> m_month_order{};
};

// The top of the twelve-month scale for the largest value: a round number above it.
float monthly_scale_top(float y_max);
// The bottom of the twelve-month scale: 0, or whole steps of a tenth of the top's hundreds
// below the smallest value.
float monthly_scale_bottom(float y_min, float top);
