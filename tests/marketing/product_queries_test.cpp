// The small product queries of the screens and reports.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace {

class ProductQueries : public MarketingTest {
protected:
    void SetUp() override { load(); }
};

TEST_F(ProductQueries, NamesAndCounts) {
    EXPECT_EQ(model->count_active_products(), 3);
    EXPECT_EQ(model->family_letter_exists('B'), 1);
    EXPECT_EQ(model->family_letter_exists('C'), 0);
    EXPECT_EQ(model->product_name_exists('A', '2'), 1);
    product(0, 1).withdrawn = 1;
    EXPECT_EQ(model->product_name_exists('A', '2'), 0);
    EXPECT_EQ(model->count_active_products(), 2);
    const char* const table[2] = {"Home", "Norvale"};
    EXPECT_EQ(find_text_of_two("Norvale", table), 1);
    EXPECT_EQ(find_text_of_two("Kestria", table), -1);
}

// Late units are valued in 32 bits: 300 late units at 260 wrap a 16-bit sum.
TEST_F(ProductQueries, TheLateUnitsValueDoesNotWrap) {
    add_order(0, 0, 300, 0).days_late = 2;
    add_order(0, 0, 40, 0);  // on time
    EXPECT_EQ(model->get_late_units_value(), 300 * 260);
}

TEST_F(ProductQueries, TodaysThroughputIsSalesLessMaterial) {
    production.material_cost = 10.5f;
    model->today_sales_value[0][0] = 1000;
    model->today_sales_units[0][0] = 3;
    model->today_sales_value[1][0] = 500;
    model->today_sales_units[1][0] = 1;
    EXPECT_EQ(model->get_today_throughput(), 968 + 489);
}

TEST_F(ProductQueries, EarlierMonthSalesReadThreeMonthsBack) {
    for (int16_t f = 0; f < model->family_count; ++f)
        for (int16_t p = 0; p < model->families[f].product_count; ++p)
            for (int m = 0; m < 12; ++m) product(f, p).month_sales_series[m] = static_cast<float>(m);
    const struct {
        int16_t month;
        float index;
    } cases[] = {{4, 1}, {12, 9}, {1, 9}, {3, 11}};
    for (const auto& c : cases) {
        clock.date.month = c.month;
        EXPECT_FLOAT_EQ(model->get_earlier_month_sales(), 3 * c.index) << c.month;
    }
}

}  // namespace

namespace {

class ProductParameters : public MarketingTest {
protected:
    void SetUp() override {
        load();
        model->set_display(&display);
    }
    RecordingDisplay display;
};

// After the dialog's OK: a product whose stock fell below its red level turns red only where
// the boxes show stock states; the tables are rebuilt and the boxes drawn again.
TEST_F(ProductParameters, AfterTheEditTheRedLinesAndTablesFollow) {
    const struct {
        int16_t shown;
        int16_t state;
    } cases[] = {{1, STATE_RED}, {0, STATE_GREEN}};
    for (const auto& c : cases) {
        SetUp();
        model->show_stock_state = c.shown;
        product(0, 0).colour_state = STATE_GREEN;
        product(0, 0).order_level = 1000;
        product(0, 0).red_level = 900;
        product(0, 0).supply_days.clear();
        model->after_product_parameters_edit();
        EXPECT_EQ(product(0, 0).colour_state, c.state) << c.shown;
        EXPECT_EQ(product(0, 0).supply_days.size(), static_cast<size_t>(product(0, 0).supply_days_length));
        EXPECT_GT(display.whole_redraws, 0);
    }
}

}  // namespace
