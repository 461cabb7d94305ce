// The anonymous clients' open orders: daily arrival from each product's order rate and fixed
// demand, shipping from stock by the normal or the make-to-order rule, lateness and loss, and
// the lots written off when they outlive their shelf life.
#include "core/calendar.h"
#include "core/fatal.h"
#include "core/heap.h"
#include "core/random_tables.h"
#include "marketing/marketing_boxes.h"
#include "marketing/marketing_model.h"
#include "plat/random.h"
#include "core/number_casts.h"

namespace {

constexpr int kArrivalDraws = 100;
constexpr float kWorkingDaysPerYear = 260.0f;
constexpr float kRandomScale = 32767.0f;
constexpr char kOrderSizeTable[] = "OPEN_ORDER_UNITS";

// The sum is formed in 32 bits and only then brought back to 16, so the addition itself cannot
// overflow for unit counts.
int16_t add_i16(int16_t a, int32_t b) { return wrap_i16(a + b); }

}  // namespace

// Without a display the model still runs; drawing requests are simply dropped.
void MarketingModel::draw_cell(int16_t family, int16_t product_index, int16_t cell) {
    if (m_display) m_display->draw_product_cell(family, product_index, cell);
}

void MarketingModel::draw_all_boxes() {
    if (m_display) m_display->draw_all_boxes();
}

void MarketingModel::refresh_product_boxes() {
    for_each_active_product([this](int16_t f, int16_t pi, MrkProduct&) {
        update_on_time_percent(f, pi);
        draw_cell(f, pi, CELL_ON_TIME);
    });
}

// Books one day's new orders for each product on sale. Random arrivals and fixed demand are
// counted first, then each order is sized, possibly refused, and entered in the list, the supply
// table and the counters together. These must stay in step, because shipping and loss later
// subtract the same units from them.
void MarketingModel::load_open_orders() {
    if (m_shell.is_jobshop()) {
        load_jobshop_orders();
        return;
    }
    SimTime now = m_clock.now();
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) {
            MrkProduct& p = product(f, pi);
            // Cleared for every product, so that a product withdrawn since its last rejection
            // does not flash it again day after day.
            p.rejected_today = 0;
            // A withdrawn product takes no orders and draws nothing.
            if (p.withdrawn || is_awaiting_launch(f, pi)) continue;
            // Computed in 32 bits so that every rate gives its share of the draws.
            int32_t threshold = truncate_to_i32(p.order_rate / kWorkingDaysPerYear / 100.0f * kRandomScale);
            int32_t random_orders = 0;
            // Each draw is a small chance of one order, and a hundred draws add up to the daily
            // rate. An order rate of 520 a year is 2 a day, so 0.02 a draw and a threshold of 655;
            // on average 2 orders come, but the number varies from day to day.
            for (int d = 0; d < kArrivalDraws; ++d)
                if (plat::rand() < threshold) ++random_orders;
            int32_t fixed_orders = 0;
            if (fixed_demand[f][pi] > 0) {
                float daily = fixed_demand[f][pi] / kWorkingDaysPerYear;
                // The fraction of an order left over is carried to the next day. A fixed demand of
                // 390 a year is 1.5 a day: the first day gives 1 order and carries 0.5, the second
                // gives 2 and carries nothing.
                fixed_orders = truncate_to_i32(daily + fixed_demand_carry[f][pi]);
                fixed_demand_carry[f][pi] = daily + fixed_demand_carry[f][pi] - static_cast<float>(fixed_orders);
            }
            int32_t total = random_orders + fixed_orders;
            // The random orders come first in the count and get a drawn size; the fixed ones after
            // them take the average size as it is.
            for (int32_t k = 0; k < total; ++k) {
                int32_t size = p.avg_order_size;
                if (k < random_orders) {
                    float outcome = static_cast<float>(draw_random_outcome(kOrderSizeTable));
                    // The outcome counts in tenths of the average size: with an average of 25, an
                    // outcome of 5 gives 12.5, so 12 units are ordered and 0.5 is carried to the
                    // product's next random order.
                    float s = static_cast<float>(p.avg_order_size) / 10.0f * outcome;
                    size = truncate_to_i32(s + p.size_carry);
                    p.size_carry = s + p.size_carry - static_cast<float>(size);
                }
                // An order that comes to less than one unit is not placed; for a random one its
                // fraction is already in the carry and adds to the next.
                if (size < 1) continue;
                // Units already ordered count against the stock: with 50 in stock and 45 ordered,
                // an order for 10 is refused.
                if (p.qlt == 0 && link_mode == MODE_MAKE_TO_STOCK && size + p.num_units_ordered > p.stock) {
                    // Wanted at once and not in stock: the client goes elsewhere.
                    p.rejected_today = add_i16(p.rejected_today, size);
                    int32_t value = size * p.price;
                    p.month_late_value += value;
                    late_cost += value;
                    continue;
                }
                if (p.phasing_out) {
                    // An order above the remaining quota is dropped whole, not cut down, and a
                    // smaller one may still fit. From a quota of 30, an order of 20 leaves 10;
                    // then 15 is refused and 10 is taken.
                    if (size > phase_out_quota[f][pi]) continue;
                    phase_out_quota[f][pi] = add_i16(phase_out_quota[f][pi], -size);
                }
                MrkOpenOrder* order = heap_new<MrkOpenOrder>();
                if (!order) fatal_error("MAF load_open_orders.open_orders");
                order->ordered = now;
                // The normal rule passes over an order until this date, so one taken today does
                // not ship today.
                order->ship_from = m_clock.add_working_days(now, 1);
                order->due_date = m_clock.add_working_days(now, static_cast<int16_t>(p.qlt - 1));
                order->family = f;
                order->product = pi;
                order->units = wrap_i16(size);
                // The price is fixed when the order is taken; a later price change does not alter
                // what the shipment is worth.
                order->order_price = p.price;
                order->lead_time = p.qlt;
                order->days_late = 0;
                open_orders.Append(order);
                // The table starts at slot 0, so a lead time of 5 days goes to slot 4. Lead times
                // of 0 and 1 both go to slot 0.
                int16_t index = p.qlt > 0 ? static_cast<int16_t>(p.qlt - 1) : 0;
                if (index < p.supply_days_length)
                    p.supply_days[static_cast<size_t>(index)] = add_i16(p.supply_days[static_cast<size_t>(index)], size);
                else
                    marketing_error_box("supply table index over flow in load open orders");
                p.num_units_ordered = add_i16(p.num_units_ordered, size);
                p.client_backlog = add_i16(p.client_backlog, size);
                p.day_ordered_units = add_i16(p.day_ordered_units, size);
                p.month_ordered_units = add_i16(p.month_ordered_units, size);
            }
            if (total > 0) draw_cell(f, pi, CELL_FIRM_ORDERS);
        }
    }
}

// Counts products with a rejection, not units or orders. The count is set to 0 even when there is
// nothing to flash, and the beep sounds once however many there are.
void MarketingModel::flash_rejected_products() {
    reject_flash_count = 0;
    for (int16_t f = 0; f < family_count; ++f)
        for (int16_t pi = 0; pi < families[f].product_count; ++pi)
            if (product(f, pi).rejected_today > 0) ++reject_flash_count;
    if (reject_flash_count == 0) return;
    beep(0, 0);
    if (m_display) m_display->flash_rejects();
}

// Make-to-order mode has its own rule only while mto_shipping is 0; in all other cases the normal
// rule applies.
void MarketingModel::ship_open_orders() {
    if (link_mode == MODE_MAKE_TO_ORDER && mto_shipping == 0)
        supply_open_orders_to_order();
    else
        supply_open_orders_normal();
}

// Books the money, stock and statistics of one order shipped in full. It leaves the order list and
// the supply table alone: the caller adjusts the table and removes the order afterwards, since the
// order is still read here.
void MarketingModel::book_order_shipment(const MrkOpenOrder& order) {
    int16_t f = order.family;
    int16_t pi = order.product;
    MrkProduct& p = product(f, pi);
    int32_t value = static_cast<int32_t>(order.units) * order.order_price;
    // Without client credit the money counts as received at once. With credit it is posted with 1
    // as second argument and no receipt is recorded here.
    if (m_finance.client_credit_days() == 0) {
        m_finance.post_cash(value, 0);
        m_finance.add_receipts(value);
    } else {
        m_finance.post_cash(value, 1);
    }
    month_sales += value;
    sales_total += value;
    m_finance.add_sales_year(value);

    p.month_sales_value += value;
    today_sales_value[f][pi] += value;
    p.month_client_sales += value;
    today_sales_units[f][pi] += order.units;
    p.num_units_ordered = add_i16(p.num_units_ordered, -order.units);
    p.client_backlog = add_i16(p.client_backlog, -order.units);
    update_stock(f, pi, static_cast<int16_t>(-order.units), 0);
    p.units_shipped = add_i16(p.units_shipped, order.units);
    // Material is costed at production's figure on the day of shipping. The monthly sum is what
    // roll_month_sales takes off the sales to get the throughput.
    float cost = static_cast<float>(order.units) * m_production.get_product_material_cost(f, pi);
    p.material_cost_shipped += cost;
    month_material_cost[f][pi] += cost;
    p.year_material_cost += cost;
    p.year_units_shipped = add_i16(p.year_units_shipped, order.units);
    p.sales_value += value;
    p.year_sales_value += value;
    p.month_units_shipped = add_i16(p.month_units_shipped, order.units);
    p.month_client_units = add_i16(p.month_client_units, order.units);
    if (order.days_late == 0) {
        p.on_time_units = add_i16(p.on_time_units, order.units);
        p.month_on_time_units = add_i16(p.month_on_time_units, order.units);
    } else {
        // Lateness weighs the value by the days: an order worth 2000 shipped 3 days late adds
        // 6000. Only orders with no late days count as on time.
        p.month_late_value += order.days_late * value;
        late_cost += order.days_late * value;
    }
}

// An index outside the table changes nothing in it and shows the caller's text; the caller then
// carries on with the shipment or the loss.
void MarketingModel::take_from_supply_days(MrkProduct& p, int16_t index, int16_t units, const char* overflow_text) {
    if (index >= 0 && index < p.supply_days_length)
        p.supply_days[static_cast<size_t>(index)] = add_i16(p.supply_days[static_cast<size_t>(index)], -units);
    else
        marketing_error_box(overflow_text);
}

// Called after the whole list has been gone through, so a product with many shipments is redrawn
// once.
void MarketingModel::redraw_shipped(const bool shipped[MAX_FAMILYS][MAX_PRODUCTS]) {
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) {
            if (!shipped[f][pi]) continue;
            draw_cell(f, pi, CELL_FIRM_ORDERS);
            draw_cell(f, pi, CELL_FINISHED_GOODS);
        }
    }
}

void MarketingModel::supply_open_orders_normal() {
    SimTime today = m_clock.now();
    bool shipped[MAX_FAMILYS][MAX_PRODUCTS] = {};
    int16_t i = 0;
    // The index moves on only when the order stays. After a removal the next order stands at the
    // same index, and moving on would skip it.
    while (i < open_orders.count()) {
        MrkOpenOrder* o = open_orders.Get(i);
        if (compare_dates(today, o->ship_from) == 0) {
            ++i;
            continue;
        }
        MrkProduct& p = product(o->family, o->product);
        // No part deliveries: an order waits until the stock covers all of it. It also waits while
        // contract_short is set, even with enough stock. The loop goes on, so a smaller order
        // further down may ship before an older, larger one.
        if (p.stock < o->units || p.contract_short) {
            // A waiting order collects late days only once its due date has passed.
            if (compare_dates(o->due_date, today) == 0) o->days_late = add_i16(o->days_late, 1);
            // A result of 1 means the order was given up and removed, so the index must stay.
            if (!check_open_order_max_period(i)) ++i;
            continue;
        }
        book_order_shipment(*o);
        int16_t index = 0;
        // A late order is taken from slot 0; for the others the slot is reckoned in working days
        // between today and the day after the due date.
        if (o->days_late <= 0)
            index = m_clock.working_days_until(m_clock.add_working_days(o->due_date, 1), today);
        take_from_supply_days(p, index, o->units, "supply days index overflow in supply open orders normal");
        // Marked before the removal, because the order must not be read once it has left the list.
        shipped[o->family][o->product] = true;
        remove_open_order(i);
    }
    redraw_shipped(shipped);
}

void MarketingModel::supply_open_orders_to_order() {
    SimTime today = m_clock.now();
    bool shipped[MAX_FAMILYS][MAX_PRODUCTS] = {};
    int16_t i = 0;
    while (i < open_orders.count()) {
        MrkOpenOrder* o = open_orders.Get(i);
        // Made for the order: it ships once its lead time has run, not before.
        if (compare_dates(o->due_date, today) != 0) {
            ++i;
            continue;
        }
        MrkProduct& p = product(o->family, o->product);
        // Orders that get this far are past their due date, so each day without enough stock adds
        // a late day. Unlike the normal rule, this one does not look at contract_short.
        if (p.stock < o->units) {
            o->days_late = add_i16(o->days_late, 1);
            if (!check_open_order_max_period(i)) ++i;
            continue;
        }
        book_order_shipment(*o);
        // Slot 0 without reckoning, as the due date has already passed.
        take_from_supply_days(p, 0, o->units, "");
        // A negative count means the counter and the order list no longer agree. It is reported,
        // but the order is still removed.
        if (p.num_units_ordered < 0) {
            beep(500, 1000);
            marketing_error_box("negative 'num_units_ordered' from open orders");
        }
        shipped[o->family][o->product] = true;
        remove_open_order(i);
    }
    redraw_shipped(shipped);
}

// Gives up an order that has been late too long, returning 1 if it was removed and 0 if it stays.
// With max_late_days at 10 an order survives its tenth late day and is lost on the eleventh. A
// lost order leaves the same counters a shipment would, but not the stock or the sales.
int16_t MarketingModel::check_open_order_max_period(int16_t index) {
    MrkOpenOrder* o = open_orders.Get(index);
    if (!o || o->days_late <= max_late_days) return 0;
    MrkProduct& p = product(o->family, o->product);
    p.num_units_ordered = add_i16(p.num_units_ordered, -o->units);
    p.client_backlog = add_i16(p.client_backlog, -o->units);
    // One counter is in orders and the other in units; report_lost_orders tests the first and adds
    // the second to the month.
    p.lost_orders_today = add_i16(p.lost_orders_today, 1);
    p.lost_units_today = add_i16(p.lost_units_today, o->units);
    int16_t slot = 0;
    if (link_mode != MODE_MAKE_TO_ORDER && o->days_late <= 0)
        slot = static_cast<int16_t>(m_clock.working_days_until(o->due_date, m_clock.now()) + 1);
    take_from_supply_days(p, slot, o->units, "supply tables index overflow in 'check_open_order_max_period'");
    // Production is told before the removal, while the order's fields can still be read.
    m_production.reduce_open_orders(o->family, o->product, o->units);
    remove_open_order(index);
    return 1;
}

void MarketingModel::remove_open_order(int16_t index) { open_orders.DeleteAt(index); }

// Adds the day's lost units to the month and opens the popup if there were any. It must run once a
// day and before reset_daily_counters: a second run would add the same units again, and after the
// reset there would be nothing to report.
void MarketingModel::report_lost_orders() {
    bool any = false;
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) {
            const MrkProduct& p = product(f, pi);
            if (p.lost_orders_today <= 0) continue;
            month_lost_order_units[f][pi] = add_i16(month_lost_order_units[f][pi], p.lost_units_today);
            any = true;
        }
    }
    if (!any) return;
    draw_all_boxes();
    if (m_display) m_display->open_popup(POPUP_LOST_ORDERS);
}

// Writes off at most one lot per product in each call; another expired lot waits for the next one.
// Stock, the day's and the year's losses and the finance entry all take the lot's units, so they
// are booked before the lot is deleted.
void MarketingModel::expire_inventory() {
    SimTime today = m_clock.now();
    bool any = false;
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) {
            MrkProduct& p = product(f, pi);
            shelf_loss_today[f][pi] = 0;
            // A shelf life of 0 means that the product does not expire.
            if (p.withdrawn || p.shelf_life == 0 || !p.inventory_list) continue;
            MrkLotList& lots = *p.inventory_list;
            for (int16_t i = 0; i < lots.count(); ++i) {
                MrkLot* lot = lots.Get(i);
                // With a shelf life of 30 a lot is kept at 29 days and written off at 30.
                if (days_between(today, lot->received) < p.shelf_life) continue;
                p.stock = add_i16(p.stock, -lot->units);
                shelf_loss_today[f][pi] = lot->units;
                p.year_shelf_losses = add_i16(p.year_shelf_losses, lot->units);
                m_finance.add_inventory_loss(
                    truncate_to_i32(m_production.get_product_material_cost(f, pi) * static_cast<float>(lot->units)));
                lots.DeleteAt(i);
                any = true;
                // Leaving the loop here also means that it does not go on with indexes shifted by
                // the deletion.
                break;
            }
        }
    }
    // The call stands first in its own test so that export stock is checked even when a home lot
    // has already expired.
    if (expire_export_inventory()) any = true;
    if (!any) return;
    draw_all_boxes();
    if (m_display) m_display->open_popup(POPUP_INVENTORY);
}

// Starts the day's counts afresh. Clearing contract_short also lets the normal rule ship the
// product again, until the flag is next set.
void MarketingModel::reset_daily_counters() {
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) {
            MrkProduct& p = product(f, pi);
            p.day_ordered_units = 0;
            p.lost_orders_today = 0;
            p.lost_units_today = 0;
            p.contract_short = 0;
        }
    }
}
