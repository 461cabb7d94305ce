// Running contracts, the daily offers of new contracts, the trainee's answers and their Hold,
// and the queries other screens make on contracts.
#include <algorithm>
#include <cstdio>

#include "core/calendar.h"
#include "core/decision_log.h"
#include "core/number_casts.h"
#include "marketing/marketing_model.h"
#include "plat/random.h"

namespace {

// Takes contracts from offer to running and answers questions about them. offer_new_contracts
// collects the contracts that are due, check_new_contract decides which the customer really
// offers, and the list is sorted, numbered and copied before the trainee is asked.
// apply_new_contract_answers then accepts or closes each offer by its place in offer_list, so that
// order must hold until the answers arrive. is_contract_active is the shared test behind the
// counts and values. The monthly roll turns late deliveries into the dissatisfaction that later
// lowers the chance of new offers.
bool is_after(SimTime a, SimTime b) { return compare_dates(a, b) == 2; }

}  // namespace

// Returns 1 from the offer date until just before the end date. A contract never offered does not
// run, and a closed one runs only if it is one-time and still has a loaded delivery.
int16_t MarketingModel::is_contract_active(int16_t customer, int16_t contract) const {
    const MrkContract& k = customers[customer].contracts[contract];
    if (k.status == CONTRACT_NOT_OFFERED) return 0;
    if (k.status == CONTRACT_CLOSED) {
        // An ended one-time contract still runs while its delivery waits to ship.
        if (k.kind != CONTRACT_ONE_TIME) return 0;
        for (const MrkLoadedDelivery& d : loaded_deliveries)
            if (d.customer == customer && d.contract == contract) return 1;
        return 0;
    }
    const SimTime now = m_clock.now();
    // On the end date itself the contract no longer runs.
    if (!is_after(k.end_date, now)) return 0;
    // A renewed contract runs whatever its offer date says.
    if (is_after(k.offer_date, now) && k.renewed != 1) return 0;
    return 1;
}

// A higher value means a less content customer. The customer's own dissatisfaction counts once one
// of its contracts is closed or running; before that the company's general reputation stands in.
float MarketingModel::customer_mood(int16_t customer) const {
    const MrkCustomer& c = customers[customer];
    for (int16_t k = 0; k < c.contract_count; ++k)
        if (c.contracts[k].status == CONTRACT_CLOSED || is_contract_active(customer, k)) return c.dissatisfaction;
    return m_shell.reputation_weighted_mean();
}

// Returns 1 when the customer makes the offer. A product being phased out or a line outside the
// product tables rules it out, even for a forced offer.
int16_t MarketingModel::check_new_contract(int16_t customer, int16_t contract) {
    const MrkCustomer& c = customers[customer];
    const MrkContract& k = c.contracts[contract];
    for (int16_t l = 0; l < k.line_count; ++l)
        if (product(k.lines[l].family, k.lines[l].product).phasing_out) return 0;
    for (int16_t l = 0; l < k.line_count; ++l) {
        const MrkContractLine& line = k.lines[l];
        if (line.family < 0 || line.family >= family_count || line.product < 0 ||
            line.product >= families[line.family].product_count)
            return 0;
    }
    // A forced offer skips the mood and the draw below, but not the product checks above.
    if (k.forced_offer) return 1;
    const float mood = customer_mood(customer);
    if (mood > 1.0f) return 0;
    float weighted = 0, units = 0;
    for (int16_t l = 0; l < k.line_count; ++l) {
        const MrkProduct& p = product(k.lines[l].family, k.lines[l].product);
        // Order rate against its reference; a product without a reference counts as steady, with
        // trend 1.
        const float trend = p.ref_order_rate > 0 ? p.order_rate / p.ref_order_rate : 1.0f;
        weighted += static_cast<float>(k.lines[l].quantity) * trend;
        units += static_cast<float>(k.lines[l].quantity);
    }
    // The trend is weighted by quantity: 100 units at 1.2 and 300 at 0.8 give 360 / 400 = 0.9. A
    // contract without units gets 1.
    const float ratio = units > 0 ? weighted / units : 1.0f;
    // Mood 0.25, probability 0.8 and ratio 0.9 give a chance of 0.54. A rising trend can lift the
    // chance above 1, which the next test treats as certain.
    const float x = (1.0f - mood) * c.renewal_probability * ratio;
    if (x > 1.0f) return 1;
    if (x < 0.0f) return 0;
    // A chance of 0.54 becomes the threshold 17694. At most x is 1 here, so the result stays
    // within 16 bits.
    const int16_t t = wrap_i16(truncate_to_i32(x * 32767.0f));
    return plat::rand() <= t ? 1 : 0;
}

// Returns 1 at once when there is nothing to offer, otherwise the result of the question to the
// trainee.
int16_t MarketingModel::offer_new_contracts() {
    offer_list.clear();
    const SimTime now = m_clock.now();
    for (int16_t c = 0; c < customer_count; ++c) {
        for (int16_t k = 0; k < customers[c].contract_count; ++k) {
            MrkContract& contract = customers[c].contracts[k];
            // offered is set by an answer and by a renewal, so neither comes up here again. An
            // offer date already past still counts as due.
            if (contract.status == CONTRACT_CLOSED || contract.offered == 1 || is_after(contract.offer_date, now))
                continue;
            if (check_new_contract(c, k)) {
                set_line_prices(c, k);
                offer_list.push_back({c, k});
            } else {
                // A contract the customer does not offer is closed, so it gets no second chance on
                // a later day.
                contract.status = CONTRACT_CLOSED;
            }
        }
    }
    if (offer_list.empty()) return 1;
    sort_new_contracts(1);
    // Copied after sorting and numbering, because dlg_select_new_contracts starts from this copy
    // each time it is called.
    offer_copy = offer_list;
    return dlg_select_new_contracts();
}

// Orders the offers by start date; with numbering set they also get new ids in that order.
void MarketingModel::sort_new_contracts(int16_t numbering) {
    // The stable sort leaves offers with equal start dates in the order they were collected, by
    // customer and then contract.
    std::stable_sort(offer_list.begin(), offer_list.end(), [&](ContractRef a, ContractRef b) {
        return compare_dates(contract_at(a).start_date, contract_at(b).start_date) == 0;
    });
    if (!numbering) return;
    // The counter is raised before use: at 7, the next three offers get 8, 9 and 10.
    for (ContractRef ref : offer_list) contract_at(ref).id = ++contract_id_counter;
}

void MarketingModel::sort_new_contracts_by_id() {
    std::stable_sort(offer_list.begin(), offer_list.end(),
                     [&](ContractRef a, ContractRef b) { return contract_at(a).id < contract_at(b).id; });
}

int16_t MarketingModel::dlg_select_new_contracts() {
    offer_list = offer_copy;
    // The customers whose contracts are offered, each named once, for the question.
    std::string names;
    for (ContractRef ref : offer_list) {
        const std::string name = customers[ref.customer].name;
        if (names.find(name) != std::string::npos) continue;
        names += (names.empty() ? "" : ", ") + name;
    }
    int16_t accept_all = 0;
    // A Hold records the ids and changes no contract: offered stays 0 and the statuses stay as
    // they were.
    if (launch_new_contracts_dialog(names, accept_all) == CONTRACTS_HOLD) {
        held_contract_ids.clear();
        for (ContractRef ref : offer_list) held_contract_ids.push_back(contract_at(ref).id);
        return hold_decision(HOLD_NEW_CONTRACTS);
    }
    // A screen applies the trainee's answers itself; a box answers every offer alike.
    if (!m_screens) apply_new_contract_answers(std::vector<int16_t>(offer_list.size(), accept_all));
    return 1;
}

// Answers are matched to offer_list by position. An offer beyond the end of accepted counts as
// refused.
void MarketingModel::apply_new_contract_answers(const std::vector<int16_t>& accepted) {
    for (size_t i = 0; i < offer_list.size(); ++i) {
        const ContractRef ref = offer_list[i];
        MrkContract& k = contract_at(ref);
        // Set for refusals as well, since the question has been answered either way.
        k.offered = 1;
        if (i < accepted.size() && accepted[i]) {
            k.status = CONTRACT_ACCEPTED;
            // The log names only the first line, such as "AB-30, ...", and stays blank for a
            // contract without lines.
            char value[48] = " ";
            if (k.line_count > 0) {
                const MrkContractLine& line = k.lines[0];
                std::snprintf(value, sizeof value, "%c%c-%d, ...", families[line.family].letter,
                              product(line.family, line.product).letter, line.quantity);
            }
            log_event("Mrk", "NewCont.", customers[ref.customer].name, " ", value, 1, 0);
        } else {
            k.status = CONTRACT_CLOSED;
        }
    }
    // Called once after the loop, when the status of each answered offer is settled.
    create_supply_days_table();
}

// On failure both outputs become -1, which must not be used as indexes, so callers have to test
// the result.
bool MarketingModel::find_contract_by_id(int16_t id, int16_t& customer, int16_t& contract) const {
    for (int16_t c = 0; c < customer_count; ++c) {
        for (int16_t k = 0; k < customers[c].contract_count; ++k) {
            if (customers[c].contracts[k].id != id) continue;
            customer = c;
            contract = k;
            return true;
        }
    }
    customer = contract = -1;
    return false;
}

int16_t MarketingModel::count_active_contract_lines() const {
    int32_t lines = 0;
    for (int16_t c = 0; c < customer_count; ++c)
        for (int16_t k = 0; k < customers[c].contract_count; ++k)
            if (is_contract_active(c, k)) lines += customers[c].contracts[k].line_count;
    return wrap_i16(lines);
}

int16_t MarketingModel::count_active_contracts() const {
    int16_t count = 0;
    for (int16_t c = 0; c < customer_count; ++c)
        for (int16_t k = 0; k < customers[c].contract_count; ++k)
            if (is_contract_active(c, k)) ++count;
    return count;
}

int16_t MarketingModel::is_contract_id_active(int16_t id) const {
    int16_t c = -1, k = -1;
    // Id 0 is refused before the search, as a contract that has not been numbered could match it.
    if (id == 0 || !find_contract_by_id(id, c, k)) return 0;
    return is_contract_active(c, k);
}

// The slowest product sets the pace: lines with qlt 3, 8 and 5 give 8. A contract without lines
// gives 0.
int16_t MarketingModel::get_contract_lead_time(int16_t customer, int16_t contract) const {
    const MrkContract& k = customers[customer].contracts[contract];
    int16_t lead = 0;
    for (int16_t l = 0; l < k.line_count; ++l)
        lead = std::max(lead, product(k.lines[l].family, k.lines[l].product).qlt);
    return lead;
}

int32_t MarketingModel::get_open_orders_value() const {
    int32_t value = 0;
    for (int16_t i = 0; i < open_orders.count(); ++i) {
        const MrkOpenOrder* o = open_orders.Get(i);
        value += static_cast<int32_t>(o->units) * o->order_price;
    }
    for (int16_t c = 0; c < customer_count; ++c) {
        for (int16_t k = 0; k < customers[c].contract_count; ++k) {
            if (!is_contract_active(c, k)) continue;
            const MrkContract& contract = customers[c].contracts[k];
            int32_t per_delivery = 0;
            for (int16_t l = 0; l < contract.line_count; ++l)
                per_delivery += contract.lines[l].quantity * contract.lines[l].line_price;
            // Only deliveries not yet loaded count: 100 units at 12 are 1200 per delivery, and 10
            // deliveries with 4 loaded leave 7200.
            value += per_delivery * (contract.delivery_count - contract.next_to_load);
        }
    }
    return value;
}

// Meant for the turn of a month, since each call pushes one more ratio into the six-month history.
void MarketingModel::roll_customers_month() {
    for (int16_t c = 0; c < customer_count; ++c) {
        MrkCustomer& customer = customers[c];
        int32_t late = get_customer_late_value(c) + customer.month_late_value;
        int32_t due = customer.month_delivered_value;
        // Loaded deliveries that are already late join the amount due, so their value is weighed
        // against more than what was delivered.
        for (int16_t i = 0; i < loaded_count(); ++i)
            if (loaded_deliveries[static_cast<size_t>(i)].customer == c && get_delivery_days_late(i) > 0)
                due += get_delivery_value(i);
        // A customer with nothing due gets 0, which also avoids a division by zero.
        const float ratio = due > 0 ? static_cast<float>(late) / static_cast<float>(due) : 0.0f;
        customer.last_ratio = ratio;
        // Index 0 is the oldest month and drops out; the new ratio takes index 5.
        for (int i = 0; i < 5; ++i) customer.ratio_history[i] = customer.ratio_history[i + 1];
        customer.ratio_history[5] = ratio;
        float weighted = 0;
        // Weights run from 1 for the oldest month to 6 for the newest and add up to 21. A single
        // ratio of 0.5 in the newest month gives 3 / 21, about 0.14.
        for (int i = 0; i < 6; ++i) weighted += static_cast<float>(i + 1) * customer.ratio_history[i];
        customer.dissatisfaction = weighted / 21.0f;
        customer.last_month_late_value = late;
        customer.month_late_value = 0;
    }
}

// Only a blanket's quantity depends on the date; for other kinds date is ignored.
int32_t MarketingModel::line_units_on(int16_t customer, int16_t contract, const MrkContractLine& line,
                                      SimTime date) const {
    if (customers[customer].contracts[contract].kind == CONTRACT_BLANKET)
        return get_blanket_quantity_on(customer, contract, line.family, line.product, date);
    return line.quantity;
}
