// A learning level played through the application as it ships: Open offers the levels the pass
// rule opens, the run to the level's end is rated in Simulation Over, the learning file is
// written back with the result, and the next Open offers the next level.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app_session_fixture.h"
#include "companion_standin/standin_protocol.h"
#include "plat/channel.h"
#include "plat/dialog.h"
#include "plat/process.h"
#include "shell/command_ids.h"
#include "shell/companion_link.h"
#include "shell/open_session_dlg.h"
#include "shell/session_run.h"
#include "shell/text_dialogs.h"
#include "temp_folder.h"

namespace {

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class LearningRun : public AppSessionFixture {
protected:
    void SetUp() override {
        // The learning file lives in the program's folder, which test processes running side by
        // side share: one of these tests at a time rewrites it.
        m_lock = ::open((fs::temp_directory_path() / "vosk_learning_run.lock").c_str(), O_CREAT | O_RDWR, 0600);
        if (m_lock >= 0) ::flock(m_lock, LOCK_EX);
        AppSessionFixture::SetUp();
        // The installed learning file is put back after.
        m_learning_file = fs::path(plat::program_folder()) / "VOSK.LRN";
        m_installed = read_bytes(m_learning_file);
        write_settings("[Config]\nLearnMode=1\n");
    }
    void TearDown() override {
        // A tutorial started from Open ends here; the next test's start needs the channel free.
        quit_companion();
        EXPECT_TRUE(serve_until([] { return !plat::peer_connected(); }, 15000));
        companion_testing::set_companion_program("");
        for (const char* name : {"LASTLRN.VKB", "LASTLRN"}) fs::remove(fs::path(plat::program_folder()) / name);
        AppSessionFixture::TearDown();
        std::ofstream(m_learning_file, std::ios::binary) << m_installed;
        if (m_lock >= 0) ::close(m_lock);  // releases the lock
    }

    // Two levels on the demo ending after three working days; the first passes with any result.
    // Without `placed` the levels' files are missing.
    void write_learning_file(bool placed = true) {
        std::string demo = read_demo();
        const std::string record = "[NEW_FEATURES]\n^";
        demo.replace(demo.find(record) + record.size(), 6, "040327");
        const std::string first = "L" + std::to_string(::getpid() % 100000) + ".VKB";
        const std::string second = "M" + std::to_string(::getpid() % 100000) + ".VKB";
        if (placed) {
            place_file(first, demo);
            place_file(second, demo);
        }
        std::ofstream(m_learning_file, std::ios::binary)
            << "[FILE_LIST]\n^2^@\n^" << first << "^-9000000^Three days^@\n^" << second << "^9000000^Next^@\n$\n"
            << "[DDP_PROFIT_TABLE]\n^0^1^@\n$\n^-99999999^Sound days.^Late days.^@\n$\n"
            << "^-99999999^Second.^Second late.^@\n$\n[RESULTS]\n^0^@\n$\n[END OF FILE]\n";
    }

    // The levels Open offers, and the first level chosen when `choose` holds (else Cancel).
    void answer_open_session(std::vector<bool>& offered, bool choose) {
        m_open_ticks.start([&offered, choose](int tick) {
            COpenSessionDlg* dialog = find_top_level<COpenSessionDlg>();
            if (!dialog) return tick > 1000;
            offered.clear();
            for (uint32_t id = IDC_OPEN_SESSION_FIRST_LEVEL; id < IDC_OPEN_SESSION_FIRST_LEVEL + 2; ++id)
                offered.push_back(plat::is_window_enabled(plat::get_dlg_item(dialog->hwnd(), id)));
            plat::send_message(dialog->hwnd(), plat::WM_COMMAND, choose ? plat::IDOK : plat::IDCANCEL, 0);
            return true;
        });
    }

    // Start-up with OK on the About box; Open runs in learning mode.
    void start_with_open() {
        start_app();
        m_inside.post([] {
            if (CAboutDlg* about = find_top_level<CAboutDlg>())
                plat::send_message(about->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
        });
        plat::testing::process_pending();
    }

    // Starts the program with the learning file, past its About box, with the first level
    // chosen in Open Session; `offered` notes each time Open Session offers the levels.
    void start_on_the_first_level(std::vector<bool>& offered) {
        write_learning_file();
        start_app();
        answer_open_session(offered, true);
        m_inside.post([] {
            if (CAboutDlg* about = find_top_level<CAboutDlg>()) plat::send_message(about->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
        });
        plat::testing::process_pending();
    }

    int m_lock = -1;
    fs::path m_learning_file;
    std::string m_installed;
    TickWindow m_open_ticks;
};

TEST_F(LearningRun, ALevelsEndIsRatedWrittenBackAndOpensTheNextLevel) {
    std::vector<bool> offered;
    start_on_the_first_level(offered);
    EXPECT_EQ(offered, (std::vector<bool>{true, false}));
    ASSERT_TRUE(view().session_open());

    std::string result, profit, ddp;
    TickWindow over;
    over.start([&](int) {
        CSimOverDlg* dialog = find_top_level<CSimOverDlg>();
        if (!dialog) return false;
        result = plat::get_dlg_item_text(dialog->hwnd(), IDC_SIM_OVER_RESULT);
        profit = plat::get_dlg_item_text(dialog->hwnd(), IDC_SIM_OVER_PROFIT);
        ddp = plat::get_dlg_item_text(dialog->hwnd(), IDC_SIM_OVER_DDP);
        plat::send_message(dialog->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
        return true;
    });
    command(CMD_RUN_YEAR);
    ASSERT_EQ(view().run_state(), RUN_RUN);
    run_until_paused();
    EXPECT_EQ(view().run_state(), RUN_OVER);
    EXPECT_EQ(result, "Sound days.");
    ASSERT_FALSE(profit.empty());
    EXPECT_EQ(profit.back(), '$');
    EXPECT_FALSE(ddp.empty());

    // The result is written back: one result, the level passed.
    const std::string written = read_bytes(m_learning_file);
    const size_t results = written.find("[RESULTS]\n^1^@\n^");
    ASSERT_NE(results, std::string::npos) << written;
    EXPECT_NE(written.find("^1^@\n$\n[END OF FILE]", results), std::string::npos) << written;

    // The next Open offers the second level.
    answer_open_session(offered, false);
    command(CMD_OPEN);
    EXPECT_EQ(offered, (std::vector<bool>{true, true}));
}

// A level opened through Open Session is a learning run: Save writes the session without the
// box that announces it.
TEST_F(LearningRun, ALevelsSaveIsNotAnnounced) {
    std::vector<bool> offered;
    start_on_the_first_level(offered);
    ASSERT_TRUE(view().session_open());

    TempFolder saves;
    plat::testing::clear_shown_message_boxes();
    plat::testing::queue_file_dialog_answer(saves.file("LEVEL1"));
    command(CMD_SAVE);
    plat::testing::process_pending();
    for (const char* extension : {".vkb", ".MGR", ".PRC", ".MRK", ".PRD", ".FNC"})
        EXPECT_TRUE(fs::exists(saves.file("LEVEL1") + extension)) << extension;
    for (const auto& box : plat::testing::shown_message_boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// A level whose file is missing is reported by its name; no session starts.
TEST_F(LearningRun, AMissingLevelFileIsReportedAndNothingOpens) {
    write_learning_file(false);
    start_app();
    std::vector<bool> offered;
    answer_open_session(offered, true);
    plat::testing::clear_shown_message_boxes();
    m_inside.post([] {
        if (CAboutDlg* about = find_top_level<CAboutDlg>()) plat::send_message(about->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
    });
    plat::testing::process_pending();
    EXPECT_EQ(offered, (std::vector<bool>{true, false}));
    EXPECT_FALSE(view().session_open());
    bool reported = false;
    for (const auto& box : plat::testing::shown_message_boxes())
        reported = reported || box.text == "Unable to open file of: Three days";
    EXPECT_TRUE(reported);
}

// The tutorial box turns the levels off, and OK on it starts the tutorial instead of a level:
// the companion with the tutorial's script, the guided layout, and no session.
TEST_F(LearningRun, TheTutorialChoiceStartsTheTutorialInsteadOfALevel) {
    write_learning_file();
    const plat::testing::SystemProgram standin_program{standin::kProgram};
    companion_testing::set_companion_program(standin::kProgram);
    std::vector<bool> with_tutorial;
    m_open_ticks.start([&with_tutorial](int tick) {
        COpenSessionDlg* dialog = find_top_level<COpenSessionDlg>();
        if (!dialog) return tick > 1000;
        const plat::Hwnd box = plat::get_dlg_item(dialog->hwnd(), IDC_OPEN_SESSION_TUTORIAL);
        plat::check_dlg_button(dialog->hwnd(), IDC_OPEN_SESSION_TUTORIAL, plat::BST_CHECKED);
        plat::send_message(dialog->hwnd(), plat::WM_COMMAND, plat::make_wparam(IDC_OPEN_SESSION_TUTORIAL, plat::BN_CLICKED),
                           static_cast<plat::LParam>(box));
        for (uint32_t id = IDC_OPEN_SESSION_FIRST_LEVEL; id < IDC_OPEN_SESSION_FIRST_LEVEL + 2; ++id)
            with_tutorial.push_back(plat::is_window_enabled(plat::get_dlg_item(dialog->hwnd(), id)));
        plat::send_message(dialog->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
        return true;
    });
    start_with_open();
    EXPECT_EQ(with_tutorial, (std::vector<bool>{false, false}));
    EXPECT_FALSE(view().session_open());
    const plat::Hwnd companion = companion_window();
    ASSERT_NE(companion, 0u);
    EXPECT_EQ(plat::get_window_text(companion), "VOSKA Tutorial");
    EXPECT_EQ(plat::get_window_text(plat::find_window(standin::kArgumentClass, nullptr)), "TUTIX.CMD");
    EXPECT_TRUE(view().companion_running());
}

// "Last session" opens the last-session file, with or without its extension, and its end is not
// rated: no Simulation Over, the learning file as it was.
class LastSession : public LearningRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(LastSession, OpensItsFileAndItsEndIsNotRated) {
    const std::string name = GetParam();
    write_learning_file();
    const std::string before = read_bytes(m_learning_file);
    std::string demo = read_demo();
    const std::string record = "[NEW_FEATURES]\n^";
    demo.replace(demo.find(record) + record.size(), 6, "040327");
    place_file(name, demo);

    bool offered = false;
    m_open_ticks.start([&offered](int tick) {
        COpenSessionDlg* dialog = find_top_level<COpenSessionDlg>();
        if (!dialog) return tick > 1000;
        offered = dialog->has_last_session();
        const plat::Hwnd last = plat::get_dlg_item(dialog->hwnd(), IDC_OPEN_SESSION_FIRST_LEVEL + 2);
        plat::check_dlg_button(dialog->hwnd(), IDC_OPEN_SESSION_FIRST_LEVEL, plat::BST_UNCHECKED);
        plat::send_message(last, plat::BM_SETCHECK, plat::BST_CHECKED, 0);
        plat::send_message(dialog->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
        return true;
    });
    start_with_open();
    EXPECT_TRUE(offered);
    ASSERT_TRUE(view().session_open());
    EXPECT_EQ(fs::path(view().scenario_path()).filename().string(), name);

    bool over_shown = false;
    TickWindow over;
    over.start([&over_shown](int) {
        CSimOverDlg* dialog = find_top_level<CSimOverDlg>();
        if (!dialog) return false;
        over_shown = true;
        plat::send_message(dialog->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
        return true;
    });
    command(CMD_RUN_YEAR);
    run_until_paused();
    EXPECT_EQ(view().run_state(), RUN_OVER);
    EXPECT_FALSE(over_shown);
    EXPECT_EQ(read_bytes(m_learning_file), before);
}

INSTANTIATE_TEST_SUITE_P(Names, LastSession, ::testing::Values("LASTLRN.VKB", "LASTLRN"));

}  // namespace
