/*
 * Moves a copy of today at 08:00 by the requested choice and writes it to the target only at the
 * end, so the early returns leave the target alone.
 */
#include "shell/run_target.h"

#include "core/calendar.h"
#include "department/clock_calendar.h"

namespace {

SimTime at_eight(SimTime t) {
    t.hour = 8;
    t.minute = 0;
    return t;
}

}  // namespace

bool compute_run_target(const RunRequest& request, const ClockCalendar& clock, SimTime& target) {
    const SimTime today = at_eight(clock.CurrentTime());
    SimTime t = today;
    switch (request.choice) {
    case RunChoice::until:
        if (request.until_text.empty()) return true;
        if (!parse_date(request.until_text, static_cast<int16_t>(clock.DateOrder()), t)) return false;
        t = at_eight(t);
        break;
    case RunChoice::year:
        ++t.year;
        break;
    case RunChoice::month:
        // December becomes 13, which wraps to January of the next year.
        if (++t.month > 12) {
            t.month = 1;
            ++t.year;
        }
        break;
    case RunChoice::week:
        t = add_days(t, 7);
        break;
    case RunChoice::day:
        // Counts working days by the clock's calendar, whereas a week is seven plain calendar
        // days.
        t = clock.AddWorkingDays(t, 1);
        break;
    case RunChoice::next_month:
        t.day = 1;
        if (++t.month > 12) {
            t.month = 1;
            ++t.year;
        }
        break;
    case RunChoice::next_year:
        t.day = 1;
        t.month = 1;
        ++t.year;
        break;
    }
    target = t;
    return true;
}
