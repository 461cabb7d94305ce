/*
 * Scrolls a list by whole rows and turns TAB-separated row strings into fields at column
 * positions. The derived list supplies the row count and row texts; the top row, row height and
 * scroll range kept here tie pixels to rows in both directions. UpdateScrollRange has to run after
 * the row count or the window height changes, since ScrollBy limits its moves by the stored range.
 */
#include "controls/row_list.h"

#include <algorithm>

#include "core/fields.h"
#include "core/number_casts.h"
#include "plat/controls.h"
#include "plat/gdi.h"
#include "plat/input.h"

std::string cut_text(std::string_view text, size_t max_chars) {
    return std::string(text.substr(0, std::min(text.size(), max_chars)));
}

MSGMAP_BEGIN(CRowList, plat::Wnd)
MSG_ENTRY(plat::WM_VSCROLL, OnVScroll)
MSG_ENTRY(plat::WM_GETDLGCODE, OnGetDlgCode)
MSGMAP_END()

bool CRowList::create_list(const char* class_name, plat::Hbrush background, uint32_t ex_style, uint32_t id,
                           plat::Hwnd parent, const plat::Rect& rect) {
    // The class is registered once per name, so a later list of the same class keeps the first
    // one's background.
    if (!plat::is_class_registered(class_name)) {
        plat::WndClass wc;
        wc.class_name = class_name;
        wc.style = plat::CS_DBLCLKS;
        wc.background = background;
        plat::register_class(wc);
    }
    return plat::create_window(ex_style, class_name, "",
                               plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_BORDER | plat::WS_VSCROLL | plat::WS_GROUP |
                                   plat::WS_TABSTOP,
                               rect.left, rect.top, rect.width(), rect.height(), parent, id, this) != 0;
}

plat::Rect CRowList::client() const { return plat::client_rect(hwnd()); }

void CRowList::SetColumns(int32_t count, const int32_t* x_positions) {
    const int32_t kept = std::clamp<int32_t>(count, 0, MAX_COLUMNS);
    m_col_count = static_cast<int16_t>(kept);
    for (int32_t i = 0; i < kept; ++i) m_col_x[static_cast<size_t>(i)] = x_positions[i];
}

// With 30 rows and 10 visible the range is 21, so the top row runs from 0 to 20 and the last
// position shows rows 20 to 29. When the rows leave at least one line free, the range is 0 or less
// and the bar is disabled.
void CRowList::UpdateScrollRange() {
    m_top_row = 0;
    m_scroll_range = wrap_i16(row_count() - GetVisibleRows() + 1);
    if (m_scroll_range > 0) {
        plat::enable_scroll_bar(hwnd(), plat::SB_VERT, plat::ESB_ENABLE_BOTH);
        plat::set_scroll_range(hwnd(), plat::SB_VERT, 0, m_scroll_range - 1, true);
    } else {
        plat::enable_scroll_bar(hwnd(), plat::SB_VERT, plat::ESB_DISABLE_BOTH);
    }
}

int32_t CRowList::GetVisibleRows() const { return client().height() / m_row_height; }

int32_t CRowList::RowFromPoint(int32_t, int32_t y) const {
    const int32_t from_first = y + m_top_row * m_row_height;
    // Tested before dividing, because -10 / 16 truncates to 0 and would pass for the first row.
    if (from_first < 0) return -1;
    const int32_t row = from_first / m_row_height;
    return row < row_count() ? row : -1;
}

plat::Rect CRowList::GetRowRect(int32_t row) const {
    const int32_t top = (row - m_top_row) * m_row_height;
    return plat::Rect{0, top, client().right, top + m_row_height};
}

void CRowList::InvalidateRow(int32_t row) {
    const plat::Rect band = GetRowRect(row);
    plat::invalidate_rect(hwnd(), &band, true);
}

void CRowList::ScrollBy(int32_t n) {
    int32_t top = m_top_row + n;
    // The lower limit comes last: a range of 0 first gives -1, then 0.
    if (top > m_scroll_range - 1) top = m_scroll_range - 1;
    if (top < 0) top = 0;
    const int32_t change = top - m_top_row;
    if (change == 0) return;
    m_top_row = static_cast<int16_t>(top);
    // Going from top row 2 to 5 at height 16 moves the picture up 48 pixels.
    plat::scroll_window(hwnd(), 0, -change * m_row_height);
    plat::set_scroll_pos(hwnd(), plat::SB_VERT, top, true);
}

void CRowList::ScrollTo(int32_t row) { ScrollBy(row - m_top_row); }

plat::LResult CRowList::OnVScroll(plat::WParam wparam, plat::LParam lparam) {
    default_proc(plat::WM_VSCROLL, wparam, lparam);
    if (plat::get_focus() != hwnd()) plat::set_focus(hwnd());
    switch (plat::loword(wparam)) {
    case plat::SB_LINEUP: ScrollBy(-1); break;
    case plat::SB_LINEDOWN: ScrollBy(1); break;
    case plat::SB_PAGEUP: ScrollBy(-GetVisibleRows()); break;
    case plat::SB_PAGEDOWN: ScrollBy(GetVisibleRows()); break;
    // Thumb-track messages fall to the default case, so the rows move when the thumb is let go.
    case plat::SB_THUMBPOSITION: ScrollTo(static_cast<int16_t>(plat::hiword(wparam))); break;
    case plat::SB_TOP: ScrollTo(0); break;
    case plat::SB_BOTTOM: ScrollTo(m_scroll_range - 1); break;
    default: break;
    }
    return 0;
}

// Without this a dialog would take the arrow keys to move between its controls.
plat::LResult CRowList::OnGetDlgCode(plat::WParam, plat::LParam) { return plat::DLGC_WANTARROWS; }

std::vector<std::string> CRowList::shown_fields(std::string_view row) const {
    std::vector<std::string> fields(static_cast<size_t>(m_col_count));
    // Column 0 shows field 2; field 1, the key, stays hidden.
    for (int32_t j = 0; j < m_col_count; ++j) get_field(row, j + 2, fields[static_cast<size_t>(j)], '\t');
    return fields;
}

void CRowList::draw_row_fields(plat::Hdc dc, std::string_view row, int32_t y) const {
    const std::vector<std::string> fields = shown_fields(row);
    for (size_t j = 0; j < fields.size(); ++j)
        plat::text_out(dc, m_col_x[j], y, fields[j].c_str(), static_cast<int32_t>(fields[j].size()));
}

std::vector<CRowList::FieldSpan> CRowList::field_spans(plat::Hdc dc, int32_t row) const {
    std::vector<FieldSpan> spans;
    for (std::string& field : shown_fields(row_text(row))) {
        // One span is added per field, so the count so far is the current column.
        const int32_t left = m_col_x[spans.size()];
        // Blanks after the text show nothing.
        field.erase(field.find_last_not_of(' ') + 1);
        // A field of blanks alone is empty by now, npos + 1 having wrapped to 0, and gets a span
        // of no width.
        plat::Size extent{};
        plat::get_text_extent_point(dc, field.c_str(), static_cast<int32_t>(field.size()), extent);
        spans.push_back({std::move(field), left, left + extent.cx});
    }
    return spans;
}
