// Machine Information, Machines Utilization, Machine Total Load and the Machine Times Graph, on
// the small company and on the demo company of 1 March 2027.
#include <gtest/gtest.h>

#include "../production_model/demo_scenario.h"
#include "command_fixture.h"
#include "plat/capture.h"
#include "plat/controls.h"
#include "plat/dib.h"
#include "plat/gdi.h"
#include "controls/summary_graph_dlg.h"
#include "production/dialogs/machine_reports.h"
#include "production/floor/r_machine.h"

namespace {

// Checks the machine reports by reading back what their windows show: list rows, combo entries,
// grid cells, chart series and single pixels. The small company is set up by hand, field by field,
// so that the expected texts can be worked out; the demo company is loaded from its data file and
// compared with known figures. Dialogs are either created directly and destroyed by the test, or
// opened by a menu command, in which case the checks are registered beforehand and run while the
// dialog is open.
std::vector<std::string> list_rows(plat::Hwnd dialog, uint32_t id) {
    std::vector<std::string> rows;
    const plat::Hwnd list = plat::get_dlg_item(dialog, id);
    const auto n = plat::send_message(list, plat::LB_GETCOUNT);
    for (plat::LResult i = 0; i < n; ++i) {
        // The length message leaves out the terminating zero that the text message writes, so the
        // buffer is one longer and is cut back afterwards: "No jobs found" has 13 characters, is
        // read into 14 and returned as 13.
        std::string text(static_cast<size_t>(plat::send_message(list, plat::LB_GETTEXTLEN, static_cast<plat::WParam>(i))) + 1, '\0');
        plat::send_message(list, plat::LB_GETTEXT, static_cast<plat::WParam>(i), reinterpret_cast<plat::LParam>(text.data()));
        text.resize(text.size() - 1);
        rows.push_back(text);
    }
    return rows;
}

// Coordinates are those of the window's client area. The device context is fetched and released
// for each pixel, which keeps callers simple but makes a scan of a whole window slow.
plat::Colorref pixel(plat::Hwnd window, int32_t x, int32_t y) {
    const plat::Hdc dc = plat::get_dc(window);
    const plat::Colorref c = plat::get_pixel(dc, x, y);
    plat::release_dc(window, dc);
    return c;
}

std::string picture(const char* name) { return ::testing::TempDir() + name + ".png"; }

class MachineReports : public CommandFixture {};

TEST_F(MachineReports, MachineInformationNamesTheRulesAndListsTheSteps) {
    struct Case {
        int16_t rule, acceptance;
        const char* policy;
        const char* accepts;
    };
    // Rule and acceptance are stored as numbers and shown as words. Acceptance 0 reads "Complete
    // WO" and 1 "Partial WO"; the six rows take the rule through 0 to 5.
    const Case cases[] = {{0, 0, "FIFO", "Complete WO"},       {1, 1, "Current Job", "Partial WO"},
                          {2, 1, "Schedule", "Partial WO"},    {3, 1, "EDD", "Partial WO"},
                          {4, 1, "Product Priority", "Partial WO"}, {5, 1, "BUFFER", "Partial WO"}};
    // The batch flag of J2 decides the last column of its row: set, it reads "time per batch". J1
    // is left as it was and reads "time per part" further down.
    m().job_list.Get(1)->batch = 1;
    for (const Case& c : cases) {
        m().machine_list.Get(1)->dispatch_rule = c.rule;
        m().machine_list.Get(1)->acceptance = c.acceptance;
        CMachineInformationDlg dialog(m(), 1, "Machine Information - M1", view.hwnd());
        ASSERT_TRUE(dialog.create());
        EXPECT_EQ(plat::get_window_text(dialog.hwnd()), "Machine Information - M1");
        EXPECT_EQ(plat::get_dlg_item_text(dialog.hwnd(), IDC_MACHINE_POLICY), c.policy);
        EXPECT_EQ(plat::get_dlg_item_text(dialog.hwnd(), IDC_MACHINE_ACCEPTANCE), c.accepts);
        EXPECT_EQ(list_rows(dialog.hwnd(), IDC_MACHINE_STEPS), std::vector<std::string>{"\tA1\tJ2\t3\ttime per batch"});
        plat::destroy_window(dialog.hwnd());
    }
    // A machine that runs no job.
    m().job_list.Get(0)->machine_index = 1;
    // J1 was the one job on M0. With its machine index now 1, M0 has nothing to list and shows the
    // placeholder row, while M1 lists both jobs.
    CMachineInformationDlg dialog(m(), 0, "Machine Information - M0", view.hwnd());
    ASSERT_TRUE(dialog.create());
    EXPECT_EQ(list_rows(dialog.hwnd(), IDC_MACHINE_STEPS), std::vector<std::string>{"No jobs found"});
    plat::destroy_window(dialog.hwnd());
    // Two steps on one machine come sorted by their text, ignoring case.
    CMachineInformationDlg both(m(), 1, "x", view.hwnd());
    ASSERT_TRUE(both.create());
    // J1 comes first in the job list, yet its row is second: the texts are compared from the part
    // name on, and A1 sorts before C1.
    EXPECT_EQ(list_rows(both.hwnd(), IDC_MACHINE_STEPS),
              (std::vector<std::string>{"\tA1\tJ2\t3\ttime per batch", "\tC1\tJ1\t2\ttime per part"}));
    plat::destroy_window(both.hwnd());
}

TEST_F(MachineReports, TheUtilizationMonthsAreChosenOnTheFirstMachine) {
    struct Case {
        uint32_t first_machine_minutes;
        int16_t month;
        bool current;
        int16_t first, second;
    };
    // The current month counts once the first machine has more than 10 minutes: 10 in March still
    // gives February and January, 11 gives March and February. Months run from 1 to 12 and wrap
    // backwards, so January with 11 minutes pairs 1 with 12, and January with 5 minutes pairs 12
    // with 11.
    const Case cases[] = {{0, 3, false, 2, 1},  {10, 3, false, 2, 1}, {11, 3, true, 3, 2},
                          {11, 1, true, 1, 12}, {5, 1, false, 12, 11}, {0, 2, false, 1, 12}};
    for (const Case& c : cases) {
        m().machine_list.Get(0)->idle_minutes = c.first_machine_minutes;
        const UtilizationMonths months = utilization_months(m(), c.month);
        EXPECT_EQ(months.current_first, c.current) << c.first_machine_minutes << " in " << c.month;
        EXPECT_EQ(months.first_month, c.first);
        EXPECT_EQ(months.second_month, c.second);
    }
    // This month's shares from the counters; a machine with none shows 0.0%.
    RMachine& m1 = *m().machine_list.Get(1);
    // The four counters add up to 8 minutes, which makes the shares exact: 1 of 8 is 12.5%, 2 of 8
    // is 25.0% and 5 of 8 is 62.5%. The cells run production, setup, break, idle.
    m1.production_minutes = 1;
    m1.setup_minutes_counted = 2;
    m1.break_minutes_counted = 0;
    m1.idle_minutes = 5;
    std::string cells[4];
    utilization_cells(m1, true, 11, cells);
    EXPECT_EQ(cells[0], "12.5%");
    EXPECT_EQ(cells[1], "25.0%");
    EXPECT_EQ(cells[3], "62.5%");
    // Break is already 0, so the total is now 0 and there is nothing to divide by; the cell must
    // still hold a plain figure.
    m1.production_minutes = m1.setup_minutes_counted = m1.idle_minutes = 0;
    utilization_cells(m1, true, 11, cells);
    EXPECT_EQ(cells[0], "0.0%");
    // Past months are stored as percentages, not fractions, so 0.25 means a quarter of a percent.
    // It is also exact in binary, a true half at the first decimal, where rounding to even would
    // give 0.2%. The month argument is the index into the history, 10 for both.
    m1.setup_history[10] = 0.25f;
    utilization_cells(m1, false, 10, cells);
    EXPECT_EQ(cells[1], "0.3%");  // halves away from zero
}

TEST_F(MachineReports, TotalLoadShowsHoursAndMinutes) {
    // Minutes are padded to two digits, 125 being 2 hours and 5 minutes, and hours are not carried
    // into days: 6000 minutes stay 100 hours.
    EXPECT_EQ(hours_and_minutes(0), "0:00");
    EXPECT_EQ(hours_and_minutes(125), "2:05");
    EXPECT_EQ(hours_and_minutes(6000), "100:00");
    CMachineTotalLoadDlg dialog(m(), view.hwnd());
    ASSERT_TRUE(dialog.create());
    EXPECT_EQ(plat::get_window_text(dialog.hwnd()), "Machine Total Load (in hours)");
    EXPECT_EQ(dialog.m_grid.col_header(0), "Time to finish existing WO");
    EXPECT_EQ(dialog.m_grid.col_header(1), "Time to finish available work");
    EXPECT_EQ(dialog.m_grid.GetCellText(1, 0), "0:00");
    EXPECT_EQ(dialog.m_grid.GetCellText(1, 1), "0:00");
    plat::destroy_window(dialog.hwnd());
}

// From the menu the machine boxes' loads are refreshed and their load display put off first.
TEST_F(MachineReports, TotalLoadFromTheMenuRefreshesTheViewsLoadsFirst) {
    // Both values are planted so that a change shows: the view's load display is on, and -7 is a
    // load the refresh is expected to overwrite on each machine.
    m().total_load_view = 1;
    for (int16_t i = 0; i < m().machine_list.count(); ++i) m().machine_list.Get(i)->load1 = -7;
    bool seen = false;
    // The checks are registered before the command is given, because they have to run while the
    // dialog is open. They end the dialog themselves, which lets the command return, and the seen
    // flag catches the case where the dialog never opened.
    when_open<CMachineTotalLoadDlg>([&](CMachineTotalLoadDlg& dialog) {
        seen = true;
        EXPECT_EQ(m().total_load_view, 0);
        for (int16_t i = 0; i < m().machine_list.count(); ++i) EXPECT_NE(m().machine_list.Get(i)->load1, -7) << i;
        dialog.end_dialog(plat::IDCANCEL);
    });
    view.OnMenuCommand(305);
    EXPECT_TRUE(seen);
}

// The window's client area as it shows now, as DIB bytes.
std::vector<uint8_t> client_picture(plat::Hwnd window) {
    // Painting still outstanding is done first; otherwise the capture could hold the picture from
    // before the last change.
    plat::update_window(window);
    const plat::Hbitmap shot = plat::capture_client_bitmap(window);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(plat::get_dibits(shot, 32, bytes));
    // The bytes are a copy, so the bitmap can go, and two pictures can be compared later as plain
    // vectors.
    plat::delete_object(shot);
    return bytes;
}

// The combo box counterpart of list_rows, with the same extra character for the terminating zero.
std::vector<std::string> combo_entries(plat::Hwnd combo) {
    std::vector<std::string> entries;
    const auto n = plat::send_message(combo, plat::CB_GETCOUNT);
    for (plat::LResult i = 0; i < n; ++i) {
        std::string text(static_cast<size_t>(plat::send_message(combo, plat::CB_GETLBTEXTLEN, static_cast<plat::WParam>(i))) + 1,
                         '\0');
        plat::send_message(combo, plat::CB_GETLBTEXT, static_cast<plat::WParam>(i), reinterpret_cast<plat::LParam>(text.data()));
        text.resize(text.size() - 1);
        entries.push_back(text);
    }
    return entries;
}

// Command 303 on the company of two machines: the graph offers each machine by its name and
// draws the chosen one's production, idle, break and setup months; choosing the other machine
// draws its lines instead.
TEST_F(MachineReports, TheMachineTimesGraphOffersEveryMachineAndDrawsTheChosenOne) {
    // The figures tell the machines and the lines apart. Production runs from 10 to 21 on M0 and
    // from 60 to 71 on M1, idle is 40 against 20 and break 5 against 6; setup falls from 15 to 4
    // on both.
    for (int16_t i = 0; i < 2; ++i) {
        RMachine& machine = *m().machine_list.Get(i);
        for (int k = 0; k < 12; ++k) {
            machine.production_history[k] = 10.0f + 50.0f * i + k;
            machine.idle_history[k] = 40.0f - 20.0f * i;
            machine.break_history[k] = 5.0f + i;
            machine.setup_history[k] = 15.0f - k;
        }
    }
    // The graph opens on the first machine, whichever the view has selected.
    m().selected_machine = 1;
    using Lines = std::vector<std::vector<float>>;
    // Takes every second series, so 8 series give 4 lines, and copies their values out, because
    // the graph's own arrays change when another machine is chosen.
    auto lines_shown = [](const CSummaryGraphDlg& graph) {
        Lines lines;
        // Each line is drawn twice: as a line, then as its points.
        for (int32_t s = 0; s < graph.m_series_count; s += 2) {
            const ChartSeries& series = graph.m_series[static_cast<size_t>(s)];
            lines.emplace_back(series.y, series.y + series.count);
        }
        return lines;
    };
    auto machine_lines = [&](int16_t i) {
        // The order production, idle, break, setup is the order in which the graph adds its lines,
        // and the comparison depends on it.
        const RMachine& machine = *m().machine_list.Get(i);
        return Lines{{machine.production_history, machine.production_history + 12},
                     {machine.idle_history, machine.idle_history + 12},
                     {machine.break_history, machine.break_history + 12},
                     {machine.setup_history, machine.setup_history + 12}};
    };
    bool seen = false;
    when_open<CSummaryGraphDlg>([&](CSummaryGraphDlg& graph) {
        seen = true;
        const plat::Hwnd d = graph.hwnd();
        const plat::Hwnd combo = plat::get_dlg_item(d, IDC_SUMMARY_ENTRIES);
        EXPECT_EQ(plat::get_window_text(d), "Machine Times Graph");
        EXPECT_EQ(graph.m_y_title, "");
        EXPECT_EQ(plat::get_dlg_item_text(d, IDC_SUMMARY_LABEL), "Machine:");
        EXPECT_EQ(combo_entries(combo), (std::vector<std::string>{"M0", "M1"}));
        std::vector<std::pair<std::string, plat::Colorref>> legend;
        for (int32_t i = 0; i < graph.m_legend_count; ++i)
            legend.emplace_back(graph.m_legend[static_cast<size_t>(i)].name, graph.m_legend[static_cast<size_t>(i)].color);
        // The legend has its own order, with Setup before Break, whereas the lines below have
        // break third and setup fourth. The colours still agree: red is break in both.
        EXPECT_EQ(legend, (std::vector<std::pair<std::string, plat::Colorref>>{{"Process", plat::rgb(255, 255, 0)},
                                                                                {"Idle", plat::rgb(0, 0, 128)},
                                                                                {"Setup", plat::rgb(128, 128, 0)},
                                                                                {"Break", plat::rgb(255, 0, 0)}}));
        // The lines below index the series up to 6, so the count is settled first.
        ASSERT_EQ(graph.m_series_count, 8);
        const plat::Colorref colours[] = {plat::rgb(255, 255, 0), plat::rgb(0, 0, 128), plat::rgb(255, 0, 0),
                                          plat::rgb(128, 128, 0)};
        for (int32_t line = 0; line < 4; ++line) EXPECT_EQ(graph.m_series[static_cast<size_t>(2 * line)].color, colours[line]);
        // The view has machine 1 selected, so entry 0 here shows that the selection is not taken
        // over.
        EXPECT_EQ(graph.shown_entry(), 0);
        EXPECT_EQ(plat::send_message(combo, plat::CB_GETCURSEL), 0);
        EXPECT_EQ(lines_shown(graph), machine_lines(0));
        const std::vector<uint8_t> first = client_picture(d);
        EXPECT_TRUE(plat::save_window_png(d, picture("machine_times_graph_m0").c_str()));

        // Setting the selection from code does not make a combo box notify its parent, so the
        // change notice a user's choice would cause is sent by hand.
        plat::send_message(combo, plat::CB_SETCURSEL, 1);
        plat::send_message(d, plat::WM_COMMAND, plat::make_wparam(IDC_SUMMARY_ENTRIES, plat::CBN_SELCHANGE),
                           static_cast<plat::LParam>(combo));
        EXPECT_EQ(graph.shown_entry(), 1);
        EXPECT_EQ(lines_shown(graph), machine_lines(1));
        // The series could change without a repaint; comparing the pictures shows that the new
        // lines reached the window.
        EXPECT_NE(client_picture(d), first);
        EXPECT_TRUE(plat::save_window_png(d, picture("machine_times_graph_m1").c_str()));
        graph.end_dialog(plat::IDCANCEL);
    });
    view.OnMenuCommand(303);
    EXPECT_TRUE(seen);
}

class DemoReports : public ::testing::Test {
protected:
    void SetUp() override {
        plat::testing::clear_shown_message_boxes();
        ASSERT_TRUE(demo.load("TOLLMERE.VKB"));
    }
    DemoCompany demo;
    DepartmentHostStandIn host;
};

TEST_F(DemoReports, UtilizationOnTheFirstOfMarchShowsFebruaryAndJanuary) {
    CMachinesUtilizationDlg dialog(demo.model, host.view_window());
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    plat::show_window(d, plat::SW_SHOW);
    EXPECT_EQ(plat::get_window_text(d), "Machines Utilization");
    // The headings are the two months before March, the case in which the current month has too
    // few minutes to be shown.
    EXPECT_EQ(dialog.m_headings[0], "February");
    EXPECT_EQ(dialog.m_headings[1], "January");
    const CGrid& g = dialog.m_grid;
    EXPECT_EQ(g.row_header(0), "CU");
    // One month takes four columns, so columns 0 to 3 are February and 4 to 7 January, and CU has
    // the same figures in both. The four shares add up to 100%.
    const char* cu[] = {"36.0%", "4.0%", "2.0%", "58.0%"};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(g.GetCellText(0, c), cu[c % 4]) << c;
    EXPECT_EQ(g.col_header(0), "Prod.");
    EXPECT_EQ(g.col_header(7), "Idle");
    EXPECT_TRUE(plat::save_window_png(d, picture("machines_utilization").c_str()));

    // The two heading boxes: outline black, fills light and darker grey, right and bottom
    // edges left out; the grid's top is 30.
    const int32_t left = g.cell_rect(0, 0).left - 5 + 2;
    // The box is 4 pixels narrower than its four columns. Its right edge is exclusive, so the last
    // black column is right - 1; likewise the last black row is 28 and row 29 is already outside.
    const int32_t right = left + 4 * g.cell_width() - 4;
    EXPECT_EQ(pixel(d, left, 11), plat::rgb(0, 0, 0));
    EXPECT_EQ(pixel(d, left + 1, 12), plat::rgb(224, 224, 224));
    EXPECT_EQ(pixel(d, right - 1, 28), plat::rgb(0, 0, 0));
    EXPECT_NE(pixel(d, right - 1, 29), plat::rgb(0, 0, 0));
    EXPECT_EQ(pixel(d, right + 5, 12), plat::rgb(208, 208, 208));
    // The second box starts at right + 4, which is left plus four cell widths, so it stands over
    // the second month's columns just as the first stands over its own. Its fill begins one pixel
    // further in.
    EXPECT_EQ(pixel(d, right + 4, 12), plat::rgb(0, 0, 0));

    // The "Prod." cells are written in dark red, the others not.
    auto has_colour = [](plat::Hwnd cell, plat::Colorref colour) {
        // Each grid cell is a window of its own, so the scan runs over that cell's client area and
        // stops at the first pixel of the colour.
        const plat::Rect r = plat::client_rect(cell);
        for (int32_t y = 0; y < r.height(); ++y)
            for (int32_t x = 0; x < r.width(); ++x)
                if (pixel(cell, x, y) == colour) return true;
        return false;
    };
    EXPECT_TRUE(has_colour(g.GetCellWnd(0, 0), plat::rgb(128, 0, 0)));
    // Column 4 is the "Prod." of the second month; column 1 stands for the columns that keep their
    // usual colour.
    EXPECT_TRUE(has_colour(g.GetCellWnd(0, 4), plat::rgb(128, 0, 0)));
    EXPECT_FALSE(has_colour(g.GetCellWnd(0, 1), plat::rgb(128, 0, 0)));
    plat::destroy_window(d);
}

TEST_F(DemoReports, TheReportsOfTheDemoArePictured) {
    CMachineTotalLoadDlg load(demo.model, host.view_window());
    ASSERT_TRUE(load.create());
    plat::show_window(load.hwnd(), plat::SW_SHOW);
    // The grid has one row for each machine of the model, whether or not it has work.
    EXPECT_EQ(load.m_grid.row_count(), demo.model.machine_list.count());
    EXPECT_TRUE(plat::save_window_png(load.hwnd(), picture("machine_total_load").c_str()));
    plat::destroy_window(load.hwnd());
    CMachineInformationDlg info(demo.model, 0, "Machine Information - CU", host.view_window());
    ASSERT_TRUE(info.create());
    plat::show_window(info.hwnd(), plat::SW_SHOW);
    EXPECT_EQ(plat::get_dlg_item_text(info.hwnd(), IDC_MACHINE_POLICY), "FIFO");
    EXPECT_EQ(plat::get_dlg_item_text(info.hwnd(), IDC_MACHINE_ACCEPTANCE), "Partial WO");
    // CU cuts for two products and for the lantern introduced later, sorted by text.
    EXPECT_EQ(list_rows(info.hwnd(), IDC_MACHINE_STEPS),
              (std::vector<std::string>{"\tD2\tJ6\t3\ttime per part", "\tG2\tJ10\t4\ttime per part",
                                        "\tU1\tJ1\t2\ttime per part"}));
    EXPECT_TRUE(plat::save_window_png(info.hwnd(), picture("machine_information").c_str()));
    plat::destroy_window(info.hwnd());
}

}  // namespace
