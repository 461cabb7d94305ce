// Daily arrival of the clients' open orders.
#include <gtest/gtest.h>

#include "core/calendar.h"
#include "core/random_tables.h"
#include "model_fixture.h"
#include "plat/msgbox.h"
#include "plat/random.h"

namespace {

class Arrival : public MarketingTest {
protected:
    // Every product starts with no random and no fixed demand, so the orders in a test come from
    // what that test sets itself.
    void SetUp() override {
        load();
        for (int16_t f = 0; f < model->family_count; ++f)
            for (int16_t p = 0; p < model->families[f].product_count; ++p) {
                product(f, p).order_rate = 0;
                model->fixed_demand[f][p] = 0;
            }
    }
    // Order sizes always drawn as this outcome.
    static void single_outcome(int16_t outcome) {
        // The old tables go first, leaving one bucket with one outcome. Even a number equal to the
        // threshold gets it, since a number past the table takes the last outcome. Outcomes are
        // tenths of the average order size: 10 gives the average itself, 13 gives 1.3 times as
        // much.
        clear_random_tables();
        int16_t threshold = 32767;
        store_random_table("OPEN_ORDER_UNITS", {&threshold, 1}, {&outcome, 1});
    }
    // The sizes come in the order of the open order list, which is the order of arrival, so tests
    // can compare sequences as well as counts.
    std::vector<int16_t> sizes_of(int16_t f, int16_t p) {
        std::vector<int16_t> sizes;
        for (int16_t i = 0; i < model->open_orders.count(); ++i) {
            const MrkOpenOrder* o = model->open_orders.Get(i);
            if (o->family == f && o->product == p) sizes.push_back(o->units);
        }
        return sizes;
    }
};

// An order rate of 260 stands for one order a day, so 2600 gives about 10 and each of the 100
// draws has about a one in ten chance. Fixed demand uses the same scale: 520 gives two orders.
TEST_F(Arrival, ASeededDayDrawsAHundredPerProductThenOnePerRandomOrder) {
    product(0, 0).order_rate = 2600;  // about 10 orders a day
    product(0, 1).order_rate = 520;
    product(1, 0).order_rate = 5200;
    product(1, 0).withdrawn = 1;  // draws nothing
    model->fixed_demand[0][1] = 520;  // two fixed orders a day, drawing nothing
    plat::srand(4242);
    model->load_open_orders();
    // The next number tells how far the model has moved the generator, without counting its calls.
    int next_after_model = plat::rand();

    int16_t orders = model->open_orders.count();
    int16_t fixed = 2;
    ASSERT_GT(orders, fixed);
    EXPECT_TRUE(sizes_of(1, 0).empty());
    plat::srand(4242);
    // Two products on sale take 100 draws each, and each random order takes one more for its size.
    // The two fixed orders are subtracted because they use none. An extra or missing draw in the
    // model would make the next number differ.
    for (int i = 0; i < 2 * 100 + orders - fixed; ++i) plat::rand();
    EXPECT_EQ(plat::rand(), next_after_model);

    // The same seed gives the same day again.
    std::vector<int16_t> first = sizes_of(0, 0);
    model->open_orders.RemoveAll();
    // The fraction left from the first run would be added to the first size of the second and
    // could shift the whole sequence, so the same seed alone isn't enough.
    product(0, 0).size_carry = 0;
    plat::srand(4242);
    model->load_open_orders();
    EXPECT_EQ(sizes_of(0, 0), first);
}

TEST_F(Arrival, RatesBeyondSixteenBitsMakeEveryDrawCount) {
    single_outcome(10);
    // With an outcome of 10 and an average of 1 each order is exactly one unit, so none is dropped
    // for its size and the orders count the draws.
    product(0, 0).avg_order_size = 1;
    // 30000 / 260 is about 115 orders, more than the 100 draws. The chance per draw goes above
    // one, so each draw must give an order, and the result stops at 100.
    product(0, 0).order_rate = 30000;
    model->load_open_orders();
    EXPECT_EQ(sizes_of(0, 0).size(), 100u);
}

TEST_F(Arrival, FixedDemandCarriesFractions) {
    // 130 / 260 = 0.5: the first day carries a half and the second makes it a whole order, which
    // gives 0, 1, 0, 1. A fixed order has the product's average size, with no draw from the size
    // table.
    model->fixed_demand[0][1] = 130;  // half an order a working day
    std::vector<size_t> per_day;
    for (int day = 0; day < 4; ++day) {
        // Orders stay open from day to day, so a day's arrivals are the growth of the list.
        size_t before = sizes_of(0, 1).size();
        model->load_open_orders();
        per_day.push_back(sizes_of(0, 1).size() - before);
    }
    EXPECT_EQ(per_day, (std::vector<size_t>{0, 1, 0, 1}));
    EXPECT_EQ(sizes_of(0, 1), (std::vector<int16_t>{10, 10}));
    EXPECT_FLOAT_EQ(model->fixed_demand_carry[0][1], 0.0f);
}

// A size is outcome x average / 10, and the part after the point is kept for the next order. 13 x
// 5 / 10 = 6.5 gives 6, then 6.5 + 0.5 = 7, then 6 again. 1 x 5 / 10 = 0.5 gives 0, which is no
// order, then 1, so 50 of 100 remain.
TEST_F(Arrival, SizesCarryTheirFractions) {
    const struct {
        int16_t average, outcome;
        std::vector<int16_t> sizes;  // of the first three orders kept
        size_t kept;                 // of a hundred drawn
    } cases[] = {
        {5, 13, {6, 7, 6}, 100},  // 6.5 a time
        {5, 1, {1, 1, 1}, 50},    // 0.5 a time: every other order is dropped
        {12, 10, {12, 12, 12}, 100},
    };
    for (const auto& c : cases) {
        model->open_orders.RemoveAll();
        single_outcome(c.outcome);
        MrkProduct& p = product(0, 0);
        p.avg_order_size = c.average;
        p.size_carry = 0;
        p.order_rate = 2600 * 100;  // every draw an order
        p.num_units_ordered = 0;
        model->load_open_orders();
        std::vector<int16_t> sizes = sizes_of(0, 0);
        EXPECT_EQ(sizes.size(), c.kept) << c.average << " x " << c.outcome;
        // Cuts the list to the few sizes compared. The minimum keeps a list that is too short from
        // being filled up with zeros.
        sizes.resize(std::min<size_t>(sizes.size(), c.sizes.size()));
        EXPECT_EQ(sizes, c.sizes) << c.average << " x " << c.outcome;
        // An even number of halves leaves nothing to carry.
        EXPECT_FLOAT_EQ(p.size_carry, 0.0f) << c.average << " x " << c.outcome;
    }
}

// A number at or above the table's last threshold falls in no bucket: the order takes the
// last outcome rather than a negative size.
TEST_F(Arrival, DrawsPastTheLastThresholdTakeTheLastOutcome) {
    clear_random_tables();
    // With a threshold of 1 just the number 0 finds a bucket, so practically all of the 100 size
    // draws fall past the table.
    const int16_t thresholds[] = {1};
    const int16_t outcomes[] = {10};
    store_random_table("OPEN_ORDER_UNITS", thresholds, outcomes);
    MrkProduct& p = product(0, 0);
    p.avg_order_size = 7;
    p.order_rate = 2600 * 100;  // every draw an order
    model->load_open_orders();
    EXPECT_EQ(sizes_of(0, 0), std::vector<int16_t>(100, 7));
    EXPECT_FLOAT_EQ(p.size_carry, 0.0f);
}

// An order is refused only when both hold: the product promises delivery at once (qlt 0) and the
// company makes to stock. With either one changed, the same shortage becomes an ordinary open
// order.
TEST_F(Arrival, ImmediateOrdersBeyondStockAreRejected) {
    const struct {
        int16_t qlt, mode;
        bool rejected;
    } cases[] = {{0, MODE_MAKE_TO_STOCK, true}, {1, MODE_MAKE_TO_STOCK, false}, {0, MODE_FORECAST, false}};
    for (const auto& c : cases) {
        // Loading again gives each case a new model and undoes the zero demand of the setup, so
        // the demand is cleared again below.
        load();
        model->link_mode = c.mode;
        for (int16_t p = 0; p < 2; ++p) model->fixed_demand[0][p] = 0;
        product(0, 0).order_rate = 0;
        product(0, 1).order_rate = 0;
        product(1, 0).order_rate = 0;
        MrkProduct& p = product(0, 0);
        p.qlt = c.qlt;
        // 10 units in stock against an order of 12. The order is refused whole: all 12 count as
        // rejected, not just the 2 that are short.
        set_lots(0, 0, {10});
        p.num_units_ordered = 0;
        model->fixed_demand[0][0] = 260;  // one order of 12 a day
        int beeps = plat::testing::beep_count();
        model->load_open_orders();
        // Must follow the day's arrival, which fills the rejected units that the flash looks for.
        model->flash_rejected_products();
        if (c.rejected) {
            EXPECT_TRUE(sizes_of(0, 0).empty());
            EXPECT_EQ(p.rejected_today, 12);
            // 12 units at the price of 260. That the fixed demand above is 260 too is a
            // coincidence.
            EXPECT_EQ(p.month_late_value, 12 * 260);
            EXPECT_EQ(model->late_cost, 12 * 260);
            EXPECT_EQ(model->reject_flash_count, 1);
            EXPECT_EQ(plat::testing::beep_count(), beeps + 1);
        } else {
            EXPECT_EQ(sizes_of(0, 0), (std::vector<int16_t>{12})) << c.qlt << " " << c.mode;
            EXPECT_EQ(p.rejected_today, 0);
            EXPECT_EQ(model->reject_flash_count, 0);
            EXPECT_EQ(plat::testing::beep_count(), beeps);
        }
    }
}

TEST_F(Arrival, AProductWithdrawnAfterARejectionFlashesNoMore) {
    MrkProduct& p = product(0, 0);
    // Set by hand as a leftover of the day before. With no demand and the product withdrawn,
    // nothing new is rejected, so a flash or a beep could come from this old figure alone.
    p.rejected_today = 12;  // rejected on its last day on sale
    p.withdrawn = 1;
    int beeps = plat::testing::beep_count();
    model->load_open_orders();
    model->flash_rejected_products();
    EXPECT_EQ(model->reject_flash_count, 0);
    EXPECT_EQ(plat::testing::beep_count(), beeps);
}

TEST_F(Arrival, PhasingOutProductsTakeOrdersWithinTheirQuota) {
    MrkProduct& p = product(0, 0);
    p.phasing_out = 1;
    model->phase_out_quota[0][0] = 8;
    model->fixed_demand[0][0] = 260;
    // The quota of 8 takes the first 5 and has 3 left. The second 5 doesn't fit and is dropped
    // whole, the first 3 fits exactly, and the last finds a quota of 0. Orders are never cut to
    // what is left, and a refused order uses up nothing.
    const int16_t sizes[] = {5, 5, 3, 3};
    for (int16_t size : sizes) {
        p.avg_order_size = size;
        model->load_open_orders();
    }
    EXPECT_EQ(sizes_of(0, 0), (std::vector<int16_t>{5, 3}));
    EXPECT_EQ(model->phase_out_quota[0][0], 0);
}

// Lead time counts working days with the day of the order as the first: Friday, Monday, Tuesday
// for a qlt of 3. The units therefore go into supply day 2 counted from 0, the last of the table,
// and the goods leave one working day before they are due.
TEST_F(Arrival, AnOrderIsDatedAndBookedIntoItsSupplyDay) {
    clock.date = SimTime{127, 3, 5, 8, 0};  // a Friday
    MrkProduct& p = product(0, 1);
    model->fixed_demand[0][1] = 260;
    p.avg_order_size = 4;
    model->load_open_orders();
    ASSERT_EQ(model->open_orders.count(), 1);
    const MrkOpenOrder& o = *model->open_orders.Get(0);
    EXPECT_EQ(o.ordered, clock.date);
    EXPECT_EQ(o.ship_from, (SimTime{127, 3, 8, 8, 0}));  // Monday
    EXPECT_EQ(o.due_date, (SimTime{127, 3, 9, 8, 0}));   // qlt 3: Tuesday
    EXPECT_EQ(o.order_price, 340);
    EXPECT_EQ(o.lead_time, 3);
    EXPECT_EQ(p.supply_days, (std::vector<int16_t>{0, 0, 4}));
    EXPECT_EQ(p.num_units_ordered, 4);
    EXPECT_EQ(p.client_backlog, 4);
    EXPECT_EQ(p.day_ordered_units, 4);
    EXPECT_EQ(p.month_ordered_units, 4);
}

TEST_F(Arrival, ASupplyDayPastTheTableShowsTheErrorBox) {
    MrkProduct& p = product(0, 1);
    model->fixed_demand[0][1] = 260;
    // A qlt of 5 points at index 4 of a table with 3 entries. The order is still taken, but its
    // units must not be written outside the table, so all three entries stay 0.
    p.qlt = 5;  // the table is still 3 long
    // Boxes from earlier tests would otherwise be counted below.
    plat::testing::clear_shown_message_boxes();
    model->load_open_orders();
    EXPECT_EQ(model->open_orders.count(), 1);
    EXPECT_EQ(p.supply_days, (std::vector<int16_t>{0, 0, 0}));
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "supply table index over flow in load open orders");
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "Error");
}

}  // namespace
