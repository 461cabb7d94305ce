/*
 * Passes the departments' questions and requests on to the calendar, the run, the reputation pane
 * and Finance's screen. The clock link holds its calendar by reference, so date questions can be
 * answered from the start; the run, pane and screen are pointers that begin null and may be
 * attached later. Until then the calls that need them do nothing or answer 0 or false. No answer
 * is stored here, so each reflects the clock, run or pane as it stands at the call.
 */
#include "shell/session_links.h"

#include "core/calendar.h"
#include "plat/msgbox.h"
#include "department/clock_calendar.h"
#include "department/day_helpers.h"
#include "department/reputation_history.h"
#include "shell/run_state.h"
#include "shell/session_run.h"
#include "shell/status_panes.h"

int32_t SessionClockLink::minute_counter() const { return m_run ? m_run->MinuteCounter() : 0; }
SimTime SessionClockLink::now() const { return m_clock.CurrentTime(); }
int16_t SessionClockLink::shift_mode() const { return m_clock.ShiftMode(); }
bool SessionClockLink::is_new_day() const { return m_clock.IsNewDay() != 0; }
bool SessionClockLink::is_new_week() const { return m_clock.IsNewWeek() != 0; }
// The step asks first in the minute; a later question answers the same.
bool SessionClockLink::is_new_month() const { return m_clock.IsNewMonth() != 0; }
int16_t SessionClockLink::working_days_in_month(int16_t month) const { return m_clock.WorkingDaysInMonth(month); }
bool SessionClockLink::is_new_year() const { return m_clock.IsNewYear() != 0; }
bool SessionClockLink::is_hour15() const { return m_clock.IsHour15() != 0; }
bool SessionClockLink::is_month_end_close() const { return m_clock.IsMonthEndClose() != 0; }

namespace {
constexpr int16_t kFridayWeekday = 6;  // 1 Sunday .. 7 Saturday
}

SimTime SessionClockLink::first_month_end_close(int16_t year, int16_t month) const {
    // days_in_month is given no year and so cannot tell a leap February; that month's length is
    // settled here.
    const int16_t length = month == 2 ? (is_leap_year(year) ? 29 : 28) : days_in_month(month);
    // Moves a month end that falls on a weekend back to the Friday before it. In a 31-day month
    // the loop tries the 29th and the 30th: a Friday on the 29th means the 31st is a Sunday, one
    // on the 30th means it is a Saturday. The last day needs no test, as it is the answer when
    // neither matches.
    for (int16_t day = static_cast<int16_t>(length - 2); day < length; ++day) {
        if (day_of_week(SimTime{year, month, day, 15, 0}) == kFridayWeekday) return SimTime{year, month, day, 15, 0};
    }
    return SimTime{year, month, length, 15, 0};
}

void SessionClockLink::set_shift_mode(int16_t mode) { m_clock.SetShiftMode(mode); }
SimTime SessionClockLink::add_working_days(SimTime date, int16_t days) const {
    return m_clock.AddWorkingDays(date, days);
}
SimTime SessionClockLink::add_working_minute(SimTime date) const { return m_clock.AddWorkingMinute(date); }
int16_t SessionClockLink::working_days_until(SimTime target, SimTime start) const {
    // The leading :: picks the free function. Without it the name would find this method, which
    // would call itself without end; working_days_per_month and working_hours_per_day below need
    // it for the same reason.
    return static_cast<int16_t>(::working_days_until(target, start));
}
SimTime SessionClockLink::to_working_day(SimTime date) const {
    // The calendar moves the date it is handed in place; date is this method's own copy, so the
    // caller's value stays as it was.
    m_clock.ToWorkingDay(date);
    return date;
}
bool SessionClockLink::is_working_weekday(int16_t weekday) const { return m_clock.IsWorkingWeekday(weekday) != 0; }
int16_t SessionClockLink::working_days_per_month() const { return ::working_days_per_month(); }
int16_t SessionClockLink::working_hours_per_day() const { return ::working_hours_per_day(); }
int16_t SessionClockLink::working_days_this_month() const { return m_clock.WorkingDaysThisMonth(); }
int16_t SessionClockLink::working_days_last_month() const { return m_clock.WorkingDaysLastMonth(); }
int16_t SessionClockLink::new_years_passed() const { return m_clock.YearCounter(); }
int16_t SessionClockLink::months_passed() const { return m_clock.MonthsElapsed(); }
void SessionClockLink::last_12_months(float months[12]) const { m_clock.GetLast12Months(months); }
int16_t SessionClockLink::working_day_of_year() const { return m_clock.WorkingDaysThisYear(); }
SimTime SessionClockLink::last_closed_month_end(SimTime date) const { return m_clock.LastClosedMonthEnd(date); }
SimTime SessionClockLink::year_end(SimTime date) const { return m_clock.YearEnd(date); }
SimTime SessionClockLink::session_start() const { return m_clock.StartDate(); }
int16_t SessionClockLink::month_of_year() const { return m_clock.MonthIndexInYear(); }
int16_t SessionClockLink::date_order() const { return static_cast<int16_t>(m_clock.DateOrder()); }
void SessionClockLink::pause_run() {
    if (m_run) m_run->SetRunState(RUN_PAUSE);
}

void SessionShellLink::enter_hold(int16_t department) {
    if (m_run) m_run->EnterHold(department);
}

bool SessionShellLink::in_hold() const { return m_run && m_run->RunState() == RUN_HOLD; }

void SessionShellLink::step(int16_t kind) {
    if (m_run) m_run->Step(kind);
}

void SessionShellLink::add_reputation_ratio(float ratio) {
    if (!m_reputation) return;
    ReputationHistory& r = m_reputation->History();
    // Drops the oldest ratio at index 0 and moves the rest down one place, so 1, 2, 3 with a new 4
    // becomes 2, 3, 4. Going upwards reads each value before it is overwritten, and the i + 1
    // bound keeps the last read inside the array.
    for (int32_t i = 0; i + 1 < ReputationHistory::kValues; ++i) r.history[i] = r.history[i + 1];
    r.history[ReputationHistory::kValues - 1] = ratio;
    r.last_value = ratio;
    // Taken only once the new ratio is in the history, and before the pane draws; otherwise the
    // mean would lag a month behind.
    r.weighted_mean = r.WeightedMean();
    m_reputation->DrawValue();
}

float SessionShellLink::reputation_percent() const {
    // Converts the mean stored at the last roll and does not work it out again.
    return m_reputation ? ReputationHistory::ToPercent(m_reputation->History().weighted_mean) : 0.0f;
}

float SessionShellLink::reputation_weighted_mean() const {
    return m_reputation ? m_reputation->History().weighted_mean : 0.0f;
}

void SessionShellLink::set_run_state(int16_t state) {
    // Finance tells the trainee itself why the run is over.
    if (m_run) m_run->SetRunState(state);
}

void SessionShellLink::draw_cash() {
    if (m_screen) m_screen->draw_cash();
}
void SessionShellLink::repaint_profit_pane() {
    if (m_screen) m_screen->repaint_profit_pane();
}
bool SessionShellLink::finance_view_current() const { return m_screen && m_screen->finance_view_current(); }
bool SessionShellLink::finance_view_visible() const { return m_screen && m_screen->finance_view_visible(); }
void SessionShellLink::repaint_finance_view() {
    if (m_screen) m_screen->repaint_finance_view();
}
void SessionShellLink::switch_to_finance_view() {
    if (m_screen) m_screen->switch_to_finance_view();
}
void SessionShellLink::message_box(const char* text, const char* caption) {
    if (m_screen) m_screen->message_box(text, caption);
}
// Needs no screen, unlike the message box above, so it sounds even when none is attached.
void SessionShellLink::beep(uint32_t frequency, uint32_t duration) { plat::beep(frequency, duration); }
