/*
 * Chooses waiting entries for a machine's free units and loads them. dispatch() runs the machine's
 * rule, which tests an entry's inputs, asks pick_free_unit for a unit and hands both to load_unit.
 * FIFO and Schedule walk their list in order, while EDD, priority and buffer search the waiting
 * list for the best entry through select_and_load. The rules other than priority first give units
 * to late work orders when the red line policy is on, so free units are counted after that pass.
 */
#include "production/floor/dispatch_rules.h"


#include "core/trace.h"
#include "production/floor/floor_seam.h"
#include "production/floor/r_job.h"
#include "production/floor/r_machine.h"
#include "production/floor/r_product.h"
#include "production/floor/r_work_order.h"

// With 10 remaining and 4 loaded, complete acceptance asks for 10 on the remaining base and 6 on
// the other; partial acceptance asks for 1 on both.
int32_t acceptance_quantity(int16_t acceptance, const RWaiting_WO_Data& entry, AcceptanceBase base) {
    if (acceptance == ACCEPT_PARTIAL) return 1;
    const RWaiting_WO& r = *entry.record;
    return base == AcceptanceBase::remaining ? r.remaining : static_cast<int32_t>(r.remaining) - r.loaded;
}

bool entry_inputs_present(const RWaiting_WO_Data& entry, int32_t quantity) {
    const RWaiting_WO& r = *entry.record;
    return entry.job->inputs_available(r.work_order, r.pos, quantity);
}

bool entry_eligible(const RWaiting_WO_Data& entry, int32_t quantity) {
    const RWaiting_WO& r = *entry.record;
    return entry_inputs_present(entry, quantity) && entry.job->units_on_wo(r.work_order, r.pos) == 0;
}

// 10 units at 3 minutes shared by 4 units give 7.5, returned as 7. The unit count must be above
// zero, which the callers check first.
int64_t remaining_minutes_per_unit(const RWaiting_WO_Data& entry, int32_t units_on_it) {
    float minutes = static_cast<float>(entry.record->remaining) * entry.job->minutes_per_unit /
                    static_cast<float>(units_on_it);
    return static_cast<int64_t>(minutes);
}

namespace {

// The running best of a selecting rule: what an entry must pass, what it is worth, and
// whether that beats the best so far.
struct Selector {
    DispatchSelection selection;
    int16_t release_policy;

    // A start value that real entries should beat: the largest unsigned 32-bit number for EDD,
    // where the lowest due wins, and a negative number for the rules where the highest value wins.
    int64_t start() const {
        switch (selection) {
        case DispatchSelection::late_first: return -32768;
        case DispatchSelection::edd: return 4294967295LL;
        case DispatchSelection::priority: return -1;
        case DispatchSelection::buffer: return -11111;
        }
        return 0;
    }

    // Must come before value(), which follows the work order or product pointer without testing
    // it.
    bool passes(const RWaiting_WO_Data& e) const {
        const RWork_Order* wo = e.record->work_order;
        switch (selection) {
        case DispatchSelection::late_first: return wo && wo->lateness > 0;
        case DispatchSelection::priority: return e.job->product && e.job->product->priority > 0;
        case DispatchSelection::edd:
        case DispatchSelection::buffer: return wo != nullptr;
        }
        return false;
    }

    int64_t value(const RWaiting_WO_Data& e) const {
        const RWork_Order* wo = e.record->work_order;
        switch (selection) {
        case DispatchSelection::late_first: return wo->lateness;
        case DispatchSelection::edd: return static_cast<uint32_t>(wo->due);
        case DispatchSelection::priority: return e.job->product->priority;
        case DispatchSelection::buffer: return wo->buffer_penetration;
        }
        return 0;
    }

    // Comparison is strict, so of two equal values the entry met first normally stays chosen.
    bool better(const RWaiting_WO_Data& e, int64_t v, int64_t best) const {
        if (selection != DispatchSelection::edd) return v > best;
        if (v < best) return true;
        // With the constraint machine planned, work that feeds it goes first on equal dues.
        return v == best && release_policy == RELEASE_DBR_CONSTRAINT && e.job->feeds_constraint;
    }
};

bool usable(const RWaiting_WO_Data* e) { return e && e->record && e->job; }

}  // namespace

// Loads one unit per round until the units run out or nothing can be loaded. The best value and
// the chosen entry carry over between rounds, so a later round changes the choice only for an
// entry that beats it; otherwise the same entry gets the next unit.
void RMachine::select_and_load(DispatchSelection selection) {
    int32_t n = count_free_units();
    if (n == 0) return;
    const Selector rule{selection, m_seam->release_policy()};
    const AcceptanceBase base = AcceptanceBase::remaining;
    int64_t best = rule.start();
    RWaiting_WO_Data* chosen = nullptr;
    for (;;) {
        for (int16_t i = 0; i < waiting.count(); ++i) {
            RWaiting_WO_Data* e = waiting.Get(i);
            if (!usable(e) || !rule.passes(*e)) continue;
            // Late work may start with inputs for a single unit, whatever the machine's
            // acceptance.
            int32_t q = selection == DispatchSelection::late_first ? 1 : acceptance_quantity(acceptance, *e, base);
            if (!entry_eligible(*e, q)) continue;
            int64_t v = rule.value(*e);
            if (rule.better(*e, v, best)) {
                chosen = e;
                best = v;
            }
        }
        if (!chosen) return;
        int32_t slot = pick_free_unit(*chosen->job);
        // A load that returns 0 has to end the loop, since the next round could make the same
        // choice again.
        if (slot < 0 || load_unit(slot, chosen) == 0) return;
        if (--n == 0) return;
    }
}

void RMachine::dispatch_late_first() { select_and_load(DispatchSelection::late_first); }
void RMachine::dispatch_priority() { select_and_load(DispatchSelection::priority); }

// Late work comes before priority products, so it has first call on the free units.
void RMachine::run_pre_passes(bool with_priority) {
    if (m_seam->red_line_level_policy()) dispatch_late_first();
    if (with_priority && m_seam->product_priority_policy()) dispatch_priority();
}

// Makes two walks over the waiting list: the first starts entries that have no unit yet, the
// second adds units to entries that have some.
void RMachine::dispatch_fifo() {
    run_pre_passes(true);
    int32_t n = count_free_units();
    if (n == 0) return;

    for (int16_t i = 0; i < waiting.count(); ++i) {
        RWaiting_WO_Data* e = waiting.Get(i);
        if (!usable(e) || !entry_eligible(*e, acceptance_quantity(acceptance, *e, AcceptanceBase::remaining)))
            continue;
        int32_t slot = pick_free_unit(*e->job);
        // Finding no unit for one entry ends the whole dispatch, not just this entry's turn.
        if (slot < 0) return;
        if (load_unit(slot, e) && --n == 0) return;
    }

    // One more unit for work already started, when what is left of it outlasts the setup.
    for (int16_t i = 0; i < waiting.count(); ++i) {
        RWaiting_WO_Data* e = waiting.Get(i);
        if (!usable(e)) continue;
        int32_t k = e->job->units_on_wo(e->record->work_order, e->record->pos);
        if (k <= 0 || !entry_inputs_present(*e, acceptance_quantity(acceptance, *e, AcceptanceBase::left_to_load)))
            continue;
        int64_t minutes = remaining_minutes_per_unit(*e, k);
        int32_t slot = pick_free_unit(*e->job);
        if (slot < 0) return;
        // 20 units at 2 minutes with one unit at work leave 40 minutes, which justifies a setup of
        // 30. With two units at work only 20 are left, and no unit is added.
        if (minutes > setup_for(*unit(slot), *e->job) && load_unit(slot, e) && --n == 0) return;
    }
}

// First offers each idle unit an entry of the job it last worked on, then leaves the units still
// free to FIFO.
void RMachine::dispatch_current_job() {
    run_pre_passes(true);
    if (count_free_units() > 0) {
        for (int16_t s = 0; s < active_units && s < units.count() && waiting.count() > 0; ++s) {
            RUnit* u = units.Get(s);
            if (u->state != UNIT_IDLE) continue;
            for (int16_t i = 0; i < waiting.count(); ++i) {
                RWaiting_WO_Data* e = waiting.Get(i);
                if (!usable(e) || e->job->index != u->last_job) continue;
                if (!entry_eligible(*e, acceptance_quantity(acceptance, *e, AcceptanceBase::left_to_load))) continue;
                load_unit(s, e);
                // One attempt per unit: the walk moves to the next unit whether or not the load
                // succeeded.
                break;
            }
        }
    }
    dispatch_fifo();
}

bool RMachine::schedule_entry_usable(const RWaiting_WO_Data* entry) const {
    // The entry is looked up in the waiting list before its fields are read, because the schedule
    // can hold entries that are no longer waiting.
    if (!entry || waiting.IndexOf(entry) < 0) {
        trace("Machine %s: a schedule entry not in the waiting list was dropped\n", name.c_str());
        return false;
    }
    if (!usable(entry) || entry->job->name.empty() || entry->job->name[0] != 'J') {
        trace("Machine %s: a schedule entry with a bad job name was dropped\n", name.c_str());
        return false;
    }
    return true;
}

// Loads in schedule order. The first pass takes only entries without a unit; the second may also
// add units to entries already started.
void RMachine::dispatch_schedule() {
    if (m_seam->red_line_level_policy()) dispatch_late_first();
    int32_t n = count_free_units();
    if (n == 0) return;
    if (schedule.count() == 0) {
        // The end of the schedule is reported only under these three release policies, and only
        // while a unit is free.
        int16_t policy = m_seam->release_policy();
        if (policy == RELEASE_IMMEDIATE || policy == RELEASE_MRP || policy == RELEASE_DBR_NO_CONSTRAINT)
            m_seam->on_schedule_end(index);
        return;
    }

    const bool critical = schedule_option == SCHEDULE_CRITICAL;
    int32_t looked_at = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int16_t i = 0; i < schedule.count();) {
            // Under the critical option each step looks at the head again, and the looks are
            // counted over both passes up to the number of active units. With two entries and
            // three active units, the head gets up to two looks in the first pass and one in the
            // second.
            if (critical) {
                if (looked_at == active_units) return;
                ++looked_at;
            }
            int16_t at = critical ? 0 : i;
            RWaiting_WO_Data* e = schedule.Get(at);
            if (!schedule_entry_usable(e)) {
                // Taken out, so the entries after it move up into its place.
                schedule.RemoveAt(at);
                continue;
            }
            ++i;
            int32_t slot = pick_free_unit(*e->job);
            if (slot < 0) return;
            int32_t k = e->job->units_on_wo(e->record->work_order, e->record->pos);
            if (pass == 0 && k > 0) continue;
            // Remaining time equal to the setup is enough here, whereas FIFO asks for more than
            // the setup.
            if (k > 0 && remaining_minutes_per_unit(*e, k) < setup_for(*unit(slot), *e->job)) continue;
            if (!entry_inputs_present(*e, acceptance_quantity(acceptance, *e, AcceptanceBase::left_to_load)))
                continue;
            if (load_unit(slot, e) && --n == 0) return;
        }
    }
}

// The closing priority search can use units that EDD left free, including for entries without a
// work order, which EDD passes over.
void RMachine::dispatch_edd() {
    if (m_seam->red_line_level_policy()) dispatch_late_first();
    select_and_load(DispatchSelection::edd);
    select_and_load(DispatchSelection::priority);
}

void RMachine::dispatch_buffer() {
    if (m_seam->red_line_level_policy()) dispatch_late_first();
    if (count_free_units() == 0) return;
    // The penetration values must be refreshed before the selection compares them; the test above
    // spares that work when no unit is free.
    m_seam->compute_buffer_penetration();
    select_and_load(DispatchSelection::buffer);
}

void RMachine::dispatch() {
    switch (dispatch_rule) {
    case DISPATCH_FIFO: dispatch_fifo(); break;
    case DISPATCH_CURRENT_JOB: dispatch_current_job(); break;
    case DISPATCH_SCHEDULE: dispatch_schedule(); break;
    case DISPATCH_EDD: dispatch_edd(); break;
    case DISPATCH_PRIORITY: dispatch_priority(); break;
    case DISPATCH_BUFFER: dispatch_buffer(); break;
    // An unknown rule loads nothing.
    default: break;
    }
}
