// The month's operating expenses paid at the close, with the extra-shift surcharge, and the
// yearly tax on last year's statement.
#include "core/number_casts.h"
#include "finance/finance_model.h"

// Adds one and a half times the amount's daily share for each extra-shift day. With 22000 a month,
// 22 working days and 2 extra days the surcharge is 22000 * 1.5 * 2 / 22 = 3000, so 25000 comes
// back. The sum is taken in 64 bits before hold_i32 narrows it.
int32_t FinanceModel::oe_with_overtime(int32_t amount) const {
    const int16_t extra_days = m_production.extra_shift_days();
    const int16_t days_per_month = m_clock.working_days_per_month();
    // Also keeps a month of zero working days from dividing by zero below.
    if (extra_days <= 0 || days_per_month <= 0) return amount;
    return hold_i32(int64_t{amount} + hold_i32_from(amount * 1.5 * extra_days / days_per_month));
}

void FinanceModel::pay_monthly_expenses() {
    const int32_t production = oe_with_overtime(production_expenses_monthly);
    const int32_t labour = oe_with_overtime(direct_labor_monthly);
    // Meant to be called once per close, so the result is kept and reused for both the tallies and
    // the cash.
    const int32_t advertising = m_marketing.accrue_advertising();

    const int32_t marketing = hold_i32(int64_t{marketing_fixed_monthly} + advertising);
    add_held(marketing_expense_total, marketing);
    add_held(marketing_expense_year, marketing);
    // Widened before the minus sign, since negating the lowest int32_t would overflow.
    post_cash(hold_i32(-int64_t{marketing}), 0);

    add_held(production_expenses_total, production);
    add_held(production_expenses_year, production);
    post_cash(hold_i32(-int64_t{production}), 0);

    add_held(direct_labor_total, labour);
    add_held(direct_labor_year, labour);
    post_cash(hold_i32(-int64_t{labour}), 0);

    add_held(management_total, management_monthly);
    add_held(management_year, management_monthly);
    post_cash(hold_i32(-int64_t{management_monthly}), 0);

    // Advertising is a marketing expense but not an expense paid.
    const int32_t paid = hold_i32(int64_t{marketing_fixed_monthly} + production + labour + management_monthly);
    add_held(expenses_paid_total, paid);
    add_held(expenses_paid_year, paid);
    m_shell.draw_cash();
}

void FinanceModel::pay_yearly_tax() {
    const int32_t tax = compute_profit(REPORT_LAST_YEAR, 0);
    if (tax <= 0) return;
    // The tax is above zero here, so a plain minus cannot overflow.
    post_cash(-tax, 0);
    add_held(expenses_paid_total, tax);
    add_held(taxes_paid_total, tax);
    last_tax_paid = tax;
    m_shell.draw_cash();
}
