// Session commands through the application as it runs: Show ID reaching the next dialog, F6
// opening Change seed, and Compare starting the comparison program with the log's name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "app_session_fixture.h"
#include "dialog_driver.h"
#include "plat/app.h"
#include "plat/clock.h"
#include "plat/dialog.h"
#include "plat/random.h"
#include "plat/input.h"
#include "shell/choice_dialogs.h"
#include "shell/command_ids.h"
#include "shell/general_info_dlg.h"

namespace {

class AppCommands : public AppSessionFixture {
protected:

    // The text of the General Information dialog's OK button, once its translator's aid ran.
    std::string information_ok_text() {
        std::string text;
        TickWindow ticks;
        ticks.start([&](int tick) {
            CGeneralInfoDlg* dialog = find_top_level<CGeneralInfoDlg>();
            if (!dialog) return tick > 500;
            text = plat::get_dlg_item_text(dialog->hwnd(), plat::IDOK);
            plat::send_message(dialog->hwnd(), plat::WM_COMMAND, plat::IDCANCEL, 0);
            return true;
        });
        command(CMD_INFORMATION);
        return text;
    }
};

// Show ID is a switch of the program: the dialog opened after it shows its controls' ids, and
// the one after it is switched off shows them no more.
TEST_F(AppCommands, ShowIdReachesTheNextDialog) {
    open_demo();
    EXPECT_EQ(information_ok_text(), "&Close");
    command(CMD_SHOW_ID);
    EXPECT_EQ(information_ok_text(), "ID=1");
    command(CMD_SHOW_ID);
    EXPECT_EQ(information_ok_text(), "&Close");
}

// Ctrl+F opens the forecast of the department shown, as the Marketing and Purchasing menus
// say; elsewhere it does nothing.
TEST_F(AppCommands, CtrlFOpensTheForecastTheMenusAdvertise) {
    CMarketingView::set_dialogs_shown(true);
    DialogDriver driver;
    open_demo();
    for (const auto& [department, opens] : {std::pair{CMD_MARKETING, 1}, std::pair{CMD_PURCHASING, 1},
                                            std::pair{CMD_PRODUCTION, 0}, std::pair{CMD_FINANCE, 0}}) {
        command(department);
        driver.captions.clear();
        plat::send_message(frame(), plat::WM_COMMAND, CMD_FORECAST_KEY, 0);
        plat::testing::process_pending();
        EXPECT_EQ(std::count(driver.captions.begin(), driver.captions.end(), "Get Forecast Range"), opens)
            << department;
    }
}

// The frame names the scenario only while its session is open.
TEST_F(AppCommands, TheTitleLosesTheScenarioWhenTheSessionEnds) {
    start_app();
    const std::string without_session = plat::get_window_text(frame());
    open_from_about(kDemo);
    EXPECT_NE(plat::get_window_text(frame()).find(kDemo), std::string::npos);
    command(CMD_CLOSE_SESSION);
    ASSERT_FALSE(view().session_open());
    EXPECT_EQ(plat::get_window_text(frame()), without_session);
}

// F6 in the frame opens Change seed through the frame's route; a seed given there seeds the
// session at once and marks it given.
TEST_F(AppCommands, F6OpensChangeSeedWhichReseedsAtOnce) {
    open_demo();
    ASSERT_EQ(view().seed_set(), 0);
    bool seen = false;
    TickWindow ticks;
    ticks.start([&](int tick) {
        CChangeSeedDlg* dialog = find_top_level<CChangeSeedDlg>();
        if (!dialog) return tick > 500;
        seen = true;
        plat::set_dlg_item_text(dialog->hwnd(), IDC_SEED, "4711");
        plat::send_message(dialog->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
        return true;
    });
    plat::send_message(frame(), plat::WM_KEYDOWN, plat::VK_F6, 0);
    plat::testing::process_pending();
    EXPECT_TRUE(seen);
    EXPECT_EQ(view().session_seed().seed, 4711u);
    EXPECT_EQ(view().seed_set(), 1);
    const int first = plat::rand();
    plat::srand(4711);
    EXPECT_EQ(plat::rand(), first);
}

// Compare is offered with a session, logging on and the comparison program in the folder; it
// starts the program with the log's name as its one argument, blanks and all. The stand-in
// writes what it was given beside the log.
TEST_F(AppCommands, CompareStartsTheProgramWithTheLogsName) {
    place_file("compare.exe", "#!/bin/sh\nprintf '%s' \"$1\" > \"$1.compare\"\n");
    ASSERT_EQ(::chmod((fs::path(plat::program_folder()) / "compare.exe").c_str(), 0755), 0);
    const std::string scenario = place_own_scenario(read_demo(), "lamp run ");
    start_app();
    EXPECT_FALSE(command_enabled(CMD_COMPARE));
    command(CMD_LOGGING);  // on; without a session no log starts
    open_from_about(scenario);
    ASSERT_TRUE(command_enabled(CMD_COMPARE));
    const std::string log = view().run_log().current_log_name();
    ASSERT_NE(log.find("lamp run "), std::string::npos) << log;
    remove_at_end(log);
    remove_at_end(log + ".compare");
    command(CMD_COMPARE);
    std::string received;
    ASSERT_TRUE(serve_until(
        [&] {
            std::ifstream in(log + ".compare");
            std::ostringstream bytes;
            bytes << in.rdbuf();
            received = bytes.str();
            return !received.empty();
        },
        5000));
    EXPECT_EQ(received, log);

    // Logging off, the command is no longer offered.
    command(CMD_LOGGING);
    EXPECT_FALSE(command_enabled(CMD_COMPARE));
}

}  // namespace
