// The finance model's year end: cash, tallies and interest move to last year and restart,
// and the pending list's balances are taken afresh.
#include "finance/finance_model.h"

namespace {

template <class T>
void roll(T& last_year, T& year) {
    last_year = year;
    year = T{};
}

}  // namespace

void FinanceModel::roll_year() {
    cash_at_last_year_start = cash_at_year_start;
    cash_at_year_start = cash;
    roll(receipts_last_year, receipts_year);
    roll(interest_earned_last_year, interest_earned_year);
    roll(interest_charge_last_year, interest_charge_year);
    roll(expenses_paid_last_year, expenses_paid_year);
    roll(payments_last_year, payments_year);

    pending_net_at_last_year_start = pending_net_at_year_start;
    pending_net_at_year_start = 0;
    receivables_at_year_start = 0;
    payables_at_year_start = 0;
    for (int16_t i = 0; i < pending_payments.count(); ++i) {
        const int32_t amount = pending_payments.Get(i)->amount;
        pending_net_at_year_start += amount;
        if (amount > 0) receivables_at_year_start += amount;
        else payables_at_year_start -= amount;
    }
}
