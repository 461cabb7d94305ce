#pragma once
// Clocks for tests: a scenario's TIME section in memory, the session step's order of clock
// calls, and a clock that records what it asks the screen to show again.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/params.h"
#include "shell/base/clock_calendar.h"

namespace clocktest {

// A parameters file of the named sections (bodies as written in a scenario), indexed as the
// session's loader indexes one: each body from its first '^' up to the next body.
inline void build_scenario(ParametersFile& file, const std::vector<std::pair<std::string, std::string>>& sections) {
    std::string text;
    std::vector<FileIndexEntry> entries;
    for (const auto& [name, body] : sections) {
        text += "[" + name + "]\n";
        entries.push_back({name, static_cast<int32_t>(text.size()), 0});
        text += body + "\n";
    }
    text += "[END OF FILE]\n";
    entries.push_back({"END OF FILE", static_cast<int32_t>(text.size() - 2), 0});
    for (size_t i = 0; i + 1 < entries.size(); ++i) entries[i].length = entries[i + 1].offset - entries[i].offset;
    file.set_text(text, false);
    file.index().RemoveAll();
    for (const FileIndexEntry& e : entries) file.index().Append(new FileIndexEntry(e));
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
