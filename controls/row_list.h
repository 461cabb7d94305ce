#pragma once
// What the program's owner-drawn list windows share: rows of one fixed height scrolled by
// whole rows with the window's vertical bar, the row bands, and TAB-separated rows drawn
// field by field at fixed x positions.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plat/window.h"

class CRowList : public plat::Wnd {
public:
    static constexpr int32_t MAX_COLUMNS = 20;

    // Top row 0 and the scroll range rows - visible rows + 1; the bar is enabled with the
    // range 0 to range - 1 when that is above 0, else disabled. Nothing is scrolled or
    // repainted.
    void UpdateScrollRange();
    int32_t GetVisibleRows() const;
    // The row whose band holds the point, -1 when none.
    int32_t RowFromPoint(int32_t x, int32_t y) const;
    plat::Rect GetRowRect(int32_t row) const;
    // Invalidates (with erasing) the band where the row shows.
    void InvalidateRow(int32_t row);
    void ScrollBy(int32_t n);
    void ScrollTo(int32_t row);
    // At most MAX_COLUMNS positions are kept.
    void SetColumns(int32_t count, const int32_t* x_positions);

    int16_t top_row() const { return m_top_row; }
    int16_t scroll_range() const { return m_scroll_range; }
    int16_t row_height() const { return m_row_height; }
    virtual int32_t row_count() const = 0;
    // The row's whole string, key and TABs included; empty outside the rows.
    virtual std::string_view row_text(int32_t index) const = 0;

    // A field as the row shows it: its text without the blanks after it, from its column's x
    // to where that text ends in the dc's font.
    struct FieldSpan {
        std::string text;
        int32_t left = 0;
        int32_t right = 0;
    };
    std::vector<FieldSpan> field_spans(plat::Hdc dc, int32_t row) const;
    int32_t column_x(int32_t column) const { return m_col_x[static_cast<size_t>(column)]; }

    // The owner's font for the rows; 0 uses the window's.
    plat::Hfont m_font = 0;

protected:
    // A visible child with a border, the vertical bar, group and tab stop; the class asks
    // for double clicks and shows the given background.
    bool create_list(const char* class_name, plat::Hbrush background, uint32_t ex_style, uint32_t id,
                     plat::Hwnd parent, const plat::Rect& rect);
    // The row's fields 2, 3, ..., one for each column.
    std::vector<std::string> shown_fields(std::string_view row) const;
    // The row's fields 2, 3, ... with their top-left corner at the column positions.
    void draw_row_fields(plat::Hdc dc, std::string_view row, int32_t y) const;
    plat::Rect client() const;

    plat::LResult OnVScroll(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnGetDlgCode(plat::WParam wparam, plat::LParam lparam);

    MSGMAP_DECLARE()

protected:
    int16_t m_col_count = 0;
    std::array<int32_t, MAX_COLUMNS> m_col_x{};
    int16_t m_top_row = 0;
    int16_t m_scroll_range = 0;
    int16_t m_row_height = 16;
};

// The text cut to the longest a row field of the owner's table holds.
std::string cut_text(std::string_view text, size_t max_chars);
