// The read-only reports: Jobs Information, Production Times, WO Lead Time Statistics, Machine
// Materials, the Raw Material Release List and Realistic Schedule.
#include <gtest/gtest.h>

#include "core/calendar.h"
#include "plat/geometry.h"
#include "production/dialogs/dialog_lists.h"
#include "production/dialogs/job_report_dlgs.h"
#include "production/dialogs/machine_materials_dlg.h"
#include "production/dialogs/raw_material_release_list_dlg.h"
#include "production/dialogs/realistic_schedule_dlg.h"
#include "production/dialogs/wo_diagram_dlg.h"
#include "production/transport.h"
#include "waiting_work_fixture.h"
#include "../shell/inside_loop.h"

namespace {

// Checks the read-only reports by creating each dialog on the fixture's waiting work and comparing
// its list lines or grid cells with exact text. Most of the set-up changes just the few model
// fields that a report depends on, before the dialog is created and reads them. Release dates are
// tested without a window, through release_text. The last test also follows a double-click into a
// second dialog, which a timer callback must close because the call that opens it waits.
class Reports : public prodtest::WaitingWorkTest {
protected:
    // Returns the lines in list order with their tabs, so a comparison covers the order of the
    // lines and the column breaks too.
    std::vector<std::string> lines(plat::Hwnd d, uint32_t id) {
        std::vector<std::string> all;
        for (int32_t i = 0; i < list_count(d, id); ++i) all.push_back(list_line(d, id, i));
        return all;
    }
};

TEST_F(Reports, JobsInformationProductionTimesAndLeadTimes) {
    // The batch flag on J2 turns its last column into TPB, while J1 without it shows TPP.
    model.jobs().Get(1)->batch = 1;
    CJobsInformationDlg jobs(&view, 0, model);
    ASSERT_TRUE(jobs.create());
    EXPECT_EQ(lines(jobs.hwnd(), IDC_JOBS_LIST),
              (std::vector<std::string>{"\tJ1\tC1\tM0\t2\tmin\tTPP", "\tJ2\tA1\tM1\t3\tmin\tTPB"}));
    show_and_save(jobs.hwnd(), "jobs_information");
    plat::destroy_window(jobs.hwnd());

    CProductionTimesDlg times(&view, 0, model);
    ASSERT_TRUE(times.create());
    ASSERT_EQ(times.m_grid.row_count(), 2);
    EXPECT_EQ(times.m_grid.row_header(0), "A1");
    EXPECT_EQ(times.m_grid.GetCellText(0, 0), "5");  // the minutes of J2 and J1 for one unit each
    show_and_save(times.hwnd(), "production_times");
    plat::destroy_window(times.hwnd());

    // P0 to P5 join A1 and C1, which gives the eight rows that the window height below depends on.
    for (int i = 0; i < 6; ++i) add_product(std::string("P") + char('0' + i), 0, PRODUCT_END);
    model.products().Get(0)->average_lead_time = 36;
    model.products().Get(0)->lead_time_deviation = 4;
    CWOLeadTimeStatisticsDlg leads(&view, 0, model);
    ASSERT_TRUE(leads.create());
    const plat::Hwnd d = leads.hwnd();
    EXPECT_EQ(leads.m_grid.GetCellText(0, 0), "36");
    EXPECT_EQ(leads.m_grid.GetCellText(0, 1), "4");
    // Lead times were set for the first product alone; one without them shows dashes instead of
    // zeros.
    EXPECT_EQ(leads.m_grid.GetCellText(1, 0), "--------");
    EXPECT_EQ(leads.m_grid.GetCellText(1, 1), "--------");
    // Eight products: 276 pixels high; Close 10 pixels from the client's bottom right, Help 10
    // left of it.
    EXPECT_EQ(plat::window_rect(d).height(), 276);
    const plat::Rect client = plat::client_rect(d);
    plat::Rect close = plat::window_rect(plat::get_dlg_item(d, plat::IDOK));
    plat::Rect help = plat::window_rect(plat::get_dlg_item(d, ID_DIALOG_HELP));
    plat::Point close_corner{close.right, close.bottom};
    plat::Point help_corner{help.right, help.bottom};
    // The button rectangles are in screen coordinates and the client size is not, so the corners
    // are converted before they are compared.
    plat::screen_to_client(d, &close_corner);
    plat::screen_to_client(d, &help_corner);
    EXPECT_EQ(close_corner.x, client.width() - 10);
    EXPECT_EQ(close_corner.y, client.height() - 10);
    // Help ends one Close width plus the gap of 10 to the left of Close's right edge.
    EXPECT_EQ(help_corner.x, close_corner.x - close.width() - 10);
    EXPECT_EQ(help_corner.y, close_corner.y);
    show_and_save(d, "wo_lead_time_statistics");
    plat::destroy_window(d);
}

TEST_F(Reports, MachineMaterialsRepeatsStockWithoutWorkOrderOnlyWhenThereAreTwo) {
    RJob& j1 = *model.jobs().Get(0);
    RJob& j2 = *model.jobs().Get(1);
    RWork_Order* w1 = model.work_orders().Get(0);
    // J2 gets the same material twice, 5 for W1 and 3 for no order. Stock without an order is the
    // kind that can be repeated at the top, and so far there is one such line.
    j2.add_to_store(w1, ITEM_RAW_MATERIAL, 1, 5, RoutePos{});
    j2.add_to_store(nullptr, ITEM_RAW_MATERIAL, 1, 3, RoutePos{});
    const std::string dashes(120, '-');
    {
        CMachineMaterialsDlg d(&view, 0, model);
        ASSERT_TRUE(d.create());
        const std::vector<std::string> got = lines(d.hwnd(), IDC_MATERIALS_LIST);
        ASSERT_EQ(got.size(), 6u);
        EXPECT_EQ(got[0], "\tM0 - Finish Time -    0:00 , Avail. Time -    0:00");
        EXPECT_EQ(got[1], dashes);
        EXPECT_EQ(got[2], "\tM1\tJ2\t5\tBB\tW1\tINPUT");
        EXPECT_EQ(got[3], "\tM1\tJ2\t3\tBB\t***\tINPUT");
        // Only the start of this line is compared, which leaves the finish time of M1 open.
        EXPECT_EQ(got[4].substr(0, 20), "\tM1 - Finish Time - ");
        EXPECT_NE(got[4].find(" , Avail. Time -    0:00"), std::string::npos);
        EXPECT_EQ(got[5], dashes);
        plat::destroy_window(d.hwnd());
    }
    // A second stock without a work order, now in the output of J1, brings in the repeated lines
    // at the top.
    j1.add_material_to_output(nullptr, RoutePos{}, 4);
    CMachineMaterialsDlg d(&view, 0, model);
    ASSERT_TRUE(d.create());
    const std::vector<std::string> got = lines(d.hwnd(), IDC_MATERIALS_LIST);
    // Two repeated lines come first, then the six of the first report plus the new J1 line, then a
    // closing rule and a blank line: 2 + 7 + 2 = 11.
    ASSERT_EQ(got.size(), 11u);
    EXPECT_EQ(got[0], "\tM0\tJ1\t4\tJ1\t***\tOUTPUT");
    EXPECT_EQ(got[1], "\tM1\tJ2\t3\tBB\t***\tINPUT");
    EXPECT_EQ(got[2], "\tM0\tJ1\t4\tJ1\t***\tOUTPUT");
    EXPECT_EQ(got[9], dashes);
    EXPECT_EQ(got[10], " ");
    show_and_save(d.hwnd(), "machine_materials");
    plat::destroy_window(d.hwnd());
}

TEST_F(Reports, MachineMaterialsOfAShopWithoutMachinesSaysSo) {
    // A separate model without machines, built on the fixture's own clock and departments, so the
    // shared model stays as it is.
    ProductionModel empty{clock, marketing, purchasing, finance};
    CMachineMaterialsDlg d(&view, 0, empty);
    ASSERT_TRUE(d.create());
    EXPECT_EQ(lines(d.hwnd(), IDC_MATERIALS_LIST), std::vector<std::string>{"No Materials Near Machine"});
    plat::destroy_window(d.hwnd());
}

TEST_F(Reports, ReleaseDatesByShiftPattern) {
    // The year counts from 1900, so 126 is 2026. The expected texts put the day before the month.
    clock.date = {126, 3, 2, 8, 0};  // Monday
    // Minute 1000 is now, and the release minutes are on the same counter: under 8 hours 1000 +
    // 480 is one working day ahead, while 479 minutes still fall on today.
    clock.minute = 1000;
    const struct {
        int16_t shift;
        int32_t release;
        const char* text;
    } cases[] = {
        {SHIFT_8_HOURS, RELEASE_NOW, "Immediate"},
        {SHIFT_8_HOURS, RELEASE_HELD, "*********"},
        {SHIFT_8_HOURS, 1000 + 480, "03/03/26"},
        {SHIFT_8_HOURS, 1000 + 479, "02/03/26"},
        {SHIFT_8_HOURS, 1000 + 5 * 480, "09/03/26"},  // the weekend skipped
        {SHIFT_8_HOURS, 10, "02/03/26"},              // past: today
        {SHIFT_16_HOURS, 1000 + 480, "03/03/26"},
        {SHIFT_24_HOURS, 1000 + 5 * 1440, "07/03/26"},  // every day works
    };
    for (const auto& c : cases) {
        // The shift is what decides how minutes become days: five days of 480 minutes reach Monday
        // the 9th, five days of 1440 reach Saturday the 7th.
        clock.shift = c.shift;
        EXPECT_EQ(release_text(model, c.release), c.text) << c.release;
    }
}

TEST_F(Reports, ReleaseListShowsRawMaterialTransports) {
    // The jobs differ in work order, source and release time alone. Item 1 is BB and destination 1
    // is J2 in the expected lines.
    auto add = [&](RWork_Order* wo, int16_t source, int32_t release) {
        auto* job = new RTransport_Job;
        job->source_kind = source;
        job->item_kind = ITEM_RAW_MATERIAL;
        job->item_index = 1;
        job->destination_index = 1;
        job->quantity = 10;
        job->destination_wo = wo;
        job->release = release;
        model.transport().jobs.Append(job);
    };
    add(model.work_orders().Get(0), SOURCE_RAW_MATERIAL, RELEASE_NOW);
    add(nullptr, SOURCE_RAW_MATERIAL, RELEASE_HELD);
    // Carries raw material too, but its source is a job, so the list must leave it out.
    add(model.work_orders().Get(1), SOURCE_JOB, RELEASE_NOW);
    CRawMaterialReleaseListDlg d(&view, 0, model);
    ASSERT_TRUE(d.create());
    // A job without a work order shows stars for both the order and the product, as the product
    // comes from the order.
    EXPECT_EQ(lines(d.hwnd(), IDC_RELEASE_LIST),
              (std::vector<std::string>{"\t  W1\t A1\t BB\t J2\t 10\tImmediate", "\t ***\t***\t BB\t J2\t 10\t*********"}));
    show_and_save(d.hwnd(), "raw_material_release_list");
    plat::destroy_window(d.hwnd());
}

TEST_F(Reports, RealisticScheduleListsConstraintWorkPastHalfItsBuffer) {
    RJob& j2 = *model.jobs().Get(1);
    // J2 must count as constraint work for its entries to be considered at all.
    j2.on_constraint = 1;
    j2.chain_number = 0;
    model.products().Get(0)->shipping_buffer = 8;  // 480 minutes
    model.contract_factor = 0.5f;
    // W1 due 480: slack 180 below half the buffer, listed; W2 due 960: slack 660, not; the
    // contracts W3 and W4 have half the buffer: slack 140 is not below 120, slack 100 is; W5
    // has all its time.
    const int32_t ends[] = {300, 300, 1300, 1820, 0};
    for (int i = 0; i < 5; ++i) entry(i)->dbr_end = ends[i];
    model.work_orders().Get(2)->contract = 1;
    model.work_orders().Get(3)->contract = 1;
    {
        // The entries are already late enough here, so the empty list is due to the missing
        // constraint machine.
        model.constraint_machine = -1;
        CRealisticScheduleDlg d(0, model);
        ASSERT_TRUE(d.create());
        EXPECT_EQ(list_count(d.hwnd(), IDC_REALISTIC_LIST), 0);
        plat::destroy_window(d.hwnd());
    }
    model.constraint_machine = 1;
    CRealisticScheduleDlg d(0, model);
    ASSERT_TRUE(d.create());
    // Days of 480 counter minutes from the session's start, Monday 2 March 2026.
    EXPECT_EQ(lines(d.hwnd(), IDC_REALISTIC_LIST),
              (std::vector<std::string>{"\tW1\t03/03/26\t03/03/26", "\tW4\t06/03/26\t06/03/26"}));
    EXPECT_EQ(d.line_work_orders(), (std::vector<int16_t>{1, 4}));
    EXPECT_EQ(plat::get_window_text(d.hwnd()), "Realistic Schedule");
    show_and_save(d.hwnd(), "realistic_schedule");
    // Closing clears the line-to-order list, but the window is still destroyed separately.
    d.OnClose();
    EXPECT_TRUE(d.line_work_orders().empty());
    plat::destroy_window(d.hwnd());
}

// A double-click on a line opens that work order's diagram, with no owner window; a click off
// the lines opens nothing.
TEST_F(Reports, RealisticScheduleOpensTheDiagramOfTheDoubleClickedLine) {
    RJob& j2 = *model.jobs().Get(1);
    j2.on_constraint = 1;
    j2.chain_number = 0;
    model.products().Get(0)->shipping_buffer = 8;
    // No contracts here, so the limit is 240 for all: W1 has a slack of 180 and W4 of 120, while
    // W2 with 260 and W3 with 440 stay out.
    const int32_t ends[] = {300, 700, 1000, 1800, 0};
    for (int i = 0; i < 5; ++i) entry(i)->dbr_end = ends[i];
    model.constraint_machine = 1;
    CRealisticScheduleDlg d(0, model);
    ASSERT_TRUE(d.create());
    ASSERT_EQ(d.line_work_orders(), (std::vector<int16_t>{1, 4}));
    struct Opened {
        int16_t index;
        plat::Hwnd parent;
    };
    // Declared before closer, whose callback refers to it, so it is destroyed after closer.
    std::vector<Opened> opened;
    TickWindow closer;
    // Sending the double-click does not return while the diagram is open, so the callback has to
    // find and close it from inside that wait.
    closer.start([&](int) {
        plat::enum_top_level_windows([&](plat::Hwnd h) {
            auto* diagram = dynamic_cast<CWODiagramDlg*>(plat::Wnd::from_handle(h));
            // Returning true goes on to the next window. This also passes over handles that belong
            // to no diagram, for which the cast gives null.
            if (!diagram || !plat::is_window_visible(h)) return true;
            // Index and parent are read before the cancel is sent, while the diagram is still
            // open.
            opened.push_back({diagram->work_order_index(), plat::get_parent(h)});
            plat::send_message(h, plat::WM_COMMAND, plat::IDCANCEL, 0);
            return false;
        });
        return false;
    }, 5);
    const plat::Hwnd list = plat::get_dlg_item(d.hwnd(), IDC_REALISTIC_LIST);
    auto double_click = [&](int32_t line) {
        // The message names the list and the event but no line, so the line has to be selected
        // first.
        list_select(d.hwnd(), IDC_REALISTIC_LIST, line);
        plat::send_message(d.hwnd(), plat::WM_COMMAND,
                           plat::make_wparam(IDC_REALISTIC_LIST, plat::LBN_DBLCLK),
                           static_cast<plat::LParam>(list));
    };
    double_click(1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(model.work_orders().Get(opened[0].index)->number, 4);
    EXPECT_EQ(opened[0].parent, 0u);
    // -1 clears the selection, which stands for a click off the lines; the count must stay at one.
    double_click(-1);
    EXPECT_EQ(opened.size(), 1u);
    plat::destroy_window(d.hwnd());
}

}  // namespace
