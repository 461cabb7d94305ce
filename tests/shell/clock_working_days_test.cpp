// The clock's working-day arithmetic in the three shift modes, and the session day helpers
// that read the session's clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock_fixture.h"
#include "core/calendar.h"
#include "department/day_helpers.h"

using clocktest::at;
using clocktest::load_time;

namespace {

// A mode outside the three named ones. The tables expect no fallback to one of them: every weekday
// counts as working, but the next weekday is 0, dates stay put and a day has 0 minutes.
constexpr int16_t kOtherMode = 5;

// Hands back the address of the caller's own clock, so setting the mode and calling the method
// under test fit in one expression. Nothing is allocated, and the pointer lasts as long as that
// clock does.
ClockCalendar* clock_in(ClockCalendar& clock, int16_t mode) {
    clock.SetShiftMode(mode);
    return &clock;
}

std::string trace(int16_t mode, SimTime t) {
    return "mode " + std::to_string(mode) + " " + format_date(t, 0) + " " + format_time(t);
}

}  // namespace

TEST(ClockWorkingDays, WeekdaysByMode) {
    // Weekday 1 is Sunday and 7 is Saturday. Both arrays have eight entries so that the weekday
    // itself is the index; entry 0 is filler and is not read.
    struct Case {
        int16_t mode;
        int16_t working[8];  // weekday 1..7
        // With weekends off, Friday (6) leads to Monday (2); in 24-hour mode Saturday (7) wraps to
        // Sunday (1).
        int16_t next[8];
    };
    const Case cases[] = {
        {SHIFT_8_HOURS, {0, 0, 1, 1, 1, 1, 1, 0}, {0, 2, 3, 4, 5, 6, 2, 8}},
        {SHIFT_16_HOURS, {0, 0, 1, 1, 1, 1, 1, 0}, {0, 2, 3, 4, 5, 6, 2, 8}},
        {SHIFT_24_HOURS, {0, 1, 1, 1, 1, 1, 1, 1}, {0, 2, 3, 4, 5, 6, 7, 1}},
        {kOtherMode, {0, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ClockCalendar clock;
        clock_in(clock, c.mode);
        for (int16_t weekday = 1; weekday <= 7; ++weekday) {
            SCOPED_TRACE("mode " + std::to_string(c.mode) + " weekday " + std::to_string(weekday));
            EXPECT_EQ(clock.IsWorkingWeekday(weekday), c.working[weekday]);
            EXPECT_EQ(clock.NextWorkingWeekday(weekday), c.next[weekday]);
        }
    }
}

// Weekends are stepped over without being counted, and the time of day is carried along. From
// Monday 1 March, 22 working days reach Wednesday 31 March, the 23rd and last working day of that
// month. A count of zero or less returns the date unchanged.
TEST(ClockWorkingDays, AddWorkingDays) {
    struct Case {
        int16_t mode;
        SimTime from;
        int16_t n;
        SimTime expected;
    };
    const Case cases[] = {
        {SHIFT_8_HOURS, at(2027, 3, 4, 10, 30), 2, at(2027, 3, 8, 10, 30)},  // Thursday + 2: Monday, time kept
        {SHIFT_16_HOURS, at(2027, 3, 4), 2, at(2027, 3, 8)},
        {SHIFT_24_HOURS, at(2027, 3, 4), 2, at(2027, 3, 6)},                  // Saturday
        {SHIFT_8_HOURS, at(2027, 3, 5), 1, at(2027, 3, 8)},                   // Friday + 1
        {SHIFT_8_HOURS, at(2027, 3, 1), 5, at(2027, 3, 8)},
        {SHIFT_8_HOURS, at(2027, 3, 1), 22, at(2027, 3, 31)},
        {SHIFT_8_HOURS, at(2027, 12, 31), 1, at(2028, 1, 3)},
        {SHIFT_24_HOURS, at(2028, 2, 28), 1, at(2028, 2, 29)},
        {SHIFT_8_HOURS, at(2027, 3, 4), 0, at(2027, 3, 4)},
        {SHIFT_8_HOURS, at(2027, 3, 4), -3, at(2027, 3, 4)},
        {kOtherMode, at(2027, 3, 4), 4, at(2027, 3, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(trace(c.mode, c.from) + " + " + std::to_string(c.n));
        // No TIME record is loaded: the date is passed in, so these results depend on the shift
        // mode alone.
        ClockCalendar clock;
        EXPECT_EQ(clock_in(clock, c.mode)->AddWorkingDays(c.from, c.n), c.expected);
    }
}

// A day's last minute rolls to 08:00 of the next working day, not to the following minute: Friday
// 5 March 15:59 becomes Monday 8 March 08:00 in 8-hour mode. The 08:00 is the default time of
// at().
TEST(ClockWorkingDays, AddWorkingMinuteAndToWorkingDay) {
    struct MinuteCase {
        int16_t mode;
        SimTime from;
        SimTime expected;
    };
    const MinuteCase minutes[] = {
        {SHIFT_8_HOURS, at(2027, 3, 1, 8, 0), at(2027, 3, 1, 8, 1)},
        {SHIFT_8_HOURS, at(2027, 3, 1, 10, 59), at(2027, 3, 1, 11, 0)},
        {SHIFT_8_HOURS, at(2027, 3, 1, 15, 30), at(2027, 3, 1, 15, 31)},
        {SHIFT_8_HOURS, at(2027, 3, 5, 15, 59), at(2027, 3, 8)},   // Friday to Monday
        {SHIFT_24_HOURS, at(2027, 3, 5, 15, 59), at(2027, 3, 6)},  // the 15:59 rule holds in every mode
        {SHIFT_16_HOURS, at(2027, 3, 4, 23, 59), at(2027, 3, 5)},
    };
    for (const MinuteCase& c : minutes) {
        SCOPED_TRACE(trace(c.mode, c.from));
        ClockCalendar clock;
        EXPECT_EQ(clock_in(clock, c.mode)->AddWorkingMinute(c.from), c.expected);
    }

    const MinuteCase days[] = {
        {SHIFT_8_HOURS, at(2027, 3, 6, 12, 0), at(2027, 3, 8, 12, 0)},  // Saturday
        {SHIFT_16_HOURS, at(2027, 3, 7), at(2027, 3, 8)},               // Sunday
        {SHIFT_8_HOURS, at(2027, 3, 3), at(2027, 3, 3)},
        {SHIFT_24_HOURS, at(2027, 3, 6), at(2027, 3, 6)},
    };
    for (const MinuteCase& c : days) {
        SCOPED_TRACE(trace(c.mode, c.from));
        ClockCalendar clock;
        // ToWorkingDay changes its argument in place, so it works on a copy and the table stays
        // const. It moves the day only; Saturday 12:00 becomes Monday 12:00.
        SimTime date = c.from;
        clock_in(clock, c.mode)->ToWorkingDay(date);
        EXPECT_EQ(date, c.expected);
    }
}

// Which rule LastClosedMonthEnd follows depends on how many months and years the clock has run,
// while the date and time of day come from the argument. The test therefore takes one clock
// through the three situations in order.
TEST(ClockWorkingDays, LastClosedMonthEndAndYearEnd) {
    ClockCalendar clock;
    load_time(clock, "^151227^1^1^0^@");  // Wednesday 15 December 2027
    clocktest::StepDriver step{clock};
    step.steps(1);
    // The session's first month: its books start on the start day.
    EXPECT_EQ(clock.LastClosedMonthEnd(at(2027, 12, 20, 9, 30)), at(2027, 12, 15, 9, 30));
    EXPECT_EQ(clock.YearEnd(at(2027, 12, 20, 9, 30)), at(2027, 12, 31, 9, 30));

    while (clock.CurrentTime() != at(2028, 1, 3)) step.steps(480);
    // The January expectation holds only in the first month of a later year, so a mismatch here
    // stops the test.
    ASSERT_EQ(clock.MonthIndexInYear(), 1);
    ASSERT_EQ(clock.YearCounter(), 1);
    // A year's first month after the first year: its books start on the 1st.
    EXPECT_EQ(clock.LastClosedMonthEnd(at(2028, 1, 20)), at(2028, 1, 1));

    // Called directly instead of stepping through January: the dates asked about are arguments, so
    // the clock need not reach them.
    clock.OnMonthStarted();  // later months close on the last day of the month before
    const std::vector<std::pair<SimTime, SimTime>> later = {
        {at(2028, 1, 20), at(2027, 12, 31)},
        {at(2028, 3, 10, 15, 0), at(2028, 2, 28, 15, 0)},  // February always 28
        {at(2028, 5, 2), at(2028, 4, 30)},
    };
    for (const auto& [date, expected] : later) {
        SCOPED_TRACE(format_date(date, 0));
        EXPECT_EQ(clock.LastClosedMonthEnd(date), expected);
    }
}

TEST(ClockWorkingDays, MonthsAndDayLengths) {
    struct Case {
        // The month written into the TIME record. The list starts with that same month a year back
        // and ends with the month before it: for 3 it runs 3 to 12, then 1 and 2.
        int16_t last_month_seen;
        float expected[12];
    };
    const Case cases[] = {
        {3, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}},
        {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {12, {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last_month_seen);
        ClockCalendar clock;
        // The record's date is two digits each for day, month and year, so months below 10 need
        // the leading zero: 3 gives 010327.
        load_time(clock, "^01" + std::string(c.last_month_seen < 10 ? "0" : "") + std::to_string(c.last_month_seen) +
                             "27^2^1^0^@");
        float months[12] = {};
        clock.GetLast12Months(months);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(months[i], c.expected[i]) << i;
        EXPECT_EQ(clock.NextMonth(), c.last_month_seen == 12 ? 1 : c.last_month_seen + 1);
    }

    struct ModeCase {
        int16_t mode;
        int32_t minutes_per_day;
        // March 2027 has 31 days less four Saturdays and four Sundays, hence 23. The first 28 days
        // of February 2028 are four whole weeks, hence 20; counting Tuesday the 29th would give
        // 21.
        int16_t march_2027, february_2028;
    };
    const ModeCase modes[] = {
        {SHIFT_8_HOURS, 480, 23, 20},
        {SHIFT_16_HOURS, 960, 23, 20},
        {SHIFT_24_HOURS, 1440, 31, 28},  // February walked as 28 days even in a leap year
        {kOtherMode, 0, 31, 28},
    };
    for (const ModeCase& m : modes) {
        SCOPED_TRACE(m.mode);
        ClockCalendar clock;
        load_time(clock, "^010327^1^1^0^@");
        // Set after each load, because the TIME record brings a shift mode of its own.
        clock.SetShiftMode(m.mode);
        EXPECT_EQ(clock.MinutesPerDay(), m.minutes_per_day);
        EXPECT_EQ(clock.WorkingDaysInMonth(3), m.march_2027);
        // A month number past 12 gives 0 in every mode.
        EXPECT_EQ(clock.WorkingDaysInMonth(13), 0);
        load_time(clock, "^010228^1^1^0^@");
        clock.SetShiftMode(m.mode);
        EXPECT_EQ(clock.WorkingDaysInMonth(2), m.february_2028);
    }
}

class DayHelpers : public ::testing::Test {
protected:
    // The helpers reach the clock through a shared pointer to a test's local variable. Clearing it
    // here, even after a failed test, keeps a later test from reading a destroyed clock.
    void TearDown() override { set_session_clock(nullptr); }
};

// These are fixed figures per mode, not taken from the calendar: 22 days whatever the month, and 8
// hours in 16-hour mode although MinutesPerDay gives 960 there.
TEST_F(DayHelpers, FiguresByModeOfTheSessionClock) {
    struct Case {
        int16_t mode;
        int16_t days_per_month, hours_per_day;
    };
    const Case cases[] = {
        {SHIFT_8_HOURS, 22, 8},
        {SHIFT_16_HOURS, 22, 8},
        {SHIFT_24_HOURS, 30, 24},
        {kOtherMode, 0, 0},
    };
    ClockCalendar clock;
    set_session_clock(&clock);
    // The clock is registered once, and each mode change must show through the helpers without
    // registering it again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        clock.SetShiftMode(c.mode);
        EXPECT_EQ(working_days_per_month(), c.days_per_month);
        EXPECT_EQ(working_hours_per_day(), c.hours_per_day);
    }
    set_session_clock(nullptr);
    EXPECT_EQ(working_days_per_month(), 0);
    EXPECT_EQ(working_hours_per_day(), 0);
    // Without a session clock the answer is 0, where an 8-hour clock would give 5 for the same
    // dates.
    EXPECT_EQ(working_days_until(at(2027, 3, 8), at(2027, 3, 1)), 0);
}

// The count is the working-day steps from the start until the target is hit exactly, time of day
// included, plus one if it is passed instead. Thursday 4 to Saturday 6 March: Friday, then Monday,
// which is past the target, so 2 + 1 = 3. A start already past the target gives 0 + 1.
TEST_F(DayHelpers, WorkingDaysUntil) {
    struct Case {
        int16_t mode;
        // Target first, in the helper's argument order; both have the same type, so a swap would
        // still compile.
        SimTime target, start;
        int32_t expected;
    };
    const Case cases[] = {
        {SHIFT_8_HOURS, at(2027, 3, 1), at(2027, 3, 1), 0},
        {SHIFT_8_HOURS, at(2027, 3, 1), at(2027, 3, 5), 1},          // the start is later
        {SHIFT_8_HOURS, at(2027, 3, 8), at(2027, 3, 5), 1},          // Friday to Monday
        {SHIFT_8_HOURS, at(2027, 3, 8), at(2027, 3, 1), 5},
        {SHIFT_8_HOURS, at(2027, 3, 6), at(2027, 3, 4), 3},          // Saturday: passed on the second step
        {SHIFT_8_HOURS, at(2027, 3, 1, 10, 0), at(2027, 3, 1), 2},   // another time of day
        {SHIFT_16_HOURS, at(2027, 3, 8), at(2027, 3, 4), 2},
        {SHIFT_24_HOURS, at(2027, 3, 8), at(2027, 3, 4), 4},
        {SHIFT_24_HOURS, at(2028, 3, 1), at(2028, 2, 28), 2},        // through the leap day
        {kOtherMode, at(2027, 3, 8), at(2027, 3, 1), 1},             // a clock that cannot move
    };
    ClockCalendar clock;
    set_session_clock(&clock);
    for (const Case& c : cases) {
        SCOPED_TRACE(trace(c.mode, c.target) + " from " + format_date(c.start, 0));
        clock.SetShiftMode(c.mode);
        EXPECT_EQ(working_days_until(c.target, c.start), c.expected);
    }
}
