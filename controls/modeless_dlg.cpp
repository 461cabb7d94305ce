/*
 * Creates the dialog in the constructor and translates its caption and controls. on_cancel
 * destroys the window and post_nc_destroy deletes the object, so it must come from new.
 */
#include "controls/modeless_dlg.h"

#include "core/language.h"
#include "plat/window.h"

CModelessDlg::CModelessDlg(int32_t template_id, plat::Hwnd parent) : plat::Dialog(template_id, parent) {
    if (create()) {
        const std::string caption = translate_text(plat::get_window_text(hwnd()));
        plat::set_window_text(hwnd(), caption.c_str());
        translate_dialog(hwnd());
    }
}

void CModelessDlg::on_cancel() { plat::destroy_window(hwnd()); }

void CModelessDlg::post_nc_destroy() { delete this; }
