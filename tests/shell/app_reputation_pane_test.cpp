// The Reputation pane through the real application: the demo run across two month rolls, the
// pane showing each month's new figure as Marketing rolls it, and a save reopened showing the
// figure the running session showed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "department/clock_calendar.h"
#include "department/reputation_history.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "shell/command_ids.h"
#include "shell/status_pane_set.h"
#include "shell/status_pane_texts.h"
#include "app_session_fixture.h"
#include "dialog_driver.h"
#include "pane_window_fixture.h"
#include "temp_folder.h"

namespace {

class AppReputationPane : public AppSessionFixture {
protected:
    CReputationPane& pane() { return view().panes()->reputation; }
    std::string figure() { return reputation_text(pane().History().weighted_mean); }

    // The pane's pixels as they show now, nothing repainted first.
    std::vector<plat::Colorref> shown() { return panetest::window_pixels(pane().hwnd()); }
    // The pixels a whole paint of the pane's state gives now.
    std::vector<plat::Colorref> painted_whole() {
        plat::invalidate_rect(pane().hwnd(), nullptr, true);
        plat::update_window(pane().hwnd());
        return shown();
    }

    // One working day through Run on day, a Hold restored as the trainee would.
    void run_one_day() {
        command(CMD_RUN_ON_DAY);
        run_until_paused();
        while (view().run_state() == RUN_HOLD) {
            command(CMD_RESTORE_HOLD);
            run_until_paused();
        }
        plat::testing::process_pending();
    }
    // Days until the clock reaches `month`.
    void run_into_month(int16_t month) {
        for (int day = 0; day < 40 && view().clock()->CurrentTime().month != month; ++day) run_one_day();
        ASSERT_EQ(view().clock()->CurrentTime().month, month);
    }

    DialogDriver driver;  // accepts Marketing's decisions
};

TEST_F(AppReputationPane, EachMonthRollShowsTheNewFigureAndAReopenedSaveShowsTheSame) {
    open_demo();
    plat::testing::process_pending();
    const std::string at_start = figure();
    EXPECT_EQ(at_start, "87      ");  // the demo's six months
    const std::vector<plat::Colorref> start_pixels = shown();
    ASSERT_EQ(start_pixels, painted_whole());

    std::vector<std::string> figures{at_start};
    for (int16_t month : {4, 5}) {
        run_into_month(month);
        figures.push_back(figure());
        // What the pane shows is what a whole paint of the new mean gives.
        const std::vector<plat::Colorref> now = shown();
        EXPECT_EQ(now, painted_whole()) << "after the roll into month " << month << ", mean "
                                        << pane().History().weighted_mean;
    }
    // The run's delivery ratios moved the figure away from the demo's.
    EXPECT_NE(figures, (std::vector<std::string>{at_start, at_start, at_start}));

    TempFolder saves;
    const std::string name = saves.file("REPUT");
    plat::testing::queue_file_dialog_answer(name);
    command(CMD_SAVE);
    const ReputationHistory saved = pane().History();
    const std::vector<plat::Colorref> saved_pixels = shown();

    plat::testing::queue_file_dialog_answer(name + ".vkb");
    command(CMD_OPEN);
    plat::testing::process_pending();
    ASSERT_TRUE(view().session_open());
    EXPECT_FLOAT_EQ(pane().History().weighted_mean, saved.weighted_mean);
    EXPECT_EQ(figure(), figures.back());
    EXPECT_EQ(shown(), saved_pixels);
}

}  // namespace
