// Finished-goods lots and the accessors other departments read.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/calendar.h"
#include "model_fixture.h"

namespace {

// Checks how finished units enter and leave a product's lots, and what the model's read accessors
// answer. SetUp loads the company first, because product() reaches through the model, and then
// empties product 0/0 so that its lots and stock start from nothing. The stock tests act through
// update_stock or move_finished_units and compare the lots with the stock figure. Time passes when
// a test moves clock.date itself.
class Lots : public MarketingTest {
protected:
    void SetUp() override {
        load();
        product(0, 0).inventory_list->RemoveAll();
        product(0, 0).stock = 0;
    }
    std::vector<int16_t> lot_units() {
        std::vector<int16_t> units;
        MrkLotList& lots = *product(0, 0).inventory_list;
        for (int16_t i = 0; i < lots.count(); ++i) units.push_back(lots.Get(i)->units);
        return units;
    }
};

// A lot takes receipts for less than seven days and keeps the date of its first one. Ten units on
// day 0 and five on day 6 make one lot of 15; five more on day 7 open a second.
TEST_F(Lots, ReceiptsShareALotForAWeek) {
    SimTime day0 = clock.date;
    model->update_stock(0, 0, 10, 0);
    clock.date = add_days(day0, 6);
    clock.date.hour = 15;  // later in the day still counts from 08:00
    model->update_stock(0, 0, 5, 0);
    EXPECT_EQ(lot_units(), (std::vector<int16_t>{15}));
    EXPECT_EQ(product(0, 0).inventory_list->Get(0)->received, day0);
    clock.date = add_days(day0, 7);
    model->update_stock(0, 0, 5, 0);
    EXPECT_EQ(lot_units(), (std::vector<int16_t>{15, 5}));
    EXPECT_EQ(product(0, 0).inventory_list->Get(1)->received, clock.date);
    EXPECT_EQ(product(0, 0).stock, 20);
}

// From lots of 10 and 5, taking 12 oldest first uses up the 10 and 2 of the 5; newest first it
// uses up the 5 and 7 of the 10. A lot emptied exactly disappears instead of staying at 0.
TEST_F(Lots, RemovalsTakeWholeLotsFromEitherEnd) {
    const struct {
        const char* name;
        std::vector<int16_t> lots;
        int16_t remove;
        int16_t newest_first;
        std::vector<int16_t> left;
    } cases[] = {
        {"oldest first across a lot", {10, 5}, 12, 0, {3}},
        {"exactly the oldest lot", {10, 5}, 10, 0, {5}},
        {"more than the lots hold", {10, 5}, 20, 0, {}},
        {"newest first across a lot", {10, 5}, 12, 1, {3}},
        {"exactly the newest lot", {10, 5}, 5, 1, {10}},
        {"inside the newest lot", {10, 5}, 2, 1, {10, 3}},
    };
    for (const auto& c : cases) {
        set_lots(0, 0, c.lots);
        int16_t before = product(0, 0).stock;
        model->update_stock(0, 0, static_cast<int16_t>(-c.remove), c.newest_first);
        EXPECT_EQ(lot_units(), c.left) << c.name;
        // Stock follows the full request even when the lots run out: 15 - 20 leaves -5 and no
        // lots.
        EXPECT_EQ(product(0, 0).stock, before - c.remove) << c.name;
    }
}

TEST_F(Lots, ZeroUnitsChangeNothing) {
    set_lots(0, 0, {4});
    // After 30 days a receipt would open a new lot, so an empty lot made for zero units would show
    // as a second entry.
    clock.date = add_days(clock.date, 30);
    model->update_stock(0, 0, 0, 0);
    EXPECT_EQ(lot_units(), (std::vector<int16_t>{4}));
    EXPECT_EQ(product(0, 0).stock, 4);
}

TEST_F(Lots, ProductionMovesSettleMaterialsInProcess) {
    production.units_of_second_material = 2.0f;
    model->move_finished_units(0, 0, 7, 0);
    ASSERT_EQ(purchasing.reductions.size(), 1u);
    EXPECT_EQ(purchasing.reductions[0].material, 1);
    // Seven units at 2.0 of the second material settle 14; the first material, at 0 a unit, gets
    // no call.
    EXPECT_EQ(purchasing.reductions[0].units, 14);
    EXPECT_EQ(product(0, 0).stock, 7);
    // A move out of stock takes nothing from the materials.
    model->move_finished_units(0, 0, -3, 1);
    EXPECT_EQ(purchasing.reductions.size(), 1u);
    EXPECT_EQ(product(0, 0).stock, 4);
}

// The box shows the stock after each move, whether or not its colour changes with it.
TEST_F(Lots, ProductionMovesRedrawTheStockFigure) {
    RecordingDisplay display;
    model->set_display(&display);
    MrkProduct& p = product(0, 0);
    // Levels far below any stock here: the colour stays green whatever the move.
    p.red_level = p.order_level = -1000;
    p.colour_state = STATE_GREEN;
    const RecordingDisplay::Cell stock_figure{0, 0, CELL_FINISHED_GOODS};
    for (const int16_t units : {5, -2}) {
        // Cleared before each move, so the count of 1 catches a double redraw as well as a missing
        // one.
        display.cells.clear();
        model->move_finished_units(0, 0, units, 0);
        EXPECT_EQ(std::count(display.cells.begin(), display.cells.end(), stock_figure), 1) << units;
    }
}

TEST_F(Lots, UnitsDueByStopAtTheFirstLaterOrder) {
    MrkProduct& p = product(0, 0);
    p.qlt = 3;
    add_order(0, 0, 4, 2);  // due today
    MrkOpenOrder& later = add_order(0, 0, 6, 0);
    add_order(0, 0, 5, 2);
    later.due_date = add_days(clock.date, 10);
    // The third order is due today too, but the scan stops at the second, due in ten days: 4, not
    // 9. Ten days on, the answer is 4 + 6 + 5 = 15.
    EXPECT_EQ(model->get_units_due_by(clock.date, 0, 0), 4);
    EXPECT_EQ(model->get_units_due_by(add_days(clock.date, 10), 0, 0), 15);
}

TEST_F(Lots, DeliveryMeasureWeighsTheNewestMonthSix) {
    // 0.21 x 6 / 21 = 0.06. The even history further down gives back its own value, so the weights
    // add up to one.
    float history[6] = {0, 0, 0, 0, 0, 0.21f};
    std::copy(history, history + 6, product(0, 0).ddp_history);
    EXPECT_FLOAT_EQ(model->get_delivery_measure(0, 0), 0.06f);
    float even[6] = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    std::copy(even, even + 6, product(0, 0).ddp_history);
    EXPECT_FLOAT_EQ(model->get_delivery_measure(0, 0), 0.1f);
}

// Make-to-order reads mto_red and ignores the colour; make-to-stock does the reverse. A withdrawn
// product does not count even when red.
TEST_F(Lots, AnyProductRedFollowsTheMode) {
    const struct {
        int16_t mode;
        int16_t colour_state;
        int16_t mto_red;
        int16_t withdrawn;
        int16_t red;
    } cases[] = {
        {MODE_MAKE_TO_STOCK, STATE_RED, 0, 0, 1},  {MODE_MAKE_TO_STOCK, STATE_YELLOW, 1, 0, 0},
        {MODE_FORECAST, STATE_RED, 0, 0, 1},       {MODE_MAKE_TO_ORDER, STATE_RED, 0, 0, 0},
        {MODE_MAKE_TO_ORDER, STATE_GREEN, 1, 0, 1}, {MODE_MAKE_TO_STOCK, STATE_RED, 0, 1, 0},
    };
    for (const auto& c : cases) {
        model->link_mode = c.mode;
        // The products keep their state between cases, so a red left by one case would decide the
        // next.
        for (int16_t f = 0; f < model->family_count; ++f)
            for (int16_t p = 0; p < model->families[f].product_count; ++p) {
                product(f, p).colour_state = STATE_GREEN;
                product(f, p).mto_red = 0;
            }
        product(1, 0).colour_state = c.colour_state;
        product(1, 0).mto_red = c.mto_red;
        product(1, 0).withdrawn = c.withdrawn;
        EXPECT_EQ(model->any_product_red(), c.red) << c.mode << " " << c.colour_state << " " << c.mto_red;
    }
}

TEST_F(Lots, UnitCostsShareTheMonthOverActiveUnits) {
    finance.labour = 210000;
    finance.work_factor = 0.8f;
    production.process_minutes = 10;
    production.active_units = 2;
    // 22 days x 8 hours x 60 minutes x 0.8 = 8448 working minutes a month.
    EXPECT_FLOAT_EQ(model->get_unit_operating_cost(0, 0), 210000.0f * (10.0f / 8448.0f) / 2.0f);
    // Expenses of the month plus a month's depreciation: (2,600,000 x 0.04 + 1,300,000 x 0.2)
    // / 260 x 22 = 30,800.
    finance.production_spent = 10000;
    // 10,000 + 5,000 + 4,200 = 19,200, which with 30,800 of depreciation makes the 50,000 in the
    // expected cost.
    finance.marketing_fixed = 5000;
    finance.management_spent = 4200;
    finance.building = 2600000;
    finance.machines = 1300000;
    EXPECT_FLOAT_EQ(model->get_unit_overhead_cost(0, 0), 10.0f / 8448.0f * 50000.0f / 2.0f);
    // Round-the-clock months pass 32,767 minutes: 22 x 24 x 60 x 1.5 = 47,520.
    clock.hours_per_day = 24;
    finance.work_factor = 1.5f;
    EXPECT_FLOAT_EQ(model->get_unit_operating_cost(0, 0), 210000.0f * (10.0f / 47520.0f) / 2.0f);
    EXPECT_FLOAT_EQ(model->get_unit_overhead_cost(0, 0), 10.0f / 47520.0f * 50000.0f / 2.0f);
    // With no active unit to share the cost the answer is 0, not a division by zero.
    production.active_units = 0;
    EXPECT_EQ(model->get_unit_operating_cost(0, 0), 0.0f);
    EXPECT_EQ(model->get_unit_overhead_cost(0, 0), 0.0f);
}

TEST_F(Lots, OrderAccessorsAnswerByIndex) {
    MrkOpenOrder& o = add_order(0, 1, 4, 0);
    o.days_late = 2;
    EXPECT_EQ(model->get_order_value(0), 4 * 340);
    EXPECT_EQ(model->get_days_late(0), 2);
    EXPECT_EQ(model->get_order_qlt(0), 3);
    EXPECT_EQ(model->get_late_value(0, 1), 2 * 4 * 340);
    EXPECT_EQ(model->get_open_order_units(0, 1), 4);
    EXPECT_EQ(model->is_in_stock(0), 1);
    // One order exists, so index 1 is past the end and gives a null order and a value of 0.
    EXPECT_EQ(model->get_open_order(1), nullptr);
    EXPECT_EQ(model->get_order_value(1), 0);
    EXPECT_EQ(model->get_discounted_price(0, 1, 2), 272);
}

}  // namespace
