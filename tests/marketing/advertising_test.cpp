// Campaigns and promotions as tables of months: what the order rate is after each month step,
// what each month end charges, and what stays when they end.
#include <gtest/gtest.h>

#include <vector>

#include "model_fixture.h"

namespace {

using scenario::record;
using scenario::topics;

class Advertising : public MarketingTest {
protected:
    void SetUp() override {
        // "General", a campaign of the new product A3 (not in the company yet), then A1's,
        // named in small letters.
        company.sections["MARKET_ADVERTISING"] = topics({
            record({"3"}),
            record({"General", "30", "15000", "4"}) + record({"5", "7", "8", "9"}),
            record({"A3", "40", "500", "1"}) + record({"50"}),
            record({"a1", "40", "1000", "2"}) + record({"10", "25"}),
        });
        load();
        for (int16_t f = 0; f < model->family_count; ++f)
            for (int16_t p = 0; p < model->families[f].product_count; ++p) product(f, p).order_rate = 100.0f * (f + p + 1);
    }
    // The month step's campaign part, then the month-end charge as Finance's close takes it.
    int32_t month() {
        model->run_advertising();
        return model->accrue_advertising();
    }
    float rate(int16_t f, int16_t p) { return product(f, p).order_rate; }
};

TEST_F(Advertising, AProductCampaignRunsItsMonthsAndLeavesItsCarryOver) {
    model->set_campaign(2, 1, 2);
    EXPECT_FLOAT_EQ(rate(0, 0), 100.0f);  // starts at the next month step
    const struct {
        float a1, a2;
        int32_t charged;
    } months[] = {{125.0f, 200.0f, 2000}, {125.0f, 200.0f, 2000}, {110.0f, 200.0f, 0}, {110.0f, 200.0f, 0}};
    int m = 0;
    for (const auto& expected : months) {
        SCOPED_TRACE(++m);
        EXPECT_EQ(month(), expected.charged);
        EXPECT_FLOAT_EQ(rate(0, 0), expected.a1);
        EXPECT_FLOAT_EQ(rate(0, 1), expected.a2);
    }
    EXPECT_EQ(model->campaigns[2].total_cost, 4000);
    EXPECT_EQ(model->campaigns[2].active, 0);
}

TEST_F(Advertising, TheGeneralCampaignMovesEveryProduct) {
    model->set_campaign(0, 0, 1);
    EXPECT_EQ(month(), 15000);
    EXPECT_FLOAT_EQ(rate(0, 0), 105.0f);
    EXPECT_FLOAT_EQ(rate(0, 1), 210.0f);
    EXPECT_FLOAT_EQ(rate(1, 0), 210.0f);
    EXPECT_EQ(month(), 0);
    // 30 % of the 5 % effect stays.
    EXPECT_FLOAT_EQ(rate(0, 0), 101.5f);
    EXPECT_FLOAT_EQ(rate(1, 0), 203.0f);
}

TEST_F(Advertising, RestoringRatesWithAndWithoutTheFlag) {
    const struct {
        bool restore;
        float a1;
    } cases[] = {{true, 100.0f}, {false, 110.0f}};
    for (const auto& c : cases) {
        SetUp();
        model->set_campaign(2, 1, 3);
        month();
        ASSERT_FLOAT_EQ(rate(0, 0), 125.0f);
        model->restore_campaign_rates(2, c.restore);
        EXPECT_FLOAT_EQ(rate(0, 0), c.a1) << c.restore;
    }
}

TEST_F(Advertising, ChangingARunningCampaignTakesEffectAtOnce) {
    model->set_campaign(2, 1, 3);
    month();
    model->set_campaign(2, 0, 2);  // the dialog's change: kept rates back, the new level now
    EXPECT_FLOAT_EQ(rate(0, 0), 110.0f);
    EXPECT_EQ(model->campaigns[2].active, 1);
    EXPECT_EQ(model->campaigns[2].months_left, 2);
    EXPECT_EQ(model->accrue_advertising(), 1000);
    month();
    EXPECT_FLOAT_EQ(rate(0, 0), 110.0f);
    month();
    EXPECT_FLOAT_EQ(rate(0, 0), 104.0f);
}

// Another demand change during a campaign scales the kept rate, so the end keeps it; the
// campaign is found by its name, not by its place, while a new product is still to come.
TEST_F(Advertising, OtherDemandChangesLastThroughACampaignsEnd) {
    model->set_campaign(2, 1, 1);
    model->set_campaign(1, 0, 1);  // the new product's: it moves nothing
    month();
    ASSERT_FLOAT_EQ(rate(0, 0), 125.0f);
    product(0, 0).order_rate *= 0.8f;
    model->scale_campaign_factor(0, 0, 0.8f);
    EXPECT_FLOAT_EQ(model->campaigns[2].base_rates[0][0], 80.0f);
    EXPECT_FLOAT_EQ(model->campaigns[1].base_rates[0][0], 0.0f);
    month();
    EXPECT_FLOAT_EQ(rate(0, 0), 88.0f);
    EXPECT_FLOAT_EQ(rate(0, 1), 200.0f);
}

TEST_F(Advertising, SpendPerUnitSold) {
    for (float& u : product(0, 0).units_series) u = 50.0f;
    for (float& u : product(1, 0).units_series) u = 0.0f;
    EXPECT_FLOAT_EQ(model->get_advertising_effect(0, 0), 0.0f);
    model->set_campaign(0, 1, 2);
    model->set_campaign(2, 0, 2);
    month();
    // General: 2 x 15000 / 50; A1's own: 1 x 1000 / 50.
    EXPECT_FLOAT_EQ(model->get_advertising_effect(0, 0), 600.0f + 20.0f);
    EXPECT_FLOAT_EQ(model->get_advertising_effect(1, 0), 0.0f);  // no units in twelve months
}

class Promotions : public MarketingTest {
protected:
    void SetUp() override {
        load();
        MrkProduct& a1 = product(0, 0);
        a1.order_rate = 100.0f;
        a1.price = 260;
        a1.promotion_cost = 4000;
        const int16_t row[4] = {120, 110, 105, 2};
        for (int16_t i = 0; i < 4; ++i) a1.promotion_table[1][i] = row[i];
    }
};

TEST_F(Promotions, FourMonthsFromTheRequest) {
    ASSERT_EQ(model->request_promotion(0, 0, 2), 1);
    EXPECT_EQ(model->request_promotion(0, 0, 1), 0);  // one at a time
    const struct {
        float rate;
        int16_t price, state;
    } months[] = {{120.0f, 208, 2}, {110.0f, 260, 3}, {105.0f, 260, 4}, {102.0f, 260, 0}, {102.0f, 260, 0}};
    int m = 0;
    for (const auto& expected : months) {
        SCOPED_TRACE(++m);
        model->run_promotions();
        EXPECT_FLOAT_EQ(product(0, 0).order_rate, expected.rate);
        EXPECT_EQ(product(0, 0).price, expected.price);
        EXPECT_EQ(product(0, 0).promotion_state, expected.state);
    }
    // Paid once, at once, into both promotion figures.
    ASSERT_EQ(finance.posts.size(), 1u);
    EXPECT_EQ(finance.posts[0].amount, -4000);
    EXPECT_EQ(finance.posts[0].deferred, 0);
    EXPECT_EQ(finance.promotion, 4000);
}

TEST_F(Promotions, ChangesInBetweenAreKept) {
    model->request_promotion(0, 0, 2);
    model->run_promotions();
    product(0, 0).order_rate *= 2.0f;  // a price effect between the steps
    model->run_promotions();
    EXPECT_FLOAT_EQ(product(0, 0).order_rate, 220.0f);
    model->run_promotions();
    model->run_promotions();
    EXPECT_FLOAT_EQ(product(0, 0).order_rate, 204.0f);
}

TEST_F(Promotions, ARequestOutOfRangeIsRefused) {
    for (int16_t row : {0, 6}) EXPECT_EQ(model->request_promotion(0, 0, row), 0) << row;
    EXPECT_EQ(model->request_promotion(3, 0, 1), 0);
    product(0, 1).withdrawn = 1;
    EXPECT_EQ(model->request_promotion(0, 1, 1), 0);
}

}  // namespace
