// The two ordering policies: purchase to stock at the order level, and MRP over a requirement
// list rebuilt from Production's dated needs, with its red flag.
#include <gtest/gtest.h>

#include "purchasing_fixture.h"

namespace {

// Years count from 1900, so 127 is 2027. 1 March 2027 is a Monday, which makes 1 to 5 and 8 to 12
// March the first ten working days.
constexpr SimTime kMonday{127, 3, 1, 8, 0};

SimTime at(int16_t day, int16_t hour = 8, int16_t minute = 0) { return SimTime{127, 3, day, hour, minute}; }

class OrderingPolicies : public ::testing::Test, public LiveFixture {
protected:
    // MA and MB from "Steel" (QLT 5, lead 4); EC from "Other" (QLT 2).
    void SetUp() override {
        SupplierRow steel{"Steel", 5, 4, 0, {{0, 0, 10}, {0, 1, 12}}};
        SupplierRow other{"Other", 2, 2, 0, {{1, 0, 7}}};
        load({{'M', {MaterialRow{'A', 40, 0}, MaterialRow{'B', 500, 0}}}, {'E', {MaterialRow{'C', 500, 1}}}},
             {steel, other});
        clock.date = kMonday;
        model.set_display(&display);
    }
    Material& ma() { return *model.material_at(0, 0); }
    // Adds a requirement straight to the list, without going through Production's needs. The
    // release date is set equal to the need date, so these entries do not exercise the release
    // dating tested further down.
    void require(int16_t quantity, SimTime need, int16_t family = 0, int16_t material = 0) {
        auto* r = new MRPRequirement;
        r->family = family;
        r->material = material;
        r->quantity = quantity;
        r->need_date = need;
        r->release_date = need;
        model.requirements.Append(r);
    }
    TestDisplay display;
};

// An order is placed when stock plus on order is at or below the order level, for q = max level -
// stock - on order, and only if q is above 0. With 10 in stock and 20 on order, 30 is under 50 and
// q is 100 - 30 = 70.
TEST_F(OrderingPolicies, PurchaseToStockFillsUpToTheMaxLevel) {
    const struct {
        int16_t stock, on_order, order_level, max_level, ordered;
    } cases[] = {
        {40, 0, 40, 100, 60},   // the order level reached exactly
        {41, 0, 40, 100, 0},    // one unit above it
        {10, 20, 50, 100, 70},  // what is on order counts
        {30, 70, 100, 100, 0},  // q of 0
        {30, 80, 120, 100, 0},  // q below 0
    };
    model.day_index = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stock << " + " << c.on_order << " at " << c.order_level);
        // The rounds share one model, so the orders and the display log of the round before are
        // cleared first.
        model.orders.clear();
        display.log.clear();
        ma().stock = c.stock;
        ma().order_level = c.order_level;
        ma().max_level = c.max_level;
        model.on_order[0][0] = c.on_order;
        // The 99 shows that the run writes today's slot even when nothing is ordered: those rounds
        // must end with 0 here, not with the old value.
        ma().daily_value(DAILY_ORDERED_TO_STOCK, 3) = 99;  // yesterday's run of the array
        model.do_ordering_policy();
        EXPECT_EQ(ma().daily_value(DAILY_ORDERED_TO_STOCK, 3), c.ordered);
        if (c.ordered == 0) {
            EXPECT_TRUE(model.orders.empty());
            EXPECT_TRUE(display.log.empty());
            continue;
        }
        ASSERT_EQ(model.orders.size(), 1u);
        EXPECT_EQ(model.orders[0].quantity, c.ordered);
        EXPECT_EQ(model.on_order[0][0], c.on_order + c.ordered);
        // One order gives one redraw of part 2, the on-order display, for family 0 and material 0.
        EXPECT_EQ(display.log, (std::vector<std::string>{"part 2 00"}));
    }
}

TEST_F(OrderingPolicies, UnderMrpTheOrderLevelsPlaceNothing) {
    model.policy = POLICY_MRP;
    // A stock of 0 under an order level of 100 would order at once under purchase to stock. With
    // no requirements and a safety stock of 0, MRP has nothing to order either.
    ma().stock = 0;
    ma().order_level = 100;
    model.do_ordering_policy();
    EXPECT_TRUE(model.orders.empty());
}

TEST_F(OrderingPolicies, TheRequirementListIsBuiltOnlyUnderMrp) {
    production.needs = {{0, 0, 30, 480 + 480 * 10}};
    // An entry put in by hand: under purchase to stock the build must return before it asks
    // Production for a plan or empties the list.
    require(5, kMonday);
    model.build_mrp_requirements();
    EXPECT_EQ(production.plans, 0);
    EXPECT_EQ(model.requirements.count(), 1);
}

// Need times are minute-counter values; the counter stands at 480 on Monday 1 March.
TEST_F(OrderingPolicies, NeedsBecomeDatedRequirements) {
    // A working day is hours_per_day * 60 minutes. 4800 minutes ahead at 8 hours is ten working
    // days, 15 March; the release lies 5 before it on 8 March, or 2 + 5 before it on 4 March.
    // Needs already due and releases that would fall in the past are moved to today.
    const struct {
        const char* what;
        int32_t need_time;
        int16_t hours_per_day, according_to_qlt, days_before_qlt;
        SimTime need, release;
    } cases[] = {
        {"already due", 470, 8, 1, 0, at(1), at(1)},
        {"due now", 480, 8, 1, 0, at(1), at(1)},
        {"ten days, QLT 5", 480 + 4800, 8, 1, 0, at(15), at(8)},
        {"ten days, 2 + QLT 5", 480 + 4800, 8, 0, 2, at(15), at(4)},
        {"three days, QLT 5", 480 + 1440, 8, 1, 0, at(4), at(1)},
        {"8 and 16 hours: 480 a day", 480 + 2880, 8, 1, 0, at(9), at(2)},
        {"24 hours: 1440 a day", 480 + 2880, 24, 1, 0, at(3), at(1)},
    };
    model.policy = POLICY_MRP;
    clock.date = at(1, 14, 30);  // a mid-day build still dates at 08:00
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock.hours_per_day = c.hours_per_day;
        model.according_to_qlt = c.according_to_qlt;
        model.days_before_qlt = c.days_before_qlt;
        production.needs = {{0, 1, 25, c.need_time}};
        // Issues are counted from the last build, so each build has to set this 40 back to 0.
        model.issued_since_build[0][1] = 40;
        model.build_mrp_requirements();
        ASSERT_EQ(model.requirements.count(), 1);
        const MRPRequirement& r = *model.requirements.Get(0);
        EXPECT_EQ(r.family, 0);
        EXPECT_EQ(r.material, 1);
        EXPECT_EQ(r.quantity, 25);
        // A result of 1 from compare_dates means the two dates are equal.
        EXPECT_EQ(compare_dates(r.need_date, c.need), 1) << format_date(r.need_date, 0);
        EXPECT_EQ(compare_dates(r.release_date, c.release), 1) << format_date(r.release_date, 0);
        EXPECT_EQ(model.issued_since_build[0][1], 0);
    }
}

// Five working days from Monday 1 March end on Monday 8 March, and that day is included. The 20
// due on 9 March come in with a horizon of six, while the total ignores dates. MB's 40 must never
// be counted for MA.
TEST_F(OrderingPolicies, TheHorizonEndsAtItsLimitDate) {
    require(10, at(8));  // five working days from Monday
    require(20, at(9));
    require(40, at(8), 0, 1);
    EXPECT_EQ(model.mrp_requirements_within(0, 0, 5), 10);
    EXPECT_EQ(model.mrp_requirements_within(0, 0, 6), 30);
    EXPECT_EQ(model.mrp_requirements_total(0, 0), 30);
    // A click in the afternoon carries its time into the limit.
    clock.date = at(1, 14, 0);
    // The limit is now 8 March at 14:00, which still lies before the need on 9 March at 08:00.
    EXPECT_EQ(model.mrp_requirements_within(0, 0, 5), 10);
}

// The projection is p = stock + on order + issued since the build - needs within the horizon, and
// the order is safety stock - p, raised to the minimum. First row: 10 - 50 = -40, so 20 + 40 = 60.
// Third row: 10 + 30 + 20 - 50 = 10, so 10. Last row: 70 - 50 = 20, so no order and no minimum
// either.
TEST_F(OrderingPolicies, MrpKeepsTheProjectedStockAtTheSafetyStock) {
    const struct {
        const char* what;
        int16_t stock, on_order, issued, minimum, ordered;
    } cases[] = {
        {"p = -40", 10, 0, 0, 0, 60},
        {"raised to the minimum", 10, 0, 0, 100, 100},
        {"on order and issued count", 10, 30, 20, 0, 10},
        {"at the safety stock", 70, 0, 0, 0, 0},
    };
    model.policy = POLICY_MRP;
    require(50, at(8));   // within QLT 5
    require(500, at(9));  // beyond it
    model.day_index = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model.orders.clear();
        ma().stock = c.stock;
        model.on_order[0][0] = c.on_order;
        model.issued_since_build[0][0] = c.issued;
        model.minimum_to_order = c.minimum;
        model.safety_stock[0][0] = 20;
        // The daily array of orders to stock belongs to the other policy; the 7 must survive an
        // MRP run.
        ma().daily_value(DAILY_ORDERED_TO_STOCK, 2) = 7;
        model.do_ordering_policy();
        EXPECT_EQ(ma().daily_value(DAILY_ORDERED_TO_STOCK, 2), 7);
        if (c.ordered == 0) {
            EXPECT_TRUE(model.orders.empty());
            continue;
        }
        ASSERT_EQ(model.orders.size(), 1u);
        EXPECT_EQ(model.orders[0].quantity, c.ordered);
    }
}

TEST_F(OrderingPolicies, DaysSentBeforeQltWidenTheHorizon) {
    model.policy = POLICY_MRP;
    // With QLT 5 the horizon ends on 8 March and misses this need, so the stock of 20 just meets
    // the safety stock. With two more days it reaches 10 March: 20 - 50 = -30, and 50 are needed
    // to get back to 20.
    require(50, at(10));  // seven working days ahead
    ma().stock = 20;
    model.safety_stock[0][0] = 20;
    model.order_by_mrp();
    EXPECT_TRUE(model.orders.empty());
    model.according_to_qlt = 0;
    model.days_before_qlt = 2;
    model.order_by_mrp();
    ASSERT_EQ(model.orders.size(), 1u);
    EXPECT_EQ(model.orders[0].quantity, 50);
}

TEST_F(OrderingPolicies, TheRedFlagLooksAheadOverTheRedLineTime) {
    // The flag goes up when the stock is below the needs within the red line time or below the red
    // line level. A red line time of 0 switches the look-ahead off, even with 5 in stock against a
    // level of 30.
    const struct {
        const char* what;
        int16_t red_line_time, stock, red_line_level, required, flag;
    } cases[] = {
        {"red line time 0", 0, 5, 30, 100, 0},
        {"stock below the needs", 3, 50, 30, 100, 1},
        {"stock below the red line", 3, 20, 30, 0, 1},
        {"neither", 3, 50, 30, 10, 0},
        {"a negative sum counts as 0", 3, -5, 0, -20, 1},
    };
    model.policy = POLICY_MRP;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model.requirements.RemoveAll();
        require(c.required, at(2));
        model.red_line_time[0][0] = c.red_line_time;
        ma().stock = c.stock;
        ma().red_line_level = c.red_line_level;
        // Starts from the opposite of the expected flag, so a call that writes nothing cannot
        // pass.
        model.mrp_red_flag[0][0] = c.flag == 1 ? 0 : 1;
        model.update_mrp_red_flag(0, 0);
        EXPECT_EQ(model.mrp_red_flag[0][0], c.flag);
    }
}

// With no requirements in the list the red line level of 50 alone decides: a stock of 10 raises
// the flag and 60 lowers it. Each change redraws part 3 once, and an update without a change
// redraws nothing.
TEST_F(OrderingPolicies, TheRedFlagIsRedrawnOnlyWhenItChanges) {
    model.policy = POLICY_MRP;
    model.red_line_time[0][0] = 3;
    ma().red_line_level = 50;
    ma().stock = 10;
    model.update_mrp_red_flags();
    EXPECT_EQ(display.log, (std::vector<std::string>{"part 3 00"}));
    model.update_mrp_red_flags();
    EXPECT_EQ(display.log.size(), 1u);
    ma().stock = 60;
    model.update_mrp_red_flags();
    EXPECT_EQ(display.log, (std::vector<std::string>{"part 3 00", "part 3 00"}));
    // Under purchase to stock the flags stay as they are.
    model.policy = POLICY_PURCHASE_TO_STOCK;
    // A stock of 10 would raise the flag under MRP; here it must stay 0.
    ma().stock = 10;
    model.update_mrp_red_flags();
    EXPECT_EQ(model.mrp_red_flag[0][0], 0);
}

}  // namespace
