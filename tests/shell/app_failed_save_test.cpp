// Saves over an earlier save that fail part-way, through the real application: a new file the
// system will not rename into place, a folder that takes no new files, a disk that fills up after
// any number of bytes. Each time the trainee is told, the earlier save's six files stay byte for
// byte, and opening its name goes on where that save left off.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/file_faults.h"
#include "plat/file_dialog.h"
#include "plat/msgbox.h"
#include "shell/command_ids.h"
#include "app_session_fixture.h"
#include "temp_folder.h"

namespace {

// In the order a save writes them.
const char* const kSaveFiles[] = {".vkb", ".MGR", ".PRC", ".MRK", ".PRD", ".FNC"};

class AppFailedSave : public AppSessionFixture {
protected:
    // The demo run two days and saved as RUN, then run a further day, so that a new save differs
    // from the one on disk.
    void SetUp() override {
        AppSessionFixture::SetUp();
        // A scenario of this test alone: a save copies it with every other reader shut out, and
        // the demo's file is read by the test programs running beside this one.
        start_app();
        open_from_about(place_own_scenario(read_demo()));
        run_days(2);
        save_as(run());
        m_saved_counter = view().run()->MinuteCounter();
        for (const char* extension : kSaveFiles) {
            m_saved.push_back(TempFolder::read_path(run() + extension));
            ASSERT_FALSE(m_saved.back().empty()) << extension;
        }
        run_days(1);
        ASSERT_NE(view().run()->MinuteCounter(), m_saved_counter);
    }
    void TearDown() override {
        core_testing::clear_file_faults();
        AppSessionFixture::TearDown();
    }

    std::string run() const { return m_saves.file("RUN"); }
    void run_days(int days) {
        for (int day = 0; day < days; ++day) {
            command(CMD_RUN_ON_DAY);
            run_until_paused();
        }
    }
    void save_as(const std::string& name) {
        plat::testing::queue_file_dialog_answer(name);
        command(CMD_SAVE);
    }

    // The box that tells of a refused save, with the cause the system gave.
    static std::string refusal(const std::string& path, int cause) {
        return "Unable to save the session as: '" + path + "'\n" + std::generic_category().message(cause) + ".";
    }

    // Save over RUN with the fault set; the box it showed and the files it left.
    void expect_refused_save_leaves_the_previous_one(int cause) {
        plat::testing::clear_shown_message_boxes();
        save_as(run());
        core_testing::clear_file_faults();
        std::vector<std::string> texts;
        for (const auto& box : plat::testing::shown_message_boxes()) texts.push_back(box.text);
        // Saving over RUN asks first, then says the save failed.
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], "The file " + run() + ".vkb exists already.\nReplace it?");
        EXPECT_EQ(texts[1], refusal(run() + ".vkb", cause));
        for (size_t i = 0; i < std::size(kSaveFiles); ++i)
            EXPECT_EQ(TempFolder::read_path(run() + kSaveFiles[i]), m_saved[i]) << kSaveFiles[i];
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_saves.path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names.size(), std::size(kSaveFiles)) << "a temporary or a kept previous file is left behind";
    }

    // Open RUN: the session is the one the earlier save holds.
    void expect_open_resumes_the_previous_save() {
        plat::testing::clear_shown_message_boxes();
        plat::testing::queue_file_dialog_answer(run() + ".vkb");
        command(CMD_OPEN);
        plat::testing::process_pending();
        ASSERT_TRUE(view().session_open());
        EXPECT_EQ(view().loaded_version(), "QX_1037");
        EXPECT_EQ(view().run()->MinuteCounter(), m_saved_counter);
        EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
        // Saved again at once, it is the earlier save byte for byte.
        const std::string again = m_saves.file("AGAIN");
        save_as(again);
        for (size_t i = 1; i < std::size(kSaveFiles); ++i)
            EXPECT_EQ(TempFolder::read_path(again + kSaveFiles[i]), m_saved[i]) << kSaveFiles[i];
    }

    TempFolder m_saves;
    int32_t m_saved_counter = 0;
    std::vector<std::string> m_saved;
};

TEST_F(AppFailedSave, ANewFinanceFileThatCannotReplaceTheOldOneLeavesTheWholePreviousSave) {
    core_testing::refuse_renames([](std::string_view, std::string_view to) { return to.ends_with(".FNC"); });
    expect_refused_save_leaves_the_previous_one(EACCES);
    expect_open_resumes_the_previous_save();
}

TEST_F(AppFailedSave, AFolderThatTakesNoNewFilesLeavesThePreviousSave) {
    core_testing::refuse_folder(m_saves.path());
    expect_refused_save_leaves_the_previous_one(EACCES);
    expect_open_resumes_the_previous_save();
}

// The trainee told why can choose another place at once: the dialog comes back in the folder
// that refused, with the name proposed, and the next place takes the save.
TEST_F(AppFailedSave, ARefusedSaveBringsTheDialogBackForAnotherPlace) {
    core_testing::refuse_folder(m_saves.path());
    TempFolder elsewhere;
    plat::testing::clear_shown_message_boxes();
    plat::testing::clear_shown_file_dialogs();
    plat::testing::queue_file_dialog_answer(m_saves.file("NEW"));
    plat::testing::queue_file_dialog_answer(elsewhere.file("NEW"));
    command(CMD_SAVE);
    core_testing::clear_file_faults();
    const auto& dialogs = plat::testing::shown_file_dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].title, "Save Session");
    EXPECT_EQ(dialogs[1].folder, m_saves.path());
    EXPECT_EQ(dialogs[1].name, "NEW.vkb");
    std::vector<std::string> texts;
    for (const auto& box : plat::testing::shown_message_boxes()) texts.push_back(box.text);
    EXPECT_EQ(texts, (std::vector<std::string>{refusal(m_saves.file("NEW.vkb"), EACCES),
                                               "Session was saved successfully as: '" + elsewhere.file("NEW.vkb") + "'"}));
    for (const char* extension : kSaveFiles)
        EXPECT_FALSE(TempFolder::read_path(elsewhere.file("NEW") + extension).empty()) << extension;
}

// The disk fills up after n bytes of the save: at no file's start or end, and at no point in
// between, does the earlier save suffer.
class AppFullDisk : public AppFailedSave, public ::testing::WithParamInterface<int> {};

TEST_P(AppFullDisk, ADiskFullAfterAnyNumberOfBytesLeavesThePreviousSave) {
    // The sizes of the save about to fail, from the same session saved elsewhere first.
    TempFolder probe;
    save_as(probe.file("RUN"));
    std::vector<int64_t> limits;
    int64_t start = 0;
    for (const char* extension : kSaveFiles) {
        const auto size = static_cast<int64_t>(TempFolder::read_path(probe.file("RUN") + extension).size());
        ASSERT_GT(size, 0) << extension;
        for (int64_t at = 0; at < size; at += 64) limits.push_back(start + at);
        for (int64_t edge : {size - 1, size}) limits.push_back(start + edge);
        start += size;
    }
    // The parameter picks every fourth limit, so that the four parts run side by side.
    int saves = 0;
    for (size_t i = static_cast<size_t>(GetParam()); i < limits.size(); i += 4) {
        if (limits[i] < 0 || limits[i] >= start) continue;
        SCOPED_TRACE("full after " + std::to_string(limits[i]) + " bytes");
        core_testing::limit_written_bytes(limits[i]);
        expect_refused_save_leaves_the_previous_one(ENOSPC);
        if (HasFailure()) break;
        ++saves;
    }
    std::printf("%d saves cut short\n", saves);
    expect_open_resumes_the_previous_save();
}

INSTANTIATE_TEST_SUITE_P(Quarters, AppFullDisk, ::testing::Range(0, 4));

}  // namespace
