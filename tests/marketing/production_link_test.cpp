// Orders to Production by link mode, and the red lines.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace {

class ProductionLink : public MarketingTest {
protected:
    void SetUp() override { load(); }
    // Other products may be ordered in the same run, so the calls are filtered by family and
    // product. The recorded order is kept, which lets a test check the sequence as well as the
    // contents.
    std::vector<ProductionCall> orders_for(int16_t f, int16_t p) {
        std::vector<ProductionCall> calls;
        for (const ProductionCall& c : production.orders)
            if (c.family == f && c.product == p) calls.push_back(c);
        return calls;
    }
};

TEST_F(ProductionLink, MakeToStockOrdersUpToTheMaximumBelowTheOrderPoint) {
    // The units that count are stock plus work in process less backlog. Below the order point of
    // 130 they are filled up to 240: stock 140 with backlog 20 leaves 120, so 120 are ordered.
    // Stock 100 with 40 in process makes 140, and nothing is ordered.
    const struct {
        int16_t stock, in_process, backlog;
        std::vector<ProductionCall> orders;
    } cases[] = {
        {30, 0, 0, {{0, 1, 210, ORDER_FOR_STOCK, 2, 3}}},  // max 240 - 30
        {60, 0, 0, {{0, 1, 180, ORDER_FOR_STOCK, 2, 3}}},
        {130, 0, 0, {}},                                   // at the order point
        {100, 40, 0, {}},                                  // work in process counts
        {140, 0, 20, {{0, 1, 120, ORDER_FOR_STOCK, 2, 3}}}, // the backlog is demand
    };
    for (const auto& c : cases) {
        production.orders.clear();
        production.in_process = c.in_process;
        set_lots(0, 1, {c.stock});
        product(0, 1).client_backlog = c.backlog;
        model->link_production();
        EXPECT_EQ(orders_for(0, 1), c.orders) << c.stock;
    }
}

TEST_F(ProductionLink, MakeToOrderSplitsTheNeedIntoContractAndStockParts) {
    // The contract part is the smaller of need and contract demand, and the rest goes to stock. A
    // need of 120 against a demand of 100 gives 20 for stock, then 100 for contract. The stock
    // part is expected first, because the vectors are compared in order.
    const struct {
        int16_t need;
        int32_t contract_demand;
        std::vector<ProductionCall> orders;
    } cases[] = {
        {80, 100, {{0, 1, 80, ORDER_FOR_CONTRACT, 2, 4}}},
        {120, 100, {{0, 1, 20, ORDER_FOR_STOCK, 2, 3}, {0, 1, 100, ORDER_FOR_CONTRACT, 2, 4}}},
        {120, 0, {{0, 1, 120, ORDER_FOR_STOCK, 2, 3}}},
        {0, 100, {}},
    };
    model->link_mode = MODE_MAKE_TO_ORDER;
    // The plan is aimed at A2, the product under test, and the contract orders end in the 4 given
    // as planned_due.
    model->planned_family = 0;
    model->planned_product = 1;
    model->planned_due = 4;
    for (const auto& c : cases) {
        production.orders.clear();
        MrkProduct& p = product(0, 1);
        set_lots(0, 1, {0});
        // With no stock at hand, the safety stock alone sets the need of the case.
        p.safety_stock = c.need;
        model->planned_units = c.contract_demand;
        model->link_production();
        EXPECT_EQ(orders_for(0, 1), c.orders) << c.need << " " << c.contract_demand;
    }
}

TEST_F(ProductionLink, PhasingOutProductsCallProductionEveryDay) {
    MrkProduct& p = product(0, 0);
    p.phasing_out = 1;
    p.safety_stock = 300;
    set_lots(0, 0, {260});
    model->link_production();
    ASSERT_EQ(orders_for(0, 0).size(), 1u);
    // Safety stock 300 less stock 260 leaves 40 units.
    EXPECT_EQ(orders_for(0, 0)[0], (ProductionCall{0, 0, 40, ORDER_FOR_STOCK, 2, 3}));
    production.orders.clear();
    p.safety_stock = 0;
    model->link_production();
    // The stock now covers the need, yet one call is still made, with quantity 0 and 32000 days.
    ASSERT_EQ(orders_for(0, 0).size(), 1u);
    EXPECT_EQ(orders_for(0, 0)[0].quantity, 0);
    EXPECT_EQ(orders_for(0, 0)[0].days, 32000);
    // In make to order as well.
    production.orders.clear();
    model->link_mode = MODE_MAKE_TO_ORDER;
    model->link_production();
    EXPECT_EQ(orders_for(0, 0).size(), 1u);
    // Forecast mode places nothing.
    production.orders.clear();
    model->link_mode = MODE_FORECAST;
    model->link_production();
    EXPECT_TRUE(production.orders.empty());
}

TEST_F(ProductionLink, RedLinesByMode) {
    // A2: order level 130, red level 50; today's due units come off the stock.
    const struct {
        // Yellow includes the order level itself, while red starts strictly below the red level.
        // Stock 60 with 11 due today counts as 49 and is red. A red level of 0 gives green even
        // when 5 in stock face 10 due.
        int16_t mode, stock, due_today, red_level, state;
    } cases[] = {
        {MODE_MAKE_TO_STOCK, 131, 0, 50, STATE_GREEN},  {MODE_MAKE_TO_STOCK, 130, 0, 50, STATE_YELLOW},
        {MODE_MAKE_TO_STOCK, 50, 0, 50, STATE_YELLOW},  {MODE_MAKE_TO_STOCK, 49, 0, 50, STATE_RED},
        {MODE_MAKE_TO_STOCK, 60, 11, 50, STATE_RED},    {MODE_MAKE_TO_STOCK, 5, 10, 0, STATE_GREEN},
        {MODE_FORECAST, 100, 0, 50, STATE_GREEN},       {MODE_FORECAST, 49, 0, 50, STATE_RED},
        {MODE_FORECAST, 50, 0, 50, STATE_GREEN},
    };
    for (const auto& c : cases) {
        model->link_mode = c.mode;
        MrkProduct& p = product(0, 1);
        set_lots(0, 1, {c.stock});
        p.red_level = c.red_level;
        p.supply_days = {c.due_today, 0, 0};
        // Starting from yellow shows that an expected green or red was really written by the
        // check.
        p.colour_state = STATE_YELLOW;
        model->check_red_line_levels();
        EXPECT_EQ(p.colour_state, c.state) << c.mode << " " << c.stock << " " << c.due_today;
    }
    // Forecast mode never turns a product yellow.
    model->link_mode = MODE_FORECAST;
    // Stock 60 lies between the red level 50 and the order level 130, where make to stock would
    // give yellow.
    for (int16_t stock : {40, 60, 140, 300}) {
        set_lots(0, 1, {stock});
        product(0, 1).colour_state = STATE_GREEN;
        model->check_red_line_levels();
        EXPECT_NE(product(0, 1).colour_state, STATE_YELLOW);
    }
}

TEST_F(ProductionLink, MakeToOrderRedLineLooksOverTheSupplyDays) {
    model->link_mode = MODE_MAKE_TO_ORDER;
    MrkProduct& p = product(0, 1);
    p.supply_days = {10, 0, 5, 7};
    p.supply_days_length = 4;
    // The line is red when stock is below the sum of the first red_time supply days. Three days
    // need 10 + 0 + 5 = 15, so 14 is red and 15 is not. A red time of 9 stops at the four days
    // held, which need 22, and a red time of 0 is never red here.
    const struct {
        int16_t red_time, stock, red;
    } cases[] = {{3, 14, 1}, {3, 15, 0}, {0, 0, 0}, {9, 21, 1}, {9, 22, 0}};
    for (const auto& c : cases) {
        p.mto_red_time = c.red_time;
        set_lots(0, 1, {c.stock});
        model->check_red_line_to_order();
        EXPECT_EQ(p.mto_red, c.red) << c.red_time << " " << c.stock;
    }
    // Outside make to order the line is not looked at.
    model->link_mode = MODE_MAKE_TO_STOCK;
    // The last case left mto_red at 0. In make to order, no stock with a red time of 3 would set
    // it.
    set_lots(0, 1, {0});
    p.mto_red_time = 3;
    model->check_red_line_to_order();
    EXPECT_EQ(p.mto_red, 0);
}

TEST_F(ProductionLink, RedDaysCountAgainstTheMonthsWorkingDays) {
    product(0, 1).colour_state = STATE_RED;
    clock.days_this_month = 4;
    model->count_red_days();
    EXPECT_EQ(product(0, 1).red_days, 1);
    EXPECT_FLOAT_EQ(product(0, 1).red_fraction, 0.25f);
    EXPECT_EQ(product(0, 0).red_days, 0);
    // A month without working days must give a fraction of 0 and not a division by zero.
    clock.days_this_month = 0;
    model->count_red_days();
    EXPECT_EQ(product(0, 1).red_fraction, 0.0f);
}

}  // namespace
