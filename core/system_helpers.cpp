/*
 * Measures time differences by turning calendar times into counts from a common start and
 * subtracting them; the platform id is a constant, and the pause sleeps.
 */
#include "core/system_helpers.h"

#include "plat/clock.h"

namespace {

// Days since 1601-01-01 (the start of the 100-nanosecond count) in the proleptic Gregorian
// calendar.
int64_t days_since_1601(int64_t year, int64_t month, int64_t day) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // last.
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t year_of_era = y - era * 400;
    const int64_t m = month > 2 ? month - 3 : month + 9;
    // Days before month m, counted from March: m = 1 gives 31, m = 2 gives 61.
    const int64_t day_of_year = (153 * m + 2) / 5 + day - 1;
    const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    const int64_t days_since_0000_03_01 = era * 146097 + day_of_era;
    // 1601-01-01 itself gives 4 * 146097 + 306.
    constexpr int64_t days_0000_03_01_to_1601_01_01 = 584694;
    return days_since_0000_03_01 - days_0000_03_01_to_1601_01_01;
}

int64_t hundred_ns_count(const SystemTime& t) {
    const int64_t days = days_since_1601(t.year, t.month, t.day);
    const int64_t ms = ((days * 24 + t.hour) * 60 + t.minute) * 60000 + int64_t{t.second} * 1000 + t.milliseconds;
    return ms * 10000;
}

}  // namespace

int32_t os_platform() {
    return 2;
}

void busy_wait(uint32_t milliseconds) {
    plat::sleep_ms(milliseconds);
}

int64_t time_difference_ms(const SystemTime& a, const SystemTime& b) {
    return (hundred_ns_count(a) - hundred_ns_count(b)) / 10000;
}
