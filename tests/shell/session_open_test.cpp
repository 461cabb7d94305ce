// Choosing a scenario (the Open Session dialog, the readable-file check, scenario-list paths)
// and the session change that waits for running loops to unwind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/dialog_registry.h"
#include "plat/app.h"
#include "plat/file_dialog.h"
#include "plat/msgbox.h"
#include "plat/process.h"
#include "shell/session_change.h"
#include "shell/session_open.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

// Each test runs with its own temporary folder as the current one, because the dialog is expected
// to list the current folder. File dialogs are scripted, so an answer is queued before the call
// and the dialogs shown are read back after it.
class SessionOpenTest : public ::testing::Test {
protected:
    TempFolder temp;
    fs::path folder = temp.path();
    // Taken when the fixture is constructed, before SetUp changes the current folder. TearDown
    // goes back to it, so the process has left the temporary folder by the time `temp` is
    // destroyed.
    fs::path previous = fs::current_path();

    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        for (const char* name : {"TOLL.VKB", "other.vkb", "notes.txt"}) std::ofstream(folder / name) << "[TIME]\n";
        fs::current_path(folder);
        plat::testing::set_file_dialogs_scripted(true);
        plat::testing::clear_shown_file_dialogs();
        plat::testing::clear_shown_message_boxes();
    }
    void TearDown() override {
        fs::current_path(previous);
        plat::testing::set_file_dialogs_scripted(false);
    }
};

TEST_F(SessionOpenTest, DialogListsScenariosOfTheCurrentFolderInEitherCase) {
    plat::testing::queue_file_dialog_answer("TOLL.VKB");
    std::string path;
    ASSERT_TRUE(browse_session_file(0, path));
    EXPECT_EQ(fs::path(path).filename(), "TOLL.VKB");
    const auto& shown = plat::testing::shown_file_dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Open Session");
    EXPECT_EQ(fs::path(shown[0].folder), fs::current_path());
    // The order ignores letter case: by plain byte order "TOLL.VKB" would come first, since 'T' is
    // 84 and 'o' is 111. notes.txt is filtered out.
    EXPECT_EQ(shown[0].listed, (std::vector<std::string>{"other.vkb", "TOLL.VKB"}));
}

TEST_F(SessionOpenTest, CancelAnswersNoPath) {
    plat::testing::queue_file_dialog_cancel();
    // Starts non-empty to show that a cancel clears the caller's string and does not merely leave
    // it alone.
    std::string path = "old.vkb";
    EXPECT_FALSE(browse_session_file(0, path));
    EXPECT_TRUE(path.empty());
}

TEST_F(SessionOpenTest, UnreadableChoiceShowsTheBox) {
    EXPECT_TRUE(test_open(0, (folder / "TOLL.VKB").string()));
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
    // A folder exists but cannot be read as a file, so a check for existence alone would accept
    // the second path.
    for (const std::string& path : {(folder / "missing.vkb").string(), folder.string()}) {
        plat::testing::clear_shown_message_boxes();
        EXPECT_FALSE(test_open(0, path));
        ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
        EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "Unable to open file: " + path);
        EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "Open Session");
    }
}

TEST_F(SessionOpenTest, ProgramFolderBecomesCurrent) {
    enter_program_folder();
    EXPECT_EQ(fs::current_path(), fs::path(plat::program_folder()));
}

TEST(ScenarioListPath, TakesTheFileNameIntoTheProgramFolder) {
    // The first entry shows that a backslash ends a folder name as well as a slash does.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\VOSKA\\DEMO.VKB", "/opt/v/DEMO.VKB"},
        {"runs/other.vkb", "/opt/v/other.vkb"},
        {"plain.vkb", "/opt/v/plain.vkb"},
    };
    for (const auto& [entry, path] : cases) EXPECT_EQ(scenario_list_path("/opt/v", entry), path) << entry;
}

TEST(SessionChange, RunsAtOnceOrOnceTheLoopsHaveUnwound) {
    SessionChangeGate gate;
    DialogRegistry dialogs;
    int runs = 0;
    // With no loop running and nothing waiting, the change runs inside the call and the answer is
    // true.
    EXPECT_TRUE(gate.Request(dialogs, false, [&] { ++runs; }));
    EXPECT_EQ(runs, 1);

    // Asked from inside a step: nothing yet, then from the main loop.
    EXPECT_FALSE(gate.Request(dialogs, true, [&] { ++runs; }));
    EXPECT_TRUE(gate.Pending());
    EXPECT_EQ(runs, 1);
    // A request meanwhile waits behind it.
    EXPECT_FALSE(gate.Request(dialogs, false, [&] { runs *= 10; }));
    plat::testing::process_pending();
    // The number proves the order: 1 + 1 = 2, then 2 * 10 = 20. The other way round would give 1 *
    // 10 + 1 = 11.
    EXPECT_EQ(runs, 20);
    EXPECT_FALSE(gate.Pending());

    const uint32_t number = gate.SessionNumber();
    gate.SessionEnded();
    EXPECT_EQ(gate.SessionNumber(), number + 1);
}
