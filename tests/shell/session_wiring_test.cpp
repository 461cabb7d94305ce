// The real application object with a scenario: start-up, the About box's OK, the Open dialog
// answered with the demo company, the session in Pause, a run of one day, the session's end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/image_button.h"
#include "plat/capture.h"
#include "plat/file_dialog.h"
#include "plat/process.h"
#include "plat/window.h"
#include "shell/about_dlg.h"
#include "department/clock_pane.h"
#include "department/day_helpers.h"
#include "department/department_view.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/status_pane_set.h"
#include "shell/vosk_app.h"
#include "shell/vosk_view.h"
#include "app_session_fixture.h"
#include "inside_loop.h"
#include "shell_fixture.h"

namespace {

// A null window counts as not shown and is not passed to the visibility call.
bool shown(plat::Hwnd window) { return window && plat::is_window_visible(window); }

}  // namespace

TEST_F(SessionWiring, OpenFromTheAboutBoxStartsTheDemoInPauseWithEverythingShown) {
    open_demo();
    const auto& dialogs = plat::testing::shown_file_dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Open Session");
    EXPECT_EQ(fs::path(dialogs[0].folder), fs::path(plat::program_folder()));

    // Menu bar 3 goes with an open session; after EndSession the frame has 2.
    EXPECT_EQ(m_app->frame()->menu_bar_id(), 3);
    EXPECT_EQ(plat::get_window_text(frame()), "VOSKA Application - TOLLMERE.VKB");
    EXPECT_EQ(view().run_state(), RUN_PAUSE);
    ASSERT_NE(view().run(), nullptr);
    // The start day's 08:00 minute ran once and left the clock at the start.
    EXPECT_EQ(view().run()->MinuteCounter(), 0);
    ASSERT_NE(view().clock(), nullptr);
    EXPECT_EQ(view().clock()->CurrentTime(), view().clock()->StartDate());
    // The free function and the view must give the same clock object; once the session ends,
    // session_clock() is null.
    EXPECT_EQ(session_clock(), view().clock());

    ASSERT_NE(view().panes(), nullptr);
    EXPECT_TRUE(shown(view().pane_panel()->hwnd()));
    EXPECT_TRUE(shown(view().panes()->clock.hwnd()));
    EXPECT_TRUE(shown(view().panes()->timer.hwnd()));
    EXPECT_TRUE(shown(view().panes()->profit.hwnd()));
    const uint32_t session_buttons[] = {CMD_RUN, CMD_STOP, CMD_MARKETING, CMD_PRODUCTION, CMD_PURCHASING, CMD_FINANCE};
    for (uint32_t id : session_buttons) {
        const CImageButton* button = view().toolbar().FindButton(static_cast<int32_t>(id));
        // A missing button ends the test here, before its window and state are read.
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(shown(button->hwnd())) << id;
        EXPECT_NE(button->state(), CImageButton::STATE_DISABLED) << id;
    }
    // Restore Hold is shown during a Hold, and the session starts in Pause.
    EXPECT_FALSE(shown(view().toolbar().FindButton(static_cast<int32_t>(CMD_RESTORE_HOLD))->hwnd()));
    // The demo starts in Marketing.
    ASSERT_NE(view().current_department(), nullptr);
    EXPECT_EQ(view().current_department_id(), static_cast<int32_t>(CMD_MARKETING));
    EXPECT_TRUE(shown(view().current_department()->hwnd()));

    const std::string png = std::string(::testing::TempDir()) + "session_open.png";
    EXPECT_TRUE(plat::save_window_png(frame(), png.c_str()));

    // Cancelling a later Open keeps the session as it was.
    plat::testing::queue_file_dialog_cancel();
    // The cancel has to be queued before the command opens the dialog. Comparing the pointer shows
    // that the department view was kept, not closed and built again.
    CDepartmentView* before = view().current_department();
    command(CMD_OPEN);
    EXPECT_TRUE(view().session_open());
    EXPECT_EQ(view().current_department(), before);
}

TEST_F(SessionWiring, RunOnDayReachesTheNextWorkingDayThenPauses) {
    open_demo();
    // Taken before the run because the clock moves on; the expected day is counted from it.
    const SimTime start = view().clock()->CurrentTime();
    command(CMD_RUN_ON_DAY);
    EXPECT_EQ(view().run_state(), RUN_RUN);
    // The command returns with the state at Run and the day still to go; the steps follow here
    // until the run pauses.
    run_until_paused();
    EXPECT_EQ(view().run_state(), RUN_PAUSE);
    const SimTime next = view().clock()->AddWorkingDays(start, 1);
    const SimTime now = view().clock()->CurrentTime();
    // Hour and minute are zeroed on both sides to compare dates alone, so 08:00 and 08:01 of one
    // day count as equal; the hour is checked separately below.
    EXPECT_EQ((SimTime{now.year, now.month, now.day, 0, 0}), (SimTime{next.year, next.month, next.day, 0, 0}));
    EXPECT_EQ(now.hour, 8);
    // No target lies ahead now, so Continue stays inert.
    EXPECT_FALSE(view().run()->OnUpdateContinue());
    command(CMD_CONTINUE);
    EXPECT_EQ(view().run_state(), RUN_RUN);
    command(CMD_STOP);
    EXPECT_EQ(view().run_state(), RUN_PAUSE);
}

TEST_F(SessionWiring, EndSessionLeavesNothingOfTheSessionAndASecondRunsAsTheFirst) {
    open_demo();
    command(CMD_RUN_ON_DAY);
    run_until_paused();
    // Copies are needed, because EndSession takes away the clock and the run they are read from.
    const SimTime first_day_end = view().clock()->CurrentTime();
    const int32_t first_counter = view().run()->MinuteCounter();

    view().EndSession();
    EXPECT_FALSE(view().session_open());
    EXPECT_EQ(m_app->frame()->menu_bar_id(), 2);
    EXPECT_EQ(view().run(), nullptr);
    EXPECT_EQ(view().panes(), nullptr);
    EXPECT_EQ(view().pane_panel(), nullptr);
    EXPECT_EQ(view().current_department(), nullptr);
    EXPECT_EQ(session_clock(), nullptr);
    // The toolbar outlives the session: its Run button can still be found but is hidden.
    EXPECT_FALSE(shown(view().toolbar().FindButton(static_cast<int32_t>(CMD_RUN))->hwnd()));
    // Without a session the run commands do nothing and idle passes step nothing.
    command(CMD_RUN_ON_DAY);
    // run() is null here, yet run_state() still answers, and it stays at Pause after the command
    // and an idle pass.
    m_app->on_idle(0);
    EXPECT_EQ(view().run_state(), RUN_PAUSE);

    // The same file and the same command must end at the same time with the same counter, so a
    // clock or counter carried over from the first session would show as a difference.
    view().StartSession(m_demo.string());
    ASSERT_TRUE(view().session_open());
    command(CMD_RUN_ON_DAY);
    run_until_paused();
    EXPECT_EQ(view().clock()->CurrentTime(), first_day_end);
    EXPECT_EQ(view().run()->MinuteCounter(), first_counter);
}
