// When Marketing asks Production for finished goods, by link mode, and the red lines that
// colour each product's box.
#include <algorithm>

#include "core/calendar.h"
#include "marketing/marketing_model.h"
#include "core/number_casts.h"

namespace {

// Turns shortages of finished goods into production orders and keeps the warning states of the
// product boxes. link_production picks a pass by link_mode; the stock and demand passes net stock
// and work in process against demand, then order through order_from_production, leaving
// phasing-out products to a pass of their own at the end. The red-line checks compare stock with
// levels or with the supply_days table, which has to be up to date first, and redraw a cell only
// when its state changes.
constexpr int16_t kItemClassProduct = 2;
// A high starting value for std::min: any smaller due replaces it, and it stays 32000 when no
// contract supplies one.
constexpr int16_t kNoContractDue = 32000;

}  // namespace

int16_t MarketingModel::planning_horizon(int16_t family, int16_t product_index) const {
    // With plan_by_qlt at 1 each product looks ahead by its own qlt; otherwise all share
    // fixed_horizon.
    return plan_by_qlt == 1 ? product(family, product_index).qlt : fixed_horizon;
}

void MarketingModel::order_from_production(int16_t family, int16_t product_index, int16_t quantity, int16_t type,
                                           int16_t days) {
    m_production.add_order(family, product_index, quantity, type, kItemClassProduct, days);
    // Redrawn at once because the new order may change the work in process shown for the product.
    draw_product_wip(family, product_index);
}

void MarketingModel::link_production() {
    switch (link_mode) {
        case MODE_MAKE_TO_STOCK:
            replenish_to_stock();
            break;
        case MODE_MAKE_TO_ORDER:
            if (m_shell.is_jobshop())
                jobshop_orders_to_production();
            else if (planned_contract_days < 1)
                order_to_demand();
            else
                order_to_demand_planned();
            break;
        // Any other mode, MODE_FORECAST among them, places no orders here.
        default:
            break;
    }
}

void MarketingModel::replenish_to_stock() {
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct& p) {
        if (p.phasing_out) return;
        int32_t demand = get_committed_units(f, pi, planning_horizon(f, pi), 0);
        // Counting units already in process keeps a later call from ordering the same shortage
        // again.
        int32_t position = p.stock + m_production.get_quantity_in_process(f, pi) - demand;
        if (position >= p.order_level) return;
        // Orders up to max_level, not just back to order_level. With stock 40, 20 in process and
        // demand 30 the position is 30; under an order_level of 50 and a max_level of 100 that
        // orders 70. A position of exactly 50 orders nothing.
        int32_t quantity = p.max_level - position;
        if (quantity > 0) order_from_production(f, pi, wrap_i16(quantity), ORDER_FOR_STOCK, p.qlt);
    });
    for_each_active_product([this](int16_t f, int16_t pi, const MrkProduct& p) {
        if (p.phasing_out) order_phasing_out(f, pi);
    });
}

void MarketingModel::order_to_demand() { order_to_demand_pass(false); }

void MarketingModel::order_to_demand_planned() { order_to_demand_pass(true); }

// Works in two walks: the first collects contract demand and the earliest due for each product,
// the second nets stock and places the orders. The arrays carry the results between them, indexed
// by family and product.
void MarketingModel::order_to_demand_pass(bool planned) {
    int16_t earliest_due[MAX_FAMILYS][MAX_PRODUCTS];
    int32_t contract_demand[MAX_FAMILYS][MAX_PRODUCTS] = {};
    bool is_planned[MAX_FAMILYS][MAX_PRODUCTS] = {};
    for (auto& row : earliest_due)
        for (int16_t& d : row) d = kNoContractDue;
    SimTime today = m_clock.now();

    bool replan = contract_replan != 0;
    // The request is copied and then cleared, so it holds for every product of this pass and the
    // next pass goes back to plan_contract_deliveries unless it is set again.
    contract_replan = 0;
    for_each_active_product([&](int16_t f, int16_t pi, const MrkProduct& p) {
        if (p.phasing_out) return;
        int16_t due = kNoContractDue;
        if (replan)
            contract_demand[f][pi] = get_contract_window_demand(today, planning_horizon(f, pi), f, pi, nullptr, due, 0);
        else
            contract_demand[f][pi] = plan_contract_deliveries(f, pi, nullptr, due);
        earliest_due[f][pi] = std::min(earliest_due[f][pi], due);
        if (!planned) return;
        // The planned window starts where the planning horizon ends, so its demand is added to
        // what the first window found.
        SimTime window_start = m_clock.add_working_days(today, planning_horizon(f, pi));
        int16_t window_due = kNoContractDue;
        int32_t window = get_contract_window_demand(window_start, static_cast<int16_t>(planned_contract_days - 1), f,
                                                    pi, nullptr, window_due, 0);
        contract_demand[f][pi] += window;
        earliest_due[f][pi] = std::min(earliest_due[f][pi], window_due);
        // Only products with demand in the later window use the wider commitment below; the others
        // keep get_committed_units.
        is_planned[f][pi] = window > 0;
    });
    for_each_active_product([&](int16_t f, int16_t pi, const MrkProduct& p) {
        if (p.phasing_out) return;
        // get_contract_window_units counts contract lines only, so the client backlog has to be
        // added to it.
        int32_t committed = is_planned[f][pi]
                                ? get_contract_window_units(today, planned_contract_days, f, pi) + p.client_backlog
                                : get_committed_units(f, pi, planning_horizon(f, pi), 1);
        int32_t available = p.stock + m_production.get_quantity_in_process(f, pi) - committed -
                            get_late_contract_units(f, pi) - exp_need(f, pi);
        int32_t need = available < p.safety_stock ? p.safety_stock - available : 0;
        if (need <= 0) return;
        // Splits the need so that contract units carry the contract's due and the rest goes to
        // stock with qlt. With available -20 and safety_stock 10 the need is 30: contract demand
        // of 25 gives 25 for contracts and 5 for stock, while a demand of 40 gives 30 for
        // contracts and none for stock.
        int32_t stock_part = need - contract_demand[f][pi];
        int32_t contract_part = std::min(contract_demand[f][pi], need);
        if (stock_part > 0) order_from_production(f, pi, wrap_i16(stock_part), ORDER_FOR_STOCK, p.qlt);
        if (contract_part > 0)
            order_from_production(f, pi, wrap_i16(contract_part), ORDER_FOR_CONTRACT, earliest_due[f][pi]);
    });
    for_each_active_product([this](int16_t f, int16_t pi, const MrkProduct& p) {
        if (p.phasing_out) order_phasing_out(f, pi);
    });
}

// The contract calls supply only the due; the quantity comes from the stock position alone. With
// safety_stock 10 and 4 available it orders 6.
void MarketingModel::order_phasing_out(int16_t family, int16_t product_index) {
    const MrkProduct& p = product(family, product_index);
    int16_t due = kNoContractDue;
    int16_t contract_due = kNoContractDue;
    int32_t demand = plan_contract_deliveries(family, product_index, nullptr, contract_due);
    due = std::min(due, contract_due);
    // Reset so that the second call starts without the first call's due, which is already kept in
    // due.
    contract_due = kNoContractDue;
    demand += plan_one_time_contracts(p.qlt, family, product_index, nullptr, contract_due);
    due = std::min(due, contract_due);
    (void)demand;
    int32_t available =
        p.stock + m_production.get_quantity_in_process(family, product_index) -
        get_committed_units(family, product_index, p.qlt, 0);
    int32_t quantity = 0;
    if (available < p.safety_stock) {
        quantity = p.safety_stock - available;
        // A shortage may not wait longer than qlt: a contract due of 12 with a qlt of 8 orders for
        // 8.
        due = std::min(due, p.qlt);
    }
    // Production places nothing for a quantity of 0; the call itself is the daily rule.
    order_from_production(family, product_index, wrap_i16(quantity), ORDER_FOR_STOCK, due);
}

void MarketingModel::check_red_line_to_order() {
    if (link_mode != MODE_MAKE_TO_ORDER) return;
    for (int16_t f = 0; f < family_count; ++f)
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) check_product_red_line(f, pi);
}

void MarketingModel::check_product_red_line(int16_t family, int16_t product_index) {
    MrkProduct& p = product(family, product_index);
    // The mode is tested here too, so a direct call for one product obeys the same rule as the
    // full walk.
    if (p.withdrawn || link_mode != MODE_MAKE_TO_ORDER) return;
    bool red = false;
    // An mto_red_time of 0 switches the warning off, and a product that was red is then cleared
    // below.
    if (p.mto_red_time > 0) {
        int32_t due = 0;
        // Capped at the table's length so the sum cannot run past its end. With a red time of 3
        // and 5, 4 and 6 units due, the sum is 15: stock of 14 is red, stock of 15 is not.
        int16_t days = std::min(p.mto_red_time, p.supply_days_length);
        for (int16_t k = 0; k < days; ++k) due += p.supply_days[static_cast<size_t>(k)];
        red = p.stock < due;
    }
    int16_t state = red ? 1 : 0;
    if (p.mto_red != state) {
        p.mto_red = state;
        draw_cell(family, product_index, CELL_NAME_STRIP);
    }
}

void MarketingModel::check_red_line_levels() {
    if (link_mode == MODE_MAKE_TO_ORDER) return;
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct& p) {
        // Index 0 holds today's and overdue units, so the level is what remains after shipping
        // them. An empty table counts as nothing due.
        int32_t level = p.stock - (p.supply_days.empty() ? 0 : p.supply_days[0]);
        int16_t state = p.colour_state;
        // Forecast mode has no yellow: the level is green from red_level upwards and red below it.
        if (link_mode == MODE_FORECAST) {
            if (level >= p.red_level) state = STATE_GREEN;
            else state = STATE_RED;
        } else if (level > p.order_level) {
            state = STATE_GREEN;
        } else if (level >= p.red_level) {
            state = STATE_YELLOW;
        } else {
            // A red_level below 1 means there is no red line, so even a negative level shows
            // green. With order_level 50 and red_level 20, 51 is green, 50 and 20 are yellow, and
            // 19 is red.
            state = p.red_level < 1 ? STATE_GREEN : STATE_RED;
        }
        if (state != p.colour_state) {
            p.colour_state = state;
            draw_cell(f, pi, CELL_FINISHED_GOODS);
        }
    });
}

void MarketingModel::init_colour_states() {
    if (link_mode == MODE_MAKE_TO_ORDER) {
        // With this at 0, after_product_parameters_edit skips the level check, which does nothing
        // in this mode anyway.
        show_stock_state = 0;
        return;
    }
    show_stock_state = 1;
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) {
            MrkProduct& p = product(f, pi);
            // Uses stock alone, so the states can be set before the supply-days table exists;
            // nothing is drawn here.
            if (p.stock > p.order_level) p.colour_state = STATE_GREEN;
            else if (p.stock > p.red_level) p.colour_state = STATE_YELLOW;
            else p.colour_state = STATE_RED;
        }
    }
}

void MarketingModel::count_red_days() {
    int16_t days = m_clock.working_days_this_month();
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct& p) {
        // Each call adds a day to a red product, so a second call on the same day would count it
        // twice. The fraction is refreshed for products that are not red as well: 3 red days out
        // of 12 give 0.25.
        if (is_product_red(f, pi)) p.red_days = wrap_i16(p.red_days + 1);
        p.red_fraction = days > 0 ? static_cast<float>(p.red_days) / static_cast<float>(days) : 0.0f;
    });
}

int32_t MarketingModel::get_contract_window_units(SimTime date, int16_t planned_days, int16_t family,
                                                  int16_t product_index) const {
    int32_t units = 0;
    for (int16_t c = 0; c < customer_count; ++c) {
        for (int16_t k = 0; k < customers[c].contract_count; ++k) {
            if (!is_contract_active(c, k)) continue;
            const MrkContract& contract = customers[c].contracts[k];
            if (contract.line_of(family, product_index) < 0) continue;
            // Each contract has its own window. With plan_by_qlt on, a lead time of 10 and 5
            // planned days, it ends 9 + 5 = 14 working days after date; a blanket contract with
            // draw_lead_days of 4 ends after 3 + 5 = 8.
            int16_t w = plan_by_qlt == 1 ? static_cast<int16_t>(get_contract_lead_time(c, k) - 1)
                                         : static_cast<int16_t>(fixed_horizon - 1);
            if (contract.kind == CONTRACT_BLANKET) w = std::min(w, static_cast<int16_t>(contract.draw_lead_days - 1));
            SimTime end = m_clock.add_working_days(date, static_cast<int16_t>(w + planned_days));
            for (const SimTime& when : contract.delivery_dates) {
                // compare_dates answers 2 when its first date is the later one, so deliveries past
                // the end are left out.
                if (compare_dates(when, date) == 0 || compare_dates(when, end) == 2) continue;
                // A blanket line counts the quantity drawn for that date.
                for (int16_t l = 0; l < contract.line_count; ++l)
                    if (contract.lines[l].family == family && contract.lines[l].product == product_index)
                        units += line_units_on(c, k, contract.lines[l], when);
            }
        }
    }
    return units;
}
