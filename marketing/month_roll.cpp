// The month roll of the products' counters and series: delivery performance, units, sales,
// red days and daily averages, then the smoothing of the monthly demand; and the expected
// demand of the coming month.
#include "marketing/marketing_model.h"
#include "core/number_casts.h"

namespace {

// Drops the oldest entry and appends the newest.
template <class T, size_t N, class V>
void shift_in(T (&series)[N], V newest) {
    // Runs upwards so that each entry is read before it is overwritten: 1, 2, 3 with 4 appended
    // becomes 2, 3, 4.
    for (size_t i = 0; i + 1 < N; ++i) series[i] = series[i + 1];
    series[N - 1] = static_cast<T>(newest);
}

// A zero or negative divisor gives 0, so a month without sales or working days does not divide by
// zero.
float ratio_of(float numerator, float divisor) { return divisor > 0 ? numerator / divisor : 0.0f; }

}  // namespace

// The order matters. Delivery performance reads month_sales_value and month_lost_units, which the
// sales and units steps clear. The averages and the smoothing read the last_month figures that the
// units step has just filled.
void MarketingModel::roll_marketing_month() {
    roll_delivery_performance();
    roll_month_units();
    roll_month_sales();
    roll_month_red_days();
    roll_month_averages();
    smooth_monthly_sales();
}

void MarketingModel::roll_delivery_performance() {
    // The company total starts from get_total_late_value, so the loop adds only the month's late
    // value and the contracts' late value, not get_late_value.
    float company_late = static_cast<float>(get_total_late_value());
    float company_due = 0;
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct& p) {
        float lateness = static_cast<float>(get_late_value(f, pi)) + static_cast<float>(p.month_late_value) +
                         static_cast<float>(get_product_contract_late_value(f, pi));
        int32_t late_units = get_open_order_units(f, pi) + month_lost_units[f][pi] + get_loaded_contract_units(f, pi);
        // What was due is the open, lost and contract units at today's price plus what was sold in
        // the month. With 20 such units at 50 and sales of 4000 it is 5000; a lateness of 500 then
        // gives a ratio of 0.1.
        float due = static_cast<float>(late_units * p.price) + static_cast<float>(p.month_sales_value);
        company_late += static_cast<float>(p.month_late_value) + static_cast<float>(get_product_contract_late_value(f, pi));
        company_due += due;
        float ratio = ratio_of(lateness, due);
        p.last_ddp = ratio;
        shift_in(p.ddp_history, ratio);
        p.ddp_measure = get_delivery_measure(f, pi);
        p.last_month_late_value = truncate_to_i32(lateness);
        // Cleared only now, since both the product's lateness and the company total above have
        // taken it in.
        p.month_late_value = 0;
        draw_cell(f, pi, CELL_REPUTATION);
        apply_ddp_to_rates(f, pi);
        draw_cell(f, pi, CELL_DEMAND);
    });
    roll_customers_month();
    // The ratio of the sums, not the mean of the products' ratios, so a product weighs by the
    // value it had due.
    m_shell.add_reputation_ratio(ratio_of(company_late, company_due));
    late_cost = 0;
}

void MarketingModel::roll_month_units() {
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct& p) {
        // Each counter is copied to its last_month field before it is zeroed; the series below
        // therefore take the last_month fields, as the counters are already 0 by then.
        p.last_month_units_shipped = p.month_units_shipped;
        p.last_month_client_units = p.month_client_units;
        p.last_month_customer_units = p.month_customer_units;
        p.last_month_ordered_units = p.month_ordered_units;
        last_month_lost_order_units[f][pi] = month_lost_order_units[f][pi];
        p.month_units_shipped = p.month_client_units = p.month_customer_units = 0;
        p.month_ordered_units = 0;
        month_lost_order_units[f][pi] = 0;
        p.month_on_time_units = 0;
        month_lost_units[f][pi] = 0;
        shift_in(p.units_series, p.last_month_units_shipped);
        shift_in(p.ordered_units_series, p.last_month_ordered_units);
        shift_in(lost_units_history[f][pi], last_month_lost_order_units[f][pi]);
    });
}

void MarketingModel::roll_month_sales() {
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct& p) {
        p.last_month_sales_value = p.month_sales_value;
        p.last_month_client_sales = p.month_client_sales;
        p.last_month_customer_sales = p.month_customer_sales;
        p.month_sales_value = p.month_client_sales = p.month_customer_sales = 0;
        shift_in(p.month_sales_series, p.last_month_sales_value);
        shift_in(p.client_sales_series, p.last_month_client_sales);
        shift_in(p.customer_sales_series, p.last_month_customer_sales);
        // Sales less the material cost that shipments have added up over the month: sales of 9000
        // with material of 3500 enter 5500. The cost may be cleared only after this.
        shift_in(p.throughput_series, static_cast<float>(p.last_month_sales_value) - month_material_cost[f][pi]);
        month_material_cost[f][pi] = 0;
    });
    for (int16_t c = 0; c < customer_count; ++c) customers[c].month_delivered_value = 0;
    last_month_sales = month_sales;
    month_sales = 0;
}

void MarketingModel::roll_month_red_days() {
    for_each_active_product([&](int16_t, int16_t, MrkProduct& p) {
        // The fraction is saved before the reset, and the series takes the saved value.
        p.last_red_fraction = p.red_fraction;
        p.red_fraction = 0;
        p.red_days = 0;
        shift_in(p.red_series, p.last_red_fraction);
    });
}

void MarketingModel::roll_month_averages() {
    float days = m_clock.working_days_last_month();
    for_each_active_product([&](int16_t, int16_t, MrkProduct& p) {
        p.avg_daily_units = ratio_of(p.last_month_units_shipped, days);
        p.avg_daily_client_units = ratio_of(p.last_month_client_units, days);
    });
}

// Moves the smoothed demand part of the way towards last month's client units. From 100, with 140
// units shipped and a smoothing of 0.25, it goes to 100 + 40 * 0.25 = 110. The earlier value is
// kept in prev_smoothed_demand first.
void MarketingModel::smooth_monthly_sales() {
    for_each_active_product([&](int16_t, int16_t, MrkProduct& p) {
        p.prev_smoothed_demand = p.smoothed_demand;
        int32_t smoothed = truncate_to_i32(static_cast<float>(p.smoothed_demand) +
                                           static_cast<float>(p.last_month_client_units - p.smoothed_demand) *
                                               smoothing);
        // Only make-to-order mode holds the result at 0 or above; in the other modes a negative
        // value is stored.
        if (link_mode == MODE_MAKE_TO_ORDER && smoothed < 0) smoothed = 0;
        p.smoothed_demand = wrap_i16(smoothed);
    });
}

void MarketingModel::compute_expected_demand() {
    int16_t month_days_ahead = m_clock.working_days_per_month();
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct& p) {
        // While the minute counter is 0 the previous expectation is left as it was, so computing
        // at that point does not overwrite it.
        if (m_clock.minute_counter() > 0) p.prev_expected_demand = p.expected_demand;
        // With a long lead time the backlog is spread evenly over it and the month takes its
        // share. The division is done first and in whole units: a backlog of 130 over 20 days
        // gives 6 a day, so 126 for 21 days. The limit of 20 also rules out dividing by zero.
        if (link_mode == MODE_MAKE_TO_ORDER && p.qlt >= 20) {
            p.expected_demand = wrap_i16(month_days_ahead * (p.client_backlog / p.qlt));
        } else {
            // Needed only as an argument of the call; its value is not used afterwards.
            int16_t due = INT16_MAX;
            int32_t contracts = get_contract_window_demand(m_clock.now(), month_days_ahead, f, pi, nullptr, due, 0);
            int32_t orders = truncate_to_i32(get_expected_orders(f, pi, month_days_ahead));
            // Otherwise the whole backlog counts, with the contracts in the window and the orders
            // still expected added to it.
            p.expected_demand = wrap_i16(p.client_backlog + contracts + orders);
        }
    });
}
