// Calendar time and tick count, each with a value a test may fix.
#include "plat/clock.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <thread>

namespace plat {
namespace {

// While set, these replace the real clocks and stand still until changed or cleared.
std::optional<int64_t> g_fixed_time;
std::optional<uint32_t> g_fixed_tick;

}  // namespace

int64_t time_now() {
    if (g_fixed_time) return *g_fixed_time;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

LocalTime local_time(int64_t t) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    // A time that cannot be converted gives the epoch's first day, a Thursday, hence weekday 4 and
    // day 0 of the year.
    if (!localtime_r(&tt, &tm)) return LocalTime{1970, 1, 1, 0, 0, 0, 4, 0};
    // The C library counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    // Weekday and day of the year stay counted from 0.
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                     tm.tm_min,         tm.tm_sec,     tm.tm_wday, tm.tm_yday};
}

// Wraps after 2^32 ms, about 49.7 days, so measure spans by unsigned subtraction.
uint32_t tick_count() {
    if (g_fixed_tick) return *g_fixed_tick;
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));  // keeps the low 32 bits
}

void sleep_ms(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

namespace testing {

void set_fixed_time(int64_t t) { g_fixed_time = t; }
void clear_fixed_time() { g_fixed_time.reset(); }
void set_tick_count(uint32_t ms) { g_fixed_tick = ms; }
void advance_tick_count(uint32_t ms) {
    if (g_fixed_tick) *g_fixed_tick += ms;  // unsigned: wraps like the real count
}
void clear_fixed_tick_count() { g_fixed_tick.reset(); }

}  // namespace testing
}  // namespace plat
