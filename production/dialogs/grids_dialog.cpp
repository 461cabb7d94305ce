/*
 * Paints the grids registered with add_grid and offers left clicks to the editable ones. The grids
 * are held by pointer, so each must outlive the dialog's use of it.
 */
#include "production/dialogs/grids_dialog.h"

#include "plat/gdi.h"
#include "plat/window.h"

MSGMAP_BEGIN(CGridsDialog, CSimDialog)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSG_ENTRY(plat::WM_LBUTTONDOWN, OnLButtonDown)
MSGMAP_END()

void CGridsDialog::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    for (const Laid& laid : m_grids) laid.grid->Paint(dc);
    plat::end_paint(hwnd(), &ps);
}

plat::LResult CGridsDialog::OnLButtonDown(plat::WParam, plat::LParam lparam) {
    for (const Laid& laid : m_grids) {
        if (laid.editable) laid.grid->OnLButtonDown(plat::get_x_lparam(lparam), plat::get_y_lparam(lparam));
    }
    return 0;
}
