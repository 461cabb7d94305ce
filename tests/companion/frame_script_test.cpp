// Script mode in the window: start, Continue and its keys, the hand-over queue, the exit block
// and the end of the program.
#include "patience.h"
#include "companion/display_text.h"
#include "companion/tutix_app.h"
#include "frame_fixture.h"
#include "plat/input.h"
#include "plat/menu.h"
#include <unistd.h>
#include <functional>
#include "plat/clock.h"
#include "program_icon_check.h"

using namespace companiontest;
using namespace tutix;

namespace {

// Serves the queue and the timers until `condition` holds, at most `ms` milliseconds.
bool served_within(uint32_t ms, const std::function<bool()>& condition) {
    // The limit that counts is what patience_ms returns, not the number the caller wrote.
    ms = patience_ms(ms);
    const uint32_t start = plat::tick_count();
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    while (!condition() && plat::tick_count() - start < ms) {
        plat::testing::process_pending();
        usleep(5000);
    }
    // Asked once more because the last round may have fulfilled it just as time ran out. The
    // condition can therefore run many times and should have no side effects.
    return condition();
}

// Expected file contents come from the program's own encoder, so these tests check which block is
// handed over, not the byte layout.
std::string record(int16_t code, const std::string& text) {
    const auto bytes = encode_block(CommandBlock{code, text});
    return std::string(bytes.begin(), bytes.end());
}

// The blocks count from 0: One, Two, Delay, Three. The test walks through them by click, then by
// key, and ends with Alt+E.
TEST_F(FrameTest, ContinueAndAltCPlayTheNextCommandAltCAlsoWhileContinueIsDisabled) {
    folder.put("tour.cmd", "[ConfirmText]\nOne\n[ConfirmText]\nTwo\n[Delay]\n0\n[ShowText]\nThree\n");
    plat::testing::set_desktop_rect(plat::Rect{0, 0, 800, 600});  // the input goes where the offscreen screen is
    CTutixApp app("tour.cmd");
    ASSERT_TRUE(app.init_instance());
    const plat::Hwnd h = app.frame()->hwnd();
    const plat::Hwnd continue_button = plat::get_dlg_item(h, ID_CONTINUE_BUTTON);
    // Only the low 16 bits of the simulator's window handle travel in the message.
    plat::send_message(h, WM_TUTOR_STEP, TUTOR_START, sim.frame.hwnd() & 0xFFFF);
    EXPECT_EQ(app.frame()->display_text(), "One\r\n");
    EXPECT_TRUE(plat::is_window_enabled(continue_button));

    // Key presses go to the active window, so the companion has to be active before Alt+C is
    // tried.
    plat::set_active_window(h);
    plat::testing::click(continue_button, plat::Point{40, 11});
    plat::testing::process_pending();
    EXPECT_EQ(app.frame()->display_text(), "Two\r\n");
    EXPECT_TRUE(plat::is_window_enabled(continue_button)) << "Two waits for Continue again";
    // With the button disabled, the next step can only come from the key's own route.
    plat::enable_window(continue_button, false);
    plat::testing::key_press('C', plat::testing::MOD_ALT);
    plat::testing::process_pending();
    // Delay is block 2, and a delay of 0 leaves the player stopped there until the next Alt+C
    // moves on to Three.
    EXPECT_EQ(app.frame()->player().current_index(), 2) << "Alt+C with Continue disabled; then Delay 0 stops";
    EXPECT_EQ(app.frame()->player().state(), ScriptPlayer::State::stopped);
    plat::testing::key_press('C', plat::testing::MOD_ALT);
    plat::testing::process_pending();
    EXPECT_EQ(app.frame()->display_text(), "Three\r\n");
    plat::testing::key_press('E', plat::testing::MOD_ALT);
    plat::testing::process_pending();
    EXPECT_FALSE(plat::is_window(h)) << "Alt+E ends it";
    EXPECT_EQ(plat::app_title(), "Tutix Windows Application");
    EXPECT_TRUE(plat::load_menu(IDR_MAINFRAME) != 0 && plat::load_menu(IDR_SCRIPT_MENU) != 0);
}

TEST_F(FrameTest, TheFrameShowsTheCompanionsIcon) {
    folder.put("tour.cmd", "[ShowText]\nOne\n");
    // The application has its own frame here. The fixture's `frame` stays null and TearDown has
    // nothing to reset, so the test destroys the window itself.
    CTutixApp app("tour.cmd");
    ASSERT_TRUE(app.init_instance());
    EXPECT_EQ(icon_differs_from_bitmap(app.frame()->hwnd(), IDR_MAINFRAME), "");
    plat::destroy_window(app.frame()->hwnd());
}

TEST_F(FrameTest, BoxesWithoutACaptionCarryTheCompanionsName) {
    folder.put("odd.cmd", "[Jump]\n");
    CTutixApp app("odd.cmd");
    // An unknown command does not keep the program from starting: init_instance succeeds and one
    // box reports the name.
    ASSERT_TRUE(app.init_instance());
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "Unknown command found in commands file: Jump");
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "Tutix Windows Application");
    plat::destroy_window(app.frame()->hwnd());
}

TEST_F(FrameTest, AScriptWithAValueThePlayerCannotUseIsRefusedWithItsBlockNamed) {
    const std::string path = std::string(VOSK_FIXTURES) + "/companion/wizard_off_screen.cmd";
    CTutixApp app(path);
    // Refusing a script is not a failed start either. The window opens with no blocks, and the box
    // gives the path, the block, the item, the value found and the accepted range.
    ASSERT_TRUE(app.init_instance());
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text,
              "The wizard commands file is refused: '" + path +
                  "', block 3 (PositionWizard): item 1 (x) is 2147483647, not -1 or 0 to 1000");
    // Nothing of it is played.
    EXPECT_TRUE(app.frame()->script().blocks.empty());
    plat::destroy_window(app.frame()->hwnd());
}

TEST_F(FrameTest, AQuitEndsTheProgramWithThePointerFreedAndNothingHandedOver) {
    folder.put("tour.cmd", "[ConfirmText]\nOne\n");
    CTutixApp app("tour.cmd");
    ASSERT_TRUE(app.init_instance());
    plat::send_message(app.frame()->hwnd(), WM_TUTOR_STEP, TUTOR_START, sim.frame.hwnd() & 0xFFFF);
    // Forgets what the start did to the pointer, so the list checked below holds only the calls
    // made while ending.
    plat::testing::clear_clip_cursor();
    // Posted before run(), so the message loop finds the quit waiting and returns without a user's
    // action.
    plat::post_quit_message(0);
    app.run();
    // The rectangle is the whole desktop set in SetUp, which leaves the pointer free to go
    // anywhere.
    EXPECT_EQ(plat::testing::clip_cursor_calls(), (std::vector<plat::Rect>{plat::Rect{0, 0, 1024, 768}}));
    // received() serves the queue first, so a message that was posted and not sent would show up
    // here as well.
    EXPECT_TRUE(received().empty());
    plat::destroy_window(app.frame()->hwnd());
    EXPECT_EQ(received().size(), 1u) << "a later destruction still ends the guided run";
}

// Only a DoOnExit block at the end keeps its code, 18; another last block gives its text under
// code 0, and an empty script gives code 0 with no text. Without TUTOR_START there is no simulator
// to tell, so nothing is sent.
TEST_F(FrameTest, TheExitBlockIsHandedOverWithTutorFinished) {
    const struct {
        const char* what;
        const char* script;
        bool start;
        std::vector<Received> expected;
    } cases[] = {
        {"DoOnExit last", "[ConfirmText]\nHi\n[DoOnExit]\nbye,1\n", true,
         {{WM_TUTOR_COMMAND, TUTOR_FINISHED, 0, record(18, "bye,1")}}},
        {"any other last block goes with code 0", "[ConfirmText]\nHi\n", true,
         {{WM_TUTOR_COMMAND, TUTOR_FINISHED, 0, record(0, "Hi\r\n")}}},
        {"an empty script", "; nothing\n", true, {{WM_TUTOR_COMMAND, TUTOR_FINISHED, 0, record(0, "")}}},
        {"nothing before TUTOR_START", "[ConfirmText]\nHi\n", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One simulator serves all the cases, so its list and the file are cleared, or an earlier
        // case's record could pass for this one's.
        sim.frame.received.clear();
        std::remove(folder.file("WIZBIN.TMP").c_str());
        folder.put("run.cmd", c.script);
        ASSERT_TRUE(open("run.cmd"));
        if (c.start) send_start();
        // Showing text alone hands nothing over; the exit below must be what sends the message.
        EXPECT_TRUE(received().empty());
        plat::send_message(hwnd(), plat::WM_COMMAND, ID_EXIT_BUTTON, 0);
        EXPECT_FALSE(plat::is_window(hwnd()));
        EXPECT_EQ(received(), c.expected);
    }
}

TEST_F(FrameTest, AnExitBlockThatCannotBeWrittenStillEndsTheRun) {
    folder.put("run.cmd", "[ConfirmText]\nHi\n");
    ASSERT_TRUE(open("run.cmd"));
    send_start();
    // Made after the start, so only the write on exit meets the directory.
    std::filesystem::create_directory(folder.file("WIZBIN.TMP"));  // nothing can be written there
    plat::send_message(hwnd(), plat::WM_CLOSE);
    // The finishing message still goes out. Its file bytes are not compared, because the fake
    // frame reads a directory as an empty string.
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(sim.frame.received[0].wparam, TUTOR_FINISHED);
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty()) << "reported on standard error only";
}

// There is one hand-over file, so a second block must not be written until the simulator has
// answered the first. Here code 16 is waiting for its answer while code 17 is held.
TEST_F(FrameTest, AHandOverWaitsWhileAnEarlierOneIsUnanswered) {
    folder.put("run.cmd", "[CloseCurrentWindow]\n[ExecMenu]\n401\n[SimulateSelectCombo]\nOrder,1001,2\n[ShowText]\nend\n");
    ASSERT_TRUE(open("run.cmd"));
    send_start();
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(sim.frame.received[0].hand_over, record(16, ""));
    // The trainee moves on before the simulator has answered.
    plat::send_message(hwnd(), plat::WM_COMMAND, ID_CONTINUE_KEY, 0);  // ExecMenu: posted at once
    // ExecMenu needed no file and could pass the waiting hand-over; this command needs the file,
    // so it joins the queue.
    plat::send_message(hwnd(), plat::WM_COMMAND, ID_CONTINUE_KEY, 0);  // the combo walk: held
    EXPECT_EQ(frame->link().held_count(), 1u);
    ASSERT_EQ(received().size(), 2u);
    EXPECT_EQ(sim.frame.received[1], (Received{plat::WM_COMMAND, 401, 0, ""}));
    EXPECT_EQ(TempFolder::read_path(folder.file("WIZBIN.TMP")), record(16, "")) << "not overwritten";

    // The answer releases the held block at once: the file is rewritten and the third message
    // arrives with code 17.
    plat::send_message(hwnd(), WM_TUTOR_STEP, TUTOR_CONTINUE, 16);
    ASSERT_EQ(received().size(), 3u);
    EXPECT_EQ(sim.frame.received[2], (Received{WM_TUTOR_COMMAND, TUTOR_EXECUTE, 0, record(17, "Order,1001,2")}));
    EXPECT_EQ(frame->link().held_count(), 0u);
}

TEST_F(FrameTest, TheAnswerPlaysOnAfterAQuarterSecondAndASecondAnswerRestartsTheWait) {
    folder.put("run.cmd", "[CloseCurrentWindow]\n[ShowText]\nafter\n");
    ASSERT_TRUE(open("run.cmd"));
    send_start();
    // The block handed over has code 16, yet an answer carrying 99 also lets the script go on.
    plat::send_message(hwnd(), WM_TUTOR_STEP, TUTOR_CONTINUE, 99);
    // Serves what is already due without waiting, so the text must still be empty here; run_until
    // below then lets the timer run out.
    plat::testing::process_pending();
    EXPECT_EQ(frame->display_text(), "") << "not before the 250 ms";
    EXPECT_TRUE(plat::run_until([&] { return frame->display_text() == "after\r\n"; }));
}

// The demo's opening puts up dialogs of the simulator's own before the script's first text: the
// strip says the simulator waits for an answer instead of standing empty with Continue greyed.
TEST_F(FrameTest, TheStripAsksForTheSimulatorsAnswerWhileItHoldsABoxBeforeTheFirstText) {
    // The script's OpenFile block names this file, so it has to be in the current folder.
    folder.put("TOLLMERE.VKB", "[TIME]\n");
    folder.put("run.cmd", "[OpenFile]\nTOLLMERE.VKB\n[ConfirmText]\nWelcome#12#B\n");
    ASSERT_TRUE(open("run.cmd"));
    send_start();
    ASSERT_EQ(received().size(), 1u) << "the demo handed over";
    const plat::Hwnd continue_button = plat::get_dlg_item(hwnd(), ID_CONTINUE_BUTTON);
    // True once the strip asks for the answer, within a second.
    const auto asks_for_answer = [&] {
        return served_within(1000, [&] { return frame->display_text().find("waiting for your answer") != std::string::npos; });
    };
    EXPECT_EQ(frame->display_text(), "");

    // A dialog of the simulator's disables its frame.
    plat::enable_window(sim.frame.hwnd(), false);
    EXPECT_TRUE(asks_for_answer()) << frame->display_text();
    EXPECT_FALSE(plat::is_window_enabled(continue_button)) << "the answer is the simulator's";
    plat::enable_window(sim.frame.hwnd(), true);
    // Enabling the frame again does not clear the request; only the script's first text replaces
    // it.
    EXPECT_TRUE(asks_for_answer()) << "kept until the script speaks";

    plat::send_message(hwnd(), WM_TUTOR_STEP, TUTOR_CONTINUE, 1);
    // display_text returns the raw text with its markup, so "#12#B" is still there.
    ASSERT_TRUE(plat::run_until([&] { return frame->display_text() == "Welcome#12#B\r\n"; }));
    // Once the script has spoken, a box of the simulator's leaves its text alone.
    plat::enable_window(sim.frame.hwnd(), false);
    // Expecting false means waiting out the whole limit, which makes this the slow line of the
    // test.
    EXPECT_FALSE(asks_for_answer());
    EXPECT_EQ(frame->display_text(), "Welcome#12#B\r\n");
    plat::enable_window(sim.frame.hwnd(), true);
}

// A message box of the simulator's holds its input without disabling its frame.
TEST_F(FrameTest, TheStripAsksForTheAnswerToAMessageBoxBeforeTheFirstText) {
    folder.put("TOLLMERE.VKB", "[TIME]\n");
    folder.put("run.cmd", "[OpenFile]\nTOLLMERE.VKB\n[ConfirmText]\nWelcome\n");
    ASSERT_TRUE(open("run.cmd"));
    send_start();
    std::string shown_under_box;
    // The box has to open for real here, so the setting is switched off and put back after the
    // call, before other tests run.
    plat::testing::set_message_boxes_scripted(false);
    // message_box does not return until it is answered, so the strip must be watched from inside
    // this callback. The text is copied first, then Return closes the box; without that key the
    // test would hang.
    plat::testing::when_message_box_opens([&] {
        served_within(1000, [&] { return !frame->display_text().empty(); });
        shown_under_box = frame->display_text();
        plat::testing::press_message_box_key(plat::VK_RETURN);
    });
    plat::message_box(sim.frame.hwnd(), "Select the contracts", "Simulator", plat::MB_OK);
    plat::testing::set_message_boxes_scripted(true);
    EXPECT_NE(shown_under_box.find("waiting for your answer"), std::string::npos) << shown_under_box;
}

// ---- The display text ---------------------------------------------------------------------

TEST_F(FrameTest, StyledLinesAdvanceByTheirMeasuredHeights) {
    const plat::Hdc dc = plat::create_compatible_dc(0);
    // CR and LF each end a line, so the two styled lines come back as four, with empty ones at
    // index 1 and 3.
    const auto drawn = draw_display_text(dc, "Word#12#B\r\nWord#C-9\r\n");
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].y, 10);
    EXPECT_TRUE(drawn[0].styled.bold);
    EXPECT_EQ(drawn[1].styled.points, 9) << "the empty line CR LF adds, in the default 9-point font";
    // Each line starts where the one before it ends, beginning at 10, so a change in font height
    // moves everything below it.
    EXPECT_EQ(drawn[1].y, 10 + drawn[0].height);
    EXPECT_EQ(drawn[2].y, drawn[1].y + drawn[1].height);
    EXPECT_EQ(drawn[2].styled.color, plat::rgb(0, 0, 255));
    EXPECT_GT(drawn[0].height, drawn[1].height) << "12 points over 9";
    EXPECT_EQ(drawn[1].height, drawn[3].height) << "empty lines measure the cell height";
    const auto zero = draw_display_text(dc, "Word#");
    EXPECT_EQ(zero[0].styled.points, 0);
    EXPECT_GT(zero[0].height, 0) << "the platform's default height";
    plat::delete_dc(dc);
}

TEST_F(FrameTest, TheTutorialsFirstTextAsItShows) {
    folder.put("TUTIX.CMD", TempFolder::read_path(std::string(VOSK_DATA) + "/TUTIX.CMD"));
    folder.put("TOLLMERE.VKB", "[TIME]\n");
    ASSERT_TRUE(open("TUTIX.CMD"));
    send_start();
    ASSERT_EQ(received().size(), 1u) << "the demo handed over first";
    plat::send_message(hwnd(), WM_TUTOR_STEP, TUTOR_CONTINUE, 1);
    ASSERT_TRUE(plat::run_until([&] { return !frame->display_text().empty(); }));
    // The title takes 28 characters, and the last two are the start of its first markup option.
    EXPECT_EQ(frame->display_text().substr(0, 30), "Welcome to Tollmere Lighting#1");
    // The picture goes to the system's temporary folder, not the test's own, so it can be looked
    // at after the run.
    ASSERT_TRUE(plat::save_window_png(hwnd(), png_path("tutix_strip_text.png").c_str()));
    EXPECT_EQ(pixel(8, 8), plat::rgb(255, 255, 128)) << "the text leaves the panel's corner";
    EXPECT_EQ(pixel(8, 60), plat::rgb(255, 255, 128));
    // The title in navy, drawn from (10, 10).
    const plat::Hbitmap shot = plat::capture_client_bitmap(hwnd());
    const plat::Hdc dc = plat::create_compatible_dc(0);
    const plat::Hgdiobj old = plat::select_object(dc, shot);
    bool navy = false;
    for (int x = 10; x < 200 && !navy; ++x) {
        // One pixel of exactly this colour is enough, and both loops stop at it; blended edge
        // pixels would not match.
        for (int y = 10; y < 30 && !navy; ++y) navy = plat::get_pixel(dc, x, y) == plat::rgb(0, 0, 128);
    }
    // The old bitmap goes back first, because a bitmap should not be deleted while it is selected
    // into a device context.
    plat::select_object(dc, old);
    plat::delete_dc(dc);
    plat::delete_object(shot);
    EXPECT_TRUE(navy);
}

}  // namespace

namespace {

// A space inside the argument does not split it. The UTF-8 pair C3 A9 becomes the single byte E9,
// and a call with no argument gives an empty tail.
TEST(CommandTail, TheArgumentIsTakenWholeInTheProgramsEncoding) {
    char program[] = "Tutix32";
    char plain[] = "guide1.cmd";
    char spaced[] = "my guides/caf\xC3\xA9 run.cmd";
    char* none[] = {program, nullptr};
    char* one[] = {program, plain, nullptr};
    char* utf8[] = {program, spaced, nullptr};
    EXPECT_EQ(tutix::command_tail(1, none), "");
    EXPECT_EQ(tutix::command_tail(2, one), "guide1.cmd");
    EXPECT_EQ(tutix::command_tail(2, utf8), "my guides/caf\xE9 run.cmd");
}

}  // namespace
