/*
 * Shows rows of text with a check image each, and lets mouse and keyboard move one selection and
 * change the checks. Text, check state and enabled flag live in three vectors that share the row
 * index, and painting, hit handling and the queries all rely on their equal length. Clicks and
 * keys both go through SelectRow, which refuses disabled rows, marks the old and new row for
 * repainting and tells the parent. OnPaint then draws from the stored state alone.
 */
#include "controls/check_list.h"

#include <algorithm>

#include "controls/resource_bitmap.h"
#include "core/dc_drawing.h"
#include "core/number_casts.h"
#include "plat/controls.h"
#include "plat/gdi.h"
#include "plat/input.h"

namespace {

constexpr const char* kClassName = "VoskCheckList";
constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kWhite = plat::rgb(255, 255, 255);
constexpr plat::Colorref kSilver = plat::rgb(192, 192, 192);
constexpr int32_t kImageSize = 16;

// Copies a 16 by 16 picture through a temporary memory context. The bitmap is taken out of that
// context before the context is deleted, and a null bitmap draws nothing.
void draw_image(plat::Hdc dc, plat::Hbitmap bitmap, int32_t x, int32_t y) {
    if (!bitmap) return;
    const plat::Hdc memory = plat::create_compatible_dc(dc);
    const plat::Hgdiobj old = plat::select_object(memory, bitmap);
    plat::bit_blt(dc, x, y, kImageSize, kImageSize, memory, 0, 0, plat::SRCCOPY);
    plat::select_object(memory, old);
    plat::delete_dc(memory);
}

}  // namespace

MSGMAP_BEGIN(CCheckList, CRowList)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSG_ENTRY(plat::WM_KEYDOWN, OnKeyDown)
MSG_ENTRY(plat::WM_LBUTTONDOWN, OnLButtonDown)
MSG_ENTRY(plat::WM_SETFOCUS, OnFocusChange)
MSG_ENTRY(plat::WM_KILLFOCUS, OnFocusChange)
MSGMAP_END()

CCheckList::~CCheckList() {
    // The list owns the three pictures it loaded in OnCreate.
    for (plat::Hbitmap b : {m_bmp_undecided, m_bmp_yes, m_bmp_no}) plat::delete_object(b);
}

bool CCheckList::Create(uint32_t id, plat::Hwnd parent, const plat::Rect& rect) {
    // Kept in 16 bits because SelectRow sends it in the low word of WM_COMMAND's wparam.
    m_id = wrap_i16(static_cast<int32_t>(id));
    // Left of the images and below the last row the class background shows.
    return create_list(kClassName, plat::get_sys_color_brush(plat::COLOR_WINDOW), 0, id, parent, rect);
}

plat::LResult CCheckList::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    // The base handling runs first; a result of -1 refuses the window, and no pictures are loaded
    // then.
    if (default_proc(plat::WM_CREATE, wparam, lparam) == -1) return -1;
    m_bmp_undecided = load_resource_bitmap(BITMAP_CHECK_UNDECIDED);
    m_bmp_yes = load_resource_bitmap(BITMAP_CHECK_YES);
    m_bmp_no = load_resource_bitmap(BITMAP_CHECK_NO);
    return 0;
}

// Pushes one entry onto each of the three vectors; code that adds or removes rows must change all
// of them together. The scroll range is updated afterwards because it depends on the new row
// count.
void CCheckList::AddRow(std::string_view text, bool enabled) {
    m_rows.push_back(cut_text(text, ROW_TEXT_MAX));
    m_checks.push_back(CHECK_UNDECIDED);
    m_enabled.push_back(enabled ? 1u : 0u);
    UpdateScrollRange();
}

void CCheckList::ResetContent() {
    m_rows.clear();
    m_checks.clear();
    m_enabled.clear();
}

bool CCheckList::is_enabled(int32_t index) const {
    return index >= 0 && index < row_count() && m_enabled[static_cast<size_t>(index)] != 0;
}

void CCheckList::SelectRow(int32_t index, bool redraw) {
    if (!is_enabled(index)) return;
    // The old row is marked before m_sel changes, since its index is lost afterwards.
    if (redraw && m_sel >= 0) InvalidateRow(m_sel);
    m_sel = static_cast<int16_t>(index);
    if (redraw) {
        InvalidateRow(m_sel);
        // The parent hears of the choice once the list shows it.
        plat::update_window(hwnd());
    }
    // The parent is told even when redraw is false or the row was already selected. The message is
    // sent, not posted, so the parent's handler has finished when SelectRow returns.
    plat::send_message(plat::get_parent(hwnd()), plat::WM_COMMAND,
                       plat::make_wparam(static_cast<uint16_t>(m_id), 1), static_cast<plat::LParam>(hwnd()));
}

// Stores the state as given, for disabled rows too, and does not tell the parent. OnPaint shows a
// value other than CHECK_YES and CHECK_NO as undecided.
void CCheckList::SetCheck(int32_t index, uint32_t state, bool redraw) {
    if (index < 0 || index >= row_count()) return;
    m_checks[static_cast<size_t>(index)] = state;
    if (redraw) InvalidateRow(index);
}

std::string_view CCheckList::row_text(int32_t index) const {
    if (index < 0 || index >= row_count()) return {};
    return m_rows[static_cast<size_t>(index)];
}

uint32_t CCheckList::GetCheck(int32_t index) const {
    // The 0 for a missing row equals CHECK_UNDECIDED, so a caller cannot tell the two apart by the
    // result.
    if (index < 0 || index >= row_count()) return 0;
    return m_checks[static_cast<size_t>(index)];
}

void CCheckList::ToggleCheck(int32_t index) {
    if (index < 0 || index >= row_count()) return;
    uint32_t& state = m_checks[static_cast<size_t>(index)];
    // Undecided and no both turn to yes, so toggling never brings a row back to undecided.
    state = state == CHECK_YES ? CHECK_NO : CHECK_YES;
    InvalidateRow(index);
}

// Counts only enabled rows: with the flags 1, 0, 0, 1 the enabled row 1 is index 3. The -1 for no
// such row can go straight into GetCheck, which answers 0 for it.
int32_t CCheckList::EnabledRowToIndex(int32_t n) const {
    if (n < 0) return -1;
    int32_t seen = 0;
    for (int32_t i = 0; i < row_count(); ++i) {
        if (m_enabled[static_cast<size_t>(i)] == 0) continue;
        if (seen == n) return i;
        ++seen;
    }
    return -1;
}

uint32_t CCheckList::GetCheckOfEnabledRow(int32_t n) const { return GetCheck(EnabledRowToIndex(n)); }

void CCheckList::draw_row_text(plat::Hdc dc, std::string_view row, int32_t y) { draw_row_fields(dc, row, y); }

void CCheckList::draw_focus_frame(plat::Hdc dc, int32_t y, int32_t right) const {
    const int32_t bottom = y + m_row_height - 2;
    // Setting every second pixel gives a dotted line. White shows up because the frame is drawn
    // only on the selected row, whose band is black.
    for (int32_t x = TEXT_AREA_LEFT; x < right - 2; x += 2) {
        plat::set_pixel(dc, x, y, kWhite);
        plat::set_pixel(dc, x, bottom, kWhite);
    }
    for (int32_t v = y; v < bottom; v += 2) {
        plat::set_pixel(dc, TEXT_AREA_LEFT, v, kWhite);
        plat::set_pixel(dc, right - 2, v, kWhite);
    }
}

void CCheckList::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    plat::set_bk_mode(dc, plat::TRANSPARENT);
    const plat::Hgdiobj old_font = m_font ? plat::select_object(dc, m_font) : 0;
    const plat::Rect c = client();
    const bool focused = plat::get_focus() == hwnd();

    // A scrolled list starts above the window: with top row 3 and a height of 16, y begins at -48.
    // Rows before the top row are still walked, and their drawing falls outside the client area.
    int32_t y = -m_top_row * m_row_height;
    for (int32_t i = 0; i < row_count(); ++i) {
        const bool enabled = m_enabled[static_cast<size_t>(i)] != 0;
        // The selection shows only while its row exists and is enabled.
        const bool selected = i == m_sel && enabled;
        fill_rect_color(dc, plat::Rect{TEXT_AREA_LEFT, y, c.right, y + m_row_height}, selected ? kBlack : kSilver);
        plat::set_text_color(dc, selected ? kWhite : kBlack);
        if (enabled) {
            const uint32_t state = m_checks[static_cast<size_t>(i)];
            draw_image(dc, state == CHECK_YES ? m_bmp_yes : state == CHECK_NO ? m_bmp_no : m_bmp_undecided, 1, y);
        }
        draw_row_text(dc, m_rows[static_cast<size_t>(i)], y);
        if (selected && focused) draw_focus_frame(dc, y, c.right);
        y += m_row_height;
    }
    // The list's font is taken out again before the paint context is given back.
    if (old_font) plat::select_object(dc, old_font);
    plat::end_paint(hwnd(), &ps);
}

plat::LResult CCheckList::OnLButtonDown(plat::WParam, plat::LParam lparam) {
    // Our windows never take the focus from a click by themselves.
    if (plat::get_focus() != hwnd()) plat::set_focus(hwnd());
    const int32_t x = plat::get_x_lparam(lparam);
    const int32_t row = RowFromPoint(x, plat::get_y_lparam(lparam));
    if (row < 0) return 0;
    // Selection comes before the toggle, so a parent that reads the check state while handling
    // WM_COMMAND still sees the value from before this click.
    SelectRow(row, true);
    if (x >= 0 && x <= IMAGE_AREA_RIGHT) ToggleCheck(row);
    return 0;
}

plat::LResult CCheckList::OnKeyDown(plat::WParam wparam, plat::LParam lparam) {
    default_proc(plat::WM_KEYDOWN, wparam, lparam);
    const int32_t last = row_count() - 1;
    // Without rows, last would be -1 and there is no valid target.
    if (last < 0) return 0;
    int32_t target = m_sel;
    switch (wparam) {
    // Targets are held within 0 and last: from row 2 with 5 visible rows in a list of 6, page down
    // gives min(7, 5) = 5. With no selection m_sel is -1, so page up goes to row 0, as does the
    // down key.
    case plat::VK_PRIOR: target = std::max(m_sel - GetVisibleRows(), 0); break;
    case plat::VK_HOME: target = 0; break;
    case plat::VK_NEXT: target = std::min(m_sel + GetVisibleRows(), last); break;
    case plat::VK_END: target = last; break;
    case plat::VK_LEFT:
    case plat::VK_UP:
        if (m_sel <= 0) return 0;
        target = m_sel - 1;
        break;
    case plat::VK_RIGHT:
    case plat::VK_DOWN:
        if (m_sel >= last) return 0;
        target = m_sel + 1;
        break;
    default: return 0;
    }
    // The keys do not search for the next enabled row; if the target is disabled, SelectRow
    // refuses it and the selection stays.
    SelectRow(target, true);
    return 0;
}

// Serves both gaining and losing the focus, because the dotted frame on the selected row depends
// on it.
void CCheckList::OnFocusChange() {
    if (m_sel >= 0) InvalidateRow(m_sel);
}

void CSimpleCheckList::SetTabStops(int32_t count, const int32_t* stops) {
    // A negative count keeps no stops and 25 keeps 20. The caller's array must hold at least as
    // many entries as are kept.
    const int32_t kept = std::clamp<int32_t>(count, 0, MAX_TAB_STOPS);
    m_tab_count = static_cast<int16_t>(kept);
    for (int32_t i = 0; i < kept; ++i) m_tabs[i] = stops[i];
}

void CSimpleCheckList::draw_row_text(plat::Hdc dc, std::string_view row, int32_t y) {
    plat::tabbed_text_out(dc, 0, y, row.data(), static_cast<int32_t>(row.size()), m_tab_count, m_tabs, 0);
}
