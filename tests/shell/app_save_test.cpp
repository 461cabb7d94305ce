// A session saved and resumed through the real application, as the trainee does it: a few
// days of the demo, Save under a new name, a further day, then Open on the saved name.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include <string>

#include "department/clock_calendar.h"
#include "department/department_view.h"
#include "plat/gdi.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "department/reputation_history.h"
#include "plat/file_dialog.h"
#include "shell/command_ids.h"
#include "shell/session_timer.h"
#include "shell/status_pane_set.h"
#include "app_session_fixture.h"
#include "pane_window_fixture.h"
#include "temp_folder.h"

namespace {

using AppSave = AppSessionFixture;

struct SessionPoint {
    int32_t counter;
    SimTime time;
    int32_t seconds_left;
    ReputationHistory reputation;
};

SessionPoint point_of(CVoskView& view) {
    return {view.run()->MinuteCounter(), view.clock()->CurrentTime(), view.panes()->timer.Timer().SecondsLeft(),
            view.panes()->reputation.History()};
}

TEST_F(AppSave, OpeningTheSavedNameGoesOnWhereTheSaveLeftOff) {
    TempFolder saves;
    open_demo();
    for (int day = 0; day < 3; ++day) {
        command(CMD_RUN_ON_DAY);
        run_until_paused();
    }
    const std::string name = saves.file("RUN1");
    plat::testing::queue_file_dialog_answer(name);
    command(CMD_SAVE);
    const SessionPoint saved = point_of(view());
    ASSERT_GT(saved.counter, 3 * 480 - 10);
    EXPECT_TRUE(std::filesystem::exists(name + ".MGR"));

    command(CMD_RUN_ON_DAY);
    run_until_paused();
    ASSERT_NE(view().run()->MinuteCounter(), saved.counter);

    plat::testing::queue_file_dialog_answer(name + ".vkb");
    command(CMD_OPEN);
    plat::testing::process_pending();
    ASSERT_TRUE(view().session_open());
    const SessionPoint resumed = point_of(view());
    EXPECT_EQ(resumed.counter, saved.counter);
    EXPECT_EQ(resumed.time, saved.time);
    EXPECT_EQ(resumed.seconds_left, saved.seconds_left);
    EXPECT_EQ(std::memcmp(&resumed.reputation, &saved.reputation, sizeof saved.reputation), 0);
    EXPECT_EQ(view().run_state(), RUN_PAUSE);
    EXPECT_EQ(view().loaded_version(), "QX_1037");
    // The run goes on from there.
    command(CMD_RUN_ON_DAY);
    run_until_paused();
    EXPECT_GT(view().run()->MinuteCounter(), saved.counter);
}

// The clock pane as the trainee sees it now: what is pending is painted, nothing more.
std::vector<plat::Colorref> clock_pane_shown(CVoskView& view) {
    const plat::Hwnd pane = view.panes()->clock.hwnd();
    plat::update_window(pane);
    return panetest::window_pixels(pane);
}

// The clock pane painted whole: the date, time and weekday of the clock's own minute.
std::vector<plat::Colorref> clock_pane_whole(CVoskView& view) {
    plat::invalidate_rect(view.panes()->clock.hwnd(), nullptr, true);
    return clock_pane_shown(view);
}

// A run stops a minute past its target, mid-hour: the pane shows that minute, the save keeps
// it, and the reopened session shows the same text again.
TEST_F(AppSave, TheReopenedClockShowsTheMinuteTheSavedOneShowed) {
    TempFolder saves;
    open_demo();
    command(CMD_RUN_ON_DAY);
    run_until_paused();
    ASSERT_EQ(view().clock()->CurrentTime().minute, 1);
    const std::vector<plat::Colorref> shown = clock_pane_shown(view());
    EXPECT_EQ(shown, clock_pane_whole(view())) << "the pane lags behind the clock";
    const SimTime saved = view().clock()->CurrentTime();

    const std::string name = saves.file("MINUTE");
    plat::testing::queue_file_dialog_answer(name);
    command(CMD_SAVE);
    command(CMD_RUN_ON_DAY);
    run_until_paused();
    plat::testing::queue_file_dialog_answer(name + ".vkb");
    command(CMD_OPEN);
    plat::testing::process_pending();
    ASSERT_TRUE(view().session_open());
    EXPECT_EQ(view().clock()->CurrentTime(), saved);
    EXPECT_EQ(clock_pane_shown(view()), shown);
}

bool warning_button_shown(CVoskView& view) {
    const plat::Hwnd button = plat::get_dlg_item(view.current_department()->hwnd(), WARNING_BUTTON_ID);
    return button && plat::is_window_visible(button);
}

// The late items are worked out at a day's start; a session reopened later in the day shows
// its Warning button at once, not from the next morning.
TEST_F(AppSave, TheReopenedSessionShowsItsWarningButtonAtOnce) {
    TempFolder saves;
    open_demo();
    for (int day = 0; day < 5 && !warning_button_shown(view()); ++day) {
        command(CMD_RUN_ON_DAY);
        run_until_paused();
    }
    ASSERT_TRUE(warning_button_shown(view())) << "the demo's first week has nothing late";
    const std::string name = saves.file("LATE");
    plat::testing::queue_file_dialog_answer(name);
    command(CMD_SAVE);

    plat::testing::queue_file_dialog_answer(name + ".vkb");
    command(CMD_OPEN);
    plat::testing::process_pending();
    ASSERT_TRUE(view().session_open());
    EXPECT_TRUE(warning_button_shown(view()));
}

// The boxes shown since the last clear whose text holds `part`.
int boxes_saying(const std::string& part) {
    int count = 0;
    for (const plat::testing::ShownMessageBox& box : plat::testing::shown_message_boxes())
        if (box.text.find(part) != std::string::npos) ++count;
    return count;
}

// A name typed without its extension, or in other letter case, names the saved file there:
// Save asks before replacing it, and a Yes replaces that very file.
TEST_F(AppSave, ReplacingASavedSessionIsAskedHoweverTheNameIsTyped) {
    TempFolder saves;
    open_demo();
    plat::testing::queue_file_dialog_answer(saves.file("WALK1"));
    command(CMD_SAVE);
    ASSERT_TRUE(std::filesystem::exists(saves.file("WALK1.vkb")));
    const std::string question = saves.file("WALK1.vkb") + " exists already.\nReplace it?";

    for (const char* typed : {"WALK1", "walk1", "Walk1.VKB", "WALK1.vkb"}) {
        plat::testing::clear_shown_message_boxes();
        plat::testing::queue_message_box_answer(plat::IDNO);
        plat::testing::queue_file_dialog_answer(saves.file(typed));
        command(CMD_SAVE);
        EXPECT_EQ(boxes_saying(question), 1) << typed;
        EXPECT_EQ(boxes_saying("Session was saved successfully"), 0) << typed;
    }

    plat::testing::clear_shown_message_boxes();
    plat::testing::queue_message_box_answer(plat::IDYES);
    plat::testing::queue_file_dialog_answer(saves.file("walk1"));
    command(CMD_SAVE);
    EXPECT_EQ(boxes_saying(question), 1);
    EXPECT_EQ(boxes_saying("Session was saved successfully as: '" + saves.file("WALK1.vkb") + "'"), 1);
    EXPECT_FALSE(std::filesystem::exists(saves.file("walk1.vkb")));
    EXPECT_FALSE(std::filesystem::exists(saves.file("walk1.MGR")));
}

}  // namespace
