// A simulated month of each demo scenario headless, each under its own release policy: the
// demo (immediate release, reorder points), the 16-hour variant (MRP) and the 24-hour variant
// (drum-buffer-rope on WE). Steps the session directly, with no view current and no paints,
// and prints simulated minutes per second and a checksum of every release minute the
// planning gave a raw-material transport. Measured, not asserted: the same seed must print
// the same checksum.
//
// An argument picks one scenario by file name (none: all three).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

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

class BenchView : public CVoskView {
protected:
    void ShowAboutBox() override {}
};

const char* const kScenarios[] = {"TOLLMERE.VKB", "TOLL16H.VKB", "TOLL24H.VKB"};

// Every release minute a raw-material transport carries, each time it changes.
__attribute__((noinline)) uint32_t step_a_month(SessionRun& run, ClockCalendar& clock, ProductionModel& production,
                                                SimTime target) {
    std::map<const RTransport_Job*, int32_t> last;
    uint32_t checksum = 0;
    while (compare_dates(clock.CurrentTime(), target) == 0) {
        run.Step(0);
        if (run.RunState() == RUN_HOLD) run.RestoreHold();
        NamedListOf<RTransport_Job>& jobs = production.transport().jobs;
        for (int16_t i = 0; i < jobs.count(); ++i) {
            const RTransport_Job* t = jobs.Get(i);
            if (t->source_kind != SOURCE_RAW_MATERIAL) continue;
            auto [at, fresh] = last.try_emplace(t, t->release);
            if (fresh || at->second != t->release) {
                at->second = t->release;
                checksum = checksum * 31u + static_cast<uint32_t>(t->release);
            }
        }
    }
    return checksum;
}

void month_of(const char* scenario) {
    plat::srand(4711);
    CMainFrame frame;
    BenchView view;
    frame.set_view(&view);
    frame.Create("bench");
    view.Create(frame.hwnd());
    frame.set_active_view(&view);
    std::filesystem::current_path(VOSK_DATA);
    view.StartSession(std::string(VOSK_DATA) + "/" + scenario);
    SessionRun& run = *view.run();
    ClockCalendar& clock = *view.clock();
    SimTime target = clock.CurrentTime();
    if (++target.month > 12) {
        target.month = 1;
        ++target.year;
    }
    const int32_t first_minute = run.MinuteCounter();
    const auto start = std::chrono::steady_clock::now();
    const uint32_t checksum = step_a_month(run, clock, *view.production()->model(), target);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int32_t minutes = run.MinuteCounter() - first_minute;
    std::printf("%s: %d simulated minutes in %.3f s, %.0f minutes per second, release checksum %08x\n", scenario,
                minutes, seconds, seconds > 0 ? minutes / seconds : 0.0, checksum);
    plat::destroy_window(frame.hwnd());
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
