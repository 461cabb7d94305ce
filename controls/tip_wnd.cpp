#include "controls/tip_wnd.h"

#include <string>

#include "controls/gfx_context.h"
#include "core/control_helpers.h"
#include "core/language.h"
#include "plat/gdi.h"

MSGMAP_BEGIN(CTipWnd, plat::Wnd)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_DESTROY, OnDestroy)
MSGMAP_END()

plat::LResult CTipWnd::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    if (default_proc(plat::WM_CREATE, wparam, lparam) == -1) {
        return -1;
    }
    plat::set_class_long(hwnd(), plat::GCL_HBRBACKGROUND, plat::get_stock_object(plat::LTGRAY_BRUSH));
    return 0;
}

void CTipWnd::OnDestroy() {
    if (m_tooltip != 0) {
        plat::destroy_window(m_tooltip);
        m_tooltip = 0;
    }
    // The shared context must not outlive the window it draws on.
    gfx_drop_window(hwnd());
    default_proc(plat::WM_DESTROY, 0, 0);
}

void CTipWnd::AttachToolTip(const char* text) {
    // The tooltip is owned by the top-level window, so it would outlive a replaced one.
    if (m_tooltip != 0) {
        plat::destroy_window(m_tooltip);
    }
    const std::string shown = translate_text(text != nullptr ? text : "");
    m_tooltip = create_tooltip(0, hwnd(), shown.c_str());
}

void CTipWnd::SelectForDrawing() {
    gfx_use_window(hwnd());
}
