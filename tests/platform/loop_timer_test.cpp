// Window timers, driven by a fixed tick count.
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "../../platform/src/modal_loop.h"
#include "plat/app.h"
#include "plat/clock.h"
#include "plat/window.h"
#include "window_test_util.h"

using namespace plat;
using wintest::LogWnd;
using wintest::logged;
using wintest::message_log;

namespace {

// Drives window timers from a tick count that stands still until a test moves it. SetUp fixes the
// clock, a test arms timers with set_timer, and advance moves the clock and then lets the loop
// dispatch what has become due. Windows derived from LogWnd put their messages in one shared log,
// which ticks_of reads back. The counts are therefore running totals, and expectations within a
// test build on earlier ones.
class TimerTest : public wintest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // This is 256 ms before the 32-bit count wraps. Advances of 60, 60, 40 and 100 ms add up
        // to 260 and end at tick 4, so due times have to compare correctly across zero.
        plat::testing::set_tick_count(0xFFFFFF00u);  // close to the wrap, which must not matter
    }
    void TearDown() override {
        WindowTest::TearDown();
        plat::testing::clear_fixed_tick_count();
    }
    static size_t ticks_of(Hwnd h, uint32_t id) {
        size_t n = 0;
        for (const auto& l : logged({WM_TIMER})) {
            if (l.hwnd == h && l.wparam == id) ++n;
        }
        return n;
    }
    // The clock jumps in one go before anything is dispatched, so advance(100) on a 10 ms timer is
    // not the same as ten calls of advance(10).
    static void advance(uint32_t ms) {
        plat::testing::advance_tick_count(ms);
        plat::testing::process_pending();
    }
};

class TimerWnd : public LogWnd {
public:
    std::function<void(uint32_t)> on_tick;
    LResult window_proc(Uint m, WParam w, LParam l) override {
        // The base class handles the message first, so the current tick is already dealt with when
        // on_tick moves the clock or looks at loop state.
        const LResult r = LogWnd::window_proc(m, w, l);
        if (m == WM_TIMER && on_tick) on_tick(static_cast<uint32_t>(w));
        return r;
    }
};

TEST_F(TimerTest, SettingARunningIdRestartsIt) {
    LogWnd w;
    const Hwnd h = wintest::make_top(&w);
    EXPECT_EQ(set_timer(h, 1, 100), 1u);
    advance(60);
    // Setting the id again at 60 ms moves the due time from 100 to 160. Nothing has fired at 120,
    // the first tick comes at 160 and the second at 260.
    EXPECT_EQ(set_timer(h, 1, 100), 1u);
    advance(60);
    EXPECT_EQ(ticks_of(h, 1), 0u) << "restarted 60 ms ago";
    advance(40);
    EXPECT_EQ(ticks_of(h, 1), 1u);
    advance(100);
    EXPECT_EQ(ticks_of(h, 1), 2u) << "it repeats";
}

TEST_F(TimerTest, IdsArePerWindow) {
    LogWnd a, b;
    const Hwnd ha = wintest::make_top(&a);
    const Hwnd hb = wintest::make_top(&b);
    set_timer(ha, 1, 50);
    set_timer(hb, 1, 100);
    advance(50);
    EXPECT_EQ(ticks_of(ha, 1), 1u);
    EXPECT_EQ(ticks_of(hb, 1), 0u);
    EXPECT_TRUE(kill_timer(ha, 1));
    EXPECT_FALSE(kill_timer(ha, 1));
    advance(50);
    EXPECT_EQ(ticks_of(ha, 1), 1u);
    EXPECT_EQ(ticks_of(hb, 1), 1u);
}

TEST_F(TimerTest, ShortIntervalsCountAsTenMilliseconds) {
    LogWnd w;
    const Hwnd h = wintest::make_top(&w);
    set_timer(h, 3, 1);
    advance(9);
    EXPECT_EQ(ticks_of(h, 3), 0u);
    advance(1);
    EXPECT_EQ(ticks_of(h, 3), 1u);
}

TEST_F(TimerTest, AHandlerSlowerThanTheIntervalGetsOneTickNotABacklog) {
    TimerWnd w;
    const Hwnd h = wintest::make_top(&w);
    bool slow = true;
    w.on_tick = [&](uint32_t) {
        // The first tick comes at 10 and the handler moves the clock to 105, past the due times 20
        // to 100. One catch-up tick follows, and the next is due 10 ms after it, at 115, so 110
        // brings nothing.
        if (slow) plat::testing::advance_tick_count(95);  // nine intervals go by inside
        slow = false;
    };
    set_timer(h, 1, 10);
    advance(10);
    EXPECT_EQ(ticks_of(h, 1), 2u) << "its own tick and one for everything missed";
    advance(5);
    EXPECT_EQ(ticks_of(h, 1), 2u);
    advance(5);
    EXPECT_EQ(ticks_of(h, 1), 3u);
}

TEST_F(TimerTest, TicksArriveInsideNestedLoops) {
    TimerWnd w;
    const Hwnd h = wintest::make_top(&w);
    set_timer(h, 7, 20);
    size_t ticks_inside = 0;
    w.on_tick = [&](uint32_t) {
        if (detail::modal_depth() > 0) ++ticks_inside;
    };
    post_message(h, WM_USER);
    bool opened = false;
    // The nested loop is opened from the handler of the post.
    static std::function<void()> s_open;
    // The window procedure below is a lambda without captures, so it can reach this test's locals
    // only through a static.
    s_open = [&] {
        opened = true;
        detail::run_modal_loop([&] {
            // The clock is fixed, so the loop's own condition has to move it one interval per
            // check, or no timer would come due in here.
            if (ticks_inside < 3) plat::testing::advance_tick_count(20);
            return ticks_inside >= 3;
        });
    };
    static WndProc s_prev;
    s_prev = set_window_proc(h, [](Hwnd hw, Uint m, WParam wp, LParam lp) -> LResult {
        if (m == WM_USER) s_open();
        return call_window_proc(s_prev, hw, m, wp, lp);
    });
    run_until([&] { return opened && detail::modal_depth() == 0; });
    EXPECT_EQ(ticks_inside, 3u);
}

TEST_F(TimerTest, TimerComesAfterPostsAndPaints) {
    LogWnd w;
    const Hwnd h = wintest::make_top(&w, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    plat::testing::process_pending();
    set_timer(h, 1, 10);
    // The timer is made due before the paint and the post are requested, so the expected order
    // cannot come from the order of arrival.
    plat::testing::advance_tick_count(10);
    invalidate_rect(h, nullptr, true);
    post_message(h, WM_USER);
    message_log().clear();
    plat::testing::process_pending();
    std::vector<Uint> order;
    for (const auto& l : logged({WM_USER, WM_PAINT, WM_TIMER})) order.push_back(l.message);
    EXPECT_EQ(order, (std::vector<Uint>{WM_USER, WM_PAINT, WM_TIMER}));
}

}  // namespace
