// Purchase orders: placed with the material's current supplier and a drawn lead time, received
// and paid on the first day step at or after their arrival.
#include <algorithm>
#include <limits>

#include "core/calendar.h"
#include "core/fatal.h"
#include "core/random_tables.h"
#include "purchasing/purchasing_model.h"
#include "purchasing/whole_units.h"

namespace {

constexpr const char* kLeadTimeTable = "SUPPLIER_PLT";
// The table's outcomes are tenths of the supplier's base lead time.
constexpr double kLeadTimeFactorScale = 10.0;
// The state file counts open orders in 16 bits.
constexpr int32_t kMostOpenOrders = std::numeric_limits<int16_t>::max();

// Keeps the latest kLeadTimeHistory lead times, oldest first. Once full, the first entry drops out
// and the rest shift down: if three fit, 4, 6, 5 followed by 7 becomes 6, 5, 7.
void remember_lead_time(SupplierInfo& s, int16_t days) {
    if (s.lead_time_count < kLeadTimeHistory) {
        s.lead_time_history[std::max<int16_t>(s.lead_time_count, 0)] = days;
        s.lead_time_count = static_cast<int16_t>(std::max<int16_t>(s.lead_time_count, 0) + 1);
        return;
    }
    std::copy(s.lead_time_history + 1, s.lead_time_history + kLeadTimeHistory, s.lead_time_history);
    s.lead_time_history[kLeadTimeHistory - 1] = days;
}

}  // namespace

void PurchasingModel::place_rm_order(int16_t family, int16_t material, int16_t quantity) {
    Material* m = material_at(family, material);
    // Without a valid current supplier, or without room in the list, no order is placed and the
    // caller is not told.
    if (!m || m->current_supplier < 0 || m->current_supplier >= static_cast<int16_t>(suppliers.size())) return;
    if (!check_room(static_cast<int32_t>(orders.size()), kMostOpenOrders, "MAX_RM_ORDERS", "place_rm_order")) return;
    SupplierInfo& s = suppliers[static_cast<size_t>(m->current_supplier)];
    PurchaseOrder order;
    order.family = family;
    order.material = material;
    order.quantity = quantity;
    order.supplier = m->current_supplier;
    order.order_date = m_clock.now();
    // The due date follows the supplier's qlt, the arrival date the drawn lead time;
    // receive_due_orders goes by the arrival alone.
    order.due_date = m_clock.add_working_days(order.order_date, s.qlt);
    order.surcharge = 0;
    // An outcome of 12 with an actual lead time of 5 gives 60 / 10 = 6 days; an outcome of 7 gives
    // 3.5, cut to 3.
    const int16_t factor = static_cast<int16_t>(draw_random_outcome(kLeadTimeTable));
    // A factor below zero would date the arrival before the order.
    const int16_t days = static_cast<int16_t>(
        std::max(0, truncate_to_whole(factor * static_cast<double>(m->actual_lead_time) / kLeadTimeFactorScale)));
    order.arrival_date = m_clock.add_working_days(order.order_date, days);
    // Counted at once, so that the next policy run sees these units; receive_due_orders takes them
    // off.
    on_order[family][material] = static_cast<int16_t>(on_order[family][material] + quantity);
    orders.push_back(order);
    remember_lead_time(s, days);
}

void PurchasingModel::receive_due_orders() {
    clear_today(DAILY_RECEIVED_ORDERS);

    const SimTime now = m_clock.now();
    for (int16_t i = 0; i < static_cast<int16_t>(orders.size());) {
        const PurchaseOrder order = orders[static_cast<size_t>(i)];
        Material* m = material_at(order.family, order.material);
        const bool known_supplier = order.supplier >= 0 && order.supplier < static_cast<int16_t>(suppliers.size());
        // Orders not yet due stay, and so do those with an unknown material or supplier.
        if (compare_dates(order.arrival_date, now) == 2 || !m || !known_supplier) {
            ++i;
            continue;
        }
        const int16_t q = order.quantity;
        const int16_t shipping = suppliers[static_cast<size_t>(order.supplier)].shipping_cost;
        on_order[order.family][order.material] = static_cast<int16_t>(on_order[order.family][order.material] - q);
        // The price is the supplier's current one at receipt, not one fixed when ordering;
        // supplier_price is fatal if the supplier does not list the material.
        const int16_t price = supplier_price(order.supplier, order.family, order.material);
        // Runs before move_stock, so that the units held do not yet include this receipt.
        update_average_cost(order.family, order.material, q, price, order.supplier);
        move_stock(order.family, order.material, q, STOCK_RECEIPT);
        // 10 units at 5 with shipping 20 land at 5 + 2 = 7 each, so 70 is paid.
        const float landed = static_cast<float>(price) + static_cast<float>(shipping) / static_cast<float>(q);
        const int32_t amount = truncate_to_whole(static_cast<float>(q) * landed);
        pay_receipt(amount, shipping);
        if (int16_t* received = today_value(*m, DAILY_RECEIVED_ORDERS))
            *received = static_cast<int16_t>(*received + q);
        draw_material_figures(order.family, order.material);
        remove_rm_order(i);  // the next order moves up into place i
    }
}

// An index out of range is ignored. The erase moves later orders down, so a loop must not advance
// after it.
void PurchasingModel::remove_rm_order(int16_t index) {
    if (index < 0 || index >= static_cast<int16_t>(orders.size())) return;
    orders.erase(orders.begin() + index);
}
