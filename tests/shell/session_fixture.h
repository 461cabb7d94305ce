/*
 * Drives a SessionRun minute by minute and lets a test read back what it called, in what order.
 * The departments and the host append to the same Log, so one comparison shows the order between
 * them, while the host also keeps counters and the last values it was told. A test first loads the
 * clock with start(), then calls Step or IdleStep. Hooks on a department run inside the run's own
 * call, which lets a test enter or finish a hold in the middle of a step.
 */
#pragma once
// A session's run without windows: a clock loaded from a TIME record, a timer with time left,
// four recording departments writing one shared log, and a host that records what the screen
// was asked to show.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clock_fixture.h"
#include "plat/msgbox.h"
#include "department/clock_calendar.h"
#include "shell/session_run.h"
#include "shell/session_timer.h"

namespace sessiontest {

using Log = std::vector<std::string>;

// Logs "<letter>.<event>"; letters M, U (purchasing), P, F.
class RecordingDepartment : public SessionDepartment {
public:
    RecordingDepartment(char letter, Log& log, const ClockCalendar& clock) : m_letter(letter), m_log(log), m_clock(clock) {}

    bool logging = true;
    // Given back by CheckPolicies as it stands. Unlike next_day_answer it is not reset, so a 0
    // keeps failing until the test changes it.
    int16_t policies = 1;
    // Answer of the next OnNewDay; reset to 1 after it was given.
    int32_t next_day_answer = 1;
    // Called inside OnNewDay after the entry is logged; it may set next_day_answer for that very
    // call.
    std::function<void()> on_new_day;
    std::function<void()> on_resume;
    int16_t months_elapsed_at_new_month = -1;

    void LoadScenario(const ParametersFile&) override { note("load"); }
    void LoadMenuSection(const ParametersFile&) override { note("menus"); }
    void OnDataLoaded() override { note("after"); }
    void OnNewYear() override { note("year"); }
    void OnNewMonth() override {
        months_elapsed_at_new_month = m_clock.MonthsElapsed();
        note("month");
    }
    void OnNewWeek() override { note("week"); }
    int32_t OnNewDay(int16_t kind) override {
        note("day" + std::to_string(kind));
        if (on_new_day) on_new_day();
        // Read after the hook, so an answer of 0 set there is returned now, and the following day
        // call answers 1 again.
        const int32_t answer = next_day_answer;
        next_day_answer = 1;
        return answer;
    }
    void OnMinute() override { note("min"); }
    int16_t CheckPolicies() override {
        note("policies");
        return policies;
    }
    void ResumeFromHold() override {
        note("resume");
        if (on_resume) on_resume();
    }

private:
    void note(const std::string& what) {
        if (logging) m_log.push_back(std::string(1, m_letter) + "." + what);
    }
    char m_letter;
    Log& m_log;
    const ClockCalendar& m_clock;
};

class RecordingHost : public SessionRunHost {
public:
    explicit RecordingHost(Log& log) : m_log(log) {}
    std::vector<int16_t> states;
    // -1 means the run has not called ShowRestoreHoldButton yet; afterwards it is 0 or 1.
    int restore_button_shown = -1;
    int departments_remembered = 0;
    int finance_switches = 0;
    int held_cleared = 0;
    int countdowns = 0;
    int dialogs = 0;
    bool answer_ok = true;
    RunRequest request;

    void RunStateChanged(int16_t state) override { states.push_back(state); }
    void ShowRestoreHoldButton(bool shown) override { restore_button_shown = shown; }
    void RememberCurrentDepartment() override { ++departments_remembered; }
    void SwitchFinanceToCurrentYearReport() override { ++finance_switches; }
    void ClearHeldContracts() override { ++held_cleared; }
    bool AskRunTarget(RunRequest& out) override {
        ++dialogs;
        // The request is handed over even when answer_ok is false, so a cancelled dialog still
        // fills in out.
        out = request;
        return answer_ok;
    }
    void CountDown() override { ++countdowns; }
    void SimulationEnded() override {
        m_log.push_back("END");
        SessionRunHost::SimulationEnded();
    }

private:
    Log& m_log;
};

class SessionRunTest : public ::testing::Test {
protected:
    Log log;
    ClockCalendar clock;
    SessionTimer timer;
    RecordingDepartment marketing{'M', log, clock};
    RecordingDepartment production{'P', log, clock};
    RecordingDepartment purchasing{'U', log, clock};
    RecordingDepartment finance{'F', log, clock};
    RecordingHost host{log};
    // The constructor list puts production before purchasing, but a step calls M, U, P, F. The log
    // and clock are declared first because the departments keep references to them.
    SessionRun run{clock, timer, SessionDepartments{&marketing, &production, &purchasing, &finance}, host};

    void SetUp() override {
        plat::testing::clear_shown_message_boxes();
        timer.SetSecondsLeft(1000000);
    }

    // TIME record "^ddmmyy^pattern^1^0^@" (pattern 1 eight hours, 2 twenty-four, 3 sixteen).
    void start(const std::string& date, int pattern) {
        // start("040326", 1) loads "^040326^1^1^0^@", which is 4 March 2026 with eight-hour days.
        clocktest::load_time(clock, "^" + date + "^" + std::to_string(pattern) + "^1^0^@");
    }
    void set_logging(bool on) {
        // Only the log entries stop; hooks and answers work as before. Long runs use this, since a
        // minute adds four entries.
        for (RecordingDepartment* d : {&marketing, &production, &purchasing, &finance}) d->logging = on;
    }
    void steps(int32_t n) {
        for (int32_t i = 0; i < n; ++i) run.Step(0);
    }
    // Idle passes until the run leaves Run (bounded so that a fault cannot loop for ever).
    void run_until_paused(int32_t limit = 200000) {
        // Hold and Over end the loop as well as Pause, so callers check the state they expect.
        for (int32_t i = 0; i < limit && run.RunState() == RUN_RUN; ++i) run.IdleStep();
    }
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const auto& b : plat::testing::shown_message_boxes()) out.push_back(b.text + "|" + b.caption);
        return out;
    }
};

inline const Log kMinutes = {"M.min", "U.min", "P.min", "F.min"};
inline const Log kDayCalls = {"M.day0", "U.day0", "P.day0", "F.day0"};

inline Log concat(std::initializer_list<Log> parts) {
    Log out;
    for (const Log& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace sessiontest
