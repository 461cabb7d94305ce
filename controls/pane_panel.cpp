/*
 * Paints a silver strip with a bevelled edge at its parent's left side, the create handler having
 * switched off background erasing so that OnPaint alone fills the client area.
 */
#include "controls/pane_panel.h"

#include "core/dc_drawing.h"
#include "plat/gdi.h"

MSGMAP_BEGIN(CPanePanel, CTipWnd)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

plat::LResult CPanePanel::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    if (CTipWnd::OnCreate(wparam, lparam) == -1) {
        return -1;
    }
    // The painting covers every pixel; erasing first would only flicker.
    plat::set_class_long(hwnd(), plat::GCL_HBRBACKGROUND, 0);
    return 0;
}

void CPanePanel::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    const plat::Rect client = plat::client_rect(hwnd());
    const plat::Hbrush grey = plat::create_solid_brush(DRAW_SILVER);
    plat::fill_rect(dc, client, grey);
    plat::delete_object(grey);
    // Drawn after the fill, which covers the client area to its edges and would wipe the bevel
    // out.
    draw_bevel(dc, 0, 0, static_cast<int16_t>(client.right), static_cast<int16_t>(client.bottom), 1, 1);
    plat::end_paint(hwnd(), &ps);
}

void CPanePanel::Place() {
    const plat::Rect parent = plat::client_rect(plat::get_parent(hwnd()));
    plat::move_window(hwnd(), 0, 28, WIDTH, parent.bottom - 27);
}
