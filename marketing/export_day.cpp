// The export market's day: lines started on their start day, transports arriving, orders
// shipped from the export warehouses, new orders, and the warehouses refilled from home.
#include <algorithm>

#include "core/calendar.h"
#include "core/fatal.h"
#include "core/number_casts.h"
#include "core/random_tables.h"
#include "marketing/marketing_model.h"
#include "plat/random.h"

namespace {

// The chances for a new order that a line gets each day, and so its daily maximum. The threshold
// in exp_receive_orders divides by the same number as a literal, so both must change together.
constexpr int kArrivalDraws = 100;
constexpr float kWorkingDaysPerYear = 260.0f;
constexpr float kRandomScale = 32767.0f;
constexpr char kOrderSizeTable[] = "OPEN_ORDER_UNITS";

int16_t add_i16(int16_t a, int32_t b) { return wrap_i16(a + b); }

// Whether the day of `date` is not after the day of `today`, whatever the time of day.
bool day_reached(const SimTime& date, const SimTime& today) {
    // Hour and minute are zeroed on both sides, so a start date of 8:00 already counts as reached
    // at 7:00 that day. compare_dates gives 2 when its first date is the later one.
    const SimTime a{date.year, date.month, date.day, 0, 0};
    const SimTime b{today.year, today.month, today.day, 0, 0};
    return compare_dates(a, b) != 2;
}

}  // namespace

// Starts the lines that are due, then books arrivals before shipping so that goods arriving today
// can fill today's orders. The service figure comes last because it counts what was just shipped.
void MarketingModel::exp_daily_start() {
    const SimTime now = m_clock.now();
    // A line starts at the first day step on or after its start day.
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct&) {
        MrkExportLine* line = export_line(f, pi);
        // The EXPORT_ADDED test makes the start happen once, as exp_first_shipment moves the line
        // on to EXPORT_SHIPPED.
        if (!line || line->line_state != EXPORT_ADDED || !day_reached(line->start_date, now)) return;
        exp_add_export_line(f, pi);
        exp_update_stock_states();
        draw_all_boxes();
        exp_first_shipment(f, pi);
    });
    // Until some line is active, transports that have already arrived wait in their table.
    if (!any_export_line_active()) return;
    exp_receive_transports();
    exp_ship_orders();
    exp_update_service();
}

// Each step feeds the next: new orders raise the backlog, the backlog sets to_send, exp_dispatch
// ships against it, and the red days are counted from the fresh stock states.
void MarketingModel::exp_daily_end() {
    if (!any_export_line_active()) return;
    exp_receive_orders();
    exp_compute_to_send();
    exp_dispatch();
    exp_update_stock_states();
    exp_count_red_days();
}

void MarketingModel::exp_receive_transports() {
    const SimTime now = m_clock.now();
    for (size_t i = 0; i < exp_transport_orders.size();) {
        // A copy, because the entry is erased below while its family and product are still needed
        // for drawing.
        const MrkOpenOrder t = exp_transport_orders[i];
        // For a transport, ship_from holds the arrival date that exp_send worked out.
        if (compare_dates(t.ship_from, now) == 2) {
            ++i;
            continue;
        }
        // Units move from in_transit to the warehouse lots, so the sum of the two that
        // exp_compute_to_send uses does not change on arrival.
        exp_update_inventory(t.family, t.product, t.units);
        if (MrkExportLine* line = export_line(t.family, t.product))
            line->in_transit = add_i16(line->in_transit, -t.units);
        exp_transport_orders.erase(exp_transport_orders.begin() + static_cast<std::ptrdiff_t>(i));
        draw_cell(t.family, t.product, CELL_TRANSPORT);
        draw_cell(t.family, t.product, CELL_FINISHED_GOODS);
    }
}

// Goes through the orders in table order and ships each one whole or not at all. An order too
// large for the stock is passed over, and a smaller one behind it may still ship.
void MarketingModel::exp_ship_orders() {
    const SimTime now = m_clock.now();
    for (size_t i = 0; i < exp_open_orders.size();) {
        MrkOpenOrder& o = exp_open_orders[i];
        MrkExportLine* line = export_line(o.family, o.product);
        if (!line || compare_dates(o.ship_from, now) == 2) {
            ++i;
            continue;
        }
        if (get_export_stock(o.family, o.product) < o.units) {
            // A day is added only when the due date has passed and the stock is short, so
            // days_late counts the day steps an overdue order was held up.
            if (compare_dates(o.due_date, now) == 0) o.days_late = add_i16(o.days_late, 1);
            ++i;
            continue;
        }
        // Copied out because `o` refers into the vector and would no longer name this order after
        // the erase.
        const int16_t family = o.family, product_index = o.product;
        line->backlog = add_i16(line->backlog, -o.units);
        exp_update_inventory(family, product_index, static_cast<int16_t>(-o.units));
        const int32_t value = o.units * o.order_price;
        sales_total += value;
        month_sales += value;
        m_finance.add_sales_year(value);
        line->sales_value += value;
        line->month_sales_value += value;
        line->year_sales_value += value;
        m_finance.post_cash(value, 1);
        line->units_shipped = add_i16(line->units_shipped, o.units);
        line->month_units_shipped = add_i16(line->month_units_shipped, o.units);
        line->year_units_shipped = add_i16(line->year_units_shipped, o.units);
        MrkProduct& p = product(family, product_index);
        const float cost = get_product_material_cost(family, product_index) * static_cast<float>(o.units);
        p.material_cost_shipped += cost;
        p.year_material_cost += cost;
        // Lateness is weighted by days: an order worth 1000 shipped 3 days late adds 3000. Only
        // orders with no late day count as on time.
        if (o.days_late > 0) {
            line->month_late_value += o.days_late * value;
            late_cost += o.days_late * value;
        } else {
            line->on_time_units = add_i16(line->on_time_units, o.units);
            line->month_on_time_units = add_i16(line->month_on_time_units, o.units);
        }
        // The index stays, since the next order moves into this place.
        exp_open_orders.erase(exp_open_orders.begin() + static_cast<std::ptrdiff_t>(i));
        draw_cell(family, product_index, CELL_EXPORT_ORDERS);
        draw_cell(family, product_index, CELL_FINISHED_GOODS);
    }
}

void MarketingModel::exp_update_service() {
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct&) {
        if (!exp_line_active(f, pi)) return;
        MrkExportLine& line = *export_line(f, pi);
        // Open late orders count as due beside the units shipped: 45 on time, 50 shipped and 10
        // still late give 4500 / 60 = 75 percent. With nothing due the service is 100.
        const int32_t due = line.month_units_shipped + exp_late_units(f, pi);
        line.service_percent = due < 1 ? int16_t{100} : wrap_i16(line.month_on_time_units * 100 / due);
        draw_cell(f, pi, CELL_ON_TIME);
    });
}

// Turns the yearly order rate into a chance per draw. With annual_orders 520, 520 / 260 is 2 a
// day, or 0.02 per draw, and the threshold is 655; each draw below it makes one order.
void MarketingModel::exp_receive_orders() {
    const SimTime today = m_clock.now();
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct& p) {
        if (p.phasing_out || !exp_line_active(f, pi)) return;
        MrkExportLine& line = *export_line(f, pi);
        // In 32 bits, so that a large market keeps its share of the draws.
        const int32_t threshold = truncate_to_i32(line.annual_orders / kWorkingDaysPerYear / 100.0f * kRandomScale);
        int32_t orders = 0;
        for (int d = 0; d < kArrivalDraws; ++d)
            if (plat::rand() < threshold) ++orders;
        for (int32_t k = 0; k < orders; ++k) {
            const float outcome = static_cast<float>(draw_random_outcome(kOrderSizeTable));
            const float size = outcome * line.order_size_factor / 10.0f + line.size_carry;
            const int32_t units = truncate_to_i32(size);
            // The fraction left over goes into the next order's size: at 3.5 units each, the first
            // order takes 3 and carries 0.5, and the second takes 4. It is kept even when the
            // order is then dropped.
            line.size_carry = size - static_cast<float>(units);
            if (units <= 0) continue;
            // A full table drops the order; the backlog stays as it was.
            if (!check_room(static_cast<int32_t>(exp_open_orders.size()), EXP_MAX_OPEN_ORDERS, "EXP_MAX_OPEN_ORDERS",
                            "exp_receive_orders"))
                continue;
            // The order may ship from the next working day on.
            exp_open_orders.push_back(MrkOpenOrder{today, m_clock.add_working_days(today, 1),
                                                   m_clock.add_working_days(today, static_cast<int16_t>(line.due_days - 1)),
                                                   f, pi, wrap_i16(units), line.price, line.due_days, 0});
            line.backlog = add_i16(line.backlog, units);
        }
        draw_cell(f, pi, CELL_EXPORT_ORDERS);
    });
}

void MarketingModel::exp_compute_to_send() {
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct&) {
        if (!exp_line_active(f, pi)) return;
        MrkExportLine& line = *export_line(f, pi);
        // Units on the way count as stock, or the same gap would be sent again each day until they
        // arrive. With stock 40, in transit 20 and backlog 30, c is 30; at order level 50 and
        // max_level 200, to_send becomes 170.
        const int32_t c = get_export_stock(f, pi) + line.in_transit - line.backlog;
        line.to_send = c > line.order_level ? int16_t{0} : wrap_i16(std::max<int32_t>(0, line.max_level - c));
    });
}

// Works in two passes, because the minimum shipment applies to all lines together and the total
// must be known before anything is sent.
void MarketingModel::exp_dispatch() {
    int16_t available[MAX_FAMILYS][MAX_PRODUCTS] = {};
    int32_t total = 0;
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct&) {
        if (!exp_line_active(f, pi)) return;
        MrkExportLine& line = *export_line(f, pi);
        available[f][pi] = exp_available_to_send(f, pi);
        // Recorded even if the shipment is then held back for size. exp_order_shortfalls later
        // orders these units and clears the figure.
        if (available[f][pi] < line.to_send) line.shortfall = static_cast<int16_t>(line.to_send - available[f][pi]);
        total += available[f][pi];
    });
    if (total < exp_min_shipment) return;
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct&) {
        if (exp_line_active(f, pi) && available[f][pi] > 0) exp_send(f, pi, available[f][pi]);
    });
}

void MarketingModel::exp_update_stock_states() {
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct&) {
        if (!exp_line_active(f, pi)) return;
        MrkExportLine& line = *export_line(f, pi);
        // Units in transit are left out here, unlike in exp_compute_to_send, so a line can be red
        // while its refill is on the way.
        const int32_t c = get_export_stock(f, pi) - line.backlog;
        line.stock_state = c > line.order_level ? STATE_GREEN : c > line.red_level ? STATE_YELLOW : STATE_RED;
        if (export_flag[f][pi]) draw_cell(f, pi, CELL_FINISHED_GOODS);
    });
}

void MarketingModel::exp_count_red_days() {
    const int16_t days = m_clock.working_days_this_month();
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct&) {
        if (!exp_line_active(f, pi)) return;
        MrkExportLine& line = *export_line(f, pi);
        if (line.stock_state == STATE_RED) line.red_days = add_i16(line.red_days, 1);
        // A month count of zero gives 0 instead of a division by zero.
        line.red_fraction = days > 0 ? static_cast<float>(line.red_days) / static_cast<float>(days) : 0.0f;
    });
}

// What the home warehouse can give the line today, at most what the line wants. In make-to-order
// mode the want is computed afresh by exp_need and committed units are held back; otherwise it is
// to_send, less a reserve for home.
int16_t MarketingModel::exp_available_to_send(int16_t family, int16_t product_index) const {
    const MrkExportLine* line = export_line(family, product_index);
    if (!line) return 0;
    const MrkProduct& p = product(family, product_index);
    if (link_mode == MODE_MAKE_TO_ORDER) {
        const int32_t need = exp_need(family, product_index);
        if (need == 0) return 0;
        const int32_t spare = std::max<int32_t>(0, p.stock - get_committed_units(family, product_index, p.qlt, 0));
        return wrap_i16(std::min(need, spare));
    }
    if (line->to_send <= 0) return line->to_send;
    // Mode 1 keeps the red level at home, mode 2 the order level, any other mode nothing. With
    // stock 100, red level 30 and to_send 90, mode 1 releases 70.
    const int16_t reserve = exp_reserve_mode == 1 ? p.red_level : exp_reserve_mode == 2 ? p.order_level : int16_t{0};
    const int32_t spare = reserve >= p.stock ? 0 : p.stock - reserve;
    return wrap_i16(std::min<int32_t>(line->to_send, spare));
}

void MarketingModel::exp_send(int16_t family, int16_t product_index, int16_t units) {
    MrkExportLine* line = export_line(family, product_index);
    if (!line || units <= 0) return;
    // A full table sends nothing today.
    if (!check_room(static_cast<int32_t>(exp_transport_orders.size()), EXP_MAX_TRANSPORT_ORDERS,
                    "EXP_MAX_TRANSPORT_ORDERS", "exp_send"))
        return;
    const SimTime today = m_clock.now();
    // The second date is the arrival, which exp_receive_transports reads as ship_from. A transport
    // has no due date, so that field stays empty.
    exp_transport_orders.push_back(MrkOpenOrder{today, m_clock.add_working_days(today, line->transport_days), SimTime{},
                                                family, product_index, units, line->price, 0, 0});
    line->in_transit = add_i16(line->in_transit, units);
    line->to_send = add_i16(line->to_send, -units);
    move_finished_units(family, product_index, static_cast<int16_t>(-units), 1);
    // In 32 bits: a large shipment must not wrap into a credit.
    const int32_t cost = line->transport_fixed_cost + int32_t{units} * line->transport_unit_cost;
    m_finance.post_cash(-cost, 0);
    m_finance.add_marketing_expense_total(cost);
    m_finance.add_marketing_expense_year(cost);
    m_finance.add_expenses_paid_total(cost);
    m_finance.add_expenses_paid_year(cost);
    draw_cell(family, product_index, CELL_TRANSPORT);
    draw_cell(family, product_index, CELL_FINISHED_GOODS);
}

// Removes at most one expired lot per line in a call, the first one found; further expired lots
// wait for later calls. Returns whether any lot was removed.
bool MarketingModel::expire_export_inventory() {
    const SimTime today = m_clock.now();
    bool any = false;
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) {
            // Cleared for every product before the checks, so a loss from an earlier call does not
            // linger on lines that are skipped.
            export_shelf_loss_today[f][pi] = 0;
            const MrkProduct& p = product(f, pi);
            if (p.withdrawn || !exp_line_active(f, pi)) continue;
            MrkExportLine& line = *export_line(f, pi);
            if (line.export_shelf_life == 0) continue;
            for (size_t i = 0; i < line.lots.size(); ++i) {
                const MrkLot lot = line.lots[i];
                if (days_between(today, lot.received) < line.export_shelf_life) continue;
                export_shelf_loss_today[f][pi] = lot.units;
                line.year_shelf_losses = add_i16(line.year_shelf_losses, lot.units);
                m_finance.add_inventory_loss(
                    truncate_to_i32(m_production.get_product_material_cost(f, pi) * static_cast<float>(lot.units)));
                line.lots.erase(line.lots.begin() + static_cast<std::ptrdiff_t>(i));
                any = true;
                // Needed after the erase, which shifts the lots under the running index; it also
                // lets the loss figure hold a single lot.
                break;
            }
        }
    }
    return any;
}
