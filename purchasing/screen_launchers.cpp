// The purchasing screens opened by their keys: each runs modally over the main view and
// answers how it ended.
#include <cstring>
#include <functional>

#include "controls/dialog_host.h"
#include "controls/forecast_range_dlg.h"
#include "core/fatal.h"
#include "plat/dialog.h"
#include "purchasing/dialogs/material_dialogs.h"
#include "purchasing/dialogs/order_dialogs.h"
#include "purchasing/dialogs/package_dialogs.h"
#include "purchasing/dialogs/report_dialogs.h"
#include "purchasing/dialogs/supplier_dialogs.h"
#include "purchasing/purchasing_model.h"

namespace {

// Builds the dialog on the stack and adds the active view link and a 0 after the caller's
// arguments, so a dialog opened through here needs a constructor that ends with those two. The
// dialog lives until do_modal returns, and its result is passed on unchanged.
template <class Dialog, class... Args>
int32_t run(Args&&... args) {
    Dialog dialog(std::forward<Args>(args)..., active_view_link(), 0);
    return dialog.do_modal();
}

}  // namespace

// Finds the key in a table built anew on each call. The lambdas capture by reference, which holds
// because the chosen one runs before this function returns. The answer is the dialog's own result,
// except where an entry gives a fixed number.
int32_t PurchasingModel::launch_screen(const char* key) {
    PurchasingModel& m = *this;
    const struct {
        const char* key;
        std::function<int32_t()> open;
    } screens[] = {
        {"dlg_material_information", [&] { return run<CMaterialInformationDlg>(m, int16_t{-1}, int16_t{-1}); }},
        {"dlg_red_line_statistics", [&] { return run<CPurchasingReportDlg>(PurchasingReport::red_line_statistics, m); }},
        {"dlg_packages_list", [&] { return run<CPurchasingReportDlg>(PurchasingReport::packages_list, m); }},
        {"dlg_consumed_units_graph",
         [&] {
             show_consumed_units_graph(m, 0);
             // The graph call gives no result to pass on, so this key answers 1.
             return 1;
         }},
        {"dlg_suppliers_average_lead_time", [&] { return run<CPurchasingReportDlg>(PurchasingReport::suppliers_average_lead_time, m); }},
        {"dlg_forecast_range",
         [&] {
             CForecastRangeDlg range(0, m_clock.working_days_per_month());
             const int32_t days = range.do_modal();
             // Zero or fewer days ends the screen here with 2, before a forecast is computed or
             // the second dialog is opened.
             if (days <= 0) return 2;
             return run<CPurchasingForecastDlg>(purchasing_forecast(static_cast<int16_t>(days)), material_codes());
         }},
        {"dlg_consumption_summary", [&] { return run<CPurchasingReportDlg>(PurchasingReport::consumption_summary, m); }},
        {"dlg_measurements_summary", [&] { return run<CMeasurementsSummaryDlg>(measurements_summary()); }},
        {"dlg_open_orders_from_vendors", [&] { return run<COpenOrdersFromVendorsDlg>(m); }},
        {"dlg_mrp_list", [&] { return run<CPurchasingReportDlg>(PurchasingReport::mrp_list, m); }},
        {"dlg_daily_unsupplied_material", [&] { return run<CPurchasingReportDlg>(PurchasingReport::daily_unsupplied, m); }},
        {"dlg_unsupplied_material_history", [&] { return run<CPurchasingReportDlg>(PurchasingReport::unsupplied_history, m); }},
        {"dlg_order", [&] { return run<COrderRMDlg>(m); }},
        {"dlg_packages", [&] { return run<CPackagesDlg>(m); }},
        {"dlg_suppliers", [&] { return run<CSuppliersDlg>(m); }},
        {"dlg_edit_material_parameters", [&] { return run<CEditMaterialParametersDlg>(m); }},
        {"dlg_purchasing_policy", [&] { return run<CPurchasingPolicyDlg>(m); }},
    };
    for (const auto& screen : screens)
        if (std::strcmp(screen.key, key) == 0) return screen.open();
    // Reached only when no key matches exactly, letter case included; the answer is 0 if this call
    // returns.
    not_implemented(key);
    return 0;
}

void PurchasingModel::dlg_material_information(int16_t family, int16_t material) {
    run<CMaterialInformationDlg>(*this, family, material);
}

int16_t PurchasingModel::launch_contract_end_dialog(int16_t contract) {
    // An index outside the contracts gives a hold without opening a dialog: with 3 contracts, 0 to
    // 2 pass and 3 does not.
    if (contract < 0 || contract >= static_cast<int16_t>(contracts.size())) return CONTRACT_HOLD;
    const int32_t answer = run<CPurchasingContractEndDlg>(*this, contract);
    // Only an explicit renew or cancel is passed on; any other way of ending the dialog counts as
    // a hold.
    return answer == CONTRACT_RENEW || answer == CONTRACT_CANCEL ? static_cast<int16_t>(answer) : int16_t{CONTRACT_HOLD};
}
