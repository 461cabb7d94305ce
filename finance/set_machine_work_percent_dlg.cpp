/*
 * Shows the current and proposed percentages, then reads back the one typed and closes with OK
 * once it is above 0. The caller sets the two shown values before the dialog opens and takes
 * m_new_value after OK.
 */
#include "finance/set_machine_work_percent_dlg.h"

#include "core/language.h"
#include "core/number_text.h"
#include "plat/dialog.h"
#include "plat/input.h"
#include "plat/msgbox.h"

CSetMachineWorkPercentDlg::CSetMachineWorkPercentDlg(ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_SET_MACHINE_WORK_PERCENT, owner_view, parent) {}

bool CSetMachineWorkPercentDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    plat::set_dlg_item_text(hwnd(), IDC_MACHINE_WORK_CURRENT, format_fixed(m_current_value, 2).c_str());
    plat::set_dlg_item_text(hwnd(), IDC_MACHINE_WORK_NEW, format_fixed(m_proposed_value, 2).c_str());
    return true;
}

void CSetMachineWorkPercentDlg::do_data_exchange(plat::DataExchange& dx) {
    // Nothing is written on loading, as on_init_dialog has already filled the fields.
    if (dx.saving()) dx.number(IDC_MACHINE_WORK_NEW, m_new_value);
}

void CSetMachineWorkPercentDlg::on_ok() {
    if (!update_data(true)) return;
    // Written as a negation so that NaN is refused along with zero and negative numbers.
    if (!(m_new_value > 0)) {
        message_box_tr(hwnd(), "Enter a number above 0.", nullptr, plat::MB_OK | plat::MB_ICONEXCLAMATION);
        const plat::Hwnd field = plat::get_dlg_item(hwnd(), IDC_MACHINE_WORK_NEW);
        goto_dlg_ctrl(field);
        return;
    }
    end_dialog(plat::IDOK);
}
