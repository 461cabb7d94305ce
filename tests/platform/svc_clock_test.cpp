/*
 * Checks the platform clock: wall time that a test can fix, its breakdown into local fields, and a
 * 32-bit tick count that a test can freeze and advance. Fixed values outlive the call that sets
 * them, so the fixture clears both after each test, including one that failed. The breakdown cases
 * also depend on the process's TZ variable, which a scoped guard changes and restores.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "plat/clock.h"

namespace {

// Runs a test in a fixed time zone and puts the previous one back.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        // Copied into a string because setenv may invalidate the pointer getenv returned. An empty
        // optional means TZ was unset, which the destructor must tell apart from TZ set to an
        // empty value.
        if (const char* old = std::getenv("TZ")) m_old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZone() {
        if (m_old) setenv("TZ", m_old->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
private:
    std::optional<std::string> m_old;
};

class SvcClock : public ::testing::Test {
protected:
    void TearDown() override {
        plat::testing::clear_fixed_time();
        plat::testing::clear_fixed_tick_count();
    }
};

}  // namespace

TEST_F(SvcClock, FixedTimeIsAnsweredUntilCleared) {
    plat::testing::set_fixed_time(1700000000);
    EXPECT_EQ(plat::time_now(), 1700000000);
    plat::testing::clear_fixed_time();
    const int64_t real = plat::time_now();
    EXPECT_GT(real, 1700000000);  // the machine's clock is past 2023
    EXPECT_LT(real - static_cast<int64_t>(std::time(nullptr)), 5);
}

TEST_F(SvcClock, LocalTimeBreaksDownInTheTimeZone) {
    struct Case {
        const char* tz;
        int64_t t;
        // Months count from 1, weekdays from Sunday as 0 and days of the year from 0, so 29
        // February 2000 is 31 + 28 = 59.
        plat::LocalTime expected;
    };
    const Case cases[] = {
        {"UTC0", 0, {1970, 1, 1, 0, 0, 0, 4, 0}},                          // a Thursday
        {"UTC0", 951782400, {2000, 2, 29, 0, 0, 0, 2, 59}},                // leap day
        {"UTC0", 1798761599, {2026, 12, 31, 23, 59, 59, 4, 364}},          // last second of a year
        {"UTC0", 1735689599, {2024, 12, 31, 23, 59, 59, 2, 365}},          // leap year's last day
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1782864000, {2026, 7, 1, 2, 0, 0, 3, 181}},  // summer +2
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1767225600, {2026, 1, 1, 1, 0, 0, 4, 0}},    // winter +1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tz) + " " + std::to_string(c.t));
        // Lives for one iteration, so the old zone is back before the next case starts.
        TimeZone zone(c.tz);
        const plat::LocalTime lt = plat::local_time(c.t);
        EXPECT_EQ(lt.year, c.expected.year);
        EXPECT_EQ(lt.month, c.expected.month);
        EXPECT_EQ(lt.day, c.expected.day);
        EXPECT_EQ(lt.hour, c.expected.hour);
        EXPECT_EQ(lt.minute, c.expected.minute);
        EXPECT_EQ(lt.second, c.expected.second);
        EXPECT_EQ(lt.weekday, c.expected.weekday);
        EXPECT_EQ(lt.yearday, c.expected.yearday);
    }
}

TEST_F(SvcClock, FixedTickCountMovesOnlyWhenAdvanced) {
    plat::testing::set_tick_count(5000);
    EXPECT_EQ(plat::tick_count(), 5000u);
    // Real time passes here, yet the fixed count must stay at 5000.
    plat::sleep_ms(2);
    EXPECT_EQ(plat::tick_count(), 5000u);
    plat::testing::advance_tick_count(250);
    EXPECT_EQ(plat::tick_count(), 5250u);
}

TEST_F(SvcClock, TickDifferencesSurviveTheWrap) {
    plat::testing::set_tick_count(0xFFFFFF00u);
    const uint32_t start = plat::tick_count();
    // 0xFFFFFF00 + 0x200 passes 2^32 and leaves 0x100. Unsigned subtraction of the start then
    // still gives 0x200.
    plat::testing::advance_tick_count(0x200);
    const uint32_t now = plat::tick_count();
    EXPECT_LT(now, start);  // the count wrapped
    EXPECT_EQ(static_cast<uint32_t>(now - start), 0x200u);
}

TEST_F(SvcClock, RealTickCountIsSteady) {
    const uint32_t start = plat::tick_count();
    plat::sleep_ms(20);
    const uint32_t elapsed = plat::tick_count() - start;
    // Only a lower bound, since a busy machine may sleep longer than asked.
    EXPECT_GE(elapsed, 20u);
}
