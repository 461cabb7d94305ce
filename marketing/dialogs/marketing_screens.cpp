// The marketing view's screens: each decision and menu screen run as a modal dialog over the
// main view, on the model's data.
#include "controls/dialog_host.h"
#include "marketing/dialogs/add_export_line_dlg.h"
#include "marketing/dialogs/advertising_dlgs.h"
#include "marketing/dialogs/contract_end_dlg.h"
#include "marketing/dialogs/contract_list_dlg.h"
#include "marketing/dialogs/edit_product_parameters_dlg.h"
#include "controls/forecast_range_dlg.h"
#include "marketing/dialogs/get_product_name_dlg.h"
#include "marketing/dialogs/inventory_reports.h"
#include "marketing/dialogs/links_dlg.h"
#include "marketing/dialogs/sales_reports.h"
#include "marketing/dialogs/marketing_forecast_dlg.h"
#include "marketing/dialogs/order_to_produce_dlg.h"
#include "marketing/dialogs/product_information_dlg.h"
#include "marketing/dialogs/new_product_dlg.h"
#include "marketing/dialogs/select_new_contracts_dlg.h"
#include "marketing/marketing_view.h"
#include "core/language.h"
#include "department/department_host.h"
#include "plat/winmsg.h"

namespace {

// File-level rather than a member, so all marketing views read and write the same setting; it
// starts out true.
bool g_dialogs_shown = true;

// These ids are the case labels of open_menu_screen, and their order here carries no meaning. The
// inventory report commands are absent because open_inventory_report matches them itself.
enum : int32_t {
    COMMAND_PRODUCT_INFORMATION = 301,
    COMMAND_CONTRACTS_LIST = 302,
    COMMAND_SALES_SUMMARY_TABLE = 305,
    COMMAND_FORECAST = 307,
    COMMAND_MONTHLY_SALES = 310,
    COMMAND_MONTHLY_ORDERED_UNITS = 311,
    COMMAND_UNITS_SALES_SUMMARY = 314,
    COMMAND_SHIPMENT_LIST = 316,
    COMMAND_UPDATED_SALES = 317,
    COMMAND_LOST_ORDERS_SUMMARY = 320,
    COMMAND_ADVERTISING_EXPENSES = 318,
    COMMAND_ADVERTISING_PLAN = 319,
    COMMAND_PROMOTION = 401,
    COMMAND_ADD_EXPORT_LINE = 404,
    COMMAND_ADVERTISING = 405,
    COMMAND_ORDER_TO_PRODUCE = 402,
    COMMAND_PRODUCT_PARAMETERS = 501,
    COMMAND_LINKS = 502,
};

}  // namespace

void CMarketingView::set_dialogs_shown(bool shown) { g_dialogs_shown = shown; }
bool CMarketingView::dialogs_shown() { return g_dialogs_shown; }

// Runs a dialog whose answer the caller will act on, and records whether the session it was asked
// in is still the current one. Messages keep being handled while a modal dialog is up, so the
// session can change underneath it. A caller should look at m_session_stands before applying the
// answer.
int CMarketingView::run_decision(plat::Dialog& dialog) {
    // Must be read before do_modal, as it is the reference for the comparison afterwards. If the
    // number was 4 here and is 5 afterwards, m_session_stands becomes false; it also becomes false
    // while a change is still pending. Without a host there is nothing to compare, and it becomes
    // true.
    const uint32_t session = host() ? host()->session_number() : 0;
    const int answer = dialog.do_modal();
    m_session_stands = !host() || (!host()->session_change_pending() && host()->session_number() == session);
    return answer;
}

int16_t CMarketingView::select_new_contracts() {
    CSelectNewContractsDlg dialog(*m_model, active_view_link());
    // Anything but OK, including closing the window, leaves the contracts on hold.
    return run_decision(dialog) == plat::IDOK ? 1 : CONTRACTS_HOLD;
}

int16_t CMarketingView::contract_end() {
    CContractEndDlg dialog(*m_model, active_view_link());
    const int answer = run_decision(dialog);
    // Just the two final answers pass through. Any other dialog result, such as a plain cancel,
    // counts as hold, so a contract is not renewed or ended by accident.
    return answer == CONTRACT_END_RENEW || answer == CONTRACT_END_LET_END ? static_cast<int16_t>(answer)
                                                                          : int16_t{CONTRACT_END_HOLD};
}

// A notice with no answer to act on, so it bypasses run_decision and leaves m_session_stands as
// the last decision set it.
void CMarketingView::contract_canceled(const char* caption) {
    CContractCanceledDlg dialog(*m_model, caption, active_view_link());
    dialog.do_modal();
}

int16_t CMarketingView::new_product() {
    const int16_t index = m_model->dialog_new_product;
    // The index must lie in 0 to new_product_count - 1; an index of -1, for example, answers hold
    // without opening a dialog.
    if (index < 0 || index >= m_model->new_product_count) return NEW_PRODUCT_HOLD;
    // The dialog keeps a reference to this array element and writes the launch date straight into
    // it on Accept, so the entry must stay in place while the dialog runs.
    CNewProductDlg dialog(*m_model, m_model->new_products[index], active_view_link());
    const int answer = run_decision(dialog);
    return answer == NEW_PRODUCT_ACCEPT || answer == NEW_PRODUCT_DECLINE ? static_cast<int16_t>(answer)
                                                                         : int16_t{NEW_PRODUCT_HOLD};
}

void CMarketingView::dlg_product_information(int16_t family, int16_t product_index) {
    if (!m_model) return;
    CProductInformationDlg dialog(*m_model, family, product_index, active_view_link());
    // A box showing its export line's figures opens on the line.
    dialog.m_view = m_model->shows_export_figures(family, product_index) ? 1 : 0;
    dialog.do_modal();
}

int16_t CMarketingView::get_product_name(int16_t mode, const std::string& caption, const std::string& prompt,
                                         int16_t& family, int16_t& product, std::string& typed) {
    // Both indexes are reset before the first exit, so a caller never sees stale ones after
    // PICKED_NOTHING. The typed text is assigned on a successful pick alone and otherwise keeps
    // the caller's value.
    family = product = -1;
    if (!m_model) return PICKED_NOTHING;
    CGetProductNameDlg pick(*m_model, mode, caption, prompt, active_view_link());
    const int result = pick.do_modal();
    // Filters out cancel and other dialog results before the picked fields are copied.
    if (result != PICKED_PRODUCT && result != PICKED_FAMILY && result != PICKED_TOTAL) return PICKED_NOTHING;
    family = pick.m_family;
    product = pick.m_product;
    typed = pick.m_typed;
    return static_cast<int16_t>(result);
}

namespace {

// Works for a report dialog that can be built from the model and an owner view alone. One needing
// more, such as the sales summary with its series, has its own function.
template <class Report>
void show_report(const MarketingModel& model) {
    Report dialog(model, active_view_link());
    dialog.do_modal();
}

// The product, family or total the sales summary asks for, then its table.
void show_sales_summary_table(const MarketingModel& model) {
    const char* title = "Sales Summary Table";
    CGetProductNameDlg pick(model, 0, title, translate_text("Enter product name:"), active_view_link());
    const int choice = pick.do_modal();
    // Each kind of choice needs its own indexes: a total needs none, a family its family index, a
    // product both. A choice whose index is still negative is dropped, so the model is not asked
    // for a series it cannot look up.
    const bool picked = (choice == PICKED_TOTAL) || (choice == PICKED_FAMILY && pick.m_family >= 0) ||
                        (choice == PICKED_PRODUCT && pick.m_family >= 0 && pick.m_product >= 0);
    if (!picked) return;
    SalesSummarySeries series;
    model.dlg_summary_selection(static_cast<int16_t>(choice), pick.m_family, pick.m_product, title, series);
    CSalesSummaryTableDlg dialog(series, model.clock().now().month, active_view_link());
    dialog.do_modal();
}

}  // namespace

// Returns true when the command belongs to a screen handled here, even if the user then cancels
// it. False means an unknown command or no model.
bool CMarketingView::open_menu_screen(int32_t command) {
    if (!m_model) return false;
    MarketingModel& m = *m_model;
    // Tried before the switch, so a command claimed by the inventory reports never reaches the
    // cases below.
    if (open_inventory_report(m, command)) return true;
    switch (command) {
    case COMMAND_SALES_SUMMARY_TABLE: show_sales_summary_table(m); return true;
    case COMMAND_MONTHLY_SALES: show_report<CMonthlySalesDlg>(m); return true;
    case COMMAND_MONTHLY_ORDERED_UNITS: show_report<CMonthlyOrderedUnitsDlg>(m); return true;
    case COMMAND_UNITS_SALES_SUMMARY: show_report<CUnitsSalesSummaryDlg>(m); return true;
    case COMMAND_UPDATED_SALES: show_report<CUpdatedSalesDlg>(m); return true;
    case COMMAND_LOST_ORDERS_SUMMARY: show_report<CLostOrdersSummaryDlg>(m); return true;
    case COMMAND_ADVERTISING_EXPENSES: show_report<CAdvertisingExpensesDlg>(m); return true;
    case COMMAND_ADVERTISING_PLAN: show_report<CAdvertisingPlanDlg>(m); return true;
    case COMMAND_PROMOTION: {
        CPromotionDlg dialog(m, active_view_link());
        dialog.do_modal();
        return true;
    }
    case COMMAND_ADD_EXPORT_LINE: {
        CAddExportLineDlg dialog(m, active_view_link());
        dialog.do_modal();
        return true;
    }
    case COMMAND_ADVERTISING: {
        CAdvertisingDlg dialog(m, active_view_link());
        // Has to be set before do_modal. Capturing this is sound because the dialog is a local
        // that ends within this call.
        dialog.m_repaint = [this] { Repaint(); };
        dialog.do_modal();
        return true;
    }
    case COMMAND_PRODUCT_INFORMATION:
        dlg_product_information(0, 0);
        return true;
    case COMMAND_CONTRACTS_LIST: {
        CContractListDlg dialog(m, active_view_link());
        dialog.do_modal();
        return true;
    }
    case COMMAND_FORECAST: {
        // The range must be stored in the model before the forecast dialog is built, since the
        // forecast is made for that range. A result of 0 or less means no range was chosen: the
        // old one stays and no forecast opens, yet the command still counts as handled.
        CForecastRangeDlg range(0, m.clock().working_days_per_month());
        const int days = range.do_modal();
        if (days <= 0) return true;
        m.set_forecast_range(static_cast<int16_t>(days));
        CMarketingForecastDlg dialog(m, active_view_link());
        dialog.do_modal();
        return true;
    }
    case COMMAND_SHIPMENT_LIST: {
        CShipmentListDlg dialog(m, active_view_link());
        dialog.do_modal();
        return true;
    }
    case COMMAND_ORDER_TO_PRODUCE: {
        COrderToProduceDlg dialog(m, active_view_link());
        dialog.do_modal();
        return true;
    }
    case COMMAND_PRODUCT_PARAMETERS: {
        CEditProductParametersDlg dialog(m, active_view_link());
        // Everything below follows from changed parameters, so leaving without OK skips it. Red
        // line levels are not checked in make-to-order mode, where products show a red line time
        // instead. The supply days table is rebuilt before the repaint.
        if (dialog.do_modal() != plat::IDOK) return true;
        if (m.link_mode != MODE_MAKE_TO_ORDER) m.check_red_line_levels();
        m.create_supply_days_table();
        Repaint();
        return true;
    }
    case COMMAND_LINKS: {
        CMarketingProductionLinksDlg dialog(m, active_view_link());
        // The chosen mode sits in the dialog until OK; cancelling leaves the model's link mode as
        // it was.
        if (dialog.do_modal() == plat::IDOK) m.apply_link_mode(dialog.m_mode);
        return true;
    }
    default: return false;
    }
}
