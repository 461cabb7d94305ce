// Added value of one finished unit: the product's share of a month's labour and production
// expenses over the machine time the month offers, per active unit.
#include "core/number_casts.h"
#include "finance/finance_model.h"

// The 16-hour mode counts 8 hours a day here as everywhere the monthly rates are spread.
int32_t FinanceModel::unit_added_value(int16_t family, int16_t product) const {
    const int32_t month_minutes = m_clock.working_days_per_month() * m_clock.working_hours_per_day() * 60;
    const int32_t available = hold_i32_from(static_cast<float>(month_minutes) * machine_work_percent);
    const int16_t active = m_production.count_active_units();
    if (available == 0 || active <= 0) return 0;
    const float share =
        static_cast<float>(m_production.get_product_process_time(family, product)) / static_cast<float>(available);
    const float value =
        static_cast<float>(oe_with_overtime(hold_i32(int64_t{production_expenses_monthly} + direct_labor_monthly))) * share;
    return hold_i32_from(value / static_cast<float>(active));
}
