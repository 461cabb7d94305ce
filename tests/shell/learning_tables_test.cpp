// The learning levels' rules: which level opens, the band a profit falls in, the text shown
// and how a run's result is kept.
#include <gtest/gtest.h>

#include "shell/learning_tables.h"

namespace {

// Builds three levels with profit targets 10000, 20000 and 30000 that share the same bands, listed
// by rising lowest profit. Expected values in the tests below are tied to these numbers and to the
// threshold of 80.
LearningTables three_levels() {
    LearningTables t;
    for (int i = 0; i < 3; ++i) {
        LearnLevel level;
        level.profit_target = 10000 * (i + 1);
        level.bands[0] = {0, "Enough\r\n on time", "Late"};
        level.bands[1] = {10000, "Good", "Good but late"};
        level.bands[2] = {50000, "Great", "Great but late"};
        t.levels.push_back(level);
    }
    t.ddp_threshold = 80;
    t.band_count = 3;
    return t;
}

TEST(LearningLevels, PassRuleOpensALevelAfterThePreviousReachedItsMarks) {
    // Both marks are inclusive: 80 with 10000 opens the second level, while 79 or 9999 does not. A
    // set passed flag opens it whatever the figures, but a result at or beyond `result_count` is
    // ignored, even a passed one.
    const struct {
        int16_t result_count;
        LearnResult first;
        bool second_open;
    } cases[] = {
        {0, {0, 0, 0}, false},       {1, {80, 10000, 0}, true}, {1, {79, 10000, 0}, false},
        {1, {80, 9999, 0}, false},   {1, {10, -5, 1}, true},    {0, {90, 90000, 1}, false},
    };
    for (const auto& c : cases) {
        LearningTables t = three_levels();
        t.result_count = c.result_count;
        t.results[0] = c.first;
        EXPECT_TRUE(t.level_open(0));
        EXPECT_EQ(t.level_open(1), c.second_open) << c.first.ddp << " " << c.first.profit;
        EXPECT_FALSE(t.level_open(2));
        EXPECT_FALSE(t.level_open(3));
    }
}

TEST(LearningLevels, BandAndTextByProfitAndDeliveries) {
    const LearningTables t = three_levels();
    // A profit takes the last band whose lowest value it reaches, so 49999 stays in band 1 and
    // 50000 moves to band 2. Below zero there is no band (-1) and the text is empty. Deliveries
    // under 80 select the late wording without changing the band, and a stored "\r\n" comes back
    // as "\n".
    const struct {
        int32_t profit;
        int32_t ddp;
        int16_t band;
        const char* text;
    } cases[] = {
        {10000, 80, 1, "Good"},       {49999, 80, 1, "Good"},          {50000, 95, 2, "Great"},
        {-5, 95, -1, ""},             {0, 80, 0, "Enough\n on time"},  {0, 79, 0, "Late"},
        {70000, 10, 2, "Great but late"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(learn_band_for(t.levels[0], t.band_count, c.profit), c.band) << c.profit;
        EXPECT_EQ(learn_result_text(t, 0, c.profit, c.ddp), c.text) << c.profit;
    }
}

TEST(LearningLevels, ResultsKeepThePassedFlagAndCountTheHighestLevel) {
    LearningTables t = three_levels();
    record_learn_result(t, 1, 85, 20000);
    // The count is the highest recorded index plus one, so recording level 1 first gives 2
    // although level 0 has no run yet.
    EXPECT_EQ(t.result_count, 2);
    EXPECT_EQ(t.results[1].passed, 1);
    record_learn_result(t, 1, 40, -100);  // a worse run later
    EXPECT_EQ(t.results[1].ddp, 40);
    EXPECT_EQ(t.results[1].profit, -100);
    EXPECT_EQ(t.results[1].passed, 1);
    record_learn_result(t, 0, 90, 5000);
    EXPECT_EQ(t.result_count, 2);
    EXPECT_EQ(t.results[0].passed, 0);
    // The latest figures for level 1 (40 and -100) miss both marks, so only its kept passed flag
    // opens level 2.
    EXPECT_TRUE(t.level_open(2));
    record_learn_result(t, 7, 90, 5000);  // no such level: nothing
    EXPECT_EQ(t.result_count, 2);
}

}  // namespace
