// The simulator's own loop at rest and at work. The real application object runs its loop while
// a script window, woken by a timer only at the edges of each phase, walks it through three
// phases: ten seconds with the About box closed and no session, ten seconds with the demo company
// open and paused, and a month's run of the demo with the Marketing view current. Prints the
// process's processor share for the first two (a sleeping loop costs next to nothing) and
// simulated minutes per second for the third (three months in a row, and the best).
//
// scripts/idle_cpu.sh runs it beside bench_company (the same month stepped without the loop) and
// prints the two speeds' ratio; alone: QT_QPA_PLATFORM=offscreen build-rel/bin/bench_idle
//
// `bench_idle month` skips the resting phases and runs the first month alone, with callgrind's
// collection switched on for the run and off after it: the real program's instructions per
// simulated minute, its window painted through Qt's repaint path (on a virtual X display, or
// offscreen):
//
//   xvfb-run -a env QT_QPA_PLATFORM=xcb valgrind --tool=callgrind --collect-atstart=no
//       --callgrind-out-file=loop.out build-rel/bin/bench_idle month      (one command line)
//
// then divide the "Collected" count valgrind prints by the simulated minutes the run prints.
#include <time.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "plat/app.h"
#include "plat/file_dialog.h"
#include "plat/msgbox.h"
#include "plat/msgmap.h"
#include "plat/window.h"
#include "department/clock_calendar.h"
#include "department/department_view.h"
#include "marketing/marketing_view.h"
#include "shell/about_dlg.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/session_run.h"
#include "shell/vosk_app.h"
#include "shell/vosk_view.h"

namespace {

constexpr uint32_t kSettleMs = 1000;
constexpr uint32_t kMeasureMs = 10000;
constexpr int kMonths = 3;
// `month`: the first month alone, counted by callgrind.
bool g_month_only = false;

double process_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double wall_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Processor time against wall time from construction to `report`.
class Share {
public:
    Share() : m_cpu(process_seconds()), m_wall(wall_seconds()) {}
    void report(const char* what) const {
        const double cpu = process_seconds() - m_cpu;
        const double wall = wall_seconds() - m_wall;
        std::printf("%s, %.1f s: %.3f s of processor time, %.2f%% of a core\n", what, wall, cpu,
                    wall > 0 ? 100.0 * cpu / wall : 0.0);
        std::fflush(stdout);
    }

private:
    double m_cpu;
    double m_wall;
};

// The main view without the modal story at session start, which nobody would answer.
class StorylessView : public CVoskView {
    void ShowStoryAtSessionStart() override {}
};

// The application, told when a run has left Run.
class BenchApp : public CVoskApp {
public:
    std::function<void()> run_left;
    bool on_idle(int32_t count) override {
        const bool more = CVoskApp::on_idle(count);
        if (!more && run_left && view()->session_open() && view()->run_state() != RUN_RUN) {
            auto left = std::move(run_left);
            run_left = nullptr;
            left();
        }
        return more;
    }

protected:
    std::unique_ptr<CVoskView> make_view() override { return std::make_unique<StorylessView>(); }
};

// Each phase runs from a timer tick or a post, and arms the next one.
class Script : public plat::Wnd {
public:
    explicit Script(BenchApp& app) : m_app(app) {
        plat::WndClass wc;
        wc.class_name = "BenchIdleScript";
        plat::register_class(wc);
        plat::create_window(0, "BenchIdleScript", "", 0, 0, 0, 1, 1, 0, 0, this);
    }
    ~Script() override { plat::destroy_window(hwnd()); }
    // Posted now, it is served inside the About box's loop.
    void start() { plat::post_message(hwnd(), plat::WM_USER); }
    bool failed() const { return m_failed; }

protected:
    plat::LResult on_start(plat::WParam, plat::LParam) {
        plat::testing::queue_file_dialog_cancel();
        CAboutDlg* about = nullptr;
        plat::enum_top_level_windows([&](plat::Hwnd h) {
            about = dynamic_cast<CAboutDlg*>(plat::Wnd::from_handle(h));
            return about == nullptr;
        });
        if (about) plat::send_message(about->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
        if (g_month_only) {
            then(kSettleMs, [this] { open_demo(); });
            return 0;
        }
        then(kSettleMs, [this] { measure_without_session(); });
        return 0;
    }

    plat::LResult on_start_run(plat::WParam, plat::LParam) {
        start_run();
        return 0;
    }

    plat::LResult on_timer(plat::WParam, plat::LParam) {
        plat::kill_timer(hwnd(), kTimer);
        auto next = std::move(m_next);
        m_next = nullptr;
        if (next) next();
        return 0;
    }
    MSGMAP_DECLARE()

private:
    static constexpr uint32_t kTimer = 1;
    static constexpr plat::Uint kStartRun = plat::WM_USER + 1;

    void then(uint32_t ms, std::function<void()> next) {
        m_next = std::move(next);
        plat::set_timer(hwnd(), kTimer, ms);
    }

    void fail(const char* why) {
        std::fprintf(stderr, "bench_idle: %s\n", why);
        m_failed = true;
        plat::post_quit_message(1);
    }

    void measure_without_session() {
        if (view().session_open()) return fail("a session opened with the About box");
        m_share = Share();
        then(kMeasureMs, [this] {
            m_share.report("no session");
            open_demo();
        });
    }

    void open_demo() {
        plat::testing::queue_file_dialog_answer(std::string(VOSK_DATA) + "/TOLLMERE.VKB");
        plat::send_message(view().hwnd(), plat::WM_COMMAND, CMD_OPEN, 0);
        if (!view().session_open() || view().run_state() != RUN_PAUSE) return fail("the demo did not open paused");
        if (g_month_only) {
            then(kSettleMs, [this] { run_month(); });
            return;
        }
        then(kSettleMs, [this] {
            m_share = Share();
            then(kMeasureMs, [this] {
                m_share.report("demo paused");
                run_month();
            });
        });
    }

    // The run starts from a posted message, which asks for idle passes as a command would; a
    // timer's tick does not.
    void run_month() {
        plat::send_message(m_app.frame()->hwnd(), plat::WM_COMMAND, CMD_MARKETING, 0);
        if (view().current_department_id() != CMD_MARKETING) return fail("the Marketing view did not come up");
        plat::post_message(hwnd(), kStartRun);
    }

    // Months one after another; the best speed stands for the loop, as the machine's other
    // work only ever slows a month down.
    void start_run() {
        SessionRun& run = *view().run();
        SimTime target = view().clock()->CurrentTime();
        if (++target.month > 12) {
            target.month = 1;
            ++target.year;
        }
        run.SetRunTarget(target);
        const int32_t counter = run.MinuteCounter();
        const double start = wall_seconds();
        m_app.run_left = [this, counter, start] {
            if (g_month_only) CALLGRIND_TOGGLE_COLLECT;
            const double seconds = wall_seconds() - start;
            const int32_t minutes = view().run()->MinuteCounter() - counter;
            const double speed = seconds > 0 ? minutes / seconds : 0.0;
            if (speed > m_best) m_best = speed;
            std::printf("a month through the loop: %d simulated minutes in %.3f s, %.0f minutes per second\n", minutes,
                        seconds, speed);
            if (!g_month_only && ++m_months < kMonths) {
                plat::post_message(hwnd(), kStartRun);
                return;
            }
            std::printf("month's run through the loop, Marketing view current: best of %d, %.0f minutes per second\n",
                        g_month_only ? 1 : kMonths, m_best);
            std::fflush(stdout);
            plat::post_quit_message(0);
        };
        if (g_month_only) CALLGRIND_TOGGLE_COLLECT;
        view().set_run_state(RUN_RUN);
    }

    CVoskView& view() { return *m_app.view(); }

    BenchApp& m_app;
    std::function<void()> m_next;
    Share m_share;
    int m_months = 0;
    double m_best = 0;
    bool m_failed = false;
};

MSGMAP_BEGIN(Script, plat::Wnd)
    MSG_ENTRY(plat::WM_USER, on_start)
    MSG_ENTRY(plat::WM_USER + 1, on_start_run)
    MSG_ENTRY(plat::WM_TIMER, on_timer)
MSGMAP_END()

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_month_only = argc > 1 && std::strcmp(argv[1], "month") == 0;
    plat::init_platform(argc, argv, "bench_idle");
    plat::testing::set_message_boxes_scripted(true);
    plat::testing::set_file_dialogs_scripted(true);
    // Marketing's decisions (the contracts offered at the start) take the plain questions, which
    // the scripted boxes answer; their dialogs would wait for a trainee who is not there.
    CMarketingView::set_dialogs_shown(false);
    std::filesystem::current_path(VOSK_DATA);
    BenchApp app;
    if (!app.init_instance()) return 1;
    Script script(app);
    script.start();
    const int code = app.run();
    return script.failed() ? 1 : code;
}
