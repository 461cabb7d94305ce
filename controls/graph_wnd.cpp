/*
 * Keeps the daily values of several series next to the chart that shows them and widens the
 * vertical scale as points arrive. AddSeries prepares a row and its three chart sets; AddPoint
 * then stores a value, passes it to the chart, lets UpdateYRange adjust the scale and, when a
 * month begins, has UpdateMonthlyAverage extend the average line. The graph handle lives from
 * OnCreate to OnDestroy, so rows and points belong between the two. Scale changes reach the chart
 * through PassMinimum, PassMaximum and PassTickStep.
 */
#include "controls/graph_wnd.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/graph_clock.h"
#include "core/number_helpers.h"
#include "plat/gdi.h"
#include "plat/msgbox.h"

namespace {

constexpr plat::Colorref GREY = plat::rgb(128, 128, 128);
constexpr plat::Colorref BLACK = plat::rgb(0, 0, 0);
constexpr double X_SHIFT = 22.0;

// A value outside the 32-bit range is held at its end before it is cut to an integer.
int32_t to_stored_value(double y) {
    // NaN compares false with everything, so the clamp would let it through, and converting it to
    // an integer is undefined.
    if (std::isnan(y)) return 0;
    const double held = std::clamp(y, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                   static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(held);
}

// 10 to the n (1 for n <= 0), and the multiple of it just above trunc(v), both in doubles so
// that no span is too wide for them.
double power_of_ten_wide(int n) { return n <= 0 ? 1.0 : std::pow(10.0, n); }

// For positive v the result lies above v even when v is itself a multiple: with p = 100, both 1234
// and 1200 give 1300.
double next_multiple(double v, double p) { return p + p * std::trunc(std::trunc(v) / p); }

}  // namespace

// Finds a round limit above v, with a step taken from the size of the span. If v would fill less
// than 80% of it, a finer step is tried. Where magnitude answers 4, 1700 gives 2000, as 0.85 is
// enough; 1234 first gives 2000, only 0.617, and then 1300 with the step of 100.
double round_up(double v, double span) {
    const int m = magnitude(std::fabs(span));
    const double r = next_multiple(v, power_of_ten_wide(m - 1));
    if (v / r >= 0.8) return r;
    return next_multiple(v, power_of_ten_wide(m - 2));
}

MSGMAP_BEGIN(CGraphWnd, plat::Wnd)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_DESTROY, OnDestroy)
MSG_ENTRY(CGraphWnd::GM_BOOKMARKDBLCLK, OnGraphNotify)
MSGMAP_END()

CGraphWnd::CGraphWnd(const GraphLibrary& library) : m_lib(library) {
    m_slot_y_max[0] = m_slot_y_max[1] = m_slot_y_max[2] = 1000.0;
    if (!plat::is_class_registered(CLASS_NAME)) {
        plat::WndClass wc;
        wc.class_name = CLASS_NAME;
        wc.style = plat::CS_DBLCLKS;
        plat::register_class(wc);
    }
}

CGraphWnd::~CGraphWnd() {
    // The window must go while the members that OnDestroy uses are still alive; by the time the
    // base class is destroyed they are gone.
    if (hwnd() != 0) plat::destroy_window(hwnd());
}

bool CGraphWnd::Create(plat::Hwnd parent, uint32_t id, const plat::Rect& rect, uint32_t style) {
    return plat::create_window(0, CLASS_NAME, "", style | plat::WS_CHILD, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, parent, id, this) != 0;
}

plat::LResult CGraphWnd::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    // The default handling runs first; its -1 refuses the window before any graph is made.
    if (default_proc(plat::WM_CREATE, wparam, lparam) == -1) return -1;
    m_graph = m_lib.create_graph(0, hwnd());
    if (m_graph == 0) plat::message_box(hwnd(), "Fail to create graph", nullptr, plat::MB_OK);
    m_lib.set_tracer_line_visible(m_graph, 1);
    m_lib.set_tracer_line_active(m_graph, 0);
    m_lib.set_tracer_line_type(m_graph, 2);
    m_lib.set_tracer_val_visible(m_graph, 1);
    m_lib.set_tracer_val_active(m_graph, 0);
    m_lib.set_tracer_val_type(m_graph, 2);
    return 0;
}

void CGraphWnd::OnDestroy() {
    ReleaseSeries();
    m_lib.destroy_graph(m_graph);
    m_graph = 0;
    default_proc(plat::WM_DESTROY, 0, 0);
}

void CGraphWnd::ReleaseSeries() {
    for (GraphSeries& series : m_series) {
        // Swapping with an empty temporary gives the memory back, which clear() need not do. The
        // row's settings, such as its set id, stay.
        std::vector<int32_t>().swap(series.days);
        std::vector<int32_t>().swap(series.averages);
        std::vector<int32_t>().swap(series.reference);
    }
}

plat::LResult CGraphWnd::OnGraphNotify(plat::WParam, plat::LParam) {
    // A bookmark's day would go to the management view, which this program does not have.
    return 0;
}

void CGraphWnd::AddSeries(int32_t index, int32_t set_id, int32_t slot, plat::Colorref color, const char* name,
                          double default_min, double default_max, int32_t point_style, int32_t point_size,
                          int32_t monthly_average, int32_t data_minimum) {
    if (!valid_row(index)) return;
    GraphSeries& s = m_series[index];
    // Reusing a row drops its old values, averages and widened range.
    s = GraphSeries{};
    s.set_id = set_id;
    s.slot = slot;
    s.default_y_min = default_min;
    s.default_y_max = default_max;
    s.monthly_average = monthly_average;
    s.data_minimum = data_minimum;
    // A null name becomes an empty one, and a longer one is cut to 199 characters.
    s.name = name ? std::string(name).substr(0, 199) : std::string();

    // The helper sets take their ids from set_id plus an offset, so the ids of different series
    // must be chosen so that these sums never meet.
    const int32_t reference = set_id + REFERENCE_ID_OFFSET;
    m_lib.add_empty_graph_set(m_graph, reference);
    m_lib.set_graph_set_line_width(m_graph, reference, 2, 0);
    m_lib.set_graph_set_color(m_graph, reference, GREY, 0);
    m_lib.set_graph_set_point_style(m_graph, reference, 0, 0);
    m_lib.set_graph_set_slot(m_graph, reference, slot, 0);

    m_lib.add_empty_graph_set(m_graph, set_id);
    m_lib.set_graph_set_line_width(m_graph, set_id, 2, 0);
    m_lib.set_graph_set_color(m_graph, set_id, color, 0);
    m_lib.set_graph_set_point_style(m_graph, set_id, point_style, 0);
    m_lib.set_graph_set_point_size(m_graph, set_id, point_size, 0);
    m_lib.set_graph_set_slot(m_graph, set_id, slot, 0);

    const int32_t average = set_id + AVERAGE_ID_OFFSET;
    m_lib.add_empty_graph_set(m_graph, average);
    m_lib.set_graph_set_line_width(m_graph, average, 2, 0);
    m_lib.set_graph_set_color(m_graph, average, BLACK, 0);
    m_lib.set_graph_set_point_style(m_graph, average, 0, 0);
    m_lib.set_graph_set_slot(m_graph, average, slot, 0);
}

void CGraphWnd::AddPoint(int32_t row, double y) {
    if (!valid_row(row)) return;
    GraphSeries& s = m_series[row];
    // Read before the value is stored, so the first point lies at x = 0.
    const double x = static_cast<double>(s.days.size());
    // The row keeps a whole number while the chart gets y as it came: 12.7 is stored as 12 but
    // drawn at 12.7.
    s.days.push_back(to_stored_value(y));
    m_lib.add_point(m_graph, s.set_id, &x, &y);
    UpdateYRange(row, y);
    const GraphClock* clock = graph_clock();
    // The value is already stored by now, so it counts in the average.
    if (s.monthly_average && clock && clock->is_new_month()) UpdateMonthlyAverage(row);
}

void CGraphWnd::AddPointById(int32_t set_id, double y) {
    const int32_t row = FindSeries(set_id);
    if (row != -1) AddPoint(row, y);
}

int32_t CGraphWnd::FindSeries(int32_t set_id) const {
    for (int32_t row = 0; row < MAX_SERIES; ++row) {
        // If two rows carry the same id, the lower one is found.
        if (m_series[row].set_id == set_id) return row;
    }
    return -1;
}

// A row's range only widens, and a point inside it costs no library call. A series without a valid
// slot still tracks its range but passes nothing to the chart.
void CGraphWnd::UpdateYRange(int32_t row, double y) {
    GraphSeries& s = m_series[row];
    const bool in_slot = valid_slot(s.slot);
    if (y > 0 && y > s.y_max) {
        s.y_max = round_up(y, y - s.y_min);
        if (in_slot) {
            m_slot_y_max[s.slot] = s.y_max;
            PassMaximum(s.slot);
            PassTickStep(s.slot);
            m_lib.redraw_graph(m_graph, 1, 0);
        }
    }
    if (y < 0 && y < s.y_min) {
        // The lower side mirrors the upper: -y is rounded up and the sign put back. The span may
        // be negative, since round_up takes its absolute value.
        s.y_min = -round_up(-y, y - s.y_max);
        if (in_slot) {
            m_slot_y_min[s.slot] = s.y_min;
            PassMinimum(s.slot);
            PassTickStep(s.slot);
            m_lib.redraw_graph(m_graph, 1, 0);
        }
    }
}

// averages holds one entry for each day already averaged, so days k to n - 1 are the ones still
// open. With 20 averages and 42 days, days 20 to 41 are averaged over 22.
void CGraphWnd::UpdateMonthlyAverage(int32_t row) {
    GraphSeries& s = m_series[row];
    const int32_t n = static_cast<int32_t>(s.days.size());
    const int32_t k = static_cast<int32_t>(s.averages.size());
    // Without new days there is nothing to add, and the division below would be by 0.
    if (n <= k) return;
    // 64 bits, because a sum of 32-bit values can outgrow 32.
    int64_t sum = 0;
    for (int32_t i = k; i < n; ++i) sum += s.days[i];
    const double a = std::trunc(static_cast<double>(sum) / static_cast<double>(n - k));
    const int32_t id = s.set_id + AVERAGE_ID_OFFSET;
    if (k > 0) {
        // The new average is also drawn at the last day of the previous stretch, so the line steps
        // straight up or down there instead of sloping.
        const double x = k - 1;
        m_lib.add_point(m_graph, id, &x, &a);
    }
    for (int32_t i = k; i < n; ++i) {
        s.averages.push_back(to_stored_value(a));
        const double x = i;
        m_lib.add_point(m_graph, id, &x, &a);
    }
    m_lib.redraw_graph(m_graph, 2, -1);
}

// Past the right edge, both edges move by X_SHIFT, one step per call, and the graph is redrawn;
// otherwise each series is redrawn by itself.
void CGraphWnd::ScrollX(double x) {
    if (x > m_view_x_max) {
        m_view_x_min += X_SHIFT;
        m_view_x_max += X_SHIFT;
        m_lib.set_view_x_min(m_graph, m_view_x_min, 0);
        m_lib.set_view_x_max(m_graph, m_view_x_max, 0);
        m_lib.redraw_graph(m_graph, 1, 0);
        return;
    }
    for (int32_t row = 0; row < std::min(m_series_count, MAX_SERIES); ++row) {
        m_lib.redraw_graph(m_graph, 5, m_series[row].set_id);
    }
}

// The slot is used as an index unchecked here and in the two methods below, so callers must have
// tested it with valid_slot.
void CGraphWnd::PassMinimum(int32_t slot) {
    if (SlotsInUse() == 1)
        m_lib.set_view_y_min(m_graph, m_slot_y_min[slot], 0);
    else
        m_lib.set_slot_view_y_min(m_graph, slot, m_slot_y_min[slot], 0);
}

void CGraphWnd::PassMaximum(int32_t slot) {
    if (SlotsInUse() == 1)
        m_lib.set_view_y_max(m_graph, m_slot_y_max[slot], 0);
    else
        m_lib.set_slot_view_y_max(m_graph, slot, m_slot_y_max[slot], 0);
}

void CGraphWnd::PassTickStep(int32_t slot) {
    // A range of 0 to 1000 with a divisor of 5 gives a tick every 200. Both limits must be up to
    // date before this runs.
    const double step = (m_slot_y_max[slot] - m_slot_y_min[slot]) / m_tick_divisor;
    if (SlotsInUse() == 1)
        m_lib.set_y_tick_each(m_graph, step, 0);
    else
        m_lib.set_slot_y_tick_each(m_graph, slot, step, 0);
}

void CGraphWnd::SetSlotRange(int32_t slot, double min, double max) {
    if (!valid_slot(slot)) return;
    // Two zeros ask for the slot's default range. The rows' own y_min and y_max stay as they are,
    // so a later point beyond a row's range replaces the limit set here.
    if (min == 0 && max == 0) {
        min = m_default_y_min[slot];
        max = m_default_y_max[slot];
    }
    m_slot_y_min[slot] = min;
    m_slot_y_max[slot] = max;
    PassMinimum(slot);
    PassMaximum(slot);
    PassTickStep(slot);
    m_lib.redraw_graph(m_graph, 1, 0);
}

void CGraphWnd::SetSeriesSlot(int32_t row, int32_t slot) {
    if (!valid_row(row)) return;
    GraphSeries& s = m_series[row];
    // Stored without a check: -1 takes the series out of the SlotsInUse count, and UpdateYRange
    // passes nothing for an invalid slot.
    s.slot = slot;
    m_lib.set_graph_set_slot(m_graph, s.set_id, slot, 0);
    m_lib.set_graph_set_slot(m_graph, s.set_id + AVERAGE_ID_OFFSET, slot, 0);
    m_lib.set_graph_set_slot(m_graph, s.set_id + REFERENCE_ID_OFFSET, slot, 0);
}

void CGraphWnd::SetSeriesVisible(int32_t row, int32_t show) {
    if (!valid_row(row)) return;
    const GraphSeries& s = m_series[row];
    m_lib.set_graph_set_visible(m_graph, s.set_id, show, 0);
    m_lib.set_graph_set_visible(m_graph, s.set_id + AVERAGE_ID_OFFSET, show, 0);
    m_lib.set_graph_set_visible(m_graph, s.set_id + REFERENCE_ID_OFFSET, show, 0);
}

void CGraphWnd::SetTickDivisor(int32_t n) {
    // Kept for later rescales through PassTickStep; n must not be 0. The loop updates slots from 0
    // upward, as many as SlotsInUse counts, and asks for no redraw.
    m_tick_divisor = n;
    const int32_t slots = std::min(SlotsInUse(), MAX_SLOTS);
    for (int32_t slot = 0; slot < slots; ++slot) {
        m_lib.set_slot_y_tick_each(m_graph, slot, (m_slot_y_max[slot] - m_slot_y_min[slot]) / n, 0);
    }
}

// Counts series that have a slot, not distinct slots: two series sharing slot 0 give 2, which
// selects the per-slot library calls.
int32_t CGraphWnd::SlotsInUse() const {
    int32_t count = 0;
    // Capped so that a larger m_series_count cannot lead past the end of the table.
    for (int32_t row = 0; row < std::min(m_series_count, MAX_SERIES); ++row) {
        if (m_series[row].slot != -1) ++count;
    }
    return count;
}

// Row 7 alone supplies the count, so it stays 0 until that row has points, whatever the others
// hold.
int32_t CGraphWnd::GetDayCount() const { return static_cast<int32_t>(m_series[7].days.size()); }
