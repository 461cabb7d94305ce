// The department's day and month cycle, its Hold and resume, the MRP step at the end of
// Finance's day, the policy loaded from a file and the department's part of that file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "purchasing_fixture.h"

namespace {

using Log = std::vector<std::string>;
// Runs the purchasing model's day, month, hold and policy steps and compares the step names it
// appends to model.log with an expected list. SetUp loads two materials of one family and one
// supplier, and the tests then set the clock, policy and counters by hand. A day opens with
// OnNewDay; a contract end may hold it halfway, and ResumeFromHold then goes back through the
// shell, which steps the day again with kind 3. Later tests turn the policies into bytes; reading
// them back needs a model loaded with the same materials.
const Log kFullDay = {"ordering policy", "load shipments", "receive shipments", "contract ends",
                      "red line status", "days in red"};
// What kind 3 still has to run: the first four steps belong to the part of the day done before the
// hold.
const Log kRestOfDay = {"red line status", "days in red"};

class Cycle : public ::testing::Test, public PurchasingFixture {
protected:
    void SetUp() override {
        load({{'M', {MaterialRow{'S', 120, 0}, MaterialRow{'T', 35, 0}}}},
             {SupplierRow{"Steel", 5, 1, 0, {{0, 0, 5}, {0, 1, 3}}}});
        model.log.clear();
    }
};

TEST_F(Cycle, TheDayRunsItsStepsInOrderAndKindThreeSkipsTheFirstBlock) {
    const struct {
        int16_t kind;
        const Log& log;
        int32_t day_starts;
    } cases[] = {{0, kFullDay, 1}, {1, kFullDay, 1}, {2, kFullDay, 1}, {4, kFullDay, 1}, {3, kRestOfDay, 0}};
    for (const auto& c : cases) {
        model.log.clear();
        finance.day_starts = 0;
        model.day_index = 4;
        // A marker that the morning's first block overwrites with the stock of 35; under kind 3 it
        // has to survive.
        model.material_at(0, 1)->daily_value(DAILY_STOCK_AT_8, 4) = -1;
        clock.date = {127, 3, 5, 8, 0};
        EXPECT_EQ(model.OnNewDay(c.kind), 1) << c.kind;
        EXPECT_EQ(model.log, c.log) << c.kind;
        EXPECT_EQ(finance.day_starts, c.day_starts) << c.kind;
        EXPECT_EQ(model.material_at(0, 1)->daily_value(DAILY_STOCK_AT_8, 4), c.kind == 3 ? -1 : 35) << c.kind;
        EXPECT_EQ(model.day_list[4], clock.date) << c.kind;
        EXPECT_EQ(model.day_index, 5) << c.kind;
    }
}

TEST_F(Cycle, UnderMrpTheMorningPlacesNoOrders) {
    // The ordering step is missing from the morning because under this policy run_mrp_step orders
    // instead, at the end of the day.
    model.policy = POLICY_MRP;
    model.OnNewDay(0);
    EXPECT_EQ(model.log, (Log{"load shipments", "receive shipments", "contract ends", "red line status", "days in red"}));
}

TEST_F(Cycle, NothingIsReceivedOnTheRunsFirstMorning) {
    // With no lead time the order is due at once, so the clock's minute alone decides whether it
    // comes in.
    fixed_lead_factor(0);
    model.place_rm_order(0, 0, 10);
    clock.minute = 0;
    model.OnNewDay(0);
    EXPECT_EQ(model.orders.size(), 1u);
    clock.minute = 1;
    model.OnNewDay(0);
    EXPECT_TRUE(model.orders.empty());
    EXPECT_EQ(model.material_at(0, 0)->stock, 130);
}

TEST_F(Cycle, AContractEndThatHoldsStopsTheDayUntilTheResume) {
    model.holds_left = 1;
    model.day_index = 2;
    EXPECT_EQ(model.OnNewDay(0), 0);
    EXPECT_EQ(model.log, (Log{"ordering policy", "load shipments", "receive shipments", "contract ends"}));
    EXPECT_EQ(shell.log, (Log{"hold 2"}));
    // A held day isn't closed: the index stays, so that the resumed run records the same day.
    EXPECT_EQ(model.day_index, 2);

    // The shell's resume steps the day again with kind 3.
    shell.on_step = [this](int16_t kind) { EXPECT_EQ(model.OnNewDay(kind), 1); };
    model.log.clear();
    model.ResumeFromHold();
    EXPECT_EQ(shell.log, (Log{"hold 2", "step 3"}));
    // The resume runs contract ends again itself and then steps the shell; kind 3 adds the last
    // two.
    EXPECT_EQ(model.log, (Log{"contract ends", "red line status", "days in red"}));
    EXPECT_EQ(model.day_index, 3);
    EXPECT_EQ(model.day_list[2], clock.date);
}

TEST_F(Cycle, AResumeThatHoldsAgainDoesNotStep) {
    // One hold for the morning and one for the resume, which then holds again instead of stepping
    // kind 3.
    model.holds_left = 2;
    model.OnNewDay(0);
    model.ResumeFromHold();
    EXPECT_EQ(shell.log, (Log{"hold 2", "hold 2"}));
}

TEST_F(Cycle, ANewMonthRollsAndRestartsTheDayIndex) {
    model.day_index = 21;
    model.OnNewMonth();
    EXPECT_EQ(model.log, (Log{"roll month"}));
    EXPECT_EQ(model.day_index, 0);
    EXPECT_EQ(model.CheckPolicies(), 1);
}

TEST_F(Cycle, TheMrpStepRebuildsOnThePeriodsFirstDayAndOrdersEveryDay) {
    const Log rebuild = {"build mrp", "ordering policy", "mrp red flags"};
    const Log order_only = {"ordering policy", "mrp red flags"};
    const struct {
        const char* what;
        int16_t policy, period;
        bool new_week, new_month;
        Log log;
    } cases[] = {
        {"purchase to stock", POLICY_PURCHASE_TO_STOCK, MRP_PERIOD_WEEKLY, true, true, {}},
        {"weekly on a Monday", POLICY_MRP, MRP_PERIOD_WEEKLY, true, false, rebuild},
        {"weekly at a month's start", POLICY_MRP, MRP_PERIOD_WEEKLY, false, true, order_only},
        {"monthly at a month's start", POLICY_MRP, MRP_PERIOD_MONTHLY, false, true, rebuild},
        {"monthly on a Monday", POLICY_MRP, MRP_PERIOD_MONTHLY, true, false, order_only},
        {"weekly mid-week", POLICY_MRP, MRP_PERIOD_WEEKLY, false, false, order_only},
    };
    for (const auto& c : cases) {
        model.log.clear();
        model.policy = c.policy;
        model.mrp_period = c.period;
        // Weekly listens to new_week and monthly to new_month, so a month's start alone doesn't
        // rebuild a weekly plan. Under purchase to stock both flags are set and nothing runs.
        clock.new_week = c.new_week;
        clock.new_month = c.new_month;
        model.run_mrp_step();
        EXPECT_EQ(model.log, c.log) << c.what;
    }
}

TEST_F(Cycle, ALoadedMrpPolicyReplansOnTheMonthsFirstWorkingDay) {
    const Log replan = {"build mrp", "order by mrp", "draw boxes"};
    const Log draw = {"draw boxes"};
    const struct {
        const char* what;
        int16_t policy;
        // Years count from 1900, so 127 is 2027, where 1 August is a Sunday and 1 May a Saturday:
        // the first working days are 2 August and 3 May.
        SimTime today;
        int16_t colour_mode;
        Log log;
    } cases[] = {
        {"MRP on Monday the 1st", POLICY_MRP, {127, 3, 1, 8, 0}, 0, replan},
        {"MRP on the 2nd after a working 1st", POLICY_MRP, {127, 3, 2, 8, 0}, 0, draw},
        {"MRP on the 2nd after a Sunday", POLICY_MRP, {127, 8, 2, 8, 0}, 0, replan},
        {"MRP on the 3rd after a weekend", POLICY_MRP, {127, 5, 3, 8, 0}, 0, replan},
        {"MRP on the 4th", POLICY_MRP, {127, 5, 4, 8, 0}, 0, draw},
        {"purchase to stock on the 1st", POLICY_PURCHASE_TO_STOCK, {127, 3, 1, 8, 0}, 1, draw},
    };
    for (const auto& c : cases) {
        model.log.clear();
        model.policy = c.policy;
        // Set to the opposite of what the case expects, so the check fails if the mode is left
        // untouched.
        model.colour_mode = static_cast<int16_t>(1 - c.colour_mode);
        clock.date = c.today;
        model.apply_loaded_policy();
        EXPECT_EQ(model.colour_mode, c.colour_mode) << c.what;
        EXPECT_EQ(model.log, c.log) << c.what;
    }
}

TEST_F(Cycle, ThePoliciesPartIsWrittenAndReadBackInItsOrder) {
    model.policy = POLICY_MRP;
    model.according_to_qlt = 0;
    model.days_before_qlt = 2;
    model.minimum_to_order = 100;
    Material& s = *model.material_at(0, 0);
    Material& t = *model.material_at(0, 1);
    s.max_level = 1800, s.order_level = 700, s.red_line_level = 300;
    t.max_level = 3000, t.order_level = 1200, t.red_line_level = 500;
    model.safety_stock[0][1] = 40;
    model.safety_stock[2][3] = 7;  // every place is written, a material there or not
    model.red_line_time[1][0] = 5;
    model.mrp_period = MRP_PERIOD_MONTHLY;  // neither the period nor the colours are in the file
    model.colour_mode = 0;

    // Four leading values take 8 bytes, each material's three levels 6, and the two 3 by 4 tables
    // 24 each: 8 + 24 + 24 = 56, plus 12 for two materials.
    EXPECT_EQ(model.policies_part_size(), 56 + 6 * 2);
    ByteWriter out;
    model.write_policies(out);
    ASSERT_EQ(out.size(), 68u);
    auto value_at = [&out](size_t offset) {
        // Low byte first: 700 is stored as 188 and 2. The unsigned casts keep a byte of 128 or
        // more from spreading its sign into the high half.
        return static_cast<int16_t>(static_cast<uint8_t>(out.bytes()[offset]) |
                                    static_cast<uint8_t>(out.bytes()[offset + 1]) << 8);
    };
    const struct {
        // Table places follow row times 4 plus column, 2 bytes each: safety_stock[2][3] is place
        // 11, at 20 + 22, and red_line_time[1][0] is place 4, at 44 + 8.
        size_t offset;
        int16_t value;
    } fields[] = {{0, 1},     {2, 0},     {4, 2},      {6, 100},       {8, 1800},      {10, 700},
                  {12, 300},  {14, 3000}, {16, 1200},  {18, 500},      {20 + 2, 40},   {20 + 22, 7},
                  {44 + 8, 5}};
    for (const auto& f : fields) EXPECT_EQ(value_at(f.offset), f.value) << "offset " << f.offset;

    PurchasingFixture other;
    // The bytes carry no material count, so the reader has to hold the same two materials already.
    other.load({{'M', {MaterialRow{'S', 120, 0}, MaterialRow{'T', 35, 0}}}},
               {SupplierRow{"Steel", 5, 1, 0, {{0, 0, 5}, {0, 1, 3}}}});
    ByteReader in(out.bytes());
    ASSERT_TRUE(other.model.read_policies(in));
    EXPECT_EQ(in.remaining(), 0u);
    ByteWriter again;
    other.model.write_policies(again);
    EXPECT_EQ(again.bytes(), out.bytes());
    EXPECT_EQ(other.model.mrp_period, MRP_PERIOD_WEEKLY);
    EXPECT_EQ(other.model.colour_mode, 1);
}

TEST_F(Cycle, APoliciesPartTooShortChangesNothing) {
    model.policy = POLICY_MRP;
    ByteWriter out;
    model.write_policies(out);
    const std::string cut = out.bytes().substr(0, out.size() - 1);
    // Changed after writing, so a read that took the policy before noticing the missing byte would
    // show.
    model.policy = POLICY_PURCHASE_TO_STOCK;
    ByteReader in(cut);
    EXPECT_FALSE(model.read_policies(in));
    EXPECT_EQ(model.policy, POLICY_PURCHASE_TO_STOCK);
    EXPECT_EQ(in.remaining(), cut.size());
}

TEST_F(Cycle, ThePoliciesPartGrowsSixBytesAMaterial) {
    for (int32_t n : {1, 4, 7}) {
        PurchasingFixture f;
        FamilyRow family;
        family.materials.clear();
        for (int32_t m = 0; m < n; ++m) family.materials.push_back(MaterialRow{static_cast<char>('A' + m)});
        std::vector<FamilyRow> families = {family};
        if (n > 4) {  // a family holds four at most
            families[0].materials.resize(4);
            // With 7 materials the other 3 fill a second family, so the size is checked across
            // families: 56 + 42 = 98.
            families.push_back(FamilyRow{'N', std::vector<MaterialRow>(static_cast<size_t>(n - 4))});
        }
        f.model.load_purchasing(materials_text(families));
        EXPECT_EQ(f.model.policies_part_size(), 56 + 6 * n) << n;
        ByteWriter out;
        f.model.write_policies(out);
        EXPECT_EQ(static_cast<int32_t>(out.size()), 56 + 6 * n) << n;
    }
}

}  // namespace
