// The run as the application's own message loop drives it: idle passes step a running session,
// and none comes while a modal dialog's loop waits on the trainee. With nothing to step the loop
// sleeps: a message wakes it at once, and with a session open it wakes for the countdown.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "plat/clock.h"
#include "plat/file_dialog.h"

#include "plat/app.h"
#include "plat/msgmap.h"
#include "plat/window.h"
#include "shell/command_ids.h"
#include "shell/run_dialog.h"
#include "shell/session_run.h"
#include "shell/status_pane_set.h"
#include "app_session_fixture.h"

namespace {

TEST_F(SessionWiring, TheLoopStepsARunningSessionButNotUnderAModalDialog) {
    open_demo();
    command(CMD_RUN_ON_DAY);
    ASSERT_EQ(view().run_state(), RUN_RUN);
    auto counter = [&] { return view().run()->MinuteCounter(); };

    // The application's loop: its idle passes step the run.
    const int32_t before_loop = counter();
    plat::run_until([&] { return counter() >= before_loop + 20 || view().run_state() != RUN_RUN; });
    EXPECT_GE(counter(), before_loop + 20);

    // The menu's Run opens its dialog over the running session. While the dialog's loop serves
    // several timer ticks no step comes; then the dialog is cancelled.
    int32_t at_first_tick = -1;
    int32_t at_last_tick = -1;
    TickWindow ticks;
    ticks.start([&](int tick) {
        CRunDlg* dialog = find_top_level<CRunDlg>();
        if (!dialog) return false;
        if (at_first_tick < 0) at_first_tick = counter();
        if (tick < 6) return false;
        at_last_tick = counter();
        plat::post_message(dialog->hwnd(), plat::WM_COMMAND, plat::IDCANCEL, 0);
        return true;
    });
    command(CMD_RUN);
    ASSERT_GE(at_first_tick, 0);
    EXPECT_EQ(at_last_tick, at_first_tick);
    EXPECT_EQ(view().run_state(), RUN_RUN);

    // Once the dialog has gone the loop steps again.
    const int32_t after_dialog = counter();
    plat::run_until([&] { return counter() >= after_dialog + 20 || view().run_state() != RUN_RUN; });
    EXPECT_GE(counter(), after_dialog + 20);
    command(CMD_STOP);
}

// ---- The loop with nothing to step ------------------------------------------------------------

// The application with a hook on its idle passes: each pass is recorded with whether the run was
// running when it began and the minutes it moved the counter.
class PassCountingApp : public FixtureApp {
public:
    struct Pass {
        bool running;
        int32_t minutes;
    };
    std::vector<Pass> passes;
    // In place of the application's own wake when set.
    std::optional<uint32_t> wake_ms;

    bool on_idle(int32_t count) override {
        const SessionRun* run = view() ? view()->run() : nullptr;
        const bool running = run && run->RunState() == RUN_RUN;
        const int32_t before = run ? run->MinuteCounter() : 0;
        const bool more = CVoskApp::on_idle(count);
        passes.push_back({running, run ? run->MinuteCounter() - before : 0});
        return more;
    }
    uint32_t idle_wake_after_ms() const override { return wake_ms ? *wake_ms : CVoskApp::idle_wake_after_ms(); }
};

class IdleLoop : public AppSessionFixture {
protected:
    static constexpr int64_t kNow = 1800000000;
    // A generous bound: a wake every 250 ms, and a pass after each message the test itself sends.
    static constexpr size_t kSleepingPassesPerSecond = 10;

    void TearDown() override {
        AppSessionFixture::TearDown();
        plat::testing::clear_fixed_time();
    }
    std::unique_ptr<CVoskApp> make_app() override { return std::make_unique<PassCountingApp>(); }
    PassCountingApp& app() { return static_cast<PassCountingApp&>(*m_app); }
    size_t passes() { return app().passes.size(); }

    // Serves the application's loop until `until` holds or `limit_ms` of real time has passed
    // (false then). A window timer measures the time, its ticks waking no idle pass, and runs
    // `at_tick` with the tick's number at each.
    bool serve_loop(const std::function<bool()>& until, uint32_t limit_ms,
                    const std::function<void(int)>& at_tick = {}) {
        const uint32_t start = plat::tick_count();
        bool timed_out = false;
        TickWindow ticks;
        ticks.start([&](int tick) {
            if (at_tick) at_tick(tick);
            timed_out = plat::tick_count() - start >= limit_ms;
            return timed_out;
        });
        plat::run_until([&] { return timed_out || until(); });
        return !timed_out;
    }
    // The idle passes that came while the loop was served for `ms`.
    size_t passes_over(uint32_t ms, const std::function<void(int)>& at_tick = {}) {
        const size_t before = passes();
        serve_loop([] { return false; }, ms, at_tick);
        return passes() - before;
    }
};

TEST_F(IdleLoop, WithoutASessionTheLoopSleepsTillAPostedMessageWakesIt) {
    start_without_session();
    EXPECT_LE(passes_over(1000), 2u) << "the pass the loop starts with, and nothing after it";

    // No wake is armed without a session: the pass after the post came for the post alone.
    TickWindow target;
    size_t at_post = 0;
    const bool woke = serve_loop([&] { return at_post > 0 && passes() > at_post; }, 5000, [&](int tick) {
        if (tick != 3) return;
        at_post = passes();
        plat::post_message(target.hwnd(), plat::WM_USER);
    });
    EXPECT_TRUE(woke);
}

TEST_F(IdleLoop, PausedTheLoopSleepsWhileTheTimerPaneCountsDown) {
    plat::testing::set_fixed_time(kNow);
    open_demo();
    ASSERT_EQ(view().run_state(), RUN_PAUSE);
    CTimerPane& timer = view().panes()->timer;
    const int32_t left = timer.Timer().SecondsLeft();
    ASSERT_GT(left, 10);

    // Three seconds pass on the computer's clock early in the interval; no message follows.
    const size_t slept = passes_over(1000, [](int tick) {
        if (tick == 2) plat::testing::set_fixed_time(kNow + 3);
    });
    EXPECT_LE(slept, kSleepingPassesPerSecond);
    EXPECT_GE(slept, 2u) << "the countdown's wakes";
    EXPECT_EQ(timer.Timer().SecondsLeft(), left - 3);
    EXPECT_EQ(timer.Timer().WallClockMark(), kNow + 3);
    EXPECT_EQ(view().run()->MinuteCounter(), 0);
    for (const PassCountingApp::Pass& pass : app().passes) EXPECT_FALSE(pass.running);
}

TEST_F(IdleLoop, PausedAPostedCommandWakesTheLoopAtOnceAndEveryRunningPassSteps) {
    open_demo();
    ASSERT_EQ(view().run_state(), RUN_PAUSE);
    // Only a message can wake the loop now.
    app().wake_ms = 3600u * 1000u;
    EXPECT_LE(passes_over(300), 2u);

    const size_t before = passes();
    const bool paused_again = serve_loop(
        [&] { return view().run()->MinuteCounter() > 0 && view().run_state() != RUN_RUN; }, 120000, [&](int tick) {
            if (tick == 2) plat::post_message(frame(), plat::WM_COMMAND, CMD_RUN_ON_DAY, 0);
        });
    ASSERT_TRUE(paused_again);
    EXPECT_EQ(view().run_state(), RUN_PAUSE);

    // Every pass the run was running in took exactly one minute; the others took none.
    int32_t running_passes = 0;
    for (size_t i = before; i < passes(); ++i) {
        const PassCountingApp::Pass& pass = app().passes[i];
        EXPECT_EQ(pass.minutes, pass.running ? 1 : 0) << "pass " << i;
        running_passes += pass.running ? 1 : 0;
    }
    EXPECT_EQ(running_passes, view().run()->MinuteCounter());
    EXPECT_GE(running_passes, 480) << "a working day";
}

}  // namespace
