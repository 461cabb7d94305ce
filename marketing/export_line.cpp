// The export market's lines: their warehouses, the adding of a line and its start, the month
// step that opens it and moves its demand, its month and year rolls, and what its box shows.
#include <algorithm>
#include <cstdio>

#include "core/calendar.h"
#include "core/fatal.h"
#include "core/number_casts.h"
#include "marketing/marketing_model.h"

namespace {

// A lot younger than this many days takes more units instead of a new lot beside it.
constexpr int16_t kLotMergeDays = 7;
constexpr int16_t kExportItemClass = 2;

int16_t add_i16(int16_t a, int32_t b) { return wrap_i16(a + b); }

}  // namespace

// Null when the slot does not exist or the product has no export line, so callers test the result
// unless exp_line_active has already confirmed it.
MrkExportLine* MarketingModel::export_line(int16_t family, int16_t product_index) {
    if (!find_product_slot(family, product_index)) return nullptr;
    auto& line = product(family, product_index).export_line;
    return line ? &*line : nullptr;
}

const MrkExportLine* MarketingModel::export_line(int16_t family, int16_t product_index) const {
    if (!find_product_slot(family, product_index)) return nullptr;
    const auto& line = product(family, product_index).export_line;
    return line ? &*line : nullptr;
}

// True only in the last state of the path EXPORT_DEFINED, EXPORT_ADDED, EXPORT_SHIPPED,
// EXPORT_ACTIVE. A line that has shipped but not yet opened is not active.
int16_t MarketingModel::exp_line_active(int16_t family, int16_t product_index) const {
    const MrkExportLine* line = export_line(family, product_index);
    return line && line->line_state == EXPORT_ACTIVE ? 1 : 0;
}

// Looks at the flag set by add_export_line, not at the line's state, so a line counts from the
// moment it is added.
int16_t MarketingModel::has_export_line() const {
    int16_t any = 0;
    for_each_active_product([&](int16_t, int16_t, const MrkProduct& p) { any |= p.has_export_line ? 1 : 0; });
    return any;
}

int16_t MarketingModel::any_export_line_active() const {
    int16_t any = 0;
    for_each_active_product([&](int16_t f, int16_t pi, const MrkProduct&) { any |= exp_line_active(f, pi); });
    return any;
}

// Gives 0 for a line that is not active, even when its lots already hold units that arrived before
// the opening.
int16_t MarketingModel::get_export_stock(int16_t family, int16_t product_index) const {
    if (!exp_line_active(family, product_index)) return 0;
    int32_t units = 0;
    for (const MrkLot& lot : export_line(family, product_index)->lots) units += lot.units;
    return wrap_i16(units);
}

void MarketingModel::exp_append_inventory(int16_t family, int16_t product_index, int16_t units) {
    MrkExportLine* line = export_line(family, product_index);
    if (!line) return;
    const SimTime today = m_clock.now();
    if (!line->lots.empty() && days_between(today, line->lots.back().received) < kLotMergeDays) {
        // The lot keeps its first received date, so units added on its day 5 expire together with
        // the older ones.
        line->lots.back().units = add_i16(line->lots.back().units, units);
        return;
    }
    // New lots go to the end, which keeps the list oldest first for exp_remove_inventory.
    line->lots.push_back(MrkLot{units, today});
}

// Takes from the oldest lots first. With lots of 30 and 50, removing 40 erases the first and
// leaves 40 in the second. Units asked for beyond the stock are dropped without notice.
void MarketingModel::exp_remove_inventory(int16_t family, int16_t product_index, int16_t units) {
    MrkExportLine* line = export_line(family, product_index);
    if (!line) return;
    int16_t left = units;
    while (left > 0 && !line->lots.empty()) {
        MrkLot& oldest = line->lots.front();
        // A lot that is used up exactly goes on to the erase, so no empty lot stays behind.
        if (oldest.units > left) {
            oldest.units = static_cast<int16_t>(oldest.units - left);
            return;
        }
        left = static_cast<int16_t>(left - oldest.units);
        line->lots.erase(line->lots.begin());
    }
}

// The sign chooses the direction: positive units arrive, negative units leave, and zero changes
// nothing.
void MarketingModel::exp_update_inventory(int16_t family, int16_t product_index, int16_t units) {
    if (units > 0) exp_append_inventory(family, product_index, units);
    if (units < 0) exp_remove_inventory(family, product_index, static_cast<int16_t>(-units));
}

// The first day of the month at 8:00, opening_months ahead of the current month.
SimTime MarketingModel::export_opening_date(int16_t family, int16_t product_index) const {
    const MrkExportLine* line = export_line(family, product_index);
    const SimTime now = m_clock.now();
    SimTime opening{now.year, now.month, 1, 8, 0};
    // Months are counted from 0 so that the division carries into the year: November with
    // opening_months 3 gives 10 + 3 = 13, which is one year on and month 2.
    const int32_t months = now.month - 1 + (line ? line->opening_months : 0);
    opening.year = static_cast<int16_t>(now.year + months / 12);
    opening.month = static_cast<int16_t>(months % 12 + 1);
    return opening;
}

// Needs opening_date to be set already. The search begins today, so a line whose lead time is
// longer than the time left starts at once.
void MarketingModel::find_export_start_date(int16_t family, int16_t product_index) {
    MrkExportLine* line = export_line(family, product_index);
    if (!line) return;
    // The guard ends the search after 2000 steps, and the day reached by then is used.
    SimTime day = m_clock.now();
    // The first day whose first shipment, lead_days ahead, does not arrive before the opening.
    for (int guard = 0; guard < 2000; ++guard) {
        if (compare_dates(m_clock.add_working_days(day, line->lead_days), line->opening_date) != 0) break;
        day = m_clock.add_working_days(day, 1);
    }
    line->start_date = day;
}

// Moves a defined line to EXPORT_ADDED and fixes its dates; the goods follow when exp_daily_start
// reaches the start date. Returns 0 and changes nothing if the line is missing, was added before,
// or its product is withdrawn.
int16_t MarketingModel::add_export_line(int16_t family, int16_t product_index) {
    MrkExportLine* line = export_line(family, product_index);
    if (!line || line->line_state != EXPORT_DEFINED || product(family, product_index).withdrawn) return 0;
    // Must be asked before has_export_line is set below, or the setup cost would never be charged.
    const bool first = has_export_line() == 0;
    line->opening_date = export_opening_date(family, product_index);
    line->line_state = EXPORT_ADDED;
    find_export_start_date(family, product_index);
    if (first) {
        // The company's first line pays the setup of the export business.
        m_finance.post_cash(-line->setup_cost, 0);
        m_finance.add_marketing_expense_total(line->setup_cost);
        m_finance.add_marketing_expense_year(line->setup_cost);
        m_finance.add_expenses_paid_total(line->setup_cost);
        m_finance.add_expenses_paid_year(line->setup_cost);
    }
    product(family, product_index).has_export_line = 1;
    if (m_display) m_display->show_export_tabs(family, product_index);
    return 1;
}

void MarketingModel::exp_add_export_line(int16_t family, int16_t product_index) {
    MrkExportLine* line = export_line(family, product_index);
    if (!line) return;
    product(family, product_index).export_started = 1;
    line->lots.clear();
    line->has_lot_list = 1;
}

// Sends as much of a full max_level as home can give and records the rest as shortfall. The line
// moves to EXPORT_SHIPPED even when nothing could be sent, so this is not tried again.
void MarketingModel::exp_first_shipment(int16_t family, int16_t product_index) {
    MrkExportLine* line = export_line(family, product_index);
    if (!line) return;
    line->to_send = line->max_level;
    // In make-to-order mode exp_need is 0 for a line that is not yet active, so nothing is sent
    // here and the whole max_level becomes shortfall.
    const int16_t available = exp_available_to_send(family, product_index);
    if (available < line->to_send) line->shortfall = static_cast<int16_t>(line->to_send - available);
    if (available > 0) exp_send(family, product_index, available);
    line->line_state = EXPORT_SHIPPED;
}

// The factors are percentages applied to the running rate, not to a fixed base: 1000 orders at 110
// become 1100, and a following 90 makes them 990.
void MarketingModel::exp_apply_monthly_factor() {
    const int16_t month = m_clock.now().month;
    if (month < 1 || month > 12) return;
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct&) {
        if (!exp_line_active(f, pi)) return;
        MrkExportLine& line = *export_line(f, pi);
        line.annual_orders *= line.monthly_factors[month - 1] / 100.0f;
    });
}

// Opens the shipped lines whose opening date has come. A line still in EXPORT_ADDED is passed
// over, even if its date has been reached.
void MarketingModel::exp_open_line() {
    const SimTime now = m_clock.now();
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct&) {
        MrkExportLine* line = export_line(f, pi);
        if (line && line->line_state == EXPORT_SHIPPED && compare_dates(line->opening_date, now) != 2)
            line->line_state = EXPORT_ACTIVE;
    });
}

// The factor comes first, so a line that opens in this step keeps its defined order rate for its
// first month.
void MarketingModel::exp_month_step() {
    exp_apply_monthly_factor();
    exp_open_line();
}

// exp_delivery_roll must run before exp_sales_roll, which clears the month_sales_value that the
// delivery ratio divides by.
void MarketingModel::exp_month_rolls() {
    exp_delivery_roll();
    exp_sales_roll();
    exp_red_roll();
}

// Rates the month's lateness against its trade. An open order of 10 units at 50, 2 days late,
// gives late 1000; with sales of 4500 and the line's price also 50, worth is 5000 and the ratio
// 0.2. Long delays can push the ratio above 1.
void MarketingModel::exp_delivery_roll() {
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct&) {
        if (!exp_line_active(f, pi)) return;
        MrkExportLine& line = *export_line(f, pi);
        const int32_t late = exp_late_value(f, pi) + line.month_late_value;
        const int32_t worth = exp_late_units(f, pi) * line.price + line.month_sales_value;
        const float ratio = worth > 0 ? static_cast<float>(late) / static_cast<float>(worth) : 0.0f;
        line.last_ratio = ratio;
        // Moves the oldest value to the end, where the next line overwrites it with this month's.
        std::rotate(line.ratio_history, line.ratio_history + 1, line.ratio_history + 6);
        line.ratio_history[5] = ratio;
        float weighted = 0;
        for (int k = 0; k < 6; ++k) weighted += line.ratio_history[k] * static_cast<float>(k + 1);
        // The weights run from 1 for the oldest month to 6 for the newest and add up to 21. A
        // ratio of 0.42 in the newest month alone gives 6 * 0.42 / 21 = 0.12.
        line.dissatisfaction = weighted / 21.0f;
        line.month_late_value = 0;
        get_ddp_factor("DDP", line.dissatisfaction, line.annual_orders);
    });
}

// Saves the month's figures as last month's before clearing them; the sales value also enters the
// twelve-month history, newest last, which the sales graph reads.
void MarketingModel::exp_sales_roll() {
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct&) {
        if (!exp_line_active(f, pi)) return;
        MrkExportLine& line = *export_line(f, pi);
        line.last_month_sales_value = line.month_sales_value;
        std::rotate(line.sales_history, line.sales_history + 1, line.sales_history + 12);
        line.sales_history[11] = static_cast<float>(line.month_sales_value);
        line.month_sales_value = 0;
        line.last_month_units_shipped = line.month_units_shipped;
        line.last_month_on_time_units = line.month_on_time_units;
        line.month_units_shipped = 0;
        line.month_on_time_units = 0;
    });
}

// Uses the fraction left by the last exp_count_red_days of the month, so it has to run before a
// day of the new month is counted.
void MarketingModel::exp_red_roll() {
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct&) {
        if (!exp_line_active(f, pi)) return;
        MrkExportLine& line = *export_line(f, pi);
        line.last_red_fraction = line.red_fraction;
        std::rotate(line.red_history, line.red_history + 1, line.red_history + 6);
        line.red_history[5] = line.red_fraction;
        line.red_fraction = 0;
        line.red_days = 0;
    });
}

// Lines of products being phased out, and lines not active, are skipped and keep their year
// figures.
void MarketingModel::exp_year_roll() {
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct& p) {
        if (p.phasing_out || !exp_line_active(f, pi)) return;
        MrkExportLine& line = *export_line(f, pi);
        line.year_shelf_losses = 0;
        line.last_year_units_shipped = line.year_units_shipped;
        line.last_year_sales_value = line.year_sales_value;
        line.year_units_shipped = 0;
        line.year_sales_value = 0;
    });
}

// An index outside the open orders gives 0, the same as an order worth nothing.
int32_t MarketingModel::exp_order_value(int16_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= exp_open_orders.size()) return 0;
    const MrkOpenOrder& o = exp_open_orders[static_cast<size_t>(index)];
    return o.units * o.order_price;
}

int16_t MarketingModel::exp_order_days_late(int16_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= exp_open_orders.size()) return 0;
    return exp_open_orders[static_cast<size_t>(index)].days_late;
}

// Each late order counts its units once, however many days it is late; exp_late_value is the one
// that weights by days.
int16_t MarketingModel::exp_late_units(int16_t family, int16_t product_index) const {
    int32_t units = 0;
    for (const MrkOpenOrder& o : exp_open_orders)
        if (o.family == family && o.product == product_index && o.days_late > 0) units += o.units;
    return wrap_i16(units);
}

int32_t MarketingModel::exp_late_value(int16_t family, int16_t product_index) const {
    int32_t value = 0;
    // No test for lateness is needed, since an order with days_late 0 adds nothing.
    for (const MrkOpenOrder& o : exp_open_orders)
        if (o.family == family && o.product == product_index) value += o.days_late * o.units * o.order_price;
    return value;
}

// The same stock position as in exp_compute_to_send, but worked out from the present figures
// rather than the stored to_send. Above the order level the need is 0; at or below it, the gap up
// to max_level.
int32_t MarketingModel::exp_need(int16_t family, int16_t product_index) const {
    if (!exp_line_active(family, product_index)) return 0;
    const MrkExportLine& line = *export_line(family, product_index);
    const int32_t c = get_export_stock(family, product_index) + line.in_transit - line.backlog;
    return c <= line.order_level ? line.max_level - c : 0;
}

// Spreads the product's smoothed monthly demand evenly over the working days: 200 a month with 20
// working days gives 50 for 5 days. The fraction is cut off.
int32_t MarketingModel::get_export_expected_orders(int16_t family, int16_t product_index, int16_t days) const {
    const int16_t w = m_clock.working_days_per_month();
    if (w < 1) return 0;
    return truncate_to_i32(static_cast<float>(product(family, product_index).smoothed_demand) /
                           static_cast<float>(w) * static_cast<float>(days));
}

// Turns each recorded shortfall into a production order for stock. Lines that are not yet active
// are included, so what the first shipment lacked is ordered too.
void MarketingModel::exp_order_shortfalls() {
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct&) {
        MrkExportLine* line = export_line(f, pi);
        if (!line || line->shortfall <= 0) return;
        m_production.add_order(f, pi, line->shortfall, ORDER_FOR_STOCK, kExportItemClass, line->due_days);
        // Cleared so that the next call does not order the same shortage again.
        line->shortfall = 0;
    });
}

// A product without an export line gets the default figures.
ExportBoxFigures MarketingModel::export_box_figures(int16_t family, int16_t product_index) const {
    ExportBoxFigures figures;
    const MrkExportLine* line = export_line(family, product_index);
    if (!line) return figures;
    figures.stock = get_export_stock(family, product_index);
    figures.backlog = line->backlog;
    figures.service_percent = line->service_percent;
    figures.dissatisfaction = line->dissatisfaction;
    figures.colour_state = line->stock_state;
    figures.transports = line->in_transit;
    // Summed from the order table itself, while the backlog above is the counter kept on the line.
    int32_t orders = 0;
    for (const MrkOpenOrder& o : exp_open_orders)
        if (o.family == family && o.product == product_index) orders += o.units;
    figures.orders = wrap_i16(orders);
    return figures;
}

// Entry 0 adds up all lines, and any other entry picks one product by its position, counted from 1
// through the families in order. With three products in the first family, entry 5 is the second
// product of the second.
void MarketingModel::sales_graph_export_series(int16_t entry, float exported[12]) const {
    for (int i = 0; i < 12; ++i) exported[i] = 0;
    int16_t ordinal = 0;
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) {
            // Counted before the test for a line, so products without one still take up a number.
            ++ordinal;
            if (entry != 0 && entry != ordinal) continue;
            const MrkExportLine* line = export_line(f, pi);
            if (!line) continue;
            for (int i = 0; i < 12; ++i) exported[i] += line->sales_history[i];
        }
    }
}

void MarketingModel::dlg_export_edit_of_params() { not_implemented("dlg_export_edit_of_params"); }
