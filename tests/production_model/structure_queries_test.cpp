// Structure walks over the two-level company: every mode, bought parts stopping walks, the
// jobs' cumulated minutes, occurrences against units, costs once per occurrence, the text.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace {

struct StructureTest : ::testing::Test, ModelFixture {
    StructureTest() { build_company(); }
    float walk(int16_t mode, int16_t argument, uint16_t q = 1) {
        return model.sum_product_structure(StructureItem{ITEM_PRODUCT, 0, q}, mode, argument);
    }
};

TEST_F(StructureTest, EachWalkModeOnTheTwoLevelProduct) {
    // A1 = J2 (3 min) of 1 BB and 2 C1; C1 = J1 (2 min) of 2 BA.
    struct Case {
        int16_t mode;
        int16_t argument;
        uint16_t quantity;
        float expected;
    } cases[] = {
        {WALK_MATERIAL_PRICE, 0, 1, 1 * 7 + 4 * 3},
        {WALK_MATERIAL_PRICE, 0, 3, 3 * (1 * 7 + 4 * 3)},
        {WALK_MATERIAL_COST, 0, 1, 6.0f + 4 * 2.5f},
        {WALK_RAW_MATERIAL_UNITS, 0, 2, 8},
        {WALK_RAW_MATERIAL_UNITS, 1, 2, 2},
        {WALK_PROCESS_TIME, 0, 5, 3 + 2},  // times per unit of each occurrence, not multiplied
        {WALK_JOB_UNITS, 0, 1, 2},
        {WALK_JOB_UNITS, 1, 4, 4},
        {WALK_COMMON_PART_UNITS, 1, 3, 6},
        {WALK_FIRST_JOB_ON_MACHINE, 1, 1, 2},  // the last job, J2, runs on M1
        {WALK_FIRST_JOB_ON_MACHINE, 0, 1, 1},
        {WALK_FIRST_JOB_ON_MACHINE, 7, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(walk(c.mode, c.argument, c.quantity), c.expected) << c.mode << " " << c.argument;
}

TEST_F(StructureTest, ABoughtCommonPartEndsTheWalksBelowIt) {
    model.product_list.Get(1)->product_class = PRODUCT_COMMON_PART;
    model.product_list.Get(1)->bought = 1;
    EXPECT_FLOAT_EQ(walk(WALK_MATERIAL_PRICE, 0), 7);
    EXPECT_FLOAT_EQ(walk(WALK_PROCESS_TIME, 0), 3);
    EXPECT_FLOAT_EQ(walk(WALK_FIRST_JOB_ON_MACHINE, 0), 0);
    NamedList lines(4, 4, 1);
    model.job_time_text(StructureItem{ITEM_PRODUCT, 0, 2}, lines);
    EXPECT_EQ(lines.count(), 1);
}

TEST_F(StructureTest, JobTimesKeepTheLastWalkThatReachedTheJob) {
    EXPECT_EQ(model.compute_job_times(StructureItem{ITEM_PRODUCT, 0, 1}), 3 + 2 * 2);
    EXPECT_EQ(model.job_minutes[0], 4);
    EXPECT_EQ(model.job_minutes[1], 7);
    // Walking the common part alone leaves its job at one unit's minutes.
    EXPECT_EQ(model.compute_job_times(StructureItem{ITEM_PRODUCT, 1, 1}), 2);
    EXPECT_EQ(model.job_minutes[0], 2);
    EXPECT_EQ(model.compute_job_times(StructureItem{ITEM_RAW_MATERIAL, 0, 1}), 0);
}

TEST_F(StructureTest, MaterialsCountOccurrencesAndCostOncePerOccurrence) {
    // A second input of BA at J2, 5 units of it.
    model.job_list.Get(1)->inputs.Append(new RInp{ITEM_RAW_MATERIAL, 0, 5});
    EXPECT_EQ(model.count_material_in_product(0, 0, 1, 0), 2);  // BA twice, whatever the units
    EXPECT_EQ(model.count_material_in_product(0, 0, 1, 1), 1);
    EXPECT_EQ(model.count_material_in_product(0, 0, 0, 0), 0);
    EXPECT_FLOAT_EQ(model.material_units_in_product(0, 0, 0), 4 + 5);
    const std::vector<float> all = model.raw_material_units_in_product(0, 0);
    ASSERT_EQ(all.size(), model.raw_materials.size());
    for (size_t m = 0; m < all.size(); ++m)
        EXPECT_FLOAT_EQ(all[m], model.material_units_in_product(0, 0, static_cast<int16_t>(m))) << m;
    EXPECT_EQ(model.raw_material_units_in_product(0, 9), std::vector<float>(model.raw_materials.size(), 0.0f));
    // A stocked common part counts as a material: its own cost, once.
    model.product_list.Get(1)->stocked = 1;
    EXPECT_FLOAT_EQ(model.get_product_material_cost(0, 0), 6.0f + 2.5f + 2.5f);
    model.product_list.Get(1)->stocked = 0;
    EXPECT_FLOAT_EQ(model.get_product_material_cost(0, 0), 6.0f + 2.5f + 2.5f);
    EXPECT_EQ(model.get_product_material_price(0, 0), 7 + 4 * 3 + 5 * 3);
    EXPECT_EQ(model.get_product_process_time(0, 0), 5);
}

TEST_F(StructureTest, JobTimeTextHasOneLinePerJobOccurrence) {
    NamedList lines(4, 4, 1);
    model.job_time_text(StructureItem{ITEM_PRODUCT, 0, 3}, lines);
    ASSERT_EQ(lines.count(), 2);
    EXPECT_STREQ(static_cast<const char*>(lines.Get(0)), "Job  J2 :   3 x  3 Min =     9");
    EXPECT_STREQ(static_cast<const char*>(lines.Get(1)), "Job  J1 :   6 x  2 Min =    12");
}

TEST_F(StructureTest, ItemNamesAndRawMaterialLookups) {
    EXPECT_EQ(model.get_item_name(ITEM_RAW_MATERIAL, 1), "BB");
    EXPECT_EQ(model.get_item_name(ITEM_JOB_OUTPUT, 0), "J1");
    EXPECT_EQ(model.get_item_name(ITEM_PRODUCT, 1), "C1");
    EXPECT_EQ(model.get_item_name(5, 0), "");
    EXPECT_EQ(model.find_raw_material("BB"), 1);
    EXPECT_EQ(model.find_raw_material("ZZ"), -1);
    EXPECT_EQ(model.find_product_by_name("C1"), 1);
}

}  // namespace
