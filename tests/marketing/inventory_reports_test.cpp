// The finished-goods reports on the small company with A2 withdrawn: the tables' headings and
// cells, Due Shipments' day columns, the dialogs over them, and the menu commands that open
// them.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "marketing/dialogs/inventory_reports.h"

namespace {

using Rows = std::vector<ReportTable::Row>;
using Cells = std::vector<std::string>;

}  // namespace

// Rows print as their texts.
void PrintTo(const ReportTable::Row& row, std::ostream* out) {
    *out << row.header << ":";
    // Each cell stands in its own brackets, so an empty cell or one with blanks in it can still be
    // told apart in a failed comparison.
    for (const std::string& cell : row.cells) *out << " [" << cell << "]";
}

namespace {

// The year counts from 1900, so 127 is 2027; months count from 1, and the time is 8:00.
SimTime march(int16_t day) { return SimTime{127, 3, day, 8, 0}; }
SimTime february(int16_t day) { return SimTime{127, 2, day, 8, 0}; }

// Replaces the loaded figures of A1 and B1 with ones whose report cells can be worked out by hand,
// and adds shipments on request. A1 has a sales rate to divide by; B1 has stock but a rate of 0.
// Tests change the model further and then build a table or dialog from it.
class InventoryReports : public MarketingDialogTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the lines below write into products that must already
        // exist.
        MarketingDialogTest::SetUp();
        product(0, 1).withdrawn = 1;
        MrkProduct& a1 = product(0, 0);
        MrkProduct& b1 = product(1, 0);
        for (int i = 0; i < 6; ++i) {
            // Multiples of 0.125 are exact in a float, so 0.125 and 0.625 lie exactly halfway
            // between two cells of two decimals. The table test expects them rounded up, to 0.13
            // and 0.63; rounding halves to even would give 0.12 and 0.62.
            a1.red_series[i] = 0.125f * static_cast<float>(i);
            b1.red_series[i] = 0;
        }
        b1.red_series[5] = 1;
        a1.year_shelf_losses = 12;
        a1.last_year_shelf_losses = 30;
        // The U/D cells are units divided by this rate: stock 100 / 12.5 = 8 days, maximum 250 /
        // 12.5 = 20, order level 125 / 12.5 = 10. The red level, 31 / 12.5 = 2.48, and the safety
        // stock, 63 / 12.5 = 5.04, check the rounding to 2 and 5.
        a1.avg_daily_units = 12.5f;
        a1.stock = 100;
        a1.max_level = 250;
        a1.order_level = 125;
        a1.red_level = 31;
        a1.safety_stock = 63;
        for (int i = 0; i < 12; ++i) {
            // The twelve months run from 100 to 111, which averages 105.5 and is expected as 106
            // in the yearly column.
            a1.units_series[i] = static_cast<float>(100 + i);
            b1.units_series[i] = 0;
        }
        b1.avg_daily_units = 0;  // sold nothing last month
        // Stock and levels above 0 over a daily rate of 0: the day columns must come out as 0
        // instead of dividing by zero.
        b1.stock = 40;
        b1.max_level = 90;
        b1.safety_stock = 10;
    }
    // Appends an order whose three dates are all the order date, so orders placed on the same day
    // differ in column through lead_time and days_late alone. The list receives the pointer
    // itself, and the returned reference is to that same object.
    MrkOpenOrder& order(SimTime ordered, int16_t lead_time, int16_t units, int16_t product_index = 0,
                        int16_t days_late = 0) {
        auto* o = new MrkOpenOrder{ordered, ordered, ordered, 0, product_index, units, 100, lead_time, days_late};
        model->open_orders.Append(o);
        return *o;
    }
    void delivery(SimTime date, int16_t units, int16_t days_late = 0) {
        MrkLoadedDelivery d;
        d.delivery_date = date;
        // The due date is one working day after the delivery date, so the test can tell which of
        // them the table counts from. A delivery on 2 March is expected under "1"; its due date, 3
        // March, would put it under "2".
        d.due_date = clock.add_working_days(date, 1);
        d.days_late = days_late;
        d.line_count = 2;
        d.lines[0] = {1, 0, 999};  // another product's line
        d.lines[1] = {0, 0, units};
        model->loaded_deliveries.push_back(d);
    }
};

// With the clock at 1 March 2027 the six red line columns end at February, the last full month, so
// red_series[5] is the newest entry. B1 follows A1 directly in each table, with no row or gap for
// A2.
TEST_F(InventoryReports, TheProductTablesLeaveWithdrawnProductsOut) {
    const ReportTable red = red_line_statistics_table(*model);
    EXPECT_EQ(red.columns, (Cells{"Sep", "Oct", "Nov", "Dec", "Jan", "Feb"}));
    EXPECT_EQ(red.rows, (Rows{{"A1", {"0.00", "0.13", "0.25", "0.38", "0.50", "0.63"}},
                              {"B1", {"0.00", "0.00", "0.00", "0.00", "0.00", "1.00"}}}));
    const ReportTable losses = inventory_losses_table(*model);
    EXPECT_EQ(losses.columns, (Cells{"Current Year", "LastYear"}));
    EXPECT_EQ(losses.rows, (Rows{{"A1", {"12(un)", "30(un)"}}, {"B1", {"0(un)", "0(un)"}}}));
    const ReportTable days = inventory_by_days_table(*model);
    EXPECT_EQ(days.columns, (Cells{"Sold Last Month (U/D)", "Inventory", "Inventory ( U/D)", "Yearly Avg. Sales"}));
    // B1 sold nothing last month: 0 days of stock.
    EXPECT_EQ(days.rows, (Rows{{"A1", {"13", "100", "8", "106"}}, {"B1", {"0", "40", "0", "0"}}}));
}

// The same two products are shown under three link modes. Make to order has the safety stock
// column alone, and the other two modes share the three level columns; B1, with its rate of 0,
// shows 0 in each of them.
TEST_F(InventoryReports, PoliciesHaveOneColumnInLinkMode1AndThreeOtherwise) {
    const struct {
        int16_t mode;
        Cells columns;
        Rows rows;
    } cases[] = {
        {MODE_MAKE_TO_ORDER, {"Safety Stock (U/D)"}, {{"A1", {"5"}}, {"B1", {"0"}}}},
        {0,
         {"Max Level (U/D)", "Order Level (U/D)", "Red Line Level (U/D)"},
         {{"A1", {"20", "10", "2"}}, {"B1", {"0", "0", "0"}}}},
        {MODE_FORECAST,
         {"Max Level (U/D)", "Order Level (U/D)", "Red Line Level (U/D)"},
         {{"A1", {"20", "10", "2"}}, {"B1", {"0", "0", "0"}}}},
    };
    for (const auto& c : cases) {
        model->link_mode = c.mode;
        const ReportTable policies = inventory_policies_table(*model);
        EXPECT_EQ(policies.columns, c.columns) << c.mode;
        EXPECT_EQ(policies.rows, c.rows) << c.mode;
    }
}

// Monday 1 March 2027: the columns are the working days from today (open orders) or from
// tomorrow (contract deliveries).
TEST_F(InventoryReports, DueShipmentsCountByTheirDays) {
    // The order day counts as the first day of the lead time. An order of Wednesday 24 February
    // with lead time 4 uses the 24th, 25th, 26th and then Monday 1 March, so it is due today.
    const struct {
        SimTime ordered;
        int16_t lead_time;
        const char* column;
    } orders[] = {
        {march(1), 1, "1"},        // due today
        {february(24), 4, "1"},    // due today, ordered last week
        {march(1), 3, "3"},
        {march(1), 5, "5"},        // due Friday; its lead time ends on Monday 8th, not later
        {march(1), 6, "More"},     // lead time ends on Tuesday 9th
    };
    const std::vector<std::string> columns{"1", "2", "3", "4", "5", "More", "Late"};
    // Units double from order to order (1, 2, 4, 8, 16), so a column's sum tells exactly which
    // orders went into it: column "1" must hold 1 + 2 = 3, and "More" must hold 16.
    int16_t units = 1;
    Cells expected(7, "0");
    for (const auto& o : orders) {
        order(o.ordered, o.lead_time, units);
        // The heading's position is the index into the expected cells, so a case's column must be
        // spelt as one of the seven headings; an unknown one would give 7, past the end.
        const size_t at = static_cast<size_t>(std::find(columns.begin(), columns.end(), o.column) - columns.begin());
        expected[at] = std::to_string(std::stoi(expected[at]) + units);
        units = static_cast<int16_t>(units * 2);
    }
    order(march(1), 1, 500, 1);                // another product
    // A lead time of 3 from 15 February ended long ago. With days_late set, the 7 units must
    // appear under "Late" and in no day column.
    order(february(15), 3, 7, 0, 4);           // late
    expected[6] = "7";
    const ReportTable table = due_shipments_table(*model, 0, 0);
    EXPECT_EQ(table.columns, columns);
    // Both rows are there even before a delivery is loaded. The check is an ASSERT because the
    // lines below index into the rows.
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].header, "Customers");
    EXPECT_EQ(table.rows[0].cells, expected);

    delivery(march(1), 100);  // today: in no column
    delivery(march(2), 1);    // tomorrow: column "1"
    delivery(march(8), 2);    // the fifth working day: column "5"
    delivery(march(9), 4);    // later: "More"
    delivery(february(26), 8, 2);
    const ReportTable with_deliveries = due_shipments_table(*model, 0, 0);
    EXPECT_EQ(with_deliveries.rows[1].header, "Clients");
    EXPECT_EQ(with_deliveries.rows[1].cells, (Cells{"1", "0", "0", "0", "2", "4", "8"}));
}

TEST_F(InventoryReports, TheDialogsShowTheirGrids) {
    // Make to order gives the policies dialog its single column, which the last case counts on.
    model->link_mode = MODE_MAKE_TO_ORDER;
    const struct {
        std::function<CSalesReportDlg*()> make;
        const char* caption;
        int32_t top;
        int16_t columns;
    } cases[] = {
        {[&] { return new CRedLineStatisticsDlg(*model, &view); }, "Red Line Statistics", 10, 6},
        {[&] { return new CInventoryLossesDlg(*model, &view); }, "Inventory Losses", 30, 2},
        {[&] { return new CInventoryByDaysOfSalesDlg(*model, &view); }, "Inventory by days of sales", 30, 4},
        {[&] { return new CInventoryPoliciesDlg(*model, &view); }, "Inventory policies in days of sales", 30, 1},
    };
    // Negative means not measured yet. The first dialog sets the distance, and the later ones are
    // held to it.
    int32_t first_row_below_top = -1;
    for (const auto& c : cases) {
        std::unique_ptr<CSalesReportDlg> dialog(c.make());
        // The function runs while the dialog is open and has to end with a command that closes it,
        // or the modal loop would not return.
        run_modal(*dialog, [&] {
            const plat::Hwnd d = dialog->hwnd();
            EXPECT_EQ(plat::get_window_text(d), c.caption);
            CGrid& grid = dialog->grid();
            EXPECT_EQ(grid.row_count(), 2) << c.caption;
            EXPECT_EQ(grid.col_count(), c.columns) << c.caption;
            EXPECT_EQ(grid.row_header(1), "B1");
            const plat::Rect client = plat::client_rect(d);
            const plat::Rect cell = grid.cell_rect(0, 0);
            // The first row stands as far below the grid's top in every report.
            if (first_row_below_top < 0) first_row_below_top = cell.top - c.top;
            EXPECT_EQ(cell.top - c.top, first_row_below_top) << c.caption;
            // The last column may reach the client area's right margin of 10 pixels, with one
            // pixel of tolerance.
            EXPECT_LE(grid.cell_rect(0, c.columns - 1).right, client.width() - 10 + 1) << c.caption;
            snap(d, c.caption);
            command(d, plat::IDOK);
        });
    }
    // Only Red Line Statistics has help.
    CRedLineStatisticsDlg red(*model, &view);
    run_modal(red, [&] {
        command(red.hwnd(), ID_DIALOG_HELP);
        EXPECT_EQ(plat::testing::help_topic_shown(), 103);
        command(red.hwnd(), plat::IDOK);
    });
}

TEST_F(InventoryReports, InventoryByDaysOpensThePoliciesOverItself) {
    CInventoryByDaysOfSalesDlg dialog(*model, &view);
    std::string policies_caption;
    // The order matters here: the answer is posted before the command that opens the policies
    // dialog, because that command does not return until the inner dialog is closed. After that
    // the second command closes the outer one.
    run_modal(dialog, [&] {
        // The policies dialog runs inside this command; answer it from its own loop.
        closer.post([&] {
            const plat::Hwnd policies = view.dialogs().top();
            policies_caption = plat::get_window_text(policies);
            plat::send_message(policies, plat::WM_COMMAND, plat::IDOK, 0);
        });
        command(dialog.hwnd(), IDC_INVENTORY_POLICIES);
        command(dialog.hwnd(), plat::IDOK);
    });
    EXPECT_EQ(policies_caption, "Inventory policies in days of sales");
}

// Unlike the product tables, the list here keeps withdrawn products, so it has three entries, and
// A2 is at index 1. The two orders differ in both product and column (A1 6 units under "1", A2 9
// under "2"), so a grid that kept the old product would show.
TEST_F(InventoryReports, DueShipmentsListsEveryProductAndShowsTheChosenOne) {
    order(march(1), 1, 6, 0);
    order(march(1), 2, 9, 1);  // withdrawn A2 still has its shipments
    CDueShipmentsDlg dialog(*model, &view);
    const int result = run_modal(dialog, [&] {
        const plat::Hwnd d = dialog.hwnd();
        const plat::Hwnd list = plat::get_dlg_item(d, IDC_DUE_SHIPMENTS_PRODUCTS);
        EXPECT_EQ(plat::send_message(list, plat::LB_GETCOUNT), 3);
        EXPECT_EQ(plat::send_message(list, plat::LB_GETCURSEL), 0);
        CGrid& grid = dialog.grid();
        EXPECT_EQ(grid.row_header(0), "Customers");
        EXPECT_EQ(grid.m_row_header_width, 70);
        EXPECT_EQ(grid.GetCellText(0, 0), "6");
        snap(d, "due_shipments");
        plat::send_message(list, plat::LB_SETCURSEL, 1, 0);
        // LB_SETCURSEL sends no notification to the parent, so the test sends the LBN_SELCHANGE
        // that a user's click would cause.
        plat::send_message(d, plat::WM_COMMAND, plat::make_wparam(IDC_DUE_SHIPMENTS_PRODUCTS, plat::LBN_SELCHANGE),
                           static_cast<plat::LParam>(list));
        EXPECT_EQ(grid.GetCellText(0, 0), "0");
        EXPECT_EQ(grid.GetCellText(0, 1), "9");
        command(d, plat::IDCANCEL);
    });
    EXPECT_EQ(result, plat::IDCANCEL);
}

TEST_F(InventoryReports, TheMenuOpensEachReportAndNothingElse) {
    const struct {
        int32_t command;
        const char* caption;
    } cases[] = {
        {304, "Red Line Statistics"},
        {309, "Due Shipments"},
        {312, "Inventory by days of sales"},
        {313, "Inventory Losses"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // Posted before the report is opened, since opening it runs a modal loop: the posted
        // function notes the caption of the top dialog and cancels it. Capturing `shown` by
        // reference works because the loop ends before the variable goes out of scope.
        loop.post([&] {
            const plat::Hwnd d = view.dialogs().top();
            shown = plat::get_window_text(d);
            plat::send_message(d, plat::WM_COMMAND, plat::IDCANCEL, 0);
        });
        EXPECT_TRUE(open_inventory_report(*model, c.command)) << c.command;
        EXPECT_EQ(shown, c.caption);
    }
    // No closing function is posted for this number, as a command that is not a report must return
    // false without opening a dialog.
    EXPECT_FALSE(open_inventory_report(*model, 310));
}

}  // namespace
