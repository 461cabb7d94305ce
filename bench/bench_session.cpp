// A simulated month of the session's step on the demo company's calendar: the four
// departments with the base protocol, the clock asked to redraw every minute (display code 2)
// or at full hours (code 1). Prints simulated minutes per second for each code.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "core/params.h"
#include "core/section_index.h"
#include "plat/app.h"
#include "plat/msgbox.h"
#include "shell/base/clock_calendar.h"
#include "shell/session_run.h"
#include "shell/session_timer.h"

namespace {

const std::string demo_path = std::string(VOSK_DATA) + "/TOLLMERE.VKB";

// Counts what a clock pane would draw again.
class CountingClock : public ClockCalendar {
public:
    int64_t redraws = 0;

protected:
    void RedrawTime(bool) override { ++redraws; }
    void RedrawDate() override { ++redraws; }
};

void month_of_steps(int16_t display_code) {
    ParametersFile file;
    if (!file.load(demo_path)) {
        std::printf("cannot read %s\n", demo_path.c_str());
        return;
    }
    build_section_index(file);
    CountingClock clock;
    clock.LoadTimeSection(file);
    clock.SetDisplayCode(display_code);
    SessionTimer timer;
    timer.SetSecondsLeft(1 << 30);
    SessionDepartment marketing, production, purchasing, finance;
    SessionRunHost host;
    SessionRun run(clock, timer, {&marketing, &production, &purchasing, &finance}, host);
    SimTime target = clock.CurrentTime();
    if (++target.month > 12) {
        target.month = 1;
        ++target.year;
    }
    run.SetRunTarget(target);
    run.SetRunState(RUN_RUN);

    const auto start = std::chrono::steady_clock::now();
    while (run.RunState() == RUN_RUN) run.IdleStep();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int32_t minutes = run.MinuteCounter();
    std::printf("display code %d: %d simulated minutes in %.3f s, %.0f minutes per second, %lld redraws\n",
                display_code, minutes, seconds, seconds > 0 ? minutes / seconds : 0.0,
                static_cast<long long>(clock.redraws));
}

}  // namespace

int main(int argc, char** argv) {
    plat::init_platform(argc, argv, "bench_session");
    plat::testing::set_message_boxes_scripted(true);
    for (int16_t code : {1, 2}) month_of_steps(code);
    return 0;
}
