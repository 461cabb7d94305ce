/*
 * Keeps a table of named entries and feeds the one chosen in a combo box to the base chart as its
 * series. SetLine fills the table before the dialog opens, on_init_dialog turns it into combo box
 * rows, and ShowEntry rebuilds the series for one row. A row's index is used directly as the index
 * in m_entries, so the two orders must agree.
 */
#include "controls/summary_graph_dlg.h"

#include "core/language.h"
#include "plat/controls.h"
#include "plat/geometry.h"
#include "plat/window.h"

namespace {
constexpr int16_t kLineWidth = 2;
}  // namespace

MSGMAP_BEGIN(CSummaryGraphDlg, CMonthlyChartDialog)
MSG_ENTRY(plat::WM_PAINT, OnSummaryPaint)
MSGMAP_END()

CSummaryGraphDlg::CSummaryGraphDlg(plat::Hwnd parent) : CMonthlyChartDialog(IDD_SUMMARY_GRAPH, parent) {}

void CSummaryGraphDlg::SetLine(int32_t entry, int32_t line, const char* name, const float* values,
                               plat::Colorref color, plat::Colorref dark_color) {
    if (entry < 0 || entry >= MAX_ENTRIES || line < 0 || line >= MAX_LINES) return;
    Entry& target = m_entries[static_cast<size_t>(entry)];
    target.name = translate_text(name ? name : "").substr(0, ENTRY_NAME_MAX);
    target.lines[static_cast<size_t>(line)] = Line{values, color, dark_color};
    target.line_count = static_cast<int16_t>(line + 1);
    m_entry_count = entry + 1;
}

bool CSummaryGraphDlg::on_init_dialog() {
    CMonthlyChartDialog::on_init_dialog();
    const plat::Hwnd plot = plat::get_dlg_item(hwnd(), IDC_SUMMARY_PLOT);
    const plat::Rect screen = plat::window_rect(plot);
    // window_rect answers in screen coordinates while m_plot is relative to the dialog's client
    // area, so both corners are converted.
    plat::Point top_left{screen.left, screen.top};
    plat::Point bottom_right{screen.right, screen.bottom};
    plat::screen_to_client(hwnd(), &top_left);
    plat::screen_to_client(hwnd(), &bottom_right);
    m_plot = plat::Rect{top_left.x, top_left.y, bottom_right.x, bottom_right.y};
    plat::set_dlg_item_text(hwnd(), IDC_SUMMARY_LABEL, translate_text(m_label_text).c_str());
    m_combo = plat::get_dlg_item(hwnd(), IDC_SUMMARY_ENTRIES);
    for (int32_t i = 0; i < m_entry_count; ++i) {
        plat::send_message(m_combo, plat::CB_ADDSTRING, 0,
                           reinterpret_cast<plat::LParam>(m_entries[static_cast<size_t>(i)].name.c_str()));
    }
    ShowEntry(0, false);
    return true;
}

void CSummaryGraphDlg::ShowEntry(int32_t entry, bool redraw) {
    if (entry < 0 || entry >= m_entry_count) return;
    m_series_count = 0;
    const Entry& shown = m_entries[static_cast<size_t>(entry)];
    for (int32_t i = 0; i < shown.line_count; ++i) {
        const Line& line = shown.lines[static_cast<size_t>(i)];
        // A line number passed over in SetLine still has its null values pointer and adds no
        // series.
        if (!line.values) continue;
        AddMonthlySeries(line.values, 0, line.color, kLineWidth, 0);
        AddMonthlySeries(line.values, 1, line.dark_color, kLineWidth, 1);
    }
    // CB_SETCURSEL raises no CBN_SELCHANGE, so this does not come back through on_command.
    if (SelectedEntry() != entry) plat::send_message(m_combo, plat::CB_SETCURSEL, static_cast<plat::WParam>(entry), 0);
    m_shown = entry;
    if (redraw) plat::invalidate_rect(hwnd(), nullptr, true);
}

int32_t CSummaryGraphDlg::SelectedEntry() const {
    return static_cast<int32_t>(plat::send_message(m_combo, plat::CB_GETCURSEL, 0, 0));
}

void CSummaryGraphDlg::OnSummaryPaint() {
    const int32_t selected = SelectedEntry();
    // Catches a selection that changed without a command. A box with no selection answers -1 and
    // the shown entry stays. No redraw is requested, because the paint that shows the new series
    // is already under way.
    if (selected >= 0 && selected != m_shown) ShowEntry(selected, false);
    OnPaint();
}

bool CSummaryGraphDlg::on_command(plat::WParam wparam, plat::LParam lparam) {
    if (plat::loword(wparam) == IDC_SUMMARY_ENTRIES && plat::hiword(wparam) == plat::CBN_SELCHANGE) {
        ShowEntry(SelectedEntry(), true);
        return true;
    }
    return CMonthlyChartDialog::on_command(wparam, lparam);
}
