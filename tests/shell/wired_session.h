#pragma once
// A whole session of the real main view on a scenario in data/: the frame and view made
// directly (no application object, no About box), the session started from the file as Open
// starts it, and the four department models and their links at hand for the tests.
#include <filesystem>
#include <memory>
#include <string>

#include "core/calendar.h"
#include "finance/finance_view.h"
#include "marketing/marketing_view.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "production/production_view.h"
#include "purchasing/purchasing_view.h"
#include "department/clock_calendar.h"
#include "department/reputation_history.h"
#include "shell/main_frame.h"
#include "shell/session_company.h"
#include "shell/session_run.h"
#include "shell/status_pane_set.h"
#include "shell/vosk_view.h"

// The main view without its start-up About box and story.
class QuietVoskView : public CVoskView {
protected:
    void ShowAboutBox() override {}
    // The story's window is modal; the application's tests look at it.
    void ShowStoryAtSessionStart() override {}
    // The session starts from data/, where the scenarios find their tables; the decisions menu
    // file the start writes goes to the test's own folder, never into the source tree, where
    // tests running side by side would write one file at once.
    void WriteDecisionsMenu() override {
        const std::filesystem::path here = std::filesystem::current_path();
        std::filesystem::current_path(m_test_folder);
        CVoskView::WriteDecisionsMenu();
        std::filesystem::current_path(here);
    }

private:
    const std::filesystem::path m_test_folder = std::filesystem::current_path();
};

// The links and the four models of the view's session.
struct WiredCompany {
    DepartmentLinks& links;
    MarketingModel& marketing;
    ProductionModel& production;
    PurchasingModel& purchasing;
    FinanceModel& finance;
};

// The frame and the view with the session started: made first, so the references below it
// find everything in place.
class WiredSessionWindows {
protected:
    // A scenario named without a folder is one of data/; a full path is taken as it is.
    explicit WiredSessionWindows(const std::string& scenario) {
        m_frame.set_view(&m_view);
        m_frame.Create("Wired session");
        m_view.Create(m_frame.hwnd());
        m_frame.set_active_view(&m_view);
        // A scenario without its own random tables reads them from the file beside it.
        const std::filesystem::path folder = std::filesystem::current_path();
        std::filesystem::current_path(VOSK_DATA);
        try {
            m_view.StartSession(std::filesystem::path(scenario).is_absolute() ? scenario
                                                                              : std::string(VOSK_DATA) + "/" + scenario);
        } catch (...) {
            // A start that ends the program (trapped) leaves no windows behind.
            std::filesystem::current_path(folder);
            plat::destroy_window(m_frame.hwnd());
            throw;
        }
        std::filesystem::current_path(folder);
    }
    ~WiredSessionWindows() { plat::destroy_window(m_frame.hwnd()); }

    CMainFrame m_frame;
    QuietVoskView m_view;
};

// Called inside a ShellFixture test (settings, language file and boxes are set up there).
class WiredSession : private WiredSessionWindows {
public:
    explicit WiredSession(const std::string& scenario) : WiredSessionWindows(scenario) {}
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

    CVoskView& view = m_view;
    SessionRun& run = *m_view.run();
    ClockCalendar& clock = *m_view.clock();
    ReputationHistory& reputation = m_view.panes()->reputation.History();
    WiredCompany company{*m_view.links(), *m_view.marketing()->model(), *m_view.production()->model(),
                         *m_view.purchasing()->model(), *m_view.finance()->model()};
};
