// A simulated month of the demo company as the trainee runs it: the main view with its panes
// and the four connected departments, one step per idle pass, with the Marketing view (which
// redraws its boxes during the day) or the Finance view current, with the Marketing view
// current while the clock redraws its time every minute (display code 2), and with Production's
// machines redrawn every minute, in view and out of it. Every question the month asks (the
// contracts offered) takes its plain answer, as a trainee pressing Enter gives it. Prints
// simulated minutes per second for each, where the month ended (the target's minute, 11,041
// minutes after the start) and, when both Production runs ran, the ratio of their rates.
//
// An argument picks one run: `marketing`, `code2`, `finance`, `production` (the machines
// redrawn every minute in view) or `production_hidden` (the same, out of view) (none: all).
//
// `year [RUNS]` steps the demo's first twelve months with the Marketing view current, RUNS
// times (default 3), and prints each month's view and each run's time and the best. The year
// end puts the Finance view up: like every view a decision or roll puts up, it is taken down
// again at once, so that every month runs in the view asked for. Month 1 and month 12 are
// stepped by functions of their own, so that callgrind counts either alone:
//
//   valgrind --tool=callgrind --toggle-collect='*step_month_one*' build-rel/bin/bench_company year 1
//   valgrind --tool=callgrind --toggle-collect='*step_month_twelve*' build-rel/bin/bench_company year 1
// Instructions per simulated minute, counted around the stepping loop alone:
//
//   valgrind --tool=callgrind --toggle-collect='*step_the_company*' --callgrind-out-file=company.out
//       build-rel/bin/bench_company marketing      (one command line)
//
// then divide the "Collected" instruction count valgrind prints by the simulated minutes the
// run prints (likewise with the other modes).
//
// After the month each run prints checksums: of the cash and profits, of the current view as
// the run drew it, and of the four departments' windows as pictures. A change that only makes
// the run cheaper leaves them as they were.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "plat/app.h"
#include "plat/capture.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "department/clock_calendar.h"
#include "department/department_view.h"
#include "bench_program.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "production/production_view.h"
#include "shell/session_run.h"
#include "shell/vosk_view.h"

namespace {

// The main view without its start-up About box.
struct Mode {
    const char* name;        // the argument that picks it
    uint32_t department;     // the view current during the run
    int16_t display_code;    // the clock's display code; 0 leaves the view's own
    const char* caption;
    int16_t floor_display = -1;  // the machines' redraw frequency; -1 leaves the scenario's
};

const Mode kModes[] = {
    {"marketing", CMD_MARKETING, 0, "Marketing view current"},
    {"code2", CMD_MARKETING, 2, "Marketing view current, display code 2"},
    {"finance", CMD_FINANCE, 0, "Finance view current"},
    // The machines redraw their rows every minute while Production is shown; the same run
    // with the boxes out of sight gives the drawing's share.
    {"production", CMD_PRODUCTION, 0, "Production view current, machines redrawn every minute", 2},
    {"production_hidden", CMD_FINANCE, 0, "Production's minute redraw set, Finance view current", 2},
};

const char* view_name(int32_t department) {
    switch (department) {
    case CMD_MARKETING: return "Marketing";
    case CMD_PRODUCTION: return "Production";
    case CMD_PURCHASING: return "Purchasing";
    case CMD_FINANCE: return "Finance";
    default: return "no";
    }
}

// The mode's view current with its clock display, as the run starts and whenever a decision or
// a roll (the year end puts the Finance view up) has put another view up.
void show_the_modes_view(BenchView& view, const Mode& mode) {
    view.SwitchDepartment(static_cast<int32_t>(mode.department));
    if (mode.display_code != 0) view.clock()->SetDisplayCode(mode.display_code);
}

// The views a stretch of stepping found put up in place of the mode's, and when.
struct ViewsPutUp {
    std::string text;  // "; Finance view put up at 03/01/28 08:00, taken down" for each
    void note(int32_t department, SimTime when) {
        char line[96];
        std::snprintf(line, sizeof line, "; %s view put up at %02d/%02d/%02d %02d:%02d, taken down",
                      view_name(department), when.day, when.month, when.year % 100, when.hour, when.minute);
        text += line;
    }
};

// The loop callgrind counts (--toggle-collect): steps and the messages served between them;
// a view put up in place of the mode's is taken down again at once, as a trainee would.
__attribute__((noinline)) void step_the_company(BenchView& view, const Mode& mode, ViewsPutUp& put_up) {
    SessionRun& run = *view.run();
    while (run.RunState() == RUN_RUN) {
        run.IdleStep();
        plat::testing::process_pending();
        if (view.current_department_id() != static_cast<int32_t>(mode.department)) {
            put_up.note(view.current_department_id(), view.clock()->CurrentTime());
            show_the_modes_view(view, mode);
            plat::testing::process_pending();
        }
    }
}

// The year's first and last months, apart for callgrind (--toggle-collect): kept as functions
// of their own (not folded into one, the loop not reached by a jump callgrind would not count).
// GCC folds identical functions unless told not to; clang does not fold them and does not know
// the attribute that stops GCC.
#if defined(__clang__)
#define KEPT_APART __attribute__((noinline))
#else
#define KEPT_APART __attribute__((noipa))
#endif
KEPT_APART void step_month_one(BenchView& view, const Mode& mode, ViewsPutUp& put_up) {
    step_the_company(view, mode, put_up);
    asm volatile("" ::: "memory");
}
KEPT_APART void step_month_twelve(BenchView& view, const Mode& mode, ViewsPutUp& put_up) {
    step_the_company(view, mode, put_up);
    asm volatile("" ::: "memory");
}

// FNV-1a over bytes.
uint32_t fnv1a(uint32_t hash, const void* bytes, size_t size) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 16777619u;
    }
    return hash;
}

uint32_t fnv1a_file(uint32_t hash, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return fnv1a(hash, bytes.data(), bytes.size());
}

// What the month left: the cash and the profits the panes show, and each department's window
// as a picture (every figure the departments keep is drawn there). Taken after the counted
// loop; the run's own department is current again at the end.
void print_checksums(BenchView& view, const Mode& mode) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("bench_company_" + std::to_string(getpid()));
    fs::create_directories(dir);
    uint32_t figures = 2166136261u;
    const int32_t cash = view.cash();
    figures = fnv1a(figures, &cash, sizeof cash);
    for (char period : {'M', 'Y'}) {
        const int32_t profit = view.net_profit(period);
        figures = fnv1a(figures, &profit, sizeof profit);
    }
    // The run's own view as its drawing during the run left it, before anything repaints it.
    const fs::path picture = dir / "department.png";
    plat::save_window_png(view.current_department()->hwnd(), picture.string().c_str());
    const uint32_t drawn = fnv1a_file(2166136261u, picture);
    uint32_t pictures = 2166136261u;
    for (uint32_t department : {CMD_MARKETING, CMD_PRODUCTION, CMD_PURCHASING, CMD_FINANCE}) {
        view.SwitchDepartment(static_cast<int32_t>(department));
        plat::testing::process_pending();
        plat::save_window_png(view.current_department()->hwnd(), picture.string().c_str());
        pictures = fnv1a_file(pictures, picture);
    }
    view.SwitchDepartment(static_cast<int32_t>(mode.department));
    std::printf("  checksums: figures %08x, view as drawn %08x, department pictures %08x\n", figures, drawn, pictures);
    fs::remove_all(dir);
}

// The demo opened with the mode's view current and the first paints served.
void prepare_the_company(BenchView& view, const Mode& mode) {
    show_the_modes_view(view, mode);
    if (mode.floor_display >= 0 && view.production() && view.production()->model())
        view.production()->model()->display_frequency_setting = mode.floor_display;
    // One pass of the real loop serves what the start left for the windowing system, as the
    // program's loop does long before Run is pressed; the stepping loop below serves the
    // layer's own messages between steps.
    bool served = false;
    plat::run_until([&served] { return std::exchange(served, true); });
    plat::testing::process_pending();   // the first paints of the windows now shown
}

// Where a run ended: a run that stopped short (a Hold, a question left standing) shows here
// before any checksum is compared.
void print_end(BenchView& view) {
    SessionRun& run = *view.run();
    const SimTime end = view.clock()->CurrentTime();
    std::printf("  ended %04d-%02d-%02d %02d:%02d, %s\n", 1900 + end.year, end.month, end.day, end.hour, end.minute,
                run.RunState() == RUN_PAUSE && run.HoldOwner() == HOLD_NONE ? "paused at the target"
                                                                             : "stopped short of the target");
}

// Answers simulated minutes per second.
double month_of_the_company(const Mode& mode) {
    BenchProgram program("TOLLMERE.VKB");
    BenchView& view = program.view();
    prepare_the_company(view, mode);

    SessionRun& run = *view.run();
    run.SetRunTarget(a_month_after(view.clock()->CurrentTime()));
    run.SetRunState(RUN_RUN);
    ViewsPutUp put_up;
    const auto start = std::chrono::steady_clock::now();
    step_the_company(view, mode, put_up);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int32_t minutes = run.MinuteCounter();
    std::printf("%s: %d simulated minutes in %.3f s, %.0f minutes per second\n", mode.caption, minutes, seconds,
                seconds > 0 ? minutes / seconds : 0.0);
    if (!put_up.text.empty())
        std::printf("  %s view%s\n", view_name(static_cast<int32_t>(mode.department)), put_up.text.c_str());
    print_end(view);
    print_checksums(view, mode);
    return seconds > 0 ? minutes / seconds : 0.0;
}

// A year of the demo, month by month, with the Marketing view current. Answers the seconds
// the twelve months' stepping took.
double year_of_the_company() {
    const Mode& mode = kModes[0];
    BenchProgram program("TOLLMERE.VKB");
    BenchView& view = program.view();
    prepare_the_company(view, mode);
    SessionRun& run = *view.run();
    double seconds = 0.0;
    for (int month = 1; month <= 12; ++month) {
        const int32_t before = run.MinuteCounter();
        run.SetRunTarget(a_month_after(view.clock()->CurrentTime()));
        run.SetRunState(RUN_RUN);
        ViewsPutUp put_up;
        const auto start = std::chrono::steady_clock::now();
        if (month == 1) step_month_one(view, mode, put_up);
        else if (month == 12) step_month_twelve(view, mode, put_up);
        else step_the_company(view, mode, put_up);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("  month %d: %d simulated minutes, %s view%s\n", month, run.MinuteCounter() - before,
                    view_name(static_cast<int32_t>(mode.department)), put_up.text.c_str());
    }
    std::printf("a year of the demo, Marketing view current: %d simulated minutes in %.3f s\n", run.MinuteCounter(),
                seconds);
    print_end(view);
    print_checksums(view, mode);
    return seconds;
}

// Best of `runs` years: the machine's other work only ever slows one down.
void years_of_the_company(int runs) {
    double best = 0.0;
    for (int i = 0; i < runs; ++i) {
        const double seconds = year_of_the_company();
        if (i == 0 || seconds < best) best = seconds;
    }
    std::printf("a year of the demo: best of %d, %.3f s\n", runs, best);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const char* only = argc > 1 ? argv[1] : nullptr;
    plat::init_platform(argc, argv, "bench_company");
    plat::testing::set_message_boxes_scripted(true);
    if (only && std::strcmp(only, "year") == 0) {
        years_of_the_company(argc > 2 ? std::max(1, std::atoi(argv[2])) : 3);
        return 0;
    }
    bool ran = false;
    double shown = 0.0, hidden = 0.0;
    for (const Mode& mode : kModes) {
        if (only && std::strcmp(only, mode.name) != 0) continue;
        const double rate = month_of_the_company(mode);
        if (std::strcmp(mode.name, "production") == 0) shown = rate;
        if (std::strcmp(mode.name, "production_hidden") == 0) hidden = rate;
        ran = true;
    }
    // What drawing the machines every minute costs the run: the rate with the boxes in view
    // against the same run with them out of sight.
    if (shown > 0 && hidden > 0)
        std::printf("Production's machines in view run at %.2f times the rate out of view\n", shown / hidden);
    if (!ran) {
        std::fprintf(stderr, "usage: bench_company [marketing|code2|finance|production|production_hidden|year [RUNS]]\n");
        return 2;
    }
    return 0;
}
