// The one cash balance: postings at once or deferred, the settling of what fell due, the
// bankruptcy test, and the interest accrued each working day and booked at the close.
#include "core/language.h"
#include "core/number_casts.h"
#include "finance/finance_model.h"

void FinanceModel::post_cash(int32_t amount, int16_t deferred) {
    if (deferred == 0) {
        add_held(cash, amount);
        m_shell.draw_cash();
        return;
    }
    // A pending entry of 0 would settle nothing.
    if (amount == 0) return;
    const int16_t days = amount > 0 ? client_credit_days : supplier_credit_days;
    const PendingPayment entry{amount, hold_i32(int64_t{m_clock.minute_counter()} + int64_t{days} * kMinutesPerCreditDay)};
    // The list grows by its step. Only at the list's own bound (after its report) is the
    // money settled at once rather than lost.
    if (pending_payments.count() >= pending_payments.limit() && !pending_payments.Grow()) {
        settle(entry);
        m_shell.draw_cash();
        return;
    }
    pending_payments.Append(new PendingPayment(entry));
}

void FinanceModel::settle(const PendingPayment& entry) {
    add_held(cash, entry.amount);
    if (entry.amount > 0) {
        add_held(receipts_total, entry.amount);
        add_held(receipts_year, entry.amount);
    } else {
        add_held(payments_total, -int64_t{entry.amount});
        add_held(payments_year, -int64_t{entry.amount});
    }
}

void FinanceModel::settle_pending_payments() {
    const int32_t now = m_clock.minute_counter();
    bool settled = false;
    int16_t i = 0;
    while (i < pending_payments.count()) {
        const PendingPayment* entry = pending_payments.Get(i);
        if (entry->due_time > now) {
            ++i;
            continue;
        }
        settle(*entry);
        pending_payments.DeleteAt(i);
        settled = true;
    }
    if (settled) m_shell.draw_cash();
}

void FinanceModel::check_bankruptcy() {
    if (cash > bank_credit_line) return;
    const std::string text = translate_text("You have bankrupted");
    const std::string caption = translate_text("Simulation Over");
    m_shell.message_box(text.c_str(), caption.c_str());
    m_shell.set_run_state(RUN_STATE_OVER);
}

void FinanceModel::accrue_daily_interest() {
    if (cash > 0)
        interest_earned_month += interest_rate_on_cash / 100.0f * static_cast<float>(cash);
    else if (cash < 0)
        interest_charge_month += interest_rate_on_overdraft / 100.0f * -static_cast<float>(cash);
}

void FinanceModel::book_monthly_interest() {
    // The fractions dropped here are not carried into the next month.
    add_held(cash, hold_i32_from(interest_earned_month));
    interest_earned_total += interest_earned_month;
    interest_earned_year += interest_earned_month;
    add_held(cash, -int64_t{hold_i32_from(interest_charge_month)});
    interest_charge_total += interest_charge_month;
    interest_charge_year += interest_charge_month;
    interest_earned_month = 0.0f;
    interest_charge_last_month = interest_charge_month;
    interest_charge_month = 0.0f;
    m_shell.draw_cash();
}

PendingPayment* FinanceModel::get_pending_payment(int16_t index) const { return pending_payments.Get(index); }

void FinanceModel::remove_pending_payment(int16_t index) { pending_payments.DeleteAt(index); }
