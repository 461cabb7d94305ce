/*
 * Lays a table of child controls over a parent window, draws the lines and titles around them and
 * carries values in and out of the cells. Columns, rows and options come first, since Create
 * divides the rectangle among them and stores a window and a hit rectangle per cell, and Paint
 * later works from the same measures. A click reaches BeginEdit through HitTest, which hides the
 * static and puts an editor over it; EndEdit copies the text back, and Tab runs both through
 * EditNextCell. Grid and editor point at each other, so whichever goes first must clear the
 * other's pointer.
 */
#include "controls/grid.h"

#include <algorithm>

#include "core/dc_drawing.h"
#include "core/fonts.h"
#include "core/format_text.h"
#include "core/language.h"
#include "core/number_casts.h"
#include "core/number_text.h"
#include "plat/gdi.h"
#include "plat/input.h"
#include "plat/msgbox.h"

namespace {

// A function-local static is built on first use, so a grid constructed during static
// initialisation still finds the list ready. The pointers are not owned.
std::vector<const CGrid*>& live() {
    static std::vector<const CGrid*> grids;
    return grids;
}

constexpr plat::Colorref kLineColor = plat::rgb(128, 128, 128);
// The dropped list's height per option.
constexpr int32_t kOptionHeight = 24;

void line(plat::Hdc dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    plat::move_to(dc, x1, y1, nullptr);
    plat::line_to(dc, x2, y2);
}

}  // namespace

// ---- the editor ----------------------------------------------------------------------

MSGMAP_BEGIN(CGridEdit, plat::Edit)
MSG_ENTRY(plat::WM_GETDLGCODE, OnGetDlgCode)
MSG_ENTRY(plat::WM_KEYDOWN, OnKeyDown)
MSGMAP_END()

plat::LResult CGridEdit::OnGetDlgCode(plat::WParam wparam, plat::LParam lparam) {
    // The flag makes the dialog manager hand Tab to the editor as a key-down instead of moving the
    // focus; the edit control's own flags stay in the answer.
    return default_proc(plat::WM_GETDLGCODE, wparam, lparam) | plat::DLGC_WANTTAB;
}

plat::LResult CGridEdit::OnKeyDown(plat::WParam wparam, plat::LParam lparam) {
    // The default handling needs the window, so it runs before the move to the next cell destroys
    // it.
    const plat::LResult result = default_proc(plat::WM_KEYDOWN, wparam, lparam);
    // Moving on destroys this editor; the object itself lives until this handler returns.
    if (wparam == plat::VK_TAB && m_grid) m_grid->EditNextCell();
    return result;
}

// EndEdit and ~CGrid clear m_grid before destroying the window, so the first block runs when the
// window is destroyed from elsewhere, and then resets the grid to its no-edit state. m_owns_itself
// stays false until BeginEdit has a working window, which leaves a failed editor for BeginEdit to
// delete.
void CGridEdit::post_nc_destroy() {
    if (m_grid && m_grid->m_editor == this) {
        // The dialog went with the edit still open.
        m_grid->m_editor = nullptr;
        m_grid->m_edit_row = -1;
        m_grid->m_edit_col = -1;
    }
    if (m_owns_itself) delete this;
}

// ---- the grid ------------------------------------------------------------------------

CGrid::CGrid() {
    // Joining the list before counting makes the first grid's base 1000 and the second's 2000. The
    // base follows the number of grids alive, not a serial number, so it can repeat after one is
    // destroyed; identify a cell by its handle in m_cells, not by its id.
    live().push_back(this);
    m_id_base = wrap_i16(1000 * live_grids());
    m_font = create_font_ex(language_font("Ms Sans Serif"), 8, false, false, false, false, false);
}

CGrid::~CGrid() {
    // With m_grid cleared, post_nc_destroy leaves this half-destroyed object alone and just
    // deletes the editor. Text still in the editor is dropped, not written to the cell.
    if (m_editor) {
        m_editor->m_grid = nullptr;
        plat::destroy_window(m_editor->hwnd());
        m_editor = nullptr;
    }
    plat::delete_object(m_font);
    live().erase(std::find(live().begin(), live().end(), this));
}

int16_t CGrid::live_grids() { return wrap_i16(static_cast<int32_t>(live().size())); }

// A grid not yet created has parent 0, so the test against 0 keeps such grids out of a query for a
// null window.
std::vector<const CGrid*> CGrid::grids_over(plat::Hwnd parent) {
    std::vector<const CGrid*> over;
    for (const CGrid* grid : live())
        if (grid->m_parent == parent && parent != 0) over.push_back(grid);
    return over;
}

// The title goes through translate_text here, while AddRow stores its text as given. Add columns
// before Create, which sizes the cells and makes their windows once.
void CGrid::AddColumn(std::string_view text, int16_t style) {
    if (m_col_count >= MAX_COLUMNS) {
        plat::message_box(0, "Too many columns", "CGrid", plat::MB_OK);
        return;
    }
    m_col_headers[static_cast<size_t>(m_col_count)] = translate_text(text);
    m_col_styles[static_cast<size_t>(m_col_count)] = style;
    m_col_shares[static_cast<size_t>(m_col_count)] = 1;
    ++m_col_count;
}

void CGrid::SetColumnShares(int32_t col, int16_t shares) {
    // Refusing shares below 1 keeps the total positive, so Create can divide by it.
    if (col >= 0 && col < m_col_count && shares > 0) m_col_shares[static_cast<size_t>(col)] = shares;
}

bool CGrid::even_columns() const {
    for (int32_t c = 0; c < m_col_count; ++c)
        if (m_col_shares[static_cast<size_t>(c)] != 1) return false;
    return true;
}

// Sums the shares to the left of the column. With left 10, a row header of 50, shares 3, 1, 1 and
// a cell width of 40, the columns start at 60, 180 and 220, and passing 3 gives the right edge,
// 260.
int32_t CGrid::column_left(int32_t col) const {
    int32_t shares = 0;
    for (int32_t c = 0; c < col && c < m_col_count; ++c) shares += m_col_shares[static_cast<size_t>(c)];
    return m_rect.left + m_row_header_width + shares * m_cell_width;
}

void CGrid::AddRow(std::string_view text) {
    if (m_row_count >= MAX_ROWS) {
        plat::message_box(0, "Too many rows", "CGrid", plat::MB_OK);
        return;
    }
    m_row_headers[static_cast<size_t>(m_row_count)] = std::string(text);
    ++m_row_count;
}

void CGrid::SetRowHeader(int32_t row, std::string_view text) {
    if (row < 0 || row >= m_row_count) return;
    m_row_headers[static_cast<size_t>(row)] = std::string(text);
    // Before Create there is no parent to repaint; the stored title then appears with the first
    // Paint.
    if (m_parent) plat::invalidate_rect(m_parent, &m_rect, false);
}

bool CGrid::is_cell(int32_t row, int32_t col) const {
    return row >= 0 && row < m_row_count && col >= 0 && col < m_col_count;
}

// The right edge is the next column's left, so neighbouring boxes share the grid line. The header
// height is counted even when column titles are switched off.
plat::Rect CGrid::cell_box(int32_t row, int32_t col) const {
    const int32_t left = column_left(col);
    const int32_t top = m_rect.top + m_header_height + row * m_cell_height;
    return plat::Rect{left, top, column_left(col + 1), top + m_cell_height};
}

// Moved one pixel right and down so that the bevel starts just inside the grid lines.
plat::Rect CGrid::column_title_box(int32_t col) const {
    const int32_t x = column_left(col);
    return plat::Rect{x + 1, m_rect.top + 1, column_left(col + 1) + 1, m_rect.top + m_header_height + 1};
}

plat::Rect CGrid::cell_rect(int32_t row, int32_t col) const {
    if (!is_cell(row, col)) return plat::Rect{};
    return m_cell_rects[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void CGrid::Create(int32_t grid_id, plat::Hwnd parent, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   int32_t flag) {
    m_grid_id = grid_id;
    m_parent = parent;
    m_rect = plat::Rect{left, top, right, bottom};
    m_create_flag = flag;
    int32_t shares = 0;
    for (int32_t c = 0; c < m_col_count; ++c) shares += m_col_shares[static_cast<size_t>(c)];
    // The division drops the remainder: 250 pixels over 4 shares give 62 each and leave 2 unused
    // at the right. Without columns the default width stays and nothing is divided by zero; the
    // height below works the same way.
    if (shares > 0) m_cell_width = wrap_i16((right - left - m_row_header_width) / shares);
    if (m_row_count > 0) m_cell_height = wrap_i16((bottom - top - m_header_height) / m_row_count);

    for (int32_t r = 0; r < m_row_count; ++r) {
        for (int32_t c = 0; c < m_col_count; ++c) {
            const plat::Rect box = cell_box(r, c);
            // Row 2, column 3 of a grid with base 1000 gets id 1203.
            const uint32_t id = static_cast<uint32_t>(m_id_base + r * 100 + c);
            plat::Rect stored;
            plat::Hwnd cell = 0;
            if (m_cell_kind == 1) {
                // The owning dialog fills the count in directly, so it is clamped to the size of
                // the option array before it is used as a loop bound.
                const int32_t options = std::clamp<int32_t>(m_option_count[static_cast<size_t>(c)], 0, MAX_OPTIONS);
                // A combo box's creation height includes its dropped list: a 20-pixel cell with 3
                // options is made 20 + 72 = 92 high. The stored rectangle keeps that full height.
                stored = plat::Rect{box.left, box.top, box.right, box.bottom + kOptionHeight * options};
                cell = plat::create_window(0, "COMBOBOX", "",
                                           plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP | plat::CBS_DROPDOWNLIST,
                                           stored.left, stored.top, stored.width(), stored.height(), parent, id, nullptr);
                plat::send_message(cell, plat::WM_SETFONT, m_font, 0);
                for (int32_t o = 0; o < options; ++o) {
                    const std::string& option = m_options[static_cast<size_t>(c)][static_cast<size_t>(o)];
                    plat::send_message(cell, plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(option.c_str()));
                }
            } else {
                // The inset keeps the static clear of the grid lines and of the neighbouring text.
                stored = plat::Rect{box.left + 5, box.top + 4, box.right - 5, box.bottom - 1};
                // Going through uint16_t stops sign extension: a style of 0x8000 held in an
                // int16_t would otherwise become 0xFFFF8000 and switch on unrelated window style
                // bits.
                const uint32_t style = static_cast<uint16_t>(m_col_styles[static_cast<size_t>(c)]);
                cell = plat::create_window(0, "STATIC", "???", plat::WS_CHILD | plat::WS_VISIBLE | style, stored.left,
                                           stored.top, stored.width(), stored.height(), parent, id, nullptr);
                plat::send_message(cell, plat::WM_SETFONT, m_font, 0);
            }
            m_cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = cell;
            m_cell_rects[static_cast<size_t>(r)][static_cast<size_t>(c)] = stored;
        }
    }
}

void CGrid::draw_header(plat::Hdc dc, const plat::Rect& box, const plat::Rect& text_box, const std::string& text) {
    draw_bevel_rect(dc, box.left, box.top, box.right, box.bottom, 2, 1);
    plat::Rect r = text_box;
    plat::draw_text(dc, text.c_str(), -1, r, plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE);
}

// The lines go down first and the bevelled titles over them. The old pen is selected back before
// the new one is deleted, because GDI objects must not be deleted while selected; the old font
// returns at the end, since m_font belongs to the grid.
void CGrid::Paint(plat::Hdc dc) {
    const plat::Hgdiobj old_font = plat::select_object(dc, m_font);
    plat::set_bk_mode(dc, plat::TRANSPARENT);
    const plat::Hpen pen = plat::create_pen(plat::PS_SOLID, 1, kLineColor);
    const plat::Hgdiobj old_pen = plat::select_object(dc, pen);

    const int32_t L = m_rect.left, T = m_rect.top, R = m_rect.right, B = m_rect.bottom;
    const int32_t HW = m_row_header_width, HH = m_header_height, CW = m_cell_width, CH = m_cell_height;
    const bool corner = !m_title.empty();
    const bool headers = m_show_headers != 0;

    // Without a corner title the left line starts below the header row and the top line starts
    // right of the row titles, which leaves the corner open.
    line(dc, L, corner ? T : T + HH, L, B);
    // Guard against a zero step, which would never leave the loops.
    if (CW > 0 && even_columns()) {
        for (int32_t x = L + HW; x <= R; x += CW) line(dc, x, headers ? T : T + HH, x, B);
    } else if (CW > 0) {
        // Uneven columns have no constant step, so each edge is looked up; the loop includes
        // m_col_count to draw the right edge of the last column.
        for (int32_t c = 0; c <= m_col_count; ++c) line(dc, column_left(c), headers ? T : T + HH, column_left(c), B);
    }
    if (headers) line(dc, corner ? L : L + HW, T, R, T);
    if (CH > 0) {
        for (int32_t y = T + HH; y <= B; y += CH) line(dc, L, y, R, y);
    }

    plat::select_object(dc, old_pen);
    plat::delete_object(pen);

    if (headers) {
        if (corner) {
            const plat::Rect box{L + 1, T + 1, L + 1 + HW, T + 1 + HH};
            draw_header(dc, box, box, m_title);
        }
        for (int32_t c = 0; c < m_col_count; ++c) {
            const plat::Rect box = column_title_box(c);
            draw_header(dc, box, box, m_col_headers[static_cast<size_t>(c)]);
        }
    }
    // Row titles are drawn even when m_show_headers is 0. Their text is centred in a box that
    // starts 5 pixels further right than the bevel.
    for (int32_t r = 0; r < m_row_count; ++r) {
        const int32_t y = T + HH + r * CH;
        const plat::Rect box{L + 1, y + 1, L + HW + 1, y + CH + 1};
        draw_header(dc, box, plat::Rect{box.left + 5, box.top, box.right, box.bottom},
                    m_row_headers[static_cast<size_t>(r)]);
    }
    plat::select_object(dc, old_font);
}

plat::Hwnd CGrid::GetCellWnd(int32_t row, int32_t col) const {
    if (!is_cell(row, col)) return 0;
    return m_cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void CGrid::SetCellText(int32_t row, int32_t col, std::string_view text) {
    const plat::Hwnd cell = GetCellWnd(row, col);
    // The copy supplies the terminating zero that a string_view need not have.
    if (cell) plat::set_window_text(cell, std::string(text).c_str());
}

std::string CGrid::GetCellText(int32_t row, int32_t col) const {
    std::string text = plat::get_window_text(GetCellWnd(row, col));
    if (text.size() > static_cast<size_t>(CELL_TEXT_MAX)) text.resize(CELL_TEXT_MAX);
    return text;
}

void CGrid::SetCellInt(int32_t row, int32_t col, int32_t value) {
    // Wrapping makes 40000 show as -25536.
    SetCellText(row, col, format_text("%d", static_cast<int>(wrap_i16(value))));
}

// The value is written even when the result is false: "70000" gives 32767 and false, "-40000"
// gives -32768 and false.
bool CGrid::GetCellInt(int32_t row, int32_t col, int16_t& value) const {
    // Read in 32 bits (held at its limits beyond them), then checked against 16.
    const int32_t wide = parse_int32(GetCellText(row, col));
    value = static_cast<int16_t>(std::clamp<int32_t>(wide, INT16_MIN, INT16_MAX));
    return wide >= INT16_MIN && wide <= INT16_MAX;
}

void CGrid::SetComboSel(int32_t row, int32_t col, int32_t index) {
    const plat::Hwnd cell = GetCellWnd(row, col);
    if (cell) plat::send_message(cell, plat::CB_SETCURSEL, static_cast<plat::WParam>(index), 0);
}

// A missing cell gives -1, the same answer a list with nothing selected gives.
int32_t CGrid::GetComboSel(int32_t row, int32_t col) const {
    const plat::Hwnd cell = GetCellWnd(row, col);
    if (!cell) return -1;
    return static_cast<int32_t>(plat::send_message(cell, plat::CB_GETCURSEL));
}

// Takes coordinates of the parent's client area, as the stored rectangles do. A point in the
// margin around a static misses, and row and col are then left untouched. The rectangles of
// drop-down lists reach over the rows below, where the topmost row wins.
bool CGrid::HitTest(int32_t x, int32_t y, int32_t& row, int32_t& col) const {
    for (int32_t r = 0; r < m_row_count; ++r) {
        for (int32_t c = 0; c < m_col_count; ++c) {
            if (m_cell_rects[static_cast<size_t>(r)][static_cast<size_t>(c)].contains(plat::Point{x, y})) {
                row = r;
                col = c;
                return true;
            }
        }
    }
    return false;
}

void CGrid::EnableAll(bool enable) {
    for (int32_t r = 0; r < m_row_count; ++r)
        for (int32_t c = 0; c < m_col_count; ++c) plat::enable_window(GetCellWnd(r, c), enable);
}

// Drop-down lists handle their own clicks. A click that hits no cell leaves an open edit as it is.
void CGrid::OnLButtonDown(int32_t x, int32_t y) {
    if (m_cell_kind != 0) return;
    int32_t row = 0, col = 0;
    if (HitTest(x, y, row, col)) BeginEdit(row, col);
}

// Forwarded keys have no effect here; Tab is handled by the editor itself.
void CGrid::OnKeyDown(uint32_t, uint32_t, uint32_t) {}

// Ending the previous edit first writes its text back, so reopening the same cell reads the new
// text. It also means that a call for a cell outside the grid still closes the open edit.
void CGrid::BeginEdit(int32_t row, int32_t col) {
    EndEdit();
    const plat::Hwnd cell = GetCellWnd(row, col);
    if (!cell) return;
    plat::show_window(cell, plat::SW_HIDE);
    const std::string text = GetCellText(row, col);

    // The editor stands 20 pixels in from either side: over a box 100 wide starting at 60 it
    // starts at 80 and is 60 wide.
    const plat::Rect box = cell_box(row, col);
    auto* editor = new CGridEdit(this);
    plat::create_window(plat::WS_EX_CLIENTEDGE, "EDIT", "",
                        plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_BORDER | plat::WS_TABSTOP, box.left + 20,
                        box.top + 2, box.width() - 40, box.height() - 2, m_parent, static_cast<uint32_t>(m_id_base),
                        editor);
    // The editor does not own itself yet and m_editor is not set, so deleting it here is the one
    // release.
    if (editor->hwnd() == 0) {
        delete editor;
        plat::message_box(0, "Fail to create edit", "CGrid", plat::MB_OK | plat::MB_TASKMODAL);
        // Without an editor there is nothing to end: the cell shows again at once.
        plat::show_window(cell, plat::SW_SHOW);
        return;
    }
    // From here post_nc_destroy deletes the editor; end it by destroying its window, not with
    // delete.
    editor->m_owns_itself = true;
    m_editor = editor;
    plat::set_window_text(editor->hwnd(), text.c_str());
    plat::send_message(editor->hwnd(), plat::WM_SETFONT, m_font, 0);
    // The limit applies to typing, not to text set by the program; GetCellText has already cut
    // that to the same length.
    editor->limit_text(CELL_TEXT_MAX);
    plat::set_focus(editor->hwnd());
    editor->set_sel(0, -1);
    plat::send_message(editor->hwnd(), plat::EM_SCROLLCARET);
    // Set last, so until this point EndEdit and EditNextCell see no edit in progress.
    m_edit_row = row;
    m_edit_col = col;
}

// The text must be read before the window goes. Both pointers are cleared before destroy_window,
// so post_nc_destroy does not touch the grid and a nested call to EndEdit returns at once. The
// editor may be deleted by that call and must not be used after it.
void CGrid::EndEdit() {
    if (m_edit_row < 0 || m_edit_col < 0 || !m_editor) return;
    const std::string text = plat::get_window_text(m_editor->hwnd());
    const plat::Hwnd cell = GetCellWnd(m_edit_row, m_edit_col);
    plat::set_window_text(cell, text.c_str());
    CGridEdit* editor = m_editor;
    m_editor = nullptr;
    editor->m_grid = nullptr;
    plat::destroy_window(editor->hwnd());
    plat::show_window(cell, plat::SW_SHOW);
    m_edit_row = -1;
    m_edit_col = -1;
}

// Moves left to right, then to the start of the next row: with 3 rows and 4 columns, (0,3) leads
// to (1,0), and (2,3) ends the edit. Handling the last cell first keeps the row in range below.
void CGrid::EditNextCell() {
    if (m_edit_row < 0 || m_edit_col < 0) return;
    if (m_edit_row == m_row_count - 1 && m_edit_col == m_col_count - 1) {
        EndEdit();
        return;
    }
    int32_t row = m_edit_row, col = m_edit_col + 1;
    if (col >= m_col_count) {
        col = 0;
        ++row;
    }
    // BeginEdit commits the current cell itself, so no EndEdit is needed before it.
    BeginEdit(row, col);
}
