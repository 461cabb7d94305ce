// How fast the clock runs a session: a simulated month of working minutes with the time
// redrawn every minute (display code 2) into the pane's backing image.
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "controls/gfx_context.h"
#include "plat/app.h"
#include "plat/window.h"
#include "department/clock_pane.h"

namespace {

// 22 working days of 480 minutes make 10,560 minutes a pass.
constexpr int32_t kMonthOfMinutes = 22 * 480;

// The setup stays outside the timed loop. The clock isn't reset between passes, so each one steps
// on from the minute where the last ended.
void BM_ClockMonthRedrawnEveryMinute(benchmark::State& state) {
    gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
    plat::WndClass wc;
    wc.class_name = "BenchClockParent";
    plat::register_class(wc);
    const plat::Hwnd parent =
        plat::create_window(0, "BenchClockParent", "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 125, 100, 0, 0, nullptr);
    CClockPane clock;
    clock.Create(parent, "Clock");
    plat::show_window(clock.hwnd(), plat::SW_SHOW);
    // Years count from 1900, so 127 is 2027.
    clock.SetCurrentTime(SimTime{127, 3, 1, 8, 0});
    clock.SetDisplayCode(2);
    int64_t minutes = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < kMonthOfMinutes; ++i) clock.AdvanceMinute(1, 0);
        minutes += kMonthOfMinutes;
    }
    // kIsRate divides the total of all passes by the measured time, so the figure doesn't depend
    // on the iteration count.
    state.counters["simulated_minutes_per_s"] =
        benchmark::Counter(static_cast<double>(minutes), benchmark::Counter::kIsRate);
    // There may be no current context to release. The clock's own destructor runs after this
    // teardown, on return.
    if (gfx_current()) gfx_release_context(gfx_current());
    plat::destroy_window(parent);
    gfx_delete_fonts();
}
BENCHMARK(BM_ClockMonthRedrawnEveryMinute)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already set in the environment; Qt reads the variable when the
    // application starts, so it is set first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::init_platform(argc, argv, "VoskBench");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
