// The fake clock: the session calendar's working week, moved by the test a day at a time.
#include "marketing_fakes.h"

#include "department/day_helpers.h"

// Registers the fake's own 8-hour calendar as the session clock, so that the model and the free
// day helpers count the same working days.
FakeClock::FakeClock() {
    m_calendar.SetShiftMode(SHIFT_8_HOURS);
    set_session_clock(&m_calendar);
}

FakeClock::~FakeClock() {
    // Another calendar registered since then stays in place.
    if (session_clock() == &m_calendar) set_session_clock(nullptr);
}

SimTime FakeClock::add_working_days(SimTime from, int16_t days) const { return m_calendar.AddWorkingDays(from, days); }

int16_t FakeClock::working_days_until(SimTime target, SimTime start) const {
    // The leading :: picks the free function; without it the method would call itself.
    return static_cast<int16_t>(::working_days_until(target, start));
}

SimTime FakeClock::to_working_day(SimTime from) const {
    m_calendar.ToWorkingDay(from);
    return from;
}

void FakeClock::next_day() {
    SimTime next = add_working_days(date, 1);
    new_month = next.month != date.month;
    new_year = next.year != date.year;
    if (new_month) {
        days_last_month = days_this_month;
        days_this_month = 1;
        ++months;
    } else {
        ++days_this_month;
    }
    if (new_year) ++new_years;
    // One 8-hour day: 8 x 60 = 480 minutes.
    minute += 480;
    date = next;
}
