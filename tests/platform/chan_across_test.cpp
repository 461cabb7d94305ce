// The peer's windows driven across the channel as if they were this program's own, and the
// peer driving this program's windows back.
#include <QTimer>
#include <optional>
#include <string>
#include <vector>
#include "../../platform/src/modal_loop.h"
#include "chan_test_util.h"
#include "window_test_util.h"

namespace {

using namespace chantest;
using namespace chanpeer;
using plat::Hwnd;


// Makes window calls on handles that belong to a second process and checks that they answer as for
// a local window, or are refused. Sends are judged by their result. Posts are judged by the
// recorder, a peer window whose text is its log, so tests that post poll until the log or a flag
// has changed. For the other direction a message to the peer's frame makes its handler send or
// post back, and the local message log or a member of the target window shows what came.
TEST_F(AcrossTest, FindWindowSearchesThisProgramFirstThenThePeerIgnoringCase) {
    wintest::LogWnd own_shared;
    const Hwnd own = wintest::make_top(&own_shared, plat::WS_OVERLAPPED);  // hidden
    plat::set_window_text(own, kSharedTitle);
    // The shared title exists in both programs, so the class settles which window wins: with no
    // class, or this program's, the local one is found, and with the peer's frame class the search
    // goes on to the peer. "Peer Fram" finds nothing because the whole title has to match.
    const struct {
        const char* class_name;
        const char* title;
        std::optional<std::string> found_title;  // none: nothing found
        bool peers;
    } cases[] = {
        {nullptr, "PEER FRAME", kFrameTitle, true},
        {"chanpeerframe", nullptr, kFrameTitle, true},  // the first of its class
        {nullptr, kHiddenTitle, kHiddenTitle, true},
        {kFrameClass, kHiddenTitle, kHiddenTitle, true},
        {nullptr, "shared title", kSharedTitle, false},
        {"VoskTestWindow", kSharedTitle, kSharedTitle, false},
        {kFrameClass, kSharedTitle, kSharedTitle, true},
        {"NoSuchClass", kSharedTitle, std::nullopt, false},
        {nullptr, "Peer Fram", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.class_name ? c.class_name : "-") + " / " + (c.title ? c.title : "-"));
        const Hwnd found = plat::find_window(c.class_name, c.title);
        if (!c.found_title) {
            EXPECT_EQ(found, 0u);
            continue;
        }
        ASSERT_NE(found, 0u);
        EXPECT_EQ(is_peers(found), c.peers);
        EXPECT_EQ(plat::get_window_text(found), *c.found_title);
    }
    // The table only shows that this handle is not the peer's; here it must be the very window
    // made above.
    EXPECT_EQ(plat::find_window(nullptr, kSharedTitle), own);
}

// The peer's frame adds the low 32 bits of both parameters as signed numbers, so 0xFFFFFFFF and 0
// must come back as -1. A wParam with all 64 bits set still travels as -1, whereas 1 << 40, which
// has no 32-bit form, is refused in a later test.
TEST_F(AcrossTest, ASendAnswersTheHandlersResultAsThirtyTwoBitValues) {
    const struct {
        plat::WParam wparam;
        plat::LParam lparam;
        plat::LResult result;
    } cases[] = {
        {2, 3, 5},
        {0, -10, -10},
        {static_cast<plat::WParam>(-1), 1, 0},  // a negative wParam as the old 32-bit value
        {0x7FFFFFFF, 0, 0x7FFFFFFF},
        {0xFFFFFFFF, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lparam);
        EXPECT_EQ(plat::send_message(frame, kAdd, c.wparam, c.lparam), c.result);
    }
    // A handle given by its slot alone names the live window in that slot, here as there.
    EXPECT_EQ(plat::send_message(frame & 0xFFFF, kAdd, 40, 2), 42);
}

TEST_F(AcrossTest, PostsKeepTheirOrderAndJoinThePeersQueue) {
    std::string expected;
    for (plat::WParam i = 1; i <= 40; ++i) {
        // The number runs through +31, +32, +30 and round again, so handling the posts grouped by
        // message would change the order and fail the comparison.
        const plat::Uint message = plat::WM_USER + 30 + static_cast<plat::Uint>(i % 3);
        ASSERT_TRUE(plat::post_message(recorder, message, i, 0));
        // Same form as the recorder's entries: number, slash, wParam and a trailing space.
        expected += std::to_string(message) + "/" + std::to_string(i) + " ";
    }
    // A post returns before the peer has handled it, hence the wait. Waiting for at least the
    // expected length lets a surplus entry fail the comparison below and not the wait.
    EXPECT_TRUE(eventually([&] { return recorded().size() >= expected.size(); }));
    EXPECT_EQ(recorded(), expected);
}

TEST_F(AcrossTest, WindowTextsTravelBothWays) {
    const Hwnd hidden = peer_window(kHiddenTitle);
    const std::string text = "Pr\xE9vision \x80 100";  // Windows-1252 bytes
    EXPECT_TRUE(plat::set_window_text(hidden, text.c_str()));
    EXPECT_EQ(plat::get_window_text(hidden), text);
    // The text is 15 bytes, one for each character; a UTF-8 form of it would count 18.
    EXPECT_EQ(plat::get_window_text_length(hidden), static_cast<int>(text.size()));

    // The lParam is a pointer, but for the text messages the characters themselves travel, in both
    // directions.
    EXPECT_EQ(plat::send_message(hidden, plat::WM_SETTEXT, 0, reinterpret_cast<plat::LParam>("Sent text")), 1);
    // The size counts the closing zero: 5 leaves room for "Sent", 1 for an empty string, and 10 is
    // just enough for the nine characters of "Sent text".
    const struct {
        plat::WParam size;
        const char* expected;
    } reads[] = {{1, ""}, {5, "Sent"}, {10, "Sent text"}, {100, "Sent text"}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.size);
        char buffer[100];
        // Filled with a non-zero byte so that a terminator the call failed to write would show in
        // the comparison.
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        const plat::LResult n =
            plat::send_message(hidden, plat::WM_GETTEXT, r.size, reinterpret_cast<plat::LParam>(buffer));
        EXPECT_EQ(n, static_cast<plat::LResult>(std::string(r.expected).size()));
        EXPECT_STREQ(buffer, r.expected);
    }
    // Four bytes take three characters and the closing zero; the result counts only the
    // characters.
    char small[4];
    EXPECT_EQ(plat::get_window_text(hidden, small, sizeof small), 3);
    EXPECT_STREQ(small, "Sen");
}

// A refused send answers 0 and a refused post answers false. A 0 alone could also come from a
// handler that ran, so the recorder's log has to show that nothing was delivered.
TEST_F(AcrossTest, PointersAndWideValuesAreRefusedWithoutTravelling) {
    int local = 0;
    const auto pointer = reinterpret_cast<plat::LParam>(&local);
    const struct {
        const char* name;
        plat::Uint message;
        plat::WParam wparam;
        plat::LParam lparam;
    } cases[] = {
        {"notification", plat::WM_NOTIFY, 1, pointer},
        {"creation", plat::WM_CREATE, 0, pointer},
        {"item drawing", plat::WM_DRAWITEM, 1, pointer},
        {"dialog initialisation", plat::WM_INITDIALOG, 0, pointer},
        {"list box text", 0x0180, 0, pointer},
        {"combo box text", 0x0143, 0, pointer},
        {"list view", 0x1000 + 7, 0, pointer},
        {"private message with a 64-bit lParam", plat::WM_USER + 50, 0, static_cast<plat::LParam>(1) << 40},
        {"private message with a 64-bit wParam", plat::WM_USER + 50, static_cast<plat::WParam>(1) << 40, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::send_message(recorder, c.message, c.wparam, c.lparam), 0);
        EXPECT_FALSE(plat::post_message(recorder, c.message, c.wparam, c.lparam));
    }
    // An ordinary message after the refused ones: its entry must stand alone in the log, so none
    // of the others arrived before it.
    plat::send_message(recorder, plat::WM_USER + 51, 5, 0);
    EXPECT_EQ(recorded(), std::to_string(plat::WM_USER + 51) + "/5 ");

    // And the other way: the peer's pointer never reaches this program's window.
    wintest::LogWnd target;
    const Hwnd own = wintest::make_top(&target);
    wintest::message_log().clear();
    // The frame sends the address of a buffer of its own under the number given here, and hands
    // back the answer that inner send got.
    EXPECT_EQ(plat::send_message(frame, kSendPointer, own, plat::WM_NOTIFY), 0);
    EXPECT_TRUE(wintest::logged({plat::WM_NOTIFY}).empty());
}

// The calls that travel answer as for a local window, while is_window, enable_window and
// get_parent give false or 0 although the peer's window is alive. A false from is_window therefore
// does not tell that the peer has gone.
TEST_F(AcrossTest, ChildrenShowingRepaintingAndActivationReachThePeer) {
    const Hwnd child = plat::get_dlg_item(frame, kChildId);
    EXPECT_TRUE(is_peers(child));
    EXPECT_EQ(plat::get_window_text(child), kChildTitle);
    EXPECT_EQ(plat::get_dlg_item(frame, 99), 0u);

    const Hwnd hidden = peer_window(kHiddenTitle);
    // Whether a window takes input is asked of the peer.
    EXPECT_TRUE(plat::is_window_enabled(child));
    // The peer creates this window with WS_DISABLED.
    EXPECT_FALSE(plat::is_window_enabled(hidden));
    EXPECT_FALSE(plat::show_window(hidden, plat::SW_SHOWNORMAL));  // was hidden
    EXPECT_TRUE(plat::show_window(hidden, plat::SW_HIDE));         // was shown
    EXPECT_FALSE(plat::show_window(hidden, plat::SW_HIDE));

    EXPECT_TRUE(plat::invalidate_rect(frame, nullptr, true));
    EXPECT_TRUE(plat::update_window(frame));
    EXPECT_TRUE(plat::redraw_window(frame, nullptr, plat::RDW_INVALIDATE));
    // The answer is the peer's own window that was active, if any.
    const Hwnd was_active = plat::set_active_window(frame);
    EXPECT_TRUE(was_active == 0 || is_peers(was_active));

    // Only the calls that travel work on the peer's handles.
    EXPECT_FALSE(plat::is_window(frame));
    EXPECT_FALSE(plat::enable_window(frame, false));
    EXPECT_EQ(plat::get_parent(child), 0u);
}

// The peer gave this window no object of its own, so WM_CLOSE gets the default handling, which
// destroys it. The old handle must then act as gone, with an empty text and 0 from a send.
TEST_F(AcrossTest, CloseToAPlainPeerWindowDestroysItAsLocally) {
    const Hwnd closable = peer_window(kClosableTitle);
    EXPECT_EQ(plat::send_message(closable, plat::WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(plat::find_window(nullptr, kClosableTitle), 0u);
    EXPECT_EQ(plat::get_window_text(closable), "");
    EXPECT_EQ(plat::send_message(closable, kAdd, 1, 1), 0);
}

// A window of this program that, asked by the peer, asks the peer something in turn.
class AskingBack : public wintest::LogWnd {
public:
    // Must be set before the peer's message comes, as the handler sends to it.
    Hwnd peer_frame = 0;
    bool post_seen_inside = false;
    plat::LResult window_proc(plat::Uint m, plat::WParam w, plat::LParam l) override {
        if (m == plat::WM_USER + 60) {
            wintest::LogWnd::window_proc(m, w, l);
            // Read while the peer still waits for this handler, so it tells whether the earlier
            // post was served during the outer send.
            post_seen_inside = !wintest::logged({plat::WM_USER + 61}).empty();
            // The peer adds 40 and 2, and 42 leaves here as 142. The frame's handler adds 1 to
            // that, which makes the 143 the test expects.
            return plat::send_message(peer_frame, kAdd, 40, 2) + 100;
        }
        return wintest::LogWnd::window_proc(m, w, l);
    }
};

TEST_F(AcrossTest, SendsFromInsideHandlersDoNotDeadlockAndPostsWaitMeanwhile) {
    AskingBack own;
    own.peer_frame = frame;
    const Hwnd hwnd = wintest::make_top(&own);
    wintest::message_log().clear();
    // Queued before the send, so it would be logged first if waiting for an answer also served
    // ordinary posts.
    plat::post_message(hwnd, plat::WM_USER + 61, 0, 0);
    // Here -> peer -> here -> peer, each waiting for the inner answer.
    EXPECT_EQ(plat::send_message(frame, kCallBack, hwnd, plat::WM_USER + 60), 143);
    EXPECT_FALSE(own.post_seen_inside);
    // The post was held back and not lost: once the queue is served, both messages are in the log.
    plat::testing::process_pending();
    EXPECT_EQ(wintest::logged({plat::WM_USER + 60, plat::WM_USER + 61}).size(), 2u);
}

TEST_F(AcrossTest, ASendToASilentPeerAnswersZeroAfterTheTimeoutAndItsLateAnswerIsDropped) {
    // The peer's handler sleeps for 1500 ms, so a limit of 200 ms runs out long before it answers.
    plat::testing::set_peer_send_timeout(200);
    EXPECT_EQ(plat::send_message(frame, kStall, 1500, 0), 0);
    // Put back before the next send, which has to outlast the remaining 1300 ms or so of the
    // stall.
    plat::testing::set_peer_send_timeout(kPatienceMs);
    // The stalled handler's answer (1) comes in while this one waits, and is not taken for it.
    EXPECT_EQ(plat::send_message(frame, kAdd, 20, 3), 23);
}

// Sleeps after every idle pass until a message comes.
class SleepingApp : public plat::App {
public:
    // Counts idle passes, so that a test can tell whether another one ran after a given moment.
    size_t passes = 0;
    bool on_idle(int32_t) override {
        ++passes;
        return false;
    }
};

// At its timer's first tick (serving a tick wakes no idle pass) asks the peer to send back.
class CallingBackOnTick : public wintest::LogWnd {
public:
    Hwnd peer_frame = 0;
    SleepingApp* app = nullptr;
    // Empty until the first tick, then the number of idle passes made before the call. Being set
    // also keeps a second tick from calling again.
    std::optional<size_t> passes_at_call;
    plat::LResult window_proc(plat::Uint m, plat::WParam w, plat::LParam l) override {
        if (m == plat::WM_TIMER && !passes_at_call) {
            // Stopped before the send, so that a later tick cannot be what wakes the loop.
            plat::kill_timer(hwnd(), 1);
            passes_at_call = app->passes;
            plat::send_message(peer_frame, kCallBack, hwnd(), plat::WM_USER + 62);
            return 0;
        }
        return wintest::LogWnd::window_proc(m, w, l);
    }
};

TEST_F(AcrossTest, ThePeersSendWakesASleepingIdleLoopAsAMessageDoes) {
    SleepingApp app;
    CallingBackOnTick own;
    own.peer_frame = frame;
    own.app = &app;
    const Hwnd hwnd = wintest::make_top(&own);
    plat::set_timer(hwnd, 1, 50);
    bool gave_up = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        // The flag is set before the post, whose only task is to wake the loop so that it looks at
        // the condition again. Without it a failure would hang the test.
        gave_up = true;
        plat::post_message(hwnd, plat::WM_USER + 63);
    });
    guard.start(kPatienceMs);
    // One pass more than were counted at the call is enough: the peer's send, served inside the
    // tick's handler, must have caused it.
    plat::run_until([&] { return gave_up || (own.passes_at_call && app.passes > *own.passes_at_call); });
    EXPECT_FALSE(gave_up);
    EXPECT_FALSE(wintest::logged({plat::WM_USER + 62}).empty());
}

// A handler of this program that runs a nested loop until the peer's post arrives.
class WaitingForPost : public plat::Wnd {
public:
    bool post_arrived = false;
    // Empty until the nested loop is over, then true if the post ended it and false if the
    // deadline did.
    std::optional<bool> loop_ended_by_post;
    plat::LResult window_proc(plat::Uint m, plat::WParam w, plat::LParam l) override {
        if (m == plat::WM_USER + 70) {
            const QDeadlineTimer deadline(kPatienceMs);
            // The deadline bounds the loop, so a post that never comes fails the test and does not
            // hang it.
            plat::detail::run_modal_loop([&] { return post_arrived || deadline.hasExpired(); });
            loop_ended_by_post = post_arrived;
            return 1;
        }
        if (m == plat::WM_USER + 71) {
            post_arrived = true;
            return 0;
        }
        return plat::Wnd::window_proc(m, w, l);
    }
};

// The frame sends +70, whose handler here stays in its nested loop. After 200 ms the peer stops
// waiting and posts the next number, +71, which only that loop can serve, as the handler has not
// returned.
TEST_F(AcrossTest, ANestedLoopInAHandlerOfThePeersSendStillServesThePeer) {
    WaitingForPost own;
    const Hwnd hwnd = wintest::make_top(&own);
    plat::set_timer(hwnd, 1, 50);  // the nested loop looks at its deadline now and then
    // The peer gives up on its send and posts; its post must reach the loop still running.
    plat::send_message(frame, kSetSendTimeout, 200, 0);
    // Posted, so that this test goes straight on to serving messages while the peer's handler
    // makes its send.
    plat::post_message(frame, kSendThenPost, hwnd, plat::WM_USER + 70);
    ASSERT_TRUE(eventually([&] { return own.loop_ended_by_post.has_value(); }));
    EXPECT_TRUE(*own.loop_ended_by_post);
}

TEST_F(AcrossTest, ThePeerReachesThisProgramsWindowsByTitleAndBySlot) {
    wintest::LogWnd target;
    const Hwnd hwnd = wintest::make_top(&target, plat::WS_OVERLAPPED);
    plat::set_window_text(hwnd, kTestTargetTitle);
    // The peer finds the window by title and returns the handle it got, which must equal the local
    // one.
    EXPECT_EQ(static_cast<Hwnd>(plat::send_message(frame, kFindTarget, 0, 0)), hwnd);

    wintest::message_log().clear();
    EXPECT_EQ(plat::send_message(frame, kPostBack, hwnd & 0xFFFF, plat::WM_USER + 80), 1);
    ASSERT_TRUE(eventually([] { return !wintest::logged({plat::WM_USER + 80}).empty(); }));
    // 7 is the wParam the peer's frame puts on the post.
    EXPECT_EQ(wintest::logged({plat::WM_USER + 80})[0].wparam, 7u);
}

TEST_F(AcrossTest, APostedQuitEndsThePeerAndItsHandlesAnswerZero) {
    const Hwnd child = plat::get_dlg_item(frame, kChildId);
    ASSERT_TRUE(plat::post_message(frame, plat::WM_QUIT, 0, 0));
    // The quit is only queued by the post, so the calls below must wait until the channel has
    // closed.
    ASSERT_TRUE(eventually([] { return !plat::peer_connected(); }));
    for (const Hwnd gone : {frame, recorder, child}) {
        SCOPED_TRACE(gone);
        EXPECT_EQ(plat::send_message(gone, kAdd, 1, 1), 0);
        EXPECT_FALSE(plat::post_message(gone, plat::WM_USER + 1, 0, 0));
        EXPECT_EQ(plat::get_window_text(gone), "");
        EXPECT_FALSE(plat::set_window_text(gone, "x"));
        EXPECT_FALSE(plat::show_window(gone, plat::SW_SHOW));
        EXPECT_EQ(plat::get_dlg_item(gone, kChildId), 0u);
        EXPECT_FALSE(plat::update_window(gone));
    }
    EXPECT_EQ(plat::find_window(nullptr, kFrameTitle), 0u);
    // A lost peer gives the same answer as a frame without a menu bar.
    EXPECT_EQ(plat::open_menu_bar_popup(frame, 0, 0, 0), plat::PopupOpen::no_menu_bar);
}

}  // namespace
