// The demo company's marketing sections, loaded from the demo scenario, and a month of
// marketing days run on them with the neighbours as recording doubles.
#include <gtest/gtest.h>

#include <numeric>

#include "core/calendar.h"
#include "core/section_index.h"
#include "model_fixture.h"
#include "plat/msgbox.h"
#include "plat/random.h"

namespace {

// Loads the demo scenario into a marketing model and checks the loaded figures, the delivery
// calendars built for its contracts, one contract for a product not yet introduced, and a month of
// day steps. SetUp reads the file, indexes its sections and only then lets the model load from it.
// Production and finance are doubles that record calls, so the month test can balance what was
// shipped, posted and ordered against the model's own totals.
const std::string kDemo = std::string(VOSK_DATA) + "/TOLLMERE.VKB";

class DemoMonth : public MarketingTest {
protected:
    void SetUp() override {
        file = std::make_unique<ParametersFile>();
        // A failing ASSERT in SetUp keeps the test body from running on a model without data.
        ASSERT_TRUE(file->load(kDemo));
        build_section_index(*file);
        // Replaces the fixture's model, so the product() helper and the tests work on the demo
        // company.
        model = std::make_unique<StandInModel>(clock, shell, production, purchasing, finance);
        model->load_data(*file);
    }
};

TEST_F(DemoMonth, TheDemoLoadsItsMarketingSections) {
    ASSERT_EQ(model->family_count, 3);
    EXPECT_EQ(model->product_codes(), (std::vector<std::string>{"D1", "D2", "G1", "G2", "W1"}));
    EXPECT_EQ(model->link_mode, MODE_MAKE_TO_STOCK);
    EXPECT_EQ(model->max_late_days, 5);
    const MrkProduct& d1 = product(0, 0);
    EXPECT_STREQ(model->export_caption[0][0], "Studio");
    EXPECT_EQ(d1.stock, 260);
    EXPECT_EQ(d1.price, 260);
    EXPECT_FLOAT_EQ(d1.order_rate, 700);
    // The smoothed demand moves 0.3 of the way towards last month's 721 units and drops the
    // fraction: 21 * 0.3 = 6.3, so 700 becomes 706.
    EXPECT_EQ(d1.smoothed_demand, 700 + static_cast<int16_t>((721 - 700) * 0.3f));
    EXPECT_EQ(d1.last_month_client_units, 721);
    EXPECT_EQ(product(1, 0).shelf_life, 90);
    EXPECT_EQ(product(2, 0).box_y, 310);
    EXPECT_EQ(model->demand_table_count, 3);
    ASSERT_EQ(model->customer_count, 3);
    EXPECT_STREQ(model->customers[1].name, "Greenhythe Garden Centres");
    // The family holds only D1 and D2 so far, so index 2 points to a slot that is still empty.
    EXPECT_EQ(model->customers[0].contracts[1].lines[0].product, 2);  // D3, once introduced
    EXPECT_EQ(model->customers[0].contracts[1].always_renew, 1);
    EXPECT_EQ(model->customers[2].contract_count, 3);
    ASSERT_EQ(model->new_product_count, 1);
    EXPECT_EQ(model->new_products[0].image.box_x, 320);
    EXPECT_EQ(model->new_products[0].image.box_y, 80);
    EXPECT_EQ(model->new_products[0].image.code, 200);
    EXPECT_EQ(model->campaign_count, 7);
    EXPECT_STREQ(model->campaigns[3].name, "D3");
    EXPECT_EQ(model->event_count, 5);
    EXPECT_FLOAT_EQ(model->fixed_demand[1][1], 52);
    EXPECT_EQ(model->export_line_count, 2);
    EXPECT_EQ(model->exp_min_shipment, 40);
}

TEST_F(DemoMonth, TheDemoContractsKeepTheirCalendars) {
    // SimTime counts years from 1900, so 2027 is stored as 127.
    auto on = [](int16_t day, int16_t month, int16_t year) {
        return SimTime{static_cast<int16_t>(year - 1900), month, day, 8, 0};
    };
    // One-time contracts have a single date and an empty decision date, as there is no renewal to
    // decide. Weekly ones count both ends: 9 March 2027 to 7 March 2028 is 364 days, or 52 weeks,
    // and so 53 deliveries.
    const struct {
        const char* name;
        int16_t customer, contract, dates, offered;
        SimTime first, last, decision;
    } cases[] = {
        {"1.1 weekly on Tuesdays", 0, 0, 53, 0, on(9, 3, 2027), on(7, 3, 2028), on(28, 2, 2028)},
        {"1.2 monthly on the 4th", 0, 1, 6, 0, on(4, 10, 2027), on(6, 3, 2028), on(6, 3, 2028)},
        {"2.1 one time", 1, 0, 1, 0, on(12, 4, 2027), on(12, 4, 2027), SimTime{}},
        {"2.2 blanket on the 3rd", 1, 1, 10, 0, on(3, 5, 2027), on(3, 2, 2028), on(31, 1, 2028)},
        {"3.1 ends inside the run", 2, 0, 6, 0, on(6, 4, 2027), on(6, 9, 2027), on(23, 8, 2027)},
        {"3.2 weekly on Fridays", 2, 1, 53, 0, on(1, 10, 2027), on(29, 9, 2028), on(4, 9, 2028)},
        {"3.3 dated before the start", 2, 2, 1, 1, on(1, 3, 2027), on(1, 3, 2027), SimTime{}},
    };
    for (const auto& c : cases) {
        const MrkContract& k = model->customers[c.customer].contracts[c.contract];
        EXPECT_EQ(k.delivery_count, c.dates) << c.name;
        // Checked with ASSERT because front() and back() on an empty vector are undefined.
        ASSERT_EQ(k.delivery_dates.size(), static_cast<size_t>(c.dates)) << c.name;
        EXPECT_EQ(k.delivery_dates.front(), c.first) << c.name;
        // Contract 1.2 delivers on the 4th, but 4 March 2028 is a Saturday, so its last date is
        // Monday the 6th.
        EXPECT_EQ(k.delivery_dates.back(), c.last) << c.name;
        EXPECT_EQ(k.decision_date, c.decision) << c.name;
        // Only contract 3.3, dated 1 March 2027, is marked as offered by loading alone.
        EXPECT_EQ(k.offered, c.offered) << c.name;
        EXPECT_EQ(k.id, 0) << c.name;
    }
    // D1 at 8 % off 260; D3's slot is still empty, so its line is priced at 0 until offered.
    EXPECT_EQ(model->customers[0].contracts[0].lines[0].line_price, 239);
    EXPECT_EQ(model->customers[0].contracts[1].lines[0].line_price, 0);
}

TEST_F(DemoMonth, TheNewProductsContractIsLostUnlessTheProductExists) {
    model->real_contracts = true;
    // 6 September 2027: the offers of 1.2 (D3, not forced) and 3.2 (W1 and D2, not forced).
    clock.date = SimTime{127, 9, 6, 8, 0};
    // Marks all contracts due for offer today as already offered. The loop below then clears the
    // mark on contract 1.2, so the result depends on that one.
    for (int16_t c = 0; c < model->customer_count; ++c)
        for (int16_t k = 0; k < model->customers[c].contract_count; ++k)
            if (compare_dates(model->customers[c].contracts[k].offer_date, clock.date) == 0)
                model->customers[c].contracts[k].offered = 1;
    for (const bool d3_exists : {false, true}) {
        MrkContract& k = model->customers[0].contracts[1];
        // The first pass closes the contract, so the second has to put it back to not offered.
        k.status = CONTRACT_NOT_OFFERED;
        k.offered = 0;
        // The family's product count decides whether slot 2 exists: with 2 the contract's line has
        // no product, with 3 it has D3.
        model->families[0].product_count = d3_exists ? 3 : 2;
        if (d3_exists) {
            // The figures an introduction gives the slot.
            const MrkProduct& image = model->new_products[0].image;
            MrkProduct& d3 = model->families[0].products[2];
            d3.letter = image.letter;
            d3.ref_price = d3.price = image.ref_price;
            d3.ref_order_rate = d3.order_rate = image.ref_order_rate;
            d3.qlt = image.qlt;
        }
        model->customers[0].dissatisfaction = 0;
        // The answer is queued beforehand, since the question is asked while offer_new_contracts
        // runs.
        plat::testing::queue_message_box_answer(plat::IDYES);
        model->offer_new_contracts();
        if (d3_exists) {
            EXPECT_EQ(k.status, CONTRACT_ACCEPTED);
            // 245 * 0.95 = 232.75, cut to 232. The price is worked out at the offer, as it was 0
            // when the contract was loaded.
            EXPECT_EQ(k.lines[0].line_price, 232);  // 95 % of D3's 245, truncated
        } else {
            EXPECT_EQ(k.status, CONTRACT_CLOSED);
            EXPECT_EQ(k.offered, 0);  // lost unseen
        }
    }
}

TEST_F(DemoMonth, AMonthOfDaysSellsOrdersAndRollsTheMonth) {
    // A fixed seed makes the random orders the same in every run.
    plat::srand(27183);
    finance.credit_days = 20;
    production.material_cost = 80;
    production.in_process = 0;
    int16_t days = 0;
    while (true) {
        // A month is rolled before its first day is run, so the last pass closes March and then
        // works the first day of April.
        if (clock.new_month) model->OnNewMonth();
        ASSERT_EQ(model->OnNewDay(0), 1);
        ++days;
        // Leaves before next_day, so the clock still stands on that first day and the last_month
        // figures checked below are March's.
        if (clock.new_month) break;
        clock.next_day();
    }
    // March had 23 working days; the 24th day step opened April.
    EXPECT_EQ(days, 24);
    EXPECT_EQ(model->month_counter, 1);
    EXPECT_EQ(shell.reputation.size(), 1u);

    int32_t units = 0, ordered = 0, stock = 0, value = 0;
    for (int16_t f = 0; f < model->family_count; ++f)
        for (int16_t p = 0; p < model->families[f].product_count; ++p) {
            units += product(f, p).last_month_units_shipped;
            ordered += product(f, p).last_month_ordered_units;
            stock += product(f, p).stock;
            value += product(f, p).last_month_sales_value;
            // The newest month sits at the end of the series, index 11.
            EXPECT_FLOAT_EQ(product(f, p).units_series[11], product(f, p).last_month_units_shipped);
        }
    // Orders arrived at about the rates' pace: some 2,450 client units a month.
    EXPECT_GT(ordered, 1800);
    EXPECT_LT(ordered, 3200);
    // Nothing came back from the recording Production: what shipped left the opening stock.
    EXPECT_GT(units, 0);
    // The sum is the opening stock of the five products, 860 units. As no goods came in, units
    // shipped plus units left must equal it.
    EXPECT_EQ(units, 260 + 150 + 200 + 90 + 160 - stock);
    EXPECT_EQ(model->last_month_sales, value);
    // Sales were posted as deferred receipts, each added to the year's sales.
    ASSERT_FALSE(finance.posts.empty());
    int32_t posted = 0;
    for (const auto& post : finance.posts) {
        EXPECT_EQ(post.deferred, 1);
        posted += post.amount;
    }
    // The year's sales must match the posts added up one by one, so no sale is missed or counted
    // twice.
    EXPECT_EQ(finance.sales_year, posted);
    // All sales were posted as deferred, so no cash receipt has been booked yet.
    EXPECT_EQ(finance.receipts, 0);
    // Production was asked for goods, for stock.
    ASSERT_FALSE(production.orders.empty());
    for (const ProductionCall& call : production.orders) {
        EXPECT_EQ(call.type, ORDER_FOR_STOCK);
        EXPECT_GT(call.quantity, 0);
    }
    // G1's lots are young: nothing outlived its shelf life.
    EXPECT_EQ(finance.inventory_loss, 0);
}

}  // namespace
