#pragma once
// What the program asks of the system it runs on: its kind, a pause, and time differences.
#include <cstdint>

// A calendar time as the system gives it.
struct SystemTime {
    uint16_t year;
    uint16_t month;         // 1-12
    uint16_t day_of_week;   // 0 = Sunday; not used in arithmetic
    uint16_t day;
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t milliseconds;
};

// The platform id of the running system: always 2, the multi-user kind.
int32_t os_platform();

// Returns after the given time.
void busy_wait(uint32_t milliseconds);

// a - b in milliseconds, through the two times' counts of 100-nanosecond steps.
int64_t time_difference_ms(const SystemTime& a, const SystemTime& b);
