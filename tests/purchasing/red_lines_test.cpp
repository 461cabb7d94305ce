// Red lines: the status pass, the days in red, the month and year rolls, the Red Warnings
// entries and the average consumption.
#include <gtest/gtest.h>

#include "department/view_lists.h"
#include "purchasing_fixture.h"

namespace {

// GoogleTest builds a new fixture for each test, so a test may overwrite model fields directly and
// call one pass or roll without disturbing the next test. The three materials start at stock 100,
// well above both levels.
class RedLines : public ::testing::Test, public LiveFixture {
protected:
    // Family M: MA, MB (order level 50, red line 20); family E: EC.
    void SetUp() override {
        MaterialRow row{'A', 100, 0};
        row.order_level = 50;
        row.red_line_level = 20;
        // The copies are taken after the levels are set, so all three materials share 50 and 20.
        MaterialRow b = row;
        b.letter = 'B';
        MaterialRow c = row;
        c.letter = 'C';
        // Each price item is family, material, price. The sole supplier has to price all three
        // materials, because loading ends the program when a default supplier lacks a price for
        // its material.
        load({{'M', {row, b}}, {'E', {c}}}, {SupplierRow{"S", 5, 4, 0, {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}}}});
        model.set_display(&display);
    }
    Material& mat(int16_t f, int16_t m) { return *model.material_at(f, m); }
    TestDisplay display;
};

// The steps run in order on one material and the status carries over from step to step. Stock 20
// therefore appears twice with different results: reached from yellow it stays yellow, reached
// from red it stays red. Reordering the table changes the expected values. The last step has 60 -
// 45 = 15 available, which is under the red line of 20.
TEST_F(RedLines, TheStatusFollowsTheThresholds) {
    const struct {
        int16_t stock, reserved;
        int16_t status;
    } steps[] = {
        {60, 0, RED_LINE_GREEN}, {50, 0, RED_LINE_YELLOW}, {21, 0, RED_LINE_YELLOW},
        {20, 0, RED_LINE_YELLOW},  // at the red line: kept
        {19, 0, RED_LINE_RED},   {20, 0, RED_LINE_RED},  // kept again
        {51, 0, RED_LINE_GREEN}, {60, 45, RED_LINE_RED},  // reserved units are not available
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.stock << " less " << s.reserved);
        mat(0, 0).stock = s.stock;
        mat(0, 0).reserved_units = s.reserved;
        model.update_red_line_status();
        EXPECT_EQ(mat(0, 0).red_line_status, s.status);
    }
}

TEST_F(RedLines, WithBothLevelsZeroTheStatusIsGreen) {
    // With both levels at 0, a stock of -5 lies below the red line and 0 lies on it, yet both must
    // come out green.
    for (int16_t stock : {-5, 0, 10}) {
        mat(0, 0).order_level = 0;
        mat(0, 0).red_line_level = 0;
        // Set back to red on each turn, so that green has to be written by the pass and cannot be
        // left over from the turn before.
        mat(0, 0).red_line_status = RED_LINE_RED;
        mat(0, 0).stock = stock;
        model.update_red_line_status();
        EXPECT_EQ(mat(0, 0).red_line_status, RED_LINE_GREEN) << stock;
    }
}

TEST_F(RedLines, AFamilyStopsAtItsFirstChange) {
    // All three stocks drop below the red line of 20 at once, so each material is due to change.
    // The pass changes MA, leaves family M there, and goes on to family E.
    mat(0, 0).stock = mat(0, 1).stock = mat(1, 0).stock = 10;
    display.log.clear();
    model.update_red_line_status();
    EXPECT_EQ(mat(0, 0).red_line_status, RED_LINE_RED);
    EXPECT_EQ(mat(0, 1).red_line_status, RED_LINE_GREEN);  // at the next pass
    EXPECT_EQ(mat(1, 0).red_line_status, RED_LINE_RED);    // another family
    EXPECT_EQ(display.log, (std::vector<std::string>{"part 0 00", "part 0 10"}));
    // A stock move runs the status pass again. MA is already red and no longer counts as a change,
    // so the first change left in the family is MB.
    model.move_stock(0, 0, 0, STOCK_RECEIPT);
    EXPECT_EQ(mat(0, 1).red_line_status, RED_LINE_RED);
}

// Under purchase to stock the red status adds the day and the flag is ignored; under MRP the flag
// adds it and the status is ignored. Each row sets the two against each other, so reading the
// wrong one fails.
TEST_F(RedLines, DaysInRedFollowThePolicy) {
    const struct {
        int16_t policy, status, flag;
        bool in_red;
    } cases[] = {
        {POLICY_PURCHASE_TO_STOCK, RED_LINE_RED, 0, true},
        {POLICY_PURCHASE_TO_STOCK, RED_LINE_YELLOW, 1, false},
        {POLICY_MRP, RED_LINE_GREEN, 1, true},
        {POLICY_MRP, RED_LINE_RED, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.policy << " " << c.status << " " << c.flag);
        model.policy = c.policy;
        mat(0, 0).red_line_status = c.status;
        model.mrp_red_flag[0][0] = c.flag;
        // A day in red gives 7 of 21, or 1/3. A day out of red leaves 6, but the fraction is still
        // worked out again as 6/21.
        mat(0, 0).days_in_red = 6;
        clock.days_this_month = 21;
        model.count_days_in_red();
        EXPECT_EQ(mat(0, 0).days_in_red, c.in_red ? 7 : 6);
        EXPECT_FLOAT_EQ(mat(0, 0).red_fraction_this_month, (c.in_red ? 7.0f : 6.0f) / 21.0f);
    }
    // Before the clock has counted a working day of the month the fraction is 0.
    clock.days_this_month = 0;
    // The last case left days_in_red at 6, so the 0 comes from the handling of an empty month and
    // not from a zero numerator.
    model.count_days_in_red();
    EXPECT_EQ(mat(0, 0).red_fraction_this_month, 0.0f);
}

// Histories run from oldest to newest: entry 0 drops out, the others move down one, and the month
// just ended goes in last. Each slot is seeded with its own index, so after the roll slot 0 holds
// 1 and slot 10 holds 11.
TEST_F(RedLines, TheMonthRollMovesEveryFigure) {
    Material& m = mat(0, 0);
    m.consumption_this_month = 300;
    m.consumption_last_month = 1;
    for (int k = 0; k < 12; ++k) m.monthly_consumption[k] = static_cast<float>(k);
    for (int k = 0; k < 6; ++k) m.red_line_history[k] = static_cast<float>(k) / 10.0f;
    m.days_in_red = 7;
    m.red_fraction_this_month = 7.0f / 21.0f;
    // This older value has to be overwritten. The newest history entry must be the 1/3 of the
    // month just ended, not this 0.5.
    m.red_fraction_last_month = 0.5f;
    // The month is the first index here, followed by family and material.
    for (int k = 0; k < 6; ++k) model.unsupplied_history[k][0][0] = k;
    model.unsupplied_this_month[0][0] = 44;
    model.unsupplied_last_month[0][0] = 3;
    model.shipping_cost_this_month = 90;
    model.shipping_cost_last_month = 5;
    model.roll_month();
    EXPECT_EQ(m.consumption_last_month, 300);
    EXPECT_EQ(m.consumption_this_month, 0);
    EXPECT_EQ(m.monthly_consumption[0], 1.0f);
    EXPECT_EQ(m.monthly_consumption[10], 11.0f);
    EXPECT_EQ(m.monthly_consumption[11], 300.0f);
    EXPECT_FLOAT_EQ(m.red_fraction_last_month, 1.0f / 3.0f);
    EXPECT_EQ(m.red_fraction_this_month, 0.0f);
    EXPECT_EQ(m.days_in_red, 0);
    EXPECT_FLOAT_EQ(m.red_line_history[0], 0.1f);
    EXPECT_FLOAT_EQ(m.red_line_history[4], 0.5f);
    EXPECT_FLOAT_EQ(m.red_line_history[5], 1.0f / 3.0f);
    EXPECT_EQ(model.unsupplied_history[0][0][0], 1);
    EXPECT_EQ(model.unsupplied_history[4][0][0], 5);
    EXPECT_EQ(model.unsupplied_history[5][0][0], 44);
    EXPECT_EQ(model.unsupplied_last_month[0][0], 44);
    EXPECT_EQ(model.unsupplied_this_month[0][0], 0);
    EXPECT_EQ(model.shipping_cost_last_month, 90);
    EXPECT_EQ(model.shipping_cost_this_month, 0);
}

// The month's average is 18 / 3 = 6. An earlier average of 0 means there is none yet, so 6 is
// taken as it is; an earlier 5 gives (5 + 6) / 2 = 5.5.
TEST_F(RedLines, TheMonthRollAveragesSupplierLeadTimes) {
    const struct {
        std::vector<int16_t> lead_times;
        float before, after;
    } cases[] = {
        {{4, 6, 8}, 0.0f, 6.0f},  // the first average
        {{4, 6, 8}, 5.0f, 5.5f},  // with an earlier one
        {{}, 5.0f, 5.0f},         // no orders this month
        {{0, 0}, 5.0f, 5.0f},     // an average of 0 changes nothing
    };
    for (const auto& c : cases) {
        SupplierInfo& s = model.suppliers[0];
        // The count tells how many history entries are valid. In the empty case the array still
        // holds values from earlier cases, and they must not be averaged.
        s.lead_time_count = static_cast<int16_t>(c.lead_times.size());
        for (size_t k = 0; k < c.lead_times.size(); ++k) s.lead_time_history[k] = c.lead_times[k];
        s.average_lead_time = c.before;
        model.roll_month();
        EXPECT_FLOAT_EQ(s.average_lead_time, c.after);
        EXPECT_EQ(s.lead_time_count, 0);
    }
}

// The old year-start stock has to move to last year before the current stock replaces it; in the
// other order both fields would end at 77.
TEST_F(RedLines, TheYearRollMovesStocksAndUnsupplied) {
    Material& m = mat(0, 1);
    m.stock = 77;
    m.stock_at_year_start = 50;
    model.unsupplied_this_year[0][1] = 12;
    model.shipping_cost_this_year = 600;
    model.roll_unsupplied_year();
    EXPECT_EQ(m.stock_at_last_year_start, 50);
    EXPECT_EQ(m.stock_at_year_start, 77);
    EXPECT_EQ(model.unsupplied_last_year[0][1], 12);
    EXPECT_EQ(model.unsupplied_this_year[0][1], 0);
    EXPECT_EQ(model.shipping_cost_last_year, 600);
    EXPECT_EQ(model.shipping_cost_this_year, 0);
}

TEST_F(RedLines, MaterialsInRedGoToTheWarnings) {
    // A null list is allowed: the call still returns the number of materials in red and adds no
    // entries.
    EXPECT_EQ(model.collect_red_warnings(nullptr), 0);
    mat(0, 1).red_line_status = RED_LINE_RED;
    // EC is flagged while the policy is still purchase to stock, so it must not be counted yet.
    // The count of 1 below is MB alone.
    model.mrp_red_flag[1][0] = 1;
    RedListItemList list(VIEW_LIST_LIMIT, VIEW_LIST_GROWTH, 1, "RedList");
    EXPECT_EQ(model.collect_red_warnings(nullptr), 1);
    EXPECT_EQ(model.collect_red_warnings(&list), 1);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.Get(0)->text, "MB");
    EXPECT_EQ(list.Get(0)->kind, WARNING_LATE_MATERIAL);
    EXPECT_FALSE(list.Get(0)->work_order.has_value());
    // Under MRP the flag decides.
    model.policy = POLICY_MRP;
    // Emptied so that the single entry checked next comes from the second collection. MB still has
    // its red status, which MRP ignores.
    list.RemoveAll();
    EXPECT_EQ(model.collect_red_warnings(&list), 1);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.Get(0)->text, "EC");
}

TEST_F(RedLines, TheAverageConsumptionTruncatesEachMonth) {
    Material& m = mat(0, 0);
    for (float& month : m.monthly_consumption) month = 10.9f;
    m.monthly_consumption[0] = 13.5f;
    // Each month loses its fraction before the sum: 13 + 110 = 123, and the integer division by 12
    // gives 10. Adding the floats first would give 133.4 / 12, which truncates to 11.
    EXPECT_EQ(model.average_monthly_consumption(0, 0), (13 + 11 * 10) / 12);
    // Families 0 and 1 are loaded; asking for family 2 returns 0.
    EXPECT_EQ(model.average_monthly_consumption(2, 0), 0);
}

// Zero and negative amounts are ignored. If -4 were added, both totals would end at 2 instead of
// 6.
TEST_F(RedLines, UnsuppliedUnitsOfNoneAreNotCounted) {
    model.add_unsupplied_units(0, 0, 0);
    model.add_unsupplied_units(0, 0, -4);
    model.add_unsupplied_units(0, 0, 6);
    EXPECT_EQ(model.unsupplied_this_month[0][0], 6);
    EXPECT_EQ(model.unsupplied_this_year[0][0], 6);
}

}  // namespace
