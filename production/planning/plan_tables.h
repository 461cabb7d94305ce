#pragma once
// Scratch tables that lay one machine's waiting work out in time. A table is made, filled,
// read and thrown away inside one planning call; it points at the machine's waiting entries,
// so nothing may add or remove entries while a table lives. Durations are 32-bit: a large
// work order's minutes must not wrap.
#include <cstdint>
#include <vector>

class FloorSeam;
class RJob;
class RMachine;
struct RWaiting_WO_Data;

struct PlanEntry {
    RWaiting_WO_Data* data = nullptr;
    int32_t duration = 0;  // setup included where the table adds one
    int32_t start = 0;     // an offset from now (forward table) or a minute-counter time
    int32_t end = 0;       // kept by the constraint table only
};

struct UnitPlan {
    std::vector<PlanEntry> time_table;
    int32_t total = 0;  // minutes placed on the unit so far, setups included
};

// Remaining quantity x minutes per unit, truncated; 0 for an entry without a record or job.
int32_t remaining_minutes(const RWaiting_WO_Data& entry);
// The job a unit is set up for; null for none.
const RJob* set_up_job(FloorSeam& seam, const RMachine& machine, int32_t unit);

// Loads a machine's waiting entries forward from now, each on the active unit that would
// finish it first.
class RForwardPlanTable {
public:
    RForwardPlanTable(FloorSeam& seam, int16_t machine_index);
    virtual ~RForwardPlanTable() = default;
    RForwardPlanTable(const RForwardPlanTable&) = delete;
    RForwardPlanTable& operator=(const RForwardPlanTable&) = delete;

    // Minutes the entry occupies a unit whose preceding work is of the previous job (null:
    // none); -1 when it takes no time.
    virtual int32_t EntryDuration(const RJob* previous, const RWaiting_WO_Data& entry) const;
    // The winning unit, or -1 (nothing placed, the out duration not written).
    int16_t AddIntoTable(RWaiting_WO_Data* entry, int32_t* out_duration = nullptr);
    int32_t UnitTotal(int32_t unit) const;
    // The largest unit total; 0 without units.
    int32_t LargestTotal() const;

    RMachine* machine() const { return m_machine; }
    const std::vector<UnitPlan>& units_data() const { return m_units; }

protected:
    FloorSeam& m_seam;
    RMachine* m_machine = nullptr;
    std::vector<UnitPlan> m_units;
};

// Counts only the work whose input kits are at hand.
class RAvailablePlanTable : public RForwardPlanTable {
public:
    using RForwardPlanTable::RForwardPlanTable;
    int32_t EntryDuration(const RJob* previous, const RWaiting_WO_Data& entry) const override;
};

// The drum schedule: entries placed backward from their due times, pushed forward so that
// nothing starts in the past, and ready work overtaking work whose kits have not arrived.
class RConstraintPlanTable {
public:
    RConstraintPlanTable(FloorSeam& seam, int16_t machine_index);
    virtual ~RConstraintPlanTable() = default;
    RConstraintPlanTable(const RConstraintPlanTable&) = delete;
    RConstraintPlanTable& operator=(const RConstraintPlanTable&) = delete;

    // Work plus the setup to change over from the previous job (none: no setup).
    virtual int32_t EntryDuration(const RJob* previous, const RWaiting_WO_Data& entry, int32_t* out_setup) const;
    // Places the entry in front of its unit's work, finishing by the due time; -1 when it
    // takes no time.
    int16_t AddIntoTable(RWaiting_WO_Data* entry, int32_t due);
    // buffer_hours: the constraint buffer; work is overtaken within half of it.
    void PushForward(int32_t now, int32_t buffer_hours);
    int16_t FindEntry(const RWaiting_WO_Data* entry, int32_t* out_start, int32_t* out_end) const;
    RWaiting_WO_Data* NextInOrder(bool restart);

    const std::vector<UnitPlan>& units_data() const { return m_units; }

private:
    bool ready(const RWaiting_WO_Data& entry) const;
    void overtake(int32_t unit, int32_t now, int32_t buffer_hours);

    FloorSeam& m_seam;
    RMachine* m_machine = nullptr;
    std::vector<UnitPlan> m_units;
    std::vector<int16_t> m_temp_locs;
};

// A machine's entries as intervals of the MRP plan, in ascending start.
class RParallelFPT {
public:
    RParallelFPT(FloorSeam& seam, int16_t machine_index);

    void AddAtTime(RWaiting_WO_Data* entry, int32_t duration, int32_t start);
    // The entry's MRP lead as duration, its MRP time as start.
    void AddEntry(RWaiting_WO_Data* entry);
    float LoadPercentage(int32_t window_start, int32_t window_width) const;
    int32_t LatestEnd() const;
    int32_t WorkContent(const RWaiting_WO_Data& entry) const;

    const std::vector<PlanEntry>& time_table() const { return m_time_table; }

private:
    RMachine* m_machine = nullptr;
    std::vector<PlanEntry> m_time_table;
};
