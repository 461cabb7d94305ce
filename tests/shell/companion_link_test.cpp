// The simulator's side of the companion link, against a stand-in companion that logs what it
// receives and hands blocks over as the test asks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app_session_fixture.h"
#include "companion_standin/standin_protocol.h"
#include "plat/channel.h"
#include "plat/process.h"
#include "plat/window.h"
#include "shell/command_ids.h"
#include "shell/companion_link.h"

namespace {

class CompanionLink : public AppSessionFixture {
protected:
    void SetUp() override {
        AppSessionFixture::SetUp();
        companion_testing::set_companion_program(standin::kProgram);
    }
    void TearDown() override {
        quit_companion();
        AppSessionFixture::TearDown();
        // The stand-in leaves once it has processed its quit; with the application gone no
        // box of it can open meanwhile.
        for (int i = 0; i < 200 && plat::peer_connected(); ++i) {
            plat::testing::process_pending();
            usleep(10000);
        }
        companion_testing::set_companion_program("");
        std::filesystem::remove(HANDOVER_FILE);
    }
    std::string log() { return plat::get_window_text(plat::find_window(standin::kLogClass, nullptr)); }
    void hand_over(int16_t code, const std::string& text) {
        plat::set_window_text(plat::find_window(nullptr, standin::kBlockTitle), text.c_str());
        plat::send_message(companion_window(), standin::kHandOver, static_cast<plat::WParam>(code), 0);
        plat::testing::process_pending();
    }

    plat::testing::SystemProgram m_standin{standin::kProgram};
};

TEST_F(CompanionLink, TheTutorialStartsTheCompanionRetitledAndToldTheFrame) {
    open_demo();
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
    open_demo();
    command(CMD_RUN_TUTORIAL);
    plat::testing::process_pending();
    ASSERT_NE(companion_window(), 0u);
    hand_over(HANDED_CLOSE_WINDOW, "");
    EXPECT_NE(log().find("1566/3/16 "), std::string::npos) << log();
}

TEST_F(CompanionLink, OtherCodesAreIgnoredWithoutAnAnswer) {
    open_demo();
    command(CMD_RUN_TUTORIAL);
    plat::testing::process_pending();
    ASSERT_NE(companion_window(), 0u);
    hand_over(5, "");
    EXPECT_EQ(log().find("1566/3/"), std::string::npos) << log();
}

TEST_F(CompanionLink, OpeningAScenarioStartsItsSessionAndAnswers) {
    open_demo();
    command(CMD_CLOSE_SESSION);
    plat::testing::process_pending();
    ASSERT_FALSE(view().session_open());
    ASSERT_NE(start_companion(frame(), "VOSKA Tutorial", ""), 0u);
    hand_over(HANDED_OPEN_SCENARIO, kDemo);
    EXPECT_TRUE(view().session_open());
    EXPECT_NE(log().find("1566/3/1 "), std::string::npos) << log();
}

TEST_F(CompanionLink, TheFinishEndsTheSessionAndForgetsTheCompanion) {
    open_demo();
    ASSERT_NE(start_companion(frame(), "VOSKA Tutorial", ""), 0u);
    view().set_companion_running(true);
    plat::send_message(companion_window(), standin::kFinish, 0, 0);
    plat::testing::process_pending();
    EXPECT_FALSE(view().session_open());
    EXPECT_EQ(companion_window(), 0u);
    EXPECT_FALSE(view().companion_running());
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

}  // namespace
