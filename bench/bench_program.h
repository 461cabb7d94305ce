#pragma once
// The whole program as a benchmark drives it: the main frame and its view with a scenario of the
// data folder open. The about box stays shut, so nothing waits for a click.
#include <filesystem>
#include <string>

#include "core/sim_time.h"
#include "marketing/marketing_view.h"
#include "plat/window.h"
#include "shell/main_frame.h"
#include "shell/vosk_view.h"

class BenchView : public CVoskView {
protected:
    void ShowAboutBox() override {}
    void ShowStoryAtSessionStart() override {}
};

class BenchProgram {
public:
    explicit BenchProgram(const std::string& scenario) {
        // Marketing's decisions take the plain questions, which answer without a trainee.
        CMarketingView::set_dialogs_shown(false);
        m_frame.set_view(&m_view);
        m_frame.Create("bench");
        m_view.Create(m_frame.hwnd());
        m_frame.set_active_view(&m_view);
        std::filesystem::current_path(VOSK_DATA);
        m_view.StartSession(std::string(VOSK_DATA) + "/" + scenario);
    }
    ~BenchProgram() { plat::destroy_window(m_frame.hwnd()); }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    BenchView& view() { return m_view; }

private:
    CMainFrame m_frame;
    BenchView m_view;
};

// The same day of the next month: where a benchmark's month of stepping ends.
inline SimTime a_month_after(SimTime date) {
    if (++date.month > 12) {
        date.month = 1;
        ++date.year;
    }
    return date;
}
