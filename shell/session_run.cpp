/*
 * Drives a session minute by minute and guards the commands that start and stop it. IdleStep calls
 * Step while the state is RUN_RUN; Step moves the counter and clock, passes calendar events to the
 * departments and then gives them their minute. Marketing or Purchasing can break off a step by
 * answering 0 to the day call, and a later Step of another kind finishes that day. State changes
 * go through SetRunState, so that the host hears of each one.
 */
#include "shell/session_run.h"

#include "core/calendar.h"
#include "core/language.h"
#include "plat/msgbox.h"
#include "department/clock_calendar.h"
#include "shell/session_timer.h"

namespace {

constexpr const char* kHoldRefusal = "Can not run in HOLD State";

// Counts the steps on the stack for as long as one runs.
class StepDepth {
public:
    explicit StepDepth(int16_t& depth) : m_depth(depth) { ++m_depth; }
    // Runs on every way out of Step, early returns included; a count left at 1 would block all
    // later steps.
    ~StepDepth() { --m_depth; }
    StepDepth(const StepDepth&) = delete;
    StepDepth& operator=(const StepDepth&) = delete;

private:
    int16_t& m_depth;
};

// Kind 3 is absent because it resumes at Purchasing, past Marketing's day call.
bool resumes_marketing_day(int16_t kind) { return kind == 1 || kind == 2 || kind == 4; }

}  // namespace

void SessionRunHost::SimulationEnded() { plat::message_box(0, "Simulation over!", "VOSKA", plat::MB_OK); }

SessionRun::SessionRun(ClockCalendar& clock, SessionTimer& timer, SessionDepartments departments,
                       SessionRunHost& host)
    : m_clock(clock), m_timer(timer), m_departments(departments), m_host(host) {}

template <typename Call>
void SessionRun::EachDepartment(Call call) {
    // The order every broadcast of the step keeps.
    call(*m_departments.marketing);
    call(*m_departments.purchasing);
    call(*m_departments.production);
    call(*m_departments.finance);
}

void SessionRun::Step(int16_t kind) {
    if (m_step_depth > 0) return;
    StepDepth depth(m_step_depth);

    const bool resumed_marketing = resumes_marketing_day(kind);
    const bool resumed_purchasing = kind == 3;
    if (!resumed_marketing && !resumed_purchasing) {
        if (m_timer.SecondsLeft() <= 0 && m_state != RUN_OVER) {
            SetRunState(RUN_OVER);
            return;
        }
        // The sixteen-hour day counts eight hours: the counter holds from 16:00.
        if (!(m_clock.ShiftMode() == SHIFT_16_HOURS && m_clock.CurrentTime().hour >= 16)) ++m_minute_counter;
        // The hour test above saw the minute being left: in the sixteen-hour mode the step from
        // 15:59 still counts, the one from 16:00 moves only the clock.
        m_clock.AdvanceMinute(m_minute_counter, m_clock_frozen);

        if (m_clock.IsNewYear()) {
            m_clock.OnYearStarted();
            EachDepartment([](SessionDepartment& d) { d.OnNewYear(); });
        }
        if (m_clock.IsNewMonth()) {
            m_clock.OnMonthStarted();
            EachDepartment([](SessionDepartment& d) { d.OnNewMonth(); });
            // Added after the departments' calls, so during OnNewMonth the clock has not yet been
            // told to count this month.
            m_clock.AddMonthElapsed();
        }
        if (m_clock.IsNewWeek()) EachDepartment([](SessionDepartment& d) { d.OnNewWeek(); });
        // Inside the block that resumed steps skip, so a held day is not started twice.
        if (m_clock.IsNewDay()) m_clock.OnDayStarted();
    }

    if (resumed_marketing || resumed_purchasing || m_clock.IsNewDay()) {
        // If Marketing answers 0 to kind 0, the step ends here with no minute calls. Step(1) later
        // skips the clock part, asks Marketing again with 1, then goes on to Purchasing and the
        // rest. Step(3) starts at Purchasing, so Marketing's day is not run again.
        if (!resumed_purchasing && m_departments.marketing->OnNewDay(kind) == 0) return;
        if (m_departments.purchasing->OnNewDay(kind) == 0) return;
        m_departments.production->OnNewDay(0);
        m_departments.finance->OnNewDay(0);
    }

    EachDepartment([](SessionDepartment& d) { d.OnMinute(); });

    // Comes last so that the departments finish the minute first; a day broken off by a hold
    // reaches this test in its resumed step.
    if (m_clock.IsNewDay() && IsSessionEnd()) SimulationOver();
}

bool SessionRun::IdleStep() {
    if (m_state == RUN_RUN) {
        CheckRunTarget();
        // The step of this pass runs even when the check has just paused: a run stops one
        // minute after its target.
        Step(0);
    }
    m_host.CountDown();
    return m_state == RUN_RUN;
}

void SessionRun::RunSingleStep() {
    SetRunState(RUN_RUN);
    Step(0);
    SetRunState(RUN_PAUSE);
}

void SessionRun::SetRunState(int16_t state) {
    m_state = state;
    m_host.RunStateChanged(state);
}

void SessionRun::CheckRunTarget() {
    // compare_dates gives 2 when its first date is the later one, so 1 or less means the target is
    // reached or passed. The state test keeps a paused session from beeping.
    if (compare_dates(m_run_target, m_clock.CurrentTime()) <= 1 && m_state == RUN_RUN) {
        SetRunState(RUN_PAUSE);
        plat::message_beep(0);
    }
}

bool SessionRun::IsRunTargetPending() const { return compare_dates(m_run_target, m_clock.CurrentTime()) == 2; }

int16_t SessionRun::CheckPolicies() {
    for (SessionDepartment* d :
         {m_departments.marketing, m_departments.production, m_departments.purchasing, m_departments.finance}) {
        // The first department to refuse ends the check; those after it are not asked.
        if (!d->CheckPolicies()) return 0;
    }
    return 1;
}

// The current time comes first here, so 1 or more includes the end date itself.
bool SessionRun::IsSessionEnd() const { return compare_dates(m_clock.CurrentTime(), m_clock.EndDate()) >= 1; }

void SessionRun::SimulationOver() {
    // Set first, so that the host's end box and summary already find the run over.
    SetRunState(RUN_OVER);
    m_host.SimulationEnded();
    m_host.LogRunSummary();
}

void SessionRun::EnterHold(int16_t owner) {
    m_hold_owner = owner;
    // Must be saved before SetRunState overwrites it, as RestoreHold returns to it.
    m_state_before_hold = m_state;
    SetRunState(RUN_HOLD);
    m_host.RememberCurrentDepartment();
    m_host.ShowRestoreHoldButton(true);
    m_host.SwitchFinanceToCurrentYearReport();
}

SessionDepartment* SessionRun::HoldOwnerDepartment() const {
    switch (m_hold_owner) {
    case HOLD_MARKETING: return m_departments.marketing;
    case HOLD_PURCHASING: return m_departments.purchasing;
    case HOLD_PRODUCTION: return m_departments.production;
    // No owner, or one without a department here, gives null, which the callers test.
    default: return nullptr;
    }
}

void SessionRun::RestoreHold() {
    m_host.ClearHeldContracts();
    if (m_state != RUN_HOLD) return;
    // The earlier state is back before the owner resumes, so its work does not run under RUN_HOLD.
    SetRunState(m_state_before_hold);
    m_host.ShowRestoreHoldButton(false);
    if (SessionDepartment* owner = HoldOwnerDepartment()) owner->ResumeFromHold();
}

void SessionRun::OnResumeHold() {
    if (SessionDepartment* owner = HoldOwnerDepartment()) owner->ResumeFromHold();
    m_hold_owner = HOLD_NONE;
}

bool SessionRun::RefuseRun(bool beep_when_over) {
    if (m_state == RUN_HOLD) {
        message_box_tr(0, kHoldRefusal, nullptr, plat::MB_OK);
        return true;
    }
    if (m_state == RUN_OVER) {
        if (beep_when_over) plat::message_beep(0);
        message_box_tr(0, "Simulation over", "Run", plat::MB_ICONINFORMATION);
        return true;
    }
    return false;
}

void SessionRun::OnRun() {
    if (!CheckPolicies()) {
        message_box_tr(0, "Inconsistent policies", "Please set new policy in production", plat::MB_OK);
        return;
    }
    if (RefuseRun(false)) return;
    RunRequest request;
    if (!m_host.AskRunTarget(request)) return;
    // Worked out in a copy, so a cancelled dialog, an invalid date or a date already reached
    // leaves the previous target in place.
    SimTime target = m_run_target;
    if (!compute_run_target(request, m_clock, target)) {
        message_box_tr(0, "Invalid date!", "Run", plat::MB_OK);
        return;
    }
    // A date already reached would stop the run at its first minute.
    if (request.choice == RunChoice::until && !request.until_text.empty() &&
        compare_dates(target, m_clock.CurrentTime()) != 2) {
        message_box_tr(0, "The run can only go on until a later date.", "Run", plat::MB_OK);
        return;
    }
    m_run_target = target;
    SetRunState(RUN_RUN);
}

void SessionRun::RunYear() {
    if (RefuseRun(false)) return;
    SimTime target = m_clock.CurrentTime();
    // From 14 March 1995, 10:30, the target becomes 14 March 1996, 08:00.
    ++target.year;
    target.hour = 8;
    target.minute = 0;
    m_run_target = target;
    SetRunState(RUN_RUN);
}

void SessionRun::RunOneDay() {
    if (RefuseRun(true)) return;
    // The request keeps its defaults, as no dialog is shown.
    RunRequest request;
    compute_run_target(request, m_clock, m_run_target);
    SetRunState(RUN_RUN);
}

void SessionRun::OnStop() {
    // Pausing would overwrite RUN_HOLD, and RestoreHold would then return without resuming the
    // owner.
    if (m_state == RUN_HOLD) {
        message_box_tr(0, "Can not stop in HOLD State", nullptr, plat::MB_OK);
        return;
    }
    SetRunState(RUN_PAUSE);
}

void SessionRun::OnContinue() {
    if (RefuseRun(false)) return;
    SetRunState(RUN_RUN);
}

void SessionRun::OnRestoreHold() {
    if (m_state == RUN_HOLD) RestoreHold();
}

void SessionRun::OnRunButton() {
    // Once the clock reaches the target it is no longer pending, so the button asks for a new one.
    if (IsRunTargetPending())
        OnContinue();
    else
        OnRun();
}
