#pragma once
// What the status panes read and change outside themselves: Finance's cash, profit and report
// period, and the session's run state and timer display switch. The main view implements it;
// tests use recording doubles.
#include <cstdint>

#include "core/sim_time.h"

class StatusPaneLinks {
public:
    virtual int32_t cash() const = 0;
    // Net profit of a report period ('C' the current year, 'L' last year) as its statement
    // shows it now.
    virtual int32_t net_profit(char period) const = 0;
    // The last day of a report's period.
    virtual SimTime report_period_end(char report) const = 0;
    virtual int16_t run_state() const = 0;
    virtual void set_run_state(int16_t state) = 0;
    virtual bool timer_display_on() const = 0;

protected:
    ~StatusPaneLinks() = default;
};
