// The player's state machine, one case per command code, against the fake simulator in this
// program; the companion's own window is a recording host.
#include <gtest/gtest.h>
#include "companion/script_file.h"
#include "companion/script_player.h"
#include "fake_simulator.h"
#include "plat/app.h"
#include "plat/clock.h"
#include "plat/menu.h"
#include "plat/msgbox.h"

using namespace tutix;
using namespace companiontest;
using State = ScriptPlayer::State;

namespace {

// Writes every call of the player into one list, so tests can check the order of different calls
// as well as their values. No time runs here: set_step_timer() only notes the milliseconds, and a
// test calls play_next() itself where the timer would fire.
class RecordingHost : public PlayerHost {
public:
    void set_display_text(const std::string& text) override { events.push_back("text:" + text); }
    void enable_continue() override { events.push_back("continue on"); }
    void set_step_timer(uint32_t ms) override {
        // Keeps the latest value only; the 0 that a start sets stays here until a step asks for a
        // wait.
        timer = ms;
        events.push_back("timer:" + std::to_string(ms));
    }
    void place_for_confirm_continue() override { events.push_back("confirm place"); }
    void position_wizard(int32_t x, int32_t y) override {
        events.push_back("position:" + std::to_string(x) + "," + std::to_string(y));
    }
    std::vector<std::string> events;
    uint32_t timer = 0;
};

// Joins a real player and a real hand-over link to a fake simulator and the recording host. A test
// loads a script, calls start() and then reads the host's events, the boxes and the messages the
// fake frame received.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override { plat::testing::clear_shown_message_boxes(); }
    void TearDown() override {
        // Posts still queued go now, while their window lives: its slot is the next test's.
        plat::testing::process_pending();
        plat::testing::clear_shown_message_boxes();
    }

    // Only the blocks are passed on; the exit block that parsing set apart is dropped, so a
    // DoOnExit in last place would never be seen here.
    void load(const std::string& script_text) { player.set_blocks(parse_script(script_text, false).blocks); }
    // The player gets only the low 16 bits of the handle and must still reach the frame with them.
    void start() { player.start(static_cast<plat::Hwnd>(sim.frame.hwnd() & 0xFFFF)); }
    // Posted messages arrive only when the queue runs, so it is emptied first. After one call
    // sim.frame.received can be read directly.
    std::vector<Received>& received() {
        plat::testing::process_pending();
        return sim.frame.received;
    }
    std::vector<std::string> boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : plat::testing::shown_message_boxes()) texts.push_back(box.caption + ": " + box.text);
        return texts;
    }
    // The bytes a block should have in the hand-over file, to compare with what the fake frame
    // took in with the message.
    std::string block_bytes(int16_t code, const std::string& text) const {
        const auto bytes = encode_block(CommandBlock{code, text});
        return std::string(bytes.begin(), bytes.end());
    }

    // The order of these members matters: the simulator and the link are built from the folder,
    // and the player holds on to the host and the link, so each must exist before its user and
    // outlive it.
    TempFolder folder;
    FakeSimulator sim{folder};
    RecordingHost host;
    HandOverLink link{folder.file("WIZBIN.TMP")};
    ScriptPlayer player{host, link};
};

// Before the start play_next() does nothing and the index is -1. A start first stops the timer,
// then ShowText plays straight on while ConfirmText turns Continue on and waits, so the index ends
// at 1. Starting again goes back to the first block and gives the same four events.
TEST_F(PlayerTest, NothingPlaysBeforeTheStartAndASecondStartPlaysAgain) {
    load("[ShowText]\nHello\n[ConfirmText]\nGo on\n");
    player.play_next();
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(player.current_index(), -1);
    start();
    EXPECT_EQ(host.events, (std::vector<std::string>{"timer:0", "text:Hello\r\n", "text:Go on\r\n", "continue on"}));
    EXPECT_EQ(player.state(), State::trainee);
    EXPECT_EQ(player.current_index(), 1);
    host.events.clear();
    start();
    EXPECT_EQ(host.events, (std::vector<std::string>{"timer:0", "text:Hello\r\n", "text:Go on\r\n", "continue on"}));
}

TEST_F(PlayerTest, HandedOverCodesWriteTheFileBeforeTheirPostAndWaitForTheAnswer) {
    // The file must exist, as OpenFile stops with a box when it does not.
    const std::string scenario = folder.put("TOLLMERE.VKB", "[TIME]\n");
    const struct {
        const char* what;
        std::string script;
        int16_t code;
        std::string text;
    } cases[] = {
        {"OpenFile", "[OpenFile]\n" + scenario + "\n", 1, scenario},
        {"SimulateExecMenu", "[SimulateExecMenu]\n2,60,\n30,3\n", 13, "2,60,30,3"},
        {"CloseCurrentWindow", "[CloseCurrentWindow]\n", 16, ""},
        {"SimulateSelectCombo", "[SimulateSelectCombo]\nOrder,1001,2\n", 17, "Order,1001,2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim.frame.received.clear();
        // A new link and player for each case, so that an answer still awaited from the case
        // before cannot play a part.
        HandOverLink fresh(folder.file("WIZBIN.TMP"));
        ScriptPlayer p(host, fresh);
        p.set_blocks(parse_script(c.script + "[ShowText]\nafter\n", false).blocks);
        p.start(sim.frame.hwnd() & 0xFFFF);
        // The player stays on block 0 until the simulator answers; the ShowText after it has not
        // been played.
        EXPECT_EQ(p.state(), State::simulator);
        EXPECT_EQ(p.current_index(), 0);
        ASSERT_EQ(received().size(), 1u);
        // The frame holds the block's bytes along with the message, so the file was complete by
        // the time the message was handled.
        EXPECT_EQ(sim.frame.received[0], (Received{WM_TUTOR_COMMAND, TUTOR_EXECUTE, 0, block_bytes(c.code, c.text)}));
        EXPECT_TRUE(fresh.awaiting_answer());
    }
}

// ExecMenu needs no hand-over file: its two lines join to 401, which is posted as a plain menu
// command. No answer comes back, so the player goes on by the timer after 250 ms.
TEST_F(PlayerTest, ExecMenuPostsItsIdAndPlaysOnAfterAQuarterSecond) {
    load("[ExecMenu]\n40\n1\n[ShowText]\nnext\n");
    start();
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(sim.frame.received[0], (Received{plat::WM_COMMAND, 401, 0, ""}));
    EXPECT_EQ(host.timer, 250u);
    EXPECT_EQ(player.state(), State::time);
    player.play_next();  // the timer fired
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events.back(), "text:next\r\n");
}

// Zero, a negative number and an empty text all come to no wait, and the player stops at the block
// instead of running on. play_next() then leads to the following block from either state, so a
// stopped script can still be continued.
TEST_F(PlayerTest, DelayWaitsItsMillisecondsAndZeroStops) {
    const struct {
        const char* delay;
        uint32_t timer;
        State state;
    } cases[] = {{"1500", 1500, State::time}, {"0", 0, State::stopped}, {"-20", 0, State::stopped}, {"", 0, State::stopped}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        load(std::string("[Delay]\n") + c.delay + "\n[ShowText]\nafter\n");
        start();
        // For the cases that stop, this is the 0 set by the start itself.
        EXPECT_EQ(host.timer, c.timer);
        EXPECT_EQ(player.state(), c.state);
        EXPECT_EQ(player.current_index(), 0);
        player.play_next();  // the timer, or Alt+C
        ASSERT_FALSE(host.events.empty());
        EXPECT_EQ(host.events.back(), "text:after\r\n");
    }
}

TEST_F(PlayerTest, DialogCommandsReachTheWindowFoundByTitleAndPlayOnAtOnce) {
    sim.order.commands.clear();
    load("[SetEditText]\nOrder,1003,25\n"
         "[CheckButton]\nOrder,1010,0\n"
         "[SelectCombo]\nOrder,1001,2\n"
         "[SelectList]\nOrder,1020,1\n"
         "[CLickButton]\nOrder,1\n"
         "[CloseWindow]\nOrder\n"
         "[ShowText]\ndone\n");
    // Cleared right before the start, so that only commands caused by the script are counted.
    sim.order.commands.clear();
    start();
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events.back(), "text:done\r\n");
    // ShowText does not wait, so the player ran past the last block and stopped there.
    EXPECT_EQ(player.state(), State::stopped);
    EXPECT_EQ(plat::get_window_text(sim.control(kQuantityEdit)), "25");
    EXPECT_EQ(plat::send_message(sim.control(kRushCheck), plat::BM_GETCHECK), plat::BST_CHECKED);
    EXPECT_EQ(plat::send_message(sim.control(kProductCombo), plat::CB_GETCURSEL), 2);
    EXPECT_EQ(plat::send_message(sim.control(kMachineList), plat::LB_GETCURSEL), 1);
    // The click on OK is posted and has not arrived yet; without this the list would lack its last
    // entry.
    plat::testing::process_pending();
    // The edit's change and the check box's click notify; the click on OK is posted; the close
    // becomes command 2.
    std::vector<uint32_t> ids;
    for (const plat::WParam w : sim.order.commands) ids.push_back(plat::loword(w));
    // The close is sent at once and so comes before the OK click, although the script has it
    // after. The combo and the list box are missing because a selection made by message sends the
    // dialog no notification.
    EXPECT_EQ(ids, (std::vector<uint32_t>{kQuantityEdit, kRushCheck, 2, kOkButton}));
}

// The part before the first comma is the title searched for and appears in the box. All six
// commands must give the same single box, and the index stays on the failed block so that the next
// one is not played.
TEST_F(PlayerTest, AWindowThatIsNotThereStopsThePlayerWithItsBox) {
    for (const char* command : {"CloseWindow", "CLickButton", "CheckButton", "SetEditText", "SelectCombo", "SelectList"}) {
        SCOPED_TRACE(command);
        plat::testing::clear_shown_message_boxes();
        load(std::string("[") + command + "]\nNo Such Dialog,1,1\n[ShowText]\nnever\n");
        start();
        EXPECT_EQ(player.state(), State::stopped);
        EXPECT_EQ(player.current_index(), 0);
        ASSERT_EQ(boxes(), (std::vector<std::string>{"Execute Command: Unable to find window: No Such Dialog"}));
        EXPECT_EQ(plat::testing::shown_message_boxes()[0].type & plat::MB_ICONERROR, plat::MB_ICONERROR);
    }
}

TEST_F(PlayerTest, OpenFileOfAMissingFileShowsTwoBoxesAndStops) {
    load("[OpenFile]\n" + folder.file("NOWHERE.VKB") + "\n");
    start();
    EXPECT_EQ(player.state(), State::stopped);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"File not exist: File " + folder.file("NOWHERE.VKB") + " not exist",
                                                 "Wizard: Unable to open file"}));
    // The missing file is noticed before the hand-over, so the simulator hears nothing.
    EXPECT_TRUE(received().empty());
}

TEST_F(PlayerTest, ShowMenuOpensThePopupAtItsTokensOrSaysWhatIsMissing) {
    bool opened = false;
    // An open popup runs its own message loop, so it must be ended from inside this call, or the
    // wait below would not return.
    plat::testing::when_menu_opens([&] {
        opened = true;
        plat::end_menu();
    });
    load("[ShowMenu]\n0,120,40\n[ShowText]\nnever\n");
    start();
    // The player is done before the popup appears; ShowMenu stops it without waiting for the menu.
    EXPECT_EQ(player.state(), State::stopped);
    EXPECT_TRUE(boxes().empty());
    // The popup opens when the loop runs next; a timer keeps the loop looking.
    plat::set_timer(sim.frame.hwnd(), 7, 10);
    const uint32_t begun = plat::tick_count();
    // Gives up after 10 seconds instead of hanging. The unsigned difference stays right even if
    // the tick count wraps round.
    plat::run_until([&] { return opened || plat::tick_count() - begun > 10000; });
    plat::kill_timer(sim.frame.hwnd(), 7);
    EXPECT_TRUE(opened);

    plat::testing::clear_shown_message_boxes();
    // The first number picks the popup by its position from 0, and the fake's menu has none at 3.
    load("[ShowMenu]\n3,120,40\n");
    start();
    EXPECT_EQ(boxes(), (std::vector<std::string>{"'ShowMenu' command: Unable to find sub menu"}));

    plat::testing::clear_shown_message_boxes();
    // Takes the menu off the frame for good, so this case has to come after those that need it.
    plat::set_menu(sim.frame.hwnd(), 0);
    load("[ShowMenu]\n0,120,40\n");
    start();
    EXPECT_EQ(boxes(), (std::vector<std::string>{"'ShowMenu' command: Unable to find app's menu"}));
}

// The start plays two blocks and stops at ConfirmContinue, which places the window before it turns
// Continue on. A PositionWizard with -1 alone reads its missing second value as 0, hence the event
// position:-1,0.
TEST_F(PlayerTest, ConfirmContinueAndPositionWizardGoToTheWindow) {
    load("[PositionWizard]\n500,250\n[ConfirmContinue]\n[PositionWizard]\n-1\n");
    start();
    EXPECT_EQ(host.events, (std::vector<std::string>{"timer:0", "position:500,250", "confirm place", "continue on"}));
    EXPECT_EQ(player.state(), State::trainee);
    player.play_next();
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events.back(), "position:-1,0");
    EXPECT_EQ(player.state(), State::stopped);
}

TEST_F(PlayerTest, UnknownCodesAndAnEarlyDoOnExitStopAndContinueMovesOn) {
    // The blocks are 0 Jump, 1 ShowText, 2 DoOnExit and 3 ShowText. DoOnExit is not last, so
    // parsing leaves it in the list, where it halts the play like an unknown name. The start stops
    // at 0, the next step shows A and stops at 2, and the one after shows B and runs past the end.
    load("[Jump]\n[ShowText]\nA\n[DoOnExit]\n[ShowText]\nB\n");
    plat::testing::clear_shown_message_boxes();
    start();
    EXPECT_EQ(player.state(), State::stopped);
    EXPECT_EQ(player.current_index(), 0);
    player.play_next();
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events.back(), "text:A\r\n");
    EXPECT_EQ(player.current_index(), 2);
    player.play_next();
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events.back(), "text:B\r\n");
    player.play_next();
    EXPECT_EQ(player.state(), State::stopped) << "past the last block";
}

TEST_F(PlayerTest, TheAnswerPlaysOnAfterAQuarterSecondWhateverItsCode) {
    load("[CloseCurrentWindow]\n[ShowText]\nafter\n");
    start();
    // Drops the timer:0 of the start, so that only the delays remain in the list.
    host.events.clear();
    player.continue_after_delay();
    player.continue_after_delay();
    // Every call sets the timer anew, and nothing is played until it fires: the text after the
    // block is not among the events.
    EXPECT_EQ(host.events, (std::vector<std::string>{"timer:250", "timer:250"}));
}

TEST_F(PlayerTest, AFailedHandOverIsReportedPostsNothingAndStops) {
    // The folder in this path does not exist, so the hand-over file cannot be created.
    HandOverLink broken(folder.file("no folder/WIZBIN.TMP"));
    ScriptPlayer p(host, broken);
    p.set_blocks(parse_script("[CloseCurrentWindow]\n[ShowText]\nnever\n", false).blocks);
    p.start(sim.frame.hwnd() & 0xFFFF);
    EXPECT_EQ(p.state(), State::stopped);
    // A message without its file would have the simulator look for a block that was never written,
    // so a failed write must end the step before the post.
    EXPECT_TRUE(received().empty());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "Unable to write command binary file");
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, plat::app_title());
}

}  // namespace
