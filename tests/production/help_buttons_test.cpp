// Every production dialog's Help button opens its topic of the help file, and the topics are
// there.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "plat/help.h"
#include "production/dialogs/job_report_dlgs.h"
#include "production/dialogs/machine_materials_dlg.h"
#include "production/dialogs/manual_scheduling_dlg.h"
#include "production/dialogs/product_policy_dlgs.h"
#include "production/dialogs/raw_material_release_list_dlg.h"
#include "production/dialogs/add_extra_shift_dlg.h"
#include "production/dialogs/rough_cut_capacity_dlg.h"
#include "production/dialogs/routing_diagram_dlgs.h"
#include "production/dialogs/schedule_end_dlg.h"
#include "production/dialogs/set_unit_manually_dlg.h"
#include "production/dialogs/waiting_wos_dlg.h"
#include "production/dialogs/wo_diagram_dlg.h"
#include "waiting_work_fixture.h"

namespace {

// Presses the Help button of one dialog after another and checks the topic number that help ends
// up on. The fixture adds to the waiting-work company a working directory in the data folder, so
// that the help file can go by its bare name, and puts the old directory back afterwards. A table
// pairs a factory for each dialog with its button and topic, and one loop makes, opens, presses
// and destroys them in turn.
class HelpButtons : public prodtest::WaitingWorkTest {
protected:
    void SetUp() override {
        WaitingWorkTest::SetUp();
        m_before = std::filesystem::current_path();
        std::filesystem::current_path(VOSK_DATA);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: help closes while the data folder is still
        // current, then the directory is restored, and the base fixture, whose view and model the
        // dialogs use, goes last.
        plat::show_help(0, "vosk.hlp", plat::HELP_QUIT, 0);
        std::filesystem::current_path(m_before);
        WaitingWorkTest::TearDown();
    }
    std::filesystem::path m_before;
};

TEST_F(HelpButtons, OpenTheirTopics) {
    using Make = std::function<std::unique_ptr<CSimDialog>()>;
    // The factories run inside the loop, so at most one of these dialogs exists at a time. The
    // button id is part of the row because it differs: Manual Scheduling has its Help on 6, the
    // others on 3.
    const struct {
        const char* name;
        Make make;
        uint32_t button;
        int32_t topic;  // 1: the contents
    } cases[] = {
        {"Machine Materials", [&] { return std::make_unique<CMachineMaterialsDlg>(&view, 0, model); }, 3, 403},
        {"Jobs Information", [&] { return std::make_unique<CJobsInformationDlg>(&view, 0, model); }, 3, 405},
        {"WO Diagram", [&] { return std::make_unique<CWODiagramDlg>(&view, 0, model, 0, nullptr); }, 3, 406},
        {"Routing Diagram", [&] { return std::make_unique<CRoutingDiagramDlg>(&view, 0, model, 0); }, 3, 407},
        {"Production Times", [&] { return std::make_unique<CProductionTimesDlg>(&view, 0, model); }, 3, 408},
        {"Rough Cut Capacity", [&] { return std::make_unique<CRoughCutCapacityDlg>(&view, 0, model); }, 3, 409},
        {"WO Lead Time Statistics", [&] { return std::make_unique<CWOLeadTimeStatisticsDlg>(&view, 0, model); }, 3, 410},
        {"All Products Routing", [&] { return std::make_unique<CAllProductsRoutingDlg>(&view, 0, model); }, 3, 411},
        {"Set Unit Manually", [&] { return std::make_unique<CSetUnitManuallyDlg>(&view, 0, model, 1); }, 3, 412},
        {"Manual Scheduling", [&] { return std::make_unique<CManualSchedulingDlg>(&view, 0, model, 1); }, 6, 413},
        {"Waiting WO's", [&] { return std::make_unique<CWaitingWOsDlg>(&view, 0, model, 1); }, 3, 420},
        {"Assemble to order", [&] { return std::make_unique<CAssembleToOrderDlg>(&view, 0); }, 3, 422},
        {"Make or Buy Decision", [&] { return std::make_unique<CMakeOrBuyDecisionDlg>(&view, 0, model, 1); }, 3, 423},
        {"Raw Material Release List", [&] { return std::make_unique<CRawMaterialReleaseListDlg>(&view, 0, model); }, 3, 424},
        {"Schedule End", [&] { return std::make_unique<CScheduleEndDlg>(&view, 0, model, 1); }, 3, 1},
        {"Add Extra Shift", [&] { return std::make_unique<CAddExtraShiftDlg>(&view, 0, model); }, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CSimDialog> d = c.make();
        // Unlike the checks below, this one ends the whole test, since without a window there is
        // no button to press; the trace names the dialog.
        ASSERT_TRUE(d->create());
        // Sends what a clicked button would: its id and the click code in one parameter, its
        // window handle in the other.
        plat::send_message(d->hwnd(), plat::WM_COMMAND, plat::make_wparam(c.button, plat::BN_CLICKED),
                           static_cast<plat::LParam>(plat::get_dlg_item(d->hwnd(), c.button)));
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(plat::testing::help_topic_shown(), c.topic);
        EXPECT_EQ(plat::testing::help_notice_shown(), "");
        plat::destroy_window(d->hwnd());
    }
}

}  // namespace
