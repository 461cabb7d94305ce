// Both real programs on the channel: the application as it runs here and Tutix32 started beside
// it by the Guided runs command, playing a script of the test's own through the simulator's
// side of the link.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app_session_fixture.h"
#include "companion/tutix_ids.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/channel.h"
#include "plat/clock.h"
#include "plat/controls.h"
#include "core/path_text.h"
#include "shell/choice_dialogs.h"
#include "shell/command_ids.h"
#include "shell/companion_link.h"

namespace {

class CompanionAcross : public AppSessionFixture {
protected:
    void TearDown() override {
        quit_companion();
        EXPECT_TRUE(serve_until([] { return !plat::peer_connected(); }, 15000));
        AppSessionFixture::TearDown();
    }
    // The Guided runs dialog answered with its first entry.
    void choose_first_guided_run() {
        m_ticks.start([](int tick) {
            CGuidedRunsDlg* dialog = find_top_level<CGuidedRunsDlg>();
            if (!dialog) return tick > 1000;
            plat::send_dlg_item_message(dialog->hwnd(), IDC_GUIDED_RUN_LIST, plat::LB_SETCURSEL, 0);
            plat::send_message(dialog->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
            return true;
        });
        command(CMD_GUIDED_RUNS);
    }
    TickWindow m_ticks;
};

// The script opens the demo (the block's text a plain name, read in the program's current
// folder) and waits on its text; Exit in the companion ends the guided run and the session.
TEST_F(CompanionAcross, AGuidedRunOpensTheDemoAndExitEndsIt) {
    write_file("guide1.cmd", "[OpenFile]\nTOLLMERE.VKB\n[ConfirmText]\nGuided run#12#B#C-1~The demo is open.\n"
                             "[DoOnExit]\nguide1.cmd\n");
    fs::copy_file(m_demo, m_folder / kDemo);
    start_without_session();
    // Open's start went to the program's folder; the guided run plays in the test's own, where
    // its script lies and the hand-over file stays apart from other test processes'.
    fs::current_path(m_folder);
    choose_first_guided_run();
    const plat::Hwnd companion = companion_window();
    ASSERT_NE(companion, 0u);
    // The dialog's entry is "Guide1"; the companion finds the file in any letter case.
    EXPECT_EQ(plat::get_window_text(companion), "VOSKA Tutorial - Guide1.cmd");
    EXPECT_TRUE(view().companion_running());

    ASSERT_TRUE(serve_until([&] { return view().session_open(); }, 20000));
    EXPECT_EQ(file_name_of(view().scenario_path()), kDemo);
    const std::string png = (fs::temp_directory_path() / "vosk_guided_run_open.png").string();
    EXPECT_TRUE(plat::save_window_png(frame(), png.c_str()));

    // Exit at once, while the companion may still be taking the answer: its finish, posted as
    // it closes, ends the guided run however soon after it the companion leaves the channel.
    plat::post_message(companion, plat::WM_COMMAND, tutix::ID_EXIT_BUTTON, 0);
    ASSERT_TRUE(serve_until([&] { return !view().session_open(); }, 20000));
    EXPECT_EQ(companion_window(), 0u);
    EXPECT_FALSE(view().companion_running());
    EXPECT_TRUE(serve_until([] { return !plat::peer_connected(); }, 15000));
}

}  // namespace
