#pragma once
// Clocks for tests: a scenario's TIME section in memory, the session step's order of clock
// calls, and a clock that records what it asks the screen to show again.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/params.h"
#include "core/section_index.h"
#include "department/clock_calendar.h"

namespace clocktest {

// A parameters file of the named sections (bodies as written in a scenario), indexed as the
// session's loader indexes one.
inline void build_scenario(ParametersFile& file, const std::vector<std::pair<std::string, std::string>>& sections) {
    std::string text;
    for (const auto& [name, body] : sections) text += "[" + name + "]\n" + body + "\n";
    file.set_text(text + "[END OF FILE]\n", false);
    build_section_index(file);
}

inline void load_time(ClockCalendar& clock, const std::string& time_record) {
    ParametersFile file;
    build_scenario(file, {{"TIME", time_record}});
    clock.LoadTimeSection(file);
}

// The session's steps as far as the clock goes: the counter moves first (from -1, so the
// first step leaves the time alone), then the minute, then the year, month and day updates.
struct StepDriver {
    ClockCalendar& clock;
    int32_t counter = -1;

    void steps(int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            ++counter;
            clock.AdvanceMinute(counter, 0);
            if (clock.IsNewYear()) clock.OnYearStarted();
            if (clock.IsNewMonth()) {
                clock.OnMonthStarted();
                clock.AddMonthElapsed();
            }
            if (clock.IsNewDay()) clock.OnDayStarted();
        }
    }
};

class RecordingClock : public ClockCalendar {
public:
    int32_t partial_times = 0;
    int32_t whole_times = 0;
    int32_t dates = 0;

protected:
    void RedrawTime(bool all) override { ++(all ? whole_times : partial_times); }
    void RedrawDate() override { ++dates; }
};

inline SimTime at(int16_t year, int16_t month, int16_t day, int16_t hour = 8, int16_t minute = 0) {
    return SimTime{static_cast<int16_t>(year - 1900), month, day, hour, minute};
}

}  // namespace clocktest
