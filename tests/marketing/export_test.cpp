// The export market: its lines read from the scenario, a line added as the dialog's OK adds
// it, its start and first shipment, its opening, the daily steps in order, and the month and
// year rolls.
#include <gtest/gtest.h>

#include "../core/params_expect_stop.h"
#include "model_fixture.h"
#include "plat/msgbox.h"

namespace {

using scenario::record;
using scenario::topics;

// Calls the model's export steps one at a time, with the clock moved by hand, and checks lines,
// lots, orders and postings after each. A line passes from defined to added, then to shipped at
// the day step that starts it, and to active at a month step. Tests that need a working warehouse
// skip that path through open_line and write the line's fields directly. Dates are built in 2027,
// at 08:00 unless an hour is given.
SimTime on(int16_t day, int16_t month, int16_t hour = 8) { return SimTime{127, month, day, hour, 0}; }

// Holds the model on one fixed day. Expected dates in the tests count from it unless a test moves
// the clock.
class Export : public MarketingTest {
protected:
    void SetUp() override {
        clock.date = on(10, 3);  // Wednesday 10 March 2027
        load();
        model->set_display(&display);
    }
    // Valid only for a product with a line defined, A1 or B1 here: for others export_line gives
    // null, and there is nothing to refer to.
    MrkExportLine& line(int16_t f = 0, int16_t p = 0) { return *model->export_line(f, p); }
    // A line open for business, its warehouse holding the units given.
    void open_line(int16_t f, int16_t p, int16_t stock) {
        MrkExportLine& l = line(f, p);
        product(f, p).has_export_line = 1;
        model->exp_add_export_line(f, p);
        // Written after the call that adds the line, so that the line ends up active without a
        // first shipment or a month step.
        l.line_state = EXPORT_ACTIVE;
        if (stock > 0) model->exp_append_inventory(f, p, stock);
    }
    RecordingDisplay display;
};

TEST_F(Export, TheScenarioDefinesEachLineInItsOwnTopic) {
    EXPECT_EQ(model->exp_min_shipment, 40);
    const MrkExportLine& a1 = line(0, 0);
    EXPECT_STREQ(a1.export_name, "Norvale");
    EXPECT_EQ(a1.due_days, 8);
    EXPECT_EQ(a1.ref_due_days, 8);
    EXPECT_EQ(a1.transport_days, 4);
    EXPECT_EQ(a1.price, 250);
    EXPECT_EQ(a1.max_level, 180);
    EXPECT_EQ(a1.red_level, 30);
    EXPECT_FLOAT_EQ(a1.annual_orders, 150.0f);
    EXPECT_EQ(a1.setup_cost, 90000);
    EXPECT_EQ(a1.transport_fixed_cost, 1250);
    EXPECT_EQ(a1.export_shelf_life, 60);
    EXPECT_EQ(a1.opening_months, 2);
    EXPECT_EQ(a1.lead_days, 6);
    EXPECT_FLOAT_EQ(a1.last_ratio, 0.4f);
    // A weighted mean of the late ratios: 0.4, the last one, weighs 6 and 0.1 weighs 15, out of 21
    // in all. That is 3.9 / 21, about 0.186.
    EXPECT_FLOAT_EQ(a1.dissatisfaction, (0.1f * 15 + 0.4f * 6) / 21.0f);
    EXPECT_FLOAT_EQ(a1.monthly_factors[3], 106.0f);
    EXPECT_EQ(a1.line_state, EXPORT_DEFINED);
    EXPECT_EQ(a1.service_percent, 100);
    EXPECT_STREQ(line(1, 0).export_name, "Kestria");
    // A2 has no topic in the scenario, and null is how the model says so.
    EXPECT_EQ(model->export_line(0, 1), nullptr);
}

TEST_F(Export, ANameIsCutAndALineOfNoProductStopsLoading) {
    // A reference, so the edits change the company's own text and the next load reads them.
    std::string& section = company.sections["MARKET_EXPORT"];
    section.replace(section.find("Kestria"), 7, "A market name longer than twenty");
    load();
    // The name is cut to its first 20 characters.
    EXPECT_STREQ(line(1, 0).export_name, "A market name longer");
    // Points the second line at a product 3 that family 1 does not have.
    section.replace(section.find("^1^0^@"), 6, "^1^3^@");
    Stop stop = expect_stop([&] { load(); });
    EXPECT_EQ(stop.box.text, "Inconsistent export product code");
}

TEST_F(Export, AddingALinePaysTheSetupOnceAndShowsItsTabs) {
    // The result is 1 when the line is added and 0 when it is refused, be it already added or not
    // defined.
    ASSERT_EQ(model->add_export_line(0, 0), 1);
    MrkExportLine& a1 = line(0, 0);
    EXPECT_EQ(a1.line_state, EXPORT_ADDED);
    EXPECT_EQ(a1.opening_date, on(1, 5));  // 10 March, two months on: 1 May, 08:00
    // Six working days before 1 May (a Saturday): Friday 23 April.
    EXPECT_EQ(a1.start_date, on(23, 4));
    EXPECT_EQ(product(0, 0).has_export_line, 1);
    ASSERT_EQ(finance.posts.size(), 1u);
    EXPECT_EQ(finance.posts[0].amount, -90000);
    EXPECT_EQ(finance.marketing_expense_total, 90000);
    EXPECT_EQ(finance.marketing_expense_year, 90000);
    EXPECT_EQ(finance.expenses_paid_total, 90000);
    EXPECT_EQ(finance.expenses_paid_year, 90000);
    ASSERT_EQ(display.tabs.size(), 1u);
    EXPECT_EQ(display.tabs[0], (RecordingDisplay::Cell{0, 0, 0}));
    EXPECT_EQ(model->add_export_line(0, 0), 0);  // added already
    ASSERT_EQ(model->add_export_line(1, 0), 1);
    EXPECT_EQ(finance.posts.size(), 1u);  // the second line pays no setup
    // Added on the same day as A1's line but opening a month later, so the opening date is worked
    // out line by line.
    EXPECT_EQ(line(1, 0).opening_date, on(1, 6));
    EXPECT_EQ(model->add_export_line(0, 1), 0);  // no line defined
}

// The line starts at the first day step on or after its start day, whatever the time of day
// the start date holds; its first shipment goes that day and it opens at the month step of its
// opening month.
TEST_F(Export, ALineStartsShipsAndOpens) {
    model->add_export_line(0, 0);
    MrkExportLine& a1 = line(0, 0);
    // Three hours later than the day step's 08:00. Comparing full times instead of days would hold
    // the line back until the next day.
    a1.start_date = on(23, 4, 11);
    // 260 units at home, enough for a first shipment of the line's maximum level, 180.
    set_lots(0, 0, {100, 160});
    // The day before the start: the step must leave the line as it is.
    clock.date = on(22, 4);
    model->exp_daily_start();
    EXPECT_EQ(a1.line_state, EXPORT_ADDED);
    clock.date = on(23, 4);
    // Drops the setup posting, so that the count below covers the transport alone.
    finance.posts.clear();
    model->exp_daily_start();
    EXPECT_EQ(a1.line_state, EXPORT_SHIPPED);
    EXPECT_EQ(product(0, 0).export_started, 1);
    // The first shipment fills the warehouse to its maximum level: 160 units from the newest lot
    // and 20 from the older one.
    EXPECT_EQ(a1.in_transit, 180);
    EXPECT_EQ(product(0, 0).stock, 80);
    // Newest lot first: the older lot keeps its 80 units.
    ASSERT_EQ(product(0, 0).inventory_list->count(), 1);
    EXPECT_EQ(product(0, 0).inventory_list->Get(0)->units, 80);
    ASSERT_EQ(model->exp_transport_orders.size(), 1u);
    // Four working days of transport after Friday 23 April: 26, 27, 28 and 29 April.
    EXPECT_EQ(model->exp_transport_orders[0].ship_from, on(29, 4));
    ASSERT_EQ(finance.posts.size(), 1u);
    // The fixed cost plus 10 a unit: 1250 + 1800 = 3050, posted as money going out.
    EXPECT_EQ(finance.posts[0].amount, -(1250 + 180 * 10));
    // A month step before the opening month must not open the line, even though its goods have
    // been sent.
    clock.date = on(1, 4);
    model->exp_month_step();
    EXPECT_EQ(a1.line_state, EXPORT_SHIPPED);
    // 1 May is a Saturday, so the step is run on Monday the 3rd: it is the month that counts, not
    // the exact day.
    clock.date = on(3, 5);
    model->exp_month_step();
    EXPECT_EQ(a1.line_state, EXPORT_ACTIVE);
    EXPECT_FLOAT_EQ(a1.annual_orders, 150.0f);  // the factor comes before the opening
    clock.date = on(1, 6);
    model->exp_month_step();
    EXPECT_FLOAT_EQ(a1.annual_orders, 150.0f * 1.02f);  // June's factor
}

TEST_F(Export, AFirstShipmentShortOfStockRecordsTheShortfall) {
    model->add_export_line(0, 0);
    // Brought forward to today, so the next day step ships at once.
    line(0, 0).start_date = on(10, 3);
    set_lots(0, 0, {50});
    model->exp_daily_start();
    EXPECT_EQ(line(0, 0).in_transit, 50);
    // The maximum level of 180 less the 50 units in stock.
    EXPECT_EQ(line(0, 0).shortfall, 130);
    model->exp_order_shortfalls();
    ASSERT_EQ(production.orders.size(), 1u);
    EXPECT_EQ(production.orders[0].quantity, 130);
    // Cleared once ordered, so the same 130 units are not left to be ordered again.
    EXPECT_EQ(line(0, 0).shortfall, 0);
}

TEST_F(Export, TransportsArriveAndOrdersShipInTurn) {
    open_line(0, 0, 0);
    // The second date is the arrival: this transport is due today, the next one tomorrow.
    model->exp_transport_orders.push_back({on(8, 3), on(10, 3), {}, 0, 0, 30, 250, 0, 0});
    model->exp_transport_orders.push_back({on(9, 3), on(11, 3), {}, 0, 0, 40, 250, 0, 0});
    // Rows pushed by hand bypass the model's bookkeeping, so the running totals are set to match:
    // 30 + 40 here, and 20 + 15 + 20 for the backlog below.
    line(0, 0).in_transit = 70;
    model->exp_open_orders.push_back({on(3, 3), on(4, 3), on(12, 3), 0, 0, 20, 250, 8, 0});
    // Due yesterday and already one day late.
    model->exp_open_orders.push_back({on(1, 3), on(2, 3), on(9, 3), 0, 0, 15, 250, 8, 1});
    model->exp_open_orders.push_back({on(9, 3), on(10, 3), on(19, 3), 0, 0, 20, 250, 8, 0});
    line(0, 0).backlog = 55;
    // One call does both halves, and their order matters: the warehouse starts empty, so nothing
    // could ship unless the arrivals were taken in first.
    model->exp_daily_start();
    EXPECT_EQ(line(0, 0).in_transit, 40);
    EXPECT_EQ(model->exp_transport_orders.size(), 1u);
    // 30 units: the first order ships on time; the late one and the third wait.
    EXPECT_EQ(model->get_export_stock(0, 0), 30 - 20);
    // After the first order 10 units are left, too few for 15 or 20, and orders are not shipped in
    // part.
    ASSERT_EQ(model->exp_open_orders.size(), 2u);
    EXPECT_EQ(model->exp_open_orders[0].units, 15);
    EXPECT_EQ(model->exp_open_orders[0].days_late, 2);  // due before today, it waits a day more
    EXPECT_EQ(line(0, 0).backlog, 35);
    EXPECT_EQ(line(0, 0).month_sales_value, 20 * 250);
    EXPECT_EQ(model->sales_total, 20 * 250);
    // The 15 overdue units lower the service figure although they have not shipped: 2000 / 35
    // gives 57 in whole numbers.
    EXPECT_EQ(line(0, 0).month_on_time_units, 20);
    ASSERT_FALSE(finance.posts.empty());
    // Sales are posted as deferred, unlike the setup cost of a line, which is posted with 0.
    EXPECT_EQ(finance.posts.back().deferred, 1);
    // Service: 20 on time of 20 shipped + 15 late.
    EXPECT_EQ(line(0, 0).service_percent, 20 * 100 / 35);
}

// The warehouse need: stock 40, backlog 10, order level 25 (this line's 90 lowered), max 60.
TEST_F(Export, TheNeedFollowsTheOrderPoint) {
    open_line(0, 0, 40);
    line(0, 0).order_level = 25;
    line(0, 0).max_level = 60;
    line(0, 0).backlog = 10;
    // Stock less backlog is 40 - 10 = 30, still above the order level of 25, so nothing is needed.
    model->exp_compute_to_send();
    EXPECT_EQ(line(0, 0).to_send, 0);
    EXPECT_EQ(model->exp_need(0, 0), 0);
    // Now 30 - 10 = 20 falls below 25, and the need fills up to the maximum: 60 - 20 = 40.
    model->exp_remove_inventory(0, 0, 10);
    model->exp_compute_to_send();
    EXPECT_EQ(line(0, 0).to_send, 40);
    EXPECT_EQ(model->exp_need(0, 0), 40);
}

TEST_F(Export, ASmallDayTotalSendsNothing) {
    model->exp_min_shipment = 50;
    const struct {
        int16_t a1, b1;
        bool sent;
    } cases[] = {{20, 25, false}, {30, 25, true}};
    for (const auto& c : cases) {
        // Each case starts from a newly loaded model, without the lines and transports of the one
        // before. Loading also brings back the scenario's minimum of 40, so the 50 has to be set
        // after it.
        SetUp();
        model->exp_min_shipment = 50;
        open_line(0, 0, 0);
        open_line(1, 0, 0);
        line(0, 0).to_send = c.a1;
        line(1, 0).to_send = c.b1;
        // The minimum is held against the day's total, not each line: 20 + 25 = 45 sends nothing,
        // while 30 + 25 = 55 sends both, though neither reaches 50 alone.
        model->exp_dispatch();
        EXPECT_EQ(model->exp_transport_orders.size(), c.sent ? 2u : 0u) << c.a1;
        EXPECT_EQ(line(0, 0).in_transit, c.sent ? c.a1 : 0) << c.a1;
    }
}

TEST_F(Export, TheReserveModeKeepsStockAtHome) {
    set_lots(0, 0, {100});
    open_line(0, 0, 0);
    line(0, 0).to_send = 80;
    product(0, 0).red_level = 30;
    product(0, 0).order_level = 90;
    // With 100 in stock and 80 wanted, mode 0 keeps nothing back and sends all 80, mode 1 keeps
    // the red level (100 - 30 = 70) and mode 2 the order level (100 - 90 = 10).
    const int16_t expected[] = {80, 70, 10};
    for (int16_t mode = 0; mode < 3; ++mode) {
        model->exp_reserve_mode = mode;
        EXPECT_EQ(model->exp_available_to_send(0, 0), expected[mode]) << mode;
    }
    // Still in mode 2, with more to keep than there is in stock: the result stops at 0 instead of
    // falling to -20.
    product(0, 0).order_level = 120;
    EXPECT_EQ(model->exp_available_to_send(0, 0), 0);
}

TEST_F(Export, OrdersArriveAsManyAsTheDrawsAndAFullTableDropsThem) {
    open_line(0, 0, 0);
    line(0, 0).annual_orders = 100000.0f;  // every draw falls below the threshold
    line(0, 0).order_size_factor = 10.0f;
    model->exp_receive_orders();
    // The table of open orders is full at 100.
    EXPECT_EQ(model->exp_open_orders.size(), 100u);
    const int16_t backlog = line(0, 0).backlog;
    EXPECT_GT(backlog, 100);
    // Empties the record, so the box checked below can only come from the second call.
    plat::testing::clear_shown_message_boxes();
    model->exp_receive_orders();
    EXPECT_EQ(model->exp_open_orders.size(), 100u);
    // A dropped order must not add its units either, or the backlog would no longer match the
    // table.
    EXPECT_EQ(line(0, 0).backlog, backlog);
    ASSERT_FALSE(plat::testing::shown_message_boxes().empty());
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "EXP_MAX_OPEN_ORDERS index overflow on 'exp_receive_orders'");
    const MrkOpenOrder& o = model->exp_open_orders[0];
    EXPECT_EQ(o.ship_from, on(11, 3));
    // Seven working days, one less than the line's 8 due days.
    EXPECT_EQ(o.due_date, clock.add_working_days(on(10, 3), 7));
    EXPECT_EQ(o.order_price, 250);
}

TEST_F(Export, TheMonthRollsMoveTheLinesFigures) {
    open_line(0, 0, 0);
    MrkExportLine& a1 = line(0, 0);
    a1.month_sales_value = 5000;
    a1.month_late_value = 1000;
    a1.month_units_shipped = 20;
    a1.red_fraction = 0.25f;
    a1.red_days = 5;
    // Kept from before the roll, which changes the demand in place.
    const float orders = a1.annual_orders;
    model->exp_month_rolls();
    // Late value over sales value, 1000 / 5000. It has to be taken before the month's figures are
    // cleared.
    EXPECT_FLOAT_EQ(a1.last_ratio, 0.2f);
    // The newest month sits at the end of the history; the former last ratio, 0.4, has moved down
    // one place.
    EXPECT_FLOAT_EQ(a1.ratio_history[5], 0.2f);
    EXPECT_FLOAT_EQ(a1.ratio_history[4], 0.4f);
    EXPECT_EQ(a1.month_late_value, 0);
    EXPECT_EQ(a1.last_month_sales_value, 5000);
    EXPECT_FLOAT_EQ(a1.sales_history[11], 5000.0f);
    EXPECT_EQ(a1.month_sales_value, 0);
    EXPECT_EQ(a1.last_month_units_shipped, 20);
    EXPECT_FLOAT_EQ(a1.red_history[5], 0.25f);
    EXPECT_EQ(a1.red_days, 0);
    EXPECT_NE(a1.annual_orders, orders);  // the "DDP" table moved the demand
    a1.year_units_shipped = 300;
    a1.year_sales_value = 75000;
    a1.year_shelf_losses = 4;
    // The year roll works on the same line: the totals move to last year's fields, then start
    // again from zero.
    model->roll_product_year();
    EXPECT_EQ(a1.last_year_units_shipped, 300);
    EXPECT_EQ(a1.last_year_sales_value, 75000);
    EXPECT_EQ(a1.year_sales_value, 0);
    EXPECT_EQ(a1.year_shelf_losses, 0);
}

TEST_F(Export, OldExportLotsAreWrittenOff) {
    open_line(0, 0, 0);
    // On 10 March the first lot is 68 days old, past the line's shelf life of 60, and the second
    // only 9.
    line(0, 0).lots = {MrkLot{12, on(1, 1)}, MrkLot{9, on(1, 3)}};
    production.material_cost = 10.0f;
    model->expire_inventory();
    EXPECT_EQ(model->export_shelf_loss_today[0][0], 12);
    EXPECT_EQ(line(0, 0).year_shelf_losses, 12);
    EXPECT_EQ(model->get_export_stock(0, 0), 9);
    // The 12 units written off, at a material cost of 10 each.
    EXPECT_EQ(finance.inventory_loss, 120);
}

TEST_F(Export, TheBoxShowsTheLinesFigures) {
    open_line(0, 0, 33);
    line(0, 0).backlog = 7;
    line(0, 0).service_percent = 91;
    line(0, 0).in_transit = 12;
    line(0, 0).stock_state = STATE_YELLOW;
    model->exp_open_orders.push_back({on(9, 3), on(10, 3), on(19, 3), 0, 0, 7, 250, 8, 0});
    const ExportBoxFigures f = model->export_box_figures(0, 0);
    EXPECT_EQ(f.stock, 33);
    EXPECT_EQ(f.backlog, 7);
    EXPECT_EQ(f.service_percent, 91);
    EXPECT_EQ(f.transports, 12);
    // One open order of 7 units gives 7, so the figure is in units, not a number of orders.
    EXPECT_EQ(f.orders, 7);
    EXPECT_EQ(f.colour_state, STATE_YELLOW);
}

}  // namespace
