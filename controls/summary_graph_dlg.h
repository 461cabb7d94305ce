#pragma once
// The twelve-month summary graph that several departments fill: named entries of up to five
// monthly lines each, one entry shown at a time, chosen in a combo box. The caller owns the
// value arrays and keeps them alive while the dialog is open; before it opens the caller sets
// the chart's titles, help context, legend and month order and the selector's label.
#include <array>
#include <cstdint>
#include <string>

#include "controls/chart_dialog.h"

enum : uint32_t {
    IDD_SUMMARY_GRAPH = 163,
    IDC_SUMMARY_PLOT = 1221,
    IDC_SUMMARY_ENTRIES = 1246,
    IDC_SUMMARY_LABEL = 1247,
};

class CSummaryGraphDlg : public CMonthlyChartDialog {
public:
    static constexpr int32_t MAX_ENTRIES = 50;
    static constexpr int32_t MAX_LINES = 5;
    static constexpr size_t ENTRY_NAME_MAX = 100;

    struct Line {
        const float* values = nullptr;
        plat::Colorref color = 0;
        plat::Colorref dark_color = 0;
    };
    struct Entry {
        std::string name;
        std::array<Line, MAX_LINES> lines{};
        int16_t line_count = 0;
    };

    explicit CSummaryGraphDlg(plat::Hwnd parent);

    // Line `line` of entry `entry`: its 12 values and colours; the entry's name (translated,
    // at most 100 characters) and the counts follow. Entries and lines outside the tables
    // are ignored.
    void SetLine(int32_t entry, int32_t line, const char* name, const float* values, plat::Colorref color,
                 plat::Colorref dark_color);
    // The entry's lines, each twice (the line, then its points), replace the chart's series;
    // the combo box follows.
    void ShowEntry(int32_t entry, bool redraw);

    int32_t entry_count() const { return m_entry_count; }
    int32_t shown_entry() const { return m_shown; }
    const Entry& entry(int32_t index) const { return m_entries[static_cast<size_t>(index)]; }

    std::string m_label_text;

    bool on_init_dialog() override;
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;

protected:
    void OnSummaryPaint();
    MSGMAP_DECLARE()

private:
    int32_t SelectedEntry() const;

    std::array<Entry, MAX_ENTRIES> m_entries{};
    int32_t m_entry_count = 0;
    int32_t m_shown = 0;
    plat::Hwnd m_combo = 0;
};
