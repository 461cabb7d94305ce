/*
 * Carries a machine through its calendar: each minute the units in service step first and dispatch
 * follows, while the month change turns the minute counters into percentage histories. New work
 * enters through the waiting list, which also feeds a running mean that the year change uses as
 * the new batch size. Loading an entry marks the unit's slot in the job, and later lookups go from
 * that slot back to the waiting entry. The schedule points at the same entries as the waiting
 * list, so removal has to clear both.
 */
#include "production/floor/r_machine.h"

#include <cmath>

#include "core/heap.h"
#include "core/number_helpers.h"
#include "production/floor/floor_seam.h"
#include "production/floor/floor_stops.h"
#include "core/number_casts.h"
#include "production/floor/r_job.h"

namespace {

constexpr uint16_t no_setup_figure = 0xFFFF;

// Working minutes of a week by shift mode: 8 hours x 5 days, 24 x 7, 16 x 5.
int32_t week_minutes(int16_t shift_mode) {
    switch (shift_mode) {
    case 1: return 10080;
    case 2: return 4800;
    default: return 2400;
    }
}

// A share rounded up to one decimal, in 32-bit floats.
float round_up_tenth(float share) { return std::ceil(share * 10.0f) / 10.0f; }

}  // namespace

RMachine::RMachine(FloorSeam& seam) : m_seam(&seam) {}

RMachine::~RMachine() { units.RemoveAll(); }

void RMachine::add_scenario_unit(RUnit* unit) {
    // The slot is the count before the append, so it equals the unit's list position; the count
    // after it puts the unit in service.
    unit->slot = static_cast<uint8_t>(units.count());
    unit->machine = this;
    units.Append(unit);
    active_units = static_cast<uint8_t>(units.count());
}

void RMachine::complete_histories() {
    // Production is the remainder of 100 percent: setup 10, break 5 and idle 20 leave 65. Entry 11
    // is the latest month.
    for (int k = 0; k < 12; ++k)
        production_history[k] = 100.0f - setup_history[k] - break_history[k] - idle_history[k];
    setup_share_last_month = round_up_tenth(setup_history[11]);
    break_share_last_month = round_up_tenth(break_history[11]);
    production_share_last_month = round_up_tenth(production_history[11]);
}

bool RMachine::view_shows(int16_t frequency) const {
    return m_seam->production_view_active() && m_seam->display_frequency() == frequency;
}

void RMachine::on_minute() {
    // Units past active_units do not step. Stepping comes before dispatch so that a unit which
    // becomes idle in this minute can take new work in the same minute.
    for (int16_t i = 0; i < active_units && i < units.count(); ++i) units.Get(i)->step_minute();
    if (view_shows(DISPLAY_EVERY_MINUTE)) m_seam->redraw_unit_rows(*this);
    dispatch();
}

void RMachine::on_new_hour() {
    if (view_shows(DISPLAY_HOURLY)) m_seam->redraw_unit_rows(*this);
}

void RMachine::on_new_day() {
    // Unlike the minute step, this runs over the whole list, including units not yet in service.
    for (int16_t i = 0; i < units.count(); ++i) units.Get(i)->count_down_day();
    if (view_shows(DISPLAY_DAILY)) m_seam->redraw_unit_rows(*this);
}

void RMachine::on_new_month() {
    float* histories[4] = {production_history, setup_history, break_history, idle_history};
    // Shifting left drops the oldest month and frees entry 11 for the one just ended.
    for (float* history : histories)
        for (int k = 0; k < 11; ++k) history[k] = history[k + 1];

    // The first operand is widened to 64 bits so the sum of four 32-bit counters cannot wrap.
    uint64_t total = static_cast<uint64_t>(production_minutes) + setup_minutes_counted + break_minutes_counted +
                     idle_minutes;
    // Without any counted minutes the shares would divide by zero, so the month is recorded as
    // zeros.
    if (total == 0) {
        for (float* history : histories) history[11] = 0.0f;
    } else {
        float t = static_cast<float>(total);
        // With 6000 production, 1000 setup, 500 break and 2500 idle minutes the total is 10000 and
        // the shares are 60, 10, 5 and 25.
        production_history[11] = static_cast<float>(production_minutes) * 100.0f / t;
        idle_history[11] = static_cast<float>(idle_minutes) * 100.0f / t;
        break_history[11] = static_cast<float>(break_minutes_counted) * 100.0f / t;
        setup_history[11] = static_cast<float>(setup_minutes_counted) * 100.0f / t;
    }
    // The seam receives a fraction, 0.6 for a share of 60 percent.
    m_seam->add_utilisation(production_history[11] / 100.0f);

    production_share_last_month = round_up_tenth(production_history[11]);
    setup_share_last_month = round_up_tenth(setup_history[11]);
    break_share_last_month = round_up_tenth(break_history[11]);

    // The counters restart only after the shares have been taken from them.
    production_minutes = 0;
    setup_minutes_counted = 0;
    break_minutes_counted = 0;
    idle_minutes = 0;

    for (int16_t i = 0; i < units.count(); ++i) units.Get(i)->count_down_month();
}

void RMachine::on_new_year() {
    // A machine that never received work keeps its batch size.
    if (entered_quantity.empty()) return;
    uint16_t average = wrap_u16(entered_quantity.value());
    // A zero batch size would make the division below fail, so the old size stays.
    if (average == 0) return;
    batch_size = average;
    NamedListOf<RJob>& jobs = m_seam->jobs();
    for (int16_t i = 0; i < jobs.count(); ++i) {
        RJob* job = jobs.Get(i);
        // Batch jobs follow the new size: 120 minutes per load at a batch size of 40 give 3
        // minutes per unit.
        if (job && job->machine == this && job->batch)
            job->minutes_per_unit = static_cast<float>(job->minutes_per_load) / static_cast<float>(batch_size);
    }
}

void RMachine::Add_Waiting_WO_Data(RWaiting_WO* record, RJob* job) {
    RWaiting_WO_Data* entry = heap_new<RWaiting_WO_Data>();
    if (!entry) stop_floor_memory("VAR:New_Waiting_Job,Add_Waiting_WO_Data(...)");
    entry->record = record;
    entry->job = job;

    // A work order enters its routing from the last step backwards, so placing each new
    // entry before the trailing run of its own work order keeps its entries in routing order.
    int16_t at = waiting.count();
    // With A1, B3 waiting, a new B2 moves past B3 and stops at A1, giving A1, B2, B3. If the last
    // entry belongs to another work order, the new one goes to the end.
    while (at > 0) {
        const RWaiting_WO_Data* before = waiting.Get(static_cast<int16_t>(at - 1));
        if (!before->record || before->record->work_order != record->work_order) break;
        --at;
    }
    waiting.InsertAt(entry, at);
    entered_quantity.add(record->remaining);
}

int32_t RMachine::load_unit(int32_t slot, RWaiting_WO_Data* entry) {
    RWaiting_WO* record = entry->record;
    if (record->remaining == record->loaded) return 0;
    RUnit* u = unit(slot);
    RJob* job = entry->job;
    u->load(*entry);
    // busy_units rises only when the slot was not already marked, so loading the same slot twice
    // counts it once.
    if (!job->slot_flags[slot]) ++job->busy_units;
    job->slot_flags[slot] = 1;
    job->slot_records[slot] = record;
    // The quantity is set here only if the unit went straight into production. A zero quantity
    // gives the slot back and idles the unit, yet the call still returns 1.
    if (u->state == UNIT_PRODUCTION) {
        u->quantity = wrap_i16(job->load_quantity(*record));
        if (u->quantity == 0) {
            job->free_slot(static_cast<uint8_t>(slot));
            u->go_idle();
        }
    }
    return 1;
}

void RMachine::remove_waiting(const RJob* job, const RWaiting_WO* record) {
    for (;;) {
        int16_t at = -1;
        for (int16_t i = waiting.count() - 1; i >= 0 && at < 0; --i) {
            const RWaiting_WO_Data* e = waiting.Get(i);
            if (e->record == record && e->job == job) at = i;
        }
        if (at < 0) return;
        RWaiting_WO_Data* entry = waiting.Get(at);
        // The schedule's pointers must go before the entry is deleted, or they would dangle. The
        // loop also covers an entry planned more than once.
        for (int16_t s = schedule.IndexOf(entry); s >= 0; s = schedule.IndexOf(entry)) schedule.RemoveAt(s);
        waiting.DeleteAt(at);
    }
}

RWaiting_WO_Data* RMachine::find_waiting_entry(const RJob* job, const RWork_Order* wo) const {
    for (int16_t i = 0; i < waiting.count(); ++i) {
        RWaiting_WO_Data* e = waiting.Get(i);
        if (e->job == job && e->record && e->record->work_order == wo) return e;
    }
    return nullptr;
}

RWaiting_WO_Data* RMachine::find_unit_entry(int32_t slot) const {
    const RUnit* u = slot >= 0 && slot < units.count() ? unit(slot) : nullptr;
    if (!u || !u->job || u->slot >= RJob::unit_slots) return nullptr;
    const RWaiting_WO* record = u->job->slot_records[u->slot];
    for (int16_t i = 0; i < waiting.count(); ++i) {
        RWaiting_WO_Data* e = waiting.Get(i);
        if (e->record == record && e->job == u->job) return e;
    }
    return nullptr;
}

uint16_t RMachine::effective_setup_minutes() const { return setup_minutes == no_setup_figure ? 0 : setup_minutes; }

uint16_t RMachine::setup_for(const RUnit& u, const RJob& job) const {
    // A unit whose last job was this one needs no setup.
    return u.last_job == job.index ? 0 : effective_setup_minutes();
}

int32_t RMachine::pick_free_unit(const RJob& job) const {
    int32_t best = -1;
    uint16_t best_setup = 0;
    for (int16_t i = 0; i < active_units && i < units.count(); ++i) {
        const RUnit* u = units.Get(i);
        if (u->state != UNIT_IDLE) continue;
        uint16_t setup = setup_for(*u, job);
        // The strict comparison keeps the earlier unit on a tie. With a 30-minute setup, a unit
        // that last ran this job scores 0 and beats an earlier idle one at 30.
        if (best < 0 || setup < best_setup) {
            best = i;
            best_setup = setup;
        }
    }
    return best;
}

int32_t RMachine::count_free_units() const {
    int32_t n = 0;
    // This is the same test as in pick_free_unit, so zero here means that one returns -1.
    for (int16_t i = 0; i < active_units && i < units.count(); ++i)
        if (units.Get(i)->state == UNIT_IDLE) ++n;
    return n;
}

int32_t RMachine::units_in_process() const {
    int32_t n = 0;
    for (int16_t i = 0; i < units.count(); ++i) n += units.Get(i)->quantity;
    return n;
}

void RMachine::activate_unit() {
    if (active_units >= units.count()) return;
    // The slot is set to the list position, which is what load_unit and the job's slot arrays
    // index by.
    units.Get(active_units)->slot = active_units;
    ++active_units;
    if (m_seam->production_view_active()) m_seam->redraw_machine_box(*this);
}

uint16_t RMachine::draw_processing_minutes(uint16_t minutes_per_load) const {
    // A draw of 110 on 45 minutes gives 49.5 and so 50; a draw of 40 on 1 minute gives 0.4, which
    // is raised to 1.
    float minutes = static_cast<float>(times_table.draw()) * static_cast<float>(minutes_per_load) / 100.0f;
    int32_t countdown = round_float(minutes);
    return wrap_u16(countdown < 1 ? 1 : countdown);
}

int16_t RMachine::breakdown_threshold() const {
    // Integer division sets the step per weekly break: 32767 / 4800 is 6 in shift mode 2, so 3
    // breaks a week give a threshold of 32749.
    int32_t per_break = 32767 / week_minutes(m_seam->shift_mode());
    return wrap_i16(32767 - per_break * static_cast<int32_t>(breaks_per_week));
}
