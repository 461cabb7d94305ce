// The departments joined through the wiring on the demo company: each adapter reaches the
// model it stands for, and calls that cross two departments arrive where they should.
#include <gtest/gtest.h>

#include "shell_fixture.h"
#include "wired_session.h"

namespace {

// Loads the demo company anew for each test, so a test may change stock, orders or policy without
// affecting the next. The tests act through the links and then check the department models
// directly, or the other way round.
class DemoSession : public ShellFixture {
protected:
    void SetUp() override {
        // The shell fixture is set up before the session and torn down after it, so the session
        // exists only while the fixture's surroundings do.
        ShellFixture::SetUp();
        m_session = std::make_unique<WiredSession>("TOLLMERE.VKB");
    }
    void TearDown() override {
        m_session.reset();
        ShellFixture::TearDown();
    }
    WiredSession& s() { return *m_session; }
    WiredCompany& c() { return m_session->company; }

    // The indices come back by reference because ASSERT macros need a function returning void. A
    // failure leaves this helper only; the calling test is marked failed but carries on.
    void product(const char* code, int16_t& family, int16_t& index) {
        ASSERT_TRUE(c().links.marketing_for_production.find_product(code, family, index)) << code;
    }
    void material(const char* code, int16_t& family, int16_t& index) {
        // Success is judged by the index alone: a code that was found leaves it at 0 or above.
        c().links.purchasing_for_production.find_material(code, family, index);
        ASSERT_GE(index, 0) << code;
    }
    // Position of a material in Purchasing's order, families first.
    size_t ordinal(int16_t family, int16_t material) {
        // Adds the sizes of all earlier families to the position within its own. With families of
        // 4 and 3 materials, material 1 of family 2 is at 1 + 4 + 3 = 8.
        size_t n = static_cast<size_t>(material);
        for (int16_t f = 0; f < family; ++f) n += static_cast<size_t>(c().purchasing.families[f].material_count);
        return n;
    }

    std::unique_ptr<WiredSession> m_session;
};

TEST_F(DemoSession, ProductionsViewOfMarketingIsMarketingsStock) {
    // Takes every code to its indices and back again, so a family or product mix-up in either
    // direction shows, even where two stocks happen to be equal.
    for (const std::string& code : c().marketing.product_codes()) {
        int16_t f = -1, p = -1;
        ASSERT_TRUE(c().links.marketing_for_production.find_product(code, f, p)) << code;
        EXPECT_EQ(c().links.marketing_for_production.product_code(f, p), code);
        EXPECT_EQ(c().links.marketing_for_production.stock(f, p), c().marketing.get_stock(f, p)) << code;
        EXPECT_EQ(c().links.marketing_for_purchasing.finished_stock(f, p), c().marketing.get_stock(f, p)) << code;
    }
    // Starting from 0 proves that a failed search writes -1 itself and does not leave the caller's
    // values.
    int16_t f = 0, p = 0;
    EXPECT_FALSE(c().links.marketing_for_production.find_product("Q9", f, p));
    EXPECT_EQ(f, -1);
    EXPECT_EQ(p, -1);
    // family_count is one past the last family, and such an index must give an empty code.
    EXPECT_EQ(c().links.marketing_for_production.product_code(c().marketing.family_count, 0), "");
}

TEST_F(DemoSession, DeliveredUnitsJoinMarketingsStock) {
    int16_t f = -1, p = -1;
    product("G1", f, p);
    const int16_t before = c().marketing.get_stock(f, p);
    c().links.marketing_for_production.move_finished_units(f, p, 7);
    EXPECT_EQ(c().marketing.get_stock(f, p), before + 7);
}

TEST_F(DemoSession, AnIssueLeavesPurchasingsStoreAndReachesFinancesFigures) {
    int16_t f = -1, m = -1;
    material("MT", f, m);
    const int16_t stock = c().purchasing.get_material_stock(f, m);
    // The total may already hold earlier consumption, so the test compares the increase and not
    // the total.
    const int32_t consumed = c().finance.raw_materials_consumed_total;
    c().links.purchasing_for_production.move_stock(f, m, -10, 1);
    EXPECT_EQ(c().links.purchasing_for_production.material_stock(f, m), stock - 10);
    // The cost of the ten units is cut to a whole number after multiplying, not before: an average
    // cost of 2.55 would add 25, not 20.
    EXPECT_EQ(c().finance.raw_materials_consumed_total - consumed,
              static_cast<int32_t>(10 * c().purchasing.material_average_cost(f, m)));
    // Without this, a material with an average cost of 0 would satisfy the equality above with
    // nothing posted.
    EXPECT_GT(c().finance.raw_materials_consumed_total, consumed);
}

TEST_F(DemoSession, MarketingsOrdersReachProductionAndFinanceSeesTheirProcess) {
    int16_t f = -1, p = -1;
    product("D1", f, p);
    const int32_t before = c().links.production_for_marketing.get_quantity_in_process(f, p);
    c().links.production_for_marketing.add_order(f, p, 40, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
    // The order goes in through Marketing's link, and the same 40 units must then appear there, in
    // Finance's link and in the production model. The earlier quantity is added because the demo
    // may already have work in process.
    EXPECT_EQ(c().links.production_for_marketing.get_quantity_in_process(f, p), before + 40);
    EXPECT_EQ(c().links.production_for_finance.quantity_in_process(f, p), before + 40);
    EXPECT_EQ(c().production.get_quantity_in_process(f, p), before + 40);
}

// Tubes (MT) per unit: one per cut frame, two in each lantern cage (V1).
TEST_F(DemoSession, BothNeighboursCountTheMaterialUnitsOfTheStructure) {
    // The product W1 contains no tubes, so a structure without the material is covered as well.
    const std::pair<const char*, int32_t> cases[] = {{"D1", 1}, {"D2", 1}, {"G1", 2}, {"G2", 3}, {"W1", 0}};
    int16_t mf = -1, mt = -1;
    material("MT", mf, mt);
    for (const auto& [code, tubes] : cases) {
        int16_t f = -1, p = -1;
        product(code, f, p);
        EXPECT_EQ(c().links.production_for_purchasing.material_units_in_product(f, p, mf, mt), tubes) << code;
        // Purchasing's link answers for one material, while Marketing's returns a flat list in
        // Purchasing's order. ordinal() finds the entry to compare, and at() throws if the list is
        // too short.
        EXPECT_FLOAT_EQ(c().links.production_for_marketing.material_units_in_product(f, p).at(ordinal(mf, mt)),
                        static_cast<float>(tubes))
            << code;
    }
    int16_t f = -1, p = -1;
    product("G2", f, p);
    // A material index at the top of the range must count as 0 units in the product.
    EXPECT_EQ(c().links.production_for_purchasing.material_units_in_product(f, p, mf, kMaxMaterials - 1), 0);
}

// Marketing's list of every material comes from one walk; each entry must be the walk of its own.
TEST_F(DemoSession, MarketingsMaterialListAgreesWithEachMaterialsWalk) {
    for (int16_t f = 0; f < c().marketing.family_count; ++f) {
        for (int16_t p = 0; p < c().marketing.families[f].product_count; ++p) {
            const std::vector<float> units = c().links.production_for_marketing.material_units_in_product(f, p);
            // The list has an entry for every material, including those the product does not use;
            // otherwise positions could not be matched.
            ASSERT_EQ(units.size(), static_cast<size_t>(c().purchasing.material_count()));
            size_t n = 0;
            // The running index n pairs entries with materials, which works only while this walk
            // and the list use the same order.
            c().purchasing.for_each_material([&](int16_t mf, int16_t m, const Material&) {
                EXPECT_FLOAT_EQ(units[n++], material_units_in_product(c().production, c().purchasing, f, p, mf, m))
                    << f << "," << p << " material " << mf << "," << m;
            });
        }
    }
}

TEST_F(DemoSession, MarketingsMaterialQuestionsReachPurchasing) {
    EXPECT_EQ(c().links.purchasing_for_marketing.material_family_count(), c().purchasing.family_count);
    int16_t f = -1, m = -1;
    material("EK", f, m);
    EXPECT_EQ(c().links.purchasing_for_marketing.material_count(f), c().purchasing.families[f].material_count);
    // The family index one past the last is answered with 0 materials.
    EXPECT_EQ(c().links.purchasing_for_marketing.material_count(c().purchasing.family_count), 0);
    // This points at the model's own record, so the reduction made through the link shows up here:
    // 12 - 5 = 7.
    Material* held = c().purchasing.material_at(f, m);
    held->units_in_wip = 12;
    c().links.purchasing_for_marketing.reduce_in_process(f, m, 5);
    EXPECT_EQ(held->units_in_wip, 7);
    // The policy is changed after the links were made, so the link has to read it from the model
    // when asked.
    c().purchasing.policy = POLICY_MRP;
    EXPECT_TRUE(c().links.purchasing_for_marketing.is_mrp_policy());
}

TEST_F(DemoSession, FinanceClearsOnlyTheCampaignsYearField) {
    // One campaign is cleared and another must keep its cost, so at least two are needed.
    ASSERT_GE(c().marketing.campaign_count, 2);
    c().marketing.campaigns[0].total_cost = 900;
    c().marketing.campaigns[1].total_cost = 400;
    c().links.marketing_for_finance.clear_campaign_year_field(1);
    // One past the last campaign: the call must change nothing, and the 900 below must survive it.
    c().links.marketing_for_finance.clear_campaign_year_field(c().marketing.campaign_count);
    EXPECT_EQ(c().marketing.campaigns[0].total_cost, 900);
    EXPECT_EQ(c().marketing.campaigns[1].total_cost, 0);
    EXPECT_EQ(c().links.marketing_for_finance.campaign_count(), c().marketing.campaign_count);
}

// The finance view's two Marketing items open Marketing's own screens.
TEST_F(DemoSession, FinancesMarketingItemsOpenMarketingsScreens) {
    const std::pair<void (MarketingForFinance::*)(), const char*> cases[] = {
        {&MarketingForFinance::dlg_contracts_list, "dlg_contracts_list"},
        {&MarketingForFinance::dlg_financial_status, "dlg_financial_status"},
    };
    // Each call must open exactly one box, captioned with the screen's key. Clearing the boxes
    // first keeps the previous screen out of the count.
    for (const auto& [open, key] : cases) {
        plat::testing::clear_shown_message_boxes();
        (c().links.marketing_for_finance.*open)();
        ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u) << key;
        EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, key);
    }
}

// Finance reads Marketing's running and held contracts line by line, and its day's figures.
TEST_F(DemoSession, FinanceReadsMarketingsContractsAndDayFigures) {
    const MarketingForFinance& link = c().links.marketing_for_finance;
    const MarketingModel& m = c().marketing;
    // Collected customer by customer and contract by contract, the order in which
    // active_contracts() has to return them, since the ids are compared by position.
    std::vector<int16_t> running;
    for (int16_t cu = 0; cu < m.customer_count; ++cu)
        for (int16_t k = 0; k < m.customers[cu].contract_count; ++k)
            if (m.is_contract_active(cu, k)) running.push_back(m.customers[cu].contracts[k].id);
    const std::vector<FinanceContract> active = link.active_contracts();
    // With no running contract the loop would check nothing, and running.front() further down
    // would be undefined.
    ASSERT_FALSE(active.empty());
    ASSERT_EQ(active.size(), running.size());
    for (size_t i = 0; i < active.size(); ++i) {
        EXPECT_EQ(active[i].id, running[i]);
        int16_t cu = -1, k = -1;
        // Goes back from the id to the model's own contract, so name, lines and prices are
        // compared with their source.
        ASSERT_TRUE(m.find_contract_by_id(active[i].id, cu, k));
        const MrkContract& source = m.customers[cu].contracts[k];
        EXPECT_EQ(active[i].customer, m.customers[cu].name);
        ASSERT_EQ(active[i].lines.size(), static_cast<size_t>(source.line_count));
        EXPECT_EQ(active[i].lines[0].quantity, source.lines[0].quantity);
        EXPECT_EQ(active[i].lines[0].price, source.lines[0].line_price);
        EXPECT_FALSE(active[i].held);
    }
    // The hold list keeps ids, so a running contract's id is enough for held_contracts() to return
    // that contract.
    c().marketing.held_contract_ids = {running.front()};
    ASSERT_EQ(link.held_contracts().size(), 1u);
    EXPECT_EQ(link.held_contracts()[0].id, running.front());
    EXPECT_EQ(link.open_orders_value(), m.get_open_orders_value());
    EXPECT_EQ(link.today_throughput(), m.get_today_throughput());
    c().marketing.today_sales_value[0][0] = 120;
    c().marketing.today_sales_value[1][0] = 30;
    // The total has to span both first indices: 120 + 30 = 150. This also relies on the loaded
    // demo having no other sales for the day.
    EXPECT_EQ(link.today_sales_value(), 150);
    for (const std::string& code : m.product_codes()) {
        int16_t f = -1, p = -1;
        product(code.c_str(), f, p);
        EXPECT_FLOAT_EQ(link.get_advertising_effect(f, p), m.get_advertising_effect(f, p)) << code;
    }
}

TEST_F(DemoSession, TheClockLinkReadsTheCalendarAndTheRunsCounter) {
    // Ninety steps carry the clock into hour 9 but not into a new day, which the last check
    // confirms.
    for (int i = 0; i < 90; ++i) s().run.Step(0);
    EXPECT_EQ(c().links.clock_link.minute_counter(), s().run.MinuteCounter());
    EXPECT_EQ(compare_dates(c().links.clock_link.now(), s().clock.CurrentTime()), 1);
    EXPECT_EQ(c().links.clock_link.now().hour, 9);
    EXPECT_EQ(c().links.clock_link.shift_mode(), SHIFT_8_HOURS);
    EXPECT_FALSE(c().links.clock_link.is_new_day());
}

// Every month of a year: the first close instant is one the clock's close test holds at, and
// no earlier 15:00 of that month is.
TEST_F(DemoSession, FirstMonthEndCloseIsTheClocksFirstClose) {
    for (int16_t month = 1; month <= 12; ++month) {
        const SimTime close = c().links.clock_link.first_month_end_close(128, month);
        EXPECT_EQ(close.month, month);
        EXPECT_EQ(close.hour, 15);
        // The returned instant is put on the clock itself, so two separate calculations of the
        // month-end close must agree.
        s().clock.SetCurrentTime(close);
        EXPECT_TRUE(c().links.clock_link.is_month_end_close()) << month;
        // If the close falls on day 30, days 1 to 29 are tried at the same hour, and none may pass
        // as a close.
        for (int16_t day = 1; day < close.day; ++day) {
            s().clock.SetCurrentTime(SimTime{128, month, day, 15, 0});
            EXPECT_FALSE(c().links.clock_link.is_month_end_close()) << month << "/" << day;
        }
    }
}

TEST_F(DemoSession, HoldAndRunStateGoToTheSessionsRun) {
    // Set first so that StateBeforeHold() has a known state to return after the hold.
    s().run.SetRunState(RUN_RUN);
    c().links.shell_link.enter_hold(HOLD_PURCHASING);
    EXPECT_EQ(s().run.RunState(), RUN_HOLD);
    EXPECT_EQ(s().run.HoldOwner(), HOLD_PURCHASING);
    EXPECT_EQ(s().run.StateBeforeHold(), RUN_RUN);

    // Clears earlier boxes, so the empty check below covers just the change to the over state.
    plat::testing::clear_shown_message_boxes();
    c().links.shell_link.set_run_state(RUN_STATE_OVER);
    EXPECT_EQ(s().run.RunState(), RUN_OVER);
    // Finance tells the trainee itself; the run adds no box of its own.
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
}

TEST_F(DemoSession, MarketingsMonthlyRatioRollsIntoTheReputation) {
    // Adding a ratio shifts the history down by one: the second value becomes the first, and 0.5
    // takes the last place.
    const float second = s().reputation.history[1];
    c().links.shell_link.add_reputation_ratio(0.5f);
    EXPECT_FLOAT_EQ(s().reputation.history[ReputationHistory::kValues - 1], 0.5f);
    EXPECT_FLOAT_EQ(s().reputation.history[0], second);
    EXPECT_FLOAT_EQ(s().reputation.last_value, 0.5f);
    // The mean is stored as well as computed; the stored one must be refreshed after the shift, as
    // the percentage is taken from it.
    EXPECT_FLOAT_EQ(s().reputation.weighted_mean, s().reputation.WeightedMean());
    // Finance's profit graph reads the pane's percentage of the mean.
    EXPECT_FLOAT_EQ(c().links.shell_link.reputation_percent(), ReputationHistory::ToPercent(s().reputation.weighted_mean));
}

}  // namespace
