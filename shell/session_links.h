#pragma once
// The session's clock and run as every department sees them: one object answers the four
// departments' clock interfaces from the calendar and the run's minute counter, another their
// shell interfaces (Hold, the step, the run state) from the run. Finance's screen calls do
// nothing until a screen is attached.
#include <cstdint>
#include <functional>

#include "controls/graph_clock.h"
#include "finance/finance_links.h"
#include "marketing/marketing_links.h"
#include "production/department_links.h"
#include "purchasing/purchasing_links.h"

class ClockCalendar;
class CReputationPane;
class SessionRun;
struct ReputationHistory;

class SessionClockLink : public ShellClock,
                         public MarketingClock,
                         public PurchasingClock,
                         public FinanceClock,
                         public GraphClock {
public:
    explicit SessionClockLink(ClockCalendar& clock) : m_clock(clock) {}
    // The run whose minute counter the departments read; without one the counter is 0.
    void set_run(SessionRun* run) { m_run = run; }

    int32_t minute_counter() const override;
    SimTime now() const override;
    int16_t shift_mode() const override;
    bool is_new_day() const override;
    bool is_new_week() const override;
    bool is_new_month() const override;
    bool is_new_year() const override;
    bool is_hour15() const override;
    bool is_month_end_close() const override;
    SimTime first_month_end_close(int16_t year, int16_t month) const override;
    void set_shift_mode(int16_t mode) override;
    SimTime add_working_days(SimTime date, int16_t days) const override;
    SimTime add_working_minute(SimTime date) const override;
    int16_t working_days_until(SimTime target, SimTime start) const override;
    SimTime to_working_day(SimTime date) const override;
    bool is_working_weekday(int16_t weekday) const override;
    int16_t working_days_per_month() const override;
    int16_t working_hours_per_day() const override;
    int16_t working_days_this_month() const override;
    int16_t working_days_last_month() const override;
    int16_t new_years_passed() const override;
    int16_t months_passed() const override;
    void last_12_months(float months[12]) const override;
    int16_t working_day_of_year() const override;
    SimTime last_closed_month_end(SimTime date) const override;
    SimTime year_end(SimTime date) const override;
    SimTime session_start() const override;
    int16_t month_of_year() const override;
    int16_t date_order() const override;
    int16_t working_days_in_month(int16_t month) const override;
    void pause_run() override;

private:
    ClockCalendar& m_clock;
    SessionRun* m_run = nullptr;
};

class SessionShellLink : public MarketingShell, public PurchasingShell, public FinanceShell {
public:
    void set_run(SessionRun* run) { m_run = run; }
    // The finance view's screen; without one Finance draws and asks nothing.
    void set_screen(FinanceScreen* screen) { m_screen = screen; }
    void set_jobshop(bool jobshop) { m_jobshop = jobshop; }
    void set_live_reports(bool live) { m_live_reports = live; }
    // The pane whose history Marketing's monthly delivery ratios roll into; it shows each new
    // mean as it is rolled.
    void set_reputation(CReputationPane* pane) { m_reputation = pane; }

    void enter_hold(int16_t department) override;
    void step(int16_t kind) override;
    bool is_jobshop() const override { return m_jobshop; }
    void add_reputation_ratio(float ratio) override;
    float reputation_weighted_mean() const override;

    void set_run_state(int16_t state) override;
    void draw_cash() override;
    void repaint_profit_pane() override;
    bool finance_view_current() const override;
    bool finance_view_visible() const override;
    void repaint_finance_view() override;
    void switch_to_finance_view() override;
    bool live_reports() const override { return m_live_reports; }
    void message_box(const char* text, const char* caption) override;
    void beep(uint32_t frequency, uint32_t duration) override;
    // Finance's month start: the run log's record of the month.
    void set_part_summary(std::function<void()> write) { m_part_summary = std::move(write); }
    void log_part_summary() override {
        if (m_part_summary) m_part_summary();
    }
    bool in_hold() const override;
    float reputation_percent() const override;

private:
    SessionRun* m_run = nullptr;
    FinanceScreen* m_screen = nullptr;
    bool m_jobshop = false;
    bool m_live_reports = false;
    CReputationPane* m_reputation = nullptr;
    std::function<void()> m_part_summary;
};
