/*
 * Plans backwards from due times and derives material needs from the plan. do_MRP takes work
 * orders by due minute, and mrp_explode walks from product to last job to inputs, leaving times on
 * waiting entries and release minutes on transports, and placing child orders for common parts.
 * plan_material_requirements runs the chosen planning with look-ahead orders added for six months,
 * reads the raw material transports into the needs list, and then removes the look-ahead work.
 * That removal has to follow the reading, since the transports are the source of the needs.
 */
#include "production/planning/mrp_planning.h"

#include <set>
#include <vector>

#include "core/calendar.h"
#include "core/trace.h"
#include "production/list_lookup.h"
#include "production/planning/plan_tables.h"
#include "production/planning/planning_links.h"
#include "production/planning/release_policies.h"
#include "production/production_model.h"
#include "production/transport.h"
#include "purchasing/material_need.h"

namespace {

// Sets the release minute on the work order's deliveries of one item to job stores; a negative
// consumer matches deliveries to whichever job.
void release_transports(ProductionModel& model, const RWork_Order& wo, int16_t item_kind, int16_t index,
                        int16_t consumer, int32_t release) {
    for_each_transport_of(model, wo, [&](RTransport_Job& t) {
        if (t.destination_kind == DEST_JOB_STORE && t.item_kind == item_kind && t.item_index == index &&
            (consumer < 0 || t.destination_index == consumer))
            t.release = release;
    });
}

int32_t not_before_now(int32_t t) { return t < 0 ? RELEASE_NOW : t; }

}  // namespace

void do_MRP(ProductionModel& model) {
    const int16_t n = model.work_order_list.count();
    if (n == 0) return;
    std::vector<RWork_Order*> order(static_cast<size_t>(n));
    for (int16_t i = 0; i < n; ++i) order[static_cast<size_t>(i)] = model.work_order_list.Get(i);
    // An exchange sort by due minute, compared unsigned.
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t j = i + 1; j < order.size(); ++j)
            if (static_cast<uint32_t>(order[j]->due) < static_cast<uint32_t>(order[i]->due)) std::swap(order[i], order[j]);

    bool added = false;
    for (RWork_Order* wo : order) {
        mrp_explode(model, wo->item_class, wo->item, 1, 1, *wo, wo->due, 0, wo->item, added, true);
        // Set after the whole walk, not inside it, so that several common parts under one work
        // order can each get a child order in this run but not in a later one.
        if (model.common_part_work_orders && wo->child_orders_made == 0) wo->child_orders_made = 1;
    }

    if (model.release_policy() == RELEASE_MRP_SCHEDULE) {
        for (int16_t m = 0; m < model.machine_list.count(); ++m) {
            RMachine* machine = model.machine_list.Get(m);
            // The schedule is emptied and rebuilt, so repeated runs do not pile up entries; it
            // takes the order of the plan's time table.
            while (machine->schedule.count() > 0)
                machine->schedule.RemoveAt(static_cast<int16_t>(machine->schedule.count() - 1));
            RParallelFPT table(model, m);
            fill_parallel_plan(model, table, m);
            for (const PlanEntry& e : table.time_table()) machine->schedule.Append(e.data);
        }
    }
    // Child orders become work orders after the walk, which went over a list fixed at the start,
    // so this run's walk does not reach them.
    if (added) model.create_work_orders(1);
}

// Recursive walk down the product structure. t is the minute the item is needed, lead the minutes
// a job takes off that for its inputs, and m the units of the parent per unit of the work order. A
// product hands over to its last job, a job to its inputs; raw materials, bought or stocked parts
// and child orders end a branch.
void mrp_explode(ProductionModel& model, int16_t kind, int16_t index, int32_t quantity, int32_t m, RWork_Order& wo,
                 int32_t t, int32_t lead, int16_t consumer, bool& added, bool top) {
    if (kind == ITEM_RAW_MATERIAL) {
        release_transports(model, wo, ITEM_RAW_MATERIAL, index, consumer, not_before_now(t));
        return;
    }
    if (kind == ITEM_JOB_OUTPUT) {
        RJob* job = item_or_null(model.job_list, index);
        if (!job || !job->machine) return;
        RWaiting_WO_Data* entry = job->machine->find_waiting_entry(job, &wo);
        // Planned once: later runs plan only new work.
        if (!entry || entry->mrp_time != -1) return;
        entry->mrp_time = t;
        entry->mrp_lead = static_cast<uint16_t>(lead);
        for (int16_t i = 0; i < job->inputs.count(); ++i) {
            const RInp* in = job->inputs.Get(i);
            // With the job needed at minute 5000 and a lead of 600, its inputs are needed at 4400.
            // A job used 2 times per unit passes m = 2 on, and a part used 3 times in it then
            // counts 6 times.
            mrp_explode(model, in->kind, in->index, in->quantity_per_unit, m * quantity, wo, t - lead, in->mrp_lead,
                        job->index, added, false);
        }
        return;
    }
    RProduct* p = item_or_null(model.product_list, index);
    if (!p) return;
    // Bought and stocked parts come ready-made, so their deliveries get a release time and nothing
    // below them is planned. The top product is planned even if stocked, as the work order itself
    // makes it.
    if (p->bought || (!top && p->stocked)) {
        release_transports(model, wo, ITEM_PRODUCT, index, -1, not_before_now(t));
        return;
    }
    // Below the top a part used q times per unit needs q times the units.
    const int32_t multiplier = top ? m : m * quantity;
    // Look-ahead work goes past this to the part's jobs, so no child order is placed for work that
    // plan_material_requirements removes again.
    if (!top && model.common_part_work_orders && p->product_class == PRODUCT_COMMON_PART && !is_look_ahead_work(wo)) {
        release_transports(model, wo, ITEM_PRODUCT, index, -1, not_before_now(t));
        if (wo.child_orders_made == 0) {
            // Six parts per unit in a work order of 50 make a child order of 300.
            add_mrp_child_order(model, index, multiplier * wo.quantity, not_before_now(t));
            added = true;
        }
        return;
    }
    // The product's own lead is used here; the lead of the input that led to it applies to jobs.
    mrp_explode(model, ITEM_JOB_OUTPUT, p->last_job, 1, multiplier, wo, t, p->mrp_lead, index, added, false);
}

void add_mrp_child_order(ProductionModel& model, int16_t product, int32_t quantity, int32_t need_time) {
    int16_t market = -1, item = product;
    model.get_market_product(product, market, item);
    // Days on the minute counter's scale, so that the order falls due at the need time.
    const int32_t minutes_per_day = model.counter_hours_per_day() * 60;
    const int32_t now = model.minute_counter();
    const int32_t need = need_time < 0 ? now : need_time;
    // Whole days, rounded down: with 480 counted minutes a day, a need 1500 minutes ahead gives 3.
    const int16_t days = static_cast<int16_t>((need - now) / minutes_per_day);
    model.add_order(market, item, static_cast<int16_t>(quantity), ORDER_REPLENISHMENT, WO_CLASS_PRODUCT, days);
}

void fill_parallel_plan(ProductionModel& model, RParallelFPT& table, int16_t machine_index) {
    RMachine* machine = item_or_null(model.machine_list, machine_index);
    if (!machine) return;
    for (int16_t i = 0; i < machine->waiting.count(); ++i) table.AddEntry(machine->waiting.Get(i));
}

// mrp_explode reads an input's lead for job outputs and the product's own lead for products, so
// both are set. Entries already planned keep their times.
void apply_default_mrp_lead_time(ProductionModel& model) {
    for (int16_t j = 0; j < model.job_list.count(); ++j) {
        RJob* job = model.job_list.Get(j);
        if (!job) continue;
        for (int16_t i = 0; i < job->inputs.count(); ++i) {
            RInp* in = job->inputs.Get(i);
            if (in->kind == ITEM_JOB_OUTPUT || in->kind == ITEM_PRODUCT) in->mrp_lead = model.default_mrp_lead_time;
        }
    }
    for (int16_t p = 0; p < model.product_list.count(); ++p) model.product_list.Get(p)->mrp_lead = model.default_mrp_lead_time;
}

void show_mrp_load_profile(ProductionModel& model, int16_t machine_index) {
    RMachine* machine = item_or_null(model.machine_list, machine_index);
    ProductionDisplay* display = model.display();
    if (!machine) return;
    // One bucket per working day as the minute counter counts it.
    const int32_t d = model.counter_hours_per_day() * 60;
    const int32_t now = model.minute_counter();
    // Back to the start of the counted day: at minute 1300 with 480 a day the profile begins at
    // 960.
    int32_t t = now - now % d;
    RParallelFPT table(model, machine_index);
    fill_parallel_plan(model, table, machine_index);
    const int32_t e = table.LatestEnd();
    // Serves just as a test: n falls to 0 when the last planned end lies a whole day or more
    // before today's start.
    const int32_t n = (e - t) * 2 / d + 2;
    if (n <= 0) {
        if (display) display->show_message("No data collected yet for displaying the MRP load", "MRP Load Profile", false);
        return;
    }
    std::vector<float> x, y;
    bool any = false;
    for (int32_t i = 0; t < e; ++i, t += d) {
        x.push_back(static_cast<float>(i));
        y.push_back(table.LoadPercentage(t, d));
        any = any || y.back() > 0.0f;
    }
    if (!any) {
        if (display) display->show_message("No MRP Load", "MRP Load Profile", true);
        return;
    }
    if (display) display->show_mrp_load_profile(machine->name, x, y);
}

uint16_t get_quantity_due_between(ProductionModel& model, SimTime from, SimTime to, int16_t product) {
    uint16_t sum = 0;
    for (int16_t w = 0; w < model.work_order_list.count(); ++w) {
        const RWork_Order& wo = *model.work_order_list.Get(w);
        if (wo.item_class != WO_CLASS_PRODUCT || wo.item != product || wo.requests.count() == 0) continue;
        const ProductionOrder& first = *wo.requests.Get(0);
        const SimTime due = model.clock().add_working_days(first.created, static_cast<int16_t>(first.days - 1));
        // The result 2 rules a work order out on the from side and is required on the to side, so
        // a date on the border of two adjoining spans is counted in one of them.
        if (compare_dates(from, due) != 2 && compare_dates(to, due) == 2)
            sum = static_cast<uint16_t>(sum + waiting_at_last_job(model, wo));
    }
    return sum;
}

void create_lookahead_orders(ProductionModel& model) {
    ShellClock& clock = model.clock();
    const int16_t per_month = clock.working_days_per_month();
    SimTime dates[7];
    dates[0] = clock.now();
    for (int k = 1; k <= 6; ++k) dates[k] = clock.add_working_days(dates[k - 1], per_month);
    for (int16_t index = 0; index < model.product_list.count(); ++index) {
        const RProduct* product = model.product_list.Get(index);
        if (product->product_class != PRODUCT_END) continue;
        int16_t f = -1, p = index;
        model.get_market_product(index, f, p);
        int16_t r[6] = {};
        model.marketing().get_product_requirements(f, p, r);
        int16_t carry = 0;
        for (int k = 0; k <= 5; ++k) {
            int32_t cap = 0;
            // Limits what rounding may bring forward to the requirements of the next three months,
            // or fewer near the end.
            for (int i = k + 1; i <= k + 3 && i <= 5; ++i) cap += r[i];
            // The first span reaches back to the session start, so work already overdue counts
            // against the requirement.
            const SimTime from = k == 0 ? clock.session_start() : dates[k];
            const uint16_t due = get_quantity_due_between(model, from, dates[k + 1], index);
            // With 40 required and 70 due, need is -30 and the 30 over are carried into the next
            // month.
            int16_t need = static_cast<int16_t>(r[k] - due - carry);
            const int16_t b = model.wo_batch_multiple;
            if (need < 0) {
                carry = static_cast<int16_t>(-need);
                continue;
            }
            // A need of 45 in batches of 20 becomes 60, and the 15 extra are taken off the next
            // month. The last month is not rounded, as no later one could use the extra.
            if (b != 0 && need % b != 0 && k != 5) {
                carry = static_cast<int16_t>(std::min<int32_t>(b - need % b, cap));
                need = static_cast<int16_t>(need + carry);
            } else {
                carry = 0;
            }
            if (need > 0)
                model.add_order(f, p, need, ORDER_LOOK_AHEAD, WO_CLASS_PRODUCT, static_cast<int16_t>(per_month * k));
        }
    }
}

void remove_lookahead_work_orders(ProductionModel& model) {
    for (int16_t w = static_cast<int16_t>(model.work_order_list.count() - 1); w >= 0; --w) {
        if (w >= model.work_order_list.count()) continue;
        RWork_Order* wo = model.work_order_list.Get(w);
        if (!is_look_ahead_work(*wo)) continue;
        // Its entries leave the machines' entered quantities as they came.
        for (int16_t m = 0; m < model.machine_list.count(); ++m) {
            RMachine* machine = model.machine_list.Get(m);
            for (int16_t i = 0; i < machine->waiting.count(); ++i) {
                const RWaiting_WO_Data* e = machine->waiting.Get(i);
                if (!e->record || e->record->work_order != wo) continue;
                RunningMean& q = machine->entered_quantity;
                // Has to happen before the work order is removed, while its entries can still be
                // found.
                q.sum = static_cast<int32_t>(static_cast<uint32_t>(q.sum) - e->record->remaining);
                q.count = static_cast<uint16_t>(q.count - 1);
            }
        }
        model.remove_work_order(wo);
    }
    // Look-ahead orders no work order took go too.
    for (int16_t i = static_cast<int16_t>(model.orders.count() - 1); i >= 0; --i) {
        ProductionOrder* o = model.orders.Get(i);
        if (o->type != ORDER_LOOK_AHEAD || o->assigned) continue;
        // Takes the order's quantity back out of the product's in-process count before the order
        // goes.
        if (RProduct* p = model.order_product(*o)) p->in_process = static_cast<int16_t>(p->in_process - o->quantity);
        model.orders.DeleteAt(i);
    }
}

void plan_material_requirements(ProductionModel& model, MaterialNeedList& needs) {
    needs.RemoveAll();
    const int16_t saved_number = model.next_wo_number;
    std::set<const RWork_Order*> before;
    for (int16_t w = 0; w < model.work_order_list.count(); ++w) before.insert(model.work_order_list.Get(w));

    create_lookahead_orders(model);
    model.create_work_orders(2);
    switch (model.release_policy()) {
    case RELEASE_MRP_SCHEDULE: do_MRP(model); break;
    case RELEASE_DBR_NO_CONSTRAINT: release_dbr_no_constraint(model); break;
    case RELEASE_DBR_CONSTRAINT: do_DBR_constraint(model); break;
    default: break;
    }

    NamedListOf<RTransport_Job>& jobs = model.transport().jobs;
    const int16_t count = jobs.count();
    for (int16_t i = 0; i < count; ++i) {
        RTransport_Job* t = jobs.Get(i);
        if (t->source_kind != SOURCE_RAW_MATERIAL || t->quantity == 0) continue;
        int16_t family = -1, material = -1;
        const std::string code = model.raw_material_code(t->source_index);
        model.purchasing().find_material(code, family, material);
        if (family < 0 || material < 0) {
            trace("plan_material_requirements: no material %s\n", code.c_str());
            continue;
        }
        MaterialNeed* need = new MaterialNeed{family, material, static_cast<int16_t>(t->quantity), t->release};
        if (t->destination_wo && is_look_ahead_work(*t->destination_wo)) {
            // Look-ahead transports with the same material and release fold into one need: 10, 20
            // and 5 give 35. Zeroing the others makes the outer loop pass them by, and their work
            // orders are removed below anyway.
            for (int16_t j = static_cast<int16_t>(i + 1); j < count; ++j) {
                RTransport_Job* u = jobs.Get(j);
                if (u->source_kind != SOURCE_RAW_MATERIAL || u->quantity == 0 || u->source_index != t->source_index ||
                    u->release != t->release || !u->destination_wo || !is_look_ahead_work(*u->destination_wo))
                    continue;
                need->quantity = static_cast<int16_t>(need->quantity + u->quantity);
                u->quantity = 0;
            }
        }
        needs.Append(need);
    }

    // Past times are raised to now before merging, so that needs with different past times become
    // equal and fuse.
    const int32_t now = model.minute_counter();
    for (int16_t i = 0; i < needs.count(); ++i)
        if (needs.Get(i)->need_time < now) needs.Get(i)->need_time = now;
    auto same = [](const MaterialNeed& a, const MaterialNeed& b) {
        return a.family == b.family && a.material == b.material && a.need_time == b.need_time;
    };
    // j runs from the end so that a deletion does not shift entries still to be compared.
    for (int16_t i = 0; i < needs.count(); ++i)
        for (int16_t j = static_cast<int16_t>(needs.count() - 1); j > i; --j)
            if (same(*needs.Get(i), *needs.Get(j))) {
                needs.Get(i)->quantity = static_cast<int16_t>(needs.Get(i)->quantity + needs.Get(j)->quantity);
                needs.DeleteAt(j);
            }
    auto less = [](const MaterialNeed& a, const MaterialNeed& b) {
        if (a.need_time != b.need_time) return a.need_time < b.need_time;
        if (a.family != b.family) return a.family < b.family;
        return a.material < b.material;
    };
    // Selection sort by time, then family, then material; the pointers change places and no record
    // is copied.
    for (int16_t i = 0; i < needs.count(); ++i) {
        int16_t smallest = i;
        for (int16_t j = static_cast<int16_t>(i + 1); j < needs.count(); ++j)
            if (less(*needs.Get(j), *needs.Get(smallest))) smallest = j;
        if (smallest != i) {
            MaterialNeed* a = needs.Get(i);
            needs.Set(needs.Get(smallest), i);
            needs.Set(a, smallest);
        }
    }

    remove_lookahead_work_orders(model);
    // The numbers come back unless a work order made meanwhile (a child order's) keeps one.
    bool kept_new = false;
    for (int16_t w = 0; w < model.work_order_list.count(); ++w)
        if (!before.count(model.work_order_list.Get(w))) kept_new = true;
    if (!kept_new) model.next_wo_number = saved_number;
}
