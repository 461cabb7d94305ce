/*
 * Lets the user pick one of two link modes, leaving the choice in m_mode and logging a change; the
 * model itself is only read here.
 */
#include "marketing/dialogs/links_dlg.h"

#include "core/decision_log.h"
#include "marketing/marketing_model.h"
#include "plat/dialog.h"

const char* link_mode_name(int16_t mode) {
    switch (mode) {
    case MODE_MAKE_TO_STOCK: return "Make to stock";
    case MODE_MAKE_TO_ORDER: return "Make to order";
    // Any value other than the two above gets this name.
    default: return "Forecast driven";
    }
}

CMarketingProductionLinksDlg::CMarketingProductionLinksDlg(MarketingModel& model, ViewLink* owner_view,
                                                           plat::Hwnd parent)
    : CSimDialog(IDD_MARKETING_PRODUCTION_LINKS, owner_view, parent), m_model(model) {
    set_help_context(114);
}

bool CMarketingProductionLinksDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    m_mode = m_model.link_mode;
    if (m_mode == MODE_MAKE_TO_STOCK) plat::check_dlg_button(hwnd(), IDC_LINK_STOCK, 1);
    // In the third mode neither button is checked, and on_ok then finds none and keeps the current
    // mode.
    if (m_mode == MODE_MAKE_TO_ORDER) plat::check_dlg_button(hwnd(), IDC_LINK_ORDER, 1);
    return true;
}

void CMarketingProductionLinksDlg::on_ok() {
    const uint32_t checked = plat::get_checked_radio_button(hwnd(), IDC_LINK_STOCK, IDC_LINK_ORDER);
    m_mode = checked == IDC_LINK_STOCK ? int16_t{MODE_MAKE_TO_STOCK} : checked == IDC_LINK_ORDER ? int16_t{MODE_MAKE_TO_ORDER} : m_model.link_mode;
    // Confirming the same mode writes no record.
    if (m_mode != m_model.link_mode)
        log_event("Mrk", "Mrk-Prd Links", "---", link_mode_name(m_model.link_mode), link_mode_name(m_mode), 2, 0);
    end_dialog(plat::IDOK);
}
