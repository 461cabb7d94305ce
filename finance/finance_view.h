#pragma once
// The Finance department's view. Until the department's own model is joined to it, it answers
// the panes with neutral values: no cash, no profit, a report period ending today.
#include <cstdint>

#include "core/sim_time.h"
#include "shell/base/department_view.h"

class CFinanceView : public CDepartmentView {
public:
    static constexpr const char* kKeyName = "Finance View";

    virtual int32_t cash() const { return 0; }
    // Net profit (mode 1) or tax (mode 0) of the period 'C' current year, 'L' last year or
    // 'A' accumulated.
    virtual int32_t compute_profit(char period, int16_t mode) const;
    // The report's first and last day.
    virtual void get_report_period(char report, SimTime& from, SimTime& to) const;
};
