#pragma once
// Working-day figures of the session's clock for the departments' lead times, due dates and
// monthly rates. The main view names its clock at session start; with none named, or in a
// shift mode other than the three, the figures are 0.
#include <cstdint>

#include "core/sim_time.h"

class ClockCalendar;

void set_session_clock(const ClockCalendar* clock);
const ClockCalendar* session_clock();

// 22 in the 8- and 16-hour modes, 30 in the 24-hour mode.
int16_t working_days_per_month();
// 8 in the 8- and 16-hour modes (the session's minute counter counts 8 hours a day in both),
// 24 in the 24-hour mode: days become counter minutes as days x this x 60.
int16_t working_hours_per_day();
// Working-day steps from start until the walked date equals the target (that count) or has
// passed it (one more than the last step before it). A start later than the target gives 1.
// Where the clock cannot move the date, the walk stops with the steps taken.
int32_t working_days_until(SimTime target, SimTime start);
