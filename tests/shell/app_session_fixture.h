#pragma once
// The real application object started offscreen, with the About box's OK and the Open dialog
// answered through the scripted file dialog, so that a test drives a whole session as the
// trainee would: idle passes, menu commands and the toolbar.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "plat/app.h"
#include "plat/file_dialog.h"
#include "plat/msgbox.h"
#include "plat/msgmap.h"
#include "plat/process.h"
#include "plat/window.h"
#include "shell/about_dlg.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/vosk_app.h"
#include "shell/vosk_view.h"
#include "inside_loop.h"
#include "shell_fixture.h"

namespace fs = std::filesystem;

inline constexpr const char* kDemo = "TOLLMERE.VKB";
// A day of 8 working hours is 480 passes; far more means the run never pauses.
inline constexpr int kPassLimit = 5000;

// The demo's bytes, as the data folder holds them.
inline std::string read_demo() {
    std::ifstream in(fs::path(VOSK_DATA) / kDemo, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The main view with the story the demo names left unshown at session start: its window is
// modal, and the tests that look at it start the application as it ships and answer it.
class StorylessView : public CVoskView {
    void ShowStoryAtSessionStart() override {}
};

// The application a session test starts by default.
class FixtureApp : public CVoskApp {
protected:
    std::unique_ptr<CVoskView> make_view() override { return std::make_unique<StorylessView>(); }
};

class AppSessionFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        plat::testing::set_file_dialogs_scripted(true);
        plat::testing::clear_shown_file_dialogs();
        // The Open dialog starts in the program's folder: the demo lies there for the trainee.
        // Other test processes read it at the same time, so it is replaced in one rename and
        // never removed: a reader always finds a whole file.
        m_demo = fs::path(plat::program_folder()) / kDemo;
        place_in_program_folder(kDemo, read_demo());
    }
    void TearDown() override {
        if (m_app && m_app->frame()) plat::destroy_window(m_app->frame()->hwnd());
        m_app.reset();
        plat::testing::set_file_dialogs_scripted(false);
        for (const fs::path& placed : m_placed) fs::remove(placed);
        ShellFixture::TearDown();
    }

    // The application object a test starts; a test may put hooks on it.
    virtual std::unique_ptr<CVoskApp> make_app() { return std::make_unique<FixtureApp>(); }

    // Start-up only: the About box has not opened yet, so a test can still change the view.
    void start_app() {
        m_app = make_app();
        ASSERT_TRUE(m_app->init_instance());
    }

    // OK on the About box, and the Open dialog answered with `typed`.
    void open_from_about(const std::string& typed) {
        plat::testing::queue_file_dialog_answer(typed);
        m_inside.post([] {
            if (CAboutDlg* about = find_top_level<CAboutDlg>())
                plat::send_message(about->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
        });
        plat::testing::process_pending();
        ASSERT_TRUE(view().session_open());
    }

    // Start-up with the About box's OK and the Open dialog cancelled: no session.
    void start_without_session() {
        start_app();
        plat::testing::queue_file_dialog_cancel();
        m_inside.post([] {
            if (CAboutDlg* about = find_top_level<CAboutDlg>())
                plat::send_message(about->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
        });
        plat::testing::process_pending();
        ASSERT_FALSE(view().session_open());
    }

    // Start-up, OK on the About box, and the Open dialog answered with the demo's name.
    void open_demo() {
        start_app();
        open_from_about(kDemo);
    }

    // A scenario of this test alone in the program folder, removed at the end; its name, which
    // starts with `stem`.
    std::string place_own_scenario(const std::string& bytes, const std::string& stem = "t") {
        static std::atomic<int> serial{0};
        const std::string name =
            stem + std::to_string(::getpid()) + "_" + std::to_string(serial.fetch_add(1)) + ".VKB";
        place_in_program_folder(name, bytes);
        m_placed.push_back(fs::path(plat::program_folder()) / name);
        return name;
    }

    CVoskView& view() { return *m_app->view(); }
    plat::Hwnd frame() { return m_app->frame()->hwnd(); }
    void command(uint32_t id) { plat::send_message(frame(), plat::WM_COMMAND, id, 0); }

    // Session > Open of `vkb`, as the trainee chooses it; the texts of the "Open Session" boxes
    // it showed.
    std::vector<std::string> open_through_menu(const std::string& vkb) {
        plat::testing::clear_shown_message_boxes();
        plat::testing::queue_file_dialog_answer(vkb);
        command(CMD_OPEN);
        plat::testing::process_pending();
        std::vector<std::string> texts;
        for (const auto& box : plat::testing::shown_message_boxes())
            if (box.caption == "Open Session") texts.push_back(box.text);
        return texts;
    }

    // Whether the frame's update route enables a command now, as a menu would show it.
    bool command_enabled(uint32_t id) {
        plat::CommandUpdate update(id);
        update.run_update(*m_app->frame());
        return update.enabled();
    }

    // Idle passes until the run leaves Run; the passes taken.
    int run_until_paused() {
        int passes = 0;
        while (view().run_state() == RUN_RUN && passes < kPassLimit) {
            m_app->on_idle(0);
            ++passes;
        }
        return passes;
    }

    // A file of this test in the program folder, removed at the end.
    void place_file(const std::string& name, const std::string& bytes) {
        place_in_program_folder(name, bytes);
        m_placed.push_back(fs::path(plat::program_folder()) / name);
    }
    void remove_at_end(const fs::path& file) { m_placed.push_back(file); }

    std::unique_ptr<CVoskApp> m_app;
    InsideLoop m_inside;
    fs::path m_demo;

private:
    // Written under a name of this process, then renamed into place in one step.
    static void place_in_program_folder(const std::string& name, const std::string& bytes) {
        const fs::path folder = plat::program_folder();
        const fs::path partial = folder / ("." + name + "." + std::to_string(::getpid()) + ".part");
        {
            std::ofstream out(partial, std::ios::binary);
            out << bytes;
        }
        fs::rename(partial, folder / name);
    }

    std::vector<fs::path> m_placed;
};

using SessionWiring = AppSessionFixture;
