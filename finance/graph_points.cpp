// What the finance graphs draw: every working day the summary figures, on the first working
// day of a month the year's profit so far and the due-date performance.
#include <cmath>

#include "core/number_casts.h"
#include "finance/finance_model.h"

int32_t FinanceModel::daily_operating_expense() const {
    const int32_t monthly =
        hold_i32(int64_t{oe_with_overtime(hold_i32(int64_t{direct_labor_monthly} + production_expenses_monthly))} +
                 marketing_fixed_monthly + management_monthly);
    const int16_t days = m_clock.working_days_per_month();
    int32_t oe = days > 0 ? monthly / days : 0;
    add_held(oe, hold_i32_from((building_value * 0.04 + machine_value * 0.1) / 365));
    // Interest earned on cash is counted as a cost too.
    if (cash > 0)
        add_held(oe, hold_i32_from(interest_rate_on_cash / 100 * static_cast<float>(cash)));
    else
        add_held(oe, hold_i32_from(-(interest_rate_on_overdraft / 100 * static_cast<float>(cash))));
    return oe;
}

std::array<double, 7> FinanceModel::summary_graph_values() const {
    return {
        static_cast<double>(cash),
        static_cast<double>(m_marketing.today_sales_value()),
        static_cast<double>(m_marketing.open_orders_value()),
        static_cast<double>(m_marketing.today_throughput()),
        static_cast<double>(raw_and_wip_value()) - wip_added_value(),
        static_cast<double>(total_inventory_value()),
        static_cast<double>(daily_operating_expense()),
    };
}

void FinanceModel::add_summary_graph_points() {
    if (m_graphs) m_graphs->add_summary_points(summary_graph_values());
}

void FinanceModel::add_profit_graph_points() {
    if (!m_graphs) return;
    const int32_t profit = compute_profit(m_clock.is_new_year() ? REPORT_LAST_YEAR : REPORT_CURRENT_YEAR, 1);
    m_graphs->add_profit_points(profit, std::trunc(m_shell.reputation_percent()));
}
