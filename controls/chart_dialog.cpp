/*
 * Paints a line chart from the caller's arrays and turns each data value into a pixel of the plot
 * rectangle. A paint first settles the x and y ranges, and ValueToPoint then reads those ranges
 * and m_plot for every tick, label and point. The Y label step leaves its tick positions in
 * m_y_ticks, where the grid step picks them up, so the drawing steps depend on their order. The
 * monthly variant keeps this path but picks round Y limits of its own and puts month names under
 * twelve fixed positions.
 */
#include "controls/chart_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "controls/context_drawing.h"
#include "controls/dialog_host.h"
#include "controls/gfx_context.h"
#include "core/language.h"
#include "core/number_casts.h"
#include "core/number_helpers.h"
#include "core/number_text.h"
#include "plat/gdi.h"

namespace {

constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kSilver = plat::rgb(192, 192, 192);
// The scale factor of an empty range.
constexpr float kFlatScale = 1000000.0f;

// Drops the fraction toward zero and then narrows to 16 bits, so 36.9 becomes 36. Every coordinate
// that ValueToPoint returns passes through here.
int16_t to_pixel(float v) { return wrap_i16(truncate_to_i32(v)); }

}  // namespace

MSGMAP_BEGIN(CChartDialog, CSimDialog)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

CChartDialog::CChartDialog(int32_t template_id, plat::Hwnd parent)
    : CSimDialog(template_id, active_view_link(), parent) {}

// The ranges are worked out once, here, while DrawSeries reads the points again at each paint. New
// values written into the caller's arrays later move the line but not the scale.
void CChartDialog::AddSeries(const float* x, const float* y, int16_t count, int32_t points_only, plat::Colorref color,
                             int16_t line_width, int32_t marker) {
    if (m_series_count >= MAX_SERIES) return;
    ChartSeries& s = m_series[static_cast<size_t>(m_series_count)];
    s = ChartSeries{x, y, count, color, line_width, points_only, marker};
    s.x_min = min_float(x, count);
    s.x_max = max_float(x, count);
    s.y_min = min_float(y, count);
    s.y_max = max_float(y, count);
    ++m_series_count;
}

void CChartDialog::AddLegend(std::string_view name, plat::Colorref color) {
    if (m_legend_count >= MAX_LEGEND) return;
    ChartLegendEntry& e = m_legend[static_cast<size_t>(m_legend_count)];
    // Translation comes before the cut, so the length limit applies to the text that is shown. One
    // byte of the field stays reserved for the terminator.
    const std::string shown = translate_text(name);
    const size_t length = std::min(shown.size(), sizeof(e.name) - 1);
    std::memcpy(e.name, shown.data(), length);
    e.name[length] = '\0';
    e.color = color;
    ++m_legend_count;
}

plat::LResult CChartDialog::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    if (CSimDialog::OnCreate(wparam, lparam) == -1) return -1;
    const plat::Rect c = plat::client_rect(hwnd());
    // The margins leave room for the Y labels on the left, the Y title above, the legend on the
    // right and the X labels below. A client area of 600 by 400 gives a plot from 70,35 to
    // 490,370. No other method here sets the rectangle, so it keeps the size the window had at
    // creation.
    m_plot = plat::Rect{70, 35, c.right - 110, c.bottom - 30};
    // The title is read once, at creation; a later change of m_title does not reach the window by
    // itself.
    plat::set_window_text(hwnd(), m_title.c_str());
    return 0;
}

void CChartDialog::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    // The gfx calls carry no device context of their own, so the paint context is put in place for
    // the steps below. The previous one must be back before end_paint, after which this context is
    // no longer valid.
    const plat::Hdc previous = gfx_swap_dc(dc);
    // Scales come first because ValueToPoint divides by the ranges they set. The background must
    // precede everything drawn inside the plot, and the Y labels must precede the grid that uses
    // their ticks.
    ComputeScales();
    DrawBackground();
    DrawYLabels();
    DrawGridAndFrame();
    DrawXLabels();
    DrawExtra();
    DrawAllSeries();
    DrawLegend();
    gfx_swap_dc(previous);
    plat::end_paint(hwnd(), &ps);
}

// Each factor widens its range at both ends by that share of the span. The span is taken before
// either end moves, so both ends shift equally: 0.05 on 0 to 11 gives -0.55 to 11.55. A flat range
// has no span and stays flat.
void CChartDialog::PadRanges(float fx, float fy) {
    if (fx != 0) {
        const float span = m_x_max - m_x_min;
        m_x_min -= fx * span;
        m_x_max += fx * span;
    }
    if (fy != 0) {
        const float span = m_y_max - m_y_min;
        m_y_min -= fy * span;
        m_y_max += fy * span;
    }
}

// Maps a value linearly to a pixel from the current ranges. The y factor is negative because pixel
// rows grow downward: with the plot from 35 to 370 and a range of 0 to 10 it is -33.4, so 0 lands
// on 370 and 10 on 36. A flat range would divide by zero and takes the fixed factor instead, which
// still puts the one value of the range at the left or bottom edge.
plat::Point CChartDialog::ValueToPoint(float x, float y) const {
    const float L = static_cast<float>(m_plot.left), T = static_cast<float>(m_plot.top);
    const float R = static_cast<float>(m_plot.right), B = static_cast<float>(m_plot.bottom);
    const float sx = m_x_max == m_x_min ? kFlatScale : (R - L + 1) / (m_x_max - m_x_min);
    const float sy = m_y_max == m_y_min ? kFlatScale : (T - B + 1) / (m_y_max - m_y_min);
    const float px = x * sx + (L - m_x_min * sx);
    const float py = y * sy + (B - m_y_min * sy);
    return plat::Point{to_pixel(px), to_pixel(py)};
}

bool CChartDialog::IsInPlot(int32_t x, int32_t y) const {
    return m_plot.left <= x && x <= m_plot.right && m_plot.top <= y && y <= m_plot.bottom;
}

void CChartDialog::take_series_ranges() {
    if (m_series_count == 0) {
        m_x_min = m_x_max = m_y_min = m_y_max = 0;
        return;
    }
    // Starting from the first series and not from 0 keeps data that lies wholly between 200 and
    // 300 from being stretched down to 0.
    m_x_min = m_series[0].x_min;
    m_x_max = m_series[0].x_max;
    m_y_min = m_series[0].y_min;
    m_y_max = m_series[0].y_max;
    for (int32_t i = 1; i < m_series_count; ++i) {
        const ChartSeries& s = m_series[static_cast<size_t>(i)];
        m_x_min = std::min(m_x_min, s.x_min);
        m_x_max = std::max(m_x_max, s.x_max);
        m_y_min = std::min(m_y_min, s.y_min);
        m_y_max = std::max(m_y_max, s.y_max);
    }
}

void CChartDialog::ComputeScales() {
    take_series_ranges();
    // Adds 1 to 10 to the upper end so that the whole part of the span becomes a multiple of 10: a
    // span of 23.4 grows by 7 to 30.4, and one of 30 grows to 40. Since something is added even to
    // a span of 0, a chart with no series still gets a range of 0 to 10 and a usable label step.
    m_x_max += static_cast<float>(10 - truncate_to_i32(m_x_max - m_x_min) % 10);
    m_y_max += static_cast<float>(10 - truncate_to_i32(m_y_max - m_y_min) % 10);
}

void CChartDialog::DrawBackground() {
    gfx_set_fill(0, m_back_color);
    gfx_bar(m_plot.left + 1, m_plot.top + 1, m_plot.right - 1, m_plot.bottom - 1);
}

void CChartDialog::DrawYLabels() {
    const int32_t L = m_plot.left;
    gfx_select_font(1);
    gfx_set_line_color(kBlack);
    // Ticks are rebuilt at every paint. If the step below is not positive, the count stays 0 and
    // the grid has no lines.
    m_y_tick_count = 0;
    const float step = (m_y_max - m_y_min) / 20;
    if (step > 0) {
        float v = m_y_min;
        // Twenty steps make at most 21 values. The pass limit also ends the loop when the step is
        // too small to change v in float arithmetic, where v <= m_y_max would hold for ever.
        for (int32_t counter = 0; counter < MAX_LABEL_PASSES && v <= m_y_max; ++counter, v += step) {
            const int32_t y = ValueToPoint(0, v).y;
            // Odd passes draw a short tick without a label, so a label appears at every second
            // step.
            if (counter % 2 == 1) {
                gfx_line(L - 3, y, L, y);
                gfx_line(L - 3, y - 1, L, y - 1);
                continue;
            }
            // The two ends of the scale are left out because the frame already runs there.
            if (v != m_y_min && v != m_y_max && m_y_tick_count < MAX_TICKS) {
                m_y_ticks[static_cast<size_t>(m_y_tick_count++)] = y;
            }
            gfx_line(L - 7, y, L, y);
            gfx_line(L - 7, y - 1, L, y - 1);
            draw_text_box(format_fixed(v, 1), L - 60, y - 7, kBlack, kSilver, 50);
        }
    }
    if (!m_y_title.empty()) {
        gfx_select_font(0);
        draw_text_box(translate_text(m_y_title), L - 50, m_plot.top - 22, kBlack, kSilver, 50);
    }
}

// The count goes on rising once the array is full while the position is dropped, so a reader of
// m_x_ticks has to stop at MAX_TICKS as well as at the count.
void CChartDialog::record_x_tick(int32_t x) {
    if (m_x_tick_count < MAX_TICKS) m_x_ticks[static_cast<size_t>(m_x_tick_count)] = x;
    ++m_x_tick_count;
}

void CChartDialog::DrawXLabels() {
    const int32_t B = m_plot.bottom;
    gfx_select_font(1);
    gfx_set_line_color(kBlack);
    m_x_tick_count = 0;
    const float step = (m_x_max - m_x_min) / 20;
    // Written as a negation so that a step that is not a number also leaves here.
    if (!(step > 0)) return;
    float v = m_x_min;
    for (int32_t counter = 0; counter < MAX_LABEL_PASSES && v <= m_x_max; ++counter, v += step) {
        const int32_t x = ValueToPoint(v, 0).x;
        if (counter % 2 == 1) {
            gfx_line(x, B, x, B + 3);
            gfx_line(x - 1, B, x - 1, B + 3);
            continue;
        }
        gfx_line(x, B, x, B + 7);
        gfx_line(x - 1, B, x - 1, B + 7);
        if (v != m_x_min && v != m_x_max) record_x_tick(x);
        draw_text_box(format_fixed(v, 0), x - 4, B + 10, kBlack, kSilver, 0);
    }
}

// Grid lines stop one pixel inside the plot, and the frame is drawn after them in black.
void CChartDialog::DrawGridAndFrame() {
    gfx_set_line_color(kSilver);
    for (int32_t i = 0; i < m_y_tick_count; ++i) {
        const int32_t y = m_y_ticks[static_cast<size_t>(i)];
        gfx_line(m_plot.left + 1, y, m_plot.right - 1, y);
    }
    gfx_set_line_color(kBlack);
    gfx_rectangle(m_plot.left, m_plot.top, m_plot.right, m_plot.bottom);
}

void CChartDialog::DrawSeries(const ChartSeries& series) {
    if (series.count < 1 || !series.x || !series.y) return;
    gfx_set_line_color(series.color);
    gfx_set_fill(0, series.color);
    // Leading points outside the plot are skipped: if points 0 and 1 lie outside and 2 inside,
    // drawing starts at 2. If none lies inside, only the last point is handled. Points after the
    // first are not tested again, so a line may leave the plot.
    int32_t first = series.count - 1;
    for (int32_t i = 0; i < series.count; ++i) {
        const plat::Point p = ValueToPoint(series.x[i], series.y[i]);
        if (IsInPlot(p.x, p.y)) {
            first = i;
            break;
        }
    }
    GfxContext* context = gfx_current();
    for (int32_t i = first; i < series.count; ++i) {
        const plat::Point p = ValueToPoint(series.x[i], series.y[i]);
        // The first point has nothing to be joined to; each later line starts where the
        // gfx_move_to at the end of the pass left the position.
        if (i > first && !series.points_only) {
            gfx_line_to_width(p.x, p.y, series.line_width);
        }
        switch (series.marker) {
        case 2:
            gfx_line(p.x - 1, p.y, p.x + 2, p.y);
            gfx_line(p.x, p.y - 1, p.x, p.y + 2);
            break;
        case 3: gfx_bar(p.x - 2, p.y - 2, p.x + 3, p.y + 3); break;
        case 4:
            if (context) {
                const plat::Hpen pen = plat::create_pen(plat::PS_SOLID, 1, series.color);
                const plat::Hbrush brush = plat::create_solid_brush(series.color);
                // The circle call takes no colour, so pen and brush are selected into the context
                // directly. The old ones go back before the delete, since a GDI object must not be
                // deleted while it is selected.
                const plat::Hgdiobj old_pen = plat::select_object(context->dc, pen);
                const plat::Hgdiobj old_brush = plat::select_object(context->dc, brush);
                gfx_circle(p.x, p.y, 4);
                plat::select_object(context->dc, old_pen);
                plat::select_object(context->dc, old_brush);
                plat::delete_object(pen);
                plat::delete_object(brush);
            }
            break;
        default: break;
        }
        gfx_move_to(p.x, p.y);
    }
}

void CChartDialog::DrawAllSeries() {
    for (int32_t i = 0; i < m_series_count; ++i) DrawSeries(m_series[static_cast<size_t>(i)]);
}

void CChartDialog::DrawLegend() {
    gfx_select_font(1);
    for (int32_t i = 0; i < m_legend_count; ++i) {
        const ChartLegendEntry& e = m_legend[static_cast<size_t>(i)];
        // Entries stand 20 pixels apart, starting 10 below the plot's top: with the top at 35,
        // entry 2 is at 85.
        const int32_t y = m_plot.top + i * 20 + 10;
        draw_filled_box(m_plot.right + 10, y, 12, 12, e.color);
        draw_text_box(e.name, m_plot.right + 25, y, kBlack, kSilver, 0);
    }
}

// ---- the twelve-month chart ------------------------------------------------------------

namespace {

const char* const kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

// Gives a round value above y_max that leaves little empty space over the data. It first rounds up
// in the leading digit and then, if the data would fill less than 0.7 of the scale, comes down in
// tenths of that first guess.
float monthly_scale_top(float y_max) {
    const int64_t n = static_cast<int64_t>(truncate_to_i32(y_max)) / 10;
    int64_t p = 1;
    while (p < n) p *= 10;
    p /= 10;
    // For 345, n is 34 and p ends as 10, giving (3 + 1) * 10 * 10 = 400. Values below 20 leave p
    // at 0 and start from 100. The sum needs 64 bits: 2,100,000,000 gives 3,000,000,000.
    int64_t top = p == 0 ? 100 : (n / p + 1) * p * 10;
    if (top != 0 && y_max / static_cast<float>(top) < 0.7f) {
        // Down the ladder of tenths of the top to the last rung at or below y max, then one up;
        // counted at once rather than rung by rung, so that a far-off value costs nothing.
        const int64_t step = top / 10;
        if (step > 0) {
            // The division gives the rung directly, and the two loops correct it for rounding. For
            // 1200 the first top is 2000 and the step 200; k is 4, the rung at 1200 itself, and
            // one step up gives 1400.
            int64_t k = static_cast<int64_t>(std::ceil((static_cast<double>(top) - y_max) / static_cast<double>(step)));
            if (k < 0) k = 0;
            while (k > 0 && static_cast<float>(top - (k - 1) * step) <= y_max) --k;
            while (static_cast<float>(top - k * step) > y_max) ++k;
            top = top - k * step + step;
        }
    }
    return static_cast<float>(top);
}

// Counts whole steps and adds one, so the bottom lies below y_min even when y_min falls on a step:
// with a top of 400 the step is 40, -50 gives -80 and -80 gives -120.
float monthly_scale_bottom(float y_min, float top) {
    if (y_min >= 0) return 0;
    int16_t s = wrap_i16(truncate_to_i32(top / 100) * 10);
    // A top below 100 gives no step; a step of 10 keeps negative values inside the scale.
    if (s == 0) s = 10;
    // The sign is dropped because a negative top would otherwise give a negative step.
    const float step = static_cast<float>(std::abs(static_cast<int32_t>(s)));
    const float k = static_cast<float>(truncate_to_i32(std::fabs(y_min) / step + 1));
    return -k * step;
}

CMonthlyChartDialog::CMonthlyChartDialog(int32_t template_id, plat::Hwnd parent)
    : CChartDialog(template_id, parent) {
    for (size_t i = 0; i < m_month_x.size(); ++i) m_month_x[i] = static_cast<float>(i);
}

void CMonthlyChartDialog::AddMonthlySeries(const float* y, int32_t points_only, plat::Colorref color,
                                           int16_t line_width, int32_t marker) {
    // The series keeps a pointer into this object's own m_month_x, so the dialog must stay at its
    // address once a series is added. The caller's y must hold 12 values.
    AddSeries(m_month_x.data(), y, 12, points_only, color, line_width, marker);
}

// Reads 12 values from the caller and copies them. Until it is called every entry is 0, and
// DrawXLabels draws the ticks without names.
void CMonthlyChartDialog::SetMonthOrder(const float* months) {
    std::copy(months, months + m_month_order.size(), m_month_order.begin());
}

void CMonthlyChartDialog::ComputeScales() {
    take_series_ranges();
    // Padding x moves January and December off the frame's sides. The top must be set before the
    // bottom, whose step is derived from it.
    PadRanges(0.05f, 0);
    m_y_max = monthly_scale_top(m_y_max);
    m_y_min = monthly_scale_bottom(m_y_min, m_y_max);
}

void CMonthlyChartDialog::DrawXLabels() {
    const int32_t B = m_plot.bottom;
    gfx_set_line_color(kBlack);
    gfx_select_font(1);
    m_x_tick_count = 0;
    for (size_t i = 0; i < m_month_x.size(); ++i) {
        const int32_t x = ValueToPoint(m_month_x[i], 0).x;
        gfx_line(x, B, x, B + 6);
        gfx_line(x + 1, B, x + 1, B + 6);
        const int32_t month = truncate_to_i32(m_month_order[i]);
        // The test guards the table index; a number outside 1 to 12 keeps its tick but gets no
        // name.
        if (month >= 1 && month <= 12) {
            draw_text_box(translate_text(kMonthNames[month - 1]), x - 10, B + 8, kBlack, kSilver, 0);
        }
        ++m_x_tick_count;
    }
}
