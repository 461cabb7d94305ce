// The run as the application's own message loop drives it: idle passes step a running session,
// and none comes while a modal dialog's loop waits on the trainee.
#include <gtest/gtest.h>

#include <functional>

#include "plat/app.h"
#include "plat/msgmap.h"
#include "plat/window.h"
#include "shell/command_ids.h"
#include "shell/run_dialog.h"
#include "app_session_fixture.h"

namespace {

// Counts timer ticks served by whatever loop runs, and acts at the chosen tick.
class TickWindow : public plat::Wnd {
public:
    TickWindow() {
        plat::WndClass wc;
        wc.class_name = "AppIdleTickWindow";
        plat::register_class(wc);
        plat::create_window(0, "AppIdleTickWindow", "", 0, 0, 0, 1, 1, 0, 0, this);
    }
    ~TickWindow() override { plat::destroy_window(hwnd()); }
    // `act` runs with the tick count at every tick until it answers true.
    void start(std::function<bool(int)> act) {
        m_act = std::move(act);
        m_ticks = 0;
        plat::set_timer(hwnd(), kTimer, 10);
    }

protected:
    plat::LResult on_timer(plat::WParam, plat::LParam) {
        if (m_act && m_act(++m_ticks)) {
            plat::kill_timer(hwnd(), kTimer);
            m_act = nullptr;
        }
        return 0;
    }
    MSGMAP_DECLARE()

private:
    static constexpr uint32_t kTimer = 79;
    std::function<bool(int)> m_act;
    int m_ticks = 0;
};

MSGMAP_BEGIN(TickWindow, plat::Wnd)
    MSG_ENTRY(plat::WM_TIMER, on_timer)
MSGMAP_END()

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

}  // namespace
