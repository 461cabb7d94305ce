// Machine units bought by the trainee: paid now, adding operating expense from the first day
// of the month their delivery months later; and the shutdowns whose end restores the expenses.
#include "core/calendar.h"
#include "core/number_casts.h"
#include "finance/finance_model.h"

bool FinanceModel::schedule_machine_purchase(int32_t amount, int16_t months) {
    // The list keeps its ten places (the state file writes them all): a purchase that finds
    // it full is refused and the run goes on.
    if (machine_purchase_count >= kMostMachinePurchases) {
        m_shell.message_box("Too many items in ADDMACHINE list", "Application Error");
        return false;
    }
    post_cash(amount, 0);
    add_held(machine_value, -int64_t{amount});
    const SimTime now = m_clock.now();
    SimTime due{now.year, static_cast<int16_t>(now.month + months), 1, 8, 0};
    while (due.month > 12) {
        due.month = static_cast<int16_t>(due.month - 12);
        due.year = static_cast<int16_t>(due.year + 1);
    }
    machine_purchases[machine_purchase_count++].in_service = due;
    return true;
}

void FinanceModel::commission_due_machines() {
    // The new unit is among the active ones: each raises the expenses by one other unit's share.
    const int16_t active = m_production.count_active_units();
    const SimTime now = m_clock.now();
    int16_t i = 0;
    while (i < machine_purchase_count) {
        if (compare_dates(machine_purchases[i].in_service, now) == 2) {
            ++i;
            continue;
        }
        // With no other unit to share with there is no share to add.
        if (active > 1) {
            add_held(direct_labor_monthly, direct_labor_monthly / (active - 1));
            add_held(production_expenses_monthly, production_expenses_monthly / (active - 1));
        }
        for (int16_t j = i; j + 1 < machine_purchase_count; ++j) machine_purchases[j] = machine_purchases[j + 1];
        machine_purchases[--machine_purchase_count] = MachinePurchase{};
    }
}

void FinanceModel::end_due_shutdowns() {
    const SimTime now = m_clock.now();
    const int16_t active = m_production.count_active_units();
    const int16_t days_per_month = m_clock.working_days_per_month();
    int16_t i = 0;
    while (i < shutdown_count) {
        if (compare_dates(shutdowns[i].end, now) == 2) {
            ++i;
            continue;
        }
        const int32_t units_days = static_cast<int32_t>(active) * days_per_month;
        if (units_days != 0) {
            const float factor = 1.0f + static_cast<float>(shutdowns[i].days) / static_cast<float>(units_days);
            direct_labor_monthly = hold_i32_from(static_cast<float>(direct_labor_monthly) * factor);
            production_expenses_monthly = hold_i32_from(static_cast<float>(production_expenses_monthly) * factor);
        }
        for (int16_t j = i; j + 1 < shutdown_count; ++j) shutdowns[j] = shutdowns[j + 1];
        shutdowns[--shutdown_count] = ShutdownEntry{};
        i = 0;
    }
}
