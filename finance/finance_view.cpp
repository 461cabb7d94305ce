#include "finance/finance_view.h"

#include "shell/base/clock_calendar.h"
#include "shell/base/day_helpers.h"

int32_t CFinanceView::compute_profit(char, int16_t) const { return 0; }

void CFinanceView::get_report_period(char, SimTime& from, SimTime& to) const {
    const ClockCalendar* clock = session_clock();
    to = clock ? clock->CurrentTime() : SimTime{};
    from = to;
}
