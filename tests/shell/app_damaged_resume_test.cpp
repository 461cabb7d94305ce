// A saved session with one damaged department file, opened through the real application: every
// department's file is checked before any is taken, so the box names the damaged file and why, and the
// session is the scenario as a fresh start makes it, whichever department's file it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "department/clock_calendar.h"
#include "plat/file_dialog.h"
#include "plat/msgbox.h"
#include "shell/command_ids.h"
#include "app_session_fixture.h"
#include "temp_folder.h"

namespace {

using AppDamagedResume = AppSessionFixture;

const char* const kDepartmentFiles[] = {".PRC", ".MRK", ".PRD", ".FNC"};
// Why each file cut in half is refused, as its reader finds it.
const char* const kHalfCauses[] = {"the file ends in a supplier", "the file ends in a new product",
                                   "it ends too early", "it ends too early"};

std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST_F(AppDamagedResume, ADamagedFileOfAnyDepartmentLeavesTheFreshStart) {
    TempFolder saves;
    open_demo();
    for (int day = 0; day < 2; ++day) {
        command(CMD_RUN_ON_DAY);
        run_until_paused();
    }
    const std::string run = saves.file("RUN");
    plat::testing::queue_file_dialog_answer(run);
    command(CMD_SAVE);
    std::vector<std::string> good;
    for (const char* extension : kDepartmentFiles) good.push_back(bytes_of(run + extension));

    // The session a start of the same scenario without a save gives, saved at once.
    fs::copy_file(run + ".vkb", saves.file("FRESH.vkb"));
    plat::testing::queue_file_dialog_answer(saves.file("FRESH.vkb"));
    command(CMD_OPEN);
    plat::testing::process_pending();
    ASSERT_TRUE(view().session_open());
    const int32_t fresh_counter = view().run()->MinuteCounter();
    const SimTime fresh_time = view().clock()->CurrentTime();
    plat::testing::queue_file_dialog_answer(saves.file("FRESHSAVE"));
    command(CMD_SAVE);
    std::vector<std::string> fresh;
    for (const char* extension : kDepartmentFiles) fresh.push_back(bytes_of(saves.file("FRESHSAVE") + extension));
    for (size_t i = 0; i < fresh.size(); ++i) ASSERT_NE(fresh[i], good[i]) << kDepartmentFiles[i];

    for (size_t damaged = 0; damaged < std::size(kDepartmentFiles); ++damaged) {
        SCOPED_TRACE(kDepartmentFiles[damaged]);
        for (size_t i = 0; i < good.size(); ++i) write_bytes(run + kDepartmentFiles[i], good[i]);
        write_bytes(run + kDepartmentFiles[damaged], good[damaged].substr(0, good[damaged].size() / 2));

        const std::vector<std::string> texts = open_through_menu(run + ".vkb");
        ASSERT_TRUE(view().session_open());
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], "The saved session '" + run + ".vkb' cannot be resumed: RUN" +
                                kDepartmentFiles[damaged] + " is damaged (" + kHalfCauses[damaged] +
                                "). The scenario starts from its beginning.");
        EXPECT_EQ(view().loaded_version(), "");
        EXPECT_EQ(view().run()->MinuteCounter(), fresh_counter);
        EXPECT_EQ(view().clock()->CurrentTime(), fresh_time);
        const std::string after = saves.file("AFTER" + std::to_string(damaged));
        plat::testing::queue_file_dialog_answer(after);
        command(CMD_SAVE);
        for (size_t i = 0; i < fresh.size(); ++i)
            EXPECT_EQ(bytes_of(after + kDepartmentFiles[i]), fresh[i]) << kDepartmentFiles[i];
    }
}

}  // namespace
