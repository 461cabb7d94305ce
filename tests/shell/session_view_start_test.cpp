// The main view's own session with a logging department in each of the four places: what the
// start calls and in which order, what it shows, Hold as the view carries it out, and a second
// session after the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "controls/image_button.h"
#include "plat/file_dialog.h"
#include "plat/process.h"
#include "plat/window.h"
#include "shell/command_ids.h"
#include "shell/status_pane_set.h"
#include "shell_fixture.h"
#include "wired_session.h"

namespace fs = std::filesystem;

namespace {

using Log = std::vector<std::string>;

// A department of the session that writes "<letter>.<call>" for the calls the session makes,
// then does what the department does; made, it notes whether the panes exist already.
template <class Base>
class LoggedDepartment : public Base {
public:
    LoggedDepartment(char letter, Log& log, const CVoskView& view) : m_letter(letter), m_log(log) {
        note(view.panes() ? "made after panes" : "made before panes");
    }

    void LoadScenario(const ParametersFile& file) override {
        note("load");
        Base::LoadScenario(file);
    }
    void LoadMenuSection(const ParametersFile& file) override {
        note("menus");
        Base::LoadMenuSection(file);
    }
    void OnDataLoaded() override {
        note("after");
        Base::OnDataLoaded();
    }
    void OnNewYear() override {
        note("year");
        Base::OnNewYear();
    }
    void OnNewMonth() override {
        note("month");
        Base::OnNewMonth();
    }
    void OnNewWeek() override {
        note("week");
        Base::OnNewWeek();
    }
    int32_t OnNewDay(int16_t kind) override {
        note("day" + std::to_string(kind));
        return Base::OnNewDay(kind);
    }
    // The decision a held day waits for is not shown here.
    void ResumeFromHold() override { note("resume"); }

private:
    void note(const std::string& what) { m_log.push_back(std::string(1, m_letter) + "." + what); }
    char m_letter;
    Log& m_log;
};

// The main view noting when the run log's summary is asked for.
class SummaryNotingView : public QuietVoskView {
public:
    explicit SummaryNotingView(Log& log) : m_log(log) {}
    void LogRunSummary() override {
        m_log.push_back(std::string("summary") + (session_open() ? " open" : " closed") +
                        (marketing() ? " with views" : " without views"));
    }

private:
    Log& m_log;
};

class ViewSession : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        plat::testing::set_file_dialogs_scripted(true);
        plat::testing::clear_shown_file_dialogs();
    }
    void TearDown() override {
        if (m_frame) plat::destroy_window(m_frame->hwnd());
        m_view.reset();
        m_frame.reset();
        plat::testing::set_file_dialogs_scripted(false);
        ShellFixture::TearDown();
    }

    // The frame and the view with logged departments; the About box stays shut.
    void make_view() {
        m_frame = std::make_unique<CMainFrame>();
        m_view = std::make_unique<SummaryNotingView>(m_log);
        m_frame->set_view(m_view.get());
        ASSERT_TRUE(m_frame->Create("View session"));
        ASSERT_TRUE(m_view->Create(m_frame->hwnd()));
        m_frame->set_active_view(m_view.get());
        plat::testing::process_pending();
        CVoskView& view = *m_view;
        m_view->set_department_factories({
            [this, &view] { return std::make_unique<LoggedDepartment<CMarketingView>>('M', m_log, view); },
            [this, &view] { return std::make_unique<LoggedDepartment<CProductionView>>('P', m_log, view); },
            [this, &view] { return std::make_unique<LoggedDepartment<CPurchasingView>>('U', m_log, view); },
            [this, &view] { return std::make_unique<LoggedDepartment<CFinanceView>>('F', m_log, view); },
        });
    }

    // Starts the session on a scenario; files the scenario names are looked for beside it.
    void start(const std::string& scenario) {
        const fs::path folder = fs::current_path();
        fs::current_path(VOSK_DATA);
        m_view->StartSession(scenario);
        fs::current_path(folder);
        ASSERT_TRUE(m_view->session_open());
    }

    // The demo with its NEW_FEATURES record replaced, written into the test's folder.
    std::string demo_with_features(const std::string& record) {
        std::ifstream in(fs::path(VOSK_DATA) / "TOLLMERE.VKB", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string demo = bytes.str();
        const std::string header = "[NEW_FEATURES]\n";
        const size_t from = demo.find(header);
        if (from == std::string::npos) return {};
        const size_t line = from + header.size();
        demo.replace(line, demo.find('\n', line) - line, record);
        write_file("FEATURES.VKB", demo);
        return path("FEATURES.VKB");
    }

    void command(uint32_t id) { plat::send_message(m_frame->hwnd(), plat::WM_COMMAND, id, 0); }
    bool shown(plat::Hwnd window) const { return window && plat::is_window_visible(window); }

    Log m_log;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<SummaryNotingView> m_view;
};

const std::string kDemo = std::string(VOSK_DATA) + "/TOLLMERE.VKB";

TEST_F(ViewSession, StartCallsTheDepartmentsInTheirOrdersAndStepsTheStartDayOnce) {
    make_view();
    start(kDemo);
    // Monday 1 March 2027: the start minute is a Monday 08:00, the first of a week; its month
    // and year are the ones the clock starts in.
    EXPECT_EQ(m_log, (Log{"M.made after panes", "P.made after panes", "U.made after panes", "F.made after panes",
                          "U.load", "M.load", "P.load", "F.load",
                          "U.menus", "M.menus", "P.menus", "F.menus",
                          "M.after", "F.after", "P.after",
                          "M.week", "U.week", "P.week", "F.week",
                          "M.day0", "U.day0", "P.day0", "F.day0"}));
    EXPECT_EQ(m_view->run_state(), RUN_PAUSE);
    EXPECT_EQ(m_view->run()->MinuteCounter(), 0);
}

TEST_F(ViewSession, TimerPaneShowsOnlyWithTheTimerDisplayOn) {
    for (const int display : {0, 1}) {
        SCOPED_TRACE(display);
        write_settings("[Config]\nTimerDisplay=" + std::to_string(display) + "\n");
        make_view();
        start(kDemo);
        EXPECT_EQ(shown(m_view->panes()->timer.hwnd()), display == 1);
        EXPECT_TRUE(shown(m_view->panes()->clock.hwnd()));
        plat::destroy_window(m_frame->hwnd());
        m_view.reset();
        m_frame.reset();
    }
}

struct StartCase {
    const char* record;
    uint32_t department;
};

TEST_F(ViewSession, TheStartDepartmentComesFromTheScenario) {
    const StartCase cases[] = {
        {"^-1^0^-1^@", CMD_MARKETING}, {"^-1^1^-1^@", CMD_PRODUCTION}, {"^-1^2^-1^@", CMD_PURCHASING},
        {"^-1^3^-1^@", CMD_FINANCE},   {"^-1^7^-1^@", CMD_MARKETING},  {"^-1^-1^-1^@", CMD_MARKETING},
    };
    make_view();
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.record);
        const std::string scenario = demo_with_features(c.record);
        ASSERT_FALSE(scenario.empty());
        start(scenario);
        EXPECT_EQ(m_view->current_department_id(), static_cast<int32_t>(c.department));
        ASSERT_NE(m_view->current_department(), nullptr);
        EXPECT_TRUE(shown(m_view->current_department()->hwnd()));
        m_view->EndSession();
    }
}

// Hold through the link a department is given, with Marketing or Finance on screen.
TEST_F(ViewSession, HoldRemembersTheDepartmentAndShowsFinancesCurrentYear) {
    make_view();
    start(kDemo);
    for (const uint32_t on_screen : {CMD_MARKETING, CMD_FINANCE}) {
        SCOPED_TRACE(on_screen);
        m_view->SwitchDepartment(static_cast<int32_t>(on_screen));
        CDepartmentView* current = m_view->current_department();
        FinanceModel& finance = *m_view->finance()->model();
        finance.select_pl_report(REPORT_LAST_YEAR);
        m_view->links()->shell_link.enter_hold(HOLD_MARKETING);
        EXPECT_EQ(m_view->run_state(), RUN_HOLD);
        EXPECT_EQ(m_view->previous_department(), current);
        EXPECT_EQ(finance.get_report_type(), REPORT_CURRENT_YEAR);
        EXPECT_TRUE(shown(m_view->toolbar().FindButton(static_cast<int32_t>(CMD_RESTORE_HOLD))->hwnd()));
        command(CMD_RESTORE_HOLD);
        EXPECT_EQ(m_view->run_state(), RUN_PAUSE);
    }
}

TEST_F(ViewSession, ResumeMessageCallsTheHoldOwnerAndClearsIt) {
    make_view();
    start(kDemo);
    m_view->links()->shell_link.enter_hold(HOLD_PURCHASING);
    m_log.clear();
    plat::send_message(m_view->hwnd(), MSG_RESUME_HOLD, 0, 0);
    EXPECT_EQ(m_log, (Log{"U.resume"}));
    EXPECT_EQ(m_view->run()->HoldOwner(), HOLD_NONE);
    EXPECT_EQ(m_view->run_state(), RUN_HOLD);
    // Without an owner the message reaches nobody.
    plat::send_message(m_view->hwnd(), MSG_RESUME_HOLD, 0, 0);
    EXPECT_EQ(m_log, (Log{"U.resume"}));
}

TEST_F(ViewSession, OpenInHoldOnlyEntersTheProgramFolder) {
    make_view();
    start(kDemo);
    m_view->links()->shell_link.enter_hold(HOLD_MARKETING);
    CDepartmentView* marketing = m_view->marketing();
    command(CMD_OPEN);
    EXPECT_EQ(fs::current_path(), fs::path(plat::program_folder()));
    EXPECT_TRUE(plat::testing::shown_file_dialogs().empty());
    EXPECT_EQ(m_view->run_state(), RUN_HOLD);
    EXPECT_EQ(m_view->marketing(), marketing);
}

TEST_F(ViewSession, EndAsksForTheRunSummaryOnceWhileTheSessionStillStands) {
    make_view();
    start(kDemo);
    m_log.clear();
    m_view->EndSession();
    m_view->EndSession();
    EXPECT_EQ(m_log, (Log{"summary open with views"}));
}

// The first session runs a week over a Monday; the second, on the same file, makes the same
// calls from its start on: nothing of the first session's calendar is left.
TEST_F(ViewSession, ASecondSessionCallsTheDepartmentsAsTheFirstDid) {
    make_view();
    Log sessions[2];
    for (Log& calls : sessions) {
        m_log.clear();
        start(kDemo);
        SessionRun& run = *m_view->run();
        const SimTime target = m_view->clock()->AddWorkingDays(m_view->clock()->CurrentTime(), 6);
        while (compare_dates(m_view->clock()->CurrentTime(), target) == 0) run.Step(0);
        calls = m_log;
        m_view->EndSession();
        ASSERT_FALSE(m_view->session_open());
    }
    EXPECT_EQ(sessions[1], sessions[0]);
    EXPECT_NE(std::find(sessions[0].begin(), sessions[0].end(), "M.week"), sessions[0].end());
}

}  // namespace
