#pragma once
// Simulated dates: minutes since 1990-01-01 00:00 and back, weekdays, whole days added and
// counted, comparison, and the date and time texts. A year is a leap year when its number
// since 1900 is divisible by 4. Date order: 0 day/month/year, 1 month/day/year.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/sim_time.h"

// Names for weekdays 1 (Sunday) to 7 and months 1 to 12; "" for any other number.
const char* weekday_name(int16_t weekday);
const char* weekday_short_name(int16_t weekday);
const char* month_name(int16_t month, int16_t full);
// Length of the month in a common year (February 28); 0 for a number outside 1-12.
int16_t days_in_month(int16_t month);
bool is_leap_year(int16_t year);

// -1 for a year below 90, a month outside 1-12, a day below 1, or a minute count beyond
// 32 bits.
int32_t date_to_minutes(SimTime t);
// 1990-01-01 00:00 for a negative count.
SimTime minutes_to_date(int32_t minutes);
int16_t day_of_week(SimTime t);  // 1 Sunday ... 7 Saturday
// The date n calendar days later, same time of day; n of 0 or less, or a date that is not
// one, gives the date unchanged.
SimTime add_days(SimTime t, int16_t n);
int16_t compare_dates(SimTime a, SimTime b);  // 0 a earlier, 1 equal, 2 a later
// One-day steps from the earlier to or past the later, positive when a is later; a part of a
// day counts as a whole one. Held within 16 bits.
int16_t days_between(SimTime a, SimTime b);
// The computer's local date and time, seconds dropped.
SimTime today();

// "dd/mm/yy" (order 0) or "mm/dd/yy" (order 1), each field with a leading '0' below 10, the
// year since 1900 less 100 from 100 on; "" for any other order.
std::string format_date(SimTime t, int16_t order);
std::string format_time(SimTime t);  // "hh:mm"

// Day from characters 1-2, month 3-4, year 5-6 (a text longer than 10 characters has a third
// year digit in character 7), years below 90 taken as 2000-2089, at 08:00. The answer says
// whether the text is a date: its digits present, the month 1-12 and the day within the
// month (29 February only in leap years). The date's fields are set as read either way.
bool parse_date_ddmmyy(std::string_view text, SimTime& date);

// Three fields split by separators (' ', '-', '/'): 1 and the date at 08:00, or 0 with the
// output untouched when the text is not a date. Years 0-89 are 2000-2089, 90-99 are
// 1990-1999, four-digit years 1990 to 2089; the day within the month's common-year length.
int16_t parse_date(std::string_view text, int16_t order, SimTime& out);
bool is_date_separator(char c);
