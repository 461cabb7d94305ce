/*
 * Builds a two-series chart inside a modeless dialog and feeds it one monthly value at a time. The
 * constructor creates the graph, its two slots, the point sets and the title labels, all reached
 * afterwards through m_graph. AddPoint then keeps, counts and draws a value and lets widen_range
 * stretch the slot's Y axis if the value falls outside it. Resizing moves the titles with their
 * slots, and destroying the window gives back the buffers and the graph.
 */
#include "finance/profit_graph_dlg.h"


#include "core/language.h"
#include "core/number_casts.h"
#include "finance/graph_look.h"
#include "finance/graph_slots.h"
#include "plat/msgbox.h"
#include "plat/window.h"

namespace {

// Label names by slot: the constructor creates the labels under these names and place_labels finds
// them again by the same ones.
constexpr const char* kTitles[CProfitGraphDlg::kSeries] = {"Title1", "Title2"};

struct SeriesLook {
    int32_t set_id;
    const char* name;
    int32_t slot;
    plat::Colorref colour;
    int32_t point_style;
    const char* title;
};
// Entry i has to stay in slot i, because the constructor attaches title i by series index while
// place_labels positions it by slot index.
constexpr SeriesLook kLooks[CProfitGraphDlg::kSeries] = {
    {101, "Profit", 0, plat::rgb(0, 128, 0), 3, "Accumulated Profit"},
    {102, "DDP", 1, plat::rgb(0, 0, 255), 2, "DDP"},
};

}  // namespace

MSGMAP_BEGIN(CProfitGraphDlg, CModelessDlg)
MSG_ENTRY(plat::WM_SIZE, OnSize)
MSG_ENTRY(plat::WM_DESTROY, OnDestroy)
MSGMAP_END()

CProfitGraphDlg::CProfitGraphDlg(plat::Hwnd parent, const GraphLibrary& library)
    : CModelessDlg(kTemplate, parent), m_lib(library) {
    m_graph = m_lib.create_graph(0, hwnd());
    if (m_graph == 0) plat::message_box(hwnd(), "Fail to create graph", nullptr, plat::MB_OK);
    apply_finance_graph_look(m_graph, {"Time (Months)", 2, m_x_min, m_x_max, 1.0, 2.0});
    // Each tick step is half of the slot's starting range, 0 to 1000 and 0 to 100, the same
    // proportion widen_range keeps later.
    const double ticks[2] = {500.0, 50.0};
    for (int32_t slot = 0; slot < 2; ++slot) {
        m_lib.set_slot_view_y_min(m_graph, slot, m_slot_min[static_cast<size_t>(slot)], 0);
        m_lib.set_slot_view_y_max(m_graph, slot, m_slot_max[static_cast<size_t>(slot)], 0);
        m_lib.set_slot_y_tick_each(m_graph, slot, ticks[slot], 0);
    }
    for (int32_t i = 0; i < kSeries; ++i) {
        const SeriesLook& look = kLooks[i];
        Series& s = m_series[static_cast<size_t>(i)];
        s.set_id = look.set_id;
        s.slot = look.slot;
        s.name = look.name;
        // Filled to full length here so that AddPoint can write by index without growing the
        // buffer.
        s.points.assign(kBufferPoints, 0);
        m_lib.add_empty_graph_set(m_graph, s.set_id);
        m_lib.set_graph_set_line_width(m_graph, s.set_id, 2, 0);
        m_lib.set_graph_set_color(m_graph, s.set_id, look.colour, 0);
        m_lib.set_graph_set_point_style(m_graph, s.set_id, look.point_style, 0);
        m_lib.set_graph_set_point_size(m_graph, s.set_id, 5, 0);
        m_lib.set_graph_set_slot(m_graph, s.set_id, s.slot, 0);
    }
    m_lib.add_label(m_graph, "Units", "", nullptr, 0, 5, 1, 0, 0, 0, 0);
    for (int32_t i = 0; i < kSeries; ++i)
        m_lib.add_label(m_graph, kTitles[i], translate_text(kLooks[i].title).c_str(), nullptr, 0, 60, 0, 0, 0, 0, 0);
    if (hwnd()) plat::set_window_text(hwnd(), translate_text("Profit").c_str());
    m_shown = 0;
    plat::message_beep(0);
}

CProfitGraphDlg::~CProfitGraphDlg() = default;

void CProfitGraphDlg::OnDestroy() {
    // Swapping with an empty temporary frees the storage at once; clear() would keep the capacity.
    for (Series& s : m_series) std::vector<int32_t>().swap(s.points);
    m_lib.destroy_graph(m_graph);
    m_graph = 0;
    default_proc(plat::WM_DESTROY, 0, 0);
}

plat::LResult CProfitGraphDlg::OnSize(plat::WParam wparam, plat::LParam lparam) {
    default_proc(plat::WM_SIZE, wparam, lparam);
    place_labels();
    return 0;
}

// Puts each title kLabelRise above the top left corner of its slot: a slot whose top is at 50 gets
// its title at 30.
void CProfitGraphDlg::place_labels() {
    for (int32_t slot = 0; slot < kSeries; ++slot) {
        plat::Rect rect;
        m_lib.get_slot_rect(m_graph, slot, &rect);
        m_lib.set_label_xy(m_graph, kTitles[slot], rect.left, rect.top - kLabelRise, 0);
    }
}

// An unknown series index is ignored. The value is stored at the count before the increment and
// drawn at the count after it, so the first point goes to index 0 but to X = 1, where the axis
// starts. Past kBufferPoints the count still rises, so later points keep advancing along X. The
// size check also stops writes once OnDestroy has emptied the buffer.
void CProfitGraphDlg::AddPoint(int32_t series, double y) {
    if (series < 0 || series >= kSeries) return;
    Series& s = m_series[static_cast<size_t>(series)];
    if (s.count < kBufferPoints && static_cast<size_t>(s.count) < s.points.size())
        s.points[static_cast<size_t>(s.count)] = hold_i32_from(y);
    ++s.count;
    const double x = s.count;
    m_lib.add_point(m_graph, s.set_id, &x, &y);
    widen_range(s, y);
    m_lib.redraw_graph(m_graph, 5, s.set_id);
}

// The slot's range grows but does not shrink, and a value equal to a limit changes nothing.
void CProfitGraphDlg::widen_range(Series& s, double y) {
    const auto slot = static_cast<size_t>(s.slot);
    if (y > 0 && y > m_slot_max[slot]) {
        const double top = NiceMaximum(y);
        m_slot_max[slot] = top;
        if (top > s.y_max) s.y_max = top;
        m_lib.set_slot_view_y_max(m_graph, s.slot, top, 0);
    } else if (y < 0 && y < m_slot_min[slot]) {
        // NiceMaximum is given a positive size, so a low value is negated on the way in and out:
        // -300 asks for NiceMaximum(300) and takes its negative as the new bottom.
        const double bottom = -static_cast<double>(NiceMaximum(-y));
        m_slot_min[slot] = bottom;
        if (bottom < s.y_min) s.y_min = bottom;
        m_lib.set_slot_view_y_min(m_graph, s.slot, bottom, 0);
    } else {
        return;
    }
    // Two steps span the range: a slot running from -1000 to 3000 gets ticks 2000 apart.
    m_lib.set_slot_y_tick_each(m_graph, s.slot, (m_slot_max[slot] - m_slot_min[slot]) / 2, 0);
    m_lib.redraw_graph(m_graph, 1, 0);
}
