// Simulated dates across month, year and leap-day ends, and the date texts both ways.
#include <gtest/gtest.h>

#include "core/calendar.h"
#include "plat/clock.h"

namespace {

// SimTime counts years from 1900, so d(1990, 1, 1) stores year 90. The casts are needed because
// braces refuse to narrow an int to int16_t.
SimTime d(int y, int mo, int da, int h = 0, int mi = 0) {
    return SimTime{static_cast<int16_t>(y - 1900), static_cast<int16_t>(mo), static_cast<int16_t>(da),
                   static_cast<int16_t>(h), static_cast<int16_t>(mi)};
}

// Adds the 1900 back so that a failure names the calendar year.
std::string show(SimTime t) {
    return std::to_string(t.year + 1900) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) + " " +
           std::to_string(t.hour) + ":" + std::to_string(t.minute);
}

// Minute 0 is 1990-01-01 00:00. 08:00 on the next day is 1440 + 480 = 1920, and 1992-03-01 is 365
// + 365 + 31 + 29 = 790 days on, so 790 * 1440 = 1137600.
TEST(Calendar, MinutesOfKnownDates) {
    struct Case {
        SimTime date;
        int32_t minutes;
    };
    const Case cases[] = {
        {d(1990, 1, 1), 0},
        {d(1990, 1, 2, 8, 0), 1920},
        {d(1992, 3, 1), 1137600},
        {d(1991, 1, 1), 525600},
        {d(1992, 12, 31, 23, 59), 2 * 525600 + 365 * 1440 + 1439},
        {d(2000, 3, 1), (10 * 365 + 2 + 31 + 29) * 1440},  // 1992 and 1996 leap, then 2000 too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(date_to_minutes(c.date), c.minutes) << show(c.date);
        EXPECT_EQ(minutes_to_date(c.minutes), c.date) << c.minutes;
    }
}

// Walks the 36525 days from 1990 to 2089, each step made by add_days and checked by the other
// functions. The ASSERTs also keep the loop from running forever: a next that did not move on
// fails the days_between check.
TEST(Calendar, EveryDayOfTheRangeConvertsBackAndIsOneDayLater) {
    SimTime day = d(1990, 1, 1, 17, 45);
    int32_t previous = date_to_minutes(day) - 1440;
    int16_t weekday = 1;  // the day before 1990-01-01 was a Sunday
    while (day.year < 190) {
        int32_t minutes = date_to_minutes(day);
        ASSERT_EQ(minutes - previous, 1440) << show(day);
        ASSERT_EQ(minutes_to_date(minutes), day) << show(day);
        // Runs from 1 to 7 and wraps: Sunday 1 is followed by 2, and Saturday 7 by 7 % 7 + 1 = 1.
        weekday = static_cast<int16_t>(weekday % 7 + 1);
        ASSERT_EQ(day_of_week(day), weekday) << show(day);
        SimTime next = add_days(day, 1);
        ASSERT_EQ(days_between(next, day), 1) << show(day);
        ASSERT_EQ(days_between(day, next), -1) << show(day);
        previous = minutes;
        day = next;
    }
    EXPECT_EQ(day, d(2090, 1, 1, 17, 45));
}

// -1 cannot be mistaken for a date, because the minutes of valid dates start at 0. Year 32767 is
// the largest an int16_t holds.
TEST(Calendar, NotADateGivesMinusOneAndNegativeMinutesTheStart) {
    for (SimTime bad : {d(1989, 12, 31), d(1995, 0, 1), d(1995, 13, 1), d(1995, 1, 0), SimTime{32767, 12, 31, 0, 0}})
        EXPECT_EQ(date_to_minutes(bad), -1) << show(bad);
    EXPECT_EQ(minutes_to_date(-5), d(1990, 1, 1));
}

TEST(Calendar, Weekdays) {
    struct Case {
        SimTime date;
        int16_t weekday;
    };
    for (const Case& c : {Case{d(1990, 1, 1), 2}, Case{d(1990, 1, 7), 1}, Case{d(2003, 7, 1), 3},
                          Case{d(2000, 2, 29), 3}, Case{d(2024, 2, 29), 5}})
        EXPECT_EQ(day_of_week(c.date), c.weekday) << show(c.date);
}

// 31 days from 31 January 1995 use up the 28 of February and leave 3 in March. From 1991-03-10,
// 366 days make one year only because 29 February 1992 lies between. The time of day is carried
// along, and a negative count changes nothing.
TEST(Calendar, AddDaysAcrossMonthYearAndLeapDayEnds) {
    struct Case {
        SimTime from;
        int16_t n;
        SimTime to;
    };
    const Case cases[] = {
        {d(1995, 1, 31), 31, d(1995, 3, 3)},
        {d(1991, 3, 10), 366, d(1992, 3, 10)},
        {d(1996, 2, 28), 1, d(1996, 2, 29)},
        {d(1997, 2, 28), 1, d(1997, 3, 1)},
        {d(1999, 12, 31), 1, d(2000, 1, 1)},
        {d(2088, 12, 31, 16, 59), 1, d(2089, 1, 1, 16, 59)},
        {d(1995, 6, 15, 8, 30), 0, d(1995, 6, 15, 8, 30)},
        {d(1995, 6, 15, 8, 30), -3, d(1995, 6, 15, 8, 30)},
    };
    for (const Case& c : cases) EXPECT_EQ(add_days(c.from, c.n), c.to) << show(c.from) << " + " << c.n;
}

// compare_dates answers 2 when the first date is later, 1 when equal and 0 when earlier.
// days_between rounds part of a day away from zero: 20 hours give 1 or -1. The last pair is 36160
// days apart and is held at 32767.
TEST(Calendar, CompareAndCountDays) {
    struct Case {
        SimTime a;
        SimTime b;
        int16_t compare;
        int16_t days;
    };
    const Case cases[] = {
        {d(1995, 1, 10, 8, 0), d(1995, 1, 9, 12, 0), 2, 1},
        {d(1995, 1, 9, 12, 0), d(1995, 1, 10, 8, 0), 0, -1},
        {d(1995, 1, 9, 12, 1), d(1995, 1, 9, 12, 0), 2, 1},  // the minute decides
        {d(1995, 1, 9, 12, 0), d(1995, 1, 9, 12, 0), 1, 0},
        {d(1996, 3, 1, 8, 0), d(1996, 2, 1, 8, 0), 2, 29},
        {d(2000, 1, 1), d(1999, 1, 1), 2, 365},
        {d(1994, 12, 31), d(1995, 1, 1), 0, -1},
        {d(2089, 1, 1), d(1990, 1, 1), 2, 32767},  // more days than 16 bits hold
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compare_dates(c.a, c.b), c.compare) << show(c.a) << " vs " << show(c.b);
        EXPECT_EQ(days_between(c.a, c.b), c.days) << show(c.a) << " vs " << show(c.b);
    }
}

// Order 0 puts the day first and order 1 the month; order 2 gives an empty text.
TEST(Calendar, DateAndTimeTexts) {
    struct Case {
        SimTime date;
        int16_t order;
        const char* text;
    };
    const Case cases[] = {
        {d(2003, 3, 5), 0, "05/03/03"}, {d(2003, 3, 5), 1, "03/05/03"}, {d(1999, 12, 31), 0, "31/12/99"},
        {d(2000, 1, 10), 1, "01/10/00"}, {d(2003, 3, 5), 2, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(format_date(c.date, c.order), c.text) << show(c.date);
    EXPECT_EQ(format_time(d(1995, 1, 1, 8, 5)), "08:05");
    EXPECT_EQ(format_time(d(1995, 1, 1, 23, 59)), "23:59");
}

// Two-digit years from 90 up belong to the 1900s and lower ones to the 2000s, so 89 becomes 2089.
// An accepted date gets the time 08:00, as the text carries none.
TEST(Calendar, ParseDateAcceptsOnlyDatesInRange) {
    struct Case {
        const char* text;
        int16_t order;
        bool accepted;
        SimTime date;
    };
    // Only fills the refused rows; their check compares with the starting value of out.
    const SimTime none{};
    const Case cases[] = {
        {"1-2-1995", 0, true, d(1995, 2, 1, 8)},
        {"12/31/89", 1, true, d(2089, 12, 31, 8)},
        {"31 12 90", 0, true, d(1990, 12, 31, 8)},
        {"01/01/2089", 0, true, d(2089, 1, 1, 8)},
        {"29/02/96", 0, false, none},  // February counts 28 days here
        {"1/1/1989", 0, false, none},
        {"1/1/2090", 0, false, none},  // past the two-digit range
        {"1/1/100", 0, false, none},
        {"123/1/95", 0, false, none},
        {"1/2/3", 0, false, none},  // shorter than 6
        {"1/123/95", 0, false, none},
        {"13/01/95", 1, false, none},
        {"32/01/95", 0, false, none},
        {"0/01/95", 0, false, none},
        {"010195", 0, false, none},  // no separators
    };
    for (const Case& c : cases) {
        // Preset to a date that no row produces, so a refused text that still wrote to out would
        // show up.
        SimTime out = d(1999, 9, 9, 9, 9);
        EXPECT_EQ(parse_date(c.text, c.order, out), c.accepted ? 1 : 0) << c.text;
        EXPECT_EQ(out, c.accepted ? c.date : d(1999, 9, 9, 9, 9)) << c.text;
    }
    for (char c : {' ', '-', '/'}) EXPECT_TRUE(is_date_separator(c));
    EXPECT_FALSE(is_date_separator('.'));
}

// Here 29 February is checked against its year: 290296 passes and 290297 does not, whereas
// parse_date refuses 29/02/96. In the eleven-character text the year is read as 103, which counted
// from 1900 is 2003.
TEST(Calendar, ParseDdmmyyAnswersWhetherTheTextIsADate) {
    struct Case {
        const char* text;
        bool is_date;
        SimTime date;
    };
    const Case cases[] = {
        {"010195", true, d(1995, 1, 1, 8)},
        {"010189", true, d(2089, 1, 1, 8)},
        {"290296", true, d(1996, 2, 29, 8)},
        {"31129", false, SimTime{}},  // cut short
        {"290297", false, SimTime{}},
        {"011395", false, SimTime{}},
        {"000195", false, SimTime{}},
        {"0a0195", false, SimTime{}},
        {"", false, SimTime{}},
        {"01011031234", true, d(2003, 1, 1, 8)},  // longer than 10: a third year digit
    };
    for (const Case& c : cases) {
        SimTime out;
        EXPECT_EQ(parse_date_ddmmyy(c.text, out), c.is_date) << c.text;
        if (c.is_date) {
            EXPECT_EQ(out, c.date) << c.text;
        }
    }
}

TEST(Calendar, NamesAndMonthLengths) {
    EXPECT_STREQ(weekday_name(1), "Sunday");
    EXPECT_STREQ(weekday_name(7), "Saturday");
    EXPECT_STREQ(weekday_short_name(4), "Wen.");
    EXPECT_STREQ(month_name(2, 1), "February");
    EXPECT_STREQ(month_name(9, 0), "Sep");
    for (int16_t bad : {0, 8, -1}) EXPECT_STREQ(weekday_name(bad), "");
    for (int16_t bad : {0, 13}) EXPECT_STREQ(month_name(bad, 1), "");
    EXPECT_EQ(days_in_month(2), 28);
    EXPECT_EQ(days_in_month(13), 0);
    // The year counts from 1900 here too: 100 is 2000, a leap year, and 101 is 2001.
    EXPECT_TRUE(is_leap_year(100));
    EXPECT_FALSE(is_leap_year(101));
}

TEST(Calendar, TodayDropsTheSeconds) {
    // This moment lies 20 seconds past a full minute, so there are seconds to drop. The expected
    // value goes through local_time, which keeps the test independent of the time zone.
    plat::testing::set_fixed_time(1700000000);  // some moment in 2023
    const plat::LocalTime now = plat::local_time(1700000000);
    EXPECT_EQ(today(), (SimTime{static_cast<int16_t>(now.year - 1900), static_cast<int16_t>(now.month),
                                static_cast<int16_t>(now.day), static_cast<int16_t>(now.hour),
                                static_cast<int16_t>(now.minute)}));
    // The check above is an EXPECT, so even a failure gets here and later tests do not inherit the
    // fixed clock.
    plat::testing::clear_fixed_time();
}

}  // namespace
