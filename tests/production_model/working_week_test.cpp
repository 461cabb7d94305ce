// A working week headless: the scenario loaded, Marketing's orders each morning, work orders
// on the rhythm, raw materials issued, the floor run, products delivered to Marketing.
#include <gtest/gtest.h>

#include <sstream>

#include "model_fixture.h"
#include "plat/random.h"
#include "production/production_scenario.h"
#include "production/transport.h"
#include "scenario_text.h"

namespace {

using namespace scenario_text;

struct WeekFigures {
    std::string text;
};

bool names_live_work_order(ProductionModel& model, const RWork_Order* wo) {
    return wo == nullptr || model.work_order_list.IndexOf(wo) >= 0;
}

// Every reference to a work order names a listed one.
void expect_no_dangling_work_orders(ProductionModel& model) {
    RTransport_Manager& tm = model.transport();
    for (int16_t i = 0; i < tm.jobs.count(); ++i) {
        EXPECT_TRUE(names_live_work_order(model, tm.jobs.Get(i)->source_wo));
        EXPECT_TRUE(names_live_work_order(model, tm.jobs.Get(i)->destination_wo));
    }
    for (int16_t j = 0; j < model.job_list.count(); ++j) {
        const RJob* job = model.job_list.Get(j);
        if (!job) continue;
        for (int16_t k = 0; k < job->store.count(); ++k) EXPECT_TRUE(names_live_work_order(model, job->store.Get(k)->work_order));
        for (int16_t k = 0; k < job->outputs.count(); ++k) EXPECT_TRUE(names_live_work_order(model, job->outputs.Get(k)->work_order));
        for (int16_t k = 0; k < job->waiting.count(); ++k) EXPECT_TRUE(names_live_work_order(model, job->waiting.Get(k)->work_order));
    }
}

// in_process = units of the product's listed orders less what their work orders delivered.
void expect_in_process_balances(ProductionModel& model, int16_t product_index) {
    int32_t ordered = 0;
    for (int16_t i = 0; i < model.orders.count(); ++i)
        if (model.order_product(*model.orders.Get(i)) == model.product_list.Get(product_index))
            ordered += model.orders.Get(i)->quantity;
    int32_t carried = 0;
    RTransport_Manager& tm = model.transport();
    for (int16_t i = 0; i < tm.jobs.count(); ++i) {
        const RTransport_Job* t = tm.jobs.Get(i);
        if (t->destination_kind == DEST_PRODUCT && t->destination_index == product_index && t->source_wo)
            carried += t->source_wo->quantity - t->quantity;
    }
    EXPECT_EQ(model.product_list.Get(product_index)->in_process, ordered - carried);
}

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
