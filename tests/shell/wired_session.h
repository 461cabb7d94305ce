#pragma once
// A whole session without windows: the clock, timer and reputation, the four department
// models joined by the wiring, and the session's run, loaded from a scenario in data/.
#include <filesystem>
#include <string>

#include "core/calendar.h"
#include "core/params.h"
#include "plat/msgbox.h"
#include "shell/base/clock_calendar.h"
#include "shell/base/day_helpers.h"
#include "shell/base/reputation_history.h"
#include "shell/scenario_loading.h"
#include "shell/session_run.h"
#include "shell/session_timer.h"
#include "shell/wired_company.h"

struct WiredSession {
    explicit WiredSession(const std::string& scenario) {
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::clear_shown_message_boxes();
        set_session_clock(&clock);
        company.attach_session(run, reputation);
        open_parameters_file(std::string(VOSK_DATA) + "/" + scenario, file);
        company.shell_link.set_jobshop(scenario_is_jobshop(file));
        // A scenario without its own random tables reads them from the file beside it.
        const std::filesystem::path folder = std::filesystem::current_path();
        std::filesystem::current_path(VOSK_DATA);
        settings = load_scenario_data(file, ScenarioTargets{clock, reputation, timer, company.departments()});
        std::filesystem::current_path(folder);
    }
    ~WiredSession() {
        set_session_clock(nullptr);
        plat::testing::set_message_boxes_scripted(false);
    }
    WiredSession(const WiredSession&) = delete;
    WiredSession& operator=(const WiredSession&) = delete;

    // Steps until the clock has reached the time given. A department's Hold is settled at
    // once with the boxes' default answers, as a trainee pressing Enter would.
    void run_until(SimTime time) {
        while (compare_dates(clock.CurrentTime(), time) == 0) {
            run.Step(0);
            if (run.RunState() == RUN_HOLD) run.RestoreHold();
        }
    }

    ClockCalendar clock;
    SessionTimer timer;
    ReputationHistory reputation;
    SessionRunHost host;
    WiredCompany company{clock};
    SessionRun run{clock, timer, company.departments(), host};
    ParametersFile file;
    ShellSettings settings;
};
