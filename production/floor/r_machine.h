#pragma once
// One work centre of the shop floor: its units, the work waiting for it, the schedule planning
// gives it, its breakdown and processing-time distributions, its monthly statistics and its
// dispatch rule. Every working minute it steps its units and then dispatches waiting work
// onto its idle units.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/named_list.h"
#include "core/state_version.h"
#include "production/floor/dispatch_rules.h"
#include "production/floor/r_random.h"
#include "production/floor/r_unit.h"
#include "production/floor/running_mean.h"

class BinFile;
class FloorSeam;
class RJob;
struct RWaiting_WO;
struct RWork_Order;

// A machine holds at most this many units: every job keeps that many unit slots.
inline constexpr int32_t max_machine_units = 4;

// Work of one job for one work order waiting on a machine.
struct RWaiting_WO_Data {
    RWaiting_WO* record = nullptr;  // the job's waiting record
    RJob* job = nullptr;
    int32_t mrp_time = -1;          // planned finish, -1 not planned
    uint16_t mrp_lead = 0;
    int32_t dbr_start = -1;
    int32_t dbr_end = -1;
    int16_t dbr_unit = -1;
};

class RMachine {
public:
    explicit RMachine(FloorSeam& seam);
    ~RMachine();
    RMachine(const RMachine&) = delete;
    RMachine& operator=(const RMachine&) = delete;

    // Builds the machine of that index from its topic of the "RMachines" section: the row,
    // one record per unit, the two distributions and three history rows. Values the model
    // cannot use are refused.
    void load_row(std::string_view section_body, uint8_t machine_index);
    // A unit of the scenario joins the end of the unit list, in service.
    void add_scenario_unit(RUnit* unit);
    // Production shares of each month from the setup, break and idle histories, and last
    // month's shares from the last entries.
    void complete_histories();

    // Calendar steps.
    void on_minute();
    void on_new_hour();
    void on_new_day();
    void on_new_month();
    void on_new_year();

    // Places a new waiting entry before the trailing run of entries of its work order.
    void Add_Waiting_WO_Data(RWaiting_WO* record, RJob* job);
    // Puts the entry onto the unit of that slot; 0 when the entry has nothing left to load.
    int32_t load_unit(int32_t slot, RWaiting_WO_Data* entry);
    // Deletes every entry of (record, job), from the schedule as well.
    void remove_waiting(const RJob* job, const RWaiting_WO* record);
    RWaiting_WO_Data* find_waiting_entry(const RJob* job, const RWork_Order* wo) const;
    RWaiting_WO_Data* find_unit_entry(int32_t slot) const;

    // The idle active unit with the smallest setup for the job, the first on ties; -1 none.
    int32_t pick_free_unit(const RJob& job) const;
    int32_t count_free_units() const;
    int32_t units_in_process() const;
    // Puts the next unit of the list into service.
    void activate_unit();

    // Setup minutes as the units use them: the title's "no figure" (all bits set) is none.
    uint16_t effective_setup_minutes() const;
    // Setup a unit needs before it can work on the job.
    uint16_t setup_for(const RUnit& unit, const RJob& job) const;
    // A production countdown: one draw of the processing-time distribution, in percent of
    // the minutes per load, rounded half up, at least 1.
    uint16_t draw_processing_minutes(uint16_t minutes_per_load) const;
    // A unit breaks down in a working minute when the random number lies above this.
    int16_t breakdown_threshold() const;

    // Dispatch by the rule; each runs after the unit steps of a minute.
    void dispatch();
    void dispatch_fifo();
    void dispatch_current_job();
    void dispatch_schedule();
    void dispatch_edd();
    void dispatch_priority();
    void dispatch_buffer();
    void dispatch_late_first();

    // Written as files of that version hold it (the current one unless a test asks for older).
    bool save_state(BinFile& file, std::string_view version = kCurrentStateVersion) const;
    // Reads the machine's record of a file of that version. False refuses the file: it is
    // short, names another machine, or holds an index or count that does not fit; the
    // machine is then unchanged. The jobs must have been read before.
    bool load_state(BinFile& file, std::string_view version);

    FloorSeam& seam() const { return *m_seam; }
    RUnit* unit(int32_t slot) const { return units.Get(static_cast<int16_t>(slot)); }

    // Fields, in declared order.
    std::string name;  // two characters, a 3-byte field
    int16_t dispatch_rule = DISPATCH_FIFO;
    int16_t saved_rule = DISPATCH_FIFO;
    int16_t acceptance = ACCEPT_PARTIAL;
    int16_t schedule_option = SCHEDULE_AS_POSSIBLE;
    uint8_t index = 0;
    float setup_share_last_month = 0.0f;
    float break_share_last_month = 0.0f;
    float production_share_last_month = 0.0f;
    uint16_t setup_minutes = 0;  // all bits set: no figure to show
    uint16_t x = 0;
    uint16_t y = 0;
    uint8_t box_colour = 0;
    uint8_t text_colour = 0;
    uint8_t unit_colour = 0;
    uint8_t active_units = 0;
    uint16_t item6 = 0;
    uint16_t batch_capacity = 1;
    uint16_t batch_size = 1;
    uint16_t breaks_per_week = 0;
    uint16_t break_minutes = 0;
    uint16_t spare = 0;
    float production_history[12] = {};
    float setup_history[12] = {};
    float break_history[12] = {};
    float idle_history[12] = {};
    // Minute counters of the month over all units: 32 bits, since 16 would wrap within a
    // month of the longer shift modes.
    uint32_t production_minutes = 0;
    uint32_t setup_minutes_counted = 0;
    uint32_t break_minutes_counted = 0;
    uint32_t idle_minutes = 0;
    int16_t first_use = 1;
    int32_t unit_price = 0;
    uint16_t delivery_months = 0;
    uint8_t max_units = 0;
    RRandom break_table;  // breakdown lengths, percent of break minutes
    RRandom times_table;  // processing times, percent of minutes per load
    NamedListOf<RUnit> units{2, 1, 0, "RMachine.Units"};
    NamedListOf<RWaiting_WO_Data> waiting{6, 4, 1, "RMachine.Waiting_WOs_Data"};
    // The same entries as the waiting list, in the planned order.
    NamedListOf<RWaiting_WO_Data> schedule{2, 2, 0, "RMachine.Schedules"};
    RunningMean entered_quantity;
    int32_t wip_cap = 2147483647;  // 2147483647: no cap
    int32_t stored_inputs = 0;
    int32_t finished_outputs = 0;
    int32_t load1 = 0;
    int32_t load2 = 0;
    int32_t load_scale = 9000;
    uint16_t y_alternative = 0;

private:
    void run_pre_passes(bool with_priority);
    void select_and_load(DispatchSelection selection);
    bool schedule_entry_usable(const RWaiting_WO_Data* entry) const;
    bool view_shows(int16_t frequency) const;

    FloorSeam* m_seam;
};
