// The end of contracts: the customer's wish to renew on the decision date, the trainee's answer
// or its Hold, the renewal into the next year, and the end of contracts whose time is up.
#include <algorithm>

#include "core/calendar.h"
#include "core/fatal.h"
#include "core/number_casts.h"
#include "marketing/marketing_model.h"
#include "plat/random.h"

namespace {

// Carries contracts through their decision date and their end. end_contracts walks the contracts,
// lets decide_renewal speak for the customer, and passes the trainee's answer to
// apply_contract_end_answer, which renews, lets the contract end or holds the question. A Hold
// saves the dates in m_held_end, renews on trial and stops the walk; the next call of
// end_contracts must first undo that trial. Renewal moves the end date by a year, then
// extend_delivery_dates trims the used dates and appends new ones.
bool is_after(SimTime a, SimTime b) { return compare_dates(a, b) == 2; }

// A year later; 29 February becomes 28 February in a common year.
SimTime one_year_later(SimTime date) {
    ++date.year;
    if (date.month == 2 && date.day == 29 && date.year % 4 != 0) date.day = 28;
    return date;
}

// The customer who walks away: ten short beeps, high and low in turn.
void lost_contract_beeps() {
    for (int i = 0; i < 10; ++i) beep(i % 2 == 0 ? 500 : 200, 50);
}

}  // namespace

// always_renew outranks dissatisfaction. Otherwise the chance is the renewal probability scaled
// down by dissatisfaction: 0.8 with 0.25 gives 0.8 * 0.75 = 0.6. A random number is drawn only
// when the chance lies from 0 to below 1.
int16_t MarketingModel::decide_renewal(int16_t customer, int16_t contract) {
    const MrkCustomer& c = customers[customer];
    if (c.contracts[contract].always_renew) return 1;
    const float d = c.dissatisfaction;
    if (d > 1.0f) return 0;
    const float x = c.renewal_probability * (1.0f - d);
    if (x >= 1.0f) return 1;
    if (x < 0.0f) return 0;
    // A chance of 0.6 becomes the threshold 19660. Here x is below 1, so the value fits 16 bits.
    const int16_t t = wrap_i16(truncate_to_i32(x * 32767.0f));
    return t >= plat::rand() ? 1 : 0;
}

// Returns 0 when a Hold stopped the walk and 1 when it reached the last contract.
int16_t MarketingModel::end_contracts() {
    // This has to come before the loop: the trial left the contract with next year's end date and
    // the status NOT_OFFERED. Its decided flag is still 0, so it can be asked about again.
    if (m_held_end.held) restore_held_contract_end();
    const SimTime now = m_clock.now();
    for (int16_t c = 0; c < customer_count; ++c) {
        for (int16_t k = 0; k < customers[c].contract_count; ++k) {
            MrkContract& contract = customers[c].contracts[k];
            if (contract.status == CONTRACT_CLOSED) continue;
            // The clock must equal the decision date exactly. One-time contracts are never asked
            // about.
            if (!contract.decided && contract.decision_date == now && contract.kind != CONTRACT_ONE_TIME) {
                if (decide_renewal(c, k)) {
                    set_line_prices(c, k);
                    dialog_customer = c;
                    dialog_contract = k;
                    const int16_t answer = apply_contract_end_answer(c, k, launch_contract_end_dialog(customers[c].name));
                    // Contracts after the held one wait for the next call, which starts again from
                    // the first.
                    if (answer == CONTRACT_END_HOLD) return 0;
                    continue;  // decided today: the end waits for another day
                }
                // A customer's refusal needs no answer, and the end check below still runs for
                // this contract in the same pass.
                lost_contract_beeps();
                contract.renewed = 0;
                contract.decided = 1;
                dialog_customer = c;
                dialog_contract = k;
                launch_contract_canceled_dialog("Contract Lost");
            }
            // The end date itself already counts as reached.
            if (!contract.ended && !is_after(contract.end_date, now)) {
                contract.ended = 1;
                if (contract.kind == CONTRACT_ONE_TIME || contract.renewed != 1) contract.status = CONTRACT_CLOSED;
            }
        }
    }
    return 1;
}

// Any answer other than Renew and Hold lets the contract end.
int16_t MarketingModel::apply_contract_end_answer(int16_t customer, int16_t contract, int16_t answer) {
    MrkContract& k = customers[customer].contracts[contract];
    switch (answer) {
        case CONTRACT_END_RENEW:
            k.renewed = 1;
            k.decided = 1;
            // A real renewal clears decided again, so the contract can be asked about next year.
            // The decision date is set afterwards, when end_date has already moved.
            renew_contract(customer, contract, 1);
            set_decision_date(customer, contract);
            return answer;
        case CONTRACT_END_HOLD:
            held_contract_ids.assign(1, k.id);
            m_held_end.held = true;
            m_held_end.contract = {customer, contract};
            // Saved before the trial renewal below overwrites these fields.
            m_held_end.delivery_dates = k.delivery_dates;
            m_held_end.delivery_count = k.delivery_count;
            m_held_end.end_date = k.end_date;
            // Renewed on trial, so that the trainee can look at the next year's calendar.
            renew_contract(customer, contract, 0);
            // With this status is_contract_active returns 0, so the trial dates stay out of the
            // demand that is built on it.
            k.status = CONTRACT_NOT_OFFERED;
            offer_copy.assign(1, ContractRef{customer, contract});
            hold_decision(HOLD_CONTRACT_END);
            return answer;
        default:
            // The contract runs on to its end date, where end_contracts closes it because renewed
            // is not 1.
            k.renewed = 0;
            k.decided = 1;
            return CONTRACT_END_LET_END;
    }
}

// Call only while m_held_end.held is set: the saved list is moved out and the record is reset at
// the end, so a second call would find nothing to restore.
void MarketingModel::restore_held_contract_end() {
    MrkContract& k = contract_at(m_held_end.contract);
    k.delivery_dates = std::move(m_held_end.delivery_dates);
    k.delivery_count = m_held_end.delivery_count;
    k.end_date = m_held_end.end_date;
    k.status = CONTRACT_ACCEPTED;
    m_held_end = HeldContractEnd{};
}

void MarketingModel::renew_contract(int16_t customer, int16_t contract, int16_t real) {
    MrkContract& k = customers[customer].contracts[contract];
    // Kept because end_date moves on below, and the new dates start from the old end.
    const SimTime old_end = k.end_date;
    k.prev_end_date = k.end_date;
    k.end_date = one_year_later(k.end_date);
    // The list grows as the renewal needs: a weekly contract offered long before its start
    // renews into more dates than the scenario may give.
    k.delivery_count = extend_delivery_dates(customer, contract, old_end, real);
    // A trial changes only the end dates and the delivery list; planning marks and flags stay as
    // they were.
    if (!real) return;
    k.reserved_b = 0;
    // Cleared marks make plan_contract_deliveries take the line as new, and prev_end_date then
    // keeps it from planning the old period again.
    for (int16_t l = 0; l < k.line_count; ++l) k.lines[l].planned = 0;
    k.planned_units = 0;
    k.ended = 0;
    k.decided = 0;
    // Keeps offer_new_contracts from offering the renewed contract as a new one.
    k.offered = 1;
}

// Returns the new length of the list, which the caller stores as delivery_count.
int16_t MarketingModel::extend_delivery_dates(int16_t customer, int16_t contract, SimTime first, int16_t real) {
    MrkContract& k = customers[customer].contracts[contract];
    int16_t keep_from = 0;
    int16_t kept_loaded = 0;
    if (k.kind == CONTRACT_PERIODIC) {
        // Up to nine loaded dates stay. With next_to_load 14 the first 5 go, and the new
        // next_to_load of 9 names the same date as before.
        kept_loaded = std::min<int16_t>(9, k.next_to_load);
        keep_from = static_cast<int16_t>(k.next_to_load - kept_loaded);
    } else {
        // Other kinds keep their drawn dates: with next_to_draw 6 and drawn_count 2 the first 4
        // go, and next_to_draw becomes 2.
        keep_from = static_cast<int16_t>(k.next_to_draw - k.drawn_count);
    }
    // Keeps the erase below within the list, whatever the counters say.
    keep_from = std::clamp<int16_t>(keep_from, 0, static_cast<int16_t>(k.delivery_dates.size()));
    k.delivery_dates.erase(k.delivery_dates.begin(), k.delivery_dates.begin() + keep_from);
    // The indexes move with the erased dates. On trial they stay, because restoring the old list
    // makes them fit again.
    if (real) {
        if (k.kind == CONTRACT_PERIODIC) {
            k.next_to_load = kept_loaded;
        } else {
            k.next_to_load = 0;
            k.next_to_draw = k.drawn_count;
        }
        k.dates_built = 1;
    }
    const bool any_kept = !k.delivery_dates.empty();
    // A copy, since a pointer into the list would dangle once the list grows.
    const SimTime last_kept = any_kept ? k.delivery_dates.back() : SimTime{};
    append_delivery_dates(k, first, k.end_date, any_kept ? &last_kept : nullptr, SIZE_MAX);
    if (k.kind == CONTRACT_BLANKET) {
        // The size is tested anew on each turn because an erase shortens the list.
        for (size_t i = 0; i < 2 && i + 1 < k.delivery_dates.size(); ++i)
            if (k.delivery_dates[i] == k.delivery_dates[i + 1]) k.delivery_dates.erase(k.delivery_dates.begin() + i);
    }
    return static_cast<int16_t>(k.delivery_dates.size());
}
