// Job-shop mode: the day's jobs, their sizes and price factors, the accept-orders policy's
// marks, and what reaches the open orders and Production.
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "plat/msgbox.h"

namespace {

using scenario::record;

// Starts a job shop with the two switches of its section and leaves A1 as the sole source of jobs,
// so counts, units and backlog can be compared with A1's figures alone.
class Jobshop : public MarketingTest {
protected:
    // A job shop whose only orders are A1's, a few a day.
    void start(const char* qty_switch, const char* fixed_price) {
        // The section and the shell's flag are both set before load(), which reads them. The order
        // rates are changed after it, since loading fills the products.
        company.sections["JOBSHOP"] = record({qty_switch, fixed_price});
        shell.jobshop = true;
        load();
        for (int16_t f = 0; f < model->family_count; ++f)
            for (int16_t p = 0; p < model->families[f].product_count; ++p) product(f, p).order_rate = 0;
        product(0, 0).order_rate = 2000.0f;
        // The job price tests build on this cost: with a list price of 260, the part a factor
        // scales is 260 - 100 = 160.
        production.material_cost = 100.0f;
        // Emptied last, so that box counts in the tests take in nothing shown before or during
        // loading.
        plat::testing::clear_shown_message_boxes();
    }
    // The review screen shows itself as a message box with this caption, so counting such boxes
    // gives how often it came up since start().
    int reviews() const {
        int n = 0;
        for (const auto& box : plat::testing::shown_message_boxes()) n += box.caption == "js_dlg_open_orders";
        return n;
    }
    int16_t factor(int16_t i) const { return model->get_jobshop_order_factor(i); }
};

TEST_F(Jobshop, WithoutTheQuantitySwitchEveryJobIsOneUnit) {
    start("0", "0");
    model->load_open_orders();
    const int16_t jobs = model->jobshop_orders.count();
    ASSERT_GT(jobs, 0);
    for (int16_t i = 0; i < jobs; ++i) EXPECT_EQ(model->jobshop_orders.Get(i)->units, 1);
    EXPECT_EQ(product(0, 0).num_units_ordered, jobs);
    EXPECT_EQ(model->jobshop_factors.count(), jobs);
    EXPECT_NE(product(0, 0).size_carry, 0.0f);
}

TEST_F(Jobshop, AFixedPriceAcceptsEveryJobAtTheListPrice) {
    start("1", "1");
    EXPECT_EQ(model->link_mode, MODE_MAKE_TO_ORDER);
    model->load_open_orders();
    const int16_t jobs = model->jobshop_orders.count();
    ASSERT_GT(jobs, 0);
    int32_t units = 0;
    for (int16_t i = 0; i < jobs; ++i) {
        // A stored factor also carries the decision: an accepted job has kJobshopAccepted added to
        // its factor, here 100, while an undecided one keeps the bare factor.
        EXPECT_EQ(factor(i), kJobshopAccepted + 100);
        EXPECT_EQ(model->jobshop_orders.Get(i)->order_price, 100 + (260 - 100));
        units += model->jobshop_orders.Get(i)->units;
    }
    EXPECT_EQ(model->open_orders.count(), jobs);
    EXPECT_EQ(product(0, 0).client_backlog, units);
    EXPECT_EQ(reviews(), 0);  // nothing left undecided
    model->jobshop_orders_to_production();
    ASSERT_EQ(production.orders.size(), static_cast<size_t>(jobs));
    EXPECT_EQ(production.orders[0].item_class, 2);
    EXPECT_EQ(production.orders[0].days, product(0, 0).qlt);
}

// Drawn factors and no policy: every job is an order, priced by its factor over the material
// cost, and the review screen comes up each day with jobs.
TEST_F(Jobshop, DrawnFactorsPriceEachJob) {
    start("1", "0");
    model->load_open_orders();
    const int16_t jobs = model->jobshop_orders.count();
    ASSERT_GT(jobs, 0);
    for (int16_t i = 0; i < jobs; ++i) {
        const int16_t f = factor(i);
        EXPECT_TRUE(f == 85 || f == 100 || f == 120) << f;
        // The factor scales the margin over the material cost, not the whole price. Factor 85
        // gives 100 + 136 = 236, 100 gives the list price of 260, and 120 gives 100 + 192 = 292.
        EXPECT_EQ(model->jobshop_orders.Get(i)->order_price, 100 + static_cast<int16_t>(160.0f * f / 100.0f));
    }
    EXPECT_EQ(model->open_orders.count(), jobs);
    EXPECT_EQ(reviews(), 1);
    // A second arrival adds one more review, so the screen comes up once per arrival and not once
    // per job.
    model->load_open_orders();
    EXPECT_EQ(reviews(), 2);
}

// The policy's windows: a job outside is dropped (0) with reject_unaccepted, else undecided.
TEST_F(Jobshop, ThePolicyMarksDropsOrLeavesJobsUndecided) {
    const struct {
        int16_t reject;
        int16_t expected_factor;
        bool ordered;
    } cases[] = {{1, 0, false}, {0, 100, true}};
    for (const auto& c : cases) {
        // Each case loads afresh, which restores the policy settings changed below and empties the
        // message boxes that reviews() counts.
        start("1", "1");
        // With a fixed price the factor is 100, and a factor test that is switched on with the
        // window 110 to 150 must refuse it. The setting has to change after start(), because
        // loading writes it.
        model->jobshop.any_factor = 0;
        model->jobshop.window_bounds[0] = 110;
        model->jobshop.window_bounds[1] = 150;
        model->jobshop.reject_unaccepted = c.reject;
        model->load_open_orders();
        ASSERT_GT(model->jobshop_orders.count(), 0);
        EXPECT_EQ(factor(0), c.expected_factor) << c.reject;
        EXPECT_EQ(model->open_orders.count() > 0, c.ordered) << c.reject;
        EXPECT_EQ(reviews(), c.reject ? 0 : 1) << c.reject;
        // An undecided job goes to Production as well; just the dropped one stays out.
        model->jobshop_orders_to_production();
        EXPECT_EQ(production.orders.empty(), !c.ordered) << c.reject;
        // Unaccepted units count only while the run is in Hold; the hold's kind stays set after
        // its decision, when they count no more.
        EXPECT_EQ(model->get_unaccepted_jobshop_units(0, 0), 0);
        model->hold_kind = HOLD_NEW_PRODUCT;
        shell.hold = true;
        EXPECT_EQ(model->get_unaccepted_jobshop_units(0, 0) > 0, !c.reject) << c.reject;
        shell.hold = false;
        EXPECT_EQ(model->get_unaccepted_jobshop_units(0, 0), 0) << c.reject;
        // Emptied so that the next case's check of Production sees its own orders alone.
        production.orders.clear();
    }
}

// The first two bounds limit the factor and the last two the units, both ends included: factor 90
// and units 2 and 5 pass, while 85, 111, 1 and 6 fail. A set any_ flag skips its window, which is
// why units of 99 pass in two cases. With both windows on, a job must fit both.
TEST_F(Jobshop, TheAcceptTestWindows) {
    start("1", "0");
    MrkJobshopSettings& s = model->jobshop;
    s.window_bounds[0] = 90;
    s.window_bounds[1] = 110;
    s.window_bounds[2] = 2;
    s.window_bounds[3] = 5;
    const struct {
        int16_t any_factor, any_qty, factor, units, accepted;
    } cases[] = {
        {1, 1, 10, 99, 1}, {0, 1, 85, 3, 0}, {0, 1, 90, 99, 1}, {0, 1, 111, 3, 0},
        {1, 0, 85, 1, 0},  {1, 0, 85, 5, 1}, {0, 0, 100, 6, 0}, {0, 0, 100, 2, 1},
    };
    for (const auto& c : cases) {
        s.any_factor = c.any_factor;
        s.any_qty = c.any_qty;
        EXPECT_EQ(model->accept_jobshop_order(c.factor, c.units), c.accepted) << c.factor << " " << c.units;
    }
}

TEST_F(Jobshop, TheScreensNotBuiltYetSayWhichTheyAre) {
    const struct {
        const char* fixed;
        const char* text;
        const char* caption;
    } cases[] = {{"1", "     Not available    ", "Accept orders"},
                 {"0", "Not implemented yet", "js_dlg_accept_orders_policy"}};
    for (const auto& c : cases) {
        // Each start() empties the shown boxes, so the single box checked below comes from the
        // call that follows it.
        start("1", c.fixed);
        model->js_dlg_accept_orders_policy();
        ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
        EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, c.text);
        EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, c.caption);
    }
}

}  // namespace
