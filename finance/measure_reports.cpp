// The two measure reports of the finance menu: Global Performance Measures (command 308) and
// EVA Measurement (command 312).
#include "controls/dialog_host.h"
#include "core/calendar.h"
#include "core/format_text.h"
#include "core/language.h"
#include "core/number_casts.h"
#include "core/text_edit.h"
#include "finance/dialogs/measure_report_dlg.h"
#include "finance/finance_model.h"
#include "plat/msgbox.h"

namespace {

std::string whole(int32_t value) {
    std::string text = format_text("%ld", static_cast<long>(value));
    add_thousands_separators(text);
    return text;
}

// The separators go in before the dollar sign, so whole() works on bare digits.
std::string money(int32_t value) {
    std::string text = whole(value);
    insert_dollar(text);
    return text;
}

}  // namespace

// Throughput and operating expense are running totals, while inventory and assets are values as of
// now. The assets are summed in 64 bits and held to 32 once, at the end. capital_employed() uses
// the same terms plus cash.
ReportFields FinanceModel::global_performance_fields() const {
    const int32_t inventory = total_inventory_value();
    // Cash is not an asset here.
    const int32_t assets = hold_i32(int64_t{inventory} + building_value + machine_value - depreciation_total);
    return {{IDC_GPM_THROUGHPUT, money(compute_throughput())},
            {IDC_GPM_TOTAL_ASSETS, money(assets)},
            {IDC_GPM_INVENTORY, money(inventory)},
            {IDC_GPM_OE, money(compute_operating_expense())}};
}

// The period chosen here governs both the dates and the profit, so the two agree. The capital is
// the present one even in January, when the profit is that of the closed year; charge_months()
// sets how many months the charge covers.
ReportFields FinanceModel::eva_fields() {
    // January reads the year just ended.
    const int16_t period = m_clock.now().month == 1 ? REPORT_LAST_YEAR : REPORT_CURRENT_YEAR;
    SimTime from{}, to{};
    get_report_period(period, from, to);
    const int32_t charge = capital_charge();
    const int16_t order = m_clock.date_order();
    // The charge is worked out once for its two fields, so they show the same amount. The last
    // field is a stored figure, eva_last_year at a new year and eva otherwise, and goes through
    // whole(), so it has no dollar sign.
    return {{IDC_EVA_FROM, format_date(from, order)},
            {IDC_EVA_TO, format_date(to, order)},
            {IDC_EVA_PROFIT, money(compute_profit(period, 1))},
            {IDC_EVA_CAPITAL, money(capital_employed())},
            {IDC_EVA_INTEREST, format_text("%0.2f", static_cast<double>(capital_charge_rate()))},
            {IDC_EVA_CHARGE, money(charge)},
            {IDC_EVA_CHARGE_AGAIN, money(charge)},
            // The stored net profit, not the one just computed for the profit field.
            {IDC_EVA_VALUE, money(compute_eva())},
            {IDC_EVA_LAST_YEAR, whole(m_clock.is_new_year() ? eva_last_year : eva)}};
}

void FinanceModel::report_global_performance() {
    CGlobalPerformanceMeasuresDlg dialog(active_view_link(), 0);
    dialog.fields = global_performance_fields();
    dialog.do_modal();
}

void FinanceModel::report_eva() {
    // Until one month has passed the trainee gets a message instead of the dialog, and
    // eva_fields() is not called.
    if (m_clock.months_passed() == 0) {
        plat::message_box(0, translate_text("Not availble yet").c_str(), translate_text("EVA Measurement").c_str(),
                          plat::MB_OK | plat::MB_ICONINFORMATION);
        return;
    }
    CEVAMeasurementDlg dialog(active_view_link(), 0);
    // The texts are set before do_modal, which runs the dialog.
    dialog.fields = eva_fields();
    dialog.do_modal();
}
