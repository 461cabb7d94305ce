/*
 * Derives day and hour figures from the session clock's shift mode and counts working days between
 * dates. The clock is only pointed to, so it must outlive its use here or be replaced by null.
 */
#include "department/day_helpers.h"

#include "core/calendar.h"
#include "department/clock_calendar.h"

namespace {

const ClockCalendar* g_session_clock = nullptr;

// -1 matches no shift mode, so the callers' switches fall to 0.
int16_t shift_mode() { return g_session_clock ? g_session_clock->ShiftMode() : -1; }

}  // namespace

void set_session_clock(const ClockCalendar* clock) { g_session_clock = clock; }

const ClockCalendar* session_clock() { return g_session_clock; }

int16_t working_days_per_month() {
    switch (shift_mode()) {
        case SHIFT_8_HOURS:
        case SHIFT_16_HOURS: return 22;
        case SHIFT_24_HOURS: return 30;
        default: return 0;
    }
}

int16_t working_hours_per_day() {
    switch (shift_mode()) {
        case SHIFT_8_HOURS:
        case SHIFT_16_HOURS: return 8;
        case SHIFT_24_HOURS: return 24;
        default: return 0;
    }
}

// In the 8-hour mode Friday to Monday gives 1, and Friday to Sunday gives 2, as the walk passes
// the target.
int32_t working_days_until(SimTime target, SimTime start) {
    if (!g_session_clock) return 0;
    int32_t steps = 0;
    SimTime walked = start;
    for (;;) {
        const int16_t order = compare_dates(target, walked);
        if (order == 1) return steps;
        const SimTime next = g_session_clock->AddWorkingDays(walked, 1);
        ++steps;
        if (order != 2 || next == walked) return steps;
        walked = next;
    }
}
