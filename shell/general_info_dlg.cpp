/*
 * Shows a fixed set of company figures as text. The constructor copies the figures, and
 * on_init_dialog writes them into the controls once, so later changes in the company do not reach
 * an open dialog.
 */
#include "shell/general_info_dlg.h"

#include <string>

#include "core/number_text.h"
#include "core/text_edit.h"
#include "plat/dialog.h"

namespace {

// The separators are added to the string in place, so a local copy is built first and returned.
std::string with_separators(int32_t value) {
    std::string text = std::to_string(value);
    add_thousands_separators(text);
    return text;
}

}  // namespace

CGeneralInfoDlg::CGeneralInfoDlg(ViewLink* owner_view, plat::Hwnd parent, const GeneralInfoFigures& figures)
    : CSimDialog(IDD_GENERAL_INFO, owner_view, parent), m_figures(figures) {
    set_help_context(GENERAL_INFO_HELP_CONTEXT);
}

bool CGeneralInfoDlg::on_init_dialog() {
    // The base class sets up first, then the controls are filled.
    CSimDialog::on_init_dialog();
    const plat::Hwnd dialog = hwnd();
    plat::set_dlg_item_text(dialog, IDC_INFO_BANK_CREDIT, with_separators(m_figures.bank_credit_line).c_str());
    plat::set_dlg_item_text(dialog, IDC_INFO_CLIENT_DAYS, std::to_string(m_figures.client_credit_days).c_str());
    plat::set_dlg_item_text(dialog, IDC_INFO_SUPPLIER_DAYS, std::to_string(m_figures.supplier_credit_days).c_str());
    plat::set_dlg_item_text(dialog, IDC_INFO_BUILDING, with_separators(m_figures.building_value).c_str());
    plat::set_dlg_item_text(dialog, IDC_INFO_MACHINES, with_separators(m_figures.machine_value).c_str());
    // Two decimals are kept, so a factor of 0.25 shows both its digits.
    plat::set_dlg_item_text(dialog, IDC_INFO_SMOOTHING,
                            format_fixed(static_cast<double>(m_figures.smoothing), 2).c_str());
    return true;
}
