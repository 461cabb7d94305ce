/*
 * Runs the shell's real window classes while overrides at their edges append a line of text to one
 * shared vector. ShellHarness owns that vector and hands it by reference to the frame and the
 * view, and the view's factories hand it on to the four departments, so one sequence shows the
 * order of calls across them. Creation is served and its lines are dropped during SetUp; a test
 * that needs departments then calls OpenSession itself.
 */
#pragma once
// A frame and a main view made directly (no application object), with departments and hooks
// that write what happens to them into one log.
#include <memory>
#include <string>
#include <vector>

#include "finance/finance_view.h"
#include "marketing/marketing_view.h"
#include "plat/app.h"
#include "production/production_view.h"
#include "purchasing/purchasing_view.h"
#include "shell/main_frame.h"
#include "shell/vosk_view.h"
#include "shell_fixture.h"

using CallLog = std::vector<std::string>;

// A department that logs the protocol calls the shell makes and writes five texts per menu.
template <class Base>
class RecordingDepartment : public Base {
public:
    RecordingDepartment(CallLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    void Activate() override {
        m_log.push_back(m_name + " Activate");
        Base::Activate();
    }
    void Deactivate() override {
        m_log.push_back(m_name + " Deactivate");
        Base::Deactivate();
    }
    void BuildMenuTexts() override {
        // Slots 1 to 5 of each table get texts such as "Marketing 1"; slot 0 is left alone. The
        // this-> is needed because host() comes from a base that depends on the template argument.
        for (MenuTextTable& table : this->host()->menu_tables()) {
            for (int16_t n = 1; n <= 5; ++n) table.texts[static_cast<size_t>(n)] = m_name + " " + std::to_string(n);
            table.count = 5;
        }
    }
    void OnMenuCommand(int32_t command) override { m_log.push_back(m_name + " Menu " + std::to_string(command)); }
    void ShowHelp() override { m_log.push_back(m_name + " Help"); }

protected:
    CallLog& m_log;
    std::string m_name;
};

class RecordingMarketing : public RecordingDepartment<CMarketingView> {
public:
    using RecordingDepartment::RecordingDepartment;
    void check_link_mode() override { m_log.push_back("Marketing LinkMode"); }
};

class RecordingProduction : public RecordingDepartment<CProductionView> {
public:
    using RecordingDepartment::RecordingDepartment;
    int16_t get_display_frequency() const override { return 2; }
    void report_late_items() override { m_log.push_back("Production LateItems"); }
};

class RecordingView : public CVoskView {
public:
    explicit RecordingView(CallLog& log) : m_log(log) {
        // The factories run after this constructor has returned. Capturing log by reference still
        // works, because it refers to the caller's vector and not to the parameter.
        set_department_factories({
            [&log] { return std::make_unique<RecordingMarketing>(log, "Marketing"); },
            [&log] { return std::make_unique<RecordingProduction>(log, "Production"); },
            [&log] { return std::make_unique<RecordingDepartment<CPurchasingView>>(log, "Purchasing"); },
            [&log] { return std::make_unique<RecordingDepartment<CFinanceView>>(log, "Finance"); },
        });
    }

    // What session start does for these tests: bar 3, the four views, the open flag.
    void OpenSession(CMainFrame& frame) {
        frame.LoadMenuBar(3);
        CreatePanes();
        CreateStatusBar();
        CreateDepartmentViews();
        // Raised last, so on a first opening the bars, panes and departments are built while the
        // flag is still down.
        set_session_open(true);
    }
    using CVoskView::set_run_state;
    using CVoskView::set_session_open;

    void EndSession() override {
        // The flag is read before the base call, and the base runs either way, so ending without a
        // session leaves no line.
        if (session_open()) m_log.push_back("EndSession");
        CVoskView::EndSession();
    }
    void OnOpen() override { m_log.push_back("Open"); }
    void SetClockDisplayCode(int16_t code) override { m_log.push_back("Clock " + std::to_string(code)); }
    void ShowAboutBox() override { m_log.push_back("About"); }

private:
    CallLog& m_log;
};

class RecordingFrame : public CMainFrame {
public:
    explicit RecordingFrame(CallLog& log) : m_log(log) {}
    void QuitCompanion() override { m_log.push_back("QuitCompanion"); }

private:
    CallLog& m_log;
};

class ShellHarness : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        m_frame = std::make_unique<RecordingFrame>(m_log);
        m_view = std::make_unique<RecordingView>(m_log);
        // The frame knows its view before its window exists; the view's window comes second
        // because it needs the frame's handle as parent.
        m_frame->set_view(m_view.get());
        ASSERT_TRUE(m_frame->Create("Harness"));
        ASSERT_TRUE(m_view->Create(m_frame->hwnd()));
        m_frame->set_active_view(m_view.get());
        plat::testing::process_pending();
        m_log.clear();
    }

    void TearDown() override {
        // The window goes while both objects still exist to take its closing messages. The test
        // guards against a SetUp that stopped early, since TearDown runs even then.
        if (m_frame) plat::destroy_window(m_frame->hwnd());
        m_view.reset();
        m_frame.reset();
        ShellFixture::TearDown();
    }

    plat::Hwnd frame() const { return m_frame->hwnd(); }

    // Declared before the frame and the view, so it is destroyed after them; both hold references
    // to it.
    CallLog m_log;
    std::unique_ptr<RecordingFrame> m_frame;
    std::unique_ptr<RecordingView> m_view;
};
