// Demand tables and the effects that move the order rates: price and lead-time changes,
// delivery performance, seasonality and events, expected orders and priorities.
#include <gtest/gtest.h>

#include <cmath>

#include "../core/params_expect_stop.h"
#include "model_fixture.h"
#include "plat/msgbox.h"

namespace {

class DemandEffects : public MarketingTest {
protected:
    void SetUp() override { load(); }
    // Returns a reference, so a test can bend single points of a loaded table. An unknown name
    // throws and fails the test instead of changing some other table.
    MrkDemandTable& table(const char* name) {
        for (int16_t t = 0; t < model->demand_table_count; ++t)
            if (std::string(model->demand_tables[t].name) == name) return model->demand_tables[t];
        throw std::runtime_error(name);
    }
};

// Between points the value is linear: 10 lies halfway from 0 to 20, so it gives half of -25, or
// -12.5. Outside the range the end values hold, and NaN is answered with the first point's 30.
TEST_F(DemandEffects, GetDemandInterpolatesAndClamps) {
    const struct {
        float x, y;
    } cases[] = {
        {-30.0f, 30.0f}, {std::nanf(""), 30.0f}, {-20.0f, 30.0f}, {-10.0f, 15.0f},
        {0.0f, 0.0f},    {10.0f, -12.5f},        {20.0f, -25.0f}, {50.0f, -25.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(model->get_demand("PRICE", c.x), c.y) << c.x;
    // Clamping is a normal answer and raises no error box.
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
}

TEST_F(DemandEffects, UnorderedPointsAndMissingTables) {
    MrkDemandTable& t = table("PRICE");
    // Comparisons with NaN are false, so both intervals that end at this point stop matching.
    t.x_values[1] = std::nanf("");  // no interval holds 10 any more
    EXPECT_EQ(model->get_demand("PRICE", 10.0f), -99.0f);
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "bug in 'get_demand'");
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "Error");
    // An input that fits no interval gives a box and -99, but a missing table stops the program;
    // expect_stop catches that and hands back its box.
    Stop stop = expect_stop([&] { model->get_demand("SEASON", 1.0f); });
    EXPECT_EQ(stop.box.text, "Demand table SEASON not found - press ENTER to exit");
}

// Unlike get_demand, this lookup takes a point's value without interpolating: PRICE at -10 gives 0
// here, not 15. Past the last point the last value holds, with a beep for PRICE but not for DDP.
TEST_F(DemandEffects, DdpFactorForDdpAndForOtherTables) {
    const struct {
        const char* table;
        float x, percent;
        bool beeps;
    } cases[] = {
        {"DDP", -0.1f, 1.0f, false},  // the best performance keeps the first point's change
        {"DDP", 0.0f, 1.0f, false},   {"DDP", 0.1f, 1.0f, false},   {"DDP", 0.5f, -2.0f, false},
        {"DDP", 1.0f, -10.0f, false}, {"DDP", 3.0f, -10.0f, false},
        {"PRICE", -30.0f, 30.0f, false}, {"PRICE", -20.0f, 30.0f, false}, {"PRICE", -10.0f, 0.0f, false},
        {"PRICE", 20.0f, -25.0f, false}, {"PRICE", 25.0f, -25.0f, true},
    };
    for (const auto& c : cases) {
        float rate = 200.0f;
        // The beep counter keeps running across cases, so only the difference is compared.
        const int beeps = plat::testing::beep_count();
        model->get_ddp_factor(c.table, c.x, rate);
        // The rate is changed in place by a percentage of itself: at -10 a rate of 200 becomes
        // 180.
        EXPECT_EQ(rate, 200.0f + 200.0f * c.percent / 100.0f) << c.table << ' ' << c.x;
        EXPECT_EQ(plat::testing::beep_count() - beeps, c.beeps ? 1 : 0) << c.table << ' ' << c.x;
    }
}

TEST_F(DemandEffects, PriceChangesScaleRateFixedDemandAlike) {
    MrkProduct& p = product(0, 0);
    // With a reference of 100, a price's distance from it is also its percentage: 110 is +10 %.
    p.ref_price = 100;
    const struct {
        int16_t from, to;
        float factor;
    } cases[] = {
        {100, 110, 0.875f},
        {110, 100, 1.0f / 0.875f},
        {130, 140, 1.0f},  // both beyond the last point
        {100, 100, 1.0f},
    };
    for (const auto& c : cases) {
        p.order_rate = 400.0f;
        model->fixed_demand[0][0] = 80.0f;
        // The rate is multiplied by the new price's demand factor over the old one's. From 100 to
        // 110 that is 0.875 / 1, so 400 becomes 350; from 130 to 140 both clamp to 0.75 and cancel
        // out.
        model->apply_price_change(0, 0, c.from, c.to);
        // Repeats the calculation in float, step by step, so that the rate can be compared
        // exactly; the rounded factors in the table need EXPECT_FLOAT_EQ.
        const float c_old = (model->get_demand("PRICE", (c.from - 100.0f) / 100.0f * 100.0f) + 100.0f) / 100.0f;
        const float d = (model->get_demand("PRICE", (c.to - 100.0f) / 100.0f * 100.0f) + 100.0f) / 100.0f / c_old;
        EXPECT_EQ(p.order_rate, c.from == c.to ? 400.0f : 400.0f * d) << c.from << "->" << c.to;
        EXPECT_FLOAT_EQ(p.order_rate, 400.0f * c.factor) << c.from << "->" << c.to;
        EXPECT_FLOAT_EQ(model->fixed_demand[0][0], 80.0f * c.factor) << c.from << "->" << c.to;
    }
    // A first change of -100 % leaves no demand to compare with: the change is ignored.
    table("PRICE").y_values[0] = -100.0f;
    p.order_rate = 400.0f;
    // 70 is 30 % below the reference and clamps to the first point, now -100 %. The old factor
    // would be 0, and dividing by it has no meaning.
    model->apply_price_change(0, 0, 70, 100);
    EXPECT_EQ(p.order_rate, 400.0f);
}

TEST_F(DemandEffects, LeadTimeChangesAgainstAReferenceOfAtLeastOne) {
    MrkProduct& p = product(0, 0);
    p.ref_qlt = 0;  // counts as 1: from 1 to 2 is +100 %
    p.order_rate = 500.0f;
    model->apply_qlt_change(0, 0, 1, 2);
    // The old lead equals the reference and has factor 1, so the new lead's -18 % applies in full.
    EXPECT_FLOAT_EQ(p.order_rate, 500.0f * 0.82f);
    p.ref_qlt = 4;
    p.order_rate = 500.0f;
    model->apply_qlt_change(0, 0, 4, 6);  // +50 %: -9 %
    EXPECT_FLOAT_EQ(p.order_rate, 500.0f * 0.91f);
}

TEST_F(DemandEffects, MonthlyFactorsCompoundAndOnlyThisMonthsEventsCount) {
    RecordingDisplay display;
    model->set_display(&display);
    // The seasonality array starts with January at 0, while SimTime counts months from 1; index 4
    // and month 5 are both May.
    model->families[0].seasonality[4] = 110.0f;  // May
    product(0, 0).order_rate = 100.0f;
    product(0, 1).order_rate = 100.0f;
    product(1, 0).order_rate = 100.0f;
    clock.date = SimTime{127, 5, 3, 8, 0};
    model->apply_monthly_demand_factors();
    // The second call works on the already changed rate: 100 * 1.1 * 1.1 = 121.
    model->apply_monthly_demand_factors();
    EXPECT_FLOAT_EQ(product(0, 0).order_rate, 121.0f);
    EXPECT_FLOAT_EQ(product(0, 1).order_rate, 121.0f);                  // its event is September 1995's
    EXPECT_FLOAT_EQ(product(1, 0).order_rate, 100.0f * 1.25f * 1.25f);  // the May 2027 event on B1
    // The demand cell is redrawn once per call, hence two entries.
    EXPECT_EQ(std::count(display.cells.begin(), display.cells.end(), RecordingDisplay::Cell{1, 0, CELL_DEMAND}), 2);
    clock.date = SimTime{127, 6, 1, 8, 0};
    // Reset so that June starts from a known rate; the May event must no longer move it.
    product(1, 0).order_rate = 100.0f;
    model->apply_monthly_demand_factors();
    EXPECT_FLOAT_EQ(product(1, 0).order_rate, 100.0f);
}

TEST_F(DemandEffects, TheMonthRollScalesByDeliveryPerformance) {
    MrkProduct& p = product(0, 0);
    p.order_rate = 300.0f;
    model->fixed_demand[0][0] = 50.0f;
    // With every month at 0.5 the average stays 0.5, whichever month drops out of the history.
    for (float& r : p.ddp_history) r = 0.5f;
    p.month_sales_value = 1000;
    p.month_late_value = 500;  // the new month's ratio is 0.5 as well
    model->roll_delivery_performance();
    EXPECT_FLOAT_EQ(p.ddp_measure, 0.5f);
    // A measure of 0.5 reads -2 % from the DDP table, so 300 becomes 294 and the fixed demand 50
    // becomes 49.
    EXPECT_FLOAT_EQ(p.order_rate, 300.0f * 0.98f);
    EXPECT_FLOAT_EQ(model->fixed_demand[0][0], 50.0f * 0.98f);
}

// Part of a month is days times the daily rate: 10 * 2 = 20. Make to order drops the lead, (10 -
// 3) * 2 = 14, unless contracts are planned, and never goes below 0. Whole months drop the lead
// once, even for stock: 44 - 6 = 38 and 88 - 6 = 82.
TEST_F(DemandEffects, ExpectedOrdersByModeAndMonthByMonth) {
    MrkProduct& p = product(0, 0);
    p.smoothed_demand = 44;  // 2 a day over 22 working days
    p.qlt = 3;
    const struct {
        const char* name;
        int16_t mode, planned_days, days;
        float expected;
    } cases[] = {
        {"a part of a month", MODE_MAKE_TO_STOCK, 0, 10, 20.0f},
        {"make to order leaves out the lead", MODE_MAKE_TO_ORDER, 0, 10, 14.0f},
        {"make to order with planned contracts", MODE_MAKE_TO_ORDER, 5, 10, 20.0f},
        {"a lead longer than the window", MODE_MAKE_TO_ORDER, 0, 2, 0.0f},
        // Whole months are rebuilt month by month, the lead's first days left out.
        {"one month", MODE_MAKE_TO_STOCK, 0, 22, 38.0f},
        {"two months", MODE_MAKE_TO_STOCK, 0, 44, 82.0f},
    };
    for (const auto& c : cases) {
        model->link_mode = c.mode;
        model->planned_contract_days = c.planned_days;
        EXPECT_FLOAT_EQ(model->get_expected_orders(0, 0, c.days), c.expected) << c.name;
    }
    // With seasons the months follow the family's seasonality from the current month.
    model->link_mode = MODE_MAKE_TO_STOCK;
    model->planned_contract_days = 0;
    model->families[0].seasonality[2] = 150.0f;  // March
    // Without a lead the result shows the season's effect alone.
    p.qlt = 0;
    // t0 = 1 (no month passed), March: A = 1.5, (1 + 1.5) / 2 = 1.25 of 44.
    EXPECT_FLOAT_EQ(model->get_expected_orders(0, 0, 22), 44.0f * 1.25f);
}

// A product whose export line is open expects the export market's orders as well: its smoothed
// demand over the same days once more, in whole units. A line not yet open adds nothing.
TEST_F(DemandEffects, AnOpenExportLineAddsItsShareToTheExpectedOrders) {
    MrkProduct& p = product(0, 0);
    // A reference to the model's own line, so setting line_state below is what the next call sees.
    MrkExportLine& line = *model->export_line(0, 0);
    p.qlt = 3;
    model->planned_contract_days = 0;
    // The export share follows the days but is cut to whole units: 10 / 22 * 10 is 4.54, so 4 is
    // added. In the whole month case the lead shortens only the home part, 38, while the export
    // part stays at 44.
    const struct {
        const char* name;
        int16_t mode, smoothed, days, line_state;
        float expected;
    } cases[] = {
        {"22 a month, 10 days ahead", MODE_MAKE_TO_STOCK, 22, 10, EXPORT_ACTIVE, 10.0f + 10.0f},
        {"a line not yet open", MODE_MAKE_TO_STOCK, 22, 10, EXPORT_SHIPPED, 10.0f},
        {"a line only defined", MODE_MAKE_TO_STOCK, 22, 10, EXPORT_DEFINED, 10.0f},
        {"make to order: the days after the lead", MODE_MAKE_TO_ORDER, 22, 10, EXPORT_ACTIVE, 7.0f + 7.0f},
        {"a whole month", MODE_MAKE_TO_STOCK, 44, 22, EXPORT_ACTIVE, 38.0f + 44.0f},
        {"the export share in whole units", MODE_MAKE_TO_STOCK, 10, 10, EXPORT_ACTIVE, 10.0f / 22.0f * 10.0f + 4.0f},
    };
    for (const auto& c : cases) {
        model->link_mode = c.mode;
        p.smoothed_demand = c.smoothed;
        line.line_state = c.line_state;
        EXPECT_FLOAT_EQ(model->get_expected_orders(0, 0, c.days), c.expected) << c.name;
    }
}

// The second argument is the last month included, counted from 0, so -1 is an empty product of 1.
// Index 2 gives 0.5 * 2 * 1.1 = 1.1, and index 12 multiplies January in a second time.
TEST_F(DemandEffects, SeasonalityProduct) {
    float* s = model->families[1].seasonality;
    s[0] = 50.0f;
    s[1] = 200.0f;
    s[2] = 110.0f;
    EXPECT_FLOAT_EQ(model->get_seasonality_product(1, -1), 1.0f);
    EXPECT_FLOAT_EQ(model->get_seasonality_product(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(model->get_seasonality_product(1, 2), 1.1f);
    EXPECT_FLOAT_EQ(model->get_seasonality_product(1, 12), 1.1f * 0.5f);  // round the year again
}

TEST_F(DemandEffects, Priorities) {
    MrkProduct& p = product(0, 0);
    model->link_mode = MODE_MAKE_TO_ORDER;
    p.qlt = 5;
    add_order(0, 0, 8, 0);  // due in 4 working days
    add_order(0, 0, 3, 6);  // due 2 working days ago
    EXPECT_TRUE(model->get_priorities(0, 0).empty());  // not in the red
    // Orders get a priority only once the product is in the red. It is the working days left over
    // the red time: 4 / 2 = 2, and -2 / 2 = -1 for the late order.
    p.mto_red = 1;
    p.mto_red_time = 2;
    auto entries = model->get_priorities(0, 0);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].units, 8);
    EXPECT_FLOAT_EQ(entries[0].priority, 2.0f);
    EXPECT_FLOAT_EQ(entries[1].priority, -1.0f);
    p.mto_red_time = 0;
    // A red time of 0 cannot be divided by, so a large fixed value is given instead.
    EXPECT_FLOAT_EQ(model->get_priorities(0, 0)[0].priority, 100000.0f);
    model->link_mode = MODE_MAKE_TO_STOCK;
    p.red_level = 50;
    p.colour_state = STATE_RED;
    set_lots(0, 0, {20});
    entries = model->get_priorities(0, 0);
    ASSERT_EQ(entries.size(), 1u);
    // For stock there is one entry for the whole shortage, the red level less the stock: 50 - 20 =
    // 30.
    EXPECT_EQ(entries[0].units, 30);
    EXPECT_FLOAT_EQ(entries[0].priority, (20.0f - 11.0f) / 50.0f);
    Stop stop = expect_stop([&] { model->get_priorities(-1, 0); });
    EXPECT_EQ(stop.box.text, "invalid priority params - press ENTER");
}

}  // namespace
