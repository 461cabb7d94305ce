// The contract-reading queries production planning asks, over running contracts and loaded
// deliveries.
#include <gtest/gtest.h>

#include "contract_fixture.h"

namespace {

// Checks the figures production planning draws from one running contract, its loaded deliveries,
// client orders and stock. Every test starts with that contract accepted and planned by quoted
// lead time, then moves the clock or the loading position and asks again. Horizons count working
// days with today as the first.
class ContractQueries : public ContractsTest {
protected:
    void SetUp() override {
        ContractsTest::SetUp();
        accept(0, 0);  // A1 60 and B1 30 every Tuesday from 9 March; lead 4
        model->plan_by_qlt = 1;
    }
    void load_delivery(SimTime date, int16_t days_late) {
        MrkLoadedDelivery d;
        d.customer = 0;
        d.contract = 0;
        d.delivery_date = date;
        // Due one working day after the delivery date, so the two dates can be told apart.
        d.due_date = clock.add_working_days(date, 1);
        d.days_late = days_late;
        d.line_count = 2;
        d.lines[0] = {0, 0, 60};
        d.lines[1] = {1, 0, 30};
        model->loaded_deliveries.push_back(d);
    }
};

TEST_F(ContractQueries, ContractUnitsAtHorizon) {
    const struct {
        const char* name;
        SimTime today;
        int16_t plan_by_qlt, fixed;
        int32_t units;
    } cases[] = {
        {"the lead reaches 9 March", on(4, 3), 1, 0, 60},
        {"a day short", on(3, 3), 1, 0, 0},
        {"a fixed horizon of 10 days reaches 16 March", on(3, 3), 0, 10, 120},
        {"dates gone are not counted", on(10, 3), 1, 0, 0},
    };
    for (const auto& c : cases) {
        today(c.today);
        model->plan_by_qlt = c.plan_by_qlt;
        model->fixed_horizon = c.fixed;
        EXPECT_EQ(model->get_contract_units_at_horizon(0, 0), c.units) << c.name;
    }
}

TEST_F(ContractQueries, UnitsDueOnADay) {
    today(on(10, 3));
    // Set before the order is added, since an order's due date follows the lead time in force
    // then.
    product(0, 0).qlt = 3;
    add_order(0, 0, 5, 0);            // due 12 March
    add_order(0, 0, 4, 5).days_late = 2;
    load_delivery(on(9, 3), 1);       // late
    load_delivery(on(16, 3), 0);
    const struct {
        int16_t n;
        int32_t units;
    } cases[] = {{0, 4 + 60}, {2, 5}, {4, 60}, {1, 0}};
    for (const auto& c : cases) EXPECT_EQ(model->get_units_due_on(0, 0, c.n), c.units) << c.n;
}

TEST_F(ContractQueries, TopUpNetRequirementAndItsOrder) {
    MrkProduct& p = product(0, 0);
    set_lots(0, 0, {500});
    p.num_units_ordered = 20;
    production.in_process = 100;
    contract(0, 0).next_to_load = 43;  // ten deliveries left: 600 units
    EXPECT_EQ(model->top_up_to_contracts(0, 0), 0);
    ASSERT_EQ(production.orders.size(), 0u);  // 600 against 600 in stock and in process
    // Eleven deliveries need 660 units against 600, so 60 are ordered. The 20 units clients
    // ordered play no part in the top-up.
    contract(0, 0).next_to_load = 42;
    EXPECT_EQ(model->top_up_to_contracts(0, 0), 0);
    EXPECT_EQ(production.orders, (std::vector<ProductionCall>{{0, 0, 60, ORDER_FOR_STOCK, 2, 0}}));
    contract(0, 0).next_to_load = 53;  // nothing left to deliver: the stock is free
    EXPECT_EQ(model->top_up_to_contracts(0, 0), 600);

    // Here the client orders do count: the need is c + 20 - 600, so 580 is the break-even.
    const struct {
        int32_t c, need;
    } cases[] = {{0, -580}, {580, 0}, {581, 1}};
    for (const auto& x : cases) EXPECT_EQ(model->net_requirement(0, 0, x.c), x.need) << x.c;
    production.orders.clear();
    model->order_requirement(0, 0, 580);
    EXPECT_TRUE(production.orders.empty());
    model->order_requirement(0, 0, 600);
    EXPECT_EQ(production.orders, (std::vector<ProductionCall>{{0, 0, 20, ORDER_FOR_STOCK, 2, p.qlt}}));
}

TEST_F(ContractQueries, ShelfLifeContractDemand) {
    today(on(4, 3));
    const struct {
        int16_t shelf_life;
        // From 4 March, four days reach 9 March and nine reach 16 March. A shelf life of 0 gives
        // no demand.
        int32_t units;
    } cases[] = {{0, 0}, {4, 60}, {9, 120}};
    for (const auto& c : cases) {
        product(0, 0).shelf_life = c.shelf_life;
        EXPECT_EQ(model->get_shelf_life_contract_demand(0, 0), c.units) << c.shelf_life;
    }
}

}  // namespace
