// Performance measures and economic value added: throughput, operating expense, capital and
// the months of its charge, EVA at the new year, and the two reports with their dialogs.
#include <gtest/gtest.h>

#include <filesystem>

#include "finance/dialogs/measure_report_dlg.h"
#include "finance_fixture.h"
#include "plat/capture.h"
#include "plat/dialog.h"
#include "plat/help.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "temp_folder.h"

namespace {

// Sets up a loaded model with a few products whose figures are small enough to work out by hand,
// then checks the measures built on them. Throughput, operating expense and capital come first;
// the capital, the charge months and the stored net profit then make up EVA, which the minute step
// moves at the new year. The report tests read the same figures as formatted fields by control id,
// and the last one puts those fields into real dialogs. The tests override only the inputs they
// need, so a change to these shared figures alters expected values throughout.
struct MeasuresTest : ::testing::Test, FinanceFixture {
    MeasuresTest() {
        load();
        production.logged_quantities = false;
        marketing.sales_total = 900000;
        marketing.at(0, 0) = {.stock = 10, .price = 250, .material_cost = 100.0f, .material_cost_sold = 300000.5f};
        marketing.at(0, 1) = {.material_cost_sold = 50000.0f, .withdrawn = true};
        marketing.at(1, 0) = {.stock = 5, .material_cost = 20.0f, .material_cost_sold = 99999.75f};
        production.route_material_cost[0][0] = 97.5f;
        // Inventory: 1,000 + 100 = 1,100.
    }
    std::string field(const ReportFields& fields, uint32_t id) {
        for (const ReportField& f : fields)
            if (f.id == id) return f.text;
        // A field missing from the report yields this text, so the comparison fails with a
        // readable message instead of matching an empty string.
        return "<none>";
    }
};

TEST_F(MeasuresTest, ThroughputOperatingExpenseAndCapital) {
    // 900,000 - (300,000.5 + 99,999.75): the withdrawn product's materials stay out.
    EXPECT_EQ(model.compute_throughput(), 499999);
    // Price 250 less the route's material cost of 97.5, not the 100 held with the stock.
    EXPECT_FLOAT_EQ(model.unit_throughput(0, 0), 152.5f);
    model.expenses_paid_total = 100000;
    model.interest_charge_total = 250.75f;
    model.interest_earned_total = 100.5f;
    model.expired_inventory_total = 3000;
    model.depreciation_total = 20000;
    // 100,000 + 250.75 - 100.5 + 3,000 + 20,000 = 123,150.25, cut to whole dollars; interest
    // earned reduces the expense.
    EXPECT_EQ(model.compute_operating_expense(), 123150);
    // 2,400,000 + 1,495,000 + 1,100 + 500,000 - 20,000
    EXPECT_EQ(model.capital_employed(), 4376100);
}

// From February on the charge covers the months completed this year, the month number less one.
// January looks back on the year before instead, so it depends on how many years have passed.
TEST_F(MeasuresTest, MonthsOfTheCharge) {
    struct Case {
        int16_t month_of_year, years, months_passed;
        int16_t expected;
    };
    const Case cases[] = {
        {1, 0, 0, 12},   // the run's first month
        {1, 1, 7, 7},    // the first year end: the months of the partial year
        {1, 2, 19, 12},  // a later January
        {3, 2, 21, 2},   // March: two months
        {12, 0, 11, 11},
    };
    for (const Case& c : cases) {
        clock.month_in_year = c.month_of_year;
        clock.years_passed = c.years;
        clock.months = c.months_passed;
        EXPECT_EQ(model.charge_months(), c.expected) << c.month_of_year << " " << c.years;
    }
}

TEST_F(MeasuresTest, EvaIsTheStoredNetProfitLessTheCapitalCharge) {
    model.net_profit = 100000;
    clock.month_in_year = 3;  // 2 months at 12 % a year: 0.02
    // No depreciation is set here, so the capital is 4,396,100 and the charge about 87,922. The
    // expected value repeats the calculation in float so that rounding before the cut to an
    // integer comes out the same.
    EXPECT_EQ(model.compute_eva(), 100000 - static_cast<int32_t>(4396100.0f * (2.0f * 0.12f / 12.0f)));
    model.capital_rate = 0.0f;
    EXPECT_EQ(model.compute_eva(), 100000);
}

TEST_F(MeasuresTest, TheNewYearMinuteStoresLastYearsProfitAndMovesEva) {
    // The month-start minute refreshes the slots' sales; no finished goods change.
    model.sales_last_year = 10000;
    model.sales_year = 2000;
    marketing.at(0, 0).stock = 0;
    marketing.at(1, 0).stock = 0;
    model.eva = 777;
    // Without a capital charge EVA equals the net profit, which makes the moved figures easy to
    // tell apart.
    model.capital_rate = 0.0f;
    clock.at(SimTime{127, 1, 4, 8, 0}, 100);
    // The flags are set after the clock is placed, and a new year is also a new month and a new
    // day.
    clock.new_year = clock.new_month = clock.new_day = true;
    model.OnMinute();
    // Last year's sales of 10,000 less 35 % tax. The old EVA of 777 must move to last year before
    // the new one replaces it.
    EXPECT_EQ(model.net_profit, 6500);
    EXPECT_EQ(model.eva_last_year, 777);
    EXPECT_EQ(model.eva, 6500);
    // The next month start stores the current year's profit and leaves EVA.
    clock.at(SimTime{127, 2, 1, 8, 0}, 200);
    clock.new_month = clock.new_day = true;
    model.OnMinute();
    // The current year's 2,000 less 35 %. This minute is a month start without the new-year flag,
    // so both EVA figures stay.
    EXPECT_EQ(model.net_profit, 1300);
    EXPECT_EQ(model.eva, 6500);
    EXPECT_EQ(model.eva_last_year, 777);
}

TEST_F(MeasuresTest, GlobalPerformanceShowsDollarsAndLeavesCashOutOfTheAssets) {
    model.depreciation_total = 20000;
    model.expenses_paid_total = 1234567;
    const ReportFields fields = model.global_performance_fields();
    EXPECT_EQ(field(fields, IDC_GPM_THROUGHPUT), "$499,999");
    // The capital of 4,376,100 less the 500,000 in cash.
    EXPECT_EQ(field(fields, IDC_GPM_TOTAL_ASSETS), "$3,876,100");
    EXPECT_EQ(field(fields, IDC_GPM_INVENTORY), "$1,100");
    EXPECT_EQ(field(fields, IDC_GPM_OE), "$1,254,567");
}

TEST_F(MeasuresTest, EvaReportReadsTheCurrentYearOrInJanuaryLastYear) {
    model.year_start_date = SimTime{127, 1, 4, 8, 0};
    model.last_year_start_date = SimTime{126, 1, 2, 8, 0};
    model.current_slot = PlSnapshot{.sales = 2000};
    model.last_year_slot = PlSnapshot{.sales = 10000};
    model.net_profit = 5000;  // stored at the last month start, not the profit shown
    model.eva = 11;
    model.eva_last_year = -2222;
    clock.years_passed = 1;
    clock.months = 14;

    clock.at(SimTime{127, 4, 10, 9, 0}, 1);
    clock.month_in_year = 4;  // 3 months: 0.03
    ReportFields f = model.eva_fields();
    EXPECT_EQ(field(f, IDC_EVA_FROM), "04/01/27");
    // The period ends with the last completed month, so a date in April gives the end of March.
    EXPECT_EQ(field(f, IDC_EVA_TO), "31/03/27");
    // Worked out from the slot's sales, 2,000 less 35 %, while the EVA value below starts from the
    // stored 5,000.
    EXPECT_EQ(field(f, IDC_EVA_PROFIT), "$1,300");
    EXPECT_EQ(field(f, IDC_EVA_CAPITAL), "$4,396,100");
    EXPECT_EQ(field(f, IDC_EVA_INTEREST), "0.03");
    const int32_t charge = static_cast<int32_t>(4396100.0f * (3.0f * 0.12f / 12.0f));
    // The thousands are joined by hand without padding, so this works only while the remainder has
    // three digits. Here the charge is about 131,883 and the EVA about -126,883; other inputs may
    // need zeros filled in.
    const std::string charge_text = "$" + std::to_string(charge / 1000) + "," + std::to_string(charge % 1000);
    EXPECT_EQ(field(f, IDC_EVA_CHARGE), charge_text);
    EXPECT_EQ(field(f, IDC_EVA_CHARGE_AGAIN), charge_text);
    EXPECT_EQ(field(f, IDC_EVA_VALUE), "$-" + std::to_string((charge - 5000) / 1000) + "," +
                                           std::to_string((charge - 5000) % 1000));
    // Outside the new-year day the last EVA is still in model.eva, so 11 is shown and not -2,222.
    EXPECT_EQ(field(f, IDC_EVA_LAST_YEAR), "11");

    // January: last year's period and profit; on the new-year day last year's EVA is the moved one.
    clock.at(SimTime{127, 1, 4, 8, 0}, 2);
    clock.new_year = true;
    clock.month_in_year = 1;
    f = model.eva_fields();
    EXPECT_EQ(field(f, IDC_EVA_FROM), "02/01/26");
    EXPECT_EQ(field(f, IDC_EVA_TO), "31/12/26");
    EXPECT_EQ(field(f, IDC_EVA_PROFIT), "$6,500");
    // Months passed times 1 % a month; this is the January case where the charge runs over the
    // whole time since the start.
    EXPECT_EQ(field(f, IDC_EVA_INTEREST), "0.14");  // 14 months of the first year end
    EXPECT_EQ(field(f, IDC_EVA_LAST_YEAR), "-2,222");
}

// Renders both reports for a look and opens their help topics.
TEST_F(MeasuresTest, TheTwoDialogsShowTheirFieldsAndOpenTheirHelp) {
    TempFolder temp;
    std::filesystem::copy_file(std::filesystem::path(VOSK_DATA) / "vosk.hlp", std::filesystem::path(temp.path()) / "vosk.hlp");
    const std::filesystem::path before = std::filesystem::current_path();
    // Kept as an absolute path, since the pictures are saved while the current folder is the
    // temporary one.
    const std::string pictures = before.string();
    std::filesystem::current_path(temp.path());
    clock.months = 3;
    clock.month_in_year = 4;
    // The clock must be set before the cases are built, because the fields are worked out there
    // and copied.
    clock.at(SimTime{126, 4, 10, 9, 0}, 1);
    struct Case {
        CMeasureReportDlg* dialog;
        ReportFields fields;
        const char* picture;
        int32_t topic;
    };
    CGlobalPerformanceMeasuresDlg global(nullptr, 0);
    CEVAMeasurementDlg eva(nullptr, 0);
    const Case cases[] = {{&global, model.global_performance_fields(), "finance_global_measures.png", 307},
                          {&eva, model.eva_fields(), "finance_eva.png", 310}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        // Handed over before create(), which fills the controls from them.
        c.dialog->fields = c.fields;
        ASSERT_TRUE(c.dialog->create());
        for (const ReportField& f : c.fields) EXPECT_EQ(plat::get_dlg_item_text(c.dialog->hwnd(), f.id), f.text);
        EXPECT_TRUE(plat::save_window_png(c.dialog->hwnd(), (pictures + "/" + c.picture).c_str()));
        // Carries the button's own handle, as a real click's WM_COMMAND does.
        plat::send_message(c.dialog->hwnd(), plat::WM_COMMAND, plat::make_wparam(ID_DIALOG_HELP, 0),
                           static_cast<plat::LParam>(plat::get_dlg_item(c.dialog->hwnd(), ID_DIALOG_HELP)));
        EXPECT_EQ(plat::testing::help_topic_shown(), c.topic);
        // Closes help so that the next dialog's topic is opened afresh.
        plat::show_help(0, "vosk.hlp", plat::HELP_QUIT, 0);
        plat::destroy_window(c.dialog->hwnd());
    }
    std::filesystem::current_path(before);
}

}  // namespace
