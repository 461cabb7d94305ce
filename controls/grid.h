#pragma once
// A table of child controls laid over a dialog: a header row of column titles, a header
// column of row titles, an optional corner title and one control per cell, either a static
// text edited in place or a drop-down list. The grid is no window: its dialog forwards its
// paint, left clicks and key-downs and reads the values back.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plat/controls.h"

class CGrid;

// The in-place editor over a cell: keeps Tab for itself and moves the edit on with it. It
// owns itself once its window exists and is deleted after its window has gone and no
// handler of it runs any more.
class CGridEdit : public plat::Edit {
public:
    explicit CGridEdit(CGrid* grid) : m_grid(grid) {}

protected:
    plat::LResult OnGetDlgCode(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnKeyDown(plat::WParam wparam, plat::LParam lparam);
    void post_nc_destroy() override;

    MSGMAP_DECLARE()

private:
    friend class CGrid;
    CGrid* m_grid;
    bool m_owns_itself = false;
};

class CGrid {
public:
    static constexpr int32_t MAX_COLUMNS = 16;
    static constexpr int32_t MAX_ROWS = 16;
    static constexpr int32_t MAX_OPTIONS = 5;
    // What a cell read gives at most; the editor takes no more.
    static constexpr int32_t CELL_TEXT_MAX = 39;

    CGrid();
    virtual ~CGrid();
    CGrid(const CGrid&) = delete;
    CGrid& operator=(const CGrid&) = delete;

    void AddColumn(std::string_view text, int16_t style);
    // Before Create: the column takes `shares` parts of the width where every other takes one
    // (a column of names beside columns of figures).
    void SetColumnShares(int32_t col, int16_t shares);
    void AddRow(std::string_view text);
    // A row's title changed after creation (a table scrolled over a longer list); repainted.
    void SetRowHeader(int32_t row, std::string_view text);
    void Create(int32_t grid_id, plat::Hwnd parent, int32_t left, int32_t top, int32_t right, int32_t bottom,
                int32_t flag);
    bool created() const { return m_parent != 0; }
    void Paint(plat::Hdc dc);

    // The grid's own cell control; 0 outside the cells made.
    plat::Hwnd GetCellWnd(int32_t row, int32_t col) const;
    void SetCellText(int32_t row, int32_t col, std::string_view text);
    // At most CELL_TEXT_MAX characters of the cell's text.
    std::string GetCellText(int32_t row, int32_t col) const;
    // The value's low 16 bits as a signed number, in decimal.
    void SetCellInt(int32_t row, int32_t col, int32_t value);
    // The number at the start of the cell's text (blanks and a sign allowed, no digits give
    // 0). False when it lies outside the signed 16-bit range: the value is then held at the
    // nearer limit, and the reader refuses the entry.
    bool GetCellInt(int32_t row, int32_t col, int16_t& value) const;
    void SetComboSel(int32_t row, int32_t col, int32_t index);
    int32_t GetComboSel(int32_t row, int32_t col) const;
    bool HitTest(int32_t x, int32_t y, int32_t& row, int32_t& col) const;
    void EnableAll(bool enable);

    void OnLButtonDown(int32_t x, int32_t y);
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags);
    void BeginEdit(int32_t row, int32_t col);
    void EndEdit();
    void EditNextCell();

    // Set by the owning dialog after construction and before Create.
    int16_t m_cell_kind = 0;  // 0 static texts edited in place, 1 drop-down lists
    std::array<std::array<std::string, MAX_OPTIONS>, MAX_COLUMNS> m_options{};
    std::array<int16_t, MAX_COLUMNS> m_option_count{};
    std::string m_title;
    int32_t m_show_headers = 1;
    int16_t m_row_header_width = 50;

    int32_t grid_id() const { return m_grid_id; }
    int32_t create_flag() const { return m_create_flag; }
    int16_t id_base() const { return m_id_base; }
    int16_t cell_width() const { return m_cell_width; }
    int16_t cell_height() const { return m_cell_height; }
    int16_t header_height() const { return m_header_height; }
    int16_t row_count() const { return m_row_count; }
    int16_t col_count() const { return m_col_count; }
    const std::string& row_header(int32_t row) const { return m_row_headers[static_cast<size_t>(row)]; }
    const std::string& col_header(int32_t col) const { return m_col_headers[static_cast<size_t>(col)]; }
    // The rectangle a hit test uses: the inset static, or the whole dropped list.
    plat::Rect cell_rect(int32_t row, int32_t col) const;
    // The bevelled box a column's title is centred in.
    plat::Rect column_title_box(int32_t col) const;
    plat::Hfont font() const { return m_font; }
    CGridEdit* editor() const { return m_editor; }
    int32_t edit_row() const { return m_edit_row; }
    int32_t edit_col() const { return m_edit_col; }

    // Grids alive now in the process; each new one numbers its cells from 1000 x this count.
    static int16_t live_grids();
    // The grids made over the window, in the order they were constructed.
    static std::vector<const CGrid*> grids_over(plat::Hwnd parent);

private:
    friend class CGridEdit;
    bool is_cell(int32_t row, int32_t col) const;
    // The cell's full box before any inset.
    plat::Rect cell_box(int32_t row, int32_t col) const;
    // The left edge of a column (col_count: the right edge of the last), and whether every
    // column has one share of the width.
    int32_t column_left(int32_t col) const;
    bool even_columns() const;
    // Centres the text in the rectangle on a raised two-pixel bevel.
    void draw_header(plat::Hdc dc, const plat::Rect& box, const plat::Rect& text_box, const std::string& text);

    int32_t m_grid_id = 0;
    plat::Hwnd m_parent = 0;
    plat::Rect m_rect;
    int32_t m_create_flag = 0;
    plat::Hfont m_font = 0;
    std::array<std::string, MAX_ROWS> m_row_headers{};
    int16_t m_row_count = 0;
    std::array<std::string, MAX_COLUMNS> m_col_headers{};
    std::array<int16_t, MAX_COLUMNS> m_col_styles{};
    std::array<int16_t, MAX_COLUMNS> m_col_shares{};
    int16_t m_col_count = 0;
    int16_t m_cell_height = 16;
    int16_t m_cell_width = 100;
    int16_t m_header_height = 20;
    int16_t m_id_base = 0;
    std::array<std::array<plat::Rect, MAX_COLUMNS>, MAX_ROWS> m_cell_rects{};
    // The cells themselves: the grid never looks them up by id, since a grid of more than
    // ten rows shares ids with the next grid.
    std::array<std::array<plat::Hwnd, MAX_COLUMNS>, MAX_ROWS> m_cells{};
    CGridEdit* m_editor = nullptr;
    int32_t m_edit_row = -1;
    int32_t m_edit_col = -1;
};
