// Each contract's prices and delivery calendar as the scenario is read: line prices, the
// delivery dates, the renewal-decision date, and the offers whose day is already gone.
#include <new>

#include "core/calendar.h"
#include "core/fatal.h"
#include "core/number_casts.h"
#include "core/percent_of.h"
#include "marketing/marketing_model.h"

namespace {

// The lines one offer window may carry: the Select New Contracts dialog shows no more.
constexpr int16_t kMaxLinesPerOfferWindow = 14;

bool is_after(SimTime a, SimTime b) { return compare_dates(a, b) == 2; }
bool is_before(SimTime a, SimTime b) { return compare_dates(a, b) == 0; }

// The next calendar day, or nothing when the date cannot move (not a date, or beyond the
// calendar's reach): the walks below stop there instead of going round for ever.
bool step_day(SimTime& date) {
    SimTime next = add_days(date, 1);
    if (next == date) return false;
    date = next;
    return true;
}

}  // namespace

void MarketingModel::set_line_prices(int16_t customer, int16_t contract) {
    MrkContract& k = customers[customer].contracts[contract];
    for (int16_t l = 0; l < k.line_count; ++l) {
        MrkContractLine& line = k.lines[l];
        const int16_t ref_price = product(line.family, line.product).ref_price;
        line.line_price = wrap_i16(static_cast<int32_t>(percent_of(ref_price, 100 - line.discount)));
    }
}

void MarketingModel::append_delivery_dates(MrkContract& k, SimTime from, SimTime through, const SimTime* last_kept,
                                           size_t room) const {
    SimTime day = from;
    bool appended = false;
    while (!is_after(day, through) && k.delivery_dates.size() < room) {
        if (k.period == 0) {
            // A renewal walks from the old end, which the kept dates may already hold.
            if (day_of_week(day) == k.day && !(last_kept && day == *last_kept)) {
                k.delivery_dates.push_back(day);
                appended = true;
            }
        } else if (day.day == k.start_date.day) {
            // A delivery on a day off moves to the next working weekday and the walk goes on
            // from there, so the moved date is not met twice.
            day = m_clock.to_working_day(day);
            // A renewal delivers nothing more in the month of the last kept date.
            if (appended || !last_kept || day.month != last_kept->month || day.year != last_kept->year) {
                k.delivery_dates.push_back(day);
                appended = true;
            }
        }
        if (!step_day(day)) break;
    }
}

int16_t MarketingModel::make_delivery_dates(int16_t customer, int16_t contract) {
    MrkContract& k = customers[customer].contracts[contract];
    k.delivery_dates.clear();
    if (k.kind == CONTRACT_ONE_TIME)
        k.delivery_dates.push_back(k.start_date);
    else
        // Past MAX_SUPPLY_LIST the list is refused anyway; one date more is enough to say so.
        append_delivery_dates(k, k.start_date, k.end_date, nullptr, MAX_SUPPLY_LIST + 1);
    k.delivery_count = static_cast<int16_t>(k.delivery_dates.size());
    k.next_to_load = k.next_to_draw = 0;
    k.dates_built = 1;
    return k.delivery_count;
}

void MarketingModel::set_decision_date(int16_t customer, int16_t contract) {
    MrkContract& k = customers[customer].contracts[contract];
    if (k.kind == CONTRACT_ONE_TIME) return;
    // The customer decides on a renewal as long before the end as it offered the contract
    // before its start.
    const int16_t notice = days_between(k.start_date, k.offer_date);
    SimTime decision = k.end_date;
    if (notice >= 1) {
        decision = k.start_date;
        if (is_after(k.end_date, k.start_date)) {
            step_day(decision);
            while (is_before(add_days(decision, notice), k.end_date) && step_day(decision)) {
            }
        }
    }
    k.decision_date = m_clock.to_working_day(decision);
}

void MarketingModel::build_contract_schedule(int16_t customer, int16_t contract) {
    MrkContract& k = customers[customer].contracts[contract];
    set_line_prices(customer, contract);
    try {
        k.delivery_dates.reserve(MAX_SUPPLY_LIST);
    } catch (const std::bad_alloc&) {
        fatal_error("malloc fail to load contract supply list");
    }
    make_delivery_dates(customer, contract);
    check_limit(k.delivery_count, MAX_SUPPLY_LIST + 1, "MAX_SUPPLY_LIST");
    // An offer whose day lay before the session start is never put before the trainee.
    if (is_before(k.offer_date, m_clock.now())) k.offered = 1;
    set_decision_date(customer, contract);
}

void MarketingModel::finish_customer_section() { check_offer_windows(); }

void MarketingModel::check_offer_windows() const {
    for (int16_t c = 0; c < customer_count; ++c) {
        for (int16_t k = 0; k < customers[c].contract_count; ++k) {
            const SimTime window = customers[c].contracts[k].offer_date;
            int32_t lines = 0;
            for (int16_t oc = 0; oc < customer_count; ++oc)
                for (int16_t ok = 0; ok < customers[oc].contract_count; ++ok)
                    if (customers[oc].contracts[ok].offer_date == window)
                        lines += customers[oc].contracts[ok].line_count;
            if (lines > kMaxLinesPerOfferWindow) fatal_error("Too many contract lines in same new contracts window");
        }
    }
}
