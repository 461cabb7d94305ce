// The clock's working-day arithmetic: which weekdays work in the shift mode, dates so many
// working days or one working minute on, month ends and month lists.
#include <cstdint>

#include "core/calendar.h"
#include "department/clock_calendar.h"

namespace {

constexpr int16_t kSunday = 1;
constexpr int16_t kMonday = 2;
constexpr int16_t kFriday = 6;
constexpr int16_t kSaturday = 7;
constexpr int16_t kDayStartHour = 8;
constexpr int16_t kLastWorkingHourOfShortDay = 15;

int16_t month_before(int16_t month) { return month <= 1 ? 12 : static_cast<int16_t>(month - 1); }

}  // namespace

int16_t ClockCalendar::IsWorkingWeekday(int16_t weekday) const {
    // A mode other than the three also counts as working every day, so ToWorkingDay leaves its
    // dates alone.
    if (WorksWeekends()) return 1;
    return weekday != kSunday && weekday != kSaturday;
}

int16_t ClockCalendar::NextWorkingWeekday(int16_t weekday) const {
    switch (m_shift_mode) {
        case SHIFT_8_HOURS:
        case SHIFT_16_HOURS: return weekday == kFriday ? kMonday : static_cast<int16_t>(weekday + 1);
        case SHIFT_24_HOURS: return weekday == kSaturday ? kSunday : static_cast<int16_t>(weekday + 1);
        default: return 0;
    }
}

// Counts calendar days first and moves the date once at the end. Three working days from a
// Thursday in the 8-hour mode are 1 to Friday, 3 to Monday and 1 to Tuesday, so 5 days. In that
// mode n of 0 or less leaves the date as it is.
SimTime ClockCalendar::AddWorkingDays(SimTime date, int16_t n) const {
    int32_t days = 0;
    switch (m_shift_mode) {
        case SHIFT_8_HOURS:
        case SHIFT_16_HOURS: {
            int16_t weekday = day_of_week(date);
            for (int16_t i = 0; i < n; ++i) {
                if (weekday == kFriday) {
                    days += 3;
                    weekday = kMonday;
                } else {
                    days += 1;
                    ++weekday;
                }
            }
            break;
        }
        case SHIFT_24_HOURS: days = n; break;
        default: break;
    }
    // Beyond 16 bits of days the date cannot be written; it stays where it was.
    return days > INT16_MAX ? date : add_days(date, static_cast<int16_t>(days));
}

SimTime ClockCalendar::AddWorkingMinute(SimTime date) const {
    if (date.minute < 59) {
        ++date.minute;
        return date;
    }
    if (date.hour >= kLastWorkingHourOfShortDay) {
        // The time is reset first because AddWorkingDays keeps it: Friday 15:59 becomes Monday
        // 08:00 in the 8-hour mode.
        date.hour = kDayStartHour;
        date.minute = 0;
        return AddWorkingDays(date, 1);
    }
    ++date.hour;
    date.minute = 0;
    return date;
}

void ClockCalendar::ToWorkingDay(SimTime& date) const {
    while (!IsWorkingWeekday(day_of_week(date))) {
        const SimTime next = AddWorkingDays(date, 1);
        // Without this check a date that AddWorkingDays returns unchanged would keep the loop
        // running forever.
        if (next == date) return;  // a date the calendar cannot move
        date = next;
    }
}

SimTime ClockCalendar::LastClosedMonthEnd(SimTime date) const {
    if (m_record.month_index_in_year == 1) {
        // The start day counts only in the session's first year: after a start on the 15th the
        // first month gives the 15th, while the first month of a later year gives the 1st.
        date.day = m_start.day != 1 && m_record.year_counter == 0 ? m_start.day : 1;
        return date;
    }
    // The year is lowered while the month is still January; the next line turns it into December.
    if (date.month <= 1) --date.year;
    date.month = month_before(date.month);
    date.day = days_in_month(date.month);
    return date;
}

SimTime ClockCalendar::YearEnd(SimTime date) const {
    date.month = 12;
    date.day = 31;
    return date;
}

// Steps back from the last month seen while filling from the end: with March seen, months[11] is
// 2, months[10] is 1, months[9] is 12, and months[0] is 3, the March a year earlier.
void ClockCalendar::GetLast12Months(float months[12]) const {
    int16_t month = m_record.last_month_seen;
    for (int i = 11; i >= 0; --i) {
        month = month_before(month);
        months[i] = month;
    }
}

int16_t ClockCalendar::NextMonth() const {
    return m_record.now.month >= 12 ? 1 : static_cast<int16_t>(m_record.now.month + 1);
}

int32_t ClockCalendar::MinutesPerDay() const {
    switch (m_shift_mode) {
        case SHIFT_8_HOURS: return 480;
        case SHIFT_24_HOURS: return 1440;
        case SHIFT_16_HOURS: return 960;
        default: return 0;
    }
}

int16_t ClockCalendar::WorkingDaysInMonth(int16_t month) const {
    int16_t count = 0;
    SimTime day{m_record.last_year_seen, month, 1, kDayStartHour, 0};
    // In the 8-hour mode a month of 30 days that begins on a Monday gives 22: four full weeks of 5
    // and two days more.
    for (day.day = 1; day.day <= days_in_month(month); ++day.day)
        if (IsWorkingWeekday(day_of_week(day))) ++count;
    return count;
}
