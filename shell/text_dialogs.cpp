/*
 * Each dialog here lets its base class prepare the window first and then writes its own texts into
 * the controls. CFontTextDialog does the shared work: it keeps the spec given to its constructor,
 * makes the font when the dialog opens, hands it to the one control and deletes it when the window
 * goes. The texts of the derived dialogs are public strings that are read once, on opening, so a
 * caller has to fill them before the dialog runs.
 */
#include "shell/text_dialogs.h"

#include "core/fonts.h"
#include "core/language.h"
#include "plat/dialog.h"
#include "plat/controls.h"
#include "plat/gdi.h"
#include "plat/input.h"
#include "plat/window.h"

MSGMAP_BEGIN(CFontTextDialog, CSimDialog)
MSG_ENTRY(plat::WM_DESTROY, OnDestroyText)
MSGMAP_END()

CFontTextDialog::CFontTextDialog(int32_t template_id, ViewLink* owner_view, plat::Hwnd parent, TextFont font)
    : CSimDialog(template_id, owner_view, parent), m_spec(font) {}

bool CFontTextDialog::on_init_dialog() {
    CSimDialog::on_init_dialog();
    // WM_SETFONT does not pass on ownership, so the handle stays in m_font and must outlive the
    // control's use of it. The last argument, 1, asks the control to redraw at once.
    m_font = create_font(language_font("Ms Sans Serif"), m_spec.points, m_spec.bold, m_spec.italic, false, false);
    plat::send_dlg_item_message(hwnd(), m_spec.control, plat::WM_SETFONT, static_cast<plat::WParam>(m_font), 1);
    return true;
}

// Zero marks "no font", so a dialog that goes before its font was made, or a second call, deletes
// nothing.
void CFontTextDialog::OnDestroyText() {
    OnDestroy();
    if (m_font != 0) {
        plat::delete_object(m_font);
        m_font = 0;
    }
}

// ---- Background ----------------------------------------------------------------------------

CBackgroundDlg::CBackgroundDlg(ViewLink* owner_view, plat::Hwnd parent)
    : CFontTextDialog(IDD_BACKGROUND, owner_view, parent, {IDC_BACKGROUND_TEXT, 10, true, false}) {}

bool CBackgroundDlg::on_init_dialog() {
    CFontTextDialog::on_init_dialog();
    plat::set_dlg_item_text(hwnd(), IDC_BACKGROUND_TEXT, m_text.c_str());
    // The story opens unselected, with the focus on Close.
    plat::set_focus(plat::get_dlg_item(hwnd(), plat::IDOK));
    plat::send_dlg_item_message(hwnd(), IDC_BACKGROUND_TEXT, plat::EM_SETSEL, static_cast<plat::WParam>(-1), 0);
    // False tells the dialog manager that the focus is already set; true would let it choose the
    // control itself.
    return false;
}

// ---- Simulation Over -----------------------------------------------------------------------

CSimOverDlg::CSimOverDlg(ViewLink* owner_view, plat::Hwnd parent)
    : CFontTextDialog(IDD_SIM_OVER, owner_view, parent, {IDC_SIM_OVER_RESULT, 10, false, false}) {}

bool CSimOverDlg::on_init_dialog() {
    CFontTextDialog::on_init_dialog();
    plat::set_dlg_item_text(hwnd(), IDC_SIM_OVER_PROFIT, m_profit.c_str());
    plat::set_dlg_item_text(hwnd(), IDC_SIM_OVER_DDP, m_ddp.c_str());
    plat::set_dlg_item_text(hwnd(), IDC_SIM_OVER_RESULT, m_result.c_str());
    return true;
}

// ---- Intermission --------------------------------------------------------------------------

MSGMAP_BEGIN(CIntermissionDlg, CFontTextDialog)
MSG_ENTRY(plat::WM_LBUTTONDOWN, OnClick)
MSGMAP_END()

CIntermissionDlg::CIntermissionDlg(ViewLink* owner_view, plat::Hwnd parent)
    : CFontTextDialog(IDD_INTERMISSION, owner_view, parent, {IDC_INTERMISSION_TEXT, 18, true, true}) {}

void CIntermissionDlg::OnClick() { end_dialog(plat::IDCANCEL); }
