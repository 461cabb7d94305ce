// New products: proposed from their date until decided, shown in place, declined for good,
// accepted and charged once, held and asked again without a second placement, and launched
// one a day before the orders arrive.
#include <gtest/gtest.h>

#include "core/scaling.h"
#include "model_fixture.h"

namespace {

using scenario::record;
using scenario::topics;

SimTime on(int16_t day, int16_t month) { return SimTime{127, month, day, 8, 0}; }

class NewProducts : public MarketingTest {
protected:
    void SetUp() override {
        // A second new product, for family B, proposed the same day.
        company.sections["MARKET_NEW_PRODUCTS"] = topics({
            record({"2"}),
            record({"A", "3", "030527", "3", "200", "100", "40", "60", "245", "480", "10", "0", "60000", "4800"}) +
                record({"B", "4", "030527", "4", "150", "80", "30", "40", "300", "300", "8", "0", "25000", "2400"}),
        });
        clock.date = on(30, 4);
        load();
        model->real_new_products = true;
        model->set_display(&display);
        production.material_cost = 71.6f;
    }
    void answer(std::initializer_list<int16_t> answers) { model->new_product_answers = answers; }
    int dialogs() const {
        int n = 0;
        for (const std::string& c : model->calls) n += c.rfind("launch_new_product_dialog", 0) == 0;
        return n;
    }
    RecordingDisplay display;
};

TEST_F(NewProducts, ProposedFromItsDateUntilDecided) {
    EXPECT_EQ(model->introduce_new_products(), 1);
    EXPECT_EQ(dialogs(), 0);
    clock.date = on(3, 5);
    answer({NEW_PRODUCT_DECLINE, NEW_PRODUCT_DECLINE});
    EXPECT_EQ(model->introduce_new_products(), 1);
    EXPECT_EQ(dialogs(), 2);
    ASSERT_FALSE(model->calls.empty());
    EXPECT_EQ(model->calls.back(), "launch_new_product_dialog B4");
    clock.date = on(4, 5);
    model->introduce_new_products();
    EXPECT_EQ(dialogs(), 2);  // never again
}

TEST_F(NewProducts, AcceptingPlacesTheProductAndChargesItOnce) {
    clock.date = on(3, 5);
    model->chosen_launch = on(10, 5);
    answer({NEW_PRODUCT_ACCEPT, NEW_PRODUCT_DECLINE});
    ASSERT_EQ(model->introduce_new_products(), 1);
    ASSERT_EQ(model->families[0].product_count, 3);
    const MrkProduct& p = product(0, 2);
    EXPECT_EQ(p.letter, '3');
    EXPECT_EQ(p.code, 200);
    EXPECT_EQ(p.box_x, product(0, 1).box_x + scale_x(120) + scale_x(30));
    EXPECT_EQ(p.box_y, product(0, 1).box_y);
    EXPECT_EQ(p.material_cost, 71);
    ASSERT_TRUE(p.inventory_list);
    EXPECT_EQ(p.inventory_list->count(), 0);
    EXPECT_EQ(p.supply_days_length, product(0, 0).supply_days_length);
    const MrkNewProduct& n = model->new_products[0];
    EXPECT_EQ(n.slot, 2);
    EXPECT_EQ(n.decided, 1);
    EXPECT_EQ(n.launch_pending, 1);
    EXPECT_EQ(n.launch_date, on(10, 5));
    EXPECT_EQ(model->hold_kind, HOLD_NONE);
    // Shown, taken out, placed for good; B4 shown and taken out.
    using S = FakeProduction::Slot;
    EXPECT_EQ(production.introduced, (std::vector<S>{{0, 2}, {0, 2}, {1, 1}}));
    EXPECT_EQ(production.removed, (std::vector<S>{{0, 2}, {1, 1}}));
    ASSERT_EQ(finance.posts.size(), 1u);
    EXPECT_EQ(finance.posts[0].amount, -60000);
    EXPECT_EQ(finance.posts[0].deferred, 0);
    EXPECT_EQ(finance.marketing_expense_year, 60000);
    EXPECT_EQ(finance.expenses_paid_total, 60000);
    EXPECT_EQ(finance.marketing_expense_total, 0);
    EXPECT_GE(display.whole_redraws, 2);
}

TEST_F(NewProducts, DecliningLeavesTheFamilyAsItWas) {
    clock.date = on(3, 5);
    answer({NEW_PRODUCT_DECLINE, NEW_PRODUCT_DECLINE});
    model->introduce_new_products();
    EXPECT_EQ(model->families[0].product_count, 2);
    EXPECT_EQ(model->families[1].product_count, 1);
    EXPECT_FALSE(model->families[0].products[2].inventory_list);
    EXPECT_EQ(model->families[0].products[2].letter, 0);
    EXPECT_EQ(model->new_products[0].slot, NEW_PRODUCT_NOT_PLACED);
    EXPECT_TRUE(finance.posts.empty());
}

// Hold keeps the product in place; Restore hold asks again without placing it twice, and the
// day goes on with the decision's kind.
TEST_F(NewProducts, HoldThenRestoreAsksAgain) {
    clock.date = on(3, 5);
    answer({NEW_PRODUCT_HOLD});
    EXPECT_EQ(model->introduce_new_products(), 0);
    EXPECT_EQ(model->hold_kind, HOLD_NEW_PRODUCT);
    EXPECT_EQ(shell.holds, (std::vector<int16_t>{1}));
    EXPECT_EQ(model->families[0].product_count, 3);
    answer({NEW_PRODUCT_ACCEPT, NEW_PRODUCT_DECLINE});
    model->ResumeFromHold();
    EXPECT_EQ(model->families[0].product_count, 3);
    EXPECT_EQ(model->families[1].product_count, 1);
    EXPECT_EQ(production.introduced.size(), 3u);  // A3 shown once and placed, B4 shown
    EXPECT_EQ(shell.steps, (std::vector<int16_t>{HOLD_NEW_PRODUCT}));
    EXPECT_EQ(model->hold_kind, HOLD_NONE);
    EXPECT_EQ(finance.posts.size(), 1u);
}

// Accepted on 3 May for 10 May: no client orders until then; two products for one date
// launch on two days.
TEST_F(NewProducts, LaunchedOneADayBeforeTheOrders) {
    clock.date = on(3, 5);
    model->chosen_launch = on(10, 5);
    answer({NEW_PRODUCT_ACCEPT, NEW_PRODUCT_ACCEPT});
    model->introduce_new_products();
    ASSERT_EQ(model->new_products[1].slot, 1);
    product(0, 2).order_rate = 1.0e6f;
    for (SimTime day : {on(4, 5), on(7, 5)}) {
        clock.date = day;
        model->launch_new_products();
        model->load_open_orders();
        EXPECT_EQ(model->is_awaiting_launch(0, 2), 1);
        EXPECT_EQ(product(0, 2).num_units_ordered, 0);
    }
    clock.date = on(10, 5);
    model->launch_new_products();
    EXPECT_EQ(model->new_products[0].launched, 1);
    EXPECT_EQ(model->new_products[1].launched, 0);
    model->load_open_orders();
    EXPECT_GT(product(0, 2).num_units_ordered, 0);
    clock.date = on(11, 5);
    model->launch_new_products();
    EXPECT_EQ(model->new_products[1].launched, 1);
    EXPECT_EQ(model->new_products[1].launch_pending, 0);
}

// The decision screen learns which proposal it shows from the model: each proposal of the day
// in turn, so a screen never meets a proposal it cannot show (and holds the day for it).
class ProposalScreen : public MarketingScreens {
public:
    explicit ProposalScreen(const MarketingModel& model) : m_model(model) {}
    int16_t select_new_contracts() override { return 1; }
    int16_t contract_end() override { return CONTRACT_END_LET_END; }
    void contract_canceled(const char*) override {}
    int16_t new_product() override {
        const int16_t index = m_model.dialog_new_product;
        shown.push_back(index >= 0 && index < m_model.new_product_count ? m_model.new_products[index].image.letter : '?');
        return NEW_PRODUCT_DECLINE;
    }
    bool open_menu_screen(int32_t) override { return false; }
    std::string shown;

private:
    const MarketingModel& m_model;
};

TEST_F(NewProducts, TheScreenIsToldEachProposalItShows) {
    ProposalScreen screen(*model);
    model->set_screens(&screen);
    clock.date = on(3, 5);
    EXPECT_EQ(model->introduce_new_products(), 1);
    EXPECT_EQ(screen.shown, "34");
    EXPECT_EQ(model->hold_kind, HOLD_NONE);
    EXPECT_TRUE(shell.holds.empty());
    model->set_screens(nullptr);
}

}  // namespace
