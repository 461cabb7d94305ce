// A simulated year of the finance department on the demo company: the main view's session
// started on the demo, then the clock advanced minute by minute with only the finance view's
// calendar steps run (new year, new month, the day step and the minute step, in the session's
// order) against the other departments as they stand after the start. Prints simulated
// minutes per second.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_program.h"
#include "department/clock_calendar.h"
#include "finance/finance_view.h"
#include "plat/app.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "shell/main_frame.h"
#include "shell/vosk_view.h"

namespace {

// One working minute: the clock moves, then the finance view's steps under their tests.
void finance_minute(ClockCalendar& clock, CFinanceView& finance, int32_t counter) {
    clock.AdvanceMinute(counter, 0);
    if (clock.IsNewYear()) {
        clock.OnYearStarted();
        finance.OnNewYear();
    }
    if (clock.IsNewMonth()) {
        clock.OnMonthStarted();
        finance.OnNewMonth();
        clock.AddMonthElapsed();
    }
    if (clock.IsNewDay()) {
        clock.OnDayStarted();
        finance.OnNewDay(0);
    }
    finance.OnMinute();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::init_platform(argc, argv, "bench_finance");
    plat::testing::set_message_boxes_scripted(true);
    BenchProgram program("TOLLMERE.VKB");
    BenchView& view = program.view();
    ClockCalendar& clock = *view.clock();
    CFinanceView& finance = *view.finance();

    // 260 working days of 480 minutes.
    constexpr int32_t kMinutes = 260 * 480;
    const auto start = std::chrono::steady_clock::now();
    for (int32_t minute = 1; minute <= kMinutes; ++minute) finance_minute(clock, finance, minute);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("finance steps: %d simulated minutes in %.3f s: %.0f simulated minutes per second\n", kMinutes,
                seconds, kMinutes / seconds);
    std::printf("cash at the end: %ld\n", static_cast<long>(finance.cash()));
    return 0;
}
