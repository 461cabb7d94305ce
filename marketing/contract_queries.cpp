// Contract-reading queries production planning asks: the contract units within each contract's
// horizon, the units due on one coming day, the top-up to running contracts, the net
// requirement and its order, and the contract demand within a product's shelf life.
#include <algorithm>

#include "core/calendar.h"
#include "core/number_casts.h"
#include "marketing/marketing_model.h"

namespace {

// compare_dates yields 2 when its first date is later and 0 when it is earlier; equal dates
// satisfy neither helper, so a window tested with both includes its two end days.
bool is_after(SimTime a, SimTime b) { return compare_dates(a, b) == 2; }
bool is_before(SimTime a, SimTime b) { return compare_dates(a, b) == 0; }
bool same_day(SimTime a, SimTime b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

}  // namespace

// Each contract is measured against its own lead, so one product's total can mix windows of
// different length. Deliveries due today count.
int32_t MarketingModel::get_contract_units_at_horizon(int16_t family, int16_t product_index) const {
    const SimTime today = m_clock.now();
    int32_t units = 0;
    for (int16_t c = 0; c < customer_count; ++c) {
        for (int16_t k = 0; k < customers[c].contract_count; ++k) {
            if (!is_contract_active(c, k)) continue;
            const MrkContract& contract = customers[c].contracts[k];
            const int16_t l = contract.line_of(family, product_index);
            // A negative index means the contract has no line for this product.
            if (l < 0) continue;
            const int16_t lead = contract_planning_lead(contract, c, k);
            // Today is the window's first day, hence the minus one: a lead of 5 ends it four
            // working days from today.
            const SimTime horizon = m_clock.add_working_days(today, static_cast<int16_t>(lead - 1));
            // Dates already gone were loaded or shipped; they are not demand any more.
            for (const SimTime& date : contract.delivery_dates)
                if (!is_before(date, today) && !is_after(date, horizon))
                    units += line_units_on(c, k, contract.lines[l], date);
        }
    }
    return units;
}

// Adds orders still open to deliveries already loaded for the day n working days ahead. For n = 0
// late items join in as well, because their own dates have passed and no later n would find them.
int32_t MarketingModel::get_units_due_on(int16_t family, int16_t product_index, int16_t n) const {
    const SimTime today = m_clock.now();
    const SimTime day = m_clock.add_working_days(today, n);
    int32_t units = 0;
    for (int16_t i = 0; i < open_orders.count(); ++i) {
        const MrkOpenOrder* o = open_orders.Get(i);
        if (o->family != family || o->product != product_index) continue;
        // One condition covers both reasons, so a late order is added once even if its date also
        // matches.
        if (same_day(o->due_date, day) || (n == 0 && o->days_late > 0)) units += o->units;
    }
    for (const MrkLoadedDelivery& d : loaded_deliveries) {
        if (!same_day(d.delivery_date, day) && !(n == 0 && d.days_late > 0)) continue;
        for (int16_t l = 0; l < d.line_count; ++l)
            if (d.lines[l].family == family && d.lines[l].product == product_index) units += d.lines[l].units;
    }
    return units;
}

// Returns the units left over once commitments are covered, or 0 after ordering the shortfall.
// With 250 committed against 300 available it returns 50; with 500 it orders 200. An exact match
// also returns 0, without an order.
int32_t MarketingModel::top_up_to_contracts(int16_t family, int16_t product_index) {
    const MrkProduct& p = product(family, product_index);
    int32_t committed = p.num_units_ordered;
    for (int16_t c = 0; c < customer_count; ++c) {
        for (int16_t k = 0; k < customers[c].contract_count; ++k) {
            if (!is_contract_active(c, k)) continue;
            const MrkContract& contract = customers[c].contracts[k];
            const int16_t l = contract.line_of(family, product_index);
            if (l >= 0) committed = contract.lines[l].quantity * (contract.delivery_count - contract.next_to_load);
        }
    }
    // Units in process count as available, so a repeated call does not order them again.
    const int32_t available = p.stock + m_production.get_quantity_in_process(family, product_index);
    if (committed > available) {
        order_from_production(family, product_index, wrap_i16(committed - available), ORDER_FOR_STOCK, 0);
        return 0;
    }
    return available - committed;
}

// A negative result is a surplus. For c = 400, 50 units ordered, 300 in stock and 100 in process,
// the requirement is 50.
int32_t MarketingModel::net_requirement(int16_t family, int16_t product_index, int32_t c) const {
    const MrkProduct& p = product(family, product_index);
    return c + p.num_units_ordered - p.stock - m_production.get_quantity_in_process(family, product_index);
}

// A zero or negative requirement places no order.
void MarketingModel::order_requirement(int16_t family, int16_t product_index, int32_t c) {
    const int32_t need = net_requirement(family, product_index, c);
    if (need >= 1)
        order_from_production(family, product_index, wrap_i16(need), ORDER_FOR_STOCK, product(family, product_index).qlt);
}

int32_t MarketingModel::get_shelf_life_contract_demand(int16_t family, int16_t product_index) const {
    // The window query takes a lead argument; whatever it leaves there is not used here.
    int16_t lead = INT16_MAX;
    return get_contract_window_demand(m_clock.now(), product(family, product_index).shelf_life, family, product_index,
                                      nullptr, lead, 0);
}
