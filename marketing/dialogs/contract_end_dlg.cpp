/*
 * Fills a grid with the contract the model has on display when a dialog opens, and redraws that
 * grid on each paint request. Both dialogs share this through their base: one also takes a
 * decision and ends with a renew, let-end or hold result, the other puts its own caption on the
 * window. dialog_customer and dialog_contract must name an existing contract before either opens,
 * because both are used as indexes straight away.
 */
#include "marketing/dialogs/contract_end_dlg.h"

#include "core/language.h"
#include "marketing/dialogs/contract_texts.h"
#include "marketing/marketing_model.h"
#include "plat/dialog.h"
#include "plat/gdi.h"
#include "plat/msgbox.h"
#include "plat/window.h"

MSGMAP_BEGIN(CContractGridDlg, CSimDialog)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

CContractGridDlg::CContractGridDlg(int32_t template_id, MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(template_id, owner_view, parent), m_model(model) {}

bool CContractGridDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Rect client = plat::client_rect(hwnd());
    const MrkContract& k = m_model.customers[m_model.dialog_customer].contracts[m_model.dialog_contract];
    // The bottom edge follows the number of lines: 3 lines give 20 * 3 + 30 = 90, which from the
    // top at 10 is a height of 80, 20 for each line and 20 more.
    fill_contract_grid(m_grid, m_model, m_model.dialog_customer, m_model.dialog_contract, hwnd(), 10, 10,
                       client.width() - 10, 20 * k.line_count + 30);
    return true;
}

void CContractGridDlg::OnPaint() {
    plat::PaintStruct ps;
    // begin_paint clears the window's update region; without the pair WM_PAINT would keep coming
    // back.
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    m_grid.Paint(dc);
    plat::end_paint(hwnd(), &ps);
}

MSGMAP_BEGIN(CContractEndDlg, CContractGridDlg)
MSG_ENTRY(plat::WM_CLOSE, OnClose)
COMMAND_ENTRY(IDC_CONTRACT_END_HOLD, OnHold)
MSGMAP_END()

CContractEndDlg::CContractEndDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CContractGridDlg(IDD_CONTRACT_END, model, owner_view, parent) {}

void CContractEndDlg::on_cancel() {
    const uint32_t checked = plat::get_checked_radio_button(hwnd(), IDC_RENEW_YES, IDC_RENEW_NO);
    // With neither button checked this is -1, and returning without end_dialog keeps the dialog
    // open.
    m_renew = checked == IDC_RENEW_YES ? 0 : checked == IDC_RENEW_NO ? 1 : -1;
    if (m_renew < 0) {
        message_box_tr(hwnd(), "You must select yes/no for renew contract\n\nbefore continuing!", "End of Contract",
                       plat::MB_OK | plat::MB_ICONERROR);
        return;
    }
    end_dialog(m_renew == 0 ? CONTRACT_END_RENEW : CONTRACT_END_LET_END);
}

void CContractEndDlg::OnHold() { end_dialog(CONTRACT_END_HOLD); }
// The close box and a window close leave the decision open rather than answer it.
void CContractEndDlg::OnClose() { end_dialog(CONTRACT_END_HOLD); }

CContractCanceledDlg::CContractCanceledDlg(MarketingModel& model, std::string caption, ViewLink* owner_view,
                                           plat::Hwnd parent)
    : CContractGridDlg(IDD_CONTRACT_CANCELED, model, owner_view, parent), m_caption(std::move(caption)) {}

bool CContractCanceledDlg::on_init_dialog() {
    CContractGridDlg::on_init_dialog();
    // Set after the base step, so the caption replaces the title the window had.
    plat::set_window_text(hwnd(), translate_text(m_caption).c_str());
    return true;
}
