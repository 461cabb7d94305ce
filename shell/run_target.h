#pragma once
// Where a run the trainee asks for stops: the choices of the Run dialog turned into a target
// date from the current date at 08:00.
#include <cstdint>
#include <string>

#include "core/sim_time.h"

class ClockCalendar;

enum class RunChoice : int16_t { day, week, month, year, next_month, next_year, until };

struct RunRequest {
    RunChoice choice = RunChoice::day;
    std::string until_text;  // read with the clock's date order when the choice is until
};

// True with the target set; false, the target untouched, when the until text is not a date.
// An empty until text keeps the target (the dialog then changes nothing). A month later keeps
// the day even where the month is shorter: the run stops at the first minute after it.
bool compute_run_target(const RunRequest& request, const ClockCalendar& clock, SimTime& target);
