// Both real programs on the channel: the application as it runs here and Tutix32 started beside
// it by the Guided runs command, playing a script of the test's own through the simulator's
// side of the link.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app_session_fixture.h"
#include "patience.h"
#include "scoped_message_box_scripting.h"
#include "companion/tutix_ids.h"
#include "core/path_text.h"
#include "core/run_log.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/channel.h"
#include "plat/clock.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/input.h"
#include "plat/menu.h"
#include "plat/msgbox.h"
#include "production/dialogs/master_schedule_dlg.h"
#include "production/dialogs/policy_dialogs.h"
#include "production/dialogs/production_order_dlg.h"
#include "production/dialogs/raw_material_release_dlg.h"
#include "production/production_model.h"
#include "production/production_view.h"
#include "purchasing/purchasing_view.h"
#include "shell/choice_dialogs.h"
#include "shell/command_ids.h"
#include "shell/general_info_dlg.h"
#include "shell/companion_link.h"

namespace {

// One step of a script's run as the trainee follows it: once `ready` holds, `act` runs.
struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
};

// The view with the decisions menu file written on demand, in the folder of the test's choice.
class BrowserView : public StorylessView {
public:
    using CVoskView::WriteDecisionsMenu;
};

class BrowserApp : public CVoskApp {
protected:
    std::unique_ptr<CVoskView> make_view() override { return std::make_unique<BrowserView>(); }
};

class CompanionAcross : public AppSessionFixture {
protected:
    std::unique_ptr<CVoskApp> make_app() override {
        if (m_browser_view) return std::make_unique<BrowserApp>();
        return AppSessionFixture::make_app();
    }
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
    // A file of data/ copied into the test's folder, where the companion starts.
    void copy_from_data(const char* name) {
        fs::copy_file(fs::path(VOSK_DATA) / name, m_folder / name, fs::copy_options::overwrite_existing);
    }

    // The companion that has just been started, and its Continue button.
    void take_companion() {
        m_companion = companion_window();
        ASSERT_NE(m_companion, 0u);
        m_continue = plat::get_dlg_item(m_companion, tutix::ID_CONTINUE_BUTTON);
        ASSERT_NE(m_continue, 0u);
    }
    // The companion waits for the trainee: its Continue button takes input.
    bool waits() { return plat::is_window_enabled(m_continue); }

    // Continue, pressed once the companion waits for it and `until` holds in the program (what
    // the companion posted before it began to wait may still be in the queue), after `check`
    // has looked at the program. The press is a send: once it returns, the companion has played
    // on to its next wait, so a button taking input again is that next wait.
    void add_continue(std::vector<Step>& steps, const std::string& what, std::function<bool()> until = {},
                      std::function<void()> check = {}) {
        steps.push_back({what, [this, until] { return waits() && (!until || until()); }, [this, check] {
                             if (check) check();
                             plat::send_message(m_companion, plat::WM_COMMAND, tutix::ID_CONTINUE_BUTTON, 0);
                         }});
    }
    void add_exit(std::vector<Step>& steps, std::function<bool()> until, std::function<void()> check) {
        steps.push_back({"the last text", [this, until] { return waits() && until(); }, [this, check] {
                             check();
                             plat::post_message(m_companion, plat::WM_COMMAND, tutix::ID_EXIT_BUTTON, 0);
                         }});
    }

    // Runs the steps in order from inside whatever loop serves the queue (the scripts open modal
    // dialogs in the program); the step the run stopped at, empty when every step ran.
    std::string follow(std::vector<Step>& steps, uint32_t limit_ms) {
        size_t next = 0;
        const uint32_t started = plat::tick_count();
        TickWindow ticks;
        ticks.start(
            [&](int) {
                while (next < steps.size() && steps[next].ready()) {
                    steps[next].act();
                    ++next;
                }
                if (next == steps.size()) return true;
                // A script that went astray: the session's end closes whatever dialog waits,
                // so the loops unwind.
                if (plat::tick_count() - started > patience_ms(limit_ms)) {
                    view().EndSession();
                    return true;
                }
                return false;
            },
            20);
        serve_until([&] { return !ticks.running(); }, limit_ms + 5000);
        return next == steps.size() ? std::string() : steps[next].what;
    }

    bool box_shown(const std::string& text) {
        for (const plat::testing::ShownMessageBox& box : plat::testing::shown_message_boxes())
            if (box.text == text) return true;
        return false;
    }

    bool m_browser_view = false;
    plat::Hwnd m_companion = 0;
    plat::Hwnd m_continue = 0;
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

// A command of the script that makes the program show a box: the companion carries out its next
// command only once the box is answered, so the next dialog never opens under the box.
TEST_F(CompanionAcross, TheNextCommandWaitsWhileTheProgramShowsABox) {
    write_file("guide1.cmd", "[OpenFile]\nTOLLMERE.VKB\n[ConfirmText]\nGuided run#12#B#C-1~A box next.\n"
                             "[ExecMenu]\n32824\n[ExecMenu]\n32775\n"
                             "[ConfirmText]\nGuided run#12#B#C-1~Done.\n[DoOnExit]\nguide1.cmd\n");
    fs::copy_file(m_demo, m_folder / kDemo);
    start_without_session();
    fs::current_path(m_folder);
    choose_first_guided_run();
    take_companion();

    const ScopedBoxesAnsweredLater answered_by_the_steps;
    uint32_t box_seen_at = 0;
    bool dialog_under_box = false;
    std::vector<Step> steps;
    add_continue(steps, "the opening text", [this] { return view().session_open(); },
                 [] { plat::testing::set_message_boxes_scripted(false); });
    steps.push_back({"the box", [] { return plat::testing::message_box_open(); },
                     [&] { box_seen_at = plat::tick_count(); }});
    // The trainee reads the box for a while before answering it.
    steps.push_back({"the answer", [&] {
                         dialog_under_box |= find_top_level<CGeneralInfoDlg>() != nullptr;
                         return plat::tick_count() - box_seen_at > 1500;
                     },
                     [] { plat::testing::press_message_box_key(plat::VK_RETURN); }});
    steps.push_back({"the information dialog", [] { return find_top_level<CGeneralInfoDlg>() != nullptr; }, [] {
                         EXPECT_FALSE(plat::testing::message_box_open());
                         plat::send_message(find_top_level<CGeneralInfoDlg>()->hwnd(), plat::WM_COMMAND,
                                            plat::IDCANCEL, 0);
                     }});
    add_exit(steps, [] { return find_top_level<CGeneralInfoDlg>() == nullptr; }, [] {});
    const std::string stopped = follow(steps, 30000);
    plat::testing::set_message_boxes_scripted(true);
    EXPECT_EQ(stopped, "");
    EXPECT_FALSE(dialog_under_box);
    EXPECT_TRUE(serve_until([] { return !plat::peer_connected(); }, 15000));
}

// The first guided run as it ships, played through the program: the Order dialog reached by a
// menu walk gets the product and quantity and places the order, the release policy dialog is
// set to MRP with work orders for the lamp heads, the planning dialog to a weekly day walked
// to in its list; the decisions are logged and Exit ends the run.
TEST_F(CompanionAcross, TheFirstGuidedRunPlacesAnOrderAndSetsThePoliciesItShows) {
    copy_from_data("guide1.cmd");
    fs::copy_file(m_demo, m_folder / kDemo);
    start_without_session();
    fs::current_path(m_folder);
    command(CMD_LOGGING);  // the run's decisions go to the session's log
    plat::testing::clear_shown_message_boxes();
    choose_first_guided_run();
    take_companion();

    std::vector<Step> steps;
    std::string log;
    add_continue(steps, "the opening text", [this] { return view().session_open(); }, [&] {
        log = view().run_log().current_log_name();
        EXPECT_EQ(file_name_of(view().scenario_path()), kDemo);
        EXPECT_TRUE(view().purchasing()->guided_layout());
    });
    int16_t orders_before = -1;
    add_continue(
        steps, "the Order dialog filled", [] { return find_top_level<CProductionOrderDlg>() != nullptr; },
        [&] {
            EXPECT_EQ(view().current_department_id(), static_cast<int32_t>(CMD_PRODUCTION));
            const plat::Hwnd order = find_top_level<CProductionOrderDlg>()->hwnd();
            EXPECT_EQ(plat::send_dlg_item_message(order, IDC_ORDER_PRODUCTS, plat::LB_GETCURSEL), 2);
            EXPECT_EQ(plat::get_dlg_item_text(order, IDC_ORDER_QUANTITY), "120");
            orders_before = view().production()->model()->orders.count();
        });
    // The click on Order is posted: the order is placed once the program has taken it.
    add_continue(
        steps, "the order placed", [&] { return view().production()->model()->orders.count() > orders_before; },
        [&] {
            EXPECT_TRUE(box_shown("Order accepted"));
            ProductionModel& model = *view().production()->model();
            ASSERT_EQ(model.orders.count(), orders_before + 1);
            const ProductionOrder& placed = *model.orders.Get(static_cast<int16_t>(model.orders.count() - 1));
            EXPECT_EQ(placed.quantity, 120);
            EXPECT_EQ(placed.type, 3);  // by hand
        });
    add_continue(
        steps, "the release policy dialog set", [] { return find_top_level<CRawMaterialReleaseDlg>() != nullptr; },
        [] {
            EXPECT_EQ(find_top_level<CProductionOrderDlg>(), nullptr);
            const plat::Hwnd release = find_top_level<CRawMaterialReleaseDlg>()->hwnd();
            EXPECT_EQ(plat::is_dlg_button_checked(release, IDC_RELEASE_MRP), 1u);
            EXPECT_EQ(plat::is_dlg_button_checked(release, IDC_U1_WORK_ORDERS), 1u);
        });
    add_continue(
        steps, "the planning day walked to", [] { return find_top_level<CWorkOrderPlanningDlg>() != nullptr; },
        [this] {
            EXPECT_EQ(find_top_level<CRawMaterialReleaseDlg>(), nullptr);
            EXPECT_EQ(view().production()->model()->release_policy(), RELEASE_MRP);
            const plat::Hwnd planning = find_top_level<CWorkOrderPlanningDlg>()->hwnd();
            EXPECT_EQ(plat::is_dlg_button_checked(planning, IDC_PLAN_WEEKLY), 1u);
            const plat::Hwnd days = plat::get_dlg_item(planning, IDC_WEEKDAY);
            EXPECT_EQ(plat::send_message(days, plat::CB_GETCURSEL), 2);
            EXPECT_EQ(plat::send_message(days, plat::CB_GETDROPPEDSTATE), 0);
        });
    // The click on OK is posted too.
    add_exit(
        steps, [] { return find_top_level<CWorkOrderPlanningDlg>() == nullptr; },
        [this] {
            const ProductionModel& model = *view().production()->model();
            EXPECT_EQ(model.common_part_work_orders, 1);
            EXPECT_EQ(model.wo_planning_frequency, WO_PLAN_WEEKDAY);
            EXPECT_EQ(model.wo_planning_interval, 4);  // Wednesday
        });
    remove_at_end(m_folder / "WIZBIN.TMP");
    EXPECT_EQ(follow(steps, 60000), "");
    ASSERT_TRUE(serve_until([&] { return !view().session_open(); }, 20000));
    EXPECT_FALSE(view().companion_running());
    EXPECT_TRUE(serve_until([] { return !plat::peer_connected(); }, 15000));

    // The session's log holds the order and the policies.
    ASSERT_FALSE(log.empty());
    remove_at_end(log);
    const std::string written = log;
    std::string scenario, date;
    std::vector<std::vector<std::string>> decisions, part_sums;
    std::vector<LogSummary> summaries;
    LogFile(written).Load(scenario, date, decisions, part_sums, summaries);
    std::vector<std::string> kinds;
    for (const auto& decision : decisions)
        if (decision.size() > 2) kinds.push_back(decision[2]);
    for (const char* kind : {"PrdOrder", "RawM Release", "WOPlann-Frequancy"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind << " in " << written;
}

// The tutorial as it ships: the demo opened, the four departments toured, the master production
// schedule opened by a menu walk and closed again, the strip moved and shrunk, the Session menu
// opened for the trainee, who goes on with Alt+C; Exit ends it.
TEST_F(CompanionAcross, TheTutorialToursTheDepartmentsAndEndsWithExit) {
    copy_from_data("TUTIX.CMD");
    fs::copy_file(m_demo, m_folder / kDemo);
    start_without_session();
    fs::current_path(m_folder);
    command(CMD_RUN_TUTORIAL);
    take_companion();
    EXPECT_EQ(plat::get_window_text(m_companion), "VOSKA Tutorial");

    std::vector<Step> steps;
    const auto in = [this](uint32_t department) {
        return [this, department] { return view().current_department_id() == static_cast<int32_t>(department); };
    };
    add_continue(steps, "the welcome", [this] { return view().session_open(); },
                 [this] { EXPECT_EQ(file_name_of(view().scenario_path()), kDemo); });
    add_continue(steps, "Marketing", in(CMD_MARKETING));
    add_continue(steps, "Production", in(CMD_PRODUCTION));
    add_continue(steps, "the master production schedule",
                 [] { return find_top_level<CMasterProductionScheduleDlg>() != nullptr; });
    add_continue(steps, "Purchasing", in(CMD_PURCHASING), [this] {
        EXPECT_EQ(find_top_level<CMasterProductionScheduleDlg>(), nullptr);
        EXPECT_TRUE(view().purchasing()->guided_layout());
        const std::string png = (fs::temp_directory_path() / "vosk_tutorial_purchasing.png").string();
        EXPECT_TRUE(plat::save_window_png(frame(), png.c_str()));
    });
    add_continue(steps, "Finance", in(CMD_FINANCE));
    add_continue(steps, "the small Continue box");
    // The Session popup opens in the program and holds the keyboard; the trainee's Alt+C
    // closes it and goes on in the companion.
    steps.push_back({"the Session menu", [] { return plat::testing::menu_open(); }, [this] {
                         EXPECT_FALSE(waits());
                         plat::testing::key_press('C', plat::testing::MOD_ALT);
                         EXPECT_FALSE(plat::testing::menu_open()) << "closed before the companion goes on";
                     }});
    add_exit(steps, [] { return !plat::testing::menu_open(); }, [this] { EXPECT_TRUE(view().session_open()); });
    EXPECT_EQ(follow(steps, 60000), "");
    ASSERT_TRUE(serve_until([&] { return !view().session_open(); }, 20000));
    EXPECT_FALSE(view().companion_running());
    EXPECT_TRUE(serve_until([] { return !plat::peer_connected(); }, 15000));
}

// The Decisions command opens the browser on the file the session wrote; choosing the last
// entry (by the End key, as the trainee's keyboard would) switches the program to Purchasing
// and opens the entry's policy screen.
TEST_F(CompanionAcross, AChoiceInTheDecisionsBrowserOpensItsScreenInTheProgram) {
    m_browser_view = true;
    open_demo();
    fs::current_path(m_folder);
    static_cast<BrowserView&>(view()).WriteDecisionsMenu();
    remove_at_end(m_folder / "voskdec.mnu");
    remove_at_end(m_folder / "WIZBIN.TMP");
    command(CMD_DECISIONS_CENTER);
    const plat::Hwnd browser = companion_window();
    ASSERT_NE(browser, 0u);
    EXPECT_EQ(plat::get_window_text(browser), "Decisions");
    EXPECT_FALSE(view().companion_running());
    const plat::Hwnd tree = plat::get_dlg_item(browser, tutix::ID_DECISION_TREE);
    ASSERT_NE(tree, 0u);

    std::string opened;
    int32_t department = 0;
    TickWindow ticks;
    ticks.start([&](int) {
        const plat::Hwnd screen = plat::find_window(nullptr, "Purchasing Policy");
        if (!screen) return false;
        opened = plat::get_window_text(screen);
        department = view().current_department_id();
        plat::send_message(screen, plat::WM_COMMAND, plat::IDCANCEL, 0);
        return true;
    });
    plat::post_message(tree, plat::WM_KEYDOWN, plat::VK_END, 0);
    ASSERT_TRUE(serve_until([&] { return !ticks.running(); }, 20000));
    EXPECT_EQ(opened, "Purchasing Policy");
    EXPECT_EQ(department, static_cast<int32_t>(CMD_PURCHASING));
}

}  // namespace
