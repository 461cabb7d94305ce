// The finance model's year end: cash, tallies, interest, expenses and the statement figures
// move to last year and restart; the pending list's balances and the stock values are taken
// afresh.
#include "finance/finance_model.h"

namespace {

// Copies before clearing; T{} sets a number to zero and value-initialises any other type.
template <class T>
void roll(T& last_year, T& year) {
    last_year = year;
    year = T{};
}

}  // namespace

// Call once per year end: a second call would overwrite last year's figures with the freshly
// cleared ones. Throughout, an opening figure moves to last year before its new value is written.
void FinanceModel::roll_year() {
    cash_at_last_year_start = cash_at_year_start;
    cash_at_year_start = cash;
    roll(receipts_last_year, receipts_year);
    roll(interest_earned_last_year, interest_earned_year);
    roll(interest_charge_last_year, interest_charge_year);
    roll(expenses_paid_last_year, expenses_paid_year);
    roll(payments_last_year, payments_year);

    pending_net_at_last_year_start = pending_net_at_year_start;
    // Rebuilt from the list, since pending amounts carry over into the new year. Amounts of 500,
    // -200 and -50 give a net of 250, receivables of 500 and payables of 250, so net equals
    // receivables less payables.
    pending_net_at_year_start = 0;
    receivables_at_year_start = 0;
    payables_at_year_start = 0;
    for (int16_t i = 0; i < pending_payments.count(); ++i) {
        const int32_t amount = pending_payments.Get(i)->amount;
        pending_net_at_year_start += amount;
        if (amount > 0) receivables_at_year_start += amount;
        else payables_at_year_start -= amount;
    }

    inventory_value_at_last_year_start = inventory_value_at_year_start;
    inventory_value_at_year_start = total_inventory_value();
    inventory_value_copy = inventory_value_at_year_start;

    roll(sales_last_year, sales_year);
    roll(direct_labor_last_year, direct_labor_year);
    roll(production_expenses_last_year, production_expenses_year);
    roll(marketing_expense_last_year, marketing_expense_year);
    roll(management_last_year, management_year);
    roll(raw_materials_consumed_last_year, raw_materials_consumed_year);
    // Restarts with the year's tally it is a mark on; otherwise it would still hold a figure from
    // the old year.
    raw_materials_consumed_year_at_day_start = 0;

    // Valued once, so last year's closing figures and this year's opening figures are identical.
    const int32_t fg_now = fg_value_with_added_value();
    const int32_t fg_now_material = fg_value_at_material_cost();
    fg_last_year_start_av = fg_year_start_av;
    fg_last_year_end_av = fg_now;
    fg_last_year_end_material = fg_now_material;
    fg_year_start_av = fg_now;
    fg_last_year_start_material = fg_year_start_material;
    fg_year_start_material = fg_now_material;

    const int32_t wip_now = raw_and_wip_value();
    const int32_t wip_av_now = wip_added_value();
    wip_last_year_start_av = wip_year_start_av;
    wip_last_year_end_av = wip_now;
    // The material part is what remains without the labour: 900 less 300 gives 600.
    wip_last_year_end_material = wip_now - wip_av_now;
    wip_added_value_last_year_end = wip_av_now;
    wip_year_start_av = wip_now;
    wip_last_year_start_material = wip_year_start_material;
    // Relies on wip_year_start_av already holding wip_now, so it equals
    // wip_last_year_end_material.
    wip_year_start_material = wip_year_start_av - wip_av_now;

    roll(promotion_last_year, promotion_year);
    roll(expired_inventory_last_year, expired_inventory_year);

    // Only the total is kept for last year; the machine and building parts just restart.
    depreciation_last_year = depreciation_year;
    depreciation_year = 0;
    machine_depreciation_year = 0;
    building_depreciation_year = 0;

    last_year_start_date = year_start_date;
    year_start_date = m_clock.now();
}
