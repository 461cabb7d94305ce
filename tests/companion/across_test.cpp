// Tutix32 itself, started beside this program as the simulator starts it, on the channel
// between the two: the fake simulator sends TUTOR_START, records the companion's posts and the
// hand-over file, answers, and sees its dialog driven.
#include "decision_menu_fixture.h"
#include "frame_fixture.h"
#include "plat/channel.h"
#include "plat/clock.h"
#include "plat/process.h"

using namespace companiontest;
using namespace tutix;

namespace {

// Gives the whole encoded block, padding included, so that a comparison covers each byte handed
// over and not just the code and text.
std::string record(int16_t code, const std::string& text) {
    const auto bytes = encode_block(CommandBlock{code, text});
    return std::string(bytes.begin(), bytes.end());
}

class AcrossTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        plat::set_timer(sim.frame.hwnd(), 99, 20);  // wakes the loop while the other program works
    }
    // A companion still running after a failed test is told to quit, and its end is awaited before
    // the base class takes down what the two programs share. If it does not end in time, the
    // teardown goes on regardless.
    void TearDown() override {
        if (plat::peer_connected() && companion) plat::post_message(companion, plat::WM_QUIT, 0, 0);
        eventually([] { return !plat::peer_connected(); });
        FrameTest::TearDown();
    }

    // Serves this program until `done` holds; false after 20 seconds.
    bool eventually(const std::function<bool()>& done) {
        const uint32_t start = plat::tick_count();
        // The loop ends on success or on time running out, so done() is asked once more to tell
        // the two apart.
        return plat::run_until([&] { return done() || plat::tick_count() - start > 20000; }) && done();
    }
    bool start_companion(const char* tail) {
        if (!plat::start_program("TUTIX32.EXE", tail)) return false;
        // The window is looked up by the title it has at its start, so this must come before a
        // test renames it.
        companion = plat::find_window(nullptr, "App Tutorial");
        return companion != 0;
    }
    // The count runs from the start of the test, since nothing here clears the list: got(3) means
    // two earlier posts and one more.
    bool got(size_t n) {
        return eventually([&] { return sim.frame.received.size() >= n; });
    }

    plat::Hwnd companion = 0;
};

// Plays one script through both programs. Closing the current window is handed to the simulator as
// a block of code 16, while the edit, check box, list and button are driven directly in its dialog
// and the menu command arrives as a plain WM_COMMAND.
TEST_F(AcrossTest, AScriptDrivesTheSimulatorAndExitEndsTheGuidedRun) {
    folder.put("guide.cmd",
               "[CloseCurrentWindow]\n[SetEditText]\nOrder,1003,25\n[CheckButton]\nOrder,1010,1\n"
               "[SelectList]\nOrder,1020,2\n[CLickButton]\nOrder,1\n[ExecMenu]\n32771\n[ConfirmText]\nDone\n"
               "[DoOnExit]\nbye\n");
    ASSERT_TRUE(start_companion("guide.cmd"));
    EXPECT_EQ((companion & 0xFFFF) >= 0x8001, true) << "the other program's window";
    plat::set_window_text(companion, "VOSKA Tutorial");
    EXPECT_EQ(plat::get_window_text(companion), "VOSKA Tutorial");
    // The message carries the low 16 bits of the simulator's window handle.
    EXPECT_EQ(plat::send_message(companion, WM_TUTOR_STEP, TUTOR_START, sim.frame.hwnd() & 0xFFFF), 0);

    ASSERT_TRUE(got(1));
    EXPECT_EQ(sim.frame.received[0], (Received{WM_TUTOR_COMMAND, TUTOR_EXECUTE, 0, record(16, "")}));
    plat::post_message(companion, WM_TUTOR_STEP, TUTOR_CONTINUE, 16);
    ASSERT_TRUE(got(2));
    EXPECT_EQ(sim.frame.received[1], (Received{plat::WM_COMMAND, 32771, 0, ""}));
    // The script sets these controls before its ExecMenu step, so once the menu command has
    // arrived their values can be read at once.
    EXPECT_EQ(plat::get_window_text(sim.control(kQuantityEdit)), "25");
    EXPECT_EQ(plat::send_message(sim.control(kRushCheck), plat::BM_GETCHECK), plat::BST_CHECKED);
    EXPECT_EQ(plat::send_message(sim.control(kMachineList), plat::LB_GETCURSEL), 2);
    // The button's command is waited for separately, as its arrival is not implied by the menu
    // command's.
    ASSERT_TRUE(eventually([&] { return !sim.order.commands.empty() && plat::loword(sim.order.commands.back()) == 1; }));

    plat::post_message(companion, plat::WM_COMMAND, ID_EXIT_BUTTON, 0);
    ASSERT_TRUE(got(3));
    // The text under DoOnExit travels with the final post as a block of code 18.
    EXPECT_EQ(sim.frame.received[2], (Received{WM_TUTOR_COMMAND, TUTOR_FINISHED, 0, record(18, "bye")}));
    EXPECT_TRUE(eventually([] { return !plat::peer_connected(); })) << "the companion ends with its window";
}

// Without a DoOnExit step the final post still carries a block, with code 0 and no text.
TEST_F(AcrossTest, AnEmptyScriptStillOpensTheWindowAndExitEndsTheGuidedRunWithAZeroBlock) {
    folder.put("empty.cmd", "; nothing to play\n\n");
    ASSERT_TRUE(start_companion("empty.cmd"));
    plat::send_message(companion, WM_TUTOR_STEP, TUTOR_START, sim.frame.hwnd() & 0xFFFF);
    plat::post_message(companion, plat::WM_COMMAND, ID_EXIT_KEY, 0);
    ASSERT_TRUE(got(1));
    EXPECT_EQ(sim.frame.received[0], (Received{WM_TUTOR_COMMAND, TUTOR_FINISHED, 0, record(0, "")}));
}

// The script stands at a ConfirmText when the quit arrives. Ending the message loop this way must
// not produce the TUTOR_FINISHED post that the exit button gives.
TEST_F(AcrossTest, AQuitEndsTheCompanionSilently) {
    folder.put("guide.cmd", "[ConfirmText]\nWaiting\n");
    ASSERT_TRUE(start_companion("guide.cmd"));
    plat::send_message(companion, WM_TUTOR_STEP, TUTOR_START, sim.frame.hwnd() & 0xFFFF);
    plat::post_message(companion, plat::WM_QUIT, 0, 0);
    EXPECT_TRUE(eventually([] { return !plat::peer_connected(); }));
    EXPECT_TRUE(sim.frame.received.empty());
}

// An empty command line opens the browser instead of a script. Its exit key ends the program
// without the TUTOR_FINISHED post that a script's exit sends.
TEST_F(AcrossTest, TheBrowserReadsTheMenuFileAndClosingItSendsNothing) {
    folder.put("voskdec.mnu", decision_menu_bytes(sample_departments(), "Fermer"));
    ASSERT_TRUE(start_companion(""));
    plat::send_message(companion, WM_TUTOR_STEP, TUTOR_START, sim.frame.hwnd() & 0xFFFF);
    const plat::Hwnd tree = plat::get_dlg_item(companion, ID_DECISION_TREE);
    ASSERT_NE(tree, 0u);
    EXPECT_EQ(plat::get_window_text(plat::get_dlg_item(companion, ID_EXIT_BUTTON)), "Fermer");
    plat::post_message(companion, plat::WM_COMMAND, ID_EXIT_KEY, 0);
    EXPECT_TRUE(eventually([] { return !plat::peer_connected(); }));
    EXPECT_TRUE(sim.frame.received.empty()) << "closing the browser sends nothing";
}

}  // namespace
