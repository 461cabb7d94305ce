// A session saved and resumed through the real application, as the trainee does it: a few
// days of the demo, Save under a new name, a further day, then Open on the saved name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "department/clock_calendar.h"
#include "department/reputation_history.h"
#include "plat/file_dialog.h"
#include "shell/command_ids.h"
#include "shell/session_timer.h"
#include "shell/status_pane_set.h"
#include "app_session_fixture.h"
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

}  // namespace
