// The purchasing reports: what each table shows, and the figures computed for them.
#include "controls/dialog_fields.h"
#include "plat/dialog.h"
#include "purchasing/dialogs/report_dialogs.h"
#include "screen_fixture.h"

namespace {

using ReportScreens = PurchasingScreens;

// Collects the column headings from left to right, so that a test can compare the whole row at
// once.
std::vector<std::string> headers(const CGrid& grid) {
    std::vector<std::string> names;
    for (int32_t c = 0; c < grid.col_count(); ++c) names.push_back(grid.col_header(c));
    return names;
}

// The last heading is the month before the clock's month, and the count runs back over the year
// start: month 3 gives Feb, Jan, then Dec back to Sep.
TEST_F(ReportScreens, RedLineHeadingsAreTheSixMonthsBeforeThisOneAcrossAYearStart) {
    const struct {
        int16_t month;
        std::vector<std::string> names;
    } cases[] = {
        {1, {"Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}},
        {3, {"Sep", "Oct", "Nov", "Dec", "Jan", "Feb"}},
        {7, {"Jan", "Feb", "Mar", "Apr", "May", "Jun"}},
    };
    // Entry 5 is the newest month, so it must appear in the last column, in MB's row 1. Entry 0 of
    // the same row stays at 0.00.
    model.material_at(0, 1)->red_line_history[5] = 0.25f;
    for (const auto& c : cases) {
        // The month is set before the dialog is built, and each case builds a new dialog, so the
        // headings come from the month under test.
        clock.date.month = static_cast<uint8_t>(c.month);
        CPurchasingReportDlg dialog(PurchasingReport::red_line_statistics, model, nullptr, 0);
        ASSERT_TRUE(dialog.create());
        EXPECT_EQ(headers(dialog.grid()), c.names) << c.month;
        EXPECT_EQ(dialog.grid().GetCellText(1, 5), "0.25");
        EXPECT_EQ(dialog.grid().GetCellText(1, 0), "0.00");
        plat::destroy_window(dialog.hwnd());
    }
}

TEST_F(ReportScreens, UnsuppliedHistoryFollowsTheLastMonthsAndHasNoHelp) {
    // Grid rows count the materials across families: family 1, material 0 is EC, the third
    // material, and so appears in row 2.
    model.unsupplied_history[5][1][0] = 12;
    // 70000 - 65536 = 4464, the text expected in the daily table.
    model.unsupplied_today[0][1] = 70000;  // shown as its 16-bit value
    CPurchasingReportDlg history(PurchasingReport::unsupplied_history, model, nullptr, 0);
    ASSERT_TRUE(history.create());
    EXPECT_EQ(headers(history.grid()),
              (std::vector<std::string>{"Sep", "Oct", "Nov", "Dec", "Jan", "Feb"}));
    EXPECT_EQ(history.grid().GetCellText(2, 5), "12");
    EXPECT_FALSE(plat::is_window_enabled(plat::get_dlg_item(history.hwnd(), ID_DIALOG_HELP)));
    picture(history.hwnd(), "unsupplied_history");
    plat::destroy_window(history.hwnd());
    CPurchasingReportDlg daily(PurchasingReport::daily_unsupplied, model, nullptr, 0);
    ASSERT_TRUE(daily.create());
    EXPECT_EQ(daily.grid().GetCellText(1, 0), "4464");
    plat::destroy_window(daily.hwnd());
}

// The cost has two decimals, while the amount in the third column has none: 10 units at 20.50 make
// 205.
TEST_F(ReportScreens, ConsumptionSummaryFormats) {
    model.material_at(0, 0)->average_unit_cost = 20.5f;
    CPurchasingReportDlg dialog(PurchasingReport::consumption_summary, model, nullptr, 0);
    ASSERT_TRUE(dialog.create());
    EXPECT_EQ(dialog.grid().GetCellText(0, 0), "20.50($)");
    EXPECT_EQ(dialog.grid().GetCellText(0, 1), "10(Un.)");
    EXPECT_EQ(dialog.grid().GetCellText(0, 2), "205($)");
    picture(dialog.hwnd(), "consumption_summary");
    plat::destroy_window(dialog.hwnd());
}

// The raw material value is stock times average cost: 100 x 30 + 50 x 15 = 3750. The cost index
// averages each cost-to-list ratio (30/20 = 1.5 and 15/15 = 1) with weights 300 and 150, which are
// ten units at 30 and at 15; the result is 600 / 450, about 1.333. With no cost the weights add up
// to 0 and the index is 0 instead of a division by zero. On the new-year day the annual figure is
// last year's 40, not the 5 already counted for the new year.
TEST_F(ReportScreens, MeasurementsAreComputedAsATable) {
    struct Case {
        const char* name;
        std::function<void(PurchasingModel&, TestClock&)> set;
        int32_t value;
        double cost_index;
        int32_t year;
    };
    const Case cases[] = {
        {"no cost, no consumption weight",
         [](PurchasingModel& m, TestClock&) {
             m.material_at(0, 0)->average_unit_cost = 0;
             m.material_at(0, 1)->average_unit_cost = 0;
         },
         0, 0.0, 0},
        {"the average cost against the list price",
         [](PurchasingModel& m, TestClock&) {
             m.material_at(0, 0)->average_unit_cost = 30.0f;  // list 20, stock 100
             m.material_at(0, 1)->average_unit_cost = 15.0f;  // list 15, stock 50
         },
         3000 + 750, (1.5 * 300 + 1.0 * 150) / 450, 0},
        {"the annual figure on the new-year day",
         [](PurchasingModel& m, TestClock& c) {
             m.material_at(0, 0)->average_unit_cost = 0;
             m.material_at(0, 1)->average_unit_cost = 0;
             m.unsupplied_this_year[0][0] = 5;
             m.unsupplied_last_year[0][0] = 40;
             c.new_year = true;
         },
         0, 0.0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate model and clock for each case, so that costs and the new-year flag set by one
        // case do not reach the next.
        LiveFixture fresh;
        fresh.load({{'M', {MaterialRow{'A', 100, 0}, MaterialRow{'B', 50, 0}}}},
                   {SupplierRow{"S", 5, 4, 0, {{0, 0, 20}, {0, 1, 15}}, {}}});
        // Written straight into the month's table, which leaves the year's table alone. The annual
        // figure therefore stays 0 in the first two cases.
        fresh.model.unsupplied_this_month[0][1] = 3;
        c.set(fresh.model, fresh.clock);
        const auto summary = fresh.model.measurements_summary();
        EXPECT_EQ(summary.raw_material_value, c.value);
        EXPECT_NEAR(summary.cost_index, c.cost_index, 1e-6);
        EXPECT_EQ(summary.unsupplied_this_month, 3);
        EXPECT_EQ(summary.unsupplied_year, c.year);
    }
    // Filled by hand with a different number in each field, so a control bound to the wrong field
    // shows up. The index 1.256 is rounded to two decimals.
    PurchasingModel::MeasurementsSummary shown{1234, 1.256, 3, 4, 5};
    CMeasurementsSummaryDlg dialog(shown, nullptr, 0);
    ASSERT_TRUE(dialog.create());
    EXPECT_EQ(plat::get_dlg_item_text(dialog.hwnd(), IDC_MEASURE_VALUE), "1234");
    EXPECT_EQ(plat::get_dlg_item_text(dialog.hwnd(), IDC_MEASURE_COST_INDEX), "1.26");
    EXPECT_EQ(plat::get_dlg_item_text(dialog.hwnd(), IDC_MEASURE_UNSUPPLIED_YEAR), "5");
    plat::destroy_window(dialog.hwnd());
}

// Units needed are the forecast times the units per product: 30 x 2 + 10 x 1 = 70 of MA. The
// amount to order is that need less stock, WIP and units on order, held at 0 when they exceed it:
// 70 - 100 - 3 - 5 would be -38.
TEST_F(ReportScreens, TheForecastCountsUnitsSkipsWithdrawnProductsAndNeverOrdersBelowZero) {
    marketing.products = {{0, 0, 0}};
    marketing.demand[{0, 0}] = 3.0f;  // 30 over ten days
    marketing.demand[{0, 1}] = 1.0f;
    marketing.withdrawn.insert({0, 2});
    // The withdrawn product has both demand and a unit of MB, so an empty need row and a zero MB
    // total show that it was skipped, not that it needed nothing.
    marketing.demand[{0, 2}] = 5.0f;
    production.units[{0, 0, 0, 0}] = 2;  // PA takes two units of MA
    production.units[{0, 1, 0, 0}] = 1;
    production.units[{0, 2, 0, 1}] = 1;
    model.on_order[0][0] = 5;
    model.material_at(0, 0)->units_in_wip = 3;
    const auto table = model.purchasing_forecast(10);
    ASSERT_EQ(table.products.size(), 3u);
    EXPECT_EQ(table.products[0].forecast, 30);
    EXPECT_EQ(table.products[0].need, (std::vector<int32_t>{60, 0, 0}));
    EXPECT_TRUE(table.products[2].need.empty());
    EXPECT_EQ(table.needed, (std::vector<int32_t>{70, 0, 0}));
    EXPECT_EQ(table.to_order[0], 0) << "stock 100, WIP 3 and 5 on order cover 70";
    model.material_at(0, 0)->stock = 10;
    // With stock at 10 the cover is 5 + 13 = 18, leaving 52 to order.
    EXPECT_EQ(model.purchasing_forecast(10).to_order[0], 70 - 5 - (10 + 3));

    // The forecast is computed again here, so the dialog shows the figures for stock 10.
    CPurchasingForecastDlg dialog(model.purchasing_forecast(10), model.material_codes(), nullptr, 0);
    ASSERT_TRUE(dialog.create());
    EXPECT_EQ(dialog.grid().GetCellText(0, 0), "30");
    EXPECT_EQ(dialog.grid().GetCellText(0, 1), "60");
    // A product that does not use a material shows dashes, while a withdrawn product's cells stay
    // blank.
    EXPECT_EQ(dialog.grid().GetCellText(0, 2), "---");
    EXPECT_EQ(dialog.grid().GetCellText(2, 0), "");
    EXPECT_EQ(dialog.totals().row_header(4), "To order");
    // The product grid has the forecast in column 0 and MA in column 1; the totals grid has no
    // forecast column, so MA is column 0 there.
    EXPECT_EQ(dialog.totals().GetCellText(4, 0), "52");
    picture(dialog.hwnd(), "purchasing_forecast");
    plat::destroy_window(dialog.hwnd());
}

TEST_F(ReportScreens, MrpListShowsEachRequirementInListOrder) {
    {
        CPurchasingReportDlg empty(PurchasingReport::mrp_list, model, nullptr, 0);
        ASSERT_TRUE(empty.create());
        EXPECT_TRUE(list_lines(plat::get_dlg_item(empty.hwnd(), IDC_MRP_LIST)).empty());
        plat::destroy_window(empty.hwnd());
    }
    // The later date is appended first, so sorting by date would swap the two lines expected
    // below. Dates print day first, and year 127 prints as 27.
    model.requirements.Append(new MRPRequirement{1, 0, 40, {}, SimTime{127, 3, 9, 8, 0}});
    model.requirements.Append(new MRPRequirement{0, 1, 7, {}, SimTime{127, 3, 2, 8, 0}});
    CPurchasingReportDlg list(PurchasingReport::mrp_list, model, nullptr, 0);
    ASSERT_TRUE(list.create());
    EXPECT_EQ(list_lines(plat::get_dlg_item(list.hwnd(), IDC_MRP_LIST)),
              (std::vector<std::string>{"\tEC\t40\t09/03/27", "\tMB\t7\t02/03/27"}));
    plat::destroy_window(list.hwnd());
}

}  // namespace
