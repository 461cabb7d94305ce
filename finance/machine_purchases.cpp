// A machine unit bought by the trainee: paid now, in service on the first day of the month
// its delivery months later.
#include "core/fatal.h"
#include "finance/finance_model.h"

void FinanceModel::schedule_machine_purchase(int32_t amount, int16_t months) {
    if (machine_purchase_count >= kMostMachinePurchases) fatal_error("Too many items in ADDMACHINE list");
    post_cash(amount, 0);
    machine_value -= amount;
    const SimTime now = m_clock.now();
    SimTime due{now.year, static_cast<int16_t>(now.month + months), 1, 8, 0};
    while (due.month > 12) {
        due.month = static_cast<int16_t>(due.month - 12);
        due.year = static_cast<int16_t>(due.year + 1);
    }
    machine_purchases[machine_purchase_count++].in_service = due;
}
