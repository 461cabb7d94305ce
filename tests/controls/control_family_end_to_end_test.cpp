// The window controls together as the department screens use them: a dialog from a template
// with two grids, a column list and a check list laid over placeholders and a tab strip; the
// two chart dialogs; and the calendar face, gauges, colour list and run-history panel. Each is
// rendered to a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "control_host.h"
#include "controls/calendar_face.h"
#include "controls/chart_dialog.h"
#include "controls/check_list.h"
#include "controls/color_list_ctrl.h"
#include "controls/column_list.h"
#include "controls/dialog_host.h"
#include "controls/gauge.h"
#include "controls/gfx_context.h"
#include "controls/grid.h"
#include "controls/run_history_panel.h"
#include "controls/tab_strip.h"
#include "core/window_helpers.h"
#include "gfx_window_fixture.h"
#include "owned_dialog_fixture.h"
#include "plat/app.h"
#include "plat/capture.h"

namespace {

constexpr int32_t WORK_ORDERS_DIALOG = 9200;
// Used for both chart dialogs; they differ in class and not in template.
constexpr int32_t CHART_DIALOG = 9201;
// The lists and the hidden placeholders they are laid over.
constexpr uint32_t ID_ORDERS = 1201;
constexpr uint32_t ID_DECISIONS = 1202;
constexpr uint32_t ID_ORDERS_PLACE = 1101;
constexpr uint32_t ID_DECISIONS_PLACE = 1102;

// The same name gives the same path in the temporary directory, so a later run writes to the same
// file. The string is returned by value, and the callers use c_str() only within the one
// expression in which it lives.
std::string picture(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("control_family_") + name + ".png")).string();
}

// A department dialog's shape: its lists are created in the creation handler and laid over
// their placeholders in the initialisation; its grids are drawn and clicked through it.
class WorkOrdersDialog : public CSimDialog {
public:
    // Columns, rows and options are given to the grids before there is any window; on_init_dialog
    // later creates the grids and fills in the cell values. The headings pass through the language
    // table, so a translation must be added before the dialog is made.
    explicit WorkOrdersDialog(ViewLink* view) : CSimDialog(WORK_ORDERS_DIALOG, view, 0) {
        quantities.AddColumn("Units", plat::SS_RIGHT);
        quantities.AddColumn("Price", plat::SS_RIGHT);
        quantities.AddRow("AA");
        quantities.AddRow("AB");
        quantities.AddRow("BA");
        quantities.m_title = "Product";
        quantities.m_row_header_width = 60;
        priorities.m_cell_kind = 1;
        priorities.m_options[0] = {"Low", "Normal", "High", "", ""};
        // The option table has five places per column, and this tells how many of them are in use.
        priorities.m_option_count[0] = 3;
        priorities.AddColumn("Priority", 0);
        priorities.AddRow("AA");
        priorities.AddRow("AB");
    }

    CGrid quantities;
    CGrid priorities;
    CColumnList orders;
    CCheckList decisions;
    // Held by pointer because its constructor needs the dialog's window, which does not exist yet
    // when the members are built.
    std::unique_ptr<CTabStrip> markets;

    // Runs after OnCreate, which the lists depend on: their windows must exist before they can be
    // laid over the placeholders and filled.
    bool on_init_dialog() override {
        CSimDialog::on_init_dialog();
        // The right and bottom edges are sums of the grid's parts: 60 for the row header and two
        // columns of 90 give 250, and 20 for the heading and three rows of 22 give 96. A change to
        // the number of rows or columns has to be carried over here.
        quantities.Create(1, hwnd(), 10, 10, 10 + 60 + 2 * 90, 10 + 20 + 3 * 22, 1);
        priorities.Create(2, hwnd(), 300, 30, 300 + 50 + 100, 30 + 20 + 2 * 24, 1);
        place_over_item(hwnd(), orders.hwnd(), ID_ORDERS_PLACE);
        place_over_item(hwnd(), decisions.hwnd(), ID_DECISIONS_PLACE);
        // The units become 120, 160 and 200. The last price is plain text, not a number, which a
        // text cell has to keep as it is.
        for (int r = 0; r < 3; ++r) {
            quantities.SetCellInt(r, 0, 120 + 40 * r);
            quantities.SetCellText(r, 1, r == 2 ? "???" : "18");
        }
        priorities.SetComboSel(0, 0, 2);
        const int32_t order_columns[] = {4, 50, 130};
        orders.SetColumns(3, order_columns);
        orders.m_font = interface_font();
        // The first field is the key and is not drawn, so the order number is given twice to
        // appear in the first column.
        orders.AddRow("1041\t1041\tAA\t120", 0);
        orders.AddRow("1042\t1042\tAB\t60", 1);
        orders.AddRow("1043\t1043\tBA\t75", 0);
        orders.SetCurSel(2);
        const int32_t decision_columns[] = {22, 110};
        decisions.SetColumns(2, decision_columns);
        decisions.m_font = interface_font();
        // The first two rows have the same key, 7, and differ in their visible fields; the third
        // has a key of its own.
        decisions.AddRow("7\tNew contract\tAA", true);
        decisions.AddRow("7\t  two lines\tAB", false);
        decisions.AddRow("8\tPrice change\tBA", true);
        decisions.SetCheck(0, CHECK_YES, false);
        decisions.SetCheck(2, CHECK_NO, false);
        decisions.SelectRow(2, false);
        markets = std::make_unique<CTabStrip>(hwnd(), plat::Rect{300, 140, 420, 156}, 1100, plat::rgb(0, 160, 160));
        markets->AddTab("Home");
        markets->AddTab("Export");
        return true;
    }

protected:
    // The base goes first, and its -1 is passed on so that creation fails before any list is made.
    // The lists get empty rectangles here because their places are known only in the
    // initialisation.
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam) {
        if (CSimDialog::OnCreate(wparam, lparam) == -1) return -1;
        orders.Create(ID_ORDERS, hwnd(), plat::Rect{});
        decisions.Create(ID_DECISIONS, hwnd(), plat::Rect{});
        return 0;
    }
    // The grids have no paint handler of their own in this dialog, so both are drawn into its
    // device context. begin_paint also marks the area as painted, without which WM_PAINT would
    // keep coming back.
    void OnPaint() {
        plat::PaintStruct ps;
        const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
        quantities.Paint(dc);
        priorities.Paint(dc);
        plat::end_paint(hwnd(), &ps);
    }
    // Both grids get every click in the dialog's client coordinates, the same ones their
    // rectangles were given in.
    plat::LResult OnLButtonDown(plat::WParam, plat::LParam lparam) {
        quantities.OnLButtonDown(plat::get_x_lparam(lparam), plat::get_y_lparam(lparam));
        priorities.OnLButtonDown(plat::get_x_lparam(lparam), plat::get_y_lparam(lparam));
        return 0;
    }

    MSGMAP_DECLARE()
};

// The handlers above are not overrides, so these entries are what connects them to their messages.
MSGMAP_BEGIN(WorkOrdersDialog, CSimDialog)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSG_ENTRY(plat::WM_LBUTTONDOWN, OnLButtonDown)
MSGMAP_END()

class ControlFamily : public hosttest::OwnedDialogTest {
protected:
    hosttest::LanguageScope language;
};

TEST_F(ControlFamily, AWorkOrdersDialogBeforeAndDuringAnEdit) {
    // The entries must come before the dialog is constructed, because its constructor already adds
    // the "Units" column.
    language.add("Work Orders", "Arbeitsauftraege");
    language.add("Units", "Stueck");
    language.add("Open orders", "Offene Auftraege");
    WorkOrdersDialog dialog(&view);
    ASSERT_TRUE(dialog.create());
    plat::show_window(dialog.hwnd(), plat::SW_SHOW);
    plat::testing::process_pending();
    const plat::Hwnd d = dialog.hwnd();
    EXPECT_EQ(plat::get_window_text(d), "Arbeitsauftraege");
    EXPECT_EQ(dialog.quantities.col_header(0), "Stueck");
    EXPECT_EQ(dialog.quantities.GetCellText(2, 1), "???");
    EXPECT_EQ(dialog.priorities.GetComboSel(0, 0), 2);
    // Each list must cover its placeholder exactly, and the placeholder must be hidden, or both
    // would be drawn in the same place.
    for (const auto& [list, place] : {std::pair{dialog.orders.hwnd(), ID_ORDERS_PLACE},
                                      std::pair{dialog.decisions.hwnd(), ID_DECISIONS_PLACE}}) {
        const plat::Hwnd placeholder = plat::get_dlg_item(d, place);
        EXPECT_FALSE(plat::is_window_visible(placeholder));
        EXPECT_EQ(plat::window_rect(list), plat::window_rect(placeholder));
    }
    EXPECT_TRUE(plat::save_window_png(d, picture("work_orders").c_str()));

    // Row 1, column 0 holds 160 from the initialisation. The cell is asked for its rectangle, so
    // the click stays right if the layout changes.
    const plat::Rect cell = dialog.quantities.cell_rect(1, 0);
    plat::testing::click(d, plat::Point{cell.left + 30, cell.top + 5});
    // Stops the test if no editor opened, since the typing below would have nowhere to go.
    ASSERT_NE(dialog.quantities.editor(), nullptr);
    plat::testing::type_text("175");
    EXPECT_TRUE(plat::save_window_png(d, picture("work_orders_editing").c_str()));
    // Tab ends the edit and stores the typed text. The result is 175, so the typing replaced the
    // old 160 and was not added to it.
    plat::testing::key_press(plat::VK_TAB);
    int16_t units = 0;
    EXPECT_TRUE(dialog.quantities.GetCellInt(1, 0, units));
    EXPECT_EQ(units, 175);
    plat::destroy_window(d);
}

TEST_F(ControlFamily, ABaseChartAndAMonthlyChartWithLosses) {
    CChartDialog chart(CHART_DIALOG, 0);
    // Seven points from 0 to 30, shared by the three series below; the 7 passed with each is the
    // length of these arrays and has to match them.
    const float x[] = {0, 5, 10, 15, 20, 25, 30};
    const float load[] = {20, 45, 80, 95, 60, 40, 30};
    const float overtime[] = {0, 5, 20, 35, 10, 0, 0};
    const float idle[] = {70, 50, 15, 5, 30, 55, 60};
    chart.AddSeries(x, load, 7, 0, plat::rgb(0, 0, 255), 2, 0);
    chart.AddSeries(x, overtime, 7, 0, plat::rgb(255, 0, 0), 1, 3);
    chart.AddSeries(x, idle, 7, 1, plat::rgb(0, 128, 0), 1, 4);
    chart.AddLegend("Load", plat::rgb(0, 0, 255));
    chart.AddLegend("Overtime", plat::rgb(255, 0, 0));
    chart.AddLegend("Idle", plat::rgb(0, 128, 0));
    chart.m_title = "Load Profile - Lathe";
    chart.m_y_title = "Percentage";
    ASSERT_TRUE(chart.create());
    plat::show_window(chart.hwnd(), plat::SW_SHOW);
    // The chart itself is judged from the picture; the only check here is that it could be saved.
    EXPECT_TRUE(plat::save_window_png(chart.hwnd(), picture("load_profile").c_str()));
    plat::destroy_window(chart.hwnd());

    CMonthlyChartDialog monthly(CHART_DIALOG, 0);
    // The year starts with month 4 and wraps from 12 to 1, and the values below follow this order.
    // So 1234 belongs to month 4 and the low of -250 to month 8.
    const float months[12] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};
    const float sales[12] = {1234, 900, 640, 300, -250, -120, 150, 480, 760, 1010, 1100, 980};
    const float costs[12] = {600, 610, 590, 620, 640, 600, 580, 570, 600, 620, 630, 650};
    monthly.SetMonthOrder(months);
    monthly.AddMonthlySeries(sales, 0, plat::rgb(255, 0, 0), 2, 2);
    monthly.AddMonthlySeries(costs, 0, plat::rgb(0, 0, 255), 1, 0);
    monthly.AddLegend("Customers", plat::rgb(255, 0, 0));
    monthly.AddLegend("Total", plat::rgb(0, 0, 255));
    monthly.m_title = "Sales Summary Graph";
    monthly.m_y_title = "[Dollars]";
    ASSERT_TRUE(monthly.create());
    plat::show_window(monthly.hwnd(), plat::SW_SHOW);
    EXPECT_TRUE(plat::save_window_png(monthly.hwnd(), picture("sales_summary").c_str()));
    // The limits are read after the chart has been shown. They lie outside the data, whose
    // extremes are 1234 and -250, so the losses have room below zero.
    EXPECT_FLOAT_EQ(monthly.m_y_max, 1400);
    EXPECT_FLOAT_EQ(monthly.m_y_min, -280);
    plat::destroy_window(monthly.hwnd());
}

// Puts controls from several classes into one plain dialog, where they share its window and
// message loop. Most of the result is in the picture; the year field is the one text read back.
TEST_F(ControlFamily, TheManagementPanesControls) {
    hosttest::HostDialog dialog(&view);
    ASSERT_TRUE(dialog.create());
    plat::show_window(dialog.hwnd(), plat::SW_SHOW);
    const plat::Hwnd d = dialog.hwnd();

    CRunHistoryPanel panel;
    ASSERT_TRUE(panel.Create(d));
    panel.Place();
    panel.AddCheckBox(301, "Sales", 0);
    // AddCheckBox returns the window of the new box, so the tick can be set on it directly.
    plat::send_message(panel.AddCheckBox(302, "Cash", 0), plat::BM_SETCHECK, plat::BST_CHECKED);
    plat::send_message(panel.list(), plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LParam>("Run 001"));
    // The entry has to be added first, as index 0 can be selected only once it exists.
    plat::send_message(panel.list(), plat::CB_SETCURSEL, 0);

    CCalendarFace face(d, 130, 10);
    face.SetMonth(3);
    face.SetYear(2003);
    face.SetWeekday(4);
    face.SetHour(10);
    face.StartPageFlip(12);
    // Waits for frame 11 and only then for frame 0. Waiting for 0 alone could end at once, before
    // the flip had begun, and the picture would show a page in motion.
    plat::run_until([&] { return face.page_frame() == 11; });
    plat::run_until([&] { return face.page_frame() == 0; });

    CGauge gauges[3];
    const int32_t values[3] = {20, 50, 90};
    for (int i = 0; i < 3; ++i) {
        // Gauges stand 45 pixels apart, at x 240, 285 and 330.
        ASSERT_TRUE(gauges[i].Create(d, 240 + 45 * i, 20));
        gauges[i].SetValue(values[i]);
    }

    CColorListCtrl list;
    ASSERT_TRUE(list.Create(plat::WS_VISIBLE, plat::Rect{130, 90, 430, 200}, d, 600));
    // The columns add up to 220 pixels in a list 300 wide, so a strip remains at the right that
    // the selected row fills once m_fill_client is set.
    list.insert_column(0, "Product", plat::LVCFMT_LEFT, 90);
    list.insert_column(1, "Units sold", plat::LVCFMT_RIGHT, 70);
    list.insert_column(2, "Customer", plat::LVCFMT_LEFT, 60);
    const char* rows[][3] = {{"AA", "1200", "Tollmere"}, {"AB", "75", "Brackwater Mills Ltd"}, {"BA", "310", "Hent"}};
    for (int i = 0; i < 3; ++i) {
        // The first text makes the row; the other two can be set only after it exists.
        list.insert_item(i, rows[i][0]);
        list.set_item_text(i, 1, rows[i][1]);
        list.set_item_text(i, 2, rows[i][2]);
    }
    list.set_item_state(1, plat::LVIS_SELECTED, plat::LVIS_SELECTED);
    list.m_fill_client = 1;

    plat::testing::process_pending();
    EXPECT_TRUE(plat::save_window_png(d, picture("management").c_str()));
    // The year was set as 2003, but the face shows only its last two digits.
    EXPECT_EQ(plat::get_window_text(plat::get_dlg_item(face.hwnd(), CCalendarFace::ID_YEAR)), "03");
    plat::destroy_window(d);
}

}  // namespace
