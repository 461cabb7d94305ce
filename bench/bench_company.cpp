// A simulated month of the demo company as the trainee runs it: the main view with its panes
// and the four connected departments, one step per idle pass, with the Marketing view (which
// redraws its boxes during the day) or the Finance view current. Prints simulated minutes per
// second.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "plat/app.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "department/clock_calendar.h"
#include "department/department_view.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/session_run.h"
#include "shell/vosk_view.h"

namespace {

// The main view without its start-up About box.
class BenchView : public CVoskView {
protected:
    void ShowAboutBox() override {}
};

void month_of_the_company(uint32_t department, const char* name) {
    CMainFrame frame;
    BenchView view;
    frame.set_view(&view);
    frame.Create("bench");
    view.Create(frame.hwnd());
    frame.set_active_view(&view);
    std::filesystem::current_path(VOSK_DATA);
    view.StartSession(std::string(VOSK_DATA) + "/TOLLMERE.VKB");
    view.SwitchDepartment(static_cast<int32_t>(department));

    SessionRun& run = *view.run();
    SimTime target = view.clock()->CurrentTime();
    if (++target.month > 12) {
        target.month = 1;
        ++target.year;
    }
    run.SetRunTarget(target);
    run.SetRunState(RUN_RUN);
    const auto start = std::chrono::steady_clock::now();
    while (run.RunState() == RUN_RUN) {
        run.IdleStep();
        plat::testing::process_pending();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int32_t minutes = run.MinuteCounter();
    std::printf("%s view current: %d simulated minutes in %.3f s, %.0f minutes per second\n", name, minutes, seconds,
                seconds > 0 ? minutes / seconds : 0.0);
    plat::destroy_window(frame.hwnd());
}

}  // namespace

int main(int argc, char** argv) {
    plat::init_platform(argc, argv, "bench_company");
    plat::testing::set_message_boxes_scripted(true);
    month_of_the_company(CMD_MARKETING, "Marketing");
    month_of_the_company(CMD_FINANCE, "Finance");
    return 0;
}
