/*
 * Keeps text rows beside one flag each and paints them as a table with at most one row selected.
 * AddRow and ResetContent change both vectors together, because painting looks up a row's flag by
 * the row's index. Painting starts from the scroll position and row height inherited from
 * CRowList. A click or the owner's message moves the selection, while the keys move only the view.
 */
#include "controls/column_list.h"

#include "core/dc_drawing.h"
#include "core/number_casts.h"
#include "plat/controls.h"
#include "plat/gdi.h"

namespace {

constexpr const char* kClassName = "VoskColumnList";
constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kWhite = plat::rgb(255, 255, 255);
constexpr plat::Colorref kDarkRed = plat::rgb(128, 0, 0);

}  // namespace

MSGMAP_BEGIN(CColumnList, CRowList)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSG_ENTRY(plat::WM_KEYDOWN, OnKeyDown)
MSG_ENTRY(plat::WM_LBUTTONDOWN, OnLButtonDown)
MSG_ENTRY(plat::WM_LBUTTONDBLCLK, OnLButtonDblClk)
MSG_ENTRY(plat::LB_SETCURSEL, OnSetCurSel)
MSGMAP_END()

bool CColumnList::Create(uint32_t id, plat::Hwnd parent, const plat::Rect& rect) {
    return create_list(kClassName, plat::get_sys_color_brush(plat::COLOR_WINDOW), plat::WS_EX_CLIENTEDGE, id, parent,
                       rect);
}

// The selection index stays as it was, so a row added later at that index is drawn selected until
// a click or the owner sets another.
void CColumnList::ResetContent() {
    m_rows.clear();
    m_row_flags.clear();
}

void CColumnList::AddRow(std::string_view text, uint32_t flag) {
    m_rows.push_back(cut_text(text, ROW_TEXT_MAX));
    m_row_flags.push_back(flag);
    UpdateScrollRange();
}

void CColumnList::SetCurSel(int32_t index) {
    m_sel = wrap_i16(index);
    plat::invalidate_rect(hwnd(), nullptr, true);
}

bool CColumnList::GetRowText(int32_t index, std::string& text) const {
    if (index < 0 || index >= row_count()) {
        text.clear();
        return false;
    }
    text = m_rows[static_cast<size_t>(index)];
    return true;
}

// The view points into m_rows, so it must not be used after AddRow or ResetContent; GetRowText
// hands out a copy instead.
std::string_view CColumnList::row_text(int32_t index) const {
    if (index < 0 || index >= row_count()) return {};
    return m_rows[static_cast<size_t>(index)];
}

plat::LResult CColumnList::OnSetCurSel(plat::WParam wparam, plat::LParam) {
    // Going through a signed type keeps an all-ones wParam as -1, which matches no row.
    SetCurSel(static_cast<int32_t>(static_cast<intptr_t>(wparam)));
    return 1;
}

void CColumnList::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    plat::set_bk_mode(dc, plat::TRANSPARENT);
    const plat::Rect c = client();
    const plat::Colorref window_color = plat::get_sys_color(plat::COLOR_WINDOW);
    fill_rect_color(dc, c, window_color);
    const plat::Hgdiobj old_font = m_font ? plat::select_object(dc, m_font) : 0;

    // Rows above the view get negative positions: with m_top_row 3 and a row height of 16, y
    // starts at -48 and row 3 lands at 0. The loop walks the rows out of view too.
    int32_t y = -m_top_row * m_row_height;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        plat::Colorref back = window_color;
        plat::Colorref text = kBlack;
        // The selection is tested before the flag, so a flagged row loses its red while selected
        // and regains it afterwards.
        if (static_cast<int32_t>(i) == m_sel) {
            back = kBlack;
            text = kWhite;
        } else if (m_row_flags[i] != 0) {
            back = kDarkRed;
            text = kWhite;
        }
        fill_rect_color(dc, plat::Rect{-1, y, c.right + 1, y + m_row_height}, back);
        plat::set_text_color(dc, text);
        draw_row_fields(dc, m_rows[i], y);
        y += m_row_height;
    }
    // The DC must not keep the list's font selected when end_paint gives it up.
    if (old_font) plat::select_object(dc, old_font);
    plat::end_paint(hwnd(), &ps);
}

plat::LResult CColumnList::OnLButtonDown(plat::WParam wparam, plat::LParam lparam) {
    // Taken before m_sel changes, as the old index is needed to repaint the row that loses the
    // selection. Each band is then invalidated and painted on its own.
    const plat::Rect old_band = GetRowRect(m_sel);
    const int32_t row = RowFromPoint(plat::get_x_lparam(lparam), plat::get_y_lparam(lparam));
    m_sel = static_cast<int16_t>(row);
    const plat::Rect new_band = GetRowRect(row);
    plat::invalidate_rect(hwnd(), &old_band, true);
    plat::update_window(hwnd());
    plat::invalidate_rect(hwnd(), &new_band, true);
    plat::update_window(hwnd());
    (void)wparam;
    return 0;
}

plat::LResult CColumnList::OnKeyDown(plat::WParam wparam, plat::LParam lparam) {
    default_proc(plat::WM_KEYDOWN, wparam, lparam);
    switch (wparam) {
    case plat::VK_PRIOR: ScrollBy(-GetVisibleRows()); break;
    case plat::VK_NEXT: ScrollBy(GetVisibleRows()); break;
    case plat::VK_END: ScrollTo(m_scroll_range - 1); break;
    case plat::VK_HOME: ScrollTo(0); break;
    case plat::VK_LEFT:
    case plat::VK_UP: ScrollBy(-1); break;
    case plat::VK_RIGHT:
    case plat::VK_DOWN: ScrollBy(1); break;
    default: break;
    }
    return 0;
}
