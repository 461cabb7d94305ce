#pragma once
// The choice of waiting work for idle units: the rules, the acceptance of a work order and
// the eligibility test every rule applies.
#include <cstdint>

struct RWaiting_WO_Data;

// Dispatch rules of a machine.
enum : int16_t {
    DISPATCH_FIFO = 0,
    DISPATCH_CURRENT_JOB = 1,
    DISPATCH_SCHEDULE = 2,
    DISPATCH_EDD = 3,
    DISPATCH_PRIORITY = 4,
    DISPATCH_BUFFER = 5,
};

// Work-order acceptance: start only with inputs for all that is asked, or for one unit.
enum : int16_t {
    ACCEPT_COMPLETE = 0,
    ACCEPT_PARTIAL = 1,
};

// Schedule option: only the head of the schedule may start, or any entry of it.
enum : int16_t {
    SCHEDULE_CRITICAL = 0,
    SCHEDULE_AS_POSSIBLE = 1,
};

// The rules that keep a running best over the waiting list.
enum class DispatchSelection : int16_t { late_first, edd, priority, buffer };

// What the inputs must cover before an entry may start: one unit under partial acceptance,
// else the remaining quantity or what is left to load of it.
enum class AcceptanceBase : int16_t { remaining, left_to_load };
int32_t acceptance_quantity(int16_t acceptance, const RWaiting_WO_Data& entry, AcceptanceBase base);

// The entry's inputs are present for the quantity and no unit works on its work order at its
// position yet.
bool entry_eligible(const RWaiting_WO_Data& entry, int32_t quantity);
// The inputs alone.
bool entry_inputs_present(const RWaiting_WO_Data& entry, int32_t quantity);
// Minutes of the entry's remaining work per unit already on it, truncated.
int64_t remaining_minutes_per_unit(const RWaiting_WO_Data& entry, int32_t units_on_it);
