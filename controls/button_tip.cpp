/*
 * Shows a one-line text in a small yellow window placed relative to a button. The constructor does
 * all the positioning and creation, using the frame's screen rectangle from the frame link, and
 * has the frame painted before it returns. From then on the object only answers WM_PAINT, drawing
 * from its own copy of the text.
 */
#include "controls/button_tip.h"

#include "controls/frame_link.h"
#include "plat/gdi.h"

namespace {

constexpr const char* kClassName = "VoskButtonTip";
constexpr int32_t kCharWidth = 6;
constexpr int32_t kHeight = 16;

// The frame: the top-level window the button sits in.
plat::Hwnd top_level_of(plat::Hwnd window) {
    while (window && (plat::get_window_long(window, plat::GWL_STYLE) & plat::WS_CHILD)) window = plat::get_parent(window);
    // Null if the chain of parents ends without a window that lacks WS_CHILD.
    return window;
}

void register_tip_class() {
    plat::WndClass wc;
    wc.class_name = kClassName;
    plat::register_class(wc);
}

}  // namespace

CButtonTip::CButtonTip(plat::Hwnd button, const char* text) : m_text(text ? text : "") {
    FrameLink* link = frame_link();
    if (!link) return;
    register_tip_class();
    const plat::Rect frame = link->screen_rect();
    const plat::Rect at = plat::window_rect(button);
    // Screen positions become offsets from the frame's corner. A button at 200, 100 in a frame at
    // 50, 20 gives x 147 and y 66.
    const int32_t x = at.left - frame.left - 3;
    const int32_t y = at.top - frame.top - 14;
    // The width is estimated at 6 pixels a character, not measured: four characters give 32.
    const int32_t width = kCharWidth * static_cast<int32_t>(m_text.size()) + 8;
    plat::create_window(0, kClassName, "", plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_BORDER, x, y, width, kHeight,
                        top_level_of(button), kId, this);
    if (!hwnd()) return;
    plat::show_window(hwnd(), plat::SW_SHOW);
    link->update_at_once();
}

MSGMAP_BEGIN(CButtonTip, plat::Wnd)
    MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

void CButtonTip::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    plat::Rect client = plat::client_rect(hwnd());
    const plat::Hbrush yellow = plat::create_solid_brush(plat::rgb(255, 255, 0));
    plat::fill_rect(dc, client, yellow);
    plat::delete_object(yellow);
    const plat::Hfont font = plat::create_font(plat::font_height_from_points(8), 0, 0, 0, plat::FW_THIN, 0, 0, 0,
                                               plat::ANSI_CHARSET, 0, 0, 0, 0, "Ms Sans Serif");
    const plat::Hgdiobj old_font = plat::select_object(dc, font);
    plat::set_text_color(dc, plat::rgb(0, 0, 0));
    const int old_mode = plat::set_bk_mode(dc, plat::TRANSPARENT);
    plat::draw_text(dc, m_text.c_str(), -1, client, plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE);
    plat::set_bk_mode(dc, old_mode);
    // A font must not be deleted while it is selected into a device context, so the old one goes
    // back first.
    plat::select_object(dc, old_font);
    plat::delete_object(font);
    plat::end_paint(hwnd(), &ps);
}
