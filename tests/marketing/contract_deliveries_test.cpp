// Contract deliveries: blanket draws, loading a lead time ahead, shipping from stock, lateness,
// cancellation past the customer's patience, and the queries on loaded deliveries.
#include <gtest/gtest.h>

#include <numeric>

#include "contract_fixture.h"
#include "plat/random.h"

namespace {

class ContractDeliveries : public ContractsTest {
protected:
    // The weekly contract (A1 60 and B1 30 every Tuesday from 9 March) accepted, the tables
    // rebuilt for it.
    MrkContract& weekly() {
        MrkContract& k = accept(0, 0);
        model->create_supply_days_table();
        return k;
    }
    // A delivery of the weekly contract as loading makes it, due on a date.
    MrkLoadedDelivery& loaded(SimTime delivery, int16_t days_late = 0) {
        MrkLoadedDelivery d;
        d.customer = 0;
        d.contract = 0;
        d.delivery_date = delivery;
        d.due_date = clock.add_working_days(delivery, 1);
        d.days_late = days_late;
        d.line_count = 2;
        d.lines[0] = {0, 0, 60};
        d.lines[1] = {1, 0, 30};
        model->loaded_deliveries.push_back(d);
        product(0, 0).num_units_ordered += 60;
        product(1, 0).num_units_ordered += 30;
        return model->loaded_deliveries.back();
    }
    static constexpr int32_t kValue = 60 * 239 + 30 * 193;
};

TEST_F(ContractDeliveries, LoadingALeadTimeAheadOncePerDay) {
    MrkContract& k = weekly();
    const struct {
        SimTime day;
        int16_t loaded;
    } days[] = {
        {on(3, 3), 0},  // horizon Monday 8 March
        {on(4, 3), 1},  // horizon Tuesday 9 March: the first date
        {on(5, 3), 1},
        {on(11, 3), 2},
    };
    for (const auto& d : days) {
        today(d.day);
        model->load_contracts();
        model->load_contracts();  // a day resumed from Hold loads nothing twice
        EXPECT_EQ(model->loaded_count(), d.loaded) << format_date(d.day, 0);
    }
    const MrkLoadedDelivery& first = model->loaded_deliveries[0];
    EXPECT_EQ(first.delivery_date, on(9, 3));
    EXPECT_EQ(first.due_date, on(10, 3));
    EXPECT_EQ(first.days_late, 0);
    EXPECT_EQ(first.lines[0].units, 60);
    EXPECT_EQ(first.lines[1].units, 30);
    EXPECT_EQ(k.next_to_load, 2);
    EXPECT_EQ(k.dates_built, 0);
    EXPECT_EQ(product(0, 0).num_units_ordered, 120);
    EXPECT_EQ(product(0, 0).month_ordered_units, 120);
}

TEST_F(ContractDeliveries, LoadingPutsTheUnitsOnTheDayBeforeTheDue) {
    weekly();
    today(on(4, 3));
    model->load_contracts();
    // Due 10 March, four working days on: counted at index 3.
    EXPECT_EQ(product(0, 0).supply_days, (std::vector<int16_t>{0, 0, 0, 60}));
    EXPECT_EQ(product(1, 0).supply_days, (std::vector<int16_t>{0, 0, 0, 30}));
    // The rebuild puts them back in the same place, in a table sized to the due date.
    model->create_supply_days_table();
    EXPECT_EQ(product(0, 0).supply_days, (std::vector<int16_t>{0, 0, 0, 60, 0}));
    // A table too short for the delivery shows its box and counts nothing.
    product(1, 0).supply_days.assign(2, 0);
    product(1, 0).supply_days_length = 2;
    today(on(11, 3));
    model->load_contracts();
    ASSERT_FALSE(captions().empty());
    EXPECT_EQ(captions().back(), "Error");
    ASSERT_FALSE(plat::testing::shown_message_boxes().empty());
    EXPECT_EQ(plat::testing::shown_message_boxes().back().text, "sypply days index overflow on 'load_contracts'");
    EXPECT_EQ(product(1, 0).supply_days, (std::vector<int16_t>{0, 0}));
    EXPECT_EQ(model->loaded_count(), 2);
}

// A rebuild books each order and delivery on the day the day step booked it, whatever minute
// of the day it runs at (a Run stops at 08:01); one whose date is reached is due now.
TEST_F(ContractDeliveries, ARebuildAtAnyMinuteBooksEveryUnitOnItsDay) {
    weekly();
    today(on(4, 3));  // Thursday
    product(0, 0).qlt = 3;
    add_order(0, 0, 5, 4).days_late = 1;
    add_order(0, 0, 7, 3);   // its date went by yesterday, before a day step counted it late
    add_order(0, 0, 11, 2);  // its date is today
    add_order(0, 0, 2, 0);   // arrived this morning, due in two working days
    loaded(on(3, 3));        // due today
    loaded(on(9, 3));        // due 10 March, booked the working day before
    for (const int16_t minute : {0, 1, 59}) {
        SCOPED_TRACE(minute);
        clock.date.minute = minute;
        plat::testing::clear_shown_message_boxes();
        model->create_supply_days_table();
        EXPECT_TRUE(captions().empty());
        const std::vector<int16_t>& a1 = product(0, 0).supply_days;
        ASSERT_GE(a1.size(), 4u);
        EXPECT_EQ(std::vector<int16_t>(a1.begin(), a1.begin() + 4), (std::vector<int16_t>{5 + 7 + 11 + 60, 0, 2, 60}));
        EXPECT_EQ(std::accumulate(a1.begin(), a1.end(), 0), 5 + 7 + 11 + 2 + 60 + 60);
        const std::vector<int16_t>& b1 = product(1, 0).supply_days;
        ASSERT_GE(b1.size(), 4u);
        EXPECT_EQ(std::vector<int16_t>(b1.begin(), b1.begin() + 4), (std::vector<int16_t>{30, 0, 0, 30}));
    }
}

TEST_F(ContractDeliveries, EveryDateWithinTheLeadRightAfterTheListWasBuiltThenOneADay) {
    MrkContract& k = weekly();
    product(1, 0).qlt = 12;  // the contract's lead time grows to 12 working days
    k.delivery_dates = {on(9, 3), on(10, 3), on(11, 3), on(12, 3), on(30, 3)};
    k.delivery_count = 5;
    model->load_contracts();
    EXPECT_EQ(model->loaded_count(), 4);
    today(on(2, 3));
    k.delivery_dates.insert(k.delivery_dates.begin() + 4, {on(15, 3), on(16, 3)});
    k.delivery_count = 7;
    model->load_contracts();
    EXPECT_EQ(model->loaded_count(), 5);  // not after the horizon, but one a day
}

TEST_F(ContractDeliveries, AFullTableLeavesTheDeliveryForALaterDay) {
    MrkContract& k = weekly();
    model->loaded_deliveries.resize(MAX_LOADED_CONTRACTS);
    today(on(4, 3));
    model->load_contracts();
    EXPECT_EQ(model->loaded_count(), MAX_LOADED_CONTRACTS);
    EXPECT_EQ(k.next_to_load, 0);
    ASSERT_FALSE(plat::testing::shown_message_boxes().empty());
    EXPECT_EQ(plat::testing::shown_message_boxes().back().text, "MAX_LOADED_CONTRACTS index overflow on 'load_contracts'");
    model->loaded_deliveries.pop_back();
    today(on(5, 3));
    model->load_contracts();
    EXPECT_EQ(model->loaded_count(), MAX_LOADED_CONTRACTS);
    EXPECT_EQ(k.next_to_load, 1);
}

TEST_F(ContractDeliveries, ShippingBooksTheSaleAtOnceOrDeferred) {
    for (const int16_t credit_days : {0, 30}) {
        SetUp();
        finance = FakeFinance{};
        finance.credit_days = credit_days;
        weekly();
        today(on(10, 3));
        set_lots(0, 0, {100});
        set_lots(1, 0, {100});
        loaded(on(9, 3));
        product(0, 0).supply_days[0] = 60;
        model->supply_contracts();
        EXPECT_EQ(model->loaded_count(), 0);
        ASSERT_EQ(finance.posts.size(), 1u);
        EXPECT_EQ(finance.posts[0].amount, kValue);
        EXPECT_EQ(finance.posts[0].deferred, credit_days ? 1 : 0);
        EXPECT_EQ(finance.sales_year, kValue);
        EXPECT_EQ(finance.receipts, credit_days ? 0 : kValue);
        EXPECT_EQ(model->customers[0].month_delivered_value, kValue);
        EXPECT_EQ(model->customers[0].month_late_value, 0);
        EXPECT_EQ(model->sales_total, kValue);
        EXPECT_EQ(model->month_sales, kValue);
        const MrkProduct& a = product(0, 0);
        EXPECT_EQ(a.stock, 40);
        EXPECT_EQ(a.num_units_ordered, 0);
        EXPECT_EQ(a.supply_days[0], 0);
        EXPECT_EQ(a.units_shipped, 60);
        EXPECT_EQ(a.month_customer_units, 60);
        EXPECT_EQ(a.month_customer_sales, 60 * 239);
        EXPECT_EQ(a.month_sales_value, 60 * 239);
        EXPECT_EQ(a.month_on_time_units, 60);
        EXPECT_EQ(a.material_cost_shipped, 60 * 50.0f);
        EXPECT_EQ(model->today_sales_units[0][0], 60);
    }
}

TEST_F(ContractDeliveries, ALateShipmentCountsItsDaysAgainstTheCustomer) {
    weekly();
    today(on(12, 3));
    set_lots(0, 0, {100});
    set_lots(1, 0, {100});
    loaded(on(9, 3), 2);
    model->supply_contracts();
    EXPECT_EQ(model->customers[0].month_late_value, 2 * kValue);
    EXPECT_EQ(product(0, 0).month_late_value, 60 * 2 * 260);
    EXPECT_EQ(product(0, 0).month_on_time_units, 0);
    EXPECT_EQ(model->late_cost, 60 * 2 * 260 + 30 * 2 * 210);
}

TEST_F(ContractDeliveries, NotDueOrNotAllInStockDoesNotShip) {
    weekly();
    today(on(10, 3));
    set_lots(0, 0, {100});
    set_lots(1, 0, {10});  // B1 short
    loaded(on(9, 3));
    loaded(on(16, 3));  // not due
    model->supply_contracts();
    ASSERT_EQ(model->loaded_count(), 2);
    EXPECT_EQ(model->loaded_deliveries[0].days_late, 1);
    EXPECT_EQ(model->loaded_deliveries[1].days_late, 0);
    EXPECT_TRUE(finance.posts.empty());
    EXPECT_EQ(product(1, 0).contract_short, 1);
    EXPECT_EQ(product(0, 0).contract_short, 0);
}

TEST_F(ContractDeliveries, TwoLinesOfOneProductShareItsStock) {
    MrkContract& k = weekly();
    k.lines[1] = k.lines[0];
    MrkLoadedDelivery& d = loaded(on(9, 3));
    d.lines[1] = {0, 0, 60};
    today(on(10, 3));
    set_lots(0, 0, {100});
    EXPECT_EQ(model->is_delivery_in_stock(0), 0);
    set_lots(0, 0, {120});
    EXPECT_EQ(model->is_delivery_in_stock(0), 1);
}

TEST_F(ContractDeliveries, LateByMaxDelayStaysOneDayMoreCancels) {
    MrkContract& k = weekly();
    set_lots(0, 0, {0});
    set_lots(1, 0, {0});
    today(on(16, 3));
    loaded(on(9, 3), 3);   // late 4 after this pass: the customer's max delay
    loaded(on(17, 3));     // due on the 18th, holds its units at index 1
    product(0, 0).supply_days[0] = 60;
    product(0, 0).supply_days[1] = 60;
    model->supply_contracts();
    ASSERT_EQ(model->loaded_count(), 2);
    EXPECT_EQ(model->loaded_deliveries[0].days_late, 4);
    EXPECT_EQ(k.status, CONTRACT_ACCEPTED);
    EXPECT_TRUE(production.reductions.empty());

    today(on(17, 3));
    product(0, 0).supply_days = {60, 60, 0, 0};  // before the day's shift
    model->supply_contracts();
    EXPECT_EQ(model->loaded_count(), 0);
    EXPECT_EQ(k.status, CONTRACT_CLOSED);
    ASSERT_FALSE(captions().empty());
    EXPECT_EQ(captions().back(), "Contract Cancled - Pass Max Period");
    EXPECT_EQ(model->dialog_customer, 0);
    EXPECT_EQ(model->dialog_contract, 0);
    EXPECT_EQ(model->customers[0].month_late_value, 5 * kValue);
    EXPECT_EQ(product(0, 0).month_late_value, 5 * 60 * 260);
    EXPECT_EQ(model->month_lost_units[0][0], 60);
    EXPECT_EQ(product(0, 0).num_units_ordered, 0);
    EXPECT_EQ(product(0, 0).supply_days, (std::vector<int16_t>{0, 0, 0, 0}));
    EXPECT_EQ(production.reductions, (std::vector<ProductionCall>{{0, 0, 60, 0, 0, 0}, {1, 0, 30, 0, 0, 0},
                                                                  {0, 0, 60, 0, 0, 0}, {1, 0, 30, 0, 0, 0}}));
}

TEST_F(ContractDeliveries, ACancellationDoesNotSkipTheNextDelivery) {
    weekly();
    accept(0, 1);
    set_lots(0, 0, {0});
    set_lots(1, 0, {500});
    today(on(17, 3));
    loaded(on(9, 3), 4);  // cancels its contract
    MrkLoadedDelivery other;
    other.customer = 0;
    other.contract = 1;
    other.due_date = on(17, 3);
    other.line_count = 1;
    other.lines[0] = {1, 0, 100};
    model->loaded_deliveries.push_back(other);
    model->supply_contracts();
    EXPECT_EQ(model->loaded_count(), 0);  // the blanket delivery moved into place 0 and shipped
    EXPECT_EQ(finance.posts.size(), 1u);
}

TEST_F(ContractDeliveries, BlanketDrawsAheadOfTheirDates) {
    MrkContract& k = accept(0, 1);  // B1 80 to 160 on the 3rd of each month, drawn 5 days ahead
    model->create_supply_days_table();
    today(on(26, 4));
    model->ship_blanket_contracts();
    EXPECT_EQ(k.next_to_draw, 0);
    today(on(27, 4));  // horizon 3 May
    plat::srand(5);
    const int draw = plat::rand();
    plat::srand(5);
    model->ship_blanket_contracts();
    const float step = 80.0f / 32767.0f;
    EXPECT_EQ(k.lines[0].drawn[0], static_cast<int16_t>(static_cast<float>(draw) * step + 80.0f));
    EXPECT_EQ(k.next_to_draw, 1);
    EXPECT_EQ(k.drawn_count, 1);
    EXPECT_EQ(captions(), std::vector<std::string>{"dlg_blanket_shipment"});
    ASSERT_EQ(model->blanket_draws_today.size(), 1u);
    EXPECT_EQ(model->blanket_draws_today[0].delivery_date, on(3, 5));
    EXPECT_EQ(model->blanket_draws_today[0].lines[0].units, k.lines[0].drawn[0]);
    // Loading takes the draw once the lead reaches the date: 3 days ahead for B1.
    const int16_t drawn = k.lines[0].drawn[0];
    model->load_contracts();
    EXPECT_EQ(model->loaded_count(), 0);
    today(on(28, 4));
    model->ship_blanket_contracts();
    model->load_contracts();
    ASSERT_EQ(model->loaded_count(), 1);
    EXPECT_EQ(model->loaded_deliveries[0].lines[0].units, drawn);
    EXPECT_EQ(k.drawn_count, 0);
    EXPECT_EQ(k.next_to_load, 1);
    EXPECT_EQ(captions().size(), 1u);  // no draw that day, no screen
}

TEST_F(ContractDeliveries, AThirdWaitingDrawWaitsForRoom) {
    MrkContract& k = accept(0, 1);
    k.draw_lead_days = 120;  // every date within reach
    today(on(27, 4));
    model->ship_blanket_contracts();
    EXPECT_EQ(k.drawn_count, MAX_BLANKET_SHIPMENTS);
    EXPECT_EQ(k.next_to_draw, MAX_BLANKET_SHIPMENTS);
    const auto& boxes = plat::testing::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "MAX_BLANKET_SHIPMENTS index overflow on 'ship_blanket_contracts'");
    EXPECT_EQ(boxes[1].caption, "dlg_blanket_shipment");
}

TEST_F(ContractDeliveries, BlanketQuantities) {
    MrkContract& k = accept(0, 1);
    k.lines[0].drawn[0] = 90;
    k.lines[0].drawn[1] = 150;
    k.drawn_count = 2;
    today(on(1, 5));
    MrkLoadedDelivery d;
    d.customer = 0;
    d.contract = 1;
    d.delivery_date = on(3, 5);
    d.due_date = on(4, 5);
    d.line_count = 1;
    d.lines[0] = {1, 0, 101};
    model->loaded_deliveries.push_back(d);
    EXPECT_EQ(model->get_blanket_quantity(0, 1, 1, 0, 0), 101);  // loaded
    EXPECT_EQ(model->get_blanket_quantity(0, 1, 1, 0, 1), 90);   // drawn
    EXPECT_EQ(model->get_blanket_quantity(0, 1, 1, 0, 2), 150);
    EXPECT_EQ(model->get_blanket_quantity(0, 1, 1, 0, 3), 120);  // its quantity
    EXPECT_EQ(model->get_blanket_quantity_on(0, 1, 1, 0, on(3, 5)), 101);
    EXPECT_EQ(model->get_blanket_quantity_on(0, 1, 1, 0, on(3, 6)), 90);   // one month on
    EXPECT_EQ(model->get_blanket_quantity_on(0, 1, 1, 0, on(5, 7)), 150);
    EXPECT_EQ(model->get_blanket_quantity_on(0, 1, 1, 0, on(3, 8)), 120);
    EXPECT_TRUE(captions().empty());
    EXPECT_EQ(model->get_blanket_quantity(0, 1, 0, 0, 0), 0);
    EXPECT_EQ(model->get_blanket_quantity_on(0, 1, 0, 0, on(3, 5)), 0);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Error", "Error"}));
    ASSERT_FALSE(plat::testing::shown_message_boxes().empty());
    EXPECT_EQ(plat::testing::shown_message_boxes().back().text, "Invalid Blanket qty");
}

TEST_F(ContractDeliveries, LateValueAndLoadedUnitQueries) {
    weekly();
    today(on(17, 3));
    loaded(on(9, 3), 3);
    loaded(on(16, 3), 0);
    EXPECT_EQ(model->get_delivery_value(0), kValue);
    EXPECT_EQ(model->get_delivery_days_late(0), 3);
    EXPECT_EQ(model->get_customer_late_value(0), 3 * kValue);
    EXPECT_EQ(model->get_product_contract_late_value(0, 0), 3 * kValue);
    EXPECT_EQ(model->get_product_contract_late_value(0, 1), 0);
    EXPECT_EQ(model->get_total_contract_late_value(), 2 * 3 * kValue);  // once for each product named
    EXPECT_EQ(model->get_loaded_contract_units(0, 0), 60);
    EXPECT_EQ(model->get_late_contract_units(1, 0), 30);
    EXPECT_EQ(model->get_loaded_line_units_until(on(10, 3), 0, 0), 60);
    EXPECT_EQ(model->get_loaded_line_units_until(on(17, 3), 0, 0), 120);
    // The month roll judges the customer by its late and delivered values.
    model->customers[0].month_delivered_value = kValue;
    model->customers[0].month_late_value = kValue;
    model->roll_delivery_performance();
    const float ratio = static_cast<float>(4 * kValue) / static_cast<float>(2 * kValue);
    EXPECT_EQ(model->customers[0].last_ratio, ratio);
    EXPECT_EQ(model->customers[0].ratio_history[5], ratio);
    EXPECT_EQ(model->customers[0].last_month_late_value, 4 * kValue);
    EXPECT_EQ(model->customers[0].month_late_value, 0);
}

TEST_F(ContractDeliveries, APhasingOutProductStaysWhileADeliveryNamesIt) {
    product(0, 0).phasing_out = 1;
    loaded(on(9, 3));
    model->withdraw_unneeded_products();
    EXPECT_EQ(product(0, 0).withdrawn, 0);
    model->loaded_deliveries.clear();
    model->withdraw_unneeded_products();
    EXPECT_EQ(product(0, 0).withdrawn, 1);
}

}  // namespace
