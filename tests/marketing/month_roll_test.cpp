// The month roll of performance, counters and series, the smoothing, the expected demand and
// the year rolls.
#include <gtest/gtest.h>

#include <algorithm>

#include "model_fixture.h"

namespace {

// Checks what the model does when a month or a year closes: the month's figures move to their
// last-month fields, the series shift by one place, and ratios, smoothed demand and supply days
// are worked out again. The tests call the roll steps directly on a freshly loaded company, so no
// day has to pass. They set the running figures by hand, run one step or a few, and then check
// both the new values and the cleared counters.
class MonthRoll : public MarketingTest {
protected:
    void SetUp() override { load(); }
};

// The late order is worth 2 x 340 = 680, which with the 100 already booked makes 780 late. The
// value due is that 680, the lost unit's 340 and the 1,000 sold, 2,020 in all, so the ratio is
// about 0.386. The lost unit raises the value due but not the late value.
TEST_F(MonthRoll, DeliveryRatioOfLateAndLostValue) {
    MrkProduct& p = product(0, 1);  // price 340
    MrkOpenOrder& late = add_order(0, 1, 2, 5);
    late.days_late = 1;
    p.month_late_value = 100;
    p.month_sales_value = 1000;
    model->month_lost_units[0][1] = 1;
    model->roll_delivery_performance();
    float ratio = (680.0f + 100.0f) / (3 * 340.0f + 1000.0f);
    EXPECT_FLOAT_EQ(p.last_ddp, ratio);
    EXPECT_FLOAT_EQ(p.ddp_history[5], ratio);
    EXPECT_FLOAT_EQ(p.ddp_history[4], 0.06f);  // moved one place
    EXPECT_FLOAT_EQ(p.ddp_measure, model->get_delivery_measure(0, 1));
    EXPECT_EQ(p.last_month_late_value, 780);
    EXPECT_EQ(p.month_late_value, 0);
    // A product without sales or lateness has a ratio of 0.
    EXPECT_EQ(product(1, 0).last_ddp, 0.0f);
    ASSERT_EQ(shell.reputation.size(), 1u);
    EXPECT_FLOAT_EQ(shell.reputation[0], ratio);
    EXPECT_EQ(model->late_cost, 0);
}

// The reputation pane takes the company's ratio: every product's lateness over every product's
// due value, not any one product's ratio.
TEST_F(MonthRoll, TheCompanyRatioPoolsEveryProduct) {
    MrkProduct& a2 = product(0, 1);  // price 340
    a2.month_late_value = 100;
    a2.month_sales_value = 1000;
    MrkProduct& b1 = product(1, 0);  // price 210
    b1.month_sales_value = 3000;
    // Two days late doubles the late value to 420, while the value due takes the order once: 210 +
    // 3,000 = 3,210.
    add_order(1, 0, 1, 6).days_late = 2;
    model->roll_delivery_performance();
    EXPECT_FLOAT_EQ(a2.last_ddp, 0.1f);
    EXPECT_FLOAT_EQ(b1.last_ddp, 420.0f / 3210.0f);
    ASSERT_EQ(shell.reputation.size(), 1u);
    // 520 / 4,210 is about 0.124; the plain mean of the two product ratios would be about 0.115.
    EXPECT_FLOAT_EQ(shell.reputation[0], (100.0f + 420.0f) / (1000.0f + 3210.0f));
    // A month without sales or lateness anywhere gives the pane 0.
    shell.reputation.clear();
    // The first roll cleared the month's figures, but an order still open and late would count
    // again.
    model->open_orders.RemoveAll();
    model->roll_delivery_performance();
    EXPECT_EQ(shell.reputation, (std::vector<float>{0.0f}));
}

TEST_F(MonthRoll, EveryProductStillSoldShowsItsNewReputationAndDemand) {
    RecordingDisplay display;
    model->set_display(&display);
    // A withdrawn product must get no redraw at all, while the others get exactly one of each
    // cell.
    product(0, 1).withdrawn = 1;
    model->roll_delivery_performance();
    model->set_display(nullptr);
    for (int16_t f = 0; f < model->family_count; ++f) {
        for (int16_t pi = 0; pi < model->families[f].product_count; ++pi) {
            SCOPED_TRACE(model->product_code(f, pi));
            const bool sold = !product(f, pi).withdrawn;
            for (int16_t cell : {CELL_REPUTATION, CELL_DEMAND}) {
                const auto drawn = std::count(display.cells.begin(), display.cells.end(),
                                              RecordingDisplay::Cell{f, pi, cell});
                EXPECT_EQ(drawn, sold ? 1 : 0) << "cell " << cell;
            }
        }
    }
}

TEST_F(MonthRoll, CustomersJudgeTheirLateDeliveries) {
    MrkCustomer& c = model->customers[0];
    c.month_late_value = 50;
    c.month_delivered_value = 200;
    model->roll_delivery_performance();
    EXPECT_FLOAT_EQ(c.last_ratio, 0.25f);
    EXPECT_FLOAT_EQ(c.ratio_history[5], 0.25f);
    EXPECT_FLOAT_EQ(c.ratio_history[0], 0.04f);
    EXPECT_EQ(c.last_month_late_value, 50);
    EXPECT_EQ(c.month_late_value, 0);
    // The month's values were cleared by the first roll, so this one has nothing delivered to
    // divide by.
    model->roll_delivery_performance();
    EXPECT_EQ(c.last_ratio, 0.0f);  // nothing delivered: 0
}

TEST_F(MonthRoll, CountersAndSeriesShift) {
    MrkProduct& p = product(0, 0);
    p.month_units_shipped = 30;
    p.month_client_units = 20;
    p.month_customer_units = 10;
    p.month_ordered_units = 25;
    p.month_on_time_units = 12;
    p.month_sales_value = 9000;
    p.month_client_sales = 6000;
    p.month_customer_sales = 3000;
    model->month_material_cost[0][0] = 1500;
    model->month_lost_order_units[0][0] = 4;
    model->month_sales = 9000;
    p.red_days = 3;
    p.red_fraction = 0.15f;
    // Read before the roll: the value in place 1 moves to place 0, and the one that was in place 0
    // drops out.
    float oldest_units = p.units_series[1];
    model->roll_month_units();
    model->roll_month_sales();
    model->roll_month_red_days();
    EXPECT_EQ(p.last_month_units_shipped, 30);
    EXPECT_EQ(p.last_month_client_units, 20);
    EXPECT_EQ(p.last_month_customer_units, 10);
    EXPECT_EQ(p.last_month_ordered_units, 25);
    EXPECT_EQ(p.month_units_shipped + p.month_client_units + p.month_ordered_units + p.month_on_time_units, 0);
    EXPECT_FLOAT_EQ(p.units_series[0], oldest_units);
    EXPECT_FLOAT_EQ(p.units_series[11], 30);
    EXPECT_FLOAT_EQ(p.ordered_units_series[11], 25);
    EXPECT_EQ(model->lost_units_history[0][0][11], 4);
    EXPECT_EQ(model->last_month_lost_order_units[0][0], 4);
    EXPECT_EQ(p.last_month_sales_value, 9000);
    EXPECT_EQ(p.month_sales_value, 0);
    EXPECT_FLOAT_EQ(p.month_sales_series[11], 9000);
    EXPECT_FLOAT_EQ(p.client_sales_series[11], 6000);
    EXPECT_FLOAT_EQ(p.customer_sales_series[11], 3000);
    // Sales less material cost: 9,000 - 1,500 = 7,500.
    EXPECT_FLOAT_EQ(p.throughput_series[11], 7500);
    EXPECT_EQ(model->month_material_cost[0][0], 0.0f);
    EXPECT_EQ(model->last_month_sales, 9000);
    EXPECT_EQ(model->month_sales, 0);
    EXPECT_FLOAT_EQ(p.red_series[5], 0.15f);
    EXPECT_EQ(p.red_days, 0);
    // A withdrawn product keeps its figures.
    MrkProduct& w = product(1, 0);
    w.withdrawn = 1;
    w.month_units_shipped = 7;
    model->roll_month_units();
    EXPECT_EQ(w.month_units_shipped, 7);
}

// The new value is the old one plus the smoothing share of the difference: 700 + 0.3 x (800 - 700)
// = 730. A smoothing of 2 overshoots, 10 + 2 x (0 - 10) = -10, which make-to-stock keeps and
// make-to-order raises to 0.
TEST_F(MonthRoll, DailyAveragesAndSmoothing) {
    const struct {
        int16_t mode;
        int16_t smoothed, last_client_units;
        float smoothing;
        int16_t result;
    } cases[] = {
        {MODE_MAKE_TO_STOCK, 700, 800, 0.3f, 730},
        {MODE_MAKE_TO_STOCK, 10, 0, 2.0f, -10},
        {MODE_MAKE_TO_ORDER, 10, 0, 2.0f, 0},
    };
    for (const auto& c : cases) {
        MrkProduct& p = product(0, 0);
        model->link_mode = c.mode;
        model->smoothing = c.smoothing;
        p.smoothed_demand = c.smoothed;
        p.last_month_client_units = c.last_client_units;
        model->smooth_monthly_sales();
        EXPECT_EQ(p.smoothed_demand, c.result) << c.smoothed << " " << c.smoothing;
        EXPECT_EQ(p.prev_smoothed_demand, c.smoothed);
    }
    // A last month without working days gives an average of 0, not a division by zero.
    clock.days_last_month = 0;
    model->roll_month_averages();
    EXPECT_EQ(product(0, 0).avg_daily_units, 0.0f);
}

TEST_F(MonthRoll, ExpectedDemand) {
    MrkProduct& p = product(0, 0);
    p.smoothed_demand = 0;  // no client orders expected: the backlog alone
    p.client_backlog = 45;
    p.expected_demand = 33;
    clock.minute = 480;
    model->compute_expected_demand();
    EXPECT_EQ(p.expected_demand, 45);
    EXPECT_EQ(p.prev_expected_demand, 33);
    model->link_mode = MODE_MAKE_TO_ORDER;
    p.qlt = 20;
    model->compute_expected_demand();
    // A backlog of 45 over 20 days is 2.25 a day, cut to 2 before it is multiplied by 22. Cutting
    // after the multiplication would give 49 and not 44.
    EXPECT_EQ(p.expected_demand, 22 * 2);  // whole units a day over the month
}

// Both roll steps run before the checks, because the year's figures are shared between them. The
// old opening stock of 100 moves to last year, and both new opening figures become 260, which
// comes from the loaded company.
TEST_F(MonthRoll, YearRolls) {
    MrkProduct& p = product(0, 0);
    p.year_sales_value = 5000;
    p.year_units_shipped = 20;
    p.year_material_cost = 800;
    p.year_shelf_losses = 3;
    p.year_opening_stock = 100;
    model->day_counter = 250;
    model->roll_year_totals();
    model->roll_product_year();
    EXPECT_EQ(p.last_year_sales_value, 5000);
    EXPECT_EQ(p.year_sales_value, 0);
    EXPECT_EQ(p.last_year_units_shipped, 20);
    EXPECT_FLOAT_EQ(p.last_year_material_cost, 800);
    EXPECT_EQ(p.last_year_shelf_losses, 3);
    EXPECT_EQ(p.year_units_shipped + p.year_shelf_losses, 0);
    EXPECT_EQ(p.last_year_opening_stock, 100);
    EXPECT_EQ(p.year_opening_stock, 260);
    EXPECT_EQ(p.year_opening_stock_2, 260);
    EXPECT_EQ(model->day_counter, 0);
}

TEST_F(MonthRoll, SupplyDaysShiftAndRebuild) {
    MrkProduct& p = product(0, 0);
    p.supply_days = {1, 2, 3};
    model->shift_supply_days();
    // Place 0 is today. What was left there is carried into the next day, 1 + 2 = 3, the 3 moves
    // up one place and the last day starts at 0.
    EXPECT_EQ(p.supply_days, (std::vector<int16_t>{3, 3, 0}));
    MrkProduct& single = product(0, 1);
    single.supply_days = {4};
    // The length is a field apart from the vector, so both are set. With one day there is no next
    // day to carry into, and the 4 stays.
    single.supply_days_length = 1;
    model->shift_supply_days();
    EXPECT_EQ(single.supply_days, (std::vector<int16_t>{4}));
    // A rebuild books late orders today and the others on their due day.
    add_order(0, 0, 5, 0).days_late = 1;
    add_order(0, 0, 7, 0);
    // Changed between the orders because add_order works out the due day from it. The earlier 7
    // units stay due in two days, these 2 are due in three, and the table grows to four places.
    // The 5 late units go to place 0 whatever their due day.
    p.qlt = 4;
    add_order(0, 0, 2, 0);
    model->create_supply_days_table();
    EXPECT_EQ(p.supply_days, (std::vector<int16_t>{5, 0, 7, 2}));
}

}  // namespace
