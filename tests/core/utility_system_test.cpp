// Time differences through the 100-nanosecond counts, and the system's kind.
#include <gtest/gtest.h>

#include "core/system_helpers.h"

namespace {

// Runs time_difference_ms over pairs of dates built by at(), expecting the first minus the second
// in milliseconds, and checks the code os_platform reports.
SystemTime at(uint16_t y, uint16_t mo, uint16_t d, uint16_t h = 0, uint16_t mi = 0, uint16_t s = 0, uint16_t ms = 0) {
    // The third member stays 0 in every case, so no expected difference depends on it.
    return SystemTime{y, mo, 0, d, h, mi, s, ms};
}

TEST(SystemHelpers, TimeDifference) {
    const struct {
        SystemTime a;
        SystemTime b;
        // Signed, and 64 bits wide because the 11644473600000 between 1601 and 1970 does not fit
        // in 32.
        int64_t ms;
    } cases[] = {
        {at(1998, 3, 2, 10, 31), at(1998, 3, 2, 10, 30), 60000},
        {at(1998, 3, 2, 10, 30), at(1998, 3, 2, 10, 31), -60000},
        {at(1999, 1, 1), at(1998, 12, 31, 23, 59, 59, 999), 1},
        {at(2000, 3, 1), at(2000, 2, 28, 23, 59), 24 * 3600000 + 60000},   // 2000 is a leap year
        {at(1900, 3, 1), at(1900, 2, 28), 24 * 3600000},                    // 1900 is not
        {at(1970, 1, 1), at(1601, 1, 1), 11644473600000},                   // the two usual epochs
        {at(2024, 6, 11, 12, 0, 0, 250), at(2024, 6, 11, 12, 0, 0, 0), 250},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(time_difference_ms(c.a, c.b), c.ms);
    }
}

TEST(SystemHelpers, PlatformKind) {
    EXPECT_EQ(os_platform(), 2);
}

}  // namespace
