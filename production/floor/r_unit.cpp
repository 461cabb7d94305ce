/*
 * Runs one unit as a state machine driven by countdowns. load chooses setup or production,
 * step_minute draws a breakdown and then charges the minute to the state reached, and at zero the
 * job's finish_setup or finish_production takes over. Running changes go through set_state, which
 * lays a break over the state beneath it. A saved unit is read into a separate object by
 * read_state, and take_state then brings it into the live one.
 */
#include "production/floor/r_unit.h"

#include "core/bin_file.h"
#include "core/byte_codec.h"
#include "production/floor/floor_record.h"
#include "production/floor/floor_seam.h"
#include "production/floor/r_job.h"
#include "production/floor/r_machine.h"

namespace {

// One field list serves writing, reading and taking over, so its order is the record's order and a
// change here changes the saved format. The pointers job and machine are left out; read_state
// finds job again from last_job.
const FloorRecord<RUnit>& unit_record() {
    static const FloorRecord<RUnit> layout = FloorRecord<RUnit>()
                                                 .field(&RUnit::state)
                                                 .field(&RUnit::resume_state)
                                                 .field(&RUnit::slot)
                                                 .field(&RUnit::last_job)
                                                 .field(&RUnit::quantity)
                                                 .field(&RUnit::countdown)
                                                 .field(&RUnit::break_left)
                                                 .field(&RUnit::redraw)
                                                 .field(&RUnit::shown)
                                                 .field(&RUnit::released);
    return layout;
}

}  // namespace

void RUnit::set_state(int16_t new_state) {
    // A second break request ends the break, which is how step_minute gets back to resume_state:
    // production, break, break gives production again.
    if (new_state == UNIT_BREAK && state == UNIT_BREAK) {
        state = resume_state;
    } else if (new_state == UNIT_BREAK) {
        resume_state = state;
        state = UNIT_BREAK;
    } else if (state == UNIT_BREAK) {
        resume_state = new_state;
    } else {
        // Rewritten at each change that neither starts nor falls inside a break, so the mark drops
        // back to 0 at the next one.
        released = (new_state == UNIT_IDLE && (state == UNIT_SHUT_DOWN || state == UNIT_ON_ORDER)) ? 1 : 0;
        state = new_state;
    }
}

void RUnit::go_idle() {
    set_state(UNIT_IDLE);
    countdown = 0;
}

void RUnit::load(const RWaiting_WO_Data& entry) {
    RJob& next = *entry.job;
    // setup_for is asked while last_job still names the previous job.
    if (machine->setup_for(*this, next) == 0) {
        countdown = machine->draw_processing_minutes(next.minutes_per_load);
        set_state(UNIT_PRODUCTION);
    } else {
        countdown = machine->effective_setup_minutes();
        set_state(UNIT_SETUP);
    }
    job = &next;
    last_job = next.index;
}

void RUnit::unload() {
    if (job) {
        RWaiting_WO* record = job->slot_records[slot];
        if (quantity != 0) {
            // Inputs consumed for a record that is gone can only go back as free stock.
            RWork_Order* wo = record ? record->work_order : nullptr;
            RoutePos pos = record ? record->pos : RoutePos{};
            if (record) record->loaded = static_cast<uint16_t>(record->loaded - quantity);
            // A load of 4 that uses 3 of an input per unit puts 12 back.
            for (int16_t i = 0; i < job->inputs.count(); ++i) {
                const RInp* input = job->inputs.Get(i);
                job->add_to_store(wo, input->kind, input->index,
                                  static_cast<int32_t>(input->quantity_per_unit) * quantity, pos);
            }
        }
        job->free_slot(slot);
    }
    quantity = 0;
    // During a break this changes only resume_state, so break_left runs on and the unit is idle
    // afterwards.
    set_state(UNIT_IDLE);
    shown[0] = -1;
    countdown = 0;
}

void RUnit::step_minute() {
    FloorSeam& seam = machine->seam();
    redraw = seam.production_view_active() ? 0 : 1;

    if (state == UNIT_SETUP || state == UNIT_PRODUCTION) {
        // Only a unit in setup or production draws. The break starts in this same minute: a length
        // of 3 uses this step and the next two, and the setup or load countdown does not move in
        // any of them.
        uint16_t length = machine->break_table.draw_event(machine->breakdown_threshold(), machine->break_minutes);
        if (length != 0) {
            set_state(UNIT_BREAK);
            break_left = length;
        }
    }

    switch (state) {
    case UNIT_IDLE:
        ++machine->idle_minutes;
        break;
    case UNIT_SETUP:
        // The countdown is unsigned and tested after the decrement, so it has to be at least 1 on
        // entry.
        --countdown;
        ++machine->setup_minutes_counted;
        if (countdown == 0) {
            if (job) job->finish_setup(*this);
            else go_idle();
        }
        break;
    case UNIT_PRODUCTION:
        --countdown;
        ++machine->production_minutes;
        if (countdown == 0) {
            if (job) job->finish_production(*this, quantity);
            else go_idle();
        }
        break;
    case UNIT_BREAK:
        --break_left;
        ++machine->break_minutes_counted;
        if (break_left == 0) set_state(UNIT_BREAK);
        break;
    default:
        break;
    }
}

void RUnit::count_down_day() {
    if (state != UNIT_SHUT_DOWN) return;
    --countdown;
    ++machine->idle_minutes;
    if (countdown == 0) {
        set_state(UNIT_IDLE);
        for (int16_t& value : shown) value = -1;
    }
}

void RUnit::count_down_month() {
    if (state != UNIT_ON_ORDER) return;
    --countdown;
    if (countdown == 0) {
        set_state(UNIT_IDLE);
        machine->activate_unit();
    }
}

bool RUnit::save_state(BinFile& file) const {
    ByteWriter out;
    unit_record().encode(*this, out);
    return file.WriteBytes(out);
}

bool RUnit::read_state(BinFile& file, const RMachine& machine, RUnit& read) {
    std::string bytes(unit_record().size(), '\0');
    if (!file.Read(bytes.data(), bytes.size())) return false;
    ByteReader in(bytes);
    // Decoding fills read before the checks that follow, so its contents are not to be used after
    // a false result.
    if (!unit_record().decode(read, in, kCurrentStateVersion)) return false;
    if (read.slot >= RJob::unit_slots) return false;
    NamedListOf<RJob>& jobs = machine.seam().jobs();
    if (read.last_job == unit_no_job) {
        read.job = nullptr;
        return true;
    }
    if (read.last_job >= jobs.count()) return false;
    // An empty slot of "Jobs" is a job of a product not on sale yet: the unit holds no job.
    read.job = jobs.Get(read.last_job);
    return true;
}

void RUnit::take_state(const RUnit& read) {
    unit_record().take_back(read, *this, kCurrentStateVersion);
    // job is not in the field list, so it is copied separately; machine is not copied here.
    job = read.job;
}
