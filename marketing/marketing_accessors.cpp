// What the other departments and the dialogs read of Marketing: costs, open orders, lateness,
// delivery measures, red states and the contract units still due.
#include "core/calendar.h"
#include "marketing/marketing_model.h"
#include "core/number_casts.h"
#include "core/percent_of.h"

namespace {

// Depreciation of the building and the machines, spread over a year of 260 working days and
// brought to a month of 22.
constexpr float kBuildingRate = 0.04f;
// Both rates are yearly shares of the asset's value: at 0.2 machines worth 650,000 lose 130,000 a
// year.
constexpr float kMachineRate = 0.2f;
constexpr float kDaysPerYear = 260.0f;
constexpr float kDaysPerMonth = 22.0f;

}  // namespace

float MarketingModel::get_product_material_cost(int16_t family, int16_t product_index) const {
    return m_production.get_product_material_cost(family, product_index);
}

int16_t MarketingModel::get_material_price(int16_t family, int16_t product_index) const {
    return m_production.get_product_material_price(family, product_index);
}

// Working minutes of a month, scaled by Finance's machine factor: 22 days of 8 hours give 10,560
// minutes, and a factor of 0.5 leaves 5,280. Both unit-cost methods divide by this, so each tests
// it for zero first.
int32_t MarketingModel::month_work_minutes() const {
    return truncate_to_i32(static_cast<float>(m_clock.working_days_per_month() * m_clock.working_hours_per_day() * 60) *
                           m_finance.machine_work_factor());
}

// Charges a unit with the part of the month's direct labour that its processing time takes up,
// then splits that over the machine units at work. With labour of 105,600, a month of 10,560
// minutes, 12 minutes a unit and 4 machine units, the cost is 120 / 4 = 30.
float MarketingModel::get_unit_operating_cost(int16_t family, int16_t product_index) const {
    int16_t units = m_production.count_active_units();
    int32_t month_minutes = month_work_minutes();
    // Without a machine unit at work (or a working month) there is no cost to share out.
    if (units <= 0 || month_minutes <= 0) return 0;
    float minutes = m_production.get_product_process_time(family, product_index);
    return m_finance.direct_labour() * (minutes / static_cast<float>(month_minutes)) / static_cast<float>(units);
}

// Shares out overhead by the same time ratio as get_unit_operating_cost, so a product that takes
// twice the minutes carries twice the expense.
float MarketingModel::get_unit_overhead_cost(int16_t family, int16_t product_index) const {
    int16_t units = m_production.count_active_units();
    int32_t month_minutes = month_work_minutes();
    if (units <= 0 || month_minutes <= 0) return 0;
    float minutes = m_production.get_product_process_time(family, product_index);
    // A building of 1,300,000 and machines of 650,000 give 52,000 + 130,000 = 182,000 a year, 700
    // a working day and 15,400 a month. The other expenses are added to this as they stand, so
    // they have to be monthly figures too.
    float depreciation = (m_finance.building_value() * kBuildingRate + m_finance.machine_value() * kMachineRate) /
                         kDaysPerYear * kDaysPerMonth;
    float expenses = m_finance.production_expenses() + m_finance.marketing_fixed_expense() +
                     m_finance.management_expense() + depreciation;
    return minutes / static_cast<float>(month_minutes) * expenses / static_cast<float>(units);
}

// The range check for the accessors that take an order index: they call this and turn a null into
// 0, so a stale index from a list does no harm there.
const MrkOpenOrder* MarketingModel::get_open_order(int16_t index) const {
    if (index < 0 || index >= open_orders.count()) return nullptr;
    return open_orders.Get(index);
}

// Counts late orders alone: an order with days_late of 0 is skipped, because
// update_on_time_percent must not hold units against the product before they are overdue.
int16_t MarketingModel::get_open_order_units(int16_t family, int16_t product_index) const {
    int32_t units = 0;
    for (int16_t i = 0; i < open_orders.count(); ++i) {
        const MrkOpenOrder* o = open_orders.Get(i);
        if (o->family == family && o->product == product_index && o->days_late > 0) units += o->units;
    }
    return wrap_i16(units);
}

// Percentage of the month's units that went out on time. The base is what was shipped plus what
// should have been: late open orders, loaded contract units and lost units. With 90 shipped, 80 of
// them on time, 5 late and 5 lost, the result is 80 * 100 / 100 = 80.
void MarketingModel::update_on_time_percent(int16_t family, int16_t product_index) {
    MrkProduct& p = product(family, product_index);
    int32_t counted = p.month_units_shipped + get_open_order_units(family, product_index) +
                      get_loaded_contract_units(family, product_index) + month_lost_units[family][product_index];
    // A product with nothing to deliver scores 100, which also avoids dividing by zero. Integer
    // division drops the fraction, so 2 units out of 3 give 66.
    p.on_time_percent = counted == 0 ? int16_t{100} : wrap_i16(p.month_on_time_units * 100 / counted);
}

int32_t MarketingModel::get_order_value(int16_t index) const {
    const MrkOpenOrder* o = get_open_order(index);
    return o ? static_cast<int32_t>(o->units) * o->order_price : 0;
}

int16_t MarketingModel::get_days_late(int16_t index) const {
    const MrkOpenOrder* o = get_open_order(index);
    return o ? o->days_late : 0;
}

int16_t MarketingModel::get_order_qlt(int16_t index) const {
    const MrkOpenOrder* o = get_open_order(index);
    return o ? product(o->family, o->product).qlt : 0;
}

// Weights each order's value by its days late: 10 units at 50, 3 days late, add 1,500. An order
// with days_late of 0 adds nothing, so no separate test for lateness is made.
int32_t MarketingModel::get_late_value(int16_t family, int16_t product_index) const {
    int32_t value = 0;
    for (int16_t i = 0; i < open_orders.count(); ++i) {
        const MrkOpenOrder* o = open_orders.Get(i);
        if (o->family == family && o->product == product_index)
            value += static_cast<int32_t>(o->days_late) * o->units * o->order_price;
    }
    return value;
}

int32_t MarketingModel::get_total_late_value() const {
    int32_t value = 0;
    for_each_active_product([&](int16_t f, int16_t p, const MrkProduct&) { value += get_late_value(f, p); });
    return value;
}

int16_t MarketingModel::get_units_due_by(SimTime date, int16_t family, int16_t product_index) const {
    int32_t units = 0;
    for (int16_t i = 0; i < open_orders.count(); ++i) {
        const MrkOpenOrder* o = open_orders.Get(i);
        // Stopping here relies on open_orders being kept in due-date order; an earlier order
        // placed behind a later one would not be counted.
        if (compare_dates(o->due_date, date) == 2) break;
        if (o->family == family && o->product == product_index) units += o->units;
    }
    return wrap_i16(units);
}

// Compares the product's whole stock with this order alone. Nothing is reserved, so with 100 in
// stock two orders of 60 both answer 1.
int16_t MarketingModel::is_in_stock(int16_t index) const {
    const MrkOpenOrder* o = get_open_order(index);
    return o && product(o->family, o->product).stock >= o->units ? 1 : 0;
}

// Weighted mean of six history entries with weights 1 to 6, which add up to the divisor 21. Six
// entries of 100 give 100; a lone 100 gives about 28.6 in the last entry but only 4.8 in the
// first.
float MarketingModel::get_delivery_measure(int16_t family, int16_t product_index) const {
    const MrkProduct& p = product(family, product_index);
    float sum = 0;
    for (int i = 0; i < 6; ++i) sum += static_cast<float>(i + 1) * p.ddp_history[i];
    return sum / 21.0f;
}

// The link mode decides which mark counts: make-to-order reads mto_red, the other modes read
// colour_state.
int16_t MarketingModel::is_product_red(int16_t family, int16_t product_index) const {
    const MrkProduct& p = product(family, product_index);
    if (link_mode == MODE_MAKE_TO_ORDER) return p.mto_red == 1 ? 1 : 0;
    return p.colour_state == STATE_RED ? 1 : 0;
}

int16_t MarketingModel::any_product_red() const {
    int16_t red = 0;
    for_each_active_product([&](int16_t f, int16_t p, const MrkProduct&) {
        if (is_product_red(f, p)) red = 1;
    });
    return red;
}

// Each step of n takes ten percent off: a price of 200 with n = 3 is charged at 70 percent, which
// is 140.
int16_t MarketingModel::get_discounted_price(int16_t family, int16_t product_index, int16_t n) const {
    return wrap_i16(static_cast<int32_t>(percent_of(product(family, product_index).price, 100 - 10 * n)));
}

int16_t MarketingModel::get_scenario_item4(int16_t family, int16_t product_index) const {
    return product(family, product_index).scenario_item4;
}

int16_t MarketingModel::supply_days_horizon(int16_t family, int16_t product_index) const {
    return product(family, product_index).mto_red_time;
}

int32_t MarketingModel::get_contract_units_due(int16_t family, int16_t product_index) const {
    SimTime today = m_clock.now();
    int32_t units = 0;
    for (int16_t c = 0; c < customer_count; ++c) {
        const MrkCustomer& customer = customers[c];
        for (int16_t k = 0; k < customer.contract_count; ++k) {
            if (!is_contract_active(c, k)) continue;
            const MrkContract& contract = customer.contracts[k];
            // Deliveries before next_to_load are left out. With next_to_load 2, delivery_count 5
            // and a line quantity of 40, the three remaining deliveries add 120 if none is skipped
            // by its date.
            for (int16_t d = contract.next_to_load; d < contract.delivery_count; ++d) {
                if (compare_dates(contract.delivery_dates[static_cast<size_t>(d)], today) == 0) continue;
                // Draws are numbered from the next delivery to load, so drawn[0] belongs to
                // next_to_load and not to the contract's first delivery.
                int16_t draw = static_cast<int16_t>(d - contract.next_to_load);
                for (int16_t l = 0; l < contract.line_count; ++l) {
                    const MrkContractLine& line = contract.lines[l];
                    if (line.family != family || line.product != product_index) continue;
                    // A blanket contract counts only quantities already drawn, at most three
                    // deliveries ahead; later deliveries add 0. Other kinds owe the full line
                    // quantity at each delivery.
                    if (contract.kind == CONTRACT_BLANKET)
                        units += draw < contract.drawn_count && draw < 3 ? line.drawn[draw] : 0;
                    else
                        units += line.quantity;
                }
            }
        }
    }
    return units < 0 ? 0 : units;
}
