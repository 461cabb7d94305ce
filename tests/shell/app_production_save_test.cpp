// The production department through the real application's save and resume: a week of the
// demo with the Production view shown, Save, a further day, Open on the saved name: the same
// floor comes back byte for byte, its boxes are drawn, and the week goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "department/department_view.h"
#include "plat/capture.h"
#include "plat/file_dialog.h"
#include "production/production_view.h"
#include "shell/command_ids.h"
#include "app_session_fixture.h"
#include "temp_folder.h"

namespace {

using AppProductionSave = AppSessionFixture;

std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(AppProductionSave, TheFloorComesBackWholeAndGoesOn) {
    TempFolder saves;
    open_demo();
    command(CMD_PRODUCTION);
    plat::testing::process_pending();
    ASSERT_EQ(view().current_department(), view().production());
    view().production()->model()->display_frequency_setting = DISPLAY_EVERY_MINUTE;
    for (int day = 0; day < 5; ++day) {
        command(CMD_RUN_ON_DAY);
        run_until_paused();
    }
    const std::string first = saves.file("WEEK");
    plat::testing::queue_file_dialog_answer(first);
    command(CMD_SAVE);
    const std::string saved = bytes_of(first + ".PRD");
    ASSERT_GT(saved.size(), 64u);
    const int16_t work_orders = view().production()->model()->work_order_list.count();

    command(CMD_RUN_ON_DAY);
    run_until_paused();

    plat::testing::queue_file_dialog_answer(first + ".vkb");
    command(CMD_OPEN);
    plat::testing::process_pending();
    ASSERT_TRUE(view().session_open());
    ProductionModel& model = *view().production()->model();
    EXPECT_EQ(model.work_order_list.count(), work_orders);
    EXPECT_EQ(model.display_frequency_setting, DISPLAY_EVERY_MINUTE);

    // Saved again at once, the file is the same.
    const std::string again = saves.file("AGAIN");
    plat::testing::queue_file_dialog_answer(again);
    command(CMD_SAVE);
    EXPECT_EQ(bytes_of(again + ".PRD"), saved);

    command(CMD_PRODUCTION);
    plat::testing::process_pending();
    EXPECT_TRUE(plat::save_window_png(view().production()->hwnd(), "production_resumed.png"));
    const int32_t before = view().run()->MinuteCounter();
    command(CMD_RUN_ON_DAY);
    run_until_paused();
    EXPECT_GT(view().run()->MinuteCounter(), before);
}

}  // namespace
