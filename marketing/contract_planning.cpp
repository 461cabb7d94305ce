// What Production plans from: contract demand over a window of working days, net demand and
// requirements per period, the contract deliveries handed to planning today, the seven-period
// forecast and its plan, and the settings of contract planning.
#include <algorithm>
#include <string>

#include "core/calendar.h"
#include "core/decision_log.h"
#include "core/number_casts.h"
#include "marketing/marketing_model.h"

namespace {

// Works out how many units contracts and expected orders will need, for Production to plan from.
// Most figures come from get_contract_window_demand, which adds up delivery dates inside a window
// of working days; net demand, requirements and the forecast combine such sums with stock, backlog
// and expected orders. The two plan_ methods also mark contract lines as planned, so repeated
// calls give different results, while the demand queries leave the contracts unchanged.
// copy_forecast needs the figures that compute_forecast has stored. The settings and the red-line
// ranking at the end steer what is planned first.
bool is_after(SimTime a, SimTime b) { return compare_dates(a, b) == 2; }
// Windows are mostly tested by rejecting what is before the first day or after the last, so both
// ends belong to them.
bool is_before(SimTime a, SimTime b) { return compare_dates(a, b) == 0; }

// Sets a flag for the length of a scope, on every way out of it.
class FlagForScope {
public:
    explicit FlagForScope(int16_t& flag) : m_flag(flag) { m_flag = 1; }
    // The flag goes to 0, not to its former value, so a nested use on the same flag would clear it
    // too early.
    ~FlagForScope() { m_flag = 0; }
    // A copy would clear the flag when it is destroyed, while the first object still needs it.
    FlagForScope(const FlagForScope&) = delete;
    FlagForScope& operator=(const FlagForScope&) = delete;

private:
    int16_t& m_flag;
};

}  // namespace

// A blanket always plans by its own draw lead. Other kinds use the slowest product's qlt or the
// fixed horizon, as plan_by_qlt says.
int16_t MarketingModel::contract_planning_lead(const MrkContract& contract, int16_t customer, int16_t index) const {
    if (contract.kind == CONTRACT_BLANKET) return contract.draw_lead_days;
    return plan_by_qlt == 1 ? get_contract_lead_time(customer, index) : fixed_horizon;
}

// Returns the units due in the window and, if list is given, adds one entry per delivery.
// smallest_lead is only ever lowered, so the caller must start it high, for instance at INT16_MAX.
int32_t MarketingModel::get_contract_window_demand(SimTime from, int16_t days, int16_t family, int16_t product_index,
                                                   std::vector<int16_t>* list, int16_t& smallest_lead,
                                                   int16_t planning) const {
    int32_t units = 0;
    for (int16_t c = 0; c < customer_count; ++c) {
        for (int16_t k = 0; k < customers[c].contract_count; ++k) {
            if (!is_contract_active(c, k)) continue;
            const MrkContract& contract = customers[c].contracts[k];
            const int16_t l = contract.line_of(family, product_index);
            if (l < 0) continue;
            // The first day counts as part of the window, so 5 days reach 4 working days ahead.
            int32_t ahead = days - 1;
            // Without the fixed flag, planning swaps the asked length for the contract's own lead,
            // and a blanket never looks further than its draw lead: 20 days asked with a draw lead
            // of 5 reach only 4 ahead.
            if (!fixed_contract_horizon) {
                if (planning)
                    ahead = (plan_by_qlt == 1 ? get_contract_lead_time(c, k) : fixed_horizon) - 1;
                if (contract.kind == CONTRACT_BLANKET) ahead = std::min<int32_t>(ahead, contract.draw_lead_days - 1);
            }
            // A window of no working day holds no delivery.
            if (ahead < 0) continue;
            const SimTime until = m_clock.add_working_days(from, static_cast<int16_t>(ahead));
            const int16_t lead = contract_planning_lead(contract, c, k);
            for (const SimTime& date : contract.delivery_dates) {
                if (is_before(date, from) || is_after(date, until)) continue;
                const int32_t q = line_units_on(c, k, contract.lines[l], date);
                units += q;
                if (list) list->push_back(wrap_i16(q));
                smallest_lead = std::min(smallest_lead, lead);
            }
        }
    }
    // Deliveries already loaded from renewed blankets may have left the date list, so they are
    // added here. Their window starts today, not at from.
    return units + get_renewed_blanket_units(family, product_index, days);
}

int16_t MarketingModel::get_window_demand(SimTime from, int16_t days, int16_t family, int16_t product_index) const {
    // Needed only as an output argument; the value is not used.
    int16_t lead = INT16_MAX;
    const int32_t contracts = get_contract_window_demand(from, days, family, product_index, nullptr, lead, 0);
    return wrap_i16(contracts + truncate_to_i32(get_expected_orders(family, product_index, days)));
}

// Loaded deliveries past their date, whatever the contract's present status.
int32_t MarketingModel::get_late_contract_units(int16_t family, int16_t product_index) const {
    int32_t units = 0;
    for (const MrkLoadedDelivery& d : loaded_deliveries) {
        if (d.days_late == 0) continue;
        const MrkContract& k = customers[d.customer].contracts[d.contract];
        for (int16_t l = 0; l < d.line_count; ++l) {
            if (d.lines[l].family != family || d.lines[l].product != product_index) continue;
            // Takes the contract line at the same index, so a delivery's lines must stand in the
            // order of the contract's lines.
            units += k.kind == CONTRACT_BLANKET ? d.lines[l].units : k.lines[l].quantity;
        }
    }
    return units;
}

// Counts loaded blanket deliveries that are not yet late and whose contract has been renewed. Late
// ones belong to get_late_contract_units, so the two never count the same delivery.
int32_t MarketingModel::get_renewed_blanket_units(int16_t family, int16_t product_index, int16_t days) const {
    const SimTime today = m_clock.now();
    int32_t units = 0;
    for (const MrkLoadedDelivery& d : loaded_deliveries) {
        if (d.days_late != 0) continue;
        const MrkContract& k = customers[d.customer].contracts[d.contract];
        if (k.kind != CONTRACT_BLANKET || k.renewed != 1) continue;
        int32_t ahead = days - 1;
        if (!fixed_contract_horizon) {
            const int16_t lead = plan_by_qlt == 1 ? get_contract_lead_time(d.customer, d.contract) : fixed_horizon;
            // The nearer of the planning lead and the draw lead sets the limit: 10 and 6 give 5
            // working days ahead.
            ahead = std::min(lead - 1, k.draw_lead_days - 1);
        }
        if (ahead < 0) continue;
        if (is_before(d.due_date, today) ||
            is_after(d.due_date, m_clock.add_working_days(today, static_cast<int16_t>(ahead))))
            continue;
        // A delivery whose date the renewed list still holds is counted with the list.
        bool listed = false;
        // A loaded delivery is due one working day after its date in the list, hence the step
        // before comparing.
        for (const SimTime& date : k.delivery_dates) listed |= m_clock.add_working_days(date, 1) == d.due_date;
        if (listed) continue;
        for (int16_t l = 0; l < d.line_count; ++l)
            if (d.lines[l].family == family && d.lines[l].product == product_index) units += d.lines[l].units;
    }
    return units;
}

// Counts only contracts whose id is in ids, then adds late units and renewed blanket units, which
// are not filtered by ids.
int32_t MarketingModel::get_contract_demand(int16_t days, int16_t family, int16_t product_index,
                                            const std::vector<int16_t>& ids) const {
    const SimTime today = m_clock.now();
    const int16_t month = m_clock.working_days_per_month();
    // Only whole months are adjusted, and the test for month > 0 must come before the remainder.
    // With 20 working days per month and 22 found in the coming 31 days, a request for 20 becomes
    // 21.
    if (days > 0 && month > 0 && days % month == 0) {
        // A month whose coming 31 days hold more working days than usual needs one day more.
        int16_t working = 0;
        for (int16_t d = 0; d < 31; ++d) {
            const SimTime day = add_days(today, d);
            // A date that to_working_day leaves unchanged is itself a working day.
            if (m_clock.to_working_day(day) == day) ++working;
        }
        if (working > month) ++days;
    }
    const SimTime until = m_clock.add_working_days(today, static_cast<int16_t>(days - 1));
    int32_t units = 0;
    for (int16_t c = 0; c < customer_count; ++c) {
        for (int16_t k = 0; k < customers[c].contract_count; ++k) {
            const MrkContract& contract = customers[c].contracts[k];
            // Id 0 means not yet numbered, and such a contract is left out even if ids holds a 0.
            if (contract.id == 0 || std::find(ids.begin(), ids.end(), contract.id) == ids.end()) continue;
            const int16_t l = contract.line_of(family, product_index);
            if (l < 0) continue;
            // Dates count from today up to, but not including, until.
            for (const SimTime& date : contract.delivery_dates)
                if (!is_before(date, today) && is_before(date, until))
                    units += line_units_on(c, k, contract.lines[l], date);
        }
    }
    return units + get_late_contract_units(family, product_index) +
           get_renewed_blanket_units(family, product_index, days);
}

// ids is taken by value because the accepted contracts are appended to it. An id that appears
// twice does no harm, as the list is only searched and each contract counted once.
float MarketingModel::get_net_demand(int16_t family, int16_t product_index, int16_t days,
                                     std::vector<int16_t> ids) const {
    for (int16_t c = 0; c < customer_count; ++c)
        for (int16_t k = 0; k < customers[c].contract_count; ++k)
            if (customers[c].contracts[k].status == CONTRACT_ACCEPTED) ids.push_back(customers[c].contracts[k].id);
    const MrkProduct& p = product(family, product_index);
    const int32_t contracts = get_contract_demand(days, family, product_index, ids) + p.client_backlog;
    const int16_t expected = wrap_i16(truncate_to_i32(get_expected_orders(family, product_index, days)));
    float net = 0;
    switch (link_mode) {
        case MODE_MAKE_TO_STOCK:
            // Only stock above nine tenths of the order level covers demand: a demand of 150 with
            // stock 80 and order level 50 leaves 150 - (80 - 45) = 115.
            net = wrap_i16(truncate_to_i32(static_cast<float>(expected + contracts) -
                                           (static_cast<float>(p.stock) - 0.9f * static_cast<float>(p.order_level))));
            break;
        case MODE_MAKE_TO_ORDER:
            // Expected orders below zero count as none, so they cannot hide contract demand.
            net = static_cast<float>(contracts + std::max<int16_t>(expected, 0) - p.stock + p.safety_stock);
            break;
        default:
            net = static_cast<float>(contracts + expected - p.stock + p.safety_stock);
            break;
    }
    // Stock beyond the demand gives 0, never a negative need.
    return net < 0 ? 0.0f : net;
}

// Fills six consecutive periods. The first is set against stock and backlog, the others hold the
// added demand of one more month each, and stock left over from the first is then used up in
// order.
void MarketingModel::get_product_requirements(int16_t family, int16_t product_index, int16_t values[6]) {
    const MrkProduct& p = product(family, product_index);
    const int16_t w = m_clock.working_days_per_month();
    SimTime today = m_clock.now();
    today.hour = 8;
    today.minute = 0;
    // Taken before the fixed flag is set, so blanket contracts still count only within their draw
    // lead here.
    const int16_t month = get_window_demand(today, w, family, product_index);
    int32_t first = 0;
    switch (link_mode) {
        case MODE_MAKE_TO_STOCK:
            first = truncate_to_i32(static_cast<float>(month + p.client_backlog) -
                                    (static_cast<float>(p.stock) - 0.9f * static_cast<float>(p.order_level)));
            break;
        case MODE_MAKE_TO_ORDER:
            first = month + p.client_backlog + p.safety_stock - p.stock;
            break;
        default:
            // In this mode the first value looks two months ahead instead of one.
            first = get_window_demand(today, static_cast<int16_t>(2 * w), family, product_index) + p.client_backlog +
                    p.safety_stock - p.stock;
            break;
    }
    int32_t surplus = 0;
    // A first value of -30 means 30 units to spare: the period needs 0 and the 30 pass on to later
    // ones.
    if (first < 0) {
        surplus = -first;
        first = 0;
    }
    values[0] = wrap_i16(first);
    {
        // The later windows must count their full length; without the flag, blanket dates beyond
        // the draw lead would be missing. The block ends the flag before the surplus is shared
        // out.
        FlagForScope fixed(fixed_contract_horizon);
        int32_t counted = month;
        for (int16_t i = 1; i < 6; ++i) {
            const int32_t demand = get_window_demand(today, static_cast<int16_t>(w + i * w), family, product_index);
            // Each window starts today, so what is already counted comes off. With 100 for the
            // first month, 250 for two and 330 for three, the values are 150 and 80.
            values[i] = wrap_i16(demand - counted);
            counted += values[i];
        }
    }
    for (int16_t i = 1; i < 6 && surplus > 0; ++i) {
        // A surplus of 30 against values of 20 and 50 leaves 0 and 40. Negative values take
        // nothing and stay as they are.
        const int32_t taken = std::min<int32_t>(surplus, std::max<int16_t>(values[i], 0));
        values[i] = wrap_i16(values[i] - taken);
        surplus -= taken;
    }
}

// Overdue orders count too, since only the far end of the window is tested.
int32_t MarketingModel::get_units_ordered_in_window(int16_t family, int16_t product_index, int16_t days) const {
    const SimTime until = m_clock.add_working_days(m_clock.now(), static_cast<int16_t>(days - 1));
    int32_t units = 0;
    for (int16_t i = 0; i < open_orders.count(); ++i) {
        const MrkOpenOrder* o = open_orders.Get(i);
        if (o->family == family && o->product == product_index && !is_after(o->due_date, until)) units += o->units;
    }
    return units;
}

int32_t MarketingModel::get_committed_units(int16_t family, int16_t product_index, int16_t days,
                                            int16_t planning) const {
    int16_t lead = INT16_MAX;
    return get_contract_window_demand(m_clock.now(), days, family, product_index, nullptr, lead, planning) +
           product(family, product_index).client_backlog;
}

// Hands each one-time line to planning once: a line already marked is passed over, so a second
// call the same day returns 0 for it.
int32_t MarketingModel::plan_one_time_contracts(int16_t days, int16_t family, int16_t product_index,
                                                std::vector<int16_t>* list, int16_t& smallest_lead) {
    const SimTime today = m_clock.now();
    const SimTime until = m_clock.add_working_days(today, static_cast<int16_t>(days - 1));
    int32_t units = 0;
    for (int16_t c = 0; c < customer_count; ++c) {
        for (int16_t k = 0; k < customers[c].contract_count; ++k) {
            MrkContract& contract = customers[c].contracts[k];
            if (contract.kind != CONTRACT_ONE_TIME || !is_contract_active(c, k)) continue;
            // The start date serves as the delivery date of a one-time contract, and it must fall
            // within the window.
            if (days < 1 || is_before(contract.start_date, today) || is_after(contract.start_date, until)) continue;
            const int16_t l = contract.line_of(family, product_index);
            if (l < 0 || contract.lines[l].planned) continue;
            contract.lines[l].planned = 1;
            units += contract.lines[l].quantity;
            if (list) list->push_back(contract.lines[l].quantity);
            smallest_lead = std::min(smallest_lead, contract_planning_lead(contract, c, k));
        }
    }
    return units;
}

// Meant to run once per working day. A line's first planning takes the dates up to the horizon,
// and later calls only a date exactly on it, so a skipped day would miss the date that entered
// then.
int32_t MarketingModel::plan_contract_deliveries(int16_t family, int16_t product_index, std::vector<int16_t>* list,
                                                 int16_t& smallest_lead) {
    const SimTime today = m_clock.now();
    int32_t units = 0;
    for (int16_t c = 0; c < customer_count; ++c) {
        for (int16_t k = 0; k < customers[c].contract_count; ++k) {
            if (!is_contract_active(c, k)) continue;
            MrkContract& contract = customers[c].contracts[k];
            const int16_t l = contract.line_of(family, product_index);
            if (l < 0) continue;
            const int16_t lead = contract_planning_lead(contract, c, k);
            // Today is the first day of the lead: a lead of 10 puts the horizon 9 working days
            // ahead.
            const SimTime horizon = m_clock.add_working_days(today, static_cast<int16_t>(lead - 1));
            // Once planned, a line plans only the one date that enters its horizon each day.
            const bool was_planned = contract.lines[l].planned != 0;
            for (const SimTime& date : contract.delivery_dates) {
                int16_t own_lead = lead;
                if (was_planned) {
                    if (date != horizon) continue;
                } else {
                    if (is_after(date, horizon)) continue;
                    // A renewed contract plans only the dates of its new period.
                    if (contract.renewed == 1 && is_before(date, contract.prev_end_date)) continue;
                    // A date nearer than the full lead reports the time really left, with today
                    // counted as one day.
                    own_lead = static_cast<int16_t>(m_clock.working_days_until(date, today) + 1);
                }
                smallest_lead = std::min(smallest_lead, own_lead);
                // Set only when a date is taken, so a line with nothing inside the horizon keeps
                // its full first planning for later.
                contract.lines[l].planned = 1;
                const int32_t q = line_units_on(c, k, contract.lines[l], date);
                units += q;
                contract.planned_units = wrap_i16(contract.planned_units + q);
                if (list) list->push_back(wrap_i16(q));
            }
        }
    }
    return units;
}

// Period 0 is the rest of this month, and periods 1 to 6 are the months that follow.
void MarketingModel::compute_forecast() {
    const SimTime now = m_clock.now();
    const int16_t w = m_clock.working_days_per_month();
    int16_t rest = w;
    if (!m_clock.is_new_month()) {
        SimTime last = now;
        last.day = days_in_month(now.month);
        rest = 0;
        // Counts working-day steps from now until the last day of the month is reached; on that
        // last day rest is 0.
        for (SimTime d = now; is_before(d, last); d = m_clock.add_working_days(d, 1)) ++rest;
    }
    SimTime months[7];
    for (int16_t k = 1; k < 7; ++k) {
        SimTime first = now;
        first.day = 1;
        // Counting months from 0 makes the turn of the year plain division: November with k = 3
        // gives 13, so month 2 of the next year.
        const int32_t month = now.month - 1 + k;
        first.month = static_cast<int16_t>(month % 12 + 1);
        first.year = static_cast<int16_t>(now.year + month / 12);
        months[k] = first;
    }
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) {
            MrkProduct& p = product(f, pi);
            // Only the present period carries the backlog, so it is counted once.
            p.forecast[0] = wrap_i16(get_window_demand(now, rest, f, pi) + p.client_backlog);
            for (int16_t k = 1; k < 7; ++k) p.forecast[k] = get_window_demand(months[k], w, f, pi);
        }
    }
}

// The plan has six periods against the forecast's seven: the rest of this month and the next month
// merge into the first, and the others move up by one.
void MarketingModel::copy_forecast() {
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) {
            MrkProduct& p = product(f, pi);
            p.plan[0] = wrap_i16(p.forecast[0] + p.forecast[1]);
            for (int16_t k = 1; k < 6; ++k) p.plan[k] = p.forecast[k + 1];
        }
    }
}

// Changes are logged before the assignments below, while the old values are still there to
// compare.
void MarketingModel::apply_planning_for_contracts(const ContractPlanningSettings& chosen) {
    auto truth = [](int16_t v) { return v ? "TRUE" : "FALSE"; };
    if (chosen.plan_by_qlt != plan_by_qlt)
        log_event("Prd", "PlannCont.-ByQLT", "---", truth(plan_by_qlt), truth(chosen.plan_by_qlt), 1, 0);
    if (chosen.days_before != fixed_horizon)
        log_event("Prd", "PlannCont-DaysBefore", "---", std::to_string(fixed_horizon), std::to_string(chosen.days_before),
                  1, 0);
    if (chosen.merge != merge_shipments)
        log_event("Prd", "PlannCont-Merge", "---", std::to_string(merge_shipments), std::to_string(chosen.merge), 1, 0);
    plan_by_qlt = chosen.plan_by_qlt;
    // While planning goes by qlt, the former horizon and merge setting are kept.
    if (plan_by_qlt == 0) {
        fixed_horizon = chosen.days_before;
        merge_shipments = chosen.merge;
    }
    // The red lines are checked again after the new settings are in place; the remaining mode
    // needs no check.
    if (link_mode == MODE_MAKE_TO_ORDER)
        check_red_line_to_order();
    else if (link_mode == MODE_MAKE_TO_STOCK)
        check_red_line_levels();
}

// Finds the product whose due date is nearest in proportion to its red-line time. Due in 4 days
// with a red time of 8 gives 0.5; 2 days overdue with a red time of 10 gives -0.2 and ranks first.
bool MarketingModel::rank_red_line_products(int16_t& family, int16_t& product_index) const {
    const SimTime today = m_clock.now();
    // Working days from today to the due date, negative once it has passed.
    auto days_to = [&](SimTime due) -> int32_t {
        // The later date is passed first in both branches, and the sign is added here for dates
        // already past.
        if (is_before(due, today)) return -m_clock.working_days_until(today, due);
        return m_clock.working_days_until(due, today);
    };
    // A red-line time below 1 gives no urgency to rank by.
    auto qualifies = [&](int16_t f, int16_t pi) {
        const MrkProduct& p = product(f, pi);
        // The lower bound of 1 also keeps the division in consider from dividing by zero.
        return p.mto_red != 0 && p.mto_red_time >= 1 && m_production.can_produce(f, pi);
    };
    bool found = false;
    float best = 0;
    auto consider = [&](int16_t f, int16_t pi, SimTime due) {
        const float ratio = static_cast<float>(days_to(due)) / static_cast<float>(product(f, pi).mto_red_time);
        // On equal ratios the first one found stays, so open orders win over loaded deliveries.
        if (found && ratio >= best) return;
        found = true;
        best = ratio;
        family = f;
        product_index = pi;
    };
    for (int16_t i = 0; i < open_orders.count(); ++i) {
        const MrkOpenOrder* o = open_orders.Get(i);
        if (qualifies(o->family, o->product)) consider(o->family, o->product, o->due_date);
    }
    for (const MrkLoadedDelivery& d : loaded_deliveries) {
        for (int16_t l = 0; l < d.line_count; ++l) {
            if (!qualifies(d.lines[l].family, d.lines[l].product)) continue;
            consider(d.lines[l].family, d.lines[l].product, d.due_date);
            // Each delivery is judged by its first line that qualifies.
            break;
        }
    }
    // Without a candidate both outputs become -1, so callers must look at the result before using
    // them as indexes.
    if (!found) family = product_index = -1;
    return found;
}
