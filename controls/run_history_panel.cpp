/*
 * Builds a side panel of labels, a drop-down list and check boxes, and forwards their clicks and
 * selections to the parent as posted commands. Create makes the fonts, the window and the fixed
 * children at zero size; Place then gives the panel its real size, and the resulting WM_SIZE lets
 * OnSize lay the children out. Check boxes are added after Create, stacked downwards from a
 * running y position.
 */
#include "controls/run_history_panel.h"

#include <cstdio>
#include <string>

#include "core/dc_drawing.h"
#include "core/fonts.h"
#include "core/language.h"
#include "plat/controls.h"
#include "plat/gdi.h"

namespace {

constexpr const char* kClassName = "VoskRunHistoryPanel";
// For a drop-down list box the height covers the closed box and the opened list together.
constexpr int32_t kListDropHeight = 200;

}  // namespace

MSGMAP_BEGIN(CRunHistoryPanel, plat::Wnd)
MSG_ENTRY(plat::WM_SIZE, OnSize)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

CRunHistoryPanel::~CRunHistoryPanel() {
    // The window goes first, because its controls still use both fonts.
    if (hwnd()) plat::destroy_window(hwnd());
    plat::delete_object(m_font);
    plat::delete_object(m_list_font);
}

bool CRunHistoryPanel::Create(plat::Hwnd parent) {
    plat::LogFont lf;
    // A positive height: the character cell is 8 units high.
    lf.height = 8;
    std::snprintf(lf.face_name, sizeof(lf.face_name), "%s", "Ms Sans Serif");
    m_font = plat::create_font_indirect(lf);
    m_list_font = create_font_ex(language_font("Ms Sans Serif"), 8, false, false, false, false, false);

    if (!plat::is_class_registered(kClassName)) {
        plat::WndClass wc;
        wc.class_name = kClassName;
        wc.background = plat::get_sys_color_brush(plat::COLOR_BTNFACE);
        plat::register_class(wc);
    }
    if (!plat::create_window(0, kClassName, "", plat::WS_CHILD | plat::WS_VISIBLE, 0, 0, 0, 0, parent, ID_PANEL,
                             this)) {
        return false;
    }
    auto label = [&](const char* text, uint32_t id) {
        const plat::Hwnd h = plat::create_window(0, "STATIC", translate_text(text).c_str(),
                                                 plat::WS_CHILD | plat::WS_VISIBLE | plat::SS_LEFT, 0, 0, 0, 0, hwnd(),
                                                 id, nullptr);
        // Child controls do not inherit the panel's font, so each is given it.
        plat::send_message(h, plat::WM_SETFONT, m_font, 0);
        return h;
    };
    m_title = label("Run History:", ID_TITLE);
    m_monthly = label("Monthly:", ID_PERIOD);
    m_daily = label("Daily:", ID_PERIOD);
    m_list = plat::create_window(0, "COMBOBOX", "",
                                 plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_VSCROLL | plat::CBS_DROPDOWNLIST |
                                     plat::CBS_HASSTRINGS,
                                 0, 0, 0, 0, hwnd(), ID_LIST, nullptr);
    plat::send_message(m_list, plat::WM_SETFONT, m_list_font, 0);
    // Lay the children out for the size the window has now.
    const plat::Rect c = plat::client_rect(hwnd());
    OnSize(0, plat::make_lparam(c.width(), c.height()));
    return true;
}

void CRunHistoryPanel::Place() {
    const plat::Rect parent = plat::client_rect(plat::get_parent(hwnd()));
    plat::move_window(hwnd(), 0, 0, WIDTH, parent.height());
}

plat::LResult CRunHistoryPanel::OnSize(plat::WParam, plat::LParam lparam) {
    const int32_t width = plat::loword(static_cast<uintptr_t>(lparam));
    // The handles are 0 until Create has made the children, and a WM_SIZE can come before that.
    if (m_title) plat::move_window(m_title, 2, 1, 60, 16);
    // Only the list follows the panel's width: 110 gives 106, with 2 pixels free on each side.
    if (m_list) plat::move_window(m_list, 2, 17, width - 4, kListDropHeight);
    if (m_monthly) plat::move_window(m_monthly, 2, 40, 50, 16);
    if (m_daily) plat::move_window(m_daily, 2, 224, 50, 16);
    return 0;
}

plat::Hwnd CRunHistoryPanel::AddCheckBox(uint32_t id, std::string_view text, int32_t space_before) {
    // With no space before them the first box lands at 60 and the second at 84; a space of 10
    // would then put the third at 118.
    const int32_t top = m_next_y + space_before;
    const plat::Hwnd box = plat::create_window(0, "BUTTON", std::string(text).c_str(),
                                               plat::WS_CHILD | plat::BS_AUTOCHECKBOX | plat::WS_TABSTOP, 10, top,
                                               108 - 10, 12, hwnd(), id, nullptr);
    plat::send_message(box, plat::WM_SETFONT, m_font, 0);
    // Shown only now, so that it does not first appear in the default font.
    plat::show_window(box, plat::SW_SHOW);
    m_next_y += space_before + 24;
    return box;
}

bool CRunHistoryPanel::on_command(plat::WParam wparam, plat::LParam lparam) {
    const uint16_t code = plat::hiword(wparam);
    // Code 0 is a button click and 1 a list selection change. Posting lets this handler finish
    // before the parent acts; wparam and lparam still name the control.
    if (code == 0 || code == 1) plat::post_message(plat::get_parent(hwnd()), plat::WM_COMMAND, wparam, lparam);
    return plat::Wnd::on_command(wparam, lparam);
}

void CRunHistoryPanel::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    const plat::Rect c = plat::client_rect(hwnd());
    draw_filled_rect(dc, 0, 0, c.width(), c.height(), DRAW_SILVER, DRAW_SILVER);
    draw_bevel_rect(dc, c.left, c.top, c.right, c.bottom, 1, 1);
    plat::end_paint(hwnd(), &ps);
}
