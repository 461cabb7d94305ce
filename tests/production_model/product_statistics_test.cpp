// Lead-time statistics: the running mean, the sample deviation and six monthly blocks.
#include <gtest/gtest.h>

#include "production/product_statistics.h"

namespace {

// The sum -5 over 2 entries is -2.5, which gives -2 here; rounding down would give -3.
TEST(RunningMeanTest, ValueTruncatesTowardZeroAndIsMaximalWhenEmpty) {
    RunningMean m;
    EXPECT_EQ(m.value(), 2147483647);
    m.add(-7);
    m.add(2);
    EXPECT_EQ(m.value(), -2);
}

TEST(StdDeviationTest, SampleDeviationAroundTheIntegerMean) {
    struct Case {
        std::vector<int32_t> values;
        int32_t mean;
        int32_t deviation;
    } cases[] = {
        {{}, 2147483647, 2147483647},
        {{5}, 5, 2147483647},
        {{10, 12, 17}, 13, 3},  // sqrt((9 + 1 + 16) / 2)
        {{4, 4, 4, 4}, 4, 0},
    };
    // For 10, 12 and 17 the mean is 39 / 3 = 13 and the root of 13 is cut to 3. A single value
    // leaves n - 1 = 0 to divide by, so its deviation stays at the maximum, as for no values.
    for (const Case& c : cases) {
        StdDeviation d;
        for (int32_t v : c.values) deviation_add(d, v);
        EXPECT_EQ(d.mean.value(), c.mean);
        EXPECT_EQ(deviation_value(d), c.deviation);
    }
}

TEST(MoveStdDevTest, AMonthsLeadTimesCountAtItsEndAndTheFiveFollowing) {
    RProduct p;
    deviation_add(p.lead_times.deviation, 10);
    product_on_new_month(p);
    EXPECT_EQ(p.average_lead_time, 10);
    EXPECT_EQ(p.lead_time_deviation, 2147483647);
    deviation_add(p.lead_times.deviation, 12);
    deviation_add(p.lead_times.deviation, 17);
    product_on_new_month(p);
    EXPECT_EQ(p.average_lead_time, 13);
    EXPECT_EQ(p.lead_time_deviation, 3);
    for (int month = 3; month <= 6; ++month) product_on_new_month(p);  // empty months
    EXPECT_EQ(p.average_lead_time, 13);
    // Seventh closing: the block holding 10 goes, leaving 12 and 17, whose mean 29 / 2 is cut to
    // 14. The oldest kept block now ends at entry 2, so the ends are counted anew from the entries
    // that remain.
    product_on_new_month(p);  // the first month drops out
    EXPECT_EQ(p.lead_times.block_ends.count(), 6);
    EXPECT_EQ(p.lead_times.deviation.entries.count(), 2);
    EXPECT_EQ(*p.lead_times.block_ends.Get(0), 2);
    EXPECT_EQ(p.average_lead_time, 14);
    product_on_new_month(p);
    EXPECT_EQ(p.average_lead_time, 2147483647);
    EXPECT_EQ(p.lead_time_deviation, 2147483647);
}

TEST(ProductMonthTest, PeriodValuesTakeTheFirstAndThirdMeansAndClearThem) {
    RProduct p;
    p.means[0].add(6);
    p.means[1].add(8);
    product_on_new_month(p);
    EXPECT_EQ(p.period_values[0], 6);
    // 2147483647 is 0x7FFFFFFF; its low 16 bits, 0xFFFF, read as -1.
    EXPECT_EQ(p.period_values[2], -1);  // an empty mean taken as 16 bits
    EXPECT_TRUE(p.means[0].empty());
    EXPECT_FALSE(p.means[1].empty());
}

}  // namespace
