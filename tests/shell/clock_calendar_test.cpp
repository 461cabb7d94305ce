// The clock without its window: TIME loading, the minute advance in the three shift modes,
// the calendar tests and what their first true answer changes, the working-day counters and
// the clock's saved record.
#include <gtest/gtest.h>

#include <string>

#include "temp_folder.h"
#include "../core/params_expect_stop.h"
#include "clock_fixture.h"
#include "core/bin_file.h"
#include "core/calendar.h"

using clocktest::at;
using clocktest::load_time;
using clocktest::RecordingClock;
using clocktest::StepDriver;

// The date item reads as day, month and two-digit year. The end keeps the day and month as written
// and adds five years, so it ignores the weekend move: 060327 in 16-hour mode starts on 8 March
// 2027 but ends on 6 March 2032.
TEST(ClockTimeSection, LoadsStartEndModeAndOrder) {
    struct Case {
        const char* record;
        SimTime start;  // after the move to a working day
        SimTime end;
        int16_t mode;
        int16_t hours;
        // One less than the record's third item for the known values 1 and 2; 0 and 5 both give 0.
        int32_t order;
        int16_t item4;
    };
    const Case cases[] = {
        {"^010327^1^1^0^@", at(2027, 3, 1), at(2032, 3, 1), SHIFT_8_HOURS, 8, 0, 0},
        // A Saturday start moves to Monday in the modes with weekends off; the end date is
        // taken from the Saturday.
        {"^060327^3^2^7^@", at(2027, 3, 8), at(2032, 3, 6), SHIFT_16_HOURS, 16, 1, 7},
        {"^060327^1^1^0^@", at(2027, 3, 8), at(2032, 3, 6), SHIFT_8_HOURS, 8, 0, 0},
        {"^060327^2^1^0^@", at(2027, 3, 6), at(2032, 3, 6), SHIFT_24_HOURS, 24, 0, 0},
        // Patterns and orders we do not know fall back to eight hours and day/month/year.
        {"^070327^9^5^-3^@", at(2027, 3, 8), at(2032, 3, 7), SHIFT_8_HOURS, 8, 0, -3},
        {"^290228^0^0^0^@", at(2028, 2, 29), at(2033, 2, 29), SHIFT_8_HOURS, 8, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        ClockCalendar clock;
        // Set to a value other than 1 before loading, so that the check for 1 below shows the load
        // itself resets the code.
        clock.SetDisplayCode(2);
        load_time(clock, c.record);
        EXPECT_EQ(clock.StartDate(), c.start);
        EXPECT_EQ(clock.CurrentTime(), c.start);
        EXPECT_EQ(clock.EndDate(), c.end);
        EXPECT_EQ(clock.ShiftMode(), c.mode);
        // The hours are the same for all seven weekdays, even in the modes that skip weekends;
        // skipping is done by moving the date, not by giving Saturday and Sunday zero hours.
        for (int16_t weekday = 1; weekday <= 7; ++weekday) EXPECT_EQ(clock.WorkingHours(weekday), c.hours);
        EXPECT_EQ(clock.DateOrder(), c.order);
        EXPECT_EQ(clock.TimeItem4(), c.item4);
        // The month and year seen are seeded from the moved start, so the first minute of a
        // session does not count as a new month or year.
        EXPECT_EQ(clock.LastMonthSeen(), c.start.month);
        EXPECT_EQ(clock.LastYearSeen(), c.start.year);
        EXPECT_EQ(clock.MonthIndexInYear(), 1);
        EXPECT_EQ(clock.DisplayCode(), 1);
        // One sum covers six counters that start at zero. The month index is checked apart because
        // it counts from 1.
        EXPECT_EQ(clock.YearCounter() + clock.MonthsElapsed() + clock.HoursWorkedToday() +
                      clock.WorkingDaysThisYear() + clock.WorkingDaysThisMonth() + clock.WorkingDaysLastMonth(),
                  0);
    }
}

// The date must be exactly six digits and a real day: 290227 fails because 2027 is no leap year,
// and five digits, seven digits, a letter, a leading space and an empty item fail too. Each stops
// the program with exit code 1 and a message naming the section and item.
TEST(ClockTimeSection, AStartThatIsNoDateStopsAtItemOne) {
    const char* const records[] = {"^310227^1^1^0^@", "^290227^1^1^0^@", "^0103270^1^1^0^@", "^01032^1^1^0^@",
                                   "^01a327^1^1^0^@", "^ 010327^1^1^0^@", "^^1^1^0^@"};
    for (const char* record : records) {
        SCOPED_TRACE(record);
        ClockCalendar clock;
        const Stop stop = expect_stop([&] { load_time(clock, record); });
        EXPECT_EQ(stop.exit.code, 1);
        EXPECT_EQ(stop.box.caption, "Data Loading Error");
        EXPECT_NE(stop.box.text.find("ITEM"), std::string::npos);
        EXPECT_NE(stop.box.text.find("Section name : TIME"), std::string::npos);
        EXPECT_NE(stop.box.text.find("Item num : 1"), std::string::npos);
    }
}

TEST(ClockTimeSection, MissingSectionOrItemStops) {
    {
        ClockCalendar clock;
        ParametersFile file;
        // TIMER begins with TIME, so this also shows that a section is matched by its whole name
        // and not by a prefix.
        clocktest::build_scenario(file, {{"TIMER", "^7200^@"}});
        const Stop stop = expect_stop([&] { clock.LoadTimeSection(file); });
        EXPECT_NE(stop.box.text.find("SECTION"), std::string::npos);
    }
    {
        ClockCalendar clock;
        // Only three items are given; the valid ones before the gap do not save the load, and the
        // message names the first one missing.
        const Stop stop = expect_stop([&] { load_time(clock, "^010327^1^1^@"); });
        EXPECT_NE(stop.box.text.find("Item num : 4"), std::string::npos);
    }
}

// The working day starts at 08:00 and lasts 480, 960 or 1440 minutes by mode. The minute that
// completes it lands on 08:00 of the next working day: from Friday 5 March, minute 479 of the
// 8-hour mode is 15:59 and minute 480 is Monday 8 March. In 24-hour mode the date turns at 08:00
// and not at midnight, so 1020 minutes after Friday 08:00 is 01:00 still dated Friday.
TEST(ClockAdvance, CrossesDaysWeekendsMonthsAndYearsInEachMode) {
    struct Case {
        const char* what;
        const char* record;
        int32_t minutes;  // working minutes after the start
        SimTime expected;
        // Completed hours only, and back to 0 when the day turns: 479 minutes give 7, 480 give 0.
        int16_t hours_worked;
    };
    const Case cases[] = {
        {"8h: first hour", "^010327^1^1^0^@", 60, at(2027, 3, 1, 9, 0), 1},
        {"8h: Friday 15:59", "^050327^1^1^0^@", 479, at(2027, 3, 5, 15, 59), 7},
        {"8h: the minute after is Monday", "^050327^1^1^0^@", 480, at(2027, 3, 8), 0},
        {"8h: month end", "^310327^1^1^0^@", 480, at(2027, 4, 1), 0},
        {"8h: year end on a Friday", "^311227^1^1^0^@", 480, at(2028, 1, 3), 0},
        {"8h: a whole week", "^010327^1^1^0^@", 5 * 480, at(2027, 3, 8), 0},
        {"16h: Friday 23:59", "^050327^3^1^0^@", 959, at(2027, 3, 5, 23, 59), 15},
        {"16h: the minute after is Monday", "^050327^3^1^0^@", 960, at(2027, 3, 8), 0},
        {"16h: month end on a Friday", "^300427^3^1^0^@", 960, at(2027, 5, 3), 0},
        {"24h: after midnight the date is still Friday", "^050327^2^1^0^@", 17 * 60, at(2027, 3, 5, 1, 0), 17},
        {"24h: 07:59 next morning", "^050327^2^1^0^@", 1439, at(2027, 3, 5, 7, 59), 23},
        {"24h: then Saturday 08:00", "^050327^2^1^0^@", 1440, at(2027, 3, 6), 0},
        {"24h: year end", "^311227^2^1^0^@", 1440, at(2028, 1, 1), 0},
        {"24h: leap day", "^280228^2^1^0^@", 1440, at(2028, 2, 29), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClockCalendar clock;
        load_time(clock, c.record);
        // The counter passed starts at 1 because a counter of 0 holds the clock, which would lose
        // the first minute.
        for (int32_t i = 0; i < c.minutes; ++i) clock.AdvanceMinute(i + 1, 0);
        EXPECT_EQ(clock.CurrentTime(), c.expected);
        EXPECT_EQ(clock.HoursWorkedToday(), c.hours_worked);
    }
}

// The first argument is the session counter and the second the frozen flag. Either a zero counter
// or a set flag stops both the time and the drawing.
TEST(ClockAdvance, StandsStillAtCounterZeroOrFrozen) {
    RecordingClock clock;
    load_time(clock, "^010327^1^1^0^@");
    clock.SetDisplayCode(2);
    // Switching to code 2 above draws the whole time once; clearing the count leaves only what the
    // advances below cause.
    clock.whole_times = 0;
    clock.AdvanceMinute(0, 0);
    clock.AdvanceMinute(12, 1);
    clock.AdvanceMinute(-1, 1);
    EXPECT_EQ(clock.CurrentTime(), at(2027, 3, 1));
    // Code 2 redraws on every minute that passes, so even one minute slipping through would show
    // here.
    EXPECT_EQ(clock.partial_times + clock.whole_times + clock.dates, 0);
    clock.AdvanceMinute(-1, 0);  // only 0 holds the clock; the session never passes below it
    EXPECT_EQ(clock.CurrentTime(), at(2027, 3, 1, 8, 1));
}

// Code 2 redraws part of the time each minute, 480 over the day; codes 1 and 0 do it once an hour,
// 480 / 60 = 8. The date is drawn once, when minute 480 turns the day.
TEST(ClockAdvance, RedrawsByDisplayCode) {
    struct Case {
        int16_t code;
        int32_t partial_times;  // over one 8-hour day
    };
    for (const Case c : {Case{2, 480}, Case{1, 8}, Case{0, 8}}) {
        SCOPED_TRACE(c.code);
        RecordingClock clock;
        load_time(clock, "^010327^1^1^0^@");
        clock.SetDisplayCode(c.code);
        // Choosing code 2 has already drawn the whole time, so the count is compared with its
        // value here and not with zero.
        const int32_t whole_before = clock.whole_times;
        for (int32_t i = 1; i <= 480; ++i) clock.AdvanceMinute(i, 0);
        EXPECT_EQ(clock.partial_times, c.partial_times);
        EXPECT_EQ(clock.whole_times, whole_before);
        EXPECT_EQ(clock.dates, 1);
    }
}

// The whole time is drawn on the change from another code to 2. Setting 2 again, or leaving it for
// 0, draws nothing.
TEST(ClockAdvance, TurningEveryMinuteRedrawsOnTheWholeTimeOnce) {
    RecordingClock clock;
    clock.SetDisplayCode(1);
    clock.SetDisplayCode(2);
    clock.SetDisplayCode(2);
    EXPECT_EQ(clock.whole_times, 1);
    clock.SetDisplayCode(0);
    EXPECT_EQ(clock.whole_times, 1);
}

// These answers depend on the current time alone, so no TIME section is loaded. Each holds for a
// single minute: a new day at 08:00, a new week at 08:00 on a Monday, hour 15 at 15:00 and not at
// 15:01.
TEST(ClockCalendarTests, DayWeekAndHourTests) {
    struct Case {
        SimTime now;
        int16_t new_day, new_week, hour15;
    };
    const Case cases[] = {
        {at(2027, 3, 1), 1, 1, 0},          // Monday 08:00
        {at(2027, 3, 1, 8, 1), 0, 0, 0},
        {at(2027, 3, 2), 1, 0, 0},          // Tuesday
        {at(2027, 3, 1, 15, 0), 0, 0, 1},
        {at(2027, 3, 1, 15, 1), 0, 0, 0},
        {at(2027, 3, 1, 20, 0), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(format_date(c.now, 0) + " " + format_time(c.now));
        ClockCalendar clock;
        clock.SetCurrentTime(c.now);
        EXPECT_EQ(clock.IsNewDay(), c.new_day);
        EXPECT_EQ(clock.IsNewWeek(), c.new_week);
        EXPECT_EQ(clock.IsHour15(), c.hour15);
    }
}

// True at exactly 15:00 on the last day of the month, or on a Friday whose following Monday is in
// the next month. Friday 29 October plus 3 is 1 November, so it closes; Friday 28 May plus 3 is 31
// May, so a working day is still left and it does not.
TEST(ClockCalendarTests, MonthEndCloseAtFifteenHundred) {
    struct Case {
        SimTime now;
        int16_t expected;
    };
    const Case cases[] = {
        {at(2027, 10, 29, 15), 1},  // Friday 29th of a 31-day month
        {at(2027, 7, 30, 15), 1},   // Friday 30th
        {at(2027, 5, 28, 15), 0},   // Friday 28th: too early
        {at(2027, 12, 30, 15), 0},  // Thursday 30th
        {at(2027, 3, 31, 15), 1},   // the 31st, a Wednesday
        {at(2027, 3, 31, 14), 0},
        {at(2027, 3, 31, 15, 1), 0},
        {at(2027, 4, 30, 15), 1},   // a Friday and the last day of a 30-day month
        {at(2027, 2, 26, 15), 1},   // Friday 26 February, three days from the end
        {at(2027, 2, 28, 15), 1},   // a Sunday, but the last day
        {at(2028, 2, 28, 15), 0},   // a leap year's February runs to the 29th
        {at(2028, 2, 29, 15), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(format_date(c.now, 0) + " " + format_time(c.now));
        ClockCalendar clock;
        clock.SetCurrentTime(c.now);
        EXPECT_EQ(clock.IsMonthEndClose(), c.expected);
    }
}

// The first true answer updates the year or month seen and adds to its counter. Later questions in
// the same minute must still get true without counting again, so the clock has to remember the
// instant of detection as well as the value seen.
TEST(ClockCalendarTests, NewYearAndMonthHoldForTheDetectedMinuteOnly) {
    ClockCalendar clock;
    load_time(clock, "^311227^1^1^0^@");
    StepDriver step{clock};
    step.steps(1);  // the start minute: the year and month seen are the start's own
    EXPECT_EQ(clock.YearCounter(), 0);
    EXPECT_EQ(clock.MonthsElapsed(), 0);
    // These 479 minutes, with the one after the loop, make up the 480 of Friday 31 December; the
    // driver's first step left the clock at 08:00. Advancing directly asks no calendar question on
    // the way, so the first one is asked below.
    for (int32_t i = 1; i < 480; ++i) {
        ++step.counter;
        clock.AdvanceMinute(step.counter, 0);
    }
    ++step.counter;
    clock.AdvanceMinute(step.counter, 0);
    ASSERT_EQ(clock.CurrentTime(), at(2028, 1, 3));
    EXPECT_TRUE(clock.IsNewYear());
    EXPECT_TRUE(clock.IsNewYear());  // asked again in the same minute
    EXPECT_TRUE(clock.IsNewMonth());
    EXPECT_TRUE(clock.IsNewMonth());
    EXPECT_EQ(clock.YearCounter(), 1);  // counted once
    // Years are held as an offset from 1900, so 2028 is 128.
    EXPECT_EQ(clock.LastYearSeen(), 128);
    EXPECT_EQ(clock.LastMonthSeen(), 1);
    // One minute later the remembered instant no longer matches and the year and month seen are
    // already current, so both answers are false.
    clock.AdvanceMinute(++step.counter, 0);
    EXPECT_FALSE(clock.IsNewYear());
    EXPECT_FALSE(clock.IsNewMonth());
    EXPECT_EQ(clock.YearCounter(), 1);
}

// The remembered instant must belong to each clock. Were it shared, the second clock, standing at
// 3 January 2028 08:00 like the first, would report a new year and month at its own start.
TEST(ClockCalendarTests, TwoClocksShareNoRememberedInstant) {
    ClockCalendar first;
    load_time(first, "^311227^1^1^0^@");
    for (int32_t i = 1; i <= 480; ++i) first.AdvanceMinute(i, 0);
    ASSERT_TRUE(first.IsNewYear());
    ASSERT_TRUE(first.IsNewMonth());

    // A later session that opens at the very instant the first one detected.
    ClockCalendar second;
    load_time(second, "^030128^1^1^0^@");
    ASSERT_EQ(second.CurrentTime(), first.CurrentTime());
    EXPECT_FALSE(second.IsNewYear());
    EXPECT_FALSE(second.IsNewMonth());
    EXPECT_EQ(second.YearCounter(), 0);
}

// The driver's steps also ask the calendar questions that move these counters; the start day
// itself counts as the first working day.
TEST(ClockCounters, StepsKeepWorkingDayCounts) {
    ClockCalendar clock;
    load_time(clock, "^010327^1^1^0^@");
    StepDriver step{clock};
    step.steps(1);  // the start day's 08:00
    EXPECT_EQ(clock.WorkingDaysThisMonth(), 1);
    EXPECT_EQ(clock.WorkingDaysThisYear(), 1);
    EXPECT_EQ(clock.MonthIndexInYear(), 1);

    step.steps(23 * 480);  // to 1 April 08:00: March has 23 working days
    ASSERT_EQ(clock.CurrentTime(), at(2027, 4, 1));
    // On a new month the running count becomes last month's and restarts at 1 for the day just
    // begun, while the year's count goes on: 23 + 1 = 24.
    EXPECT_EQ(clock.WorkingDaysLastMonth(), 23);
    EXPECT_EQ(clock.WorkingDaysThisMonth(), 1);
    EXPECT_EQ(clock.WorkingDaysThisYear(), 24);
    // The index counts months since the session or the year began, not calendar months, so April
    // is 2 after a March start.
    EXPECT_EQ(clock.MonthIndexInYear(), 2);
    EXPECT_EQ(clock.MonthsElapsed(), 1);

    // On to the new year, Monday 3 January 2028: December 2027 has 23 working days.
    while (clock.CurrentTime() != at(2028, 1, 3)) step.steps(480);
    EXPECT_EQ(clock.YearCounter(), 1);
    // March to January is 10 month changes. This total runs on across the year, while the month
    // index and the year's working days restart at 1.
    EXPECT_EQ(clock.MonthsElapsed(), 10);
    EXPECT_EQ(clock.MonthIndexInYear(), 1);
    EXPECT_EQ(clock.WorkingDaysLastMonth(), 23);
    EXPECT_EQ(clock.WorkingDaysThisMonth(), 1);
    EXPECT_EQ(clock.WorkingDaysThisYear(), 1);
}

namespace {

// Saves the clock to a fixed file in the folder and returns its bytes. Each call overwrites the
// last file, and the file is closed before it is read back. The checks are EXPECT because gtest's
// ASSERT macros need a function returning void.
std::string record_bytes(const ClockCalendar& clock, TempFolder& folder) {
    BinFile file;
    EXPECT_TRUE(file.Create(folder.file("clock.bin")));
    EXPECT_TRUE(clock.Save(file));
    EXPECT_TRUE(file.Close());
    return folder.read("clock.bin");
}

}  // namespace

TEST(ClockRecord, GoldenBytesAndRoundTrip) {
    TempFolder folder;
    ClockCalendar clock;
    load_time(clock, "^010327^1^1^0^@");
    StepDriver step{clock};
    // One step that leaves the clock at 08:00, 23 working days of March, then 125 minutes: 08:00
    // plus 2:05 is 10:05.
    step.steps(1 + 23 * 480 + 125);  // 1 April 2027, 10:05
    ASSERT_EQ(clock.CurrentTime(), at(2027, 4, 1, 10, 5));

    const std::string bytes = record_bytes(clock, folder);
    // Fourteen 16-bit values, low byte first, 28 bytes in all. The lengths are given explicitly
    // because the strings contain zero bytes, at which a plain literal would end. A change to the
    // order or width of a field breaks records already saved.
    const std::string golden = std::string("\x7f\x00\x04\x00\x01\x00\x0a\x00\x05\x00", 10) +  // 01/04/127 10:05
                               std::string("\x02\x00", 2) +                                 // hours worked today
                               std::string("\x04\x00\x7f\x00\x00\x00", 6) +                 // month, year seen, years
                               std::string("\x18\x00\x01\x00\x17\x00", 6) +                 // days: year, month, last
                               std::string("\x01\x00\x02\x00", 4);                          // months, index
    ASSERT_EQ(bytes.size(), static_cast<size_t>(ClockCalendar::kRecordSize));
    EXPECT_EQ(bytes, golden);

    ClockCalendar restored;
    // The record holds only the moving state, not the shift mode or date order, so the TIME
    // section has to be loaded before the record.
    load_time(restored, "^010327^1^1^0^@");
    BinFile file;
    ASSERT_TRUE(file.OpenRead(folder.file("clock.bin")));
    ASSERT_TRUE(restored.Load(file));
    file.Close();
    EXPECT_EQ(restored.CurrentTime(), clock.CurrentTime());
    EXPECT_EQ(restored.HoursWorkedToday(), 2);
    EXPECT_EQ(restored.LastMonthSeen(), 4);
    EXPECT_EQ(restored.WorkingDaysThisYear(), 24);
    EXPECT_EQ(restored.WorkingDaysLastMonth(), 23);
    EXPECT_EQ(restored.MonthsElapsed(), 1);
    EXPECT_EQ(restored.MonthIndexInYear(), 2);
    // The restored clock goes on as the saved one does.
    for (int32_t i = 0; i < 400; ++i) {
        // Only a zero counter matters to the clock, so a constant 1 will do. The 400 minutes cross
        // a day: 355 reach the end of 1 April and 45 more give 08:45 on the 2nd.
        clock.AdvanceMinute(1, 0);
        restored.AdvanceMinute(1, 0);
    }
    EXPECT_EQ(restored.CurrentTime(), clock.CurrentTime());
    // Comparing whole records also covers the fields not checked one by one above.
    EXPECT_EQ(record_bytes(restored, folder), record_bytes(clock, folder));
}

TEST(ClockRecord, AShortRecordChangesNothing) {
    TempFolder folder;
    // One byte short of the 28-byte record, and filled with non-zero bytes so that any value taken
    // from it would differ from the loaded ones.
    const std::string path = folder.put("short.bin", std::string(27, '\x01'));
    ClockCalendar clock;
    load_time(clock, "^010327^1^1^0^@");
    BinFile file;
    ASSERT_TRUE(file.OpenRead(path));
    // Load has to have the whole record before it changes a field; a failed load leaves the clock
    // as the TIME section set it.
    EXPECT_FALSE(clock.Load(file));
    EXPECT_EQ(clock.CurrentTime(), at(2027, 3, 1));
    EXPECT_EQ(clock.MonthIndexInYear(), 1);
}
