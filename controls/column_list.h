#pragma once
// A list window for tables of text: each row a TAB-separated string whose first field is a
// key the owner keeps but that is not shown, the further fields drawn at fixed x positions.
// A flagged row stands out in white on dark red, the selected one in white on black. The
// selection changes only by mouse or by the owner; keys and the bar move the view.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/row_list.h"

class CColumnList : public CRowList {
public:
    // The longest row the owner's tables hold; a longer one is cut.
    static constexpr size_t ROW_TEXT_MAX = 299;

    bool Create(uint32_t id, plat::Hwnd parent, const plat::Rect& rect);
    // No repaint and no new scroll range: the owner calls UpdateScrollRange afterwards.
    void ResetContent();
    void AddRow(std::string_view text, uint32_t flag);
    // Any index, -1 for none; the whole list is repainted.
    void SetCurSel(int32_t index);
    int32_t GetCurSel() const { return m_sel; }
    // The row's whole string, key and TABs included; false and empty outside the rows.
    bool GetRowText(int32_t index, std::string& text) const;

    int32_t row_count() const override { return static_cast<int32_t>(m_rows.size()); }
    std::string_view row_text(int32_t index) const override;

protected:
    void OnPaint();
    plat::LResult OnKeyDown(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnLButtonDown(plat::WParam wparam, plat::LParam lparam);
    void OnLButtonDblClk() {}
    plat::LResult OnSetCurSel(plat::WParam wparam, plat::LParam lparam);

    MSGMAP_DECLARE()

private:
    std::vector<std::string> m_rows;
    std::vector<uint32_t> m_row_flags;
    int16_t m_sel = -1;
};
