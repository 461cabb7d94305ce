// A simulated month of the session's step on the demo company's calendar: the four
// departments with the base protocol, the clock and the status panes shown in their panel and
// drawn as a session draws them, the clock redrawing every minute (display code 2) or at full
// hours (code 1). Window messages are served between steps as the application's loop serves
// them. Prints simulated minutes per second for each code.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/gfx_context.h"
#include "core/params.h"
#include "core/section_index.h"
#include "plat/app.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "shell/session_run.h"
#include "shell/session_timer.h"
#include "shell/status_pane_set.h"

namespace {

const std::string demo_path = std::string(VOSK_DATA) + "/TOLLMERE.VKB";

// What the panes read: no finance yet, the run's state, the timer shown.
class PaneLinks : public StatusPaneLinks {
public:
    int16_t state = RUN_PAUSE;
    int32_t cash() const override { return 0; }
    int32_t net_profit(char) const override { return 0; }
    SimTime report_period_end(char) const override { return SimTime{}; }
    int16_t run_state() const override { return state; }
    void set_run_state(int16_t s) override { state = s; }
    bool timer_display_on() const override { return true; }
};

// The screen around the run: the status pane follows the state, the timer counts down.
class PaneHost : public SessionRunHost {
public:
    PaneHost(StatusPanes& panes, PaneLinks& links) : m_panes(panes), m_links(links) {}
    void RunStateChanged(int16_t state) override {
        m_links.state = state;
        plat::invalidate_rect(m_panes.status.hwnd(), nullptr, false);
    }
    void CountDown() override { m_panes.timer.CountDown(); }

private:
    StatusPanes& m_panes;
    PaneLinks& m_links;
};

void month_of_steps(plat::Hwnd panel, int16_t display_code) {
    ParametersFile file;
    if (!file.load(demo_path)) {
        std::printf("cannot read %s\n", demo_path.c_str());
        return;
    }
    build_section_index(file);
    PaneLinks links;
    StatusPanes panes(links);
    if (!create_status_panes(panel, panes)) {
        std::printf("cannot make the panes\n");
        return;
    }
    for (plat::Hwnd pane : {panes.clock.hwnd(), panes.reputation.hwnd(), panes.cash.hwnd(), panes.timer.hwnd(),
                            panes.status.hwnd(), panes.session_end.hwnd(), panes.profit.hwnd()})
        plat::show_window(pane, plat::SW_SHOW);
    panes.clock.LoadTimeSection(file);
    panes.clock.SetDisplayCode(display_code);
    panes.session_end.SetEndDate(panes.clock.EndDate());
    SessionTimer& timer = panes.timer.Timer();
    timer.SetSecondsLeft(1 << 30);
    panes.timer.MarkWallClock();
    SessionDepartment marketing, production, purchasing, finance;
    PaneHost host(panes, links);
    SessionRun run(panes.clock, timer, {&marketing, &production, &purchasing, &finance}, host);
    SimTime target = panes.clock.CurrentTime();
    if (++target.month > 12) {
        target.month = 1;
        ++target.year;
    }
    run.SetRunTarget(target);
    run.SetRunState(RUN_RUN);
    plat::testing::process_pending();

    const auto start = std::chrono::steady_clock::now();
    while (run.RunState() == RUN_RUN) {
        run.IdleStep();
        plat::testing::process_pending();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int32_t minutes = run.MinuteCounter();
    std::printf("display code %d: %d simulated minutes in %.3f s, %.0f simulated minutes per second\n", display_code,
                minutes, seconds, seconds > 0 ? minutes / seconds : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::init_platform(argc, argv, "bench_session");
    plat::testing::set_message_boxes_scripted(true);
    gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
    plat::WndClass wc;
    wc.class_name = "BenchSessionPanel";
    plat::register_class(wc);
    const plat::Hwnd panel = plat::create_window(0, "BenchSessionPanel", "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0,
                                                 125, 700, 0, 0, nullptr);
    for (int16_t code : {1, 2}) month_of_steps(panel, code);
    if (gfx_current()) gfx_release_context(gfx_current());
    plat::destroy_window(panel);
    gfx_delete_fonts();
    return 0;
}
