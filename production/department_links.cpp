/*
 * Default calendar arithmetic for clocks that do not override it; minute stepping hands its day
 * rollover to add_working_days.
 */
#include "production/department_links.h"

#include "core/calendar.h"

SimTime ShellClock::add_working_days(SimTime date, int16_t days) const {
    // Whole days forward, Saturdays and Sundays skipped; none or fewer leave the date.
    for (int16_t n = 0; n < days;) {
        date = add_days(date, 1);
        int16_t weekday = day_of_week(date);
        // Only weekdays count, so Friday plus 1 gives Monday.
        if (weekday != 1 && weekday != 7) ++n;
    }
    return date;
}

void ShellClock::last_12_months(float months[12]) const {
    int16_t month = now().month;
    for (int i = 11; i >= 0; --i) {
        // In March, slot 11 gets 2, slot 9 gets 12 and slot 0 gets 3.
        month = static_cast<int16_t>(month <= 1 ? 12 : month - 1);
        months[i] = month;
    }
}

SimTime ShellClock::add_working_minute(SimTime date) const {
    // Closing time is tested only when the minute wraps: 16:20 becomes 16:21.
    if (++date.minute < 60) return date;
    date.minute = 0;
    if (++date.hour < 16) return date;
    date.hour = 8;
    return add_working_days(date, 1);
}
