#pragma once
// One station of a machine: it sets up for a job, produces one load at a time, breaks down,
// and, when bought, waits for its delivery. Its machine steps it every working minute; what
// the end of a setup or of a load leaves behind is its job's to settle.
#include <cstdint>
#include <string_view>

class BinFile;
class RJob;
class RMachine;
struct RWaiting_WO_Data;

// Unit states.
enum : int16_t {
    UNIT_IDLE = 0,
    UNIT_SETUP = 1,
    UNIT_PRODUCTION = 2,
    UNIT_BREAK = 3,
    UNIT_SHUT_DOWN = 4,
    UNIT_ON_ORDER = 5,
};

// The job index of a unit set up for no job: no job has it, since "Jobs" holds at most 255.
inline constexpr uint8_t unit_no_job = 255;

class RUnit {
public:
    // A bought unit's defaults; the buyer sets its state, slot, job and countdown.
    RUnit() = default;
    // A unit of the scenario, set up for the job of that index.
    explicit RUnit(uint8_t set_up_for) : last_job(set_up_for) {}

    // A change of state: inside a break it only changes the state the break returns to.
    void set_state(int16_t new_state);
    // Starts a setup, or production when the unit is already set up for the entry's job.
    void load(const RWaiting_WO_Data& entry);
    // Takes the current work off the unit, its unprocessed inputs back to the store.
    void unload();
    // One working minute: breakdown draw, then the countdown of the state reached.
    void step_minute();
    void count_down_day();    // a shut-down unit's days
    void count_down_month();  // a bought unit's months to delivery
    // Idle with no countdown left.
    void go_idle();

    // The 26-byte record.
    bool save_state(BinFile& file) const;
    // Reads a record into read; false when the file is short or its last job lies outside
    // "Jobs" or its slot outside the job slots.
    static bool read_state(BinFile& file, const RMachine& machine, RUnit& read);
    // Takes over what a load brings back from a unit read by read_state.
    void take_state(const RUnit& read);

    // Fields, in declared order.
    int16_t state = UNIT_IDLE;
    int16_t resume_state = UNIT_IDLE;  // the state a break returns to
    uint8_t slot = 0;                  // number within the machine; index of the job slots
    RJob* job = nullptr;               // the job loaded last; may be none
    uint8_t last_job = 0;              // the job index the unit is set up for
    int16_t quantity = 0;              // in process; 0 when nothing is loaded
    uint16_t countdown = 0;            // minutes of setup or load; days in state 4; months in 5
    uint16_t break_left = 0;
    int16_t redraw = 1;
    int16_t released = 0;              // came back from state 4 or 5 to Idle
    int16_t shown[5] = {-1, -1, -1, -1, -1};  // state, product, job, work order, quantity left
    RMachine* machine = nullptr;
};
