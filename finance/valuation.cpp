// What the stocks are worth: finished goods with and without the added value of labour,
// work in process, raw materials, and the standard cost of a unit.
#include "core/number_casts.h"
#include "finance/finance_model.h"

namespace {

// Calls fn(family, product) for every product Marketing keeps, withdrawn ones included.
template <class Fn>
void each_product(const FinanceMarketing& marketing, Fn&& fn) {
    const int16_t families = marketing.family_count();
    for (int16_t f = 0; f < families; ++f) {
        const int16_t products = marketing.product_count(f);
        for (int16_t p = 0; p < products; ++p) fn(f, p);
    }
}

template <class Fn>
void each_material(const FinancePurchasing& purchasing, Fn&& fn) {
    const int16_t families = purchasing.material_family_count();
    for (int16_t f = 0; f < families; ++f) {
        const int16_t materials = purchasing.material_count(f);
        for (int16_t m = 0; m < materials; ++m) fn(f, m);
    }
}

}  // namespace

// Per unit, added value plus material cost, times the stock: 12 added, 30.5 of material and 100 in
// stock give 4250. The walk also visits withdrawn products, so they are skipped here.
int32_t FinanceModel::fg_value_with_added_value() const {
    float value = 0.0f;
    each_product(m_marketing, [&](int16_t f, int16_t p) {
        if (m_marketing.is_product_withdrawn(f, p)) return;
        value += (static_cast<float>(unit_added_value(f, p)) + m_marketing.get_product_material_cost(f, p)) *
                 static_cast<float>(m_marketing.get_stock(f, p));
    });
    return hold_i32_from(value);
}

// Skips the same products as fg_value_with_added_value, so apart from rounding the two results
// differ only by the added value in the stock.
int32_t FinanceModel::fg_value_at_material_cost() const {
    float value = 0.0f;
    each_product(m_marketing, [&](int16_t f, int16_t p) {
        if (m_marketing.is_product_withdrawn(f, p)) return;
        value += m_marketing.get_product_material_cost(f, p) * static_cast<float>(m_marketing.get_stock(f, p));
    });
    return hold_i32_from(value);
}

// Spreads a month's expenses over the minutes the active units work, then charges goods in process
// their full process time. With 9600 minutes, utilisation 0.5, 4 active units and 96000 from
// oe_with_overtime, the rate is 96000 / (4800 * 4) = 5 a minute; 10 pieces of 6 minutes are worth
// 300.
int32_t FinanceModel::wip_added_value() const {
    const int32_t month_minutes = m_clock.working_days_per_month() * m_clock.working_hours_per_day() * 60;
    int32_t available = hold_i32_from(m_production.get_average_utilisation() * static_cast<float>(month_minutes));
    // At zero utilisation three quarters of the month stand in, 7200 of 9600 minutes, so that the
    // rate still has a divisor.
    if (available == 0) available = hold_i32_from(static_cast<float>(month_minutes) * 0.75f);
    const int16_t active = m_production.count_active_units();
    if (available == 0 || active <= 0) return 0;
    // One amount is widened to 64 bits first, so the addition itself cannot overflow.
    const float rate = static_cast<float>(oe_with_overtime(hold_i32(int64_t{direct_labor_monthly} + production_expenses_monthly))) /
                       (static_cast<float>(available) * static_cast<float>(active));
    float value = 0.0f;
    // Withdrawn products are not skipped: what is in process still carries its labour.
    each_product(m_marketing, [&](int16_t f, int16_t p) {
        value += static_cast<float>(m_production.quantity_in_process(f, p)) *
                 static_cast<float>(m_production.get_product_process_time(f, p)) * rate;
    });
    return hold_i32_from(value);
}

// Counts only material already in process, not the stock in store, and adds its labour. roll_year
// subtracts wip_added_value again to get the material part.
int32_t FinanceModel::raw_and_wip_value() const {
    float value = 0.0f;
    each_material(m_purchasing, [&](int16_t f, int16_t m) {
        value += static_cast<float>(m_purchasing.material_units_in_wip(f, m)) * m_purchasing.material_average_cost(f, m);
    });
    return hold_i32_from(value + static_cast<float>(wip_added_value()));
}

// Material cost only, without added value; withdrawn products count too, and export goods only
// where the line is active.
int32_t FinanceModel::total_inventory_value() const {
    float value = 0.0f;
    each_product(m_marketing, [&](int16_t f, int16_t p) {
        const float cost = m_marketing.get_product_material_cost(f, p);
        value += cost * static_cast<float>(m_marketing.get_stock(f, p));
        if (m_marketing.has_active_export_line(f, p))
            value += cost * static_cast<float>(m_marketing.get_export_stock(f, p) +
                                               m_marketing.export_units_in_transit(f, p));
    });
    each_material(m_purchasing, [&](int16_t f, int16_t m) {
        value += static_cast<float>(m_purchasing.material_stock(f, m) + m_purchasing.material_units_in_wip(f, m)) *
                 m_purchasing.material_average_cost(f, m);
    });
    return hold_i32_from(value);
}

// Opening quantities at the costs returned now, not at those of the opening day. Each item becomes
// a whole number before it is added, whereas total_inventory_value converts once at the end.
int32_t FinanceModel::initial_inventory_value() const {
    int32_t value = 0;
    each_product(m_marketing, [&](int16_t f, int16_t p) {
        add_held(value, hold_i32_from(static_cast<float>(m_marketing.initial_stock(f, p)) *
                                      m_marketing.get_product_material_cost(f, p)));
    });
    each_material(m_purchasing, [&](int16_t f, int16_t m) {
        add_held(value, hold_i32_from(static_cast<float>(m_purchasing.material_initial_stock(f, m)) *
                                      m_purchasing.material_average_cost(f, m)));
    });
    return value;
}

// The material cost comes from Production here, while the stock values above ask Marketing for it.
float FinanceModel::unit_standard_cost(int16_t family, int16_t product) const {
    return m_production.get_product_material_cost(family, product) + m_marketing.get_unit_operating_cost(family, product) +
           m_marketing.get_unit_overhead_cost(family, product);
}
