/*
 * Routes a dialog's creation, painting and left clicks to its one table. Creation runs the base
 * handler first, then build_grid, where the derived class makes the grid; painting draws it only
 * if that happened, and clicks go to on_click.
 */
#include "controls/grid_dialog.h"

#include "plat/geometry.h"
#include "plat/window.h"

MSGMAP_BEGIN(CGridDialog, CSimDialog)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSG_ENTRY(plat::WM_LBUTTONDOWN, OnLButtonDown)
MSGMAP_END()

CGridDialog::CGridDialog(int32_t template_id, int32_t help_context, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(template_id, owner_view, parent) {
    set_help_context(help_context);
}

void CGridDialog::create_grid_at_top(int32_t client_width, int32_t height, int32_t id) {
    // The last pair is a corner, not a size: a client 400 wide and a height of 200 give (10, 10)
    // to (390, 210).
    m_grid.Create(id, hwnd(), kGridMargin, kGridMargin, client_width - kGridMargin, kGridMargin + height, 0);
}

plat::LResult CGridDialog::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    if (CSimDialog::OnCreate(wparam, lparam) == -1) return -1;
    build_grid(plat::client_rect(hwnd()).width());
    return 0;
}

void CGridDialog::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    // A report that lists its lines in a list box makes no grid.
    if (m_grid.created()) m_grid.Paint(dc);
    plat::end_paint(hwnd(), &ps);
}

plat::LResult CGridDialog::OnLButtonDown(plat::WParam, plat::LParam lparam) {
    const auto packed = static_cast<uintptr_t>(lparam);
    // The halves are signed, so a packed 0xFFFF arrives as -1.
    on_click(static_cast<int16_t>(plat::loword(packed)), static_cast<int16_t>(plat::hiword(packed)));
    return 0;
}
