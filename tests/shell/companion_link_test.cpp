// The simulator's side of the companion link, against a stand-in companion that logs what it
// receives and hands blocks over as the test asks.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "companion_fixture.h"
#include "department/department_view.h"
#include "plat/channel.h"
#include "plat/process.h"
#include "plat/window.h"
#include "shell/command_ids.h"
#include "shell/companion_link.h"

namespace {

using CompanionLink = CompanionFixture;

TEST_F(CompanionLink, TheTutorialStartsTheCompanionRetitledAndToldTheFrame) {
    open_demo_here();
    command(CMD_RUN_TUTORIAL);
    plat::testing::process_pending();
    const plat::Hwnd window = companion_window();
    ASSERT_NE(window, 0u);
    EXPECT_EQ(plat::get_window_text(window), "VOSKA Tutorial");
    EXPECT_EQ(log(), "1566/1/" + std::to_string(frame() & 0xFFFF) + " ");
    EXPECT_TRUE(view().companion_running());
    // The tutorial starts without a session of its own.
    EXPECT_FALSE(view().session_open());
}

TEST_F(CompanionLink, TheProgramQueryIsAnsweredOne) {
    start_app();
    EXPECT_EQ(plat::send_message(frame(), MSG_PROGRAM_QUERY, 0, 0), 1);
}

TEST_F(CompanionLink, CommandsWithoutAKnownCompanionDoNothing) {
    start_app();
    EXPECT_EQ(plat::send_message(frame(), MSG_COMPANION_COMMAND, COMPANION_EXECUTE, 0), 0);
}

TEST_F(CompanionLink, ClosingTheCurrentWindowWithNoDialogAnswersAtOnce) {
    open_demo_here();
    command(CMD_RUN_TUTORIAL);
    plat::testing::process_pending();
    ASSERT_NE(companion_window(), 0u);
    hand_over(HANDED_CLOSE_WINDOW, "");
    EXPECT_NE(log().find("1566/3/16 "), std::string::npos) << log();
}

TEST_F(CompanionLink, OtherCodesAreIgnoredWithoutAnAnswer) {
    open_demo_here();
    command(CMD_RUN_TUTORIAL);
    plat::testing::process_pending();
    ASSERT_NE(companion_window(), 0u);
    hand_over(5, "");
    EXPECT_EQ(log().find("1566/3/"), std::string::npos) << log();
}

TEST_F(CompanionLink, OpeningAScenarioStartsItsSessionAndAnswers) {
    open_demo_here();
    command(CMD_CLOSE_SESSION);
    plat::testing::process_pending();
    ASSERT_FALSE(view().session_open());
    ASSERT_NE(start_companion(frame(), "VOSKA Tutorial", ""), 0u);
    hand_over(HANDED_OPEN_SCENARIO, demo_path());
    EXPECT_TRUE(view().session_open());
    EXPECT_NE(log().find("1566/3/1 "), std::string::npos) << log();
}

TEST_F(CompanionLink, TheFinishEndsTheSessionAndForgetsTheCompanion) {
    open_demo_with_companion();
    plat::send_message(companion_window(), standin::kFinish, 0, 0);
    plat::testing::process_pending();
    EXPECT_FALSE(view().session_open());
    EXPECT_EQ(companion_window(), 0u);
    EXPECT_FALSE(view().companion_running());
}

// The stand-in posts 1567 (`what`) over the block written here and leaves the channel; the
// program sees it leave before it takes the post from its queue, as happens when the companion
// closes at once after its finish (the remote calls below serve the channel, never the queue).
void post_then_leave(plat::WParam what, int16_t code, const std::string& text) {
    std::string block(HANDOVER_BLOCK_BYTES, '\0');
    block[0] = static_cast<char>(code & 0xFF);
    block[1] = static_cast<char>((code >> 8) & 0xFF);
    block.replace(2, text.size(), text);
    std::ofstream(HANDOVER_FILE, std::ios::binary) << block;
    const plat::Hwnd window = companion_window();
    plat::send_message(window, standin::kPostRaw, what, 0);
    plat::post_message(window, plat::WM_QUIT, 0, 0);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (plat::peer_connected() && std::chrono::steady_clock::now() < limit) plat::get_window_text(window);
}

TEST_F(CompanionLink, TheFinishOfACompanionThatHasLeftSinceStillEndsTheGuidedRun) {
    open_demo_with_companion();
    post_then_leave(COMPANION_FINISHED, 18, "guide1.cmd");
    ASSERT_FALSE(plat::peer_connected());
    EXPECT_TRUE(view().session_open());
    plat::testing::process_pending();
    EXPECT_FALSE(view().session_open());
    EXPECT_FALSE(view().companion_running());
    EXPECT_EQ(companion_window(), 0u);
    // Forgotten: a later post does nothing.
    EXPECT_EQ(plat::send_message(frame(), MSG_COMPANION_COMMAND, COMPANION_FINISHED, 0), 0);
}

TEST_F(CompanionLink, ABlockHandedOverByACompanionThatHasLeftIsNotCarriedOut) {
    open_demo_with_companion();
    command(CMD_CLOSE_SESSION);
    plat::testing::process_pending();
    ASSERT_FALSE(view().session_open());
    post_then_leave(COMPANION_EXECUTE, HANDED_OPEN_SCENARIO, demo_path());
    ASSERT_FALSE(plat::peer_connected());
    plat::testing::process_pending();
    EXPECT_FALSE(view().session_open());
    EXPECT_TRUE(view().companion_running());
}

TEST(CompanionHandOver, OnlyAWholeBlockIsRead) {
    const std::string path = "handover_" + std::to_string(::getpid()) + ".tmp";
    const struct {
        size_t size;
        bool read;
    } cases[] = {{1044, true}, {1043, false}, {1045, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::string bytes(c.size, 'x');
        if (c.size >= 2) bytes[0] = 13, bytes[1] = 0;
        std::ofstream(path, std::ios::binary) << bytes;
        CommandBlock block;
        EXPECT_EQ(read_companion_command(block, path), c.read);
        // The last byte ends a text without a terminator.
        if (c.read) {
            EXPECT_EQ(block.text.size(), 1041u);
            EXPECT_EQ(block.code, 13);
        }
    }
    std::filesystem::remove(path);
    CommandBlock block;
    EXPECT_FALSE(read_companion_command(block, path));
}

bool box_shown(const std::string& text, const std::string& caption) {
    for (const plat::testing::ShownMessageBox& box : plat::testing::shown_message_boxes())
        if (box.text == text && box.caption == caption) return true;
    return false;
}

// A companion that cannot be started: each command that starts one shows its own box and the
// view goes on without a companion.
TEST_F(CompanionLink, AFailedStartShowsTheCommandsBox) {
    companion_testing::set_companion_program("no_such_companion");
    plat::testing::set_program_start_timeout(200);
    write_file("guide1.cmd", "Title Guided run\n");
    // The Decisions browser needs a session; the tutorial ends it.
    const struct {
        uint32_t command;
        const char* text;
        const char* caption;
    } cases[] = {
        {CMD_DECISIONS_CENTER, "Unable to load Decisions screen", "Decisions"},
        {CMD_RUN_TUTORIAL, "Unable to load VOSKA Tutrial", "VOSKA Tutorial"},
    };
    open_demo_here();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        plat::testing::clear_shown_message_boxes();
        command(c.command);
        plat::testing::process_pending();
        EXPECT_TRUE(box_shown(c.text, c.caption));
        EXPECT_EQ(companion_window(), 0u);
        EXPECT_FALSE(view().companion_running());
    }
    plat::testing::set_program_start_timeout(10000);
}

// The Decisions browser already open is shown again; no second companion starts.
TEST_F(CompanionLink, AnOpenDecisionsBrowserIsShownInsteadOfASecondStart) {
    open_demo_here();
    const plat::Hwnd browser = start_companion(frame(), "Decisions", "");
    ASSERT_NE(browser, 0u);
    plat::testing::clear_shown_message_boxes();
    command(CMD_DECISIONS_CENTER);
    plat::testing::process_pending();
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
    EXPECT_EQ(companion_window(), browser);
    EXPECT_NE(log().find("shown "), std::string::npos) << log();
    // The browser leaves the running flag and the session alone.
    EXPECT_FALSE(view().companion_running());
    EXPECT_TRUE(view().session_open());
}

// One companion at a time: while one is joined, a second start fails with its box.
TEST_F(CompanionLink, ASecondStartWhileOneRunsFails) {
    open_demo_with_companion();
    const plat::Hwnd first = companion_window();
    plat::testing::set_program_start_timeout(500);
    plat::testing::clear_shown_message_boxes();
    command(CMD_RUN_TUTORIAL);
    plat::testing::process_pending();
    plat::testing::set_program_start_timeout(10000);
    EXPECT_TRUE(box_shown("Unable to load VOSKA Tutrial", "VOSKA Tutorial"));
    EXPECT_EQ(companion_window(), first);
}

// The program's quit ends the companion: it leaves the channel and is forgotten.
TEST_F(CompanionLink, TheProgramsCloseQuitsTheCompanion) {
    open_demo_with_companion();
    plat::testing::queue_message_box_answer(plat::IDYES);
    command(CMD_EXIT);
    plat::testing::process_pending();
    EXPECT_EQ(companion_window(), 0u);
    EXPECT_TRUE(wait_for_departure());
}

TEST_F(CompanionLink, QuitCompanionEndsTheStandIn) {
    open_demo_with_companion();
    quit_companion();
    EXPECT_EQ(companion_window(), 0u);
    EXPECT_TRUE(wait_for_departure());
    // With none known, a late 1567 does nothing.
    EXPECT_EQ(plat::send_message(frame(), MSG_COMPANION_COMMAND, COMPANION_FINISHED, 0), 0);
    EXPECT_TRUE(view().session_open());
}

// A block file that is missing, short or long is reported and not answered: the companion
// waits.
TEST_F(CompanionLink, AnUnreadableBlockIsReportedAndNotAnswered) {
    open_demo_with_companion();
    for (const size_t size : {size_t{0}, size_t{2}, HANDOVER_BLOCK_BYTES + 1}) {
        SCOPED_TRACE(size);
        if (size == 0) std::filesystem::remove(HANDOVER_FILE);
        else std::ofstream(HANDOVER_FILE, std::ios::binary) << std::string(size, '\x10');
        plat::testing::clear_shown_message_boxes();
        plat::send_message(companion_window(), standin::kPostRaw, COMPANION_EXECUTE, 0);
        plat::testing::process_pending();
        EXPECT_TRUE(box_shown("Unable to read command binary file", view().config().title));
        EXPECT_EQ(log().find("1566/3/"), std::string::npos) << log();
        EXPECT_TRUE(view().session_open());
    }
}

// The script's end arriving while a department's dialog waits: the dialog closes, the session
// ends once its loop has unwound (the sanitizers see any use of the freed department), and the
// companion is forgotten.
TEST_F(CompanionLink, TheFinishUnderADepartmentsDialogEndsTheSessionAfterIt) {
    open_demo_with_companion();
    command(CMD_FINANCE);
    bool dialog_seen = false;
    bool session_open_inside = false;
    TickWindow ticks;
    ticks.start([&](int tick) {
        if (tick > 300) return true;
        if (view().dialogs().empty()) return false;
        dialog_seen = true;
        plat::send_message(companion_window(), standin::kFinish, 0, 0);
        session_open_inside = view().session_open();
        return true;
    });
    command(308);  // Finance's global performance measures
    plat::testing::process_pending();
    EXPECT_TRUE(dialog_seen);
    EXPECT_TRUE(session_open_inside);
    EXPECT_FALSE(view().session_open());
    EXPECT_TRUE(view().dialogs().empty());
    EXPECT_EQ(companion_window(), 0u);
    EXPECT_FALSE(view().companion_running());
}

// While a companion is known the run's end shows no box: the companion plays it.
TEST_F(CompanionLink, NoSimulationOverBoxWhileACompanionIsKnown) {
    open_demo_here();
    ASSERT_NE(start_companion(frame(), "Decisions", ""), 0u);
    plat::testing::clear_shown_message_boxes();
    view().SimulationEnded();
    EXPECT_FALSE(box_shown("Simulation over!", view().config().title));
    quit_companion();
    ASSERT_TRUE(wait_for_departure());
    view().SimulationEnded();
    EXPECT_TRUE(box_shown("Simulation over!", view().config().title));
}

}  // namespace
