// A working week headless: the scenario loaded, Marketing's orders each morning, work orders
// on the rhythm, raw materials issued, the floor run, products delivered to Marketing.
#include <gtest/gtest.h>

#include <sstream>

#include "model_checks.h"
#include "model_fixture.h"
#include "plat/random.h"
#include "production/production_scenario.h"
#include "production/transport.h"
#include "scenario_text.h"

namespace {

using namespace scenario_text;

std::string run_week(int32_t* made_orders = nullptr) {
    plat::srand(7);
    ModelFixture f;
    f.purchasing.materials["BA"] = {60, 3, 2.5f};
    f.purchasing.materials["BB"] = {40, 7, 6.0f};
    Scenario s;
    s.products[1][7] = "0";  // C1 made per work order: nothing replenishes a stocked part yet
    s.production[1] = {"1", "2"};  // plan every second daily run
    std::string t[4] = {s.machine_text(), s.job_text(), s.product_text(), s.production_text()};
    load_production_data(f.model, ProductionSections{t[0], t[1], t[2], t[3]}, f.clock.date.day);

    int32_t work_orders = 0;
    for (int16_t day = 0; day < 5; ++day) {
        f.clock.date.day = static_cast<int16_t>(2 + day);
        f.model.transport().on_new_day();
        for (int16_t m = 0; m < f.model.machine_list.count(); ++m) f.model.machine_list.Get(m)->on_new_day();
        f.model.add_order(0, 0, static_cast<int16_t>(3 + day % 3), ORDER_DEMAND, WO_CLASS_PRODUCT, 2);
        int16_t before = f.model.next_wo_number;
        f.model.create_work_orders(0);
        work_orders += f.model.next_wo_number - before;
        f.run_minutes(480);
        expect_no_dangling_work_orders(f.model);
        expect_in_process_balances(f.model, 0);
    }
    if (made_orders) *made_orders = work_orders;
    std::ostringstream out;
    out << "received " << f.marketing.received["A1"] << " in_process " << f.model.product_list.Get(0)->in_process
        << " work orders " << f.model.work_order_list.count() << " orders " << f.model.orders.count() << " BA "
        << f.purchasing.materials["BA"].units << " BB " << f.purchasing.materials["BB"].units << " lead times "
        << f.model.product_list.Get(0)->lead_times.deviation.entries.count();
    return out.str();
}

TEST(WorkingWeekTest, OrdersBecomeWorkOrdersAndReachMarketingTheSameWayTwice) {
    int32_t made = 0;
    const std::string first = run_week(&made);
    EXPECT_EQ(made, 3);  // days 1, 3 and 5 plan
    EXPECT_EQ(first, run_week());
    // Work orders of 3, 4 + 5 and 3 + 4 units; 60 units of BA make 15 units of A1, so the last
    // work order waits with 4 units for Purchasing.
    EXPECT_EQ(first, "received 15 in_process 4 work orders 1 orders 2 BA 0 BB 21 lead times 2");
}

}  // namespace
