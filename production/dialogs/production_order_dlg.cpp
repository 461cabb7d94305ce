/*
 * Lets the trainee place production orders by hand, one for each press of the order button,
 * without closing the dialog. A press checks the quantity, turns the list position into a market
 * and item pair, adds the order to the model, logs it and resets the field. Orders take effect at
 * once, so closing the dialog by any route does not undo them.
 */
#include "production/dialogs/production_order_dlg.h"

#include <string>

#include "controls/dialog_host.h"
#include "core/decision_log.h"
#include "core/language.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "production/dialogs/production_dialogs.h"
#include "production/production_model.h"
#include "production/production_view.h"

CProductionOrderDlg::CProductionOrderDlg(ProductionModel& model, plat::Hwnd parent)
    : CSimDialog(IDD_PRODUCTION_ORDER, active_view_link(), parent), m_model(model) {
    set_help_context(HELP_PRODUCTION_ORDER);
}

bool CProductionOrderDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    // Unsorted: a list position is a product index.
    for (int16_t i = 0; i < m_model.product_list.count(); ++i) {
        plat::send_dlg_item_message(hwnd(), IDC_ORDER_PRODUCTS, plat::LB_ADDSTRING, 0,
                                    reinterpret_cast<plat::LParam>(m_model.product_list.Get(i)->name.c_str()));
    }
    plat::send_dlg_item_message(hwnd(), IDC_ORDER_PRODUCTS, plat::LB_SETCURSEL, 0);
    return true;
}

// The order keeps its quantity in 16 bits: a larger one would be lost or turn negative, so the
// field names the quantities it can hold.
void CProductionOrderDlg::do_data_exchange(plat::DataExchange& dx) {
    dx.integer(IDC_ORDER_QUANTITY, m_quantity, 1, kOrderQuantityMax);
}

// Only a click on the order button is handled here; everything else, including the closing
// buttons, goes to the base class.
bool CProductionOrderDlg::on_command(plat::WParam wparam, plat::LParam lparam) {
    if (plat::loword(wparam) == IDC_ORDER_BUTTON && plat::hiword(wparam) == plat::BN_CLICKED) {
        OnOrder();
        return true;
    }
    return CSimDialog::on_command(wparam, lparam);
}

void CProductionOrderDlg::OnOrder() {
    // Nothing ordered has its own refusal, before the field's range.
    bool read = false;
    // Read as a signed number, so that -5 arrives as -5 and meets the refusal below. Text that
    // gives no number leaves read false and is left to update_data.
    const auto typed = static_cast<int32_t>(plat::get_dlg_item_int(hwnd(), IDC_ORDER_QUANTITY, &read, true));
    if (read && typed <= 0) {
        message_box_tr(hwnd(), "Invaild quantity", "Order", plat::MB_OK);
        return;
    }
    if (!update_data(true)) return;
    const int32_t position = static_cast<int32_t>(plat::send_dlg_item_message(hwnd(), IDC_ORDER_PRODUCTS, plat::LB_GETCURSEL));
    // The list box answers -1 when nothing is selected, and then no order is placed.
    if (position < 0) return;
    int16_t market = -1, item = 0;
    m_model.get_market_product(static_cast<int16_t>(position), market, item);
    constexpr int16_t kManual = 3, kProduct = 2, kDaysToDue = 5;
    // The narrowing keeps the value, because update_data has already limited m_quantity to 1
    // through 32767.
    m_model.add_order(market, item, static_cast<int16_t>(m_quantity), kManual, kProduct, kDaysToDue);
    log_event("Prd", "PrdOrder", std::to_string(position), "", std::to_string(m_quantity), 2, 0);
    message_box_tr(hwnd(), "Order accepted", "Production order", plat::MB_OK | plat::MB_ICONINFORMATION);
    // Back to 0, which the first check refuses, so a second press without typing does not repeat
    // the order.
    m_quantity = 0;
    update_data(false);
}

void run_production_order(CProductionView& view) {
    if (!view.model()) return;
    CProductionOrderDlg dialog(*view.model(), view.hwnd());
    dialog.do_modal();
}
