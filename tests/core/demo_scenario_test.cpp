// The demo scenario as the reader sees it: its index and the random tables it carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/params.h"
#include "core/section_index.h"

namespace {

const std::string kDemo = std::string(VOSK_DATA) + "/TOLLMERE.VKB";

// One table as the file should give it: the name is item 1 of its head record, and the number of
// outcomes must equal item 2.
struct ExpectedTable {
    const char* name;
    std::vector<int32_t> outcomes;
};

TEST(DemoScenario, FirstLineIsPlainSoTheFileIsNotCoded) {
    ParametersFile file;
    ASSERT_TRUE(file.load(kDemo));
    EXPECT_FALSE(file.coded());
    // rfind with position 0 can match only at the very start, so this is a "starts with" check.
    EXPECT_EQ(file.text().rfind("[TIME]\n", 0), 0u);
    EXPECT_EQ(file.text().find('\r'), std::string::npos);
    build_section_index(file);
    // The index counts from 0, and it is read only after build_section_index has filled it.
    const FileIndexEntry* last = file.index().Get(file.index().count() - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->name, "END OF FILE");
}

// Each topic has three records: a head with name and count, then the thresholds, then the
// outcomes. get_record answers the number of items, so OPEN_ORDER_UNITS gives 2, 5 and 5. Topics,
// records and items count from 1, the expected data from 0.
TEST(DemoScenario, RandomTablesReadThroughTheReader) {
    ParametersFile file;
    ASSERT_TRUE(file.load(kDemo));
    build_section_index(file);
    std::string section;
    int32_t length = 0;
    ASSERT_EQ(read_section(file, "MARKET_RAND_TABLES", section, length, 1), 1);

    const ExpectedTable expected[] = {{"OPEN_ORDER_UNITS", {4, 8, 11, 15, 25}},
                                      {"JOBSHOP_FACTORS", {85, 100, 120}},
                                      {"SUPPLIER_PLT", {10, 13, 18}},
                                      {"SPARE_DRAW", {1}}};
    for (int16_t topic = 1; topic <= 4; ++topic) {
        const ExpectedTable& table = expected[topic - 1];
        SCOPED_TRACE(table.name);
        std::string head, thresholds, outcomes, item;
        ASSERT_EQ(get_record(topic, 1, section, head), 2);
        EXPECT_EQ(get_item(1, head, item), table.name);
        const int32_t count = get_item_long(2, head);
        ASSERT_EQ(count, static_cast<int32_t>(table.outcomes.size()));
        ASSERT_EQ(get_record(topic, 2, section, thresholds), count);
        ASSERT_EQ(get_record(topic, 3, section, outcomes), count);
        // Starts below 0 so that a first threshold of 0 still passes. Equal neighbours fail, as
        // each must be greater than the last.
        int32_t previous = -1;
        for (int16_t n = 1; n <= count; ++n) {
            const int32_t threshold = get_item_long(n, thresholds);
            EXPECT_GT(threshold, previous) << "thresholds ascend";
            previous = threshold;
            EXPECT_EQ(get_item_long(n, outcomes), table.outcomes[n - 1]);
        }
        EXPECT_EQ(previous, 32767) << "the last bucket ends at the generator's top";
    }
}

}  // namespace
