// Purchasing in the whole company on the demo, through the session's own step: two months of
// purchase to stock, a package contract's shipments, a month of MRP on the 16-hour variant,
// and a session saved and resumed that goes on buying as the first one would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "plat/capture.h"
#include "shell/command_ids.h"
#include "shell_fixture.h"
#include "wired_session.h"

namespace {

class PurchasingCompany : public ShellFixture {};

TEST_F(PurchasingCompany, TwoMonthsOfPurchaseToStock) {
    WiredSession s("TOLLMERE.VKB");
    PurchasingModel& p = s.company.purchasing;
    ASSERT_EQ(p.policy, POLICY_PURCHASE_TO_STOCK);
    int32_t placed = 0;
    int32_t status_changes = 0;
    std::vector<int16_t> statuses;
    p.for_each_material([&](int16_t, int16_t, const Material& m) { statuses.push_back(m.red_line_status); });
    SimTime day = s.clock.CurrentTime();
    while (compare_dates(day, SimTime{127, 5, 1, 8, 1}) == 0) {
        const size_t before = p.orders.size();
        day = s.clock.AddWorkingDays(day, 1);
        s.run_until(day);
        s.run.Step(0);
        placed += static_cast<int32_t>(p.orders.size() > before ? p.orders.size() - before : 0);
        size_t i = 0;
        p.for_each_material([&](int16_t, int16_t, const Material& m) {
            if (m.red_line_status != statuses[i]) ++status_changes;
            statuses[i++] = m.red_line_status;
        });
    }
    std::printf("two months: %d orders placed, %d open, shipping paid %d, status changes %d\n", placed,
                static_cast<int>(p.orders.size()), p.shipping_cost_total, status_changes);
    EXPECT_GT(placed, 0);
    EXPECT_GT(p.shipping_cost_total, 0);  // orders were received
    EXPECT_GT(s.company.finance.payments_total + s.company.finance.pending_count(), 0);
    EXPECT_GT(status_changes, 0);
    // April has rolled into last month.
    int32_t consumed_last_month = 0;
    p.for_each_material([&](int16_t, int16_t, const Material& m) { consumed_last_month += m.consumption_last_month; });
    EXPECT_GT(consumed_last_month, 0);
    EXPECT_GT(p.suppliers[0].average_lead_time + p.suppliers[1].average_lead_time + p.suppliers[2].average_lead_time,
              0.0f);
}

TEST_F(PurchasingCompany, AWeeklyPackageShipsAndIsPaid) {
    WiredSession s("TOLLMERE.VKB");
    PurchasingModel& p = s.company.purchasing;
    // Corrin's first package: Wednesdays, MS and MT.
    const SupplierPackage& package = p.suppliers[0].packages[0];
    ASSERT_EQ(package.frequency, PACKAGE_WEEKLY);
    p.add_package_contract(0, 0, {300, 200});  // lead time 4: from Friday 5 March
    s.run_until(SimTime{127, 3, 26, 8, 1});
    ASSERT_EQ(p.contracts.size(), 1u);
    int32_t contract_units = 0;
    p.for_each_material([&](int16_t, int16_t, const Material& m) {
        for (int16_t d = 0; d < kDaysInDailyArrays; ++d) contract_units += m.daily_value(DAILY_RECEIVED_CONTRACTS, d);
    });
    // Wednesdays 10, 17 and 24 March have arrived; 31 March is on its way.
    EXPECT_EQ(contract_units, 3 * 500);
    EXPECT_EQ(p.contracts[0].next_shipment, 4);
    EXPECT_EQ(p.loaded_shipments.size(), 1u);
    EXPECT_GT(s.company.finance.pending_count(), 0);
}

// Purchasing under MRP buys for what Production plans: the 16-hour variant releases by MRP,
// its dated material needs become the requirements (rebuilt on Mondays), and every order of
// the month is for a material with planned needs, since no safety stock asks for any.
TEST_F(PurchasingCompany, AMonthOfMrpOnTheSixteenHourVariantBuysForProductionsNeeds) {
    WiredSession s("TOLL16H.VKB");
    PurchasingModel& p = s.company.purchasing;
    ASSERT_EQ(s.company.production.release_policy(), RELEASE_MRP);
    p.policy = POLICY_MRP;
    p.apply_loaded_policy();
    EXPECT_EQ(p.colour_mode, 0);
    p.for_each_material([&](int16_t f, int16_t m, const Material&) { ASSERT_EQ(p.safety_stock[f][m], 0); });
    const std::vector<std::string> codes = p.material_codes();
    int32_t mornings_ordering = 0;
    int32_t orders_placed = 0;
    int32_t rebuilt_on_mondays = 0;
    int32_t mondays = 0;
    SimTime day = s.clock.CurrentTime();
    const SimTime end = s.clock.AddWorkingDays(day, 20);
    while (compare_dates(day, end) == 0) {
        std::vector<int16_t> on_order_before;
        p.for_each_material([&](int16_t f, int16_t m, const Material&) { on_order_before.push_back(p.on_order[f][m]); });
        const size_t orders_before = p.orders.size();
        // Marks what a rebuild clears.
        p.issued_since_build[0][0] = static_cast<int16_t>(p.issued_since_build[0][0] + 1);
        day = s.clock.AddWorkingDays(day, 1);
        s.run_until(day);
        s.run.Step(0);
        if (day_of_week(day) == 2) {
            ++mondays;
            if (p.issued_since_build[0][0] == 0) ++rebuilt_on_mondays;
            EXPECT_GT(p.requirements.count(), 0) << format_date(day, 0);
        }
        if (p.orders.size() > orders_before) ++mornings_ordering;
        size_t i = 0;
        p.for_each_material([&](int16_t f, int16_t m, const Material&) {
            if (p.on_order[f][m] > on_order_before[i]) {
                ++orders_placed;
                EXPECT_GT(p.mrp_requirements_total(f, m), 0) << codes[i] << " on " << format_date(day, 0);
            }
            ++i;
        });
        for (int16_t r = 0; r < p.requirements.count(); ++r) {
            const MRPRequirement* need = p.requirements.Get(r);
            EXPECT_GT(need->quantity, 0);
            EXPECT_NE(compare_dates(need->release_date, need->need_date), 2);  // released no later than needed
        }
    }
    std::printf("MRP month: %d orders on %d mornings, %d requirements now, shipping paid %d\n", orders_placed,
                mornings_ordering, static_cast<int>(p.requirements.count()), p.shipping_cost_total);
    EXPECT_GT(mornings_ordering, 0);
    EXPECT_GE(mondays, 3);
    EXPECT_EQ(rebuilt_on_mondays, mondays);
    EXPECT_GT(p.shipping_cost_total, 0);  // orders arrived within the month
}

// Saved after a few weeks with orders, a contract and loaded shipments, the session resumed in
// a second company holds the same and receives the same on the following days.
TEST_F(PurchasingCompany, ASavedSessionResumesItsPurchasing) {
    auto first = std::make_unique<WiredSession>("TOLLMERE.VKB");
    PurchasingModel& a = first->company.purchasing;
    a.add_package_contract(0, 0, {300, 200});
    first->run_until(SimTime{127, 3, 18, 8, 1});
    const std::string path = (std::filesystem::current_path() / "RESUMED.vkb").string();
    ASSERT_TRUE(first->view.SaveSession(path, false));

    auto second = std::make_unique<WiredSession>("TOLLMERE.VKB");
    EXPECT_EQ(second->view.LoadSession(path), "");
    PurchasingModel& b = second->company.purchasing;
    ASSERT_EQ(b.orders.size(), a.orders.size());
    ASSERT_FALSE(b.orders.empty());
    for (size_t i = 0; i < a.orders.size(); ++i)
        EXPECT_EQ(compare_dates(a.orders[i].arrival_date, b.orders[i].arrival_date), 1);
    ASSERT_EQ(b.contracts.size(), 1u);
    EXPECT_EQ(b.contracts[0].dates.size(), a.contracts[0].dates.size());
    EXPECT_EQ(b.contracts[0].next_shipment, a.contracts[0].next_shipment);
    EXPECT_EQ(b.loaded_shipments.size(), a.loaded_shipments.size());
    EXPECT_EQ(compare_dates(second->clock.CurrentTime(), first->clock.CurrentTime()), 1);

    // Every order open at the save arrives in both on its own date, and so do the contract's
    // shipments; later orders draw their lead times afresh in each.
    SimTime last_arrival = first->clock.CurrentTime();
    for (const PurchaseOrder& o : a.orders)
        if (compare_dates(o.arrival_date, last_arrival) == 2) last_arrival = o.arrival_date;
    const SimTime later = first->clock.AddWorkingDays(last_arrival, 1);
    const std::vector<PurchaseOrder> open = a.orders;
    first->run_until(later);
    second->run_until(later);
    for (const PurchasingModel* m : {&a, &b})
        for (const PurchaseOrder& o : open)
            for (const PurchaseOrder& still : m->orders)
                EXPECT_FALSE(compare_dates(still.order_date, o.order_date) == 1 && still.family == o.family &&
                             still.material == o.material && still.quantity == o.quantity);
    int32_t contract_units_a = 0, contract_units_b = 0;
    for (int16_t d = 0; d < kDaysInDailyArrays; ++d) {
        contract_units_a += a.material_at(0, 0)->daily_value(DAILY_RECEIVED_CONTRACTS, d);
        contract_units_b += b.material_at(0, 0)->daily_value(DAILY_RECEIVED_CONTRACTS, d);
    }
    EXPECT_EQ(contract_units_b, contract_units_a);
    EXPECT_EQ(b.contracts[0].next_shipment, a.contracts[0].next_shipment);
    EXPECT_EQ(b.loaded_shipments.size(), a.loaded_shipments.size());

    second->view.SwitchDepartment(CMD_PURCHASING);
    plat::testing::process_pending();
    const std::string png = (std::filesystem::temp_directory_path() / "vosk_purchasing_resumed.png").string();
    EXPECT_TRUE(plat::save_window_png(plat::get_parent(second->view.hwnd()), png.c_str()));
}

}  // namespace

namespace {

// The demo with its own policies and no trainee action, for a whole year: a raw material that
// has reached its order level is bought again at the next morning at the latest. With contracts
// and Production's planning the demo runs close to its order levels, so a material may run out
// for a few days while an order is on its way, never for weeks. The year's shipments by month,
// the stock-outs and the ending cash are printed.
TEST_F(PurchasingCompany, AYearOfTheDemoRunsOnItsOwn) {
    WiredSession s("TOLLMERE.VKB");
    WiredCompany& c = s.company;
    PurchasingModel& p = c.purchasing;
    const std::vector<std::string> materials = p.material_codes();
    std::vector<int32_t> days_at_zero(materials.size(), 0);
    std::vector<int32_t> run_at_zero(materials.size(), 0), longest_at_zero(materials.size(), 0);
    std::vector<int32_t> orders_placed(materials.size(), 0);
    std::vector<int32_t> mornings_below(materials.size(), 0);  // at or below the order level, nothing bought
    int32_t shipped = 0;
    int16_t month = s.clock.CurrentTime().month;
    SimTime day = s.clock.CurrentTime();
    const SimTime end{128, 3, 1, 8, 0};
    while (compare_dates(day, end) == 0) {
        std::vector<int16_t> on_order_before;
        p.for_each_material([&](int16_t f, int16_t m, const Material&) { on_order_before.push_back(p.on_order[f][m]); });
        day = s.clock.AddWorkingDays(day, 1);
        s.run_until(day);
        s.run.Step(0);
        size_t i = 0;
        p.for_each_material([&](int16_t f, int16_t m, const Material& material) {
            if (material.stock <= 0) ++days_at_zero[i];
            run_at_zero[i] = material.stock <= 0 ? run_at_zero[i] + 1 : 0;
            longest_at_zero[i] = std::max(longest_at_zero[i], run_at_zero[i]);
            const bool ordered = p.on_order[f][m] > on_order_before[i];
            if (ordered) ++orders_placed[i];
            const bool below = material.stock + p.on_order[f][m] <= material.order_level &&
                               material.order_level < material.max_level;
            mornings_below[i] = below && !ordered ? mornings_below[i] + 1 : 0;
            // Production may take units in the minute after Purchasing's morning; the next
            // morning buys.
            EXPECT_LT(mornings_below[i], 2) << materials[i] << " on " << format_date(day, 0);
            ++i;
        });
        if (day.month != month) {
            std::printf("  shipped in month %d:", month);
            month = day.month;
            c.marketing.for_each_active_product([&](int16_t f, int16_t pi, const MrkProduct& product) {
                shipped += product.last_month_units_shipped;
                std::printf(" %s %d", c.marketing.product_code(f, pi).c_str(), product.last_month_units_shipped);
            });
            std::printf("\n");
        }
    }
    std::printf("a year of the demo: %d units shipped, ending cash %d\n", shipped, c.finance.cash);
    size_t i = 0;
    p.for_each_material([&](int16_t f, int16_t m, const Material& material) {
        std::printf("  %s: %d orders, %d days at zero (at most %d in a row), %d units unsupplied, stock %d\n",
                    materials[i].c_str(), orders_placed[i], days_at_zero[i], longest_at_zero[i],
                    p.unsupplied_this_year[f][m] + p.unsupplied_last_year[f][m], material.stock);
        // Out for a few days at a time, never for weeks, also once the new product D3 is
        // accepted in May and draws on the same materials.
        EXPECT_LE(longest_at_zero[i], 5) << materials[i];
        EXPECT_LE(days_at_zero[i], 20) << materials[i];
        ++i;
    });
    EXPECT_GT(shipped, 0);
}

}  // namespace
