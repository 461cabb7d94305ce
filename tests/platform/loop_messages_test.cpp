// Sent and posted messages, the quit, and work deferred to the outermost loop.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "../../platform/src/modal_loop.h"
#include "plat/app.h"
#include "plat/window.h"
#include "window_test_util.h"

using namespace plat;
using wintest::LogWnd;
using wintest::logged;
using wintest::message_log;

namespace {

// Checks how messages travel: sent ones run the receiver's procedure before the call returns,
// while posted ones wait until a loop serves them, in order and ahead of paints and the quit.
// Closures installed on ActionWnd let a test post, quit or open a modal loop while a message is
// being served. In the nested-loop tests wparam is a step number: the handler of one step posts
// the next and then runs a loop that serves it, so loops stack up inside one another.
class MessageTest : public wintest::WindowTest {};

// Runs a function for a private message, so a test can act from inside a handler.
class ActionWnd : public LogWnd {
public:
    std::function<LResult(WParam, LParam)> on_user;
    LResult window_proc(Uint m, WParam w, LParam l) override {
        if (m == WM_USER && on_user) {
            // This branch bypasses LogWnd::window_proc, so it logs the message itself. It does so
            // before calling the function, which puts an outer message ahead of those sent from
            // inside it.
            message_log().push_back({hwnd(), m, w, l});
            return on_user(w, l);
        }
        return LogWnd::window_proc(m, w, l);
    }
};

TEST_F(MessageTest, SendAnswersBeforeReturningAndNestsSynchronously) {
    ActionWnd a, b;
    const Hwnd ha = wintest::make_top(&a);
    const Hwnd hb = wintest::make_top(&b);
    b.on_user = [](WParam w, LParam l) { return static_cast<LResult>(w * 10 + l); };
    // For the value 4, window b answers 4 * 10 + 3 = 43 and this handler adds 1, giving 44. The
    // sum needs b's answer, so b must have finished before a returns.
    a.on_user = [&](WParam w, LParam) { return send_message(hb, WM_USER, w, 3) + 1; };
    message_log().clear();
    EXPECT_EQ(send_message(ha, WM_USER, 4, 0), 44);
    const auto users = logged({WM_USER});
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].hwnd, ha);
    EXPECT_EQ(users[1].hwnd, hb);
    EXPECT_EQ(send_message(0x7777, WM_USER, 1, 1), 0) << "a dead window answers 0";
}

TEST_F(MessageTest, PostsKeepFifoOrderAcrossWindowsAndComeBeforePaint) {
    LogWnd a, b;
    const Hwnd ha = wintest::make_top(&a, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const Hwnd hb = wintest::make_top(&b, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Serves the paints due from showing the windows, so that the one WM_PAINT expected below
    // comes from invalidate_rect.
    plat::testing::process_pending();
    message_log().clear();
    // Invalidated before anything is posted, so a paint that arrives last shows that posts take
    // precedence, not that it was requested later.
    invalidate_rect(ha, nullptr, false);
    post_message(hb, WM_USER + 1);
    post_message(ha, WM_USER + 2);
    post_message(hb, WM_USER + 3);
    post_message(ha, WM_USER + 4);
    plat::testing::process_pending();
    std::vector<std::pair<Hwnd, Uint>> order;
    for (const auto& l : logged({WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4, WM_PAINT})) {
        order.emplace_back(l.hwnd, l.message);
    }
    const std::vector<std::pair<Hwnd, Uint>> expected = {
        {hb, WM_USER + 1}, {ha, WM_USER + 2}, {hb, WM_USER + 3}, {ha, WM_USER + 4}, {ha, WM_PAINT}};
    EXPECT_EQ(order, expected);
}

TEST_F(MessageTest, APostFromAHandlerWaitsForTheMessagesQueuedBeforeIt) {
    ActionWnd a;
    const Hwnd ha = wintest::make_top(&a);
    a.on_user = [&](WParam w, LParam) {
        // Message 2 is already queued when this runs, so the new post goes behind it.
        if (w == 1) post_message(ha, WM_USER + 9, 0, 0);
        return LResult{0};
    };
    post_message(ha, WM_USER, 1);
    post_message(ha, WM_USER, 2);
    plat::testing::process_pending();
    std::vector<Uint> order;
    for (const auto& l : logged({WM_USER, WM_USER + 9})) order.push_back(l.message);
    EXPECT_EQ(order, (std::vector<Uint>{WM_USER, WM_USER, WM_USER + 9}));
}

class ThreadMessageApp : public App {
public:
    std::vector<Uint> seen;
    void on_thread_message(Uint m, WParam, LParam) override { seen.push_back(m); }
};

TEST_F(MessageTest, PostToWindowZeroReachesTheApplication) {
    // Constructing the application object is enough for it to receive messages posted to window 0;
    // nothing here hands it to the pump.
    ThreadMessageApp app;
    EXPECT_TRUE(post_message(0, WM_USER + 20));
    plat::testing::process_pending();
    EXPECT_EQ(app.seen, (std::vector<Uint>{WM_USER + 20}));
}

TEST_F(MessageTest, QuitInsideANestedLoopEndsItThenTheOuterLoop) {
    ActionWnd a;
    const Hwnd ha = wintest::make_top(&a);
    std::vector<std::string> events;
    a.on_user = [&](WParam w, LParam) {
        if (w == 1) {
            post_message(ha, WM_USER, 2);
            // The condition is never true, so only the quit posted by step 2, which this loop
            // serves, can end it, and the result is then false. The quit must also stay pending
            // for app.run(), which returns its code 3.
            const bool ended_normally = detail::run_modal_loop([] { return false; });
            events.push_back(ended_normally ? "nested ended normally" : "nested ended by quit");
            events.push_back("handler continues");
        } else {
            post_quit_message(3);
        }
        return LResult{0};
    };
    ThreadMessageApp app;
    post_message(ha, WM_USER, 1);
    EXPECT_EQ(app.run(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"nested ended by quit", "handler continues"}));
    // The quit was taken by the outermost loop: the next loop runs normally.
    int polls = 0;
    // The condition is false at the first check, so the loop has to go on past it; a quit still
    // pending would make the result false.
    EXPECT_TRUE(run_until([&] { return ++polls > 1; }));
}

TEST_F(MessageTest, RunUntilEndsOnItsConditionOrOnAQuit) {
    ActionWnd a;
    const Hwnd ha = wintest::make_top(&a);
    int served = 0;
    a.on_user = [&](WParam, LParam) {
        ++served;
        return LResult{0};
    };
    for (int i = 0; i < 3; ++i) post_message(ha, WM_USER);
    // Equality works only because the condition is checked between messages: serving all three in
    // one go would jump from 0 to 3. The third message stays queued for the next loop.
    EXPECT_TRUE(run_until([&] { return served == 2; }));
    EXPECT_EQ(served, 2) << "checked after every message";
    post_quit_message(0);
    EXPECT_FALSE(run_until([] { return false; }));
    EXPECT_EQ(served, 3) << "posted messages come before the quit";
}

TEST_F(MessageTest, DeferredWorkWaitsUntilEveryNestedLoopHasReturned) {
    ActionWnd a;
    const Hwnd ha = wintest::make_top(&a);
    std::vector<std::string> events;
    a.on_user = [&](WParam w, LParam) {
        if (w == 1) {
            post_message(ha, WM_USER, 2);
            // Step 3 adds the first event, which ends the inner loop; "inner loop returned" is the
            // second, which ends this one. Work deferred in step 3 must wait through both, so it
            // comes fourth.
            detail::run_modal_loop([&] { return events.size() >= 2; });
            events.push_back("outer handler returns");
        } else if (w == 2) {
            post_message(ha, WM_USER, 3);
            detail::run_modal_loop([&] { return !events.empty(); });
            events.push_back("inner loop returned");
        } else {
            defer_to_outer_loop([&] { events.push_back("deferred work"); });
            events.push_back("deferred");
        }
        return LResult{0};
    };
    post_message(ha, WM_USER, 1);
    // Waiting for the fourth event keeps the outermost loop running until the deferred work has
    // been done.
    run_until([&] { return events.size() == 4; });
    EXPECT_EQ(events, (std::vector<std::string>{"deferred", "inner loop returned", "outer handler returns",
                                                "deferred work"}));
}

TEST_F(MessageTest, ModalDepthRisesOnlyInsideModalLoops) {
    ActionWnd a;
    const Hwnd ha = wintest::make_top(&a);
    std::vector<int> depths;
    a.on_user = [&](WParam w, LParam) {
        // The depth is recorded before this handler opens a loop of its own, so step 0 sees 0:
        // run_until does not count as a modal loop.
        depths.push_back(detail::modal_depth());
        if (w < 2) {
            post_message(ha, WM_USER, w + 1);
            // Both nested loops wait for the same condition, which step 2 fulfils without opening
            // another loop, so they unwind one after the other and the depth returns to 0.
            detail::run_modal_loop([&] { return depths.size() >= 3; });
        }
        return LResult{0};
    };
    post_message(ha, WM_USER, 0);
    run_until([&] { return depths.size() >= 3; });
    EXPECT_EQ(depths, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(detail::modal_depth(), 0);
}

}  // namespace
