// The session of the real main view: Finance's screen calls reach the main view's panes and
// the finance view, and a session end asked for under a dialog waits for it to close.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "inside_loop.h"
#include "plat/app.h"
#include "plat/dialog.h"
#include "shell/command_ids.h"
#include "shell/run_dialog.h"
#include "shell_fixture.h"
#include "wired_session.h"

namespace {

class SessionCompany : public ShellFixture {};

TEST_F(SessionCompany, FinancesScreenIsTheFinanceViewAndItsBoxesBelongToIt) {
    WiredSession s("TOLLMERE.VKB");
    SessionShellLink& shell = s.company.links.shell_link;
    CFinanceView* finance = s.view.finance();
    s.view.SwitchDepartment(static_cast<int32_t>(CMD_MARKETING));
    EXPECT_FALSE(shell.finance_view_current());
    EXPECT_FALSE(shell.finance_view_visible());

    shell.switch_to_finance_view();
    EXPECT_EQ(s.view.current_department(), finance);
    EXPECT_TRUE(shell.finance_view_current());
    EXPECT_TRUE(shell.finance_view_visible());

    plat::testing::clear_shown_message_boxes();
    shell.message_box("You have bankrupted", "Simulation Over");
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].owner, finance->hwnd());
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "Simulation Over");
}

// With a target ahead the toolbar's Run button continues at once; the menu's Run always asks.
TEST_F(SessionCompany, RunButtonContinuesWhileTheMenusRunAsks) {
    WiredSession s("TOLLMERE.VKB");
    s.run.SetRunTarget(SimTime{127, 3, 8, 8, 0});
    ASSERT_TRUE(s.run.IsRunTargetPending());

    bool asked = false;
    InsideLoop inside;
    auto cancel_the_run_dialog = [&] {
        inside.post([&] {
            if (CRunDlg* dialog = find_top_level<CRunDlg>()) {
                asked = true;
                plat::post_message(dialog->hwnd(), plat::WM_CLOSE);
            }
        });
    };
    cancel_the_run_dialog();
    plat::send_message(s.view.hwnd(), MSG_TOOLBAR_BUTTON, CMD_RUN, 0);
    EXPECT_FALSE(asked);
    EXPECT_EQ(s.run.RunState(), RUN_RUN);

    s.run.OnStop();
    plat::send_message(plat::get_parent(s.view.hwnd()), plat::WM_COMMAND, CMD_RUN, 0);
    EXPECT_TRUE(asked);
    EXPECT_EQ(s.run.RunState(), RUN_PAUSE);
}

// The scenario's first DEBUG switch picks the boxes' demand figure (the demo shows units per
// month); the settings may hide the departments' graph controls.
TEST_F(SessionCompany, DepartmentsShowAsTheScenarioAndTheSettingsSay) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        write_settings(hidden ? "[Config]\nGraphControls=1\n" : "[Config]\n");
        WiredSession s("TOLLMERE.VKB");
        CMarketingView* marketing = s.view.marketing();
        EXPECT_EQ(marketing->demand_figure(), DEMAND_UNITS_PER_MONTH);
        s.view.SwitchDepartment(static_cast<int32_t>(CMD_MARKETING));
        EXPECT_EQ(plat::is_window_visible(marketing->control(VIEW_GRAPH_BOX_ID)), !hidden);
        EXPECT_EQ(s.view.finance()->graph_controls_shown(), !hidden);
    }
}

// The steps later work fills are asked in their places: the resume check after the scenario is
// loaded and seeded (a resumed session skips the start day's step), the story, the run log and
// the decisions menu once the session shows.
class LaterStepsView : public CVoskView {
public:
    std::vector<std::string> log;
    bool resume = false;

protected:
    void ShowAboutBox() override {}
    void AskSessionSeed() override { log.push_back("Seed"); }
    bool ResumeSession() override {
        log.push_back(run() ? "Resume" : "Resume without a run");
        return resume;
    }
    void ShowBackgroundStory() override { log.push_back(session_open() ? "Story" : "Story too early"); }
    void ShowStoryAtSessionStart() override { ShowBackgroundStory(); }
    void StartRunLog() override { log.push_back("Log"); }
    void WriteDecisionsMenu() override { log.push_back("Decisions"); }
};

TEST_F(SessionCompany, LaterStepsAreAskedInTheirPlaces) {
    for (const bool resume : {false, true}) {
        SCOPED_TRACE(resume);
        CMainFrame frame;
        LaterStepsView view;
        view.resume = resume;
        frame.set_view(&view);
        ASSERT_TRUE(frame.Create("Later steps"));
        ASSERT_TRUE(view.Create(frame.hwnd()));
        std::filesystem::current_path(VOSK_DATA);
        view.StartSession(std::string(VOSK_DATA) + "/TOLLMERE.VKB");
        std::filesystem::current_path(m_folder);
        // The demo seeds from the clock, so nobody is asked for a seed.
        EXPECT_EQ(view.log, (std::vector<std::string>{"Resume", "Story", "Log", "Decisions"}));
        EXPECT_EQ(view.run()->MinuteCounter(), resume ? -1 : 0);
        plat::destroy_window(frame.hwnd());
    }
}

// Each session starts with its own empty list of red warnings.
TEST_F(SessionCompany, EachStartMakesANewEmptyWarningList) {
    WiredSession s("TOLLMERE.VKB");
    RedListItemList* first = s.view.red_list();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->count(), 0);
    first->Append(new WarningItem{});
    std::filesystem::current_path(VOSK_DATA);
    s.view.StartSession(std::string(VOSK_DATA) + "/TOLLMERE.VKB");
    std::filesystem::current_path(m_folder);
    ASSERT_NE(s.view.red_list(), nullptr);
    EXPECT_EQ(s.view.red_list()->count(), 0);
}

// The department that opened the dialog returns into a session that still exists; the session
// ends once its loop has unwound, and the raised session number tells the caller it is gone.
TEST_F(SessionCompany, EndAskedUnderADialogWaitsUntilTheDialogHasReturned) {
    WiredSession s("TOLLMERE.VKB");
    const uint32_t number = s.view.session_number();
    InsideLoop inside;
    bool open_inside = false;
    inside.post([&] {
        s.view.EndSession();
        open_inside = s.view.session_open();
    });
    CRunDlg dialog(&s.view, s.view.hwnd());
    EXPECT_EQ(dialog.do_modal(), plat::IDCANCEL);
    EXPECT_TRUE(open_inside);
    EXPECT_TRUE(s.view.session_open());
    EXPECT_EQ(s.view.session_number(), number);
    EXPECT_NE(s.view.marketing(), nullptr);

    plat::testing::process_pending();
    EXPECT_FALSE(s.view.session_open());
    EXPECT_EQ(s.view.session_number(), number + 1);
    EXPECT_EQ(s.view.marketing(), nullptr);
    EXPECT_EQ(s.view.links(), nullptr);
}

}  // namespace
