// Every dialog of this folder opened from its template over the demo company, pictured, and
// its Help button opening its own topic of the program's help file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "../production_model/demo_scenario.h"
#include "command_fixture.h"
#include "plat/capture.h"
#include "plat/help.h"
#include "production/dialogs/machine_reports.h"
#include "production/dialogs/master_schedule_dlg.h"
#include "production/dialogs/picker_dialogs.h"
#include "production/dialogs/policy_dialogs.h"
#include "production/dialogs/production_order_dlg.h"
#include "production/dialogs/raw_material_release_dlg.h"
#include "temp_folder.h"

namespace {

// Opens a run of production dialogs one after another over the demo company, saves a picture of
// each and checks which help topic its Help button brings up. SetUp loads the company and makes a
// temporary folder holding the help file the working directory; picture() then carries one dialog
// from creation to destruction. The message box record is emptied at the start and read at the
// end, so a box raised by one of the dialogs in between fails the test.
class DialogPictures : public ::testing::Test {
protected:
    void SetUp() override {
        plat::testing::clear_shown_message_boxes();
        ASSERT_TRUE(demo.load("TOLLMERE.VKB"));
        folder.put("vosk.hlp", read_data_file("vosk.hlp"));
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
    }
    void TearDown() override {
        // Help is closed while the working directory still holds the copied file; folder is a
        // member and is destroyed after TearDown, when the process has already moved back out of
        // it.
        plat::show_help(0, "vosk.hlp", plat::HELP_QUIT, 0);
        std::filesystem::current_path(previous);
    }
    // Shows the dialog, saves its picture and, with a topic, presses Help.
    void picture(CSimDialog& dialog, const char* name, int32_t topic) {
        // A fatal assertion in a helper returns from the helper alone, so a dialog that cannot be
        // created is reported by name and the test goes on with the next one.
        ASSERT_TRUE(dialog.create()) << name;
        plat::show_window(dialog.hwnd(), plat::SW_SHOW);
        plat::testing::process_pending();
        EXPECT_TRUE(plat::save_window_png(dialog.hwnd(), (::testing::TempDir() + name + ".png").c_str())) << name;
        // Topic 0 stands for a dialog whose Help is not pressed here.
        if (topic > 0) {
            // The command is sent, not posted, so its handler has returned before the topic is
            // read.
            plat::send_message(dialog.hwnd(), plat::WM_COMMAND, ID_DIALOG_HELP, 0);
            EXPECT_EQ(plat::testing::help_topic_shown(), topic) << name;
            EXPECT_EQ(plat::testing::help_notice_shown(), "") << name;
        }
        plat::destroy_window(dialog.hwnd());
    }

    DemoCompany demo;
    DepartmentHostStandIn host;
    TempFolder folder;
    std::filesystem::path previous;
};

TEST_F(DialogPictures, EachDialogShowsItsTemplateAndItsHelpTopic) {
    ProductionModel& model = demo.model;
    const plat::Hwnd owner = host.view_window();
    CGetMachineNameDlg machine(model, owner, "Machine Information");
    picture(machine, "get_machine_name", 0);
    CGetCommonPartNameDlg common(model, owner, "Assemble to order");
    picture(common, "get_common_part_name", 0);
    CGetWONumDlg wo(model, owner, "Remove Work Order");
    picture(wo, "get_wo_num", 0);
    CProductionOrderDlg order(model, owner);
    picture(order, "production_order", 414);
    CRawMaterialReleaseDlg release(model, owner);
    picture(release, "raw_material_release", 415);
    CSchedulesOptionsDlg options(model, 1, owner);
    picture(options, "schedules_options", 0);
    CSetMachinePolicyDlg policy(model, owner);
    picture(policy, "set_machine_policy", 416);
    CWorkOrderPlanningDlg planning(model, owner);
    picture(planning, "work_order_planning", 417);
    CRedLineLevelPolicyDlg red(model, owner);
    picture(red, "red_line_level_policy", 418);
    CPlanningForContractsDlg contracts(owner);
    contracts.m_days_before = 2;
    contracts.m_merge = 1;
    picture(contracts, "planning_for_contracts", 419);
    CMachineInformationDlg info(model, 1, "Machine Information - WE", owner);
    picture(info, "machine_information_we", 401);
    CMachinesUtilizationDlg utilization(model, owner);
    picture(utilization, "machines_utilization_demo", 402);
    CMachineTotalLoadDlg load(model, owner);
    picture(load, "machine_total_load_demo", 404);
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
}

}  // namespace
