// Profit-and-loss snapshots: the figures each period takes, the profit and tax of a slot, the
// slots the calendar fills, the statement chosen for display, the year roll of the statement
// figures and the report periods.
#include <gtest/gtest.h>

#include "finance/pl_statement.h"
#include "finance_fixture.h"

namespace {

// Checks how profit-and-loss snapshots are taken from the running figures, stored in slots and
// turned into tax and net profit. The fixture fixes stocks and monthly costs so that the
// valuations are known numbers. Tests then set figures on the model or on Marketing, move the
// clock, and call the model's calendar handlers in the order a run needs: year, month, day, then
// minute. A slot keeps its figures until a calendar point or the live switch retakes it, so
// several tests change the source figures afterwards to see which slots follow.
struct SnapshotTest : ::testing::Test, FinanceFixture {
    SnapshotTest() {
        load();
        production.logged_quantities = false;
        // Finished goods now: 10 units of material cost 10 and (with 4 active units) an added
        // value of 1,065: 10,750 with added value, 100 at material cost. In process: 3 units of
        // 120 minutes (WIP AV 3,409) and 20 material units in process at 1.5 (30).
        model.direct_labor_monthly = 200000;
        model.production_expenses_monthly = 100000;
        production.active_units = 4;
        production.process_minutes[0][0] = 120;
        production.in_process[0][0] = 3;
        // 10 units at 10 + 1,065 each give the 10,750, and 10 x 10 gives the 100.
        marketing.at(0, 0) = {.stock = 10, .material_cost = 10.0f};
        purchasing.materials = {{{.stock = 0, .in_wip = 20, .average_cost = 1.5f}}};
    }
    // Gives each listed figure its own multiple of 1,000 by its place in the list, so a figure
    // taken from the wrong source shows as a wrong number. The expected values in the tests rely
    // on this order: sales_year is 1,000 and depreciation_year, the thirteenth, is 13,000.
    // Inserting or moving an entry shifts the numbers after it.
    void number_every_figure() {
        int32_t n = 1;
        for (int32_t* f : {&model.sales_year, &model.sales_last_year, &model.raw_materials_consumed_total,
                           &model.raw_materials_consumed_year, &model.raw_materials_consumed_last_year,
                           &model.direct_labor_total, &model.direct_labor_year, &model.direct_labor_last_year,
                           &model.production_expenses_total, &model.production_expenses_year,
                           &model.production_expenses_last_year, &model.depreciation_total, &model.depreciation_year,
                           &model.depreciation_last_year, &model.fg_start_av, &model.fg_start_material,
                           &model.fg_year_start_av, &model.fg_year_start_material, &model.fg_last_year_start_av,
                           &model.fg_last_year_start_material, &model.fg_last_year_end_av,
                           &model.fg_last_year_end_material, &model.wip_start_av, &model.wip_start_material,
                           &model.wip_year_start_av, &model.wip_year_start_material, &model.wip_last_year_start_av,
                           &model.wip_last_year_start_material, &model.wip_last_year_end_av,
                           &model.wip_last_year_end_material, &model.wip_added_value_last_year_end,
                           &model.marketing_expense_total, &model.marketing_expense_year,
                           &model.marketing_expense_last_year, &model.promotion_total, &model.promotion_year,
                           &model.promotion_last_year, &model.management_total, &model.management_year,
                           &model.management_last_year})
            *f = 1000 * n++;
        // The fractions show how the net interest is cut to a whole number: 500.75 - 50.0 = 450.75
        // becomes 450 for the current year.
        model.interest_charge_total = 900.5f;
        model.interest_earned_total = 100.25f;
        model.interest_charge_year = 500.75f;
        model.interest_earned_year = 50.0f;
        model.interest_charge_last_year = 300.0f;
        model.interest_earned_last_year = 400.5f;
        // Sales of the whole run come from Marketing, so this number lies outside the series of
        // thousands.
        marketing.sales_total = 777777;
    }
};

TEST_F(SnapshotTest, EachPeriodTakesItsFiguresFromItsSources) {
    number_every_figure();
    const int32_t fg = 10750, fg_m = 100, wip = 30 + 3409, wip_av = 3409;
    // These valuations feed the expected increases below, so a wrong one ends the test here
    // instead of blurring each case.
    ASSERT_EQ(model.fg_value_with_added_value(), fg);
    ASSERT_EQ(model.fg_value_at_material_cost(), fg_m);
    ASSERT_EQ(model.wip_added_value(), wip_av);
    ASSERT_EQ(model.raw_and_wip_value(), wip);
    struct Case {
        int16_t letter;
        PlSnapshot expected;
    };
    // For 'C' and 'A' an increase is today's valuation less the opening one: 10,750 - 17,000 =
    // -6,250 for the year's finished goods. At material cost the work in process leaves out its
    // added value: 3,439 - 3,409 - 26,000 = -25,970. 'L' uses stored figures at both ends, so
    // today's stock has no part in it.
    const Case cases[] = {
        {'C', {1000, 4000, 7000, 10000, 13000.0f, 17000, fg - 17000, fg_m - 18000, 25000, wip - 25000,
               wip - wip_av - 26000, wip_av, 33000, 36000, 39000, 450}},
        {'L', {2000, 5000, 8000, 11000, 14000.0f, 19000, 21000 - 19000, 22000 - 20000, 27000, 29000 - 27000,
               30000 - 28000, 31000, 34000, 37000, 40000, -100}},  // -100.5 truncated toward zero
        {'A', {777777, 3000, 6000, 9000, 12000.0f, 15000, fg - 15000, fg_m - 16000, 23000, wip - 23000,
               wip - wip_av - 24000, wip_av, 32000, 35000, 38000, 800}},
    };
    for (const Case& c : cases) {
        PlSnapshot taken;
        model.take_pl_snapshot(c.letter, taken);
        EXPECT_EQ(taken, c.expected) << static_cast<char>(c.letter);
    }
    // 300 - 401.5 = -101.5 must give -101. Rounding halves to even would also turn -100.5 into
    // -100, but would give -102 here.
    model.interest_earned_last_year = 401.5f;
    PlSnapshot last;
    model.take_pl_snapshot('L', last);
    EXPECT_EQ(last.finance, -101);
    // Another letter leaves the record alone.
    PlSnapshot untouched{.sales = 5};
    model.take_pl_snapshot('P', untouched);
    model.take_pl_snapshot('X', untouched);
    EXPECT_EQ(untouched, (PlSnapshot{.sales = 5}));
}

TEST_F(SnapshotTest, ProfitAndTaxOfAStoredSlot) {
    struct Case {
        int32_t profit_before_taxes;
        int32_t tax, net;
    };
    // Tax is 35% of a profit and nothing on a loss. Tax and net are each cut to whole numbers on
    // their own, so they need not add up: a profit of 3 gives 1.05 and 1.95, stored as 1 and 1.
    const Case cases[] = {{1000, 350, 650}, {-1000, 0, -1000}, {1, 0, 0},          {0, 0, 0},
                          {3, 1, 1},        {1400, 490, 910},   {180, 63, 117},      {700000, 245000, 455000},
                          {-180, 0, -180},  {20, 7, 13},        {1999999, 699999, 1299999}};
    for (const Case& c : cases) {
        for (int16_t letter : {'C', 'L', 'A'}) {
            // slot_of points into the model, so the assignment below changes the slot that
            // compute_profit reads.
            PlSnapshot& slot = *model.slot_of(letter);
            // 500 of management and 100 of finance cost are taken off again, leaving exactly the
            // case's profit before taxes.
            slot = PlSnapshot{.sales = c.profit_before_taxes + 600, .management = 500, .finance = 100};
            EXPECT_EQ(model.compute_profit(letter, 0), c.tax) << c.profit_before_taxes;
            EXPECT_EQ(model.compute_profit(letter, 1), c.net) << c.profit_before_taxes;
        }
    }
    // The statement of the year before last can be displayed, but no profit is worked out for it.
    EXPECT_EQ(model.compute_profit('P', 1), 0);
}

TEST_F(SnapshotTest, ProfitFollowsTheAddedValueFlagWithoutChangingTheSlot) {
    // The 300.9 of depreciation loses its fraction before the sum. Kept, it would make the profit
    // 10,298.1 and the net 6,693 instead of 6,694.
    const PlSnapshot slot{.sales = 10000, .raw_materials_consumed = 1000, .direct_labor = 2000,
                          .production_expenses = 500, .depreciation = 300.9f, .fg_increase = 4000,
                          .fg_increase_material = 1000, .wip_increase = 2000, .wip_increase_material = 200,
                          .marketing = 700, .promotion = 300, .management = 1000, .finance = -99};
    model.current_slot = slot;
    // 10,000 - 3,800 + 4,000 + 2,000 - 1,000 - 1,000 + 99 = 10,299
    EXPECT_EQ(model.compute_profit('C', 1), 6694);
    // With the flag at 0 the increases at material cost replace those with added value: 1,000 and
    // 200 instead of 4,000 and 2,000.
    model.added_value_flag = 0;
    // 10,000 - 3,800 + 1,000 + 200 - 2,000 + 99 = 5,499
    EXPECT_EQ(model.compute_profit('C', 1), 3574);
    // 35% of 5,499 is 1,924.65, cut to 1,924.
    EXPECT_EQ(model.compute_profit('C', 0), 1924);
    EXPECT_EQ(model.current_slot, slot);
}

// The profit printed beside a report's period is the one its statement shows: in Hold on a
// month's first working day the current year's is the month-start copy's.
TEST_F(SnapshotTest, TheShownProfitIsTheShownStatements) {
    model.current_slot = PlSnapshot{.sales = 2000};
    model.month_start_slot = PlSnapshot{.sales = 1000};
    model.last_year_slot = PlSnapshot{.sales = 3000};
    struct Case {
        bool hold, new_month;
        int16_t letter;
        int32_t net;
    };
    // The month-start copy is used only when the hold, the new month and the letter 'C' come
    // together: 65% of 1,000 is 650. Either condition alone leaves 65% of 2,000, and 'L' keeps its
    // own slot in all conditions.
    const Case cases[] = {{false, false, 'C', 1300}, {true, false, 'C', 1300}, {false, true, 'C', 1300},
                          {true, true, 'C', 650},    {true, true, 'L', 1950},  {true, true, 'P', 0}};
    for (const Case& c : cases) {
        shell.state = c.hold ? RUN_STATE_HOLD : RUN_STATE_RUN;
        clock.new_month = c.new_month;
        EXPECT_EQ(model.shown_net_profit(c.letter), c.net) << c.hold << c.new_month << static_cast<char>(c.letter);
    }
}

TEST_F(SnapshotTest, TheLoadFillsEverySlotFromOneCurrentYearSnapshot) {
    // Fills the opening figures with numbers the load must replace: fg_start_av stands at 15,000
    // before the call and at 10,750 after it.
    number_every_figure();
    clock.date = SimTime{126, 3, 2, 8, 0};
    model.init_finance_after_load();
    EXPECT_EQ(model.fg_start_av, 10750);
    EXPECT_EQ(model.fg_year_start_av, 10750);
    EXPECT_EQ(model.fg_value_today, 10750);
    EXPECT_EQ(model.fg_start_material, 100);
    EXPECT_EQ(model.fg_year_start_material, 100);
    EXPECT_EQ(model.year_start_date, clock.date);
    EXPECT_EQ(model.last_year_start_date, clock.date);
    PlSnapshot current;
    // Taken after the load with nothing changed in between, so equality shows that the slots were
    // filled once the opening stocks were set. Finished goods then show an increase of 10,750 -
    // 10,750 = 0.
    model.take_pl_snapshot('C', current);
    EXPECT_EQ(model.displayed_slot, current);
    EXPECT_EQ(model.current_slot, current);
    EXPECT_EQ(model.month_start_slot, current);
    EXPECT_EQ(model.accumulated_slot, current);  // the 'A' slot starts as a 'C' snapshot
    PlSnapshot last;
    model.take_pl_snapshot('L', last);
    EXPECT_EQ(model.last_year_slot, last);
}

TEST_F(SnapshotTest, CalendarPointsFillTheSlots) {
    model.init_finance_after_load();
    // Kept by value, because the new month overwrites current_slot.
    const PlSnapshot at_load = model.current_slot;

    // A month start: the copy keeps the old 'C'; 'C' and 'A' are retaken.
    model.sales_year = 5000;
    marketing.sales_total = 6000;
    clock.at(SimTime{126, 4, 1, 8, 0}, 1000);
    clock.new_month = true;
    // The old 'C' slot has to be copied before it is retaken, or the month-start copy would
    // already hold the 5,000.
    model.OnNewMonth();
    EXPECT_EQ(model.month_start_slot, at_load);
    EXPECT_EQ(model.current_slot.sales, 5000);
    EXPECT_EQ(model.accumulated_slot.sales, 6000);

    // The month-start minute refreshes the sales and the finished-goods increases.
    model.sales_year = 5500;
    marketing.sales_total = 6600;
    // Doubling the stock takes the value to 20 x 1,075 = 21,500 with added value and to 200 at
    // material cost, while the opening figures stay at 10,750 and 100.
    marketing.at(0, 0).stock = 20;
    model.OnMinute();
    EXPECT_EQ(model.current_slot.sales, 5500);
    EXPECT_EQ(model.accumulated_slot.sales, 6600);
    EXPECT_EQ(model.current_slot.fg_increase, 21500 - 10750);
    EXPECT_EQ(model.accumulated_slot.fg_increase_material, 200 - 100);

    // The December close stores the year-end statement, whatever the live-reports switch.
    for (bool live : {false, true}) {
        SCOPED_TRACE(live);
        shell.live = live;
        // Forgets the close of the first pass; without it the second pass would find December
        // already closed.
        model.last_closed_month = -1;
        // 11 marks the old statement, so the check below can see that it moved to the previous
        // year before the new one took its place.
        model.last_year_slot = PlSnapshot{.sales = 11};
        model.sales_year = 90000;
        clock.at(SimTime{126, 12, 31, 15, 0}, 2000);
        clock.month_end_close = true;
        model.OnMinute();
        EXPECT_EQ(model.previous_year_slot.sales, 11);
        EXPECT_EQ(model.last_year_slot.sales, 90000);
    }
    // Off again, so that the new day below does not retake the slots from the running figures.
    shell.live = false;
    const PlSnapshot year_end = model.last_year_slot;

    // The new year: the roll, then 'C' starts afresh; costs booked after the close stay out of
    // last year's statement, whose sales alone are refreshed at the new-year minute.
    model.direct_labor_year += 777;
    model.sales_year = 91000;
    marketing.at(0, 0).stock = 30;
    clock.at(SimTime{127, 1, 4, 8, 0}, 3000);
    clock.new_year = clock.new_month = clock.new_day = true;
    // The roll comes first, since it clears the year's figures. If the new month ran before it,
    // the 'C' slot would take the old year's 91,000 as its sales.
    model.OnNewYear();
    model.OnNewMonth();
    model.OnNewDay();
    model.OnMinute();
    EXPECT_EQ(model.last_year_slot.direct_labor, year_end.direct_labor);
    EXPECT_EQ(model.last_year_slot.fg_increase, year_end.fg_increase);
    EXPECT_EQ(model.last_year_slot.sales, 91000);
    EXPECT_EQ(model.current_slot.sales, 0);
    // The new year opens with the stock valued at the roll, so the opening figure equals today's
    // valuation.
    EXPECT_EQ(model.current_slot.fg_at_start, model.fg_value_with_added_value());
}

TEST_F(SnapshotTest, LiveReportsRetakeTheSlotsEveryWorkingDay) {
    model.init_finance_after_load();
    // With the switch on, a new day retakes the displayed, current and whole-run slots without
    // waiting for a month start.
    shell.live = true;
    model.sales_year = 1234;
    marketing.sales_total = 4321;
    clock.at(SimTime{126, 3, 3, 8, 0}, 480);
    clock.new_day = true;
    model.OnMinute();
    EXPECT_EQ(model.displayed_slot.sales, 1234);
    EXPECT_EQ(model.current_slot.sales, 1234);
    EXPECT_EQ(model.accumulated_slot.sales, 4321);
}

TEST_F(SnapshotTest, TheDisplayedSlotFollowsTheSelectionAndTheSwitch) {
    model.current_slot.sales = 1;
    model.last_year_slot.sales = 2;
    model.accumulated_slot.sales = 3;
    model.previous_year_slot.sales = 4;
    model.sales_year = 10;
    model.sales_last_year = 20;
    marketing.sales_total = 30;
    struct Case {
        bool live;
        int16_t letter;
        int32_t shown;
    };
    // With the switch off the stored slot is copied; with it on a fresh snapshot is taken. A
    // snapshot does not know 'P', so the last case still shows the 30 left by 'A' before it, and
    // the order of the cases matters.
    const Case cases[] = {{false, 'C', 1}, {false, 'L', 2}, {false, 'A', 3}, {false, 'P', 4},
                          {true, 'C', 10}, {true, 'L', 20}, {true, 'A', 30}, {true, 'P', 30}};
    for (const Case& c : cases) {
        shell.live = c.live;
        model.select_pl_report(c.letter);
        EXPECT_EQ(model.displayed_slot.sales, c.shown) << c.live << static_cast<char>(c.letter);
    }
}

TEST_F(SnapshotTest, TheYearRollMovesTheStatementFiguresAndStartsTheYearAfresh) {
    number_every_figure();
    model.expired_inventory_year = 61;
    model.raw_materials_consumed_year_at_day_start = 62;
    model.inventory_value_at_year_start = 63;
    model.machine_depreciation_year = 64;
    model.building_depreciation_year = 65;
    model.year_start_date = SimTime{126, 1, 2, 8, 0};
    clock.date = SimTime{127, 1, 4, 8, 0};
    const int32_t fg = 10750, fg_m = 100, wip = 3439, wip_av = 3409;
    // Read before the roll, whose inventory figures must equal the value at that moment.
    const int32_t inventory = model.total_inventory_value();
    model.roll_year();
    EXPECT_EQ(model.inventory_value_at_last_year_start, 63);
    EXPECT_EQ(model.inventory_value_at_year_start, inventory);
    EXPECT_EQ(model.inventory_value_copy, inventory);
    // Each pair holds a figure after the roll and the value it should have. Year figures move to
    // last year and start again at 0. An opening stock moves to last year before today's value
    // overwrites it: 17,000 goes to fg_last_year_start_av, then 10,750 becomes both last year's
    // closing and this year's opening stock.
    const std::pair<int32_t, int32_t> rolled[] = {
        {model.sales_last_year, 1000},       {model.sales_year, 0},
        {model.direct_labor_last_year, 7000}, {model.direct_labor_year, 0},
        {model.production_expenses_last_year, 10000}, {model.production_expenses_year, 0},
        {model.marketing_expense_last_year, 33000}, {model.marketing_expense_year, 0},
        {model.management_last_year, 39000}, {model.management_year, 0},
        {model.raw_materials_consumed_last_year, 4000}, {model.raw_materials_consumed_year, 0},
        {model.raw_materials_consumed_year_at_day_start, 0},
        {model.fg_last_year_start_av, 17000}, {model.fg_last_year_end_av, fg},
        {model.fg_last_year_end_material, fg_m}, {model.fg_year_start_av, fg},
        {model.fg_last_year_start_material, 18000}, {model.fg_year_start_material, fg_m},
        {model.wip_last_year_start_av, 25000}, {model.wip_last_year_end_av, wip},
        {model.wip_last_year_end_material, wip - wip_av}, {model.wip_added_value_last_year_end, wip_av},
        {model.wip_year_start_av, wip}, {model.wip_last_year_start_material, 26000},
        {model.wip_year_start_material, wip - wip_av},
        {model.promotion_last_year, 36000}, {model.promotion_year, 0},
        {model.expired_inventory_last_year, 61}, {model.expired_inventory_year, 0},
        {model.depreciation_last_year, 13000}, {model.depreciation_year, 0},
        {model.machine_depreciation_year, 0}, {model.building_depreciation_year, 0},
    };
    for (size_t i = 0; i < std::size(rolled); ++i) EXPECT_EQ(rolled[i].first, rolled[i].second) << i;
    // The old start moves to last year before the clock's date replaces it.
    EXPECT_EQ(model.last_year_start_date, (SimTime{126, 1, 2, 8, 0}));
    EXPECT_EQ(model.year_start_date, (SimTime{127, 1, 4, 8, 0}));
}

TEST_F(SnapshotTest, ReportPeriodsByLetter) {
    clock.start = SimTime{126, 2, 16, 8, 0};
    model.last_year_start_date = SimTime{126, 2, 16, 8, 0};
    clock.date = SimTime{127, 5, 12, 10, 0};
    struct Case {
        int16_t letter;
        int16_t years;
        bool hold, new_month;
        SimTime now, from, to;
        // Standing last with a default, it lets most cases leave it out; the January hold case
        // gives its own, as its year has not rolled yet.
        SimTime year_start = {127, 1, 4, 8, 0};
    };
    const SimTime zero{};
    // A period ends on the last day of the month before now and keeps now's time of day: day 12 of
    // month 5 at 10:00 gives day 30 of month 4 at 10:00. 'L' needs one year passed and 'P' two;
    // before that both ends are zero dates. 'P' covers the whole calendar year before the one
    // last_year_start_date lies in.
    const Case cases[] = {
        {'A', 1, false, false, {127, 5, 12, 10, 0}, {126, 2, 16, 8, 0}, {127, 4, 30, 10, 0}},
        {'C', 1, false, false, {127, 5, 12, 10, 0}, {127, 1, 4, 8, 0}, {127, 4, 30, 10, 0}},
        {'C', 1, true, false, {127, 5, 12, 10, 0}, {127, 1, 4, 8, 0}, {127, 4, 30, 10, 0}},
        {'C', 1, false, true, {127, 5, 1, 8, 0}, {127, 1, 4, 8, 0}, {127, 4, 30, 8, 0}},
        // In Hold on a month's first working day the month-start copy shows: a month earlier.
        {'C', 1, true, true, {127, 5, 1, 8, 0}, {127, 1, 4, 8, 0}, {127, 3, 31, 8, 0}},
        // January goes back to December of the year before (the double ends the month before it);
        // the hold comes before the year roll, which would date the year from that day.
        {'C', 1, true, true, {127, 1, 4, 8, 0}, {126, 1, 5, 8, 0}, {126, 11, 30, 8, 0}, {126, 1, 5, 8, 0}},
        // Until January closes the year's period ends where it starts, never before.
        {'C', 1, false, false, {127, 1, 12, 10, 0}, {127, 1, 4, 8, 0}, {127, 1, 4, 8, 0}},
        {'C', 1, true, true, {127, 2, 1, 8, 0}, {127, 1, 4, 8, 0}, {127, 1, 4, 8, 0}},
        {'L', 0, false, false, {127, 5, 12, 10, 0}, zero, zero},
        {'L', 1, false, false, {127, 5, 12, 10, 0}, {126, 2, 16, 8, 0}, {126, 12, 31, 8, 0}},
        {'P', 1, false, false, {127, 5, 12, 10, 0}, zero, zero},
        {'P', 2, false, false, {127, 5, 12, 10, 0}, {125, 1, 1, 0, 0}, {125, 12, 31, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.letter)) + " years " + std::to_string(c.years) +
                     (c.hold ? " hold" : "") + (c.new_month ? " new month" : ""));
        clock.at(c.now, 1);
        // Set again for each case, since one case uses a different year start.
        model.year_start_date = c.year_start;
        clock.years_passed = c.years;
        clock.new_month = c.new_month;
        shell.state = c.hold ? RUN_STATE_HOLD : RUN_STATE_RUN;
        // Starts from dates that are not zero, so a zero period proves that both were written.
        SimTime from{1, 1, 1, 1, 1}, to{1, 1, 1, 1, 1};
        model.get_report_period(c.letter, from, to);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
    // Ten different numbers show that an unknown letter leaves both dates untouched.
    SimTime from{1, 2, 3, 4, 5}, to{6, 7, 8, 9, 10};
    model.get_report_period('X', from, to);
    EXPECT_EQ(from, (SimTime{1, 2, 3, 4, 5}));
    EXPECT_EQ(to, (SimTime{6, 7, 8, 9, 10}));
}

}  // namespace
