// Running costs and assets: the extra-shift surcharge, the month's expenses paid at the close,
// the yearly tax, depreciation by working day, and machine units entering service.
#include <gtest/gtest.h>

#include "finance_fixture.h"

namespace {

// gtest builds a new object for each TEST_F, so a changed field never reaches the next test. The
// fixture base is complete before this constructor body runs, which is why load() can already use
// the model.
struct ExpensesTest : ::testing::Test, FinanceFixture {
    ExpensesTest() { load(); }
};

// The result is amount + amount x 1.5 x extra_days / days_per_month, with the fraction dropped.
// For 22,000 with 2 extra days in a month of 22, that adds 22,000 x 3 / 22 = 3,000.
TEST_F(ExpensesTest, ExtraShiftDaysRaiseAnAmountByHalfAgainPerDayOfTheMonth) {
    struct Case {
        int16_t extra_days, days_per_month;
        int32_t amount, expected;
    };
    const Case cases[] = {
        {0, 22, 22000, 22000},
        {2, 22, 22000, 25000},
        {1, 22, 1000, 1068},    // 68.18 truncated
        {3, 30, 30000, 34500},  // the 24-hour mode's month of 30 days
        {2, 22, -1000, -1136},  // truncated toward zero
    };
    for (const Case& c : cases) {
        // The model asks Production and the clock at call time, so setting their fields between
        // calls is enough and no reload is needed.
        production.extra_days = c.extra_days;
        clock.days_per_month = c.days_per_month;
        EXPECT_EQ(model.oe_with_overtime(c.amount), c.expected) << c.extra_days << " " << c.amount;
    }
}

// The surcharge applies to labour and production expenses, while marketing and management are paid
// at their plain monthly amounts. Each paid part goes into both a year and a total accumulator.
TEST_F(ExpensesTest, MonthlyExpensesArePaidPartByPartWithTheirAccumulators) {
    production.extra_days = 2;  // 22-day month: +3/22 on labour and production expenses
    marketing.advertising = 7000;
    model.pay_monthly_expenses();
    // Each surcharge is truncated by itself: 90,000 x 3 / 22 = 12,272.7 gives 12,272, and 210,000
    // x 3 / 22 = 28,636.4 gives 28,636.
    const int32_t production_paid = 90000 + 12272, labour = 210000 + 28636;
    // The whole log is compared, so an extra call, a missing one or a changed order fails here.
    // Marketing is asked for its advertising before any cash is redrawn.
    EXPECT_EQ(calls(), (CallLog{"marketing accrue advertising", "shell draw cash", "shell draw cash", "shell draw cash",
                                "shell draw cash", "shell draw cash"}));
    // In figures: 42,000 + 102,272 + 238,636 + 55,000 = 437,908 leaves cash, and 62,092 remains.
    EXPECT_EQ(model.cash, 500000 - (35000 + 7000) - production_paid - labour - 55000);
    EXPECT_EQ(model.marketing_expense_year, 42000);
    EXPECT_EQ(model.marketing_expense_total, 42000);
    EXPECT_EQ(model.production_expenses_year, production_paid);
    EXPECT_EQ(model.production_expenses_total, production_paid);
    EXPECT_EQ(model.direct_labor_year, labour);
    EXPECT_EQ(model.direct_labor_total, labour);
    EXPECT_EQ(model.management_year, 55000);
    EXPECT_EQ(model.management_total, 55000);
    // Advertising is a marketing expense, not an expense paid.
    EXPECT_EQ(model.expenses_paid_year, 35000 + production_paid + labour + 55000);
    // Both start from 0 after the load, so one month leaves them equal at 430,908. That is the
    // cash paid out less the 7,000 of advertising.
    EXPECT_EQ(model.expenses_paid_total, model.expenses_paid_year);
}

// The tax is 35 % of a positive profit, truncated: 2,400 - 1,000 = 1,400 gives 490. A zero profit
// or a loss gives no tax, and a profit of 1 gives 0.35, which also becomes 0.
TEST_F(ExpensesTest, YearlyTaxIsPaidOnLastYearsProfitOnly) {
    struct Case {
        int32_t last_year_sales;
        int32_t tax;
    };
    // Last year's statement: sales less 1,000 of direct labour.
    const Case cases[] = {{101000, 35000}, {1000, 0}, {500, 0}, {1001, 0}, {2400, 490}, {1180, 63}};
    for (const Case& c : cases) {
        // Loading again puts cash back to 500,000 and clears the totals and the log. Without it
        // each case would add to the one before.
        load();
        model.last_year_slot.sales = c.last_year_sales;
        model.last_year_slot.direct_labor = 1000;
        model.pay_yearly_tax();
        EXPECT_EQ(model.cash, 500000 - c.tax) << c.last_year_sales;
        EXPECT_EQ(model.taxes_paid_total, c.tax);
        EXPECT_EQ(model.expenses_paid_total, c.tax);
        // The tax enters the running total of expenses paid but not the year's figure, since it
        // belongs to the year already closed.
        EXPECT_EQ(model.expenses_paid_year, 0);
        EXPECT_EQ(model.last_tax_paid, c.tax);
        // A tax that comes to 0 causes no redraw at all, even where there was a small profit.
        EXPECT_EQ(calls(), c.tax > 0 ? (CallLog{"shell draw cash", "shell draw cash"}) : CallLog{});
    }
}

// The days counted are day_of_year - 1, so day 1 has no depreciation and day 11 has ten days of
// it: 10 x 1,519.2308 = 15,192.308. The result is also held at 0 when a negative building value
// would make it negative.
TEST_F(ExpensesTest, DepreciationToDateGrowsByWorkingDay) {
    struct Case {
        int16_t day;
        int32_t building, machines;
        float total, machine, building_part;
    };
    // Per day: building 2,400,000 x 0.04 / 260 = 369.2308; machines 1,495,000 x 0.2 / 260 = 1,150.
    const Case cases[] = {
        {1, 2400000, 1495000, 0.0f, 0.0f, 0.0f},
        {2, 2400000, 1495000, 1519.2308f, 1150.0f, 369.23077f},
        {11, 2400000, 1495000, 15192.308f, 11500.0f, 3692.3076f},
        {0, 2400000, 1495000, 0.0f, 0.0f, 0.0f},  // never below 0
        {5, -2600, 0, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        clock.day_of_year = c.day;
        model.building_value = c.building;
        model.machine_value = c.machines;
        EXPECT_FLOAT_EQ(model.depreciation_to_date(), c.total) << c.day;
        EXPECT_FLOAT_EQ(model.machine_depreciation_to_date(), c.machine) << c.day;
        EXPECT_FLOAT_EQ(model.building_depreciation_to_date(), c.building_part) << c.day;
    }
    // The day's amount is a float before it is multiplied.
    clock.day_of_year = 261;
    // This value gives a daily amount that a float cannot hold exactly, so rounding before or
    // after the multiplication can give different results.
    model.building_value = 1000003;
    model.machine_value = 0;
    // Exact equality is needed here, because the tolerance of EXPECT_FLOAT_EQ could hide a changed
    // order of rounding.
    EXPECT_EQ(model.depreciation_to_date(), 260.0f * static_cast<float>(1000003 * 0.04 / 260.0));
}

TEST_F(ExpensesTest, TheLoadSetsTheYearToDateAndTheDayStepAddsTheDifference) {
    // The day must be set before the load, because the load works out the year to date from it.
    // The constructor's own load ran with day 1.
    clock.day_of_year = 11;
    load();
    EXPECT_EQ(model.depreciation_year, 15192);
    EXPECT_EQ(model.depreciation_last_year, 15192);
    EXPECT_EQ(model.machine_depreciation_year, 11500);
    EXPECT_EQ(model.building_depreciation_year, 3692);
    EXPECT_EQ(model.depreciation_total, 0);

    // The date and the working day of the year are separate fields of the clock double, so both
    // are moved forward by hand.
    clock.at(SimTime{126, 3, 4, 8, 0}, 5000);
    clock.day_of_year = 12;
    model.OnNewDay();
    EXPECT_EQ(model.depreciation_year, 16711);
    // The total grows by the difference of two truncated year figures: 11 x 1,519.2308 gives
    // 16,711, less 15,192 is 1,519.
    EXPECT_EQ(model.depreciation_total, 16711 - 15192);
    EXPECT_EQ(model.machine_depreciation_total, 12650 - 11500);

    // A machine bought today raises the whole year to date on the next working day.
    model.schedule_machine_purchase(-260000, 3);
    clock.day_of_year = 13;
    model.OnNewDay();
    // This repeats the model's order of rounding: the daily sum in double, then cast to float,
    // times 12, then truncated. The machine value is already 1,495,000 + 260,000, so the result is
    // 12 x 1,719.2308 = 20,630.
    const int32_t year = static_cast<int32_t>(12.0f * static_cast<float>((2400000 * 0.04 + 1755000 * 0.2) / 260.0));
    EXPECT_EQ(model.depreciation_year, year);
    // Two day steps are summed here, 1,519 and then 3,919. The second also holds the new machine's
    // depreciation for the days before it was bought.
    EXPECT_EQ(model.depreciation_total, year - 15192);
    EXPECT_EQ(model.machine_depreciation_year, 12 * 1350);
}

// On the first day of a year the year to date falls from 199 days' worth, 302,326, to 0. Adding
// that difference as on other days would take it out of the total again.
TEST_F(ExpensesTest, TheNewYearDaySkipsTheUpdateAndTheRollRestartsTheYear) {
    clock.day_of_year = 200;
    load();
    model.depreciation_total = 500000;
    clock.at(SimTime{127, 1, 4, 8, 0}, 99000);
    // These flags must be set after at(), which turns them all off.
    clock.new_year = clock.new_month = clock.new_day = true;
    clock.day_of_year = 1;
    const int32_t before = model.depreciation_year;
    model.OnNewDay();
    EXPECT_EQ(model.depreciation_total, 500000);
    EXPECT_EQ(model.depreciation_last_year, before);
    EXPECT_EQ(model.depreciation_year, 0);
    EXPECT_EQ(model.machine_depreciation_year, 0);
    EXPECT_EQ(model.building_depreciation_year, 0);
}

// Each due entry raises both monthly amounts by amount / (active - 1), taken as one average other
// unit's cost: 9,000 / 3 = 3,000 and 3,001 / 3 = 1,000. The entry is removed even when there is no
// other unit to take a share from.
TEST_F(ExpensesTest, CommissioningAddsOneOtherUnitsShareForEachDueEntry) {
    struct Case {
        int16_t active;
        int32_t labour, production;
    };
    const Case cases[] = {
        {4, 12000, 4001},  // integer division by the 3 other units
        {1, 9000, 3001},   // no other unit: nothing to share
        {0, 9000, 3001},
    };
    for (const Case& c : cases) {
        load();
        model.direct_labor_monthly = 9000;
        model.production_expenses_monthly = 3001;
        production.active_units = c.active;
        // Buying on 17 November with a delay of 3 months crosses the year end, so the due date
        // must carry into the next year.
        clock.date = SimTime{126, 11, 17, 10, 0};
        model.schedule_machine_purchase(-1000, 3);  // 1 February
        clock.at(SimTime{127, 2, 1, 8, 0}, 1);
        model.commission_due_machines();
        EXPECT_EQ(model.direct_labor_monthly, c.labour) << c.active;
        EXPECT_EQ(model.production_expenses_monthly, c.production) << c.active;
        EXPECT_EQ(model.machine_purchase_count, 0);
    }
}

// The first two entries, due in May and April, stand next to each other, so a removal that skips
// the entry moved into the freed place would be noticed. The August and July entries stay in the
// order of purchase, not of due date.
TEST_F(ExpensesTest, SeveralDueEntriesAreCommissionedAndLaterOnesKeepTheirOrder) {
    model.direct_labor_monthly = 9000;
    model.production_expenses_monthly = 3000;
    production.active_units = 4;
    const int16_t months[] = {2, 1, 5, 2, 4};  // bought in March: due May, April, August, May, July
    clock.date = SimTime{126, 3, 10, 9, 0};
    for (int16_t m : months) model.schedule_machine_purchase(-1000, m);
    clock.at(SimTime{126, 5, 1, 8, 0}, 1);
    model.commission_due_machines();
    ASSERT_EQ(model.machine_purchase_count, 2);
    EXPECT_EQ(model.machine_purchases[0].in_service, (SimTime{126, 8, 1, 8, 0}));
    EXPECT_EQ(model.machine_purchases[1].in_service, (SimTime{126, 7, 1, 8, 0}));
    // The place freed at the end of the list is blanked, not left with an old date.
    EXPECT_EQ(model.machine_purchases[2].in_service, SimTime{});
    // Three units commissioned: 9,000 -> 12,000 -> 16,000 -> 21,333.
    EXPECT_EQ(model.direct_labor_monthly, 21333);
    // Each step truncates before the next one: 3,000 -> 4,000 -> 5,333 -> 7,110.
    EXPECT_EQ(model.production_expenses_monthly, 7110);
    // Not due yet on the day before.
    clock.at(SimTime{126, 6, 30, 8, 0}, 2);
    model.commission_due_machines();
    EXPECT_EQ(model.machine_purchase_count, 2);
}

// An entry whose end equals the current time already counts as ended, as entry 1 shows. The scan
// also goes on past entry 0, which is not due yet, and the entry that stays keeps its end date.
TEST_F(ExpensesTest, EndedShutdownsRaiseTheExpensesByTheirShare) {
    production.active_units = 4;
    model.direct_labor_monthly = 88000;
    model.production_expenses_monthly = 44000;
    model.shutdowns[0] = {{126, 3, 5, 8, 0}, 11};   // ends later
    model.shutdowns[1] = {{126, 3, 2, 8, 0}, 44};   // factor 1 + 44 / 88 = 1.5
    model.shutdowns[2] = {{126, 2, 20, 8, 0}, 22};  // factor 1.25
    model.shutdown_count = 3;
    clock.at(SimTime{126, 3, 2, 8, 0}, 1);
    model.end_due_shutdowns();
    ASSERT_EQ(model.shutdown_count, 1);
    EXPECT_EQ(model.shutdowns[0].end, (SimTime{126, 3, 5, 8, 0}));
    // The factors multiply one after another: 88,000 x 1.5 x 1.25 = 165,000. Adding the two shares
    // first would give 154,000.
    EXPECT_EQ(model.direct_labor_monthly, 165000);
    EXPECT_EQ(model.production_expenses_monthly, 82500);

    // With no active unit the entry goes and the expenses stay.
    production.active_units = 0;
    clock.at(SimTime{126, 3, 5, 8, 0}, 2);
    model.end_due_shutdowns();
    EXPECT_EQ(model.shutdown_count, 0);
    EXPECT_EQ(model.direct_labor_monthly, 165000);
}

}  // namespace
