/*
 * Sets up a graph window and lays a chosen list of series out in slots, with a title label above
 * each. AddShownSeries only collects set ids in m_shown; ShowSeries turns the list into slots,
 * labels and ranges, with the position in m_shown as the slot number. Labels stand at coordinates
 * taken from the slot rectangles, so OnSize has to move them when the window changes. The month
 * axis is separate and is filled by SetMonths. ShowSeries, SetMonths and AddBookmark work on
 * m_graph, so the window must be created first.
 */
#include "controls/time_chart_wnd.h"

#include <algorithm>
#include <cstdio>

#include "controls/graph_clock.h"
#include "core/fonts.h"
#include "core/language.h"
#include "core/scaling.h"
#include "plat/gdi.h"

namespace {

constexpr plat::Colorref WHITE = plat::rgb(255, 255, 255);
constexpr plat::Colorref LIGHT_GREY = plat::rgb(192, 192, 192);
constexpr plat::Colorref GREY = plat::rgb(128, 128, 128);

// Labels are addressed by a text id, the set id in decimal, so MoveLabel can find the one that
// ShowSeries added. Sixteen bytes are enough for the longest value, "-2147483648", and its
// terminator.
void label_id(int32_t set_id, char (&id)[16]) { std::snprintf(id, sizeof id, "%d", set_id); }

// The graph's look: fixed views of 132 days, three slots, a month axis and no axes drawn.
void configure(KtpGraphHandle g) {
    KtpSetFrameBorderStyle(g, 0, 0);
    KtpSetItemColor(g, 0, WHITE, 0);
    KtpSetItemColor(g, 2, LIGHT_GREY, 0);
    KtpSetItemColor(g, 7, GREY, 0);
    KtpSetItemColor(g, 8, GREY, 0);
    KtpSetMainTitleVisible(g, 0, 0);
    KtpSetXTitle(g, translate_text("Time (Work days)").c_str(), 0);
    const plat::Hfont title_font = create_font_ex("Times New Roman", 12, true, false, false, false, false);
    KtpSetXTitleFont(g, title_font, 0);
    plat::delete_object(title_font);
    KtpSetYTitleVisible(g, 0, 0);
    KtpSetGraphBorderStyle(g, 1, 0);
    KtpSetGraphBorderWidth(g, 1, 0);
    KtpSetGraphSlots(g, 3, 0);
    KtpSetGraphSlotSpace(g, scale_y(20), 0);
    KtpSetAutoGraphLocation(g, 0, 0);
    KtpSetGraphDisplaySpace(g, 60, 30, 30, 70, 0);
    KtpSetViewXMin(g, 0.0, 0);
    KtpSetViewXMax(g, 132.0, 0);
    KtpSetXMinMaxScale(g, 2, 0);
    KtpSetYMinMaxScale(g, 2, 0);
    KtpSetViewYMin(g, 0.0, 0);
    KtpSetXAxisVisible(g, 0, 0);
    KtpSetYAxisVisible(g, 0, 0);
    KtpSetXTickVisible(g, 0, 0);
    KtpSetXTickPos(g, 0, 0);
    KtpSetYTickPos(g, 0, 0);
    KtpSetXTickScale(g, 1, 0);
    KtpSetXTickEach(g, 1.0, 0);
    KtpSetXTickSize(g, 3, 0);
    KtpSetXBigTickVisible(g, 0, 0);
    KtpSetXBigTickEveryTick(g, 21, 0);
    KtpSetXBigTickSize(g, 7, 0);
    KtpSetYTickScale(g, 1, 0);
    KtpSetYTickSize(g, 3, 0);
    KtpSetYBigTickVisible(g, 0, 0);
    const plat::Hfont x_font = create_font_ex("Ms Sans Serif", 8, false, false, false, false, false);
    KtpSetXValFont(g, x_font, 0);
    plat::delete_object(x_font);
    KtpSetXValPos(g, 0, 0);
    KtpSetXValScale(g, 2, 0);
    KtpSetXValType(g, 1, 0);
    const plat::Hfont y_font = create_font_ex("Small Fonts", 7, false, false, false, false, false);
    KtpSetYValFont(g, y_font, 0);
    plat::delete_object(y_font);
    KtpSetYValPos(g, 0, 0);
    KtpSetYValScale(g, 1, 0);
    KtpSetXGridLineVisible(g, 0, 0);
    KtpSetScrollerUnitChange(g, 1);
    KtpSetScrollerSmallChange(g, 1.0);
    KtpSetScrollerBigChange(g, 5.0);
}

}  // namespace

MSGMAP_BEGIN(CTimeChartWnd, CGraphWnd)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_SIZE, OnSize)
MSGMAP_END()

plat::LResult CTimeChartWnd::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    // The base handler goes first, and its failure ends the creation before configure touches
    // m_graph.
    if (CGraphWnd::OnCreate(wparam, lparam) == -1) return -1;
    configure(m_graph);
    // These repeat the view limits that configure gives the library; the two places must be
    // changed together.
    m_view_x_min = 0.0;
    m_view_x_max = 132.0;
    return 0;
}

void CTimeChartWnd::AddShownSeries(int32_t set_id) {
    // Once MAX_SERIES ids are held, further ones are dropped without notice. A repeated id is not
    // filtered out and takes a slot of its own.
    if (static_cast<int32_t>(m_shown.size()) < MAX_SERIES) m_shown.push_back(set_id);
}

void CTimeChartWnd::MoveLabel(int32_t slot, int32_t set_id) {
    plat::Rect rect;
    m_lib.get_slot_rect(m_graph, slot, &rect);
    char id[16];
    label_id(set_id, id);
    m_lib.set_label_xy(m_graph, id, rect.left, rect.top - LABEL_RISE, 0);
}

void CTimeChartWnd::ShowSeries() {
    const int32_t rows = std::min(m_series_count, MAX_SERIES);
    for (int32_t row = 0; row < rows; ++row) SetSeriesVisible(row, 0);
    m_lib.remove_all_labels(m_graph);
    const int32_t shown = static_cast<int32_t>(m_shown.size());
    // The slot count is set before any slot rectangle is read below, since the rectangles depend
    // on it. An empty list still asks for one slot.
    m_lib.set_graph_slots(m_graph, std::max(shown, 1), 0);
    // Old assignments are cleared before new ones are made, so a series no longer in the list does
    // not keep a slot that now belongs to another.
    for (int32_t row = 0; row < rows; ++row) m_series[row].slot = -1;
    for (int32_t slot = 0; slot < shown; ++slot) {
        const int32_t row = FindSeries(m_shown[slot]);
        // An id with no series leaves its slot empty; the series after it keep their positions and
        // do not move up.
        if (row == -1) continue;
        SetSeriesSlot(row, slot);
        SetSeriesVisible(row, 1);
        const GraphSeries& s = m_series[row];
        plat::Rect rect;
        m_lib.get_slot_rect(m_graph, slot, &rect);
        char id[16];
        label_id(s.set_id, id);
        m_lib.add_label(m_graph, id, translate_text(s.name).c_str(), nullptr, 0, rect.left,
                        rect.top - LABEL_RISE, 0, 0, 0, 0);
        // The check keeps the slot number inside the two arrays of default ranges.
        if (valid_slot(slot)) {
            m_default_y_min[slot] = s.default_y_min;
            m_default_y_max[slot] = s.default_y_max;
        }
        SetSlotRange(slot, s.y_min, s.y_max);
    }
    m_lib.redraw_graph(m_graph, 1, -1);
}

plat::LResult CTimeChartWnd::OnSize(plat::WParam wparam, plat::LParam lparam) {
    // The default handling of the new size comes first, so that MoveLabel reads the slot
    // rectangles after it.
    const plat::LResult result = default_proc(plat::WM_SIZE, wparam, lparam);
    const int32_t shown = static_cast<int32_t>(m_shown.size());
    for (int32_t slot = 0; slot < shown; ++slot) {
        // ShowSeries adds no label for an id without a series, so there is none to move.
        if (FindSeries(m_shown[slot]) != -1) MoveLabel(slot, m_shown[slot]);
    }
    return result;
}

void CTimeChartWnd::Place() {
    const plat::Rect parent = plat::client_rect(plat::get_parent(hwnd()));
    plat::move_window(hwnd(), 110, 0, parent.right - 110, parent.bottom, true);
}

void CTimeChartWnd::SetMonths(int32_t first_month) {
    m_lib.set_x_val_first_month(m_graph, first_month, 0);
    int32_t months[MONTH_ENTRIES] = {};
    const GraphClock* clock = graph_clock();
    for (int32_t i = 1; i < MONTH_ENTRIES; ++i) {
        // Wraps the month into 1 to 12. With first_month 11, i 1 gives 12 and i 2 gives 1. Since %
        // keeps the sign in C++, 12 is added before the second %: first_month -3 with i 1 gives
        // -3, then 9, then month 10.
        const int16_t month = static_cast<int16_t>(((first_month + i - 1) % 12 + 12) % 12 + 1);
        // The entries are running totals of working days, starting from 0: months of 21 and 20
        // days make the table begin 0, 21, 41. Without a clock they all stay 0.
        months[i] = months[i - 1] + (clock ? clock->working_days_in_month(month) : 0);
    }
    m_lib.set_x_val_months(m_graph, months, MONTH_ENTRIES, 0);
}

void CTimeChartWnd::AddBookmark(int32_t flag) {
    const int32_t day = GetDayCount();
    m_lib.add_bookmark(m_graph, day, day, "", flag, 1);
}
