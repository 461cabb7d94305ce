/*
 * Turns due times into release minutes on transport jobs, which decides when raw material goes to
 * the floor. With a constraint machine, mark_dbr_jobs and then number_constraint_chain must run
 * before do_DBR_constraint, which reads the flags and chain numbers they leave on jobs and
 * products. The planning sorts the entries waiting at the constraint, places them in a table,
 * releases each route ahead of its planned start and refills the machine's schedule. The route
 * releases go through release_item, which walks upstream to the raw materials. The warning checks
 * later read the start and end times stored on the entries.
 */
#include "production/planning/release_policies.h"

#include <algorithm>

#include "department/view_lists.h"
#include "production/list_lookup.h"
#include "production/planning/mrp_planning.h"
#include "production/planning/plan_tables.h"
#include "production/planning/planning_links.h"
#include "production/production_model.h"
#include "production/transport.h"

namespace {

RMachine* constraint_machine(ProductionModel& model) {
    return item_or_null(model.machine_list, model.constraint_machine);
}

RProduct* job_product(ProductionModel& model, const RJob& job) {
    return job.product ? job.product : item_or_null(model.product_list, job.product_index);
}

int16_t shipping_buffer_of(RProduct* product) { return product ? product->shipping_buffer : 0; }

// Callers may read e->record and e->job after this test, but the work order still needs its own
// test.
bool on_constraint(const RWaiting_WO_Data* e) { return e && e->job && e->record && e->job->on_constraint; }

// A buffer longer than the time left before the due minute can give a negative result, which
// becomes an immediate release.
int32_t at_least_now(int32_t release) { return release < 0 ? RELEASE_NOW : release; }

// Inputs of jobs with assembly mark 1 that do not come from the constraint wait for the
// assembly buffer before the work order is due.
void release_assembly_buffers(ProductionModel& model) {
    for (int16_t j = 0; j < model.job_list.count(); ++j) {
        RJob* job = model.job_list.Get(j);
        if (!job || job->assembly_mark != 1 || !job->machine) continue;
        NamedListOf<RWaiting_WO_Data>& waiting = job->machine->waiting;
        for (int16_t i = 0; i < waiting.count(); ++i) {
            const RWaiting_WO_Data* e = waiting.Get(i);
            // The machine's waiting list can also hold entries of its other jobs, so entries are
            // matched to this job by pointer.
            if (e->job != job || !e->record || !e->record->work_order) continue;
            const RWork_Order& wo = *e->record->work_order;
            // With due 6000, a shipping buffer of 8 hours, an assembly buffer of 4 and factor 1,
            // the materials go at 6000 - 12 x 60 = 5280.
            int32_t r = wo.due - allowance_minutes(shipping_buffer_of(product_made_by(model, wo)) + model.assembly_buffer,
                                                   contract_factor_of(model, wo));
            r = at_least_now(r);
            for (int16_t n = 0; n < job->inputs.count(); ++n) {
                const RInp* in = job->inputs.Get(n);
                // A mark of -1 means mark_dbr_route found no constraint job up this branch.
                // Branches that have one get their time from the constraint entry's own release.
                if (in->control_mark == -1) release_item(model, in->kind, in->index, wo, job->index, r);
            }
        }
    }
}

// The schedule shares its entries with the machine's waiting list, so they must outlive the
// emptying.
void empty_schedule(RMachine& machine) {
    while (machine.schedule.count() > 0) machine.schedule.RemoveAt(static_cast<int16_t>(machine.schedule.count() - 1));
}

// The record is read without a test, so pass only entries that went through on_constraint.
bool has_units_to_load(const RWaiting_WO_Data* e) {
    return e->record && static_cast<int32_t>(e->record->remaining) - e->record->loaded > 0;
}

// One unit below the given minutes is enough to fail. A table without units counts as reached.
bool every_unit_reached(const RForwardPlanTable& table, int32_t minutes) {
    for (const UnitPlan& plan : table.units_data())
        if (plan.total < minutes) return false;
    return true;
}

}  // namespace

void release_dbr_no_constraint(ProductionModel& model) {
    for (int16_t w = 0; w < model.work_order_list.count(); ++w) {
        const RWork_Order& wo = *model.work_order_list.Get(w);
        // The contract factor is not applied here, so contract work gets the plain shipping
        // buffer: due 5000 and 8 hours give 4520.
        int32_t r = wo.due - shipping_buffer_of(product_made_by(model, wo)) * 60;
        for_each_transport_of(model, wo, [&](RTransport_Job& t) {
            if (t.item_kind == ITEM_RAW_MATERIAL) t.release = r;
        });
    }
    release_held_transports(model);
}

// The order of the passes matters. All constraint flags must be set before products are marked and
// before routes are walked, because a walk reads the flags of jobs far upstream.
void mark_dbr_jobs(ProductionModel& model) {
    for (int16_t p = 0; p < model.product_list.count(); ++p) model.product_list.Get(p)->dbr_product = 0;
    for (int16_t j = 0; j < model.job_list.count(); ++j) {
        RJob* job = model.job_list.Get(j);
        if (!job) continue;
        job->on_constraint = job->machine_index == model.constraint_machine ? 1 : 0;
    }
    for (int16_t j = 0; j < model.job_list.count(); ++j) {
        RJob* job = model.job_list.Get(j);
        if (!job) continue;
        // The route walk writes only 1 or 2, so without this reset a mark made for an earlier
        // constraint machine would stay.
        job->assembly_mark = 0;
        if (job->on_constraint)
            if (RProduct* p = job_product(model, *job)) p->dbr_product = 1;
    }
    // A product used inside another is walked again as part of that route. This does no harm,
    // since a repeated walk writes the same marks.
    for (int16_t p = 0; p < model.product_list.count(); ++p) mark_dbr_route(model, ITEM_PRODUCT, p);
}

// Walks upstream first and then decides on the way back. The result is the job that stands for the
// constraint on this branch: the constraint job itself, or the latest assembly where a constraint
// branch met other inputs. c counts the inputs that have such a job and r keeps the last one
// found. Nothing stops a walk that meets itself, so routes must not contain a cycle.
int16_t mark_dbr_route(ProductionModel& model, int16_t kind, int16_t index) {
    if (kind == ITEM_PRODUCT) {
        const RProduct* p = item_or_null(model.product_list, index);
        return p ? mark_dbr_route(model, ITEM_JOB_OUTPUT, p->last_job) : int16_t{-1};
    }
    if (kind != ITEM_JOB_OUTPUT) return -1;
    RJob* job = item_or_null(model.job_list, index);
    if (!job) return -1;
    int16_t c = 0, r = -1;
    const int16_t n = job->inputs.count();
    for (int16_t i = 0; i < n; ++i) {
        RInp* in = job->inputs.Get(i);
        int16_t result = mark_dbr_route(model, in->kind, in->index);
        // Kept on the input as well as returned, because release_assembly_buffers needs the answer
        // for each input by itself.
        in->control_mark = result;
        if (result != -1) {
            ++c;
            r = result;
        }
    }
    // Constraint parts meet parts that never saw the constraint. Three inputs with results 7, -1
    // and -1 give c = 1, mark 1 and this job's own index; the two free inputs are then timed by
    // the assembly buffer.
    if (c > 0 && c < n && n > 1) {
        job->assembly_mark = 1;
        return job->index;
    }
    // When all of several inputs come from the constraint, no input needs the assembly buffer. The
    // job still becomes the reference for the steps after it.
    if (c > 1 && c == n) {
        job->assembly_mark = 2;
        return job->index;
    }
    // Only a job with a single input gets here with c == 1, since the mixed case has returned
    // above. The result passes through unchanged.
    if (c == 1) return r;
    // A constraint job names itself only when no other constraint job lies before it on the route.
    if (c == 0 && job->on_constraint) return job->index;
    return -1;
}

namespace {

// Walks from the finished product back towards the raw materials. The counter is passed by value,
// so each branch counts for itself: with two constraint jobs in a row, the one nearer the product
// gets 0 and the earlier one gets 1.
void number_chain_item(ProductionModel& model, int16_t kind, int16_t index, int16_t counter, int16_t feeds) {
    if (kind == ITEM_PRODUCT) {
        const RProduct* p = item_or_null(model.product_list, index);
        if (p) number_chain_item(model, ITEM_JOB_OUTPUT, p->last_job, counter, feeds);
        return;
    }
    if (kind != ITEM_JOB_OUTPUT) return;
    RJob* job = item_or_null(model.job_list, index);
    if (!job) return;
    // Written before feeds changes, so a constraint job is flagged only if another constraint job
    // comes after it on the route.
    job->feeds_constraint = feeds;
    if (job->on_constraint) {
        job->chain_number = counter;
        counter = static_cast<int16_t>(counter + 1);
        feeds = 1;
    } else {
        // The last constraint job also has number 0, so chain_number means something only together
        // with on_constraint.
        job->chain_number = 0;
    }
    for (int16_t i = 0; i < job->inputs.count(); ++i) {
        const RInp* in = job->inputs.Get(i);
        number_chain_item(model, in->kind, in->index, counter, feeds);
    }
}

}  // namespace

// Needs the on_constraint flags from mark_dbr_jobs. A job on several routes keeps the values of
// the walk that reached it last.
void number_constraint_chain(ProductionModel& model) {
    for (int16_t p = 0; p < model.product_list.count(); ++p) number_chain_item(model, ITEM_PRODUCT, p, 0, 0);
}

// Starts at the entry's own job, so it times the materials of that job and of the steps before it,
// not those added later. The 0 for consumer is not used, because a job output passes its own index
// to its inputs.
void release_route(ProductionModel& model, const RWaiting_WO_Data& entry, int32_t release) {
    if (!entry.job || !entry.record || !entry.record->work_order) return;
    release_item(model, ITEM_JOB_OUTPUT, entry.job->index, *entry.record->work_order, 0, release);
}

// Each job hands the release on to its inputs with itself as consumer, and a product goes on to
// its last job. Raw material ends the walk. The consumer keeps apart the transports of one
// material that goes to two jobs of the same work order.
void release_item(ProductionModel& model, int16_t kind, int16_t index, const RWork_Order& wo, int16_t consumer,
                  int32_t release) {
    if (kind == ITEM_RAW_MATERIAL) {
        NamedListOf<RTransport_Job>& jobs = model.transport().jobs;
        for (int16_t i = 0; i < jobs.count(); ++i) {
            RTransport_Job* t = jobs.Get(i);
            if (t->destination_wo == &wo && t->destination_kind == DEST_JOB_STORE && t->item_kind == ITEM_RAW_MATERIAL &&
                t->item_index == index &&
                t->destination_index == consumer) {
                t->release = release;
                // The first match ends the search, so one visit times one transport job.
                return;
            }
        }
        return;
    }
    if (kind == ITEM_JOB_OUTPUT) {
        const RJob* job = item_or_null(model.job_list, index);
        if (!job) return;
        for (int16_t i = 0; i < job->inputs.count(); ++i) {
            const RInp* in = job->inputs.Get(i);
            release_item(model, in->kind, in->index, wo, job->index, release);
        }
        return;
    }
    const RProduct* p = item_or_null(model.product_list, index);
    if (!p) return;
    // For names beginning with U or V, the product's own transport to the consumer is timed too.
    // The test for an empty name must come before name[0] is read. The route that makes the
    // product is released whatever its name.
    if (!p->name.empty() && (p->name[0] == 'U' || p->name[0] == 'V'))
        for_each_transport_of(model, wo, [&](RTransport_Job& t) {
            if (t.destination_kind == DEST_JOB_STORE && t.item_kind == ITEM_PRODUCT && t.item_index == index &&
                t.destination_index == consumer)
                t.release = release;
        });
    release_item(model, ITEM_JOB_OUTPUT, p->last_job, wo, 0, release);
}

std::vector<RWaiting_WO_Data*> sorted_constraint_entries(ProductionModel& model) {
    std::vector<RWaiting_WO_Data*> entries;
    RMachine* machine = constraint_machine(model);
    if (!machine) return entries;
    for (int16_t i = 0; i < machine->waiting.count(); ++i) {
        RWaiting_WO_Data* e = machine->waiting.Get(i);
        if (!on_constraint(e) || !e->record->work_order) continue;
        const RWork_Order& wo = *e->record->work_order;
        const float f = contract_factor_of(model, wo);
        // For example, due 9600, shipping buffer 8 hours, factor 1, constraint buffer 10 hours and
        // chain number 1 give 9600 - (480 + 300) = 8820. Each later pass through the constraint
        // moves the time half a constraint buffer earlier.
        e->dbr_end = wo.due - allowance_minutes(shipping_buffer_of(job_product(model, *e->job)), f,
                                                model.constraint_buffer * 30 * e->job->chain_number);
        entries.push_back(e);
    }
    // Late work's due time is written before sorting, so the order compares fixed values.
    const bool make_to_stock = model.marketing().link_mode() == LINK_MAKE_TO_STOCK;
    // lateness is what the last check_late_constraint_wos left on the work order, so this order
    // depends on that earlier check.
    auto late = [&](const RWaiting_WO_Data* e) { return make_to_stock && e->record->work_order->lateness > 0; };
    for (RWaiting_WO_Data* e : entries)
        if (late(e)) e->dbr_end = 0;
    // The work-order number settles equal times. Two entries of the same work order with equal
    // times keep their waiting order, because the sort is stable.
    std::stable_sort(entries.begin(), entries.end(), [&](const RWaiting_WO_Data* a, const RWaiting_WO_Data* b) {
        if (late(a) != late(b)) return late(a);
        if (a->dbr_end != b->dbr_end) return a->dbr_end < b->dbr_end;
        return a->record->work_order->number < b->record->work_order->number;
    });
    return entries;
}

void do_DBR_constraint(ProductionModel& model) {
    RMachine* machine = constraint_machine(model);
    if (!machine) return;
    int32_t k = 0;
    for (int16_t i = 0; i < machine->waiting.count(); ++i)
        if (on_constraint(machine->waiting.Get(i))) ++k;
    if (k == 0) return;
    RConstraintPlanTable table(model, model.constraint_machine);
    const int32_t now = model.minute_counter();

    for (int16_t w = 0; w < model.work_order_list.count(); ++w) {
        RWork_Order& wo = *model.work_order_list.Get(w);
        const float f = contract_factor_of(model, wo);
        // Written before the skip below, so that the flag is fresh for constraint work too.
        wo.contract = has_contract_order(wo) ? 1 : 0;
        RProduct* p = product_made_by(model, wo);
        // Products that pass the constraint are left out here, since their materials are timed
        // from the drum further down. The rest are timed straight from the due minute.
        if (!p || p->dbr_product) continue;
        const int32_t r = wo.due - allowance_minutes(p->shipping_buffer + model.assembly_buffer, f);
        for_each_transport_of(model, wo, [&](RTransport_Job& t) {
            if (t.item_kind == ITEM_RAW_MATERIAL) t.release = r;
        });
    }

    std::vector<RWaiting_WO_Data*> entries = sorted_constraint_entries(model);
    // The list is walked from its end, so the work with the latest end goes into the table first
    // and late work, with end 0, goes in last.
    for (size_t i = entries.size(); i-- > 0;) table.AddIntoTable(entries[i], entries[i]->dbr_end);
    // Must come after all entries are in and before FindEntry reads the starts and ends that the
    // releases use.
    table.PushForward(now, model.constraint_buffer);

    std::vector<RWaiting_WO_Data*> unplaced;
    for (RWaiting_WO_Data* e : entries) {
        int32_t start = 0, end = 0;
        int16_t unit = table.FindEntry(e, &start, &end);
        if (unit < 0) {
            // Not placed: no drum position; its due time at the constraint stays as its end,
            // its materials go now and it joins the drum after the placed work.
            e->dbr_unit = -1;
            e->dbr_start = -1;
            release_route(model, *e, RELEASE_NOW);
            if (has_units_to_load(e)) unplaced.push_back(e);
            continue;
        }
        e->dbr_start = start;
        // dbr_end changes its meaning here: it was the due time at the constraint and becomes the
        // planned end.
        e->dbr_end = end;
        e->dbr_unit = unit;
        const float f = contract_factor_of(model, *e->record->work_order);
        // The rope: a start at 3000 with a constraint buffer of 10 hours and factor 1.5 gives a
        // release at 3000 - 900 = 2100.
        release_route(model, *e, at_least_now(start - allowance_minutes(model.constraint_buffer, f)));
    }

    // Runs after the route releases, so where both reach the same transport job the assembly
    // buffer's time stands.
    release_assembly_buffers(model);

    empty_schedule(*machine);
    for (RWaiting_WO_Data* e = table.NextInOrder(true); e; e = table.NextInOrder(false)) machine->schedule.Append(e);
    for (RWaiting_WO_Data* e : unplaced) machine->schedule.Append(e);
    // Goes last, as it picks up the transports that no rule above has timed.
    release_held_transports(model);
}

bool check_late_constraint_wos(ProductionModel& model, NamedListOf<WarningItem>* list) {
    RMachine* machine = constraint_machine(model);
    if (!machine) return false;
    const int32_t now = model.minute_counter();
    bool any = false;
    for (int16_t i = 0; i < machine->waiting.count(); ++i) {
        RWaiting_WO_Data* e = machine->waiting.Get(i);
        if (!on_constraint(e) || !e->record->work_order) continue;
        RWork_Order& wo = *e->record->work_order;
        // Cleared first, so work that has caught up loses its old value. The next sort reads this
        // field, so the check matters even without a list.
        wo.lateness = 0;
        // A start of -1 means the drum had no place for the entry, so there is no planned time to
        // compare with. Work with at most one unit remaining is passed over.
        if (e->dbr_start == -1 || e->record->remaining <= 1) continue;
        // With a start at 2480, a red line of 8 hours and now at 3000, t is 2000. The work is 1000
        // minutes past it and gets lateness 1000 / 480 + 1 = 3; the + 1 keeps even one minute
        // above zero.
        const int32_t t = e->dbr_start - model.red_line_hours * 60;
        if (t >= now) continue;
        // Enough complete kits for all units not yet loaded means the materials have arrived, so
        // the work is not reported.
        if (e->job->count_available_kits(&wo, e->record->pos) >=
            static_cast<int32_t>(e->record->remaining) - e->record->loaded)
            continue;
        // Days of 480 minutes whatever the shift mode.
        wo.lateness = static_cast<int16_t>((now - t) / 480 + 1);
        any = true;
        if (list) {
            WarningItem* item = new WarningItem{wo.name, static_cast<uint16_t>(wo.number),
                                                WARNING_LATE_CONSTRAINT_WORK_ORDER};
            list->Append(item);
        }
    }
    return any;
}

bool check_shipping_buffers(ProductionModel& model, NamedListOf<WarningItem>* list) {
    RMachine* machine = constraint_machine(model);
    if (!machine) return false;
    for (int16_t i = 0; i < machine->waiting.count(); ++i) {
        RWaiting_WO_Data* e = machine->waiting.Get(i);
        // Chain number 0 is the last pass through the constraint, the one that faces the shipping
        // buffer. Earlier passes still have constraint work after them.
        if (!on_constraint(e) || e->job->chain_number != 0 || !e->record->work_order) continue;
        const RWork_Order& wo = *e->record->work_order;
        const int32_t allowance =
            allowance_minutes(shipping_buffer_of(product_made_by(model, wo)), contract_factor_of(model, wo));
        // Warns when less than half the buffer is left. With an allowance of 480, due 5000 and end
        // 4800 leave 200, which is below 240.
        if (wo.due - e->dbr_end < allowance / 2) {
            if (list) list->Append(new WarningItem{"Click for full list", uint16_t{0}, WARNING_SHIPPING_BUFFER_LOW});
            return true;
        }
    }
    return false;
}

// The order of the list is the plan here, and no due time at the constraint is used. Planned times
// in the table count from now, so now is added before a release is written.
void set_raw_releases_according_to_list(ProductionModel& model, const std::vector<RWaiting_WO_Data*>& list) {
    if (!constraint_machine(model)) return;
    RForwardPlanTable table(model, model.constraint_machine);
    if (list.empty()) {
        // Without a display the function returns silently.
        if (ProductionDisplay* display = model.display()) display->draw_text_box("No work orders for constraint", 30, 30);
        return;
    }
    const int32_t now = model.minute_counter();
    const int32_t buffer = model.constraint_buffer * 60;
    // Shared by both loops, so the rope goes on where start-up stopped and each position is
    // handled once.
    size_t i = 0;
    // Start-up: work is released now until every unit holds half the buffer, or an entry
    // without a complete kit, or the end of the list.
    while (i < list.size()) {
        RWaiting_WO_Data* e = list[i++];
        table.AddIntoTable(e);
        release_route(model, *e, RELEASE_NOW);
        // Tested after the entry was added and released, so the entry that lacks a kit still
        // belongs to the start-up work.
        bool no_kit = !e->job || !e->record || e->job->count_available_kits(e->record->work_order, e->record->pos) < 1;
        if (every_unit_reached(table, buffer / 2) || no_kit) break;
    }
    // The rope: once every unit holds the whole buffer, materials wait for the buffer ahead
    // of the entry's planned start.
    bool full = every_unit_reached(table, buffer);
    for (; i < list.size(); ++i) {
        RWaiting_WO_Data* e = list[i];
        int32_t duration = 0;
        int16_t unit = table.AddIntoTable(e, &duration);
        // Without a unit there is no planned start to count back from, so the materials go at
        // once.
        if (unit < 0) {
            release_route(model, *e, RELEASE_NOW);
            continue;
        }
        if (full) {
            const float f = e->record && e->record->work_order ? contract_factor_of(model, *e->record->work_order) : 1.0f;
            // The unit's total already includes this entry, so its duration is taken off. With now
            // 2000, total 1500, duration 300, a 10 hour buffer and factor 1, the release is 2000 +
            // 1200 - 600 = 2600.
            int32_t start = table.UnitTotal(unit) - duration;
            release_route(model, *e, at_least_now(now + start - allowance_minutes(model.constraint_buffer, f)));
        } else {
            release_route(model, *e, RELEASE_NOW);
            // Checked after the entry is released, so the rope starts to hold back with the next
            // entry.
            full = every_unit_reached(table, buffer);
        }
    }
    release_assembly_buffers(model);
    release_held_transports(model);
}

// DISPATCH_SCHEDULE works as a switch, machine by machine: one already on it returns to its saved
// rule, the others save their rule and move to it. Any other rule is set directly, with the
// replaced one saved.
void set_all_dispatch_rules(ProductionModel& model, int16_t rule) {
    for (int16_t m = 0; m < model.machine_list.count(); ++m) {
        RMachine* machine = model.machine_list.Get(m);
        if (rule == DISPATCH_SCHEDULE && machine->dispatch_rule == DISPATCH_SCHEDULE) {
            machine->dispatch_rule = machine->saved_rule;
        } else {
            machine->saved_rule = machine->dispatch_rule;
            machine->dispatch_rule = rule;
        }
    }
}

void reapply_release_policy(ProductionModel& model) {
    apply_default_mrp_lead_time(model);
    switch (model.release_policy()) {
    case RELEASE_IMMEDIATE: model.transport().release_all_now(); break;
    // This policy sets no release minutes here; it only puts the machines back on the as-possible
    // option.
    case RELEASE_MRP:
        for (int16_t m = 0; m < model.machine_list.count(); ++m)
            model.machine_list.Get(m)->schedule_option = SCHEDULE_AS_POSSIBLE;
        break;
    case RELEASE_MRP_SCHEDULE: do_MRP(model); break;
    case RELEASE_DBR_NO_CONSTRAINT: release_dbr_no_constraint(model); break;
    case RELEASE_DBR_CONSTRAINT: {
        model.common_part_work_orders = 0;
        // Done on each call, since the constraint machine may have changed and both the numbering
        // and the planning read these flags.
        mark_dbr_jobs(model);
        RMachine* machine = constraint_machine(model);
        if (machine && machine->first_use) {
            // The Schedules Options dialog is offered once, on the constraint's first use.
            machine->first_use = 0;
            // first_use is already cleared when the dialog opens, so a call made while it runs
            // does not offer it again.
            model.selected_machine = model.constraint_machine;
            if (ProductionDisplay* display = model.display()) display->run_schedules_options(model.constraint_machine);
        }
        number_constraint_chain(model);
        do_DBR_constraint(model);
        break;
    }
    default: break;
    }
}
