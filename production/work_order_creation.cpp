// Work-order creation: unassigned orders gathered by item into work orders on the planning
// rhythm and released into the floor, and the trainee's removal of a work order.
#include <algorithm>

#include "core/calendar.h"
#include "production/allocation.h"
#include "production/list_lookup.h"
#include "production/production_model.h"
#include "production/transport.h"

namespace {

// Turns unassigned production orders into work orders when planning is due, and takes work orders
// back out. create_work_orders asks planning_due, lets a free order lead a group of the same item,
// tops the group up where the batch settings ask for it, and sends the new work order through
// add_into_system. Added and split-off orders join the same list the loop is walking. A removal
// corrects the product's counters before delete_work_order, because the figures come from the work
// order's requests, waiting record and transport.
bool working_day(const SimTime& t, int16_t shift_mode) {
    if (shift_mode == SHIFT_24_HOURS) return true;
    int16_t wd = day_of_week(t);
    return wd != 1 && wd != 7;
}

int16_t month_length(const SimTime& t) {
    int16_t n = days_in_month(t.month);
    if (t.month == 2 && is_leap_year(t.year)) n = 29;
    return n;
}

// No working day follows today in this month.
bool last_working_day_of_month(const SimTime& today, int16_t shift_mode) {
    // Today itself is not tested, so on the month's last day the loop does not run and the answer
    // is true.
    for (int16_t d = static_cast<int16_t>(today.day + 1); d <= month_length(today); ++d) {
        SimTime later = today;
        later.day = d;
        if (working_day(later, shift_mode)) return false;
    }
    return true;
}

// Mixing joins only demand and contract orders; any other type needs a leader of its own type.
bool compatible_for_group(const ProductionOrder& leader, const ProductionOrder& o, int16_t mix) {
    if (o.type == leader.type) return true;
    auto demand = [](int16_t t) { return t == ORDER_DEMAND || t == ORDER_CONTRACT; };
    return mix && demand(leader.type) && demand(o.type);
}

bool same_item(const ProductionOrder& a, const ProductionOrder& b) {
    return a.market == b.market && a.item == b.item && a.item_class == b.item_class;
}

}  // namespace

// The answer changes state, so ask once per planning day. The countdown field holds the days left,
// the weekday or the day of the month, depending on the frequency. With an interval of 3 and a
// countdown of 3, two calls say no, the third says yes and reloads 3.
bool ProductionModel::planning_due() {
    SimTime today = m_clock.now();
    switch (wo_planning_frequency) {
    case WO_PLAN_FIXED_INTERVAL:
        wo_planning_countdown = static_cast<int16_t>(wo_planning_countdown - 1);
        if (wo_planning_countdown > 0) return false;
        wo_planning_countdown = wo_planning_interval;
        return true;
    case WO_PLAN_WEEKDAY:
        return day_of_week(today) == wo_planning_countdown;
    case WO_PLAN_DAY_OF_MONTH:
        // Here a nonzero wo_planning_interval means planning is still pending. With day 31 chosen,
        // a working 30 April plans if pending. After the chosen day a pending plan is caught up,
        // and on the day itself the flag is not asked.
        if (today.day < wo_planning_countdown) {
            // A day the month lacks, or no working day after it: the month's last working
            // day plans while planning is pending.
            if (wo_planning_interval == 0 || !last_working_day_of_month(today, m_clock.shift_mode())) return false;
        } else if (today.day > wo_planning_countdown && wo_planning_interval == 0) {
            return false;
        }
        wo_planning_interval = 0;
        return true;
    default:
        return false;
    }
}

int32_t ProductionModel::create_work_orders(int16_t mode) {
    if (mode == 0 && m_marketing.link_mode() != LINK_FORECAST && !planning_due()) {
        update_prioties();
        return 0;
    }
    // The setting is overridden for this run and put back after the loop, so no return may be
    // added in between.
    const int16_t kept_mix = mix_order_types;
    if (wo_batch_multiple > 0) mix_order_types = 1;

    int32_t made = 0;
    // The count is read on every pass, so orders appended during the run can still lead a group of
    // their own.
    for (int16_t i = 0; i < orders.count(); ++i) {
        ProductionOrder* leader = orders.Get(i);
        if (leader->assigned || (mode == 2 && leader->type != ORDER_LOOK_AHEAD)) continue;

        uint16_t total = 0;
        for (int16_t j = i; j < orders.count(); ++j) {
            const ProductionOrder* o = orders.Get(j);
            if (o->assigned || !same_item(*leader, *o) || !compatible_for_group(*leader, *o, mix_order_types)) continue;
            if (leader->type == ORDER_LOOK_AHEAD && o->days != leader->days) continue;
            total = static_cast<uint16_t>(total + o->quantity);
        }
        // The minimum applies to the daily run only, so look-ahead work never outlives its run.
        if (mode == 0 && total < wo_min_quantity) continue;
        // With 30 units gathered and a batch of 50, an order for 20 is added. It is expected at
        // the end of the list, where it gets origin 1.
        if (total < wo_batch) {
            add_order(leader->market, leader->item, static_cast<int16_t>(wo_batch - total), leader->type,
                      leader->item_class, leader->days);
            leader = orders.Get(i);
            orders.Get(static_cast<int16_t>(orders.count() - 1))->origin = 1;
            total = wo_batch;
        }
        RProduct* product = order_product(*leader);
        if (leader->type != ORDER_LOOK_AHEAD && wo_batch_multiple > 0 && total % wo_batch_multiple != 0 && product &&
            leader->market >= 0) {
            // Fills the last batch with contract units not yet in process, never beyond the
            // multiple. With a multiple of 20 and a total of 50 there is room for 10; 25 due and
            // 18 in process give 7.
            int32_t top_up = m_marketing.contract_units_due(leader->market, leader->item) - product->contract_in_process;
            top_up = std::min<int32_t>(top_up, wo_batch_multiple - total % wo_batch_multiple);
            if (top_up > 0) {
                add_order(leader->market, leader->item, static_cast<int16_t>(top_up), leader->type, leader->item_class,
                          leader->days);
                leader = orders.Get(i);
                orders.Get(static_cast<int16_t>(orders.count() - 1))->origin = 2;
                if (leader->type != ORDER_CONTRACT)
                    product->contract_in_process = static_cast<int16_t>(product->contract_in_process + top_up);
            }
        }

        RWork_Order* wo = make_work_order();
        const ProductionOrder lead = *leader;
        for (int16_t j = i; j < orders.count(); ++j) {
            ProductionOrder* o = orders.Get(j);
            if (o->assigned || !same_item(lead, *o) || (o->type != lead.type && !mix_order_types)) continue;
            if (lead.type == ORDER_LOOK_AHEAD && o->days != lead.days) continue;
            // Splits the order that would overfill the work order: with a multiple of 20, 15
            // booked and an order of 12, it keeps 5 and the rest is 7. The copy is made before
            // add_request marks the order, so the rest stays unassigned.
            if (wo_batch_multiple > 0 && wo->quantity + o->quantity > wo_batch_multiple) {
                ProductionOrder* rest = new_or_check_mem<ProductionOrder>(*o);
                rest->quantity = static_cast<int16_t>(wo->quantity + o->quantity - wo_batch_multiple);
                o->quantity = static_cast<int16_t>(o->quantity - rest->quantity);
                orders.Append(rest);
            }
            add_request(*this, *wo, *o);
            if (wo_batch_multiple > 0 && wo->quantity >= wo_batch_multiple) break;
        }
        // The work order must be listed before the removal below, which ignores one it cannot
        // find.
        work_order_list.Append(wo);
        ++made;
        int32_t left = add_into_system(*this, *wo, wo->item_class, wo->item, wo->quantity, 0, 0);
        if (left == 0 && lead.type == ORDER_MANUAL && wo->item_class == WO_CLASS_PRODUCT) {
            // Finished units cover the order: the units it took go back to the free stock
            // they came from, and the rest is undone as a removal.
            RProduct* p = item_or_null(product_list, wo->item);
            RJob* last = p ? item_or_null(job_list, p->last_job) : nullptr;
            if (last) {
                // This reverses the booking made by enter_product and must come before the
                // removal, while the units are still recorded under this work order.
                RoutePos pos;
                last->find_output_position(wo, pos);
                int32_t booked = last->output_quantity(wo, pos);
                last->add_material_to_output(wo, pos, -booked);
                last->add_material_to_output(nullptr, RoutePos{}, booked);
            }
            remove_work_order(wo);
            --made;
        }
    }

    if (wo_batch_multiple > 0) mix_order_types = kept_mix;
    if (mode != 2) {
        // Work orders take the highest priority of their requests, so the orders are brought up to
        // date first.
        update_prioties();
        for (int16_t w = 0; w < work_order_list.count(); ++w) update_priority(*work_order_list.Get(w));
    }
    if (m_release_policy == RELEASE_MRP) m_hooks->do_MRP();
    return made;
}

void ProductionModel::remove_work_order(RWork_Order* wo) {
    if (work_order_list.IndexOf(wo) < 0) return;
    if (wo->item_class == WO_CLASS_PRODUCT && wo->item < product_list.count()) {
        RProduct* p = product_list.Get(wo->item);
        // Each delivery already lowered the counter: only the units not carried yet remain.
        int32_t carried = 0;
        // If 6 of 10 units are still on the product transport, 4 were carried and the counter
        // falls by 6. Without such a transport the whole quantity is taken off.
        for (int16_t t = 0; t < m_transport->jobs.count(); ++t) {
            const RTransport_Job* job = m_transport->jobs.Get(t);
            if (job->source_wo == wo && job->destination_kind == DEST_PRODUCT)
                carried = static_cast<int32_t>(wo->quantity) - job->quantity;
        }
        p->in_process = static_cast<int16_t>(p->in_process - (wo->quantity - carried));
        split_delivered(*this, *wo);
        for (int16_t i = 0; i < wo->requests.count(); ++i) {
            const ProductionOrder* o = wo->requests.Get(i);
            // Only the outstanding part is taken back: an order of 5 with 3 delivered lowers the
            // counter by 2. Origin 2 is included because those units were counted as contract work
            // when they were added.
            if (o->type == ORDER_CONTRACT || o->origin == 2)
                p->contract_in_process = static_cast<int16_t>(p->contract_in_process - wo->delivery_table[2 * i]);
        }
    }
    delete_work_order(wo);
}
