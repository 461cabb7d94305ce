#pragma once
// Calendar time and the millisecond tick count. Both can be fixed by tests.
#include <cstdint>

namespace plat {

// Seconds since 1970-01-01 00:00:00 UTC.
int64_t time_now();

// year: full year (e.g. 2026); month 1-12; day 1-31; weekday 0 = Sunday; yearday 0-365.
struct LocalTime {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    int weekday;
    int yearday;
};
// `t` broken down in the local time zone.
LocalTime local_time(int64_t t);

// Milliseconds from a steady clock, in 32 bits: it wraps, and unsigned differences between
// two readings stay right across the wrap.
uint32_t tick_count();

void sleep_ms(uint32_t ms);

namespace testing {

// time_now answers `t` until clear_fixed_time.
void set_fixed_time(int64_t t);
void clear_fixed_time();
// tick_count answers `ms` from now on, moving only with advance_tick_count.
void set_tick_count(uint32_t ms);
void advance_tick_count(uint32_t ms);
void clear_fixed_tick_count();

}  // namespace testing
}  // namespace plat
