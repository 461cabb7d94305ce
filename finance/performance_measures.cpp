// The company measured the throughput way (throughput, operating expense, assets) and by
// economic value added: the year's net profit less a charge on the capital employed.
#include "core/number_casts.h"
#include "finance/finance_model.h"

// Material cost is summed product by product over the families and taken from total sales in one
// step; the result is held within 32 bits.
int32_t FinanceModel::compute_throughput() const {
    float material = 0.0f;
    const int16_t families = m_marketing.family_count();
    for (int16_t f = 0; f < families; ++f) {
        const int16_t products = m_marketing.product_count(f);
        for (int16_t p = 0; p < products; ++p)
            if (!m_marketing.is_product_withdrawn(f, p)) material += m_marketing.material_cost_of_units_sold(f, p);
    }
    return hold_i32_from(static_cast<float>(m_marketing.total_sales()) - material);
}

float FinanceModel::unit_throughput(int16_t family, int16_t product) const {
    return static_cast<float>(m_marketing.current_price(family, product)) -
           m_production.get_product_material_cost(family, product);
}

// Interest earned lowers the expense here, whereas daily_operating_expense() adds it as a cost.
int32_t FinanceModel::compute_operating_expense() const {
    return hold_i32_from(static_cast<float>(expenses_paid_total) + interest_charge_total - interest_earned_total +
                         static_cast<float>(expired_inventory_total) + static_cast<float>(depreciation_total));
}

// Cash is included, so an overdraft, being negative, lowers the capital.
int32_t FinanceModel::capital_employed() const {
    return hold_i32(int64_t{building_value} + machine_value + total_inventory_value() + cash - depreciation_total);
}

// The finished months of the year: 2 in March. In month 1 it is the whole year before, 12, or just
// the months passed if this is the first new year.
int16_t FinanceModel::charge_months() const {
    if (m_clock.month_of_year() == 1) return m_clock.new_years_passed() == 1 ? m_clock.months_passed() : 12;
    return static_cast<int16_t>(m_clock.month_of_year() - 1);
}

// capital_rate is a yearly fraction, not a percentage: 0.12 over 3 months gives 0.03, a charge of
// 30,000 on 1,000,000.
float FinanceModel::capital_charge_rate() const {
    return static_cast<float>(charge_months()) * capital_rate / 12.0f;
}

int32_t FinanceModel::capital_charge() const {
    return hold_i32_from(static_cast<float>(capital_employed()) * capital_charge_rate());
}

// Negative capital makes the charge negative, which raises the result.
int32_t FinanceModel::compute_eva() { return hold_i32(int64_t{net_profit} - capital_charge()); }
