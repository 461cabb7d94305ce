/*
 * Turns one machine's waiting entries into start times and durations, using the job each unit is
 * set up for and the setup minutes of a job change. The forward tables append to a unit's plan and
 * differ only in how they measure an entry, while the constraint table inserts in front, so an
 * entry added later runs earlier on its unit. That table is to be filled first, then pushed
 * forward once, and only then read by entry or in start order. The parallel table ignores units
 * while filling and brings in their number only when it works out a load percentage.
 */
#include "production/planning/plan_tables.h"

#include <algorithm>
#include <climits>

#include "production/floor/floor_seam.h"
#include "production/floor/r_job.h"
#include "production/floor/r_machine.h"
#include "production/list_lookup.h"

namespace {

RMachine* machine_at(FloorSeam& seam, int16_t index) { return item_or_null(seam.machines(), index); }

// The smaller of the two counts, so a unit index taken from it stays within the machine's unit
// list. A null machine gives 0, which leaves the unit tables empty and keeps their loops from
// dereferencing it.
int32_t active_unit_count(const RMachine* machine) {
    if (!machine) return 0;
    return std::min<int32_t>(machine->active_units, machine->units.count());
}

int32_t setup_minutes(const RMachine* machine) { return machine ? machine->effective_setup_minutes() : 0; }

// Jobs are compared by index, not by pointer. A missing previous job counts as a change, so the
// forward tables charge setup for it; the constraint table tests for null first and charges none.
bool changes_job(const RJob* previous, const RWaiting_WO_Data& entry) {
    return !previous || !entry.job || previous->index != entry.job->index;
}

}  // namespace

int32_t remaining_minutes(const RWaiting_WO_Data& entry) {
    if (!entry.record || !entry.job) return 0;
    // Truncation can give 0 for work that is left: 1 piece at 0.5 minutes yields 0, and the tables
    // then refuse the entry.
    return static_cast<int32_t>(static_cast<float>(entry.record->remaining) * entry.job->minutes_per_unit);
}

const RJob* set_up_job(FloorSeam& seam, const RMachine& machine, int32_t unit) {
    const RUnit* u = machine.unit(unit);
    return u ? item_or_null(seam.jobs(), u->last_job) : nullptr;
}

// ---- RForwardPlanTable ---------------------------------------------------------------------

RForwardPlanTable::RForwardPlanTable(FloorSeam& seam, int16_t machine_index)
    : m_seam(seam), m_machine(machine_at(seam, machine_index)) {
    m_units.resize(static_cast<size_t>(active_unit_count(m_machine)));
}

// The zero test comes before setup is added; otherwise an entry with no work would still occupy a
// unit for the setup time.
int32_t RForwardPlanTable::EntryDuration(const RJob* previous, const RWaiting_WO_Data& entry) const {
    int32_t t = remaining_minutes(entry);
    if (t == 0) return -1;
    if (changes_job(previous, entry)) t += setup_minutes(m_machine);
    return t;
}

int32_t RAvailablePlanTable::EntryDuration(const RJob* previous, const RWaiting_WO_Data& entry) const {
    if (!entry.record || !entry.job) return -1;
    // Pieces already loaded count on top of the available kits, so an entry with no kits but 5
    // loaded pieces still has work.
    int32_t n = entry.job->count_available_kits(entry.record->work_order, entry.record->pos) + entry.record->loaded;
    int32_t t = n * static_cast<int32_t>(entry.job->minutes_per_unit);
    if (t == 0) return -1;
    if (changes_job(previous, entry)) t += setup_minutes(m_machine);
    return t;
}

// Tries the entry at the end of every unit and keeps the earliest finish, so a matching job can
// beat a shorter queue. With 60 minutes of work and 30 of setup, a unit at 100 on another job
// finishes at 190, while a unit at 120 on the same job finishes at 180 and wins.
int16_t RForwardPlanTable::AddIntoTable(RWaiting_WO_Data* entry, int32_t* out_duration) {
    int32_t best = -1;
    int32_t best_finish = INT32_MAX;
    for (size_t u = 0; u < m_units.size(); ++u) {
        const UnitPlan& plan = m_units[u];
        // An empty plan follows whatever the unit is set up for now; otherwise the last placed
        // entry decides whether setup is due.
        const RJob* previous = plan.time_table.empty() ? set_up_job(m_seam, *m_machine, static_cast<int32_t>(u))
                                                       : plan.time_table.back().data->job;
        int32_t d = EntryDuration(previous, *entry);
        if (d == -1) return -1;
        int32_t finish = d + plan.total;
        // Strictly less, so the lowest unit wins a tie.
        if (finish < best_finish) {
            best_finish = finish;
            best = static_cast<int32_t>(u);
        }
    }
    // A machine without active units takes no work.
    if (best < 0) return -1;
    UnitPlan& winner = m_units[static_cast<size_t>(best)];
    // Setup may differ from unit to unit, so the winner's own duration is recovered from its
    // finish.
    int32_t duration = best_finish - winner.total;
    if (out_duration) *out_duration = duration;
    winner.time_table.push_back(PlanEntry{entry, duration, winner.total, 0});
    winner.total += duration;
    return static_cast<int16_t>(best);
}

int32_t RForwardPlanTable::UnitTotal(int32_t unit) const {
    return unit >= 0 && static_cast<size_t>(unit) < m_units.size() ? m_units[static_cast<size_t>(unit)].total : 0;
}

int32_t RForwardPlanTable::LargestTotal() const {
    int32_t most = 0;
    for (const UnitPlan& plan : m_units) most = std::max(most, plan.total);
    return most;
}

// ---- RConstraintPlanTable ------------------------------------------------------------------

RConstraintPlanTable::RConstraintPlanTable(FloorSeam& seam, int16_t machine_index)
    : m_seam(seam), m_machine(machine_at(seam, machine_index)) {
    m_units.resize(static_cast<size_t>(active_unit_count(m_machine)));
    m_temp_locs.assign(m_units.size(), -1);
}

int32_t RConstraintPlanTable::EntryDuration(const RJob* previous, const RWaiting_WO_Data& entry,
                                            int32_t* out_setup) const {
    int32_t t = remaining_minutes(entry);
    if (t == 0) return -1;
    int32_t setup = previous && changes_job(previous, entry) ? setup_minutes(m_machine) : 0;
    if (out_setup) *out_setup = setup;
    return t + setup;
}

// Builds each unit's plan from the back. With the front entry starting at 500, a due time of 600,
// 60 minutes of work and a 20-minute changeover, the new entry runs from 420 to 480, and the front
// entry now starts at 480 with its setup included.
int16_t RConstraintPlanTable::AddIntoTable(RWaiting_WO_Data* entry, int32_t due) {
    struct Candidate {
        int32_t d = 0, setup = 0, t = 0;
    };
    std::vector<Candidate> candidates(m_units.size());
    for (size_t u = 0; u < m_units.size(); ++u) {
        const UnitPlan& plan = m_units[u];
        Candidate& c = candidates[u];
        if (!plan.time_table.empty()) {
            // The front entry's job is passed as the previous one although it will run afterwards;
            // the comparison is symmetric, so the setup is the same.
            c.d = EntryDuration(plan.time_table.front().data->job, *entry, &c.setup);
            c.t = plan.time_table.front().start;
        } else {
            c.d = EntryDuration(nullptr, *entry, nullptr);
            c.setup = 0;
            c.t = due;
        }
        if (c.d == -1) return -1;
    }
    if (m_units.empty()) return -1;
    // The latest start wins; the lowest unit on ties, unit 0 by default.
    size_t best = 0;
    int32_t latest = INT32_MIN;
    for (size_t u = 0; u < candidates.size(); ++u)
        if (candidates[u].t > latest) {
            latest = candidates[u].t;
            best = u;
        }
    const Candidate& c = candidates[best];
    UnitPlan& winner = m_units[best];
    PlanEntry placed;
    placed.data = entry;
    // The entry must finish both by its due time and before the unit's following work, with room
    // left for the changeover.
    placed.start = std::min(c.t, due) - c.d;
    placed.duration = c.d - c.setup;
    placed.end = placed.start + placed.duration;
    winner.total += placed.duration + c.setup;
    if (!winner.time_table.empty() && c.setup != 0) {
        // The changeover to the following entry's job belongs to that entry.
        PlanEntry& next = winner.time_table.front();
        // This must happen before the insert below, which invalidates the reference. Start and
        // duration shift by the same amount, so the end stays put.
        next.duration += c.setup;
        next.start -= c.setup;
    }
    winner.time_table.insert(winner.time_table.begin(), placed);
    return static_cast<int16_t>(best);
}

bool RConstraintPlanTable::ready(const RWaiting_WO_Data& entry) const {
    if (!entry.record || !entry.job) return false;
    int32_t kits = entry.job->count_available_kits(entry.record->work_order, entry.record->pos);
    // Only pieces not yet loaded need kits: with 50 remaining and 10 loaded, 40 kits are enough.
    return kits >= static_cast<int32_t>(entry.record->remaining) - entry.record->loaded;
}

void RConstraintPlanTable::PushForward(int32_t now, int32_t buffer_hours) {
    for (size_t u = 0; u < m_units.size(); ++u) {
        std::vector<PlanEntry>& table = m_units[u].time_table;
        if (table.empty()) continue;
        int32_t setup0 = 0;
        // The backward pass could not know what precedes the front entry, so its setup from the
        // unit's current job is added here. Running this twice would add it twice.
        EntryDuration(set_up_job(m_seam, *m_machine, static_cast<int32_t>(u)), *table.front().data, &setup0);
        table.front().start -= setup0;
        table.front().duration += setup0;
        int32_t t = now;
        // Stops at the first entry that needs no move, since later ones already follow it without
        // overlap. With now at 100, an entry of 50 minutes planned for 80 moves to 100, and one
        // planned for 120 moves to 150.
        for (size_t k = 0; k < table.size() && table[k].start < t; ++k) {
            table[k].start = t;
            table[k].end = t + table[k].duration;
            t = table[k].end;
        }
    }
    for (size_t u = 0; u < m_units.size(); ++u)
        if (!m_units[u].time_table.empty()) overtake(static_cast<int32_t>(u), now, buffer_hours);
}

// Walks the plan from the front and, wherever an entry lacks kits, pulls the next ready one into
// its place. Only entries whose predecessor changed get a new duration; the others merely move
// later where they would overlap.
void RConstraintPlanTable::overtake(int32_t unit, int32_t now, int32_t buffer_hours) {
    std::vector<PlanEntry>& table = m_units[static_cast<size_t>(unit)].time_table;
    const RJob* unit_job = set_up_job(m_seam, *m_machine, unit);
    auto job_before = [&](size_t k) { return k == 0 ? unit_job : table[k - 1].data->job; };
    // Entries from `from` on that start before their predecessor ends move later.
    auto close_gaps = [&](size_t from, size_t to) {
        for (size_t i = from; i <= to && i < table.size(); ++i) {
            int32_t previous_end = table[i - 1].end;
            if (table[i].start < previous_end) {
                int32_t shift = previous_end - table[i].start;
                table[i].start += shift;
                table[i].end += shift;
            }
        }
    };
    // Half the buffer in minutes: 8 hours give 240.
    const float window = static_cast<float>(buffer_hours) * 30.0f;
    int32_t w = 0;
    for (size_t k = 0; static_cast<float>(w) < window && k < table.size(); ++k) {
        if (!ready(*table[k].data)) {
            size_t m = k + 1;
            while (m < table.size() && !ready(*table[m].data)) ++m;
            // Nothing further back is ready either, so no later position could be improved.
            if (m >= table.size()) return;
            // Copied before the erase, which would invalidate a reference to it.
            PlanEntry moved = table[m];
            table.erase(table.begin() + static_cast<std::ptrdiff_t>(m));
            table.insert(table.begin() + static_cast<std::ptrdiff_t>(k), moved);

            PlanEntry& first = table[k];
            first.duration = EntryDuration(job_before(k), *first.data, nullptr);
            first.start = k == 0 ? now : table[k - 1].end;
            first.end = first.start + first.duration;
            PlanEntry& overtaken = table[k + 1];
            overtaken.duration = EntryDuration(first.data->job, *overtaken.data, nullptr);
            overtaken.start = first.end;
            overtaken.end = overtaken.start + overtaken.duration;
            close_gaps(k + 2, m);
            if (m + 1 < table.size()) {
                // The entry behind the gap has lost its old predecessor, so its setup is worked
                // out again; it moves only if it would overlap.
                PlanEntry& after = table[m + 1];
                after.duration = EntryDuration(table[m].data->job, *after.data, nullptr);
                if (after.start < table[m].end) after.start = table[m].end;
                after.end = after.start + after.duration;
                close_gaps(m + 2, table.size() - 1);
            }
        }
        w = table[k].end - now;
    }
}

int16_t RConstraintPlanTable::FindEntry(const RWaiting_WO_Data* entry, int32_t* out_start, int32_t* out_end) const {
    for (size_t u = 0; u < m_units.size(); ++u)
        for (const PlanEntry& e : m_units[u].time_table)
            if (e.data == entry) {
                if (out_start) *out_start = e.start;
                if (out_end) *out_end = e.end;
                return static_cast<int16_t>(u);
            }
    return -1;
}

// Merges the units' plans by start time, with one cursor per unit and -1 for a unit that is used
// up. The cursors begin at -1, so the first call must pass restart, which also returns the first
// entry. On equal starts the lowest unit comes first.
RWaiting_WO_Data* RConstraintPlanTable::NextInOrder(bool restart) {
    if (restart)
        for (size_t u = 0; u < m_units.size(); ++u) m_temp_locs[u] = m_units[u].time_table.empty() ? -1 : 0;
    int32_t best = -1;
    int32_t earliest = INT32_MAX;
    for (size_t u = 0; u < m_units.size(); ++u) {
        if (m_temp_locs[u] < 0) continue;
        int32_t start = m_units[u].time_table[static_cast<size_t>(m_temp_locs[u])].start;
        if (best < 0 || start < earliest) {
            best = static_cast<int32_t>(u);
            earliest = start;
        }
    }
    if (best < 0) return nullptr;
    size_t b = static_cast<size_t>(best);
    RWaiting_WO_Data* data = m_units[b].time_table[static_cast<size_t>(m_temp_locs[b])].data;
    m_temp_locs[b] = static_cast<int16_t>(m_temp_locs[b] + 1);
    if (static_cast<size_t>(m_temp_locs[b]) >= m_units[b].time_table.size()) m_temp_locs[b] = -1;
    return data;
}

// ---- RParallelFPT --------------------------------------------------------------------------

RParallelFPT::RParallelFPT(FloorSeam& seam, int16_t machine_index) : m_machine(machine_at(seam, machine_index)) {}

void RParallelFPT::AddAtTime(RWaiting_WO_Data* entry, int32_t duration, int32_t start) {
    // Inserting before the first later start keeps the table sorted and leaves entries with equal
    // starts in the order they were added.
    auto at = std::find_if(m_time_table.begin(), m_time_table.end(),
                           [start](const PlanEntry& e) { return e.start > start; });
    m_time_table.insert(at, PlanEntry{entry, duration, start, 0});
}

void RParallelFPT::AddEntry(RWaiting_WO_Data* entry) { AddAtTime(entry, entry->mrp_lead, entry->mrp_time); }

int32_t RParallelFPT::WorkContent(const RWaiting_WO_Data& entry) const {
    if (!entry.record || !entry.job) return setup_minutes(m_machine);
    return static_cast<int32_t>(entry.record->remaining) * static_cast<int32_t>(entry.job->minutes_per_unit) +
           setup_minutes(m_machine);
}

// Spreads each entry's work content evenly over its duration and counts the part inside the
// window. For a window of 0 to 480 and one unit, an entry of 240 minutes' work lying from 240 to
// 720 adds 240 * 240 / 480 = 120 minutes, or 25 percent. Overlapping entries add up, so the result
// can exceed 100.
float RParallelFPT::LoadPercentage(int32_t a, int32_t w) const {
    int32_t units = active_unit_count(m_machine);
    if (w == 0 || units == 0) return 0.0f;
    const int32_t s = a + w;
    float sum = 0.0f;
    for (const PlanEntry& e : m_time_table) {
        const int32_t d = e.duration;
        // Skipping these also avoids a division by zero below.
        if (d <= 0) continue;
        const int32_t r = e.start;
        const int32_t f = r + d;
        bool overlaps = (r <= a && f > a) || (r < s && f >= s) || (r >= a && f <= s);
        if (!overlaps) continue;
        sum += static_cast<float>(std::min(f, s) - std::max(r, a)) * static_cast<float>(WorkContent(*e.data)) /
               static_cast<float>(d);
    }
    return sum / static_cast<float>(w * units) * 100.0f;
}

int32_t RParallelFPT::LatestEnd() const {
    int32_t latest = 0;
    // Computed from start and duration because this table leaves the end field at 0.
    for (const PlanEntry& e : m_time_table) latest = std::max(latest, e.start + e.duration);
    return latest;
}
