// The dialogs over the demo company as the scenario file gives it.
#include <gtest/gtest.h>

#include "controls/gfx_context.h"
#include "../production_model/demo_scenario.h"
#include "../controls/dialog_host_doubles.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/msgbox.h"
#include "production/dialogs/buy_machine_unit_dlg.h"
#include "production/dialogs/dialog_lists.h"
#include "production/dialogs/job_report_dlgs.h"
#include "production/dialogs/machine_materials_dlg.h"
#include "production/dialogs/rough_cut_capacity_dlg.h"

namespace {

class DemoDialogs : public ::testing::Test {
protected:
    // The view link and the fonts are set up before the scenario is loaded, and TearDown undoes
    // them in reverse. If the load fails the test body is skipped, but TearDown still runs.
    void SetUp() override {
        set_active_view_link(&view);
        gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
        ASSERT_TRUE(demo.load("TOLLMERE.VKB"));
    }
    void TearDown() override {
        gfx_delete_fonts();
        set_active_view_link(nullptr);
    }
    // The window is shown, updated and its pending messages handled before the capture, so the
    // picture holds finished painting. Files go to the test's temporary folder with a common
    // prefix.
    static void save(plat::Hwnd d, const char* name) {
        plat::show_window(d, plat::SW_SHOW);
        plat::update_window(d);
        plat::testing::process_pending();
        EXPECT_TRUE(plat::save_window_png(d, (::testing::TempDir() + "production_demo_" + name + ".png").c_str()));
    }

    hosttest::StandInView view;
    hosttest::StandInFrame frame;
    // Takes the address of frame, so it must stay declared after it; it is then also destroyed
    // first.
    hosttest::FrameScope frame_scope{&frame};
    DemoCompany demo;
};

TEST_F(DemoDialogs, BuyMachineUnitOffersWeldingAndAssembly) {
    CBuyMachineUnitDlg d(&view, 0, demo.model);
    ASSERT_TRUE(d.create());
    EXPECT_EQ(list_count(d.hwnd(), IDC_BUY_UNIT_LIST), 2);
    // Columns are separated by tabs and the line starts with one, so the machine's name follows
    // the first tab.
    EXPECT_EQ(list_line(d.hwnd(), IDC_BUY_UNIT_LIST, 0), "\tWE\t1 units\t240000\t2 months");
    EXPECT_EQ(list_line(d.hwnd(), IDC_BUY_UNIT_LIST, 1), "\tAS\t1 units\t120000\t1 months");
    save(d.hwnd(), "buy_machine_unit");
    // A unit on order counts as one of WE's: it is no longer offered.
    ASSERT_TRUE(demo.model.buy_machine_unit(1));
    plat::destroy_window(d.hwnd());
    // A second dialog is created to read the list again, because the first one was filled before
    // the purchase.
    CBuyMachineUnitDlg again(&view, 0, demo.model);
    ASSERT_TRUE(again.create());
    EXPECT_EQ(list_count(again.hwnd(), IDC_BUY_UNIT_LIST), 1);
    EXPECT_EQ(list_line(again.hwnd(), IDC_BUY_UNIT_LIST, 0).substr(0, 4), "\tAS\t");
    plat::destroy_window(again.hwnd());
}

TEST_F(DemoDialogs, JobsInformationMarksThePaintOvensBatchJob) {
    CJobsInformationDlg d(&view, 0, demo.model);
    ASSERT_TRUE(d.create());
    // Two of the fourteen jobs belong to products introduced later.
    ASSERT_EQ(list_count(d.hwnd(), IDC_JOBS_LIST), 12);
    const std::string j2 = list_line(d.hwnd(), IDC_JOBS_LIST, 1);
    EXPECT_EQ(j2.substr(0, 4), "\tJ2\t");
    EXPECT_NE(j2.find("\tPA\t"), std::string::npos);
    // The last four characters are a tab and the three-letter last column. J2 ends in TPB while
    // the first line ends in TPP, so the test would notice if the batch mark were put on both.
    EXPECT_EQ(j2.substr(j2.size() - 4), "\tTPB");
    EXPECT_EQ(list_line(d.hwnd(), IDC_JOBS_LIST, 0).substr(list_line(d.hwnd(), IDC_JOBS_LIST, 0).size() - 4), "\tTPP");
    save(d.hwnd(), "jobs_information");
    plat::destroy_window(d.hwnd());
}

TEST_F(DemoDialogs, RoughCutCapacityAndMachineMaterialsPictures) {
    CRoughCutCapacityDlg rough(&view, 0, demo.model);
    // The range is set between construction and create, so the dialog opens with it. Six months of
    // 22 working days make 132.
    rough.m_range_days = static_cast<int16_t>(6 * demo.clock.working_days_per_month());
    EXPECT_EQ(rough.m_range_days, 132);
    ASSERT_TRUE(rough.create());
    EXPECT_EQ(rough.m_load.row_count(), 4);
    // Worked out for the fourth machine, 132 * 3 * 480 is 190080, well beyond what the 16-bit
    // range_days type could hold.
    EXPECT_EQ(rough.available_minutes()[3], 132 * 3 * 480);
    save(rough.hwnd(), "rough_cut_capacity");
    plat::destroy_window(rough.hwnd());

    CMachineMaterialsDlg materials(&view, 0, demo.model);
    ASSERT_TRUE(materials.create());
    // The number of lines depends on the scenario's data, so the test asks for a non-empty list
    // and no exact count.
    EXPECT_GT(list_count(materials.hwnd(), IDC_MATERIALS_LIST), 0);
    save(materials.hwnd(), "machine_materials");
    plat::destroy_window(materials.hwnd());
}

}  // namespace
