/*
 * Draws tabs in a child window of its own, keeps track of the selected one and reports clicks to
 * the parent. GetTabRect gives the layout for both painting and hit testing, so what is drawn and
 * what can be clicked stay in step. AddTab and SelectTab change the stored state and invalidate
 * the window; OnPaint then draws from that state. The constructor creates the window, so tabs can
 * be added straight after it.
 */
#include "controls/tab_strip.h"

#include <algorithm>
#include <cstring>

#include "core/fonts.h"
#include "core/language.h"
#include "plat/gdi.h"
#include "plat/input.h"

namespace {

constexpr const char* kClassName = "VoskTabStrip";

// GDI's LineTo leaves out the end point, so the pixel at x2, y2 is not drawn.
void line(plat::Hdc dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    plat::move_to(dc, x1, y1, nullptr);
    plat::line_to(dc, x2, y2);
}

}  // namespace

MSGMAP_BEGIN(CTabStrip, plat::Wnd)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSG_ENTRY(plat::WM_LBUTTONDOWN, OnLButtonDown)
MSG_ENTRY(plat::WM_MOUSEMOVE, OnMouseMove)
MSGMAP_END()

CTabStrip::CTabStrip(plat::Hwnd parent, const plat::Rect& rect, int32_t id, plat::Colorref selected_color)
    : m_parent_hwnd(parent), m_sel_color(selected_color), m_id(id) {
    // Strips share one window class, and a class name can be registered only once, so later strips
    // skip this.
    if (!plat::is_class_registered(kClassName)) {
        plat::WndClass wc;
        wc.class_name = kClassName;
        wc.background = plat::get_sys_color_brush(plat::COLOR_BTNFACE);
        plat::register_class(wc);
    }
    plat::create_window(0, kClassName, "", plat::WS_CHILD | plat::WS_VISIBLE, rect.left, rect.top, rect.width(),
                        rect.height(), parent, static_cast<uint32_t>(id), this);
    plat::show_window(hwnd(), plat::SW_SHOW);
}

void CTabStrip::AddTab(std::string_view name) {
    if (m_tab_count >= MAX_TABS) return;
    const size_t length = std::min(name.size(), TAB_NAME_MAX);
    // A string_view need not end in a zero byte, so the name is copied by length and terminated by
    // hand. At 40 characters the zero lands in the last byte of the row.
    std::memcpy(m_tab_names[m_tab_count], name.data(), length);
    m_tab_names[m_tab_count][length] = '\0';
    ++m_tab_count;
    plat::invalidate_rect(hwnd(), nullptr, true);
}

// The index is stored as given; one that names no tab leaves them all in the unselected colour.
// The parent is not told from here, only after a click.
void CTabStrip::SelectTab(int32_t index) {
    m_sel_tab = index;
    plat::invalidate_rect(hwnd(), nullptr, true);
}

void CTabStrip::GetTabRect(int32_t index, plat::Rect& rect) const {
    const plat::Rect c = plat::client_rect(hwnd());
    const int32_t width = m_tab_count > 0 ? c.width() / m_tab_count : 0;
    // Tab 0 is the rightmost: in a strip 300 wide with 3 tabs it spans 200 to 300 and tab 2 spans
    // 0 to 100. The remainder of the division stays unused at the left edge, 2 pixels for a width
    // of 302.
    rect.left = c.right - (index + 1) * width;
    rect.right = rect.left + width;
    rect.top = c.top;
    rect.bottom = c.bottom;
}

void CTabStrip::draw_tab(plat::Hdc dc, int32_t index, const plat::Rect& client) {
    plat::Rect tab;
    GetTabRect(index, tab);
    const int32_t L = tab.left, R = tab.right, T = client.top, B = client.bottom;
    const plat::Hpen fill_pen = plat::create_pen(plat::PS_SOLID, 1, index == m_sel_tab ? m_sel_color : m_other_color);
    const plat::Hgdiobj old_pen = plat::select_object(dc, fill_pen);
    int32_t k = 0;
    // The fill climbs from the bottom two rows at a time and draws both ends in by one pixel per
    // step, which makes the slanted sides. With T 0 and B 20, y runs from 20 down to 0 in 11
    // steps, so k ends at 11 and the outline's top edge runs from L + 11 to R - 11.
    for (int32_t y = B; y >= T; y -= 2, ++k) {
        line(dc, L + k, y, R - k, y);
        line(dc, L + k, y - 1, R - k, y - 1);
    }
    const plat::Hpen outline = plat::create_pen(plat::PS_SOLID, 1, plat::rgb(0, 0, 0));
    plat::select_object(dc, outline);
    line(dc, L, B, L + k, T);
    line(dc, L + k, T, R - k, T);
    line(dc, R - k, T, R, B);
    // Putting the old pen back frees the outline pen for deletion; the fill pen was released when
    // the outline was selected.
    plat::select_object(dc, old_pen);
    plat::delete_object(fill_pen);
    plat::delete_object(outline);

    plat::set_text_color(dc, plat::rgb(0, 0, 0));
    plat::set_bk_mode(dc, plat::TRANSPARENT);
    plat::Rect text_box = tab;
    plat::draw_text(dc, m_tab_names[index], -1, text_box, plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE);
}

void CTabStrip::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    const plat::Hfont font = create_font_ex(language_font("Ms Sans Serif"), 8, false, false, false, false, false);
    const plat::Hgdiobj old_font = plat::select_object(dc, font);
    const plat::Rect c = plat::client_rect(hwnd());
    for (int32_t i = 0; i < m_tab_count; ++i) draw_tab(dc, i, c);
    plat::select_object(dc, old_font);
    plat::delete_object(font);
    plat::end_paint(hwnd(), &ps);
}

plat::LResult CTabStrip::OnLButtonDown(plat::WParam, plat::LParam lparam) {
    const plat::Point p{plat::get_x_lparam(lparam), plat::get_y_lparam(lparam)};
    for (int32_t i = 0; i < m_tab_count; ++i) {
        plat::Rect tab;
        GetTabRect(i, tab);
        if (!tab.contains(p)) continue;
        SelectTab(i);
        // The strip shows the choice before the parent acts on it.
        plat::update_window(hwnd());
        // The strip's id lets a parent with several strips tell them apart. The message is sent,
        // not posted, so the parent has dealt with it before this handler returns. A click on the
        // tab already selected is reported too.
        plat::send_message(m_parent_hwnd, MSG_TAB_CHOSEN, static_cast<plat::WParam>(i), static_cast<plat::LParam>(m_id));
        return 0;
    }
    return 0;
}

void CTabStrip::OnMouseMove() { plat::set_cursor(plat::load_cursor(plat::IDC_ARROW)); }
