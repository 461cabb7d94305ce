// The sales reports on the small company with A2 withdrawn: headings, cells and month names.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "marketing/dialogs/get_product_name_dlg.h"
#include "marketing/dialogs/sales_reports.h"
#include "plat/help.h"

namespace {

using Rows = std::vector<ReportTable::Row>;

// Checks the tables behind the sales reports and the dialogs that show them. SetUp withdraws A2
// and plants values that expose rounding, month order and the treatment of withdrawn products.
// Some tests build a table straight from the model and compare headings and cells, while others
// open a dialog through run_modal and inspect it while it is up. In the histories index 11 is the
// latest finished month, and reports run from there backwards.
class SalesReports : public MarketingDialogTest {
protected:
    void SetUp() override {
        MarketingDialogTest::SetUp();
        product(0, 1).withdrawn = 1;
        MrkProduct& a1 = product(0, 0);
        MrkProduct& b1 = product(1, 0);
        for (int i = 0; i < 12; ++i) {
            // A1 sells 10, 20 and so on up to 120, a sum of 780 and a yearly average of 65. B1
            // stays level at 5.
            a1.units_series[i] = static_cast<float>(10 * (i + 1));
            b1.units_series[i] = 5;
        }
        // The fractions test the rounding of cells: 26000.4 and 25999.5 both print as 26000, and
        // -1250.5 goes away from zero to -1251.
        a1.month_sales_series[11] = 26000.4f;
        a1.month_sales_series[10] = 25999.5f;
        a1.throughput_series[11] = -1250.5f;
        a1.throughput_series[10] = 800;
        a1.ordered_units_series[11] = 41;
        a1.ordered_units_series[10] = 38.5f;
        a1.year_sales_value = 52000;
        a1.month_sales_value = 2600;
        product(0, 1).year_sales_value = 9000;
        model->month_lost_order_units[0][0] = 2;
        model->month_lost_order_units[1][0] = 1;
        // Indexed by family, product and month. With March as the current month, index 11 is
        // February and index 1 is last April.
        model->lost_units_history[0][0][11] = 4;  // February
        model->lost_units_history[0][0][1] = 7;   // April last year
        model->lost_units_history[1][0][11] = 3;
        model->lost_units_history[0][1][11] = 50;  // withdrawn: not counted
    }
};

TEST_F(SalesReports, MonthlySalesAndOrderedUnitsLeaveWithdrawnProductsOut) {
    const ReportTable sales = monthly_sales_table(*model);
    EXPECT_EQ(sales.first_month, "February");
    EXPECT_EQ(sales.second_month, "January");
    ASSERT_EQ(sales.rows.size(), 2u);
    EXPECT_EQ(sales.rows[0].header, "A1");
    EXPECT_EQ(sales.rows[1].header, "B1");
    // Units, sales and throughput of the last month come first, then the same three for the month
    // before.
    EXPECT_EQ(sales.rows[0].cells, (std::vector<std::string>{"120(un)", "$26000", "$-1251", "110(un)", "$26000", "$800"}));
    const ReportTable ordered = monthly_ordered_units_table(*model);
    EXPECT_EQ(ordered.columns, (std::vector<std::string>{"February", "January"}));
    EXPECT_EQ(ordered.rows[0].cells, (std::vector<std::string>{"41(un)", "39(un)"}));
    const ReportTable average = units_sales_summary_table(*model);
    EXPECT_EQ(average.rows.size(), 2u);
    EXPECT_EQ(average.rows[0].cells[0], "65.00");
    EXPECT_EQ(average.rows[1].cells[0], "5.00");
}

// Unlike the monthly reports, this one keeps the withdrawn A2, with its sales of the year so far.
TEST_F(SalesReports, UpdatedSalesListsEveryProduct) {
    const ReportTable updated = updated_sales_table(*model);
    EXPECT_EQ(updated.columns, (std::vector<std::string>{"Current Year", "Current Month"}));
    EXPECT_EQ(updated.rows, (Rows{{"A1", {"52000", "2600"}}, {"A2", {"9000", "0"}}, {"B1", {"0", "0"}}}));
}

TEST_F(SalesReports, LostOrdersSummaryRunsBackFromThisMonthWithTotals) {
    const ReportTable lost = lost_orders_summary_table(*model);
    // Column 0 is the running month and comes from month_lost_order_units. Columns 1 to 11 read
    // the history from index 11 down to 1, so index 0 is not shown.
    EXPECT_EQ(lost.columns[0], "Mar");
    EXPECT_EQ(lost.columns[1], "Feb");
    EXPECT_EQ(lost.columns[11], "Apr");
    ASSERT_EQ(lost.rows.size(), 3u);
    EXPECT_EQ(lost.rows[0].cells[0], "2");
    EXPECT_EQ(lost.rows[0].cells[1], "4");
    EXPECT_EQ(lost.rows[0].cells[11], "7");
    EXPECT_EQ(lost.rows[2].header, "Total");
    // This month's total is 2 + 1. The one for February is 4 + 3, without the 50 of the withdrawn
    // A2.
    EXPECT_EQ(lost.rows[2].cells[0], "3");
    EXPECT_EQ(lost.rows[2].cells[1], "7");
}

TEST_F(SalesReports, JanuaryLooksBackIntoDecember) {
    // In January the step to the previous month has to wrap to December and not reach month 0.
    clock.date = SimTime{128, 1, 10, 8, 0};
    EXPECT_EQ(lost_orders_summary_table(*model).columns[1], "Dec");
    EXPECT_EQ(lost_orders_summary_table(*model).columns[0], "Jan");
    SalesSummarySeries series;
    series.month_sales[11] = 1234.5f;
    // This table starts with the month before the given one, not with the running month: row 0 is
    // December from index 11, and row 11 is last January.
    const ReportTable summary = sales_summary_table(series, 1);
    ASSERT_EQ(summary.rows.size(), 12u);
    EXPECT_EQ(summary.rows[0].header, "Dec");
    EXPECT_EQ(summary.rows[0].cells[0], "1235");
    EXPECT_EQ(summary.rows[11].header, "Jan");
}

TEST_F(SalesReports, ReportDialogsShowTheirTablesAndHelp) {
    const struct {
        // Each maker returns a dialog created with new, and the unique_ptr in the loop takes
        // ownership of it.
        std::function<CSalesReportDlg*()> make;
        const char* caption;
        int32_t topic;
        size_t rows;
    } cases[] = {
        {[&] { return new CMonthlySalesDlg(*model, &view); }, "Monthly Sales", 107, 2},
        {[&] { return new CMonthlyOrderedUnitsDlg(*model, &view); }, "Monthly Ordered Units", 108, 2},
        {[&] { return new CUnitsSalesSummaryDlg(*model, &view); }, "Units Sales Summary", 109, 2},
        {[&] { return new CUpdatedSalesDlg(*model, &view); }, "Updated Sales", 115, 3},
        {[&] { return new CLostOrdersSummaryDlg(*model, &view); }, "Lost Orders Summary", 1, 3},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CSalesReportDlg> dialog(c.make());
        run_modal(*dialog, [&] {
            const plat::Hwnd d = dialog->hwnd();
            EXPECT_EQ(plat::get_window_text(d), c.caption);
            // Three rows come about in two ways: Updated Sales lists A2 as well, while Lost Orders
            // Summary has A1, B1 and the total.
            EXPECT_EQ(static_cast<size_t>(dialog->grid().row_count()), c.rows) << c.caption;
            snap(d, c.caption);
            command(d, ID_DIALOG_HELP);
            EXPECT_EQ(plat::testing::help_topic_shown(), c.topic) << c.caption;
            // OK ends the modal run. The checks above must come first, while the window still
            // exists.
            command(d, plat::IDOK);
        });
    }
}

TEST_F(SalesReports, SalesSummaryTableTakesItsLaunchersTitle) {
    SalesSummarySeries series;
    // A full year played keeps the series from being zeroed in its older months.
    model->month_counter = 12;
    model->dlg_summary_selection(SUMMARY_PRODUCT, 0, 0, "Sales Summary Table", series);
    CSalesSummaryTableDlg dialog(series, 3, &view);
    run_modal(dialog, [&] {
        EXPECT_EQ(plat::get_window_text(dialog.hwnd()), "Product Sales - A1");
        EXPECT_EQ(dialog.grid().row_header(0), "Feb");
        snap(dialog.hwnd(), "sales_summary_table");
        command(dialog.hwnd(), plat::IDOK);
    });
}

TEST_F(SalesReports, GetProductNameAnswersProductFamilyOrTotal) {
    // A family can be typed as its letter or as "A Family", and leaves the product at -1. An
    // unknown name such as "Z9" keeps the dialog open and both indexes at -1.
    const struct {
        const char* typed;
        int result;
        int16_t family, product;
    } cases[] = {
        {"Total", PICKED_TOTAL, -1, -1},
        {"B1", PICKED_PRODUCT, 1, 0},
        {"B", PICKED_FAMILY, 1, -1},
        {"A Family", PICKED_FAMILY, 0, -1},
        {"Z9", kLeftOpen, -1, -1},
    };
    for (const auto& c : cases) {
        // Emptied for each case, because box_texts is compared with exactly one message.
        plat::testing::clear_shown_message_boxes();
        CGetProductNameDlg dialog(*model, 0, "Sales Summary Table", "Enter product name:", &view);
        const int result = run_modal(dialog, [&] {
            const plat::Hwnd d = dialog.hwnd();
            EXPECT_EQ(text(d, IDC_PRODUCT_NAME), "Total");
            // The list holds the total, two families and three products, so the withdrawn A2 can
            // still be picked.
            EXPECT_EQ(plat::send_dlg_item_message(d, IDC_PRODUCT_NAME, plat::CB_GETCOUNT), 1 + 2 + 3);
            plat::set_dlg_item_text(d, IDC_PRODUCT_NAME, c.typed);
            command(d, plat::IDOK);
        });
        EXPECT_EQ(result, c.result) << c.typed;
        EXPECT_EQ(dialog.m_family, c.family) << c.typed;
        EXPECT_EQ(dialog.m_product, c.product) << c.typed;
        if (c.result == kLeftOpen) { EXPECT_EQ(box_texts(), std::vector<std::string>{"Invalid value!"}); }
    }
}

}  // namespace
