/*
 * Carries work through one processing step: the end of a setup books a load against a waiting
 * record and takes its inputs from the store; the end of production turns that load into output,
 * then loads again or idles the unit. Store and output records under a work order are kept for it,
 * those without one are free stock. Their changes also move totals on the machine, which limit
 * what the step before may load. Retiring a work order unloads its units, drops its waiting
 * records and turns its stock into free stock.
 */
#include "production/floor/r_job.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "core/format_text.h"
#include "core/heap.h"
#include "production/floor/floor_seam.h"
#include "production/floor/floor_stops.h"
#include "core/number_casts.h"
#include "production/floor/production_order.h"
#include "production/floor/r_machine.h"
#include "production/floor/r_product.h"
#include "production/floor/r_unit.h"
#include "production/floor/r_work_order.h"

namespace {
// Both the cap of a machine without a limit and the answer when nothing limits a load. Being the
// largest int32_t, it leaves a quantity unchanged when the smaller of the two is taken.
constexpr int32_t no_room_limit = 2147483647;

// A count plus a signed quantity, wrapped at the count's own width as the saved field is. The
// sum is taken unsigned, so a 32-bit count at its limit wraps rather than overflowing.
template <class Count>
Count wrapped_sum(Count count, int32_t quantity) {
    // A negative quantity works through the unsigned wrap: a 16-bit count of 5 with -3 gives 2.
    // Nothing is clamped, so an unsigned 16-bit count of 2 with -5 becomes 65533.
    return static_cast<Count>(static_cast<uint32_t>(count) + static_cast<uint32_t>(quantity));
}

// A signed quantity onto a keyed record of a store or output list, and onto the machine's
// total: a missing record is made (as fresh) only for a positive quantity, and an empty one
// leaves the list.
template <class Rec>
void add_to_record(NamedListOf<Rec>& list, Rec* r, const Rec& fresh, int32_t quantity, int32_t* machine_total,
                   const char* memory_where) {
    if (!r) {
        // Taking from a record that does not exist is ignored, and the machine total stays as it
        // was too, so the two do not drift apart.
        if (quantity <= 0) return;
        r = heap_new<Rec>(fresh);
        if (!r) stop_floor_memory(memory_where);
        list.Append(r);
    }
    r->quantity = wrapped_sum(r->quantity, quantity);
    if (machine_total) *machine_total = wrapped_sum(*machine_total, quantity);
    // Must come last, since the record may not be used once it has left the list.
    if (r->quantity == 0) list.Remove(r);
}

// Each record of the work order becomes free stock at position (0, 0), where every free-stock
// lookup searches; where free stock already lies under that key (found by find_free) the two
// become one record, so keys stay unique.
template <class Rec, class FindFree>
void free_records(NamedListOf<Rec>& list, const RWork_Order* wo, FindFree find_free) {
    // The index advances only past records that stay, because a removal moves the next record into
    // place i.
    for (int16_t i = 0; i < list.count();) {
        Rec* r = list.Get(i);
        // A record freed earlier in this pass is found here as well: records of 3 and 4 under one
        // item but two positions end as one free record of 7.
        Rec* free_rec = r->work_order == wo ? find_free(*r) : nullptr;
        if (r->work_order != wo) {
            ++i;
        } else if (!free_rec) {
            r->work_order = nullptr;
            r->pos = RoutePos{};
            ++i;
        } else {
            // Only the records merge. The machine's totals stay untouched, because the same
            // quantity still lies at the same machine.
            free_rec->quantity = wrapped_sum(free_rec->quantity, r->quantity);
            list.Remove(r);
            if (free_rec->quantity == 0) {
                list.Remove(free_rec);
                // The free record may have stood before i, so the places passed so far have
                // shifted and the scan starts over. It still ends, as each restart follows the
                // removal of two records.
                i = 0;
            }
        }
    }
}
}  // namespace

namespace {
// Stock versions are drawn from one count for all jobs, so that no two jobs (a job made where
// a deleted one stood included) ever show the same version.
uint32_t g_stock_changes = 0;
}  // namespace

RJob::RJob(FloorSeam& seam) : m_seam(&seam), m_stock_version(++g_stock_changes) {}

// Callers may draw a new version even when the quantity turns out unchanged. That costs a reader a
// needless refresh, while a change without a new version would leave it with old quantities.
void RJob::note_stock_change() { m_stock_version = ++g_stock_changes; }

// The index counts from 0 and the name from 1, so index 0 is "J1" and index 255 is "J256".
void RJob::set_index(uint8_t job_index) {
    index = job_index;
    name = format_text("J%d", static_cast<int>(job_index) + 1);
}

// A batch job of 60 minutes on a machine of batch size 8 gets 7.5 minutes per unit. Any other job
// loads one unit at a time, so its load time is its unit time. The machine must be linked first,
// or a batch job gets the whole load time.
void RJob::compute_minutes_per_unit() {
    if (batch && machine && machine->batch_size > 0)
        minutes_per_unit = static_cast<float>(minutes_per_load) / static_cast<float>(machine->batch_size);
    else
        minutes_per_unit = static_cast<float>(minutes_per_load);
}

// All four parts of the key must match, so a null work order finds free stock and never stock kept
// for a work order.
RStore_Rec* RJob::find_store(const RWork_Order* wo, int16_t kind, uint8_t item, RoutePos pos) const {
    for (int16_t i = 0; i < store.count(); ++i) {
        RStore_Rec* r = store.Get(i);
        if (r->work_order == wo && r->kind == kind && r->index == item && r->pos == pos) return r;
    }
    return nullptr;
}

ROutput_Rec* RJob::find_output(const RWork_Order* wo, RoutePos pos) const {
    for (int16_t i = 0; i < outputs.count(); ++i) {
        ROutput_Rec* r = outputs.Get(i);
        if (r->work_order == wo && r->pos == pos) return r;
    }
    return nullptr;
}

RWaiting_WO* RJob::find_waiting(const RWork_Order* wo, RoutePos pos) const {
    for (int16_t i = 0; i < waiting.count(); ++i) {
        RWaiting_WO* r = waiting.Get(i);
        if (r->work_order == wo && r->pos == pos) return r;
    }
    return nullptr;
}

// A slot number out of range is ignored. The record pointer is cleared even when the flag is
// already 0.
void RJob::free_slot(uint8_t slot) {
    if (slot >= unit_slots) return;
    slot_records[slot] = nullptr;
    // The busy count follows the flags, so a slot freed twice is counted once.
    if (slot_flags[slot]) --busy_units;
    slot_flags[slot] = 0;
}

// With a downstream cap of 20, 12 inputs stored there, 3 units in process and 2 finished here, 3
// more may be loaded. Work in process and finished outputs count because they are still on their
// way to that store. The result is negative when the cap is already exceeded.
int32_t RJob::wip_room() const {
    if (successor_kind != SUCCESSOR_JOB || !machine) return no_room_limit;
    NamedListOf<RJob>& jobs = m_seam->jobs();
    const RJob* next = successor_index < jobs.count() ? jobs.Get(successor_index) : nullptr;
    const RMachine* downstream = next ? next->machine : nullptr;
    if (!downstream || downstream->wip_cap == no_room_limit) return no_room_limit;
    int64_t room = static_cast<int64_t>(downstream->wip_cap) - downstream->stored_inputs -
                   machine->units_in_process() - machine->finished_outputs;
    return static_cast<int32_t>(std::clamp<int64_t>(room, INT32_MIN, INT32_MAX));
}

// With 10 remaining, 4 loaded, a batch capacity of 8 and room for 5, the load is 5: first 6 are
// left to load, the capacity allows them, then the room cuts them. Returning 0 means that nothing
// was booked or consumed.
int32_t RJob::load_quantity(RWaiting_WO& record) {
    int32_t n = static_cast<int32_t>(record.remaining) - record.loaded;
    if (n <= 0) return 0;
    if (!batch) n = 1;
    else if (machine) n = std::min<int32_t>(n, machine->batch_capacity);
    n = std::min(n, wip_room());
    if (n <= 0) return 0;
    // All or nothing: if the store covers only 4 of the 5 units wanted, nothing is loaded rather
    // than a smaller batch.
    if (!inputs_available(record.work_order, record.pos, n)) return 0;
    record.loaded = static_cast<uint16_t>(record.loaded + n);
    consume_inputs(n, record.work_order, record.pos);
    return n;
}

// The slot ties the unit to its record, so the unit must hold a valid slot here. A slot whose
// record was dropped during the setup is treated like a load of 0, and the unit gives the slot
// back.
int32_t RJob::finish_setup(RUnit& unit) {
    RWaiting_WO* record = slot_records[unit.slot];
    int32_t n = record ? load_quantity(*record) : 0;
    if (n == 0) {
        free_slot(unit.slot);
        unit.go_idle();
        return 0;
    }
    unit.quantity = wrap_i16(n);
    unit.set_state(UNIT_PRODUCTION);
    unit.countdown = machine->draw_processing_minutes(minutes_per_load);
    return n;
}

// True when the output made here should become free stock instead of staying under the work order.
// For a product this needs a replenishment order and the last job of the product's routing.
bool RJob::work_order_ends_here(const RWork_Order& wo) const {
    // A work order for a job's own output ends at that job, whatever its orders' type.
    if (wo.item_class == WO_CLASS_JOB_ITEM) return wo.item == index;
    // Only the first order decides the type; a work order without orders does not end here unless
    // it is for a job item.
    const ProductionOrder* first = wo.requests.count() > 0 ? wo.requests.Get(0) : nullptr;
    if (!first || first->type != ORDER_REPLENISHMENT || wo.item_class != WO_CLASS_PRODUCT) return false;
    NamedListOf<RProduct>& products = m_seam->products();
    const RProduct* item = wo.item < products.count() ? products.Get(wo.item) : nullptr;
    return item && item->last_job == index;
}

void RJob::release_finished_to_free_stock(RWork_Order* wo) {
    RoutePos pos;
    find_output_position(wo, pos);
    // Read before the withdrawal, which removes the record once it reaches 0. The withdrawal and
    // the addition cancel out in the machine's total of finished outputs.
    int32_t finished = output_quantity(wo, pos);
    add_material_to_output(wo, pos, -finished);
    add_material_to_output(nullptr, RoutePos{}, finished);
}

// Books the finished load, then either closes the record, idles the unit or starts the next load
// without a new setup. The work order may be gone on return, so callers must not rely on it
// afterwards.
void RJob::finish_production(RUnit& unit, int32_t quantity) {
    RWaiting_WO* record = slot_records[unit.slot];
    if (!record) {
        free_slot(unit.slot);
        unit.go_idle();
        return;
    }
    RWork_Order* wo = record->work_order;

    int32_t q = quantity;
    int32_t excess = 0;
    // A load may exceed what is still wanted: 8 finished with 5 remaining gives 5 to the work
    // order and 3 to free stock.
    if (q > record->remaining) {
        excess = q - record->remaining;
        q = record->remaining;
    }
    record->remaining = static_cast<uint16_t>(record->remaining - q);
    record->produced = static_cast<uint16_t>(record->produced + q);
    // The whole load leaves the unit, surplus included, so the loaded count drops by 8 in that
    // case and not by 5.
    record->loaded = static_cast<uint16_t>(record->loaded - (q + excess));

    add_material_to_output(wo, record->pos, q);
    unit.quantity = 0;
    if (excess != 0) add_material_to_output(nullptr, RoutePos{}, excess);

    // What no unit has taken yet. With 4 remaining and 4 loaded on another unit it is 0: this unit
    // has nothing more to do, but the record must stay.
    int32_t left = static_cast<int32_t>(record->remaining) - record->loaded;
    bool ends_here = wo && work_order_ends_here(*wo);

    // Both must be 0, since a load still on another unit needs the record when it finishes.
    if (record->remaining == 0 && record->loaded == 0) {
        machine->remove_waiting(this, record);
        unit.go_idle();
        // Other slots may point at the same record, for instance from a unit still in setup. Once
        // cleared, finish_setup finds no record there and sends that unit idle.
        for (uint8_t s = 0; s < unit_slots; ++s)
            if (slot_records[s] == record) free_slot(s);
        waiting.Remove(record);
        if (ends_here) {
            // The finished units become free stock before the work order is retired, which
            // deletes it.
            release_finished_to_free_stock(wo);
            m_seam->retire_work_order(wo);
        }
        return;
    }

    // Done after each load, so finished units can be used as free stock before the work order is
    // complete.
    if (ends_here) release_finished_to_free_stock(wo);

    // With nothing left and the flag at 0, the load below comes to 0 and ends the same way; this
    // exit only spares the draw of a processing time.
    if (left <= 0 && slot_flags[unit.slot]) {
        free_slot(unit.slot);
        unit.go_idle();
        return;
    }

    // Drawn before it is known whether anything can be loaded. Moving it behind the load would
    // change how many draws are made.
    unit.countdown = machine->draw_processing_minutes(minutes_per_load);
    unit.quantity = wrap_i16(load_quantity(*record));
    if (unit.quantity == 0) {
        free_slot(unit.slot);
        unit.go_idle();
    }
}

// True for a job without inputs, which can start at any time, whereas count_available_kits answers
// 0 for it.
bool RJob::inputs_available(const RWork_Order* wo, RoutePos pos, int32_t quantity) const {
    // Dispatching asks this of every waiting entry every minute, and mostly the first input is
    // missing: the store is searched straight, without the stored_quantity call around it.
    for (int16_t i = 0; i < inputs.count(); ++i) {
        const RInp* input = inputs.Get(i);
        int64_t needed = static_cast<int64_t>(quantity) * input->quantity_per_unit;
        const RStore_Rec* r = find_store(wo, input->kind, input->index, pos);
        if ((r ? r->quantity : 0) < needed) return false;
    }
    return true;
}

// Takes without checking: inputs_available must have confirmed the same quantity, as load_quantity
// does. With 5 units at 2 per unit, -10 is booked on the store record and on the machine's stored
// inputs.
void RJob::consume_inputs(int32_t n, RWork_Order* wo, RoutePos pos) {
    if (n == 0) return;
    for (int16_t i = 0; i < inputs.count(); ++i) {
        const RInp* input = inputs.Get(i);
        add_to_store(wo, input->kind, input->index, -n * static_cast<int32_t>(input->quantity_per_unit), pos);
    }
}

int16_t RJob::stored_quantity(const RWork_Order* wo, int16_t kind, uint8_t item, RoutePos pos) const {
    const RStore_Rec* r = find_store(wo, kind, item, pos);
    return r ? r->quantity : 0;
}

void RJob::add_to_store(RWork_Order* wo, int16_t kind, uint8_t item, int32_t quantity, RoutePos pos) {
    RStore_Rec fresh;
    fresh.work_order = wo;
    fresh.kind = kind;
    fresh.index = item;
    fresh.pos = pos;
    RStore_Rec* r = find_store(wo, kind, item, pos);
    // Noted only when a record is about to be made; an existing one was noted when it was made or
    // read.
    if (!r && quantity > 0) note_records_of(wo);
    note_stock_change();
    add_to_record(store, r, fresh, quantity, machine ? &machine->stored_inputs : nullptr, "VAR:tmp,RJob(...)");
}

// The machine total moved here is subtracted in wip_room, so finished units waiting at this
// machine shrink the next load.
void RJob::add_material_to_output(RWork_Order* wo, RoutePos pos, int32_t quantity) {
    ROutput_Rec fresh;
    fresh.work_order = wo;
    fresh.pos = pos;
    ROutput_Rec* r = find_output(wo, pos);
    if (!r && quantity > 0) note_records_of(wo);
    note_stock_change();
    add_to_record(outputs, r, fresh, quantity, machine ? &machine->finished_outputs : nullptr,
                  "VAR:out,add_material_to_output(...)");
}

// Each job stands at most once in the list. An entry may outlast the records it was made for,
// which is harmless because removing a work order from a job without records changes nothing.
void RJob::note_records_of(RWork_Order* wo) const {
    if (wo && std::find(wo->held_at.begin(), wo->held_at.end(), index) == wo->held_at.end())
        wo->held_at.push_back(index);
}

void RJob::add_waiting(RWaiting_WO* record) {
    waiting.Append(record);
    note_records_of(record->work_order);
}

bool RJob::holds_records_of(const RWork_Order* wo) const {
    for (int16_t i = 0; i < waiting.count(); ++i)
        if (waiting.Get(i)->work_order == wo) return true;
    for (int16_t i = 0; i < store.count(); ++i)
        if (store.Get(i)->work_order == wo) return true;
    for (int16_t i = 0; i < outputs.count(); ++i)
        if (outputs.Get(i)->work_order == wo) return true;
    return false;
}

uint16_t RJob::output_quantity(const RWork_Order* wo, RoutePos pos) const {
    const ROutput_Rec* r = find_output(wo, pos);
    return r ? r->quantity : 0;
}

// The scan goes on after a match, so the last record wins; callers preset the position for the
// case without a match.
void RJob::find_output_position(const RWork_Order* wo, RoutePos& pos) const {
    for (int16_t i = 0; i < outputs.count(); ++i) {
        const ROutput_Rec* r = outputs.Get(i);
        if (r->work_order == wo) pos = r->pos;
    }
}

// Counts units, not the quantity they hold, and looks only at as many slots as the machine has
// active units.
int32_t RJob::units_on_wo(const RWork_Order* wo, RoutePos pos) const {
    int32_t active = machine ? std::min<int32_t>(machine->active_units, unit_slots) : 0;
    int32_t n = 0;
    for (int32_t s = 0; s < active; ++s) {
        const RWaiting_WO* r = slot_records[s];
        if (r && r->work_order == wo && r->pos == pos) ++n;
    }
    return n;
}

// The scarcest input decides: 10 stored at 2 per unit and 9 stored at 3 per unit give 5 and 3, so
// 3 kits. The division relies on a quantity per unit of at least 1, which both ways of loading a
// job enforce.
int32_t RJob::count_available_kits(const RWork_Order* wo, RoutePos pos) const {
    if (inputs.count() == 0) return 0;
    int32_t kits = INT32_MAX;
    for (int16_t i = 0; i < inputs.count(); ++i) {
        const RInp* input = inputs.Get(i);
        kits = std::min<int32_t>(kits, stored_quantity(wo, input->kind, input->index, pos) / input->quantity_per_unit);
    }
    return kits;
}

// Appends to the text. The kits are those of each input alone, not the smallest over all of them,
// and an input whose source is not found still gets its line, with an empty name.
void RJob::describe_store(const RWork_Order* wo, RoutePos pos, std::string& text) const {
    NamedListOf<RJob>& jobs = m_seam->jobs();
    NamedListOf<RProduct>& products = m_seam->products();
    for (int16_t i = 0; i < inputs.count(); ++i) {
        const RInp* input = inputs.Get(i);
        std::string item_name;
        if (input->kind == ITEM_RAW_MATERIAL) {
            item_name = m_seam->raw_material_code(input->index);
        } else if (input->kind == ITEM_JOB_OUTPUT) {
            const RJob* source = input->index < jobs.count() ? jobs.Get(input->index) : nullptr;
            if (source) item_name = source->name;
        } else if (input->kind == ITEM_PRODUCT) {
            const RProduct* part = input->index < products.count() ? products.Get(input->index) : nullptr;
            if (part) item_name = part->name;
        }
        int32_t kits = stored_quantity(wo, input->kind, input->index, pos) / input->quantity_per_unit;
        text += item_name + ": " + format_text("%d", static_cast<int>(kits)) + "\n";
    }
}

void RJob::free_records_of(const RWork_Order* wo) {
    note_stock_change();
    // Free store stock is kept per item, while the outputs of a job share one free record, so only
    // the store lookup needs the item.
    free_records(store, wo, [&](const RStore_Rec& r) { return find_store(nullptr, r.kind, r.index, RoutePos{}); });
    free_records(outputs, wo, [&](const ROutput_Rec&) { return find_output(nullptr, RoutePos{}); });
}

void RJob::remove_work_order(RWork_Order* wo) {
    // Removal shifts the list, so each round searches it from the start until no record of the
    // work order is left.
    for (;;) {
        RWaiting_WO* record = nullptr;
        for (int16_t i = 0; i < waiting.count() && !record; ++i)
            if (waiting.Get(i)->work_order == wo) record = waiting.Get(i);
        if (!record) break;
        if (machine) {
            for (int16_t u = 0; u < machine->units.count(); ++u) {
                RUnit* unit = machine->units.Get(u);
                // Slot numbers are counted per job, so a unit working for another job can carry
                // the same number; the job test keeps that unit running.
                if (unit->slot < unit_slots && slot_records[unit->slot] == record && unit->job == this) unit->unload();
            }
            machine->remove_waiting(this, record);
        }
        // A slot whose unit went elsewhere must not keep pointing at the deleted record.
        for (uint8_t s = 0; s < unit_slots; ++s)
            if (slot_records[s] == record) free_slot(s);
        waiting.Remove(record);
    }
    free_records_of(wo);
}

void remove_work_order_from_jobs(NamedListOf<RJob>& jobs, RWork_Order* wo) {
    // Taken out first, so the loop runs over a list of its own. Sorting turns 4, 0, 2 into 0, 2,
    // 4, which makes the result independent of the order in which the jobs were noted.
    std::vector<uint8_t> at = std::move(wo->held_at);
    wo->held_at.clear();
    std::sort(at.begin(), at.end());
    for (uint8_t i : at) {
        RJob* job = i < jobs.count() ? jobs.Get(i) : nullptr;
        // An index is trusted only while the job at that place still carries it. Otherwise the
        // search covers the whole list; jobs already done are asked again without effect.
        if (job && job->index == i) {
            job->remove_work_order(wo);
            continue;
        }
        // The list no longer keeps jobs at their indexes: every job is asked.
        for (int16_t j = 0; j < jobs.count(); ++j)
            if (RJob* any = jobs.Get(j)) any->remove_work_order(wo);
        return;
    }
#ifndef NDEBUG
    // A record listed without noting its job (a waiting record not added through add_waiting)
    // would outlive its work order.
    for (int16_t j = 0; j < jobs.count(); ++j) {
        const RJob* job = jobs.Get(j);
        assert(!(job && job->holds_records_of(wo)) && "a record of a retired work order outlives it");
    }
#endif
}
