// The month's operating expenses paid at the close, with the extra-shift surcharge, and the
// yearly tax on last year's statement.
#include "finance/finance_model.h"

int32_t FinanceModel::oe_with_overtime(int32_t amount) const {
    const int16_t extra_days = m_production.extra_shift_days();
    const int16_t days_per_month = m_clock.working_days_per_month();
    if (extra_days <= 0 || days_per_month <= 0) return amount;
    return amount + static_cast<int32_t>(amount * 1.5 * extra_days / days_per_month);
}

void FinanceModel::pay_monthly_expenses() {
    const int32_t production = oe_with_overtime(production_expenses_monthly);
    const int32_t labour = oe_with_overtime(direct_labor_monthly);
    const int32_t advertising = m_marketing.accrue_advertising();

    const int32_t marketing = marketing_fixed_monthly + advertising;
    marketing_expense_total += marketing;
    marketing_expense_year += marketing;
    post_cash(-marketing, 0);

    production_expenses_total += production;
    production_expenses_year += production;
    post_cash(-production, 0);

    direct_labor_total += labour;
    direct_labor_year += labour;
    post_cash(-labour, 0);

    management_total += management_monthly;
    management_year += management_monthly;
    post_cash(-management_monthly, 0);

    // Advertising is a marketing expense but not an expense paid.
    const int32_t paid = marketing_fixed_monthly + production + labour + management_monthly;
    expenses_paid_total += paid;
    expenses_paid_year += paid;
    m_shell.draw_cash();
}

void FinanceModel::pay_yearly_tax() {
    const int32_t tax = compute_profit(REPORT_LAST_YEAR, 0);
    if (tax <= 0) return;
    post_cash(-tax, 0);
    expenses_paid_total += tax;
    taxes_paid_total += tax;
    last_tax_paid = tax;
    m_shell.draw_cash();
}
