// The demo company's working week headless: Purchasing's, Marketing's and Production's
// sections loaded from the demo scenario, orders for Marketing's products each morning
// through Marketing's link, the department's day and minute steps from a fixed seed. Work
// orders come on the planning rhythm, raw materials leave Purchasing's stock, the floor makes
// the products and Marketing's stock receives them; the products needing the stocked lamp
// head wait, since nothing replenishes it yet. Marketing's and Purchasing's own day steps are
// not run: the orders are the test's, so the figures stay Production's.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/calendar.h"
#include "demo_scenario.h"
#include "model_checks.h"
#include "plat/random.h"
#include "production/planning/planning_hooks.h"
#include "production/transport.h"

namespace {

using Orders = std::vector<std::pair<std::string, int16_t>>;

// Marketing's orders of each morning. Planning runs daily and makes a work order from 20
// units of one product on: G1's 12 wait for Wednesday's 10, G2's 8 for Thursday's 14.
const std::vector<Orders> kMornings = {
    {{"D1", 30}, {"G1", 25}, {"G2", 20}},
    {{"G1", 12}, {"W1", 20}},
    {{"G1", 10}, {"G2", 8}},
    {{"G2", 14}, {"D2", 24}},
    {{"G1", 20}},
};

const char* const kOnSale[] = {"D1", "D2", "G1", "G2", "W1"};

int32_t stock_of(DemoCompany& f, const std::string& code) {
    int16_t family = -1, product = -1;
    EXPECT_TRUE(f.marketing.find_product(code, family, product)) << code;
    return f.marketing.stock(family, product);
}

struct WeekResult {
    std::vector<int32_t> made_per_day;
    // With the planning: the replenishment orders by the clock they were made at, and the
    // release minutes of the transports of work orders made during the working minutes.
    std::vector<std::string> replenished;
    std::vector<int32_t> replenishment_releases;
    std::string figures;
    std::map<std::string, int32_t> received;
    int32_t raw_issues = 0;
};

WeekResult run_demo_week(bool with_planning = false) {
    plat::srand(27183);
    DemoCompany f;
    EXPECT_TRUE(f.load("TOLLMERE.VKB"));
    PlanningHooks planning(f.model);
    if (with_planning) f.model.set_hooks(&planning);
    std::map<std::string, int32_t> opening_stock;
    for (const char* code : kOnSale) opening_stock[code] = stock_of(f, code);

    WeekResult result;
    for (int16_t day = 0; day < static_cast<int16_t>(kMornings.size()); ++day) {
        f.clock.date = SimTime{127, 3, static_cast<int16_t>(1 + day), 8, 0};
        f.clock.new_week = day == 0;
        if (f.clock.new_week) f.model.on_new_week();
        for (const auto& [code, units] : kMornings[static_cast<size_t>(day)]) {
            int16_t family = -1, product = -1;
            EXPECT_TRUE(f.marketing.find_product(code, family, product)) << code;
            f.production_link.add_order(family, product, units, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
        }
        const int16_t before = f.model.next_wo_number;
        EXPECT_EQ(f.model.on_new_day(), 1);
        result.made_per_day.push_back(f.model.next_wo_number - before);
        for (int32_t m = 0; m < 480; ++m) {
            f.clock.minute = day * 480 + m;
            f.clock.date.hour = static_cast<int16_t>(8 + m / 60);
            f.clock.date.minute = static_cast<int16_t>(m % 60);
            const int16_t orders_before = f.model.orders.count();
            const int16_t work_before = f.model.work_order_list.count();
            f.model.on_minute();
            expect_holders_noted(f.model);
            expect_remembered_shortfalls_hold(f.model);
            for (int16_t i = orders_before; i < f.model.orders.count(); ++i) {
                const ProductionOrder& o = *f.model.orders.Get(i);
                if (o.type != ORDER_REPLENISHMENT) continue;
                result.replenished.push_back(f.model.product_list.Get(o.item)->name + " day " + std::to_string(day) + " " +
                                             format_time(f.clock.date) + " " + std::to_string(o.quantity));
            }
            for (int16_t w = work_before; w < f.model.work_order_list.count(); ++w) {
                const RWork_Order* wo = f.model.work_order_list.Get(w);
                for (int16_t t = 0; t < f.model.transport().jobs.count(); ++t) {
                    const RTransport_Job* job = f.model.transport().jobs.Get(t);
                    if (job->destination_wo == wo) result.replenishment_releases.push_back(job->release);
                }
            }
        }
        expect_no_dangling_work_orders(f.model);
        for (int16_t p = 0; p < 5; ++p) expect_in_process_balances(f.model, p);
    }

    std::ostringstream out;
    for (int16_t p = 0; p < f.model.product_list.count(); ++p) {
        const RProduct& product = *f.model.product_list.Get(p);
        out << product.name << " in process " << product.in_process << " lead times "
            << product.lead_times.deviation.entries.count() << "; ";
    }
    out << "work orders " << f.model.work_order_list.count() << " orders " << f.model.orders.count() << " transports "
        << f.model.transport().jobs.count() << ";";
    for (const std::string& code : f.purchasing.material_codes()) out << " " << code << " " << f.purchasing.stock_of(code);
    for (const std::string& line : f.purchasing.log)
        if (line.find(" mode 1") != std::string::npos) ++result.raw_issues;
    for (const char* code : kOnSale) result.received[code] = stock_of(f, code) - opening_stock[code];
    result.figures = out.str();
    f.model.set_hooks(nullptr);
    return result;
}

TEST(DemoWeekTest, TheDemoSectionsLoadWithTheNewProductSetAside) {
    DemoCompany f;
    ASSERT_TRUE(f.load("TOLLMERE.VKB"));
    for (const std::string& body : f.sections) EXPECT_LT(body.size(), 30000u);

    std::string machines;
    for (int16_t m = 0; m < f.model.machine_list.count(); ++m) {
        const RMachine& machine = *f.model.machine_list.Get(m);
        machines += machine.name + ":" + std::to_string(machine.units.count()) + " ";
    }
    EXPECT_EQ(machines, "CU:2 WE:1 PA:1 AS:3 ");
    EXPECT_EQ(f.model.machine_list.Get(2)->wip_cap, 600);
    EXPECT_EQ(f.model.machine_list.Get(2)->batch_capacity, 40);
    // D3's two jobs wait in "New_Jobs", their slots in "Jobs" kept empty.
    ASSERT_EQ(f.model.job_list.count(), 14);
    EXPECT_EQ(f.model.job_list.Get(12), nullptr);
    EXPECT_EQ(f.model.job_list.Get(13), nullptr);
    EXPECT_EQ(f.model.new_job_list.count(), 2);
    ASSERT_EQ(f.model.product_list.count(), 7);
    ASSERT_EQ(f.model.new_product_list.count(), 1);
    EXPECT_EQ(f.model.new_product_list.Get(0)->name, "D3");
    EXPECT_EQ(f.model.product_list.Get(5)->stocked, 1);                     // U1 kept in stock
    EXPECT_EQ(f.model.product_list.Get(6)->product_class, PRODUCT_COMMON_PART);  // V1 made per work order
    EXPECT_EQ(f.model.raw_materials, (std::vector<std::string>{"MS", "MT", "MB", "EC", "EG", "EK", "U1"}));
    EXPECT_EQ(f.model.transport().units.count(), 3);
    EXPECT_EQ(f.model.constraint_machine, 1);
    EXPECT_EQ(f.model.forecast_horizon, 2);
    EXPECT_EQ(f.model.wo_min_quantity, 20);
    // The material cost of each product on sale is its bill of materials at Purchasing's
    // default suppliers' prices, as Marketing's records give it.
    const std::pair<const char*, float> costs[] = {{"D1", 80}, {"D2", 110}, {"G1", 65}, {"G2", 95}, {"W1", 65}};
    for (const auto& [code, cost] : costs) {
        int16_t family = -1, product = -1;
        ASSERT_TRUE(f.marketing.find_product(code, family, product));
        EXPECT_EQ(f.model.sum_product_structure(
                      StructureItem{ITEM_PRODUCT, static_cast<uint8_t>(f.model.find_product(family, product)), 1},
                      WALK_MATERIAL_PRICE, 0),
                  cost)
            << code;
    }
}

TEST(DemoWeekTest, TheDemoWeekPlansMakesAndDeliversTheSameWayTwice) {
    const WeekResult first = run_demo_week();
    EXPECT_EQ(first.made_per_day, (std::vector<int32_t>{3, 1, 1, 2, 1}));
    EXPECT_GT(first.raw_issues, 0);
    // The lantern products need no lamp head: all their work orders are done and received.
    EXPECT_EQ(first.received.at("G1"), 25 + 12 + 10 + 20);
    EXPECT_EQ(first.received.at("G2"), 20 + 8 + 14);
    // The lamp-head products wait for a part nothing replenishes yet.
    for (const char* waits : {"D1", "D2", "W1"}) EXPECT_EQ(first.received.at(waits), 0) << waits;

    const WeekResult second = run_demo_week();
    EXPECT_EQ(second.figures, first.figures);
    EXPECT_EQ(second.received, first.received);
}

}  // namespace

TEST(DemoWeekTest, WithThePlanningTheLampHeadIsReplenishedFromTheFirstMorning) {
    const WeekResult week = run_demo_week(true);
    // U1's stock and supply lie below its order level: at 09:00 of the first day it orders
    // up to its maximum, and the work order made at once is released now.
    ASSERT_FALSE(week.replenished.empty());
    EXPECT_EQ(week.replenished[0], "U1 day 0 09:00 700");
    ASSERT_FALSE(week.replenishment_releases.empty());
    for (int32_t release : week.replenishment_releases) EXPECT_EQ(release, RELEASE_NOW);
    // The lamp heads made let the lamp products through.
    EXPECT_GT(week.received.at("D1") + week.received.at("D2") + week.received.at("W1"), 0);
    EXPECT_EQ(run_demo_week(true).figures, week.figures);
}
