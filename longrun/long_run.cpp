// The demo run for twenty simulated years without a trainee: the main frame and view, the
// session's end moved twenty years on (its own end falls five years after the start), the wall
// clock's countdown out of the way, every question taking its plain answer, each pause ended by
// Continue. At each year's end it prints the date, the cash, the resident memory and the heap in
// use, and stops with a failure when any department's figures are not finite or out of range.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "company_figures.h"
#include "core/calendar.h"
#include "department/clock_calendar.h"
#include "plat/app.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "shell/main_frame.h"
#include "shell/session_run.h"
#include "shell/session_timer.h"
#include "shell/status_pane_set.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count of the bytes the program holds on its heap.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" void __sanitizer_print_memory_profile(size_t top_percent, size_t max_contexts);
#endif

namespace {

constexpr int kYears = 20;

// The heap the program holds, without what the sanitizer keeps back from reuse; 0 unknown.
size_t heap_in_use_kib() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes() / 1024;
#else
    return 0;
#endif
}

// Where the heap is held, biggest first: with LONG_RUN_HEAP_PROFILE set, after the second year
// and the last, so that what grew in between can be found.
void print_heap_profile() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_print_memory_profile(95, 60);
#endif
}

class LongRunView : public CVoskView {
protected:
    void ShowAboutBox() override {}
    void ShowStoryAtSessionStart() override {}
};

long resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

SimTime years_after(SimTime date, int years) {
    date.year = static_cast<int16_t>(date.year + years);
    return date;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::init_platform(argc, argv, "long_run");
    plat::testing::set_message_boxes_scripted(true);
    CMarketingView::set_dialogs_shown(false);
    std::filesystem::current_path(VOSK_DATA);

    CMainFrame frame;
    LongRunView view;
    frame.set_view(&view);
    frame.Create("long_run");
    view.Create(frame.hwnd());
    frame.set_active_view(&view);
    view.StartSession(std::string(VOSK_DATA) + "/TOLLMERE.VKB");
    if (!view.session_open()) {
        std::fprintf(stderr, "the demo did not open\n");
        return 1;
    }
    ClockCalendar& clock = *view.clock();
    const SimTime start = clock.CurrentTime();
    clock.SetEndDate(years_after(start, kYears + 1));
    view.panes()->session_end.SetEndDate(clock.EndDate());
    SessionTimer& timer = view.panes()->timer.Timer();
    SessionRun& run = *view.run();

    const auto began = std::chrono::steady_clock::now();
    size_t heap_before = heap_in_use_kib();
    std::printf("year  ended       cash         resident KiB  heap in use KiB  heap grown KiB  seconds\n");
    for (int year = 1; year <= kYears; ++year) {
        // The first of January after the year's last working day.
        const SimTime year_end{static_cast<int16_t>(start.year + year), 1, 1, 0, 0};
        run.SetRunTarget(year_end);
        run.SetRunState(RUN_RUN);
        while (compare_dates(clock.CurrentTime(), year_end) == 0) {
            // The wall clock's countdown would end the session long before its end date.
            timer.SetSecondsLeft(1 << 30);
            // A hold is ended as the trainee ends it, by Restore hold; a pause (Finance pauses
            // at the year's end) by Continue.
            if (run.RunState() == RUN_HOLD) run.OnRestoreHold();
            if (run.RunState() == RUN_PAUSE) run.OnContinue();
            if (run.RunState() == RUN_OVER) break;
            run.IdleStep();
            plat::testing::process_pending();
            plat::testing::clear_shown_message_boxes();
        }
        const SimTime now = clock.CurrentTime();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        const size_t heap = heap_in_use_kib();
        std::printf("%4d  %04d-%02d-%02d  %11d  %12ld  %15zu  %14ld  %7.0f\n", year, 1900 + now.year, now.month,
                    now.day, static_cast<int>(view.cash()), resident_kib(), heap,
                    static_cast<long>(heap) - static_cast<long>(heap_before), seconds);
        std::fflush(stdout);
        heap_before = heap;
        if (std::getenv("LONG_RUN_HEAP_PROFILE") && (year == 2 || year == kYears)) print_heap_profile();
        const std::string fault = company_figures_fault(view);
        if (!fault.empty()) {
            std::printf("figures out of range: %s\n", fault.c_str());
            return 1;
        }
        if (run.RunState() == RUN_OVER) {
            std::printf("the session ended before its twentieth year\n");
            return 1;
        }
    }
    plat::destroy_window(frame.hwnd());
    return 0;
}
