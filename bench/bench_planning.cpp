// A simulated month of each demo scenario headless, each under its own release policy: the
// demo (immediate release, reorder points), the 16-hour variant (MRP) and the 24-hour variant
// (drum-buffer-rope on WE). Steps the session directly, with no view current and no paints,
// and prints simulated minutes per second and a checksum of the release minutes the planning
// gave the raw-material transports. Measured, not asserted: the same seed must print the same
// checksum.
//
// An argument picks one scenario by file name (none: all three).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_program.h"
#include "core/calendar.h"
#include "department/clock_calendar.h"
#include "plat/app.h"
#include "plat/msgbox.h"
#include "plat/random.h"
#include "plat/window.h"
#include "production/production_view.h"
#include "production/transport.h"
#include "shell/main_frame.h"
#include "shell/session_run.h"
#include "shell/vosk_view.h"

namespace {

const char* const kScenarios[] = {"TOLLMERE.VKB", "TOLL16H.VKB", "TOLL24H.VKB"};

// The raw-material queue's release minutes, hashed whenever they differ from the minute before.
__attribute__((noinline)) uint32_t step_a_month(SessionRun& run, ClockCalendar& clock, ProductionModel& production,
                                                SimTime target) {
    std::vector<int32_t> last, now;
    uint32_t checksum = 0;
    while (compare_dates(clock.CurrentTime(), target) == 0) {
        run.Step(0);
        if (run.RunState() == RUN_HOLD) run.RestoreHold();
        NamedListOf<RTransport_Job>& jobs = production.transport().jobs;
        now.clear();
        for (int16_t i = 0; i < jobs.count(); ++i)
            if (jobs.Get(i)->source_kind == SOURCE_RAW_MATERIAL) now.push_back(jobs.Get(i)->release);
        if (now == last) continue;
        for (int32_t release : now) checksum = checksum * 31u + static_cast<uint32_t>(release);
        last.swap(now);
    }
    return checksum;
}

void month_of(const char* scenario) {
    plat::srand(4711);
    BenchProgram program(scenario);
    BenchView& view = program.view();
    SessionRun& run = *view.run();
    ClockCalendar& clock = *view.clock();
    const SimTime target = a_month_after(clock.CurrentTime());
    const int32_t first_minute = run.MinuteCounter();
    const auto start = std::chrono::steady_clock::now();
    const uint32_t checksum = step_a_month(run, clock, *view.production()->model(), target);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int32_t minutes = run.MinuteCounter() - first_minute;
    std::printf("%s: %d simulated minutes in %.3f s, %.0f minutes per second, release checksum %08x\n", scenario,
                minutes, seconds, seconds > 0 ? minutes / seconds : 0.0, checksum);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const char* only = argc > 1 ? argv[1] : nullptr;
    plat::init_platform(argc, argv, "bench_planning");
    plat::testing::set_message_boxes_scripted(true);
    bool ran = false;
    for (const char* scenario : kScenarios) {
        if (only && std::strcmp(only, scenario) != 0) continue;
        month_of(scenario);
        ran = true;
    }
    if (!ran) {
        std::fprintf(stderr, "usage: bench_planning [TOLLMERE.VKB|TOLL16H.VKB|TOLL24H.VKB]\n");
        return 2;
    }
    return 0;
}
