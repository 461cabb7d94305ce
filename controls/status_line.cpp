/*
 * Shows a row of text panes in a child window, laid out left to right from their stored widths.
 * The panes sit in m_panes in the order they were added, and that order is the index by which
 * SetPaneText, GetPaneRect and painting address them. A text change does not draw: it stores the
 * new text and colour and invalidates the pane's rectangle, and OnPaint later redraws from the
 * stored panes. Create must come before Place, which works on the window handle.
 */
#include "controls/status_line.h"

#include <cstring>

#include "core/dc_drawing.h"
#include "core/language.h"
#include "plat/gdi.h"

namespace {

constexpr const char* kClassName = "VoskStatusLine";
constexpr int32_t kTextInset = 4;

// A null text is stored as an empty one. The field must have kTextChars + 1 bytes, because strncpy
// adds no terminator to a text of 40 characters or more and the zero is then written at index 40.
void copy_text(char* field, const char* text) {
    // The field keeps 40 characters; a longer translation is cut there.
    std::strncpy(field, text ? text : "", StatusPane::kTextChars);
    field[StatusPane::kTextChars] = '\0';
}

}  // namespace

bool CStatusLine::Create(plat::Hwnd parent, uint32_t id) {
    plat::WndClass wc;
    wc.class_name = kClassName;
    // Its panes stand from its right edge: a new size redraws it whole.
    wc.style = plat::CS_HREDRAW | plat::CS_VREDRAW;
    wc.background = plat::get_sys_color_brush(plat::COLOR_BTNFACE);
    plat::register_class(wc);
    // The window starts with no size and shows nothing until Place gives it one.
    plat::create_window(0, kClassName, "", plat::WS_CHILD | plat::WS_VISIBLE, 0, 0, 0, 0, parent, id, this);
    return hwnd() != 0;
}

void CStatusLine::Place() {
    const plat::Rect parent = plat::client_rect(plat::get_parent(hwnd()));
    // In a parent client area of 800 by 600 the strip goes to x 125, y 576, 675 wide and 24 high.
    // The numbers are taken once, so Place has to run again after the parent changes size.
    plat::move_window(hwnd(), kLeft, parent.bottom - kHeight, parent.right - kLeft, kHeight);
}

void CStatusLine::AddPane(int32_t id, const char* text, int32_t width, int32_t style, plat::Colorref color) {
    auto pane = std::make_unique<StatusPane>();
    pane->id = id;
    copy_text(pane->text, text);
    pane->width = width;
    pane->style = style;
    pane->color = color;
    m_panes.push_back(std::move(pane));
}

void CStatusLine::SetPaneText(int32_t index, const char* text, plat::Colorref color) {
    if (index < 0 || index >= pane_count()) return;
    StatusPane& pane = *m_panes[static_cast<size_t>(index)];
    copy_text(pane.text, text);
    pane.color = color;
    const plat::Rect r = GetPaneRect(index);
    plat::invalidate_rect(hwnd(), &r, true);
}

plat::Rect CStatusLine::GetPaneRect(int32_t index) const {
    // The widths of the panes before this one are added up from x 1: with widths 100 and 80, pane
    // 1 spans 101 to 181. An index outside the panes gives a rectangle of zero width.
    int32_t left = 1;
    for (int32_t i = 0; i < index && i < pane_count(); ++i) left += m_panes[static_cast<size_t>(i)]->width;
    const int32_t width = index >= 0 && index < pane_count() ? m_panes[static_cast<size_t>(index)]->width : 0;
    const plat::Rect c = plat::client_rect(hwnd());
    return plat::Rect{left, c.top + 4, left + width, c.bottom - 3};
}

MSGMAP_BEGIN(CStatusLine, plat::Wnd)
    MSG_ENTRY(plat::WM_CREATE, OnCreate)
    MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

plat::LResult CStatusLine::OnCreate(plat::WParam w, plat::LParam l) {
    if (default_proc(plat::WM_CREATE, w, l) == -1) return -1;
    // The line paints its whole area itself; nothing is erased first.
    plat::set_class_long(hwnd(), plat::GCL_HBRBACKGROUND, 0);
    return 0;
}

void CStatusLine::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    const plat::Rect c = plat::client_rect(hwnd());
    draw_filled_rect_hdc(dc, 0, 0, static_cast<int16_t>(c.right), static_cast<int16_t>(c.bottom), DRAW_SILVER,
                         DRAW_SILVER);
    draw_line(dc, 0, 0, c.right, 0, DRAW_GREY, 1);
    // The bevel starts one row down so that it leaves the grey line in row 0 visible.
    draw_bevel_rect(dc, 0, 1, c.right, c.bottom, 1, 1);
    for (int32_t i = 0; i < pane_count(); ++i) PaintPane(dc, i);
    plat::end_paint(hwnd(), &ps);
}

void CStatusLine::PaintPane(plat::Hdc dc, int32_t index) const {
    const StatusPane& pane = *m_panes[static_cast<size_t>(index)];
    plat::Rect r = GetPaneRect(index);
    draw_filled_rect_hdc(dc, static_cast<int16_t>(r.left), static_cast<int16_t>(r.top),
                         static_cast<int16_t>(r.right - r.left), static_cast<int16_t>(r.bottom - r.top), pane.color,
                         pane.color);
    uint32_t format = plat::DT_VCENTER | plat::DT_SINGLELINE;
    if (pane.style == StatusPane::STYLE_SUNKEN) {
        draw_bevel_rect(dc, r.left, r.top, r.right, r.bottom, 1, 0);
        format |= plat::DT_CENTER;
    } else {
        // Only the local rectangle is narrowed, and only after the fill, so the colour still
        // reaches the pane's edge while the text stops 4 pixels short of it.
        r.right -= kTextInset;
        format |= plat::DT_RIGHT;
    }
    const std::string face = language_font("Ms Sans Serif");
    const plat::Hfont font = plat::create_font(plat::font_height_from_points(8), 0, 0, 0, plat::FW_THIN, 0, 0, 0,
                                               plat::ANSI_CHARSET, 0, 0, 0, 0, face.c_str());
    const plat::Hgdiobj old_font = plat::select_object(dc, font);
    const int old_mode = plat::set_bk_mode(dc, plat::TRANSPARENT);
    plat::draw_text(dc, pane.text, -1, r, format);
    plat::set_bk_mode(dc, old_mode);
    // The font has to leave the context before it is deleted, since GDI objects must not be
    // deleted while selected.
    plat::select_object(dc, old_font);
    plat::delete_object(font);
}
