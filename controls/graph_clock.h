#pragma once
// What the graph windows ask of the session's clock: whether a month begins now (monthly
// averages) and how many working days a month has (the time chart's month axis). The shell's
// clock link answers it while a session is open; without one no month begins.
#include <cstdint>

class GraphClock {
public:
    virtual bool is_new_month() const = 0;
    // month 1 to 12 of the current year.
    virtual int16_t working_days_in_month(int16_t month) const = 0;

protected:
    ~GraphClock() = default;
};

// The open session's clock, or null.
GraphClock* graph_clock();
void set_graph_clock(GraphClock* clock);
