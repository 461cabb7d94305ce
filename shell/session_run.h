#pragma once
// The running of a session: the run states, the one-minute step that moves the counter and the
// clock and calls the departments with the calendar's events, the run target, Hold and its
// resumption, and the run-control commands (Run, Run on day, Stop, Continue, Restore hold).
// It owns no window: the main view supplies the screen through SessionRunHost.
#include <cstdint>

#include "core/sim_time.h"
#include "shell/run_state.h"
#include "shell/run_target.h"
#include "department/session_departments.h"

class ClockCalendar;
class SessionTimer;

// What the run needs of the screen around it.
class SessionRunHost {
public:
    virtual ~SessionRunHost() = default;
    // The status pane and the status line show the new state.
    virtual void RunStateChanged(int16_t state) { (void)state; }
    virtual void ShowRestoreHoldButton(bool shown) { (void)shown; }
    // Hold remembers the department on screen as the previous one.
    virtual void RememberCurrentDepartment() {}
    // Hold shows the profit-and-loss report of the current year.
    virtual void SwitchFinanceToCurrentYearReport() {}
    // Marketing forgets the contracts it was holding for a decision.
    virtual void ClearHeldContracts() {}
    // The Run dialog; true on OK with the trainee's choice.
    virtual bool AskRunTarget(RunRequest& request) {
        (void)request;
        return false;
    }
    // The session countdown of the timer pane, at every idle pass.
    virtual void CountDown() {}
    // The run has ended at the end date; a learning run rates it, else a box tells the trainee.
    virtual void SimulationEnded();
    // The run log's summary at the end of a run.
    virtual void LogRunSummary() {}
};

class SessionRun {
public:
    SessionRun(ClockCalendar& clock, SessionTimer& timer, SessionDepartments departments, SessionRunHost& host);
    SessionRun(const SessionRun&) = delete;
    SessionRun& operator=(const SessionRun&) = delete;

    // ---- The step ---------------------------------------------------------------------------
    // One working minute. Kinds 1, 2 and 4 finish a day Marketing held, 3 one Purchasing held:
    // they re-enter at that department's day call and complete the 08:00 minute without moving
    // the timer, counter or clock again. A step asked for inside a step does nothing.
    void Step(int16_t kind);
    // One pass of the idle loop: in Run the target check, then a step; the countdown always.
    // Answers whether the run still runs, so that the next pass steps again.
    bool IdleStep();
    // Run, one step, Pause.
    void RunSingleStep();
    bool InStep() const { return m_step_depth > 0; }

    // ---- Run states -------------------------------------------------------------------------
    void SetRunState(int16_t state);
    int16_t RunState() const { return m_state; }
    int16_t StateBeforeHold() const { return m_state_before_hold; }
    void SetStateBeforeHold(int16_t state) { m_state_before_hold = state; }
    // Pauses a run whose target the clock has reached.
    void CheckRunTarget();
    bool IsRunTargetPending() const;
    SimTime RunTarget() const { return m_run_target; }
    void SetRunTarget(SimTime target) { m_run_target = target; }
    int16_t CheckPolicies();
    bool IsSessionEnd() const;
    void SimulationOver();

    // ---- Hold -------------------------------------------------------------------------------
    void EnterHold(int16_t owner);
    void RestoreHold();
    // The owner's decision is taken: it resumes; the run state stays and the owner is cleared.
    void OnResumeHold();
    int16_t HoldOwner() const { return m_hold_owner; }

    // ---- Commands ---------------------------------------------------------------------------
    void OnRun();
    void RunOneDay();
    void OnStop();
    void OnContinue();
    bool OnUpdateContinue() const { return IsRunTargetPending(); }
    void OnRestoreHold();
    // Run Year: the target a year from today at 08:00, then Run; refused in Hold and when over.
    void RunYear();
    // The toolbar's Run button: Continue while a target lies ahead, else Run.
    void OnRunButton();

    // ---- Minute counter and clock freeze ------------------------------------------------------
    int32_t MinuteCounter() const { return m_minute_counter; }
    void SetMinuteCounter(int32_t counter) { m_minute_counter = counter; }
    int16_t ClockFrozen() const { return m_clock_frozen; }
    void SetClockFrozen(int16_t frozen) { m_clock_frozen = frozen; }

private:
    // Boxes refusing a command in Hold or after the end; true when the command was refused.
    bool RefuseRun(bool beep_when_over);
    SessionDepartment* HoldOwnerDepartment() const;
    template <typename Call>
    void EachDepartment(Call call);

    ClockCalendar& m_clock;
    SessionTimer& m_timer;
    SessionDepartments m_departments;
    SessionRunHost& m_host;

    int16_t m_state = RUN_PAUSE;
    int16_t m_state_before_hold = RUN_PAUSE;
    int16_t m_hold_owner = HOLD_NONE;
    SimTime m_run_target{};
    int32_t m_minute_counter = -1;
    int16_t m_clock_frozen = 0;
    int16_t m_step_depth = 0;
};
