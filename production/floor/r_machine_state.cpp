// The machine's record in the production state file.
#include <vector>

#include "core/bin_file.h"
#include "core/heap.h"
#include "production/floor/floor_record.h"
#include "production/floor/floor_seam.h"
#include "production/floor/floor_stops.h"
#include "production/floor/r_job.h"
#include "production/floor/r_machine.h"

namespace {

// These versions gate the tail fields; load_state tests the same two constants to decide what to
// check and what to reset.
constexpr const char* batch_size_since = "QX_1020";
constexpr const char* wip_since = "QX_1031";

// No shop floor holds a billion units in front of or behind one machine; a file that says so
// is damaged, and refusing it keeps a resumed run far from the 32-bit limit of the counters.
// The counters may be negative: a session resumed from a file older than the counters starts
// them at 0 while its stores are full.
constexpr int32_t max_units_counted = 1000000000;

// Both limits are included, so exactly one billion in either direction is still accepted.
bool counter_fits(int32_t units) { return units >= -max_units_counted && units <= max_units_counted; }

const FloorRecord<RunningMean>& mean_record() {
    static const FloorRecord<RunningMean> layout =
        FloorRecord<RunningMean>().field(&RunningMean::sum).field(&RunningMean::count);
    return layout;
}

// Everything before the distributions.
const FloorRecord<RMachine>& head_record() {
    // The order of the calls is the order in the file, and it differs from the declaration: the
    // production share comes before the break share. Saving and loading share this layout, so
    // changing it changes both.
    static const FloorRecord<RMachine> layout = FloorRecord<RMachine>()
                                                    .text(&RMachine::name, 3)
                                                    .field(&RMachine::dispatch_rule)
                                                    .field(&RMachine::saved_rule)
                                                    .field(&RMachine::acceptance)
                                                    .field(&RMachine::schedule_option)
                                                    .field(&RMachine::index)
                                                    .field(&RMachine::setup_share_last_month)
                                                    .field(&RMachine::production_share_last_month)
                                                    .field(&RMachine::break_share_last_month)
                                                    .field(&RMachine::setup_minutes, false)
                                                    .field(&RMachine::x, false)
                                                    .field(&RMachine::y, false)
                                                    .field(&RMachine::box_colour, false)
                                                    .field(&RMachine::text_colour, false)
                                                    .field(&RMachine::unit_colour, false)
                                                    .field(&RMachine::active_units)
                                                    .field(&RMachine::item6)
                                                    .field(&RMachine::batch_capacity)
                                                    .field(&RMachine::breaks_per_week, false)
                                                    .field(&RMachine::break_minutes, false)
                                                    .field(&RMachine::spare)
                                                    .field(&RMachine::production_history)
                                                    .field(&RMachine::setup_history)
                                                    .field(&RMachine::break_history)
                                                    .field(&RMachine::idle_history)
                                                    .saturated_u16(&RMachine::production_minutes)
                                                    .saturated_u16(&RMachine::setup_minutes_counted)
                                                    .saturated_u16(&RMachine::break_minutes_counted)
                                                    .saturated_u16(&RMachine::idle_minutes)
                                                    .field(&RMachine::unit_price, false)
                                                    .field(&RMachine::delivery_months, false)
                                                    .field(&RMachine::max_units, false);
    return layout;
}

// Everything after the schedule: fields later versions added.
const FloorRecord<RMachine>& tail_record() {
    // The later additions sit behind the lists, so the part before them keeps its layout. A field
    // added here also needs its version test and its starting value in load_state.
    static const FloorRecord<RMachine> layout =
        FloorRecord<RMachine>()
            .field(&RMachine::batch_size, true, batch_size_since)
            .nested(&RMachine::entered_quantity, mean_record(), true, batch_size_since)
            .field(&RMachine::wip_cap, true, wip_since)
            .field(&RMachine::stored_inputs, true, wip_since)
            .field(&RMachine::finished_outputs, true, wip_since);
    return layout;
}

// Pointers mean nothing in a file, so an entry is stored as its job's position in the job list and
// its record's position in that job's waiting list. The dbr fields are not stored and come back as
// -1.
struct EntryIndexes {
    int16_t job = -1;
    int16_t record = -1;
    int32_t mrp_time = -1;
    uint16_t mrp_lead = 0;
};

const FloorRecord<EntryIndexes>& entry_record() {
    static const FloorRecord<EntryIndexes> layout = FloorRecord<EntryIndexes>()
                                                        .field(&EntryIndexes::job)
                                                        .field(&EntryIndexes::record)
                                                        .field(&EntryIndexes::mrp_time)
                                                        .field(&EntryIndexes::mrp_lead);
    return layout;
}

// The schedule refers to the waiting list's own entries: empty it without deleting them.
void clear_schedule(NamedListOf<RWaiting_WO_Data>& schedule) {
    while (schedule.count() > 0) schedule.RemoveAt(static_cast<int16_t>(schedule.count() - 1));
}

}  // namespace

// The order is head, two distributions, units, waiting entries, schedule, tail, and load_state
// reads in exactly this order. The first failed write ends the save, leaving whatever was already
// written.
bool RMachine::save_state(BinFile& file, std::string_view version) const {
    NamedListOf<RJob>& jobs = m_seam->jobs();
    if (!write_state(file, head_record(), *this, version)) return false;
    if (!break_table.save_state(file) || !times_table.save_state(file)) return false;

    // The units write themselves directly to the file, so their count has to be written out before
    // them rather than kept in the later buffer.
    ByteWriter out;
    out.put_i16(units.count());
    if (!file.WriteBytes(out)) return false;
    for (int16_t i = 0; i < units.count(); ++i)
        if (!units.Get(i)->save_state(file)) return false;

    ByteWriter rest;
    rest.put_i16(waiting.count());
    for (int16_t i = 0; i < waiting.count(); ++i) {
        const RWaiting_WO_Data* e = waiting.Get(i);
        // An entry lacking a job or record is still written, with -1 indexes. Skipping it would
        // break the count and shift the positions the schedule refers to.
        EntryIndexes written;
        if (e && e->job && e->record) {
            written.job = jobs.IndexOf(e->job);
            written.record = e->job->waiting.IndexOf(e->record);
        }
        if (e) {
            written.mrp_time = e->mrp_time;
            written.mrp_lead = e->mrp_lead;
        }
        entry_record().encode(written, rest, version);
    }
    rest.put_i16(schedule.count());
    // The schedule is stored as positions in the waiting list: with A, B, C waiting and C, A
    // planned, it writes 2 and 0.
    for (int16_t i = 0; i < schedule.count(); ++i) rest.put_i16(waiting.IndexOf(schedule.Get(i)));
    tail_record().encode(*this, rest, version);
    return file.WriteBytes(rest);
}

// All reading and checking goes into locals first; the machine itself changes only from the first
// take_back on, so each refusal before that leaves it as it was.
bool RMachine::load_state(BinFile& file, std::string_view version) {
    NamedListOf<RJob>& jobs = m_seam->jobs();
    RMachine read(*m_seam);
    if (!read_state(file, head_record(), read, version)) return false;
    // A record for another machine is refused, as is a batch capacity of zero.
    if (read.name != name || read.index != index || read.batch_capacity < 1) return false;

    // Both distributions are the scenario's; the file's copies are checked and dropped.
    RRandom scratch;
    // The second read happens only after the first succeeds, and both are needed to move the file
    // past the two tables.
    if (!scratch.load_state(file) || !scratch.load_state(file)) return false;

    int16_t unit_count = 0;
    if (!file.ReadI16(unit_count) || unit_count < 0 || unit_count > max_machine_units) return false;
    // More units in service than units present would let active_units point past the list.
    if (read.active_units > unit_count) return false;
    std::vector<RUnit> read_units(static_cast<size_t>(unit_count));
    for (RUnit& u : read_units)
        if (!RUnit::read_state(file, *this, u)) return false;

    int16_t entry_count = 0;
    if (!file.ReadI16(entry_count) || entry_count < 0) return false;
    std::vector<RWaiting_WO_Data> entries;
    std::vector<int16_t> kept_at;  // new index of each written entry, -1 when dropped
    for (int16_t i = 0; i < entry_count; ++i) {
        EntryIndexes written;
        if (!read_state(file, entry_record(), written, version)) return false;
        // The -1 keeps a place for the dropped entry, so the written schedule positions can still
        // be translated.
        if (written.job == -1 || written.record == -1) {
            kept_at.push_back(-1);  // an entry without work
            continue;
        }
        if (written.job < 0 || written.job >= jobs.count()) return false;
        RJob* job = jobs.Get(written.job);
        if (!job || written.record < 0 || written.record >= job->waiting.count()) return false;
        RWaiting_WO_Data entry;
        entry.record = job->waiting.Get(written.record);
        entry.job = job;
        entry.mrp_time = written.mrp_time;
        entry.mrp_lead = written.mrp_lead;
        // If the middle one of three entries is dropped, kept_at holds 0, -1, 1, and a written
        // schedule of 2, 1 becomes just 1.
        kept_at.push_back(static_cast<int16_t>(entries.size()));
        entries.push_back(entry);
    }

    int16_t schedule_count = 0;
    if (!file.ReadI16(schedule_count) || schedule_count < 0) return false;
    std::vector<int16_t> planned;
    for (int16_t i = 0; i < schedule_count; ++i) {
        int16_t at = 0;
        if (!file.ReadI16(at)) return false;
        // A planned entry that was not in the waiting list was written as -1 and is left out here.
        if (at == -1) continue;
        if (at < 0 || at >= entry_count) return false;
        if (kept_at[at] >= 0) planned.push_back(kept_at[at]);
    }

    if (!read_state(file, tail_record(), read, version)) return false;
    // The batch size divides the minutes per load, so zero is refused, but only for files new
    // enough to carry the field.
    if (state_version_at_least(version, batch_size_since) && read.batch_size < 1) return false;
    // A cap is never negative: the scenario reads a negative one as no cap.
    if (state_version_at_least(version, wip_since) &&
        (read.wip_cap < 0 || !counter_fits(read.stored_inputs) || !counter_fits(read.finished_outputs)))
        return false;

    head_record().take_back(read, *this, version);
    tail_record().take_back(read, *this, version);
    // An older file has no mean, and the one of the running session must not survive the load.
    // Once it is empty, on_new_year leaves the batch size alone until new work arrives.
    if (!state_version_at_least(version, batch_size_since)) entered_quantity = RunningMean{};
    // The same applies to the cap and the counters: without this the values from before the load
    // would remain.
    if (!state_version_at_least(version, wip_since)) {
        wip_cap = 2147483647;
        stored_inputs = 0;
        finished_outputs = 0;
    }

    // Surplus units go from the end, so the remaining ones keep their positions; each is detached
    // before it is freed so the list holds no pointer to it.
    while (units.count() > unit_count) {
        RUnit* surplus = units.Get(static_cast<int16_t>(units.count() - 1));
        units.Detach(surplus);
        delete surplus;
    }
    for (int16_t i = 0; i < unit_count; ++i) {
        // The file may hold more units than the machine has now. A new one needs its machine
        // pointer set here before it takes over the state read for that position.
        if (i >= units.count()) {
            RUnit* bought = heap_new<RUnit>();
            if (!bought) stop_state_memory();
            bought->machine = this;
            units.Append(bought);
        }
        units.Get(i)->take_state(read_units[static_cast<size_t>(i)]);
    }

    // The schedule must be emptied first, because its pointers refer to the waiting entries
    // removed next.
    clear_schedule(schedule);
    waiting.RemoveAll();
    for (const RWaiting_WO_Data& entry : entries) {
        // The vector's entries die with this call, so the list gets heap copies of its own.
        RWaiting_WO_Data* copy = heap_new<RWaiting_WO_Data>(entry);
        if (!copy) stop_state_memory();
        waiting.Append(copy);
    }
    // The planned positions count within the kept entries, which the waiting list now holds in the
    // same order, so this can run only after it is refilled.
    for (int16_t at : planned) schedule.Append(waiting.Get(at));
    return true;
}
