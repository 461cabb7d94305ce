// The department's part of the policies file: its layout, a round trip into a model of the
// same structure, and the refusal of a part that ends early or holds a value out of range.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "core/byte_codec.h"
#include "model_fixture.h"
#include "production/production_policies.h"

namespace {

void set_policies(ProductionModel& m) {
    m.wo_planning_frequency = WO_PLAN_WEEKDAY;
    m.wo_planning_interval = 4;
    m.wo_planning_countdown = 4;
    m.wo_min_quantity = 20;
    m.wo_batch = 40000;  // unsigned
    m.red_line_policy = 1;
    m.machine_list.Get(0)->dispatch_rule = DISPATCH_EDD;
    m.machine_list.Get(0)->acceptance = ACCEPT_COMPLETE;
    m.machine_list.Get(1)->dispatch_rule = DISPATCH_BUFFER;
    m.set_release_policy(RELEASE_DBR_CONSTRAINT);
    m.default_mrp_lead_time = 960;
    m.common_part_work_orders = 1;
    m.assembly_buffer = 8;
    m.shipping_buffer = 16;
    m.constraint_buffer = 24;
    m.contract_factor = 1.25f;
    m.red_line_hours = 12;
    m.constraint_machine = 1;
    m.product_list.Get(0)->priority = 3;
    m.product_list.Get(1)->priority = -2;
}

std::string written(const ProductionModel& m) {
    ByteWriter out;
    write_production_policies(out, m);
    return out.bytes();
}

TEST(PoliciesTest, LayoutAndRoundTrip) {
    ModelFixture from;
    from.build_company();
    set_policies(from.model);
    const std::string bytes = written(from.model);
    ASSERT_EQ(bytes.size(), 32u + 4u * 2u + 2u * 2u);
    EXPECT_EQ(bytes.size(), production_policies_size(from.model));
    // Spot checks of the layout: the batch unsigned at 8, machine 1's rule at 16, the release
    // policy after the machines, the factor at 32, the last product's priority at the end.
    EXPECT_EQ(bytes.substr(8, 2), std::string("\x40\x9c", 2));
    EXPECT_EQ(bytes.substr(16, 2), std::string("\x05\x00", 2));
    EXPECT_EQ(bytes.substr(20, 2), std::string("\x04\x00", 2));
    float factor = 0.0f;
    std::memcpy(&factor, bytes.data() + 32, 4);
    EXPECT_EQ(factor, 1.25f);
    EXPECT_EQ(bytes.substr(42, 2), std::string("\xfe\xff", 2));

    ModelFixture into;
    into.build_company();
    ByteReader in(bytes);
    ASSERT_TRUE(read_production_policies(in, into.model));
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(written(into.model), bytes);
    EXPECT_EQ(into.model.release_policy(), RELEASE_DBR_CONSTRAINT);
    EXPECT_EQ(into.model.machine_list.Get(1)->dispatch_rule, DISPATCH_BUFFER);
    EXPECT_EQ(into.model.product_list.Get(1)->priority, -2);
}

TEST(PoliciesTest, ThePartJustAfterTheScenarioLoadReadsBack) {
    // Day-of-month planning holds the day in both fields until the first planning run.
    ModelFixture from;
    from.build_company();
    from.model.wo_planning_frequency = WO_PLAN_DAY_OF_MONTH;
    from.model.wo_planning_interval = 15;
    from.model.wo_planning_countdown = 15;
    ModelFixture into;
    into.build_company();
    const std::string bytes = written(from.model);
    ByteReader in(bytes);
    EXPECT_TRUE(read_production_policies(in, into.model));
}

TEST(PoliciesTest, AnOutOfRangeOrShortPartChangesNothing) {
    struct Case {
        const char* name;
        size_t at;         // offset of a 16-bit field to overwrite
        int16_t value;
        size_t keep = 44;  // bytes handed to the reader
    };
    const Case cases[] = {
        {"planning frequency 3", 0, 3},
        {"weekday 8", 2, 8},
        {"negative fixed interval", 2, -1, 44},
        {"red-line policy 2", 10, 2},
        {"dispatch rule 6", 12, 6},
        {"acceptance 2", 14, 2},
        {"release policy 6", 20, 6},
        {"negative lead time", 22, -480},
        {"common-part option 2", 24, 2},
        {"negative buffer", 28, -1},
        {"constraint machine past the machines", 38, 2},
        {"constraint machine -2", 38, -2},
        {"the part ends in the last priority", 0, 1, 43},
        {"the part ends in the machines", 0, 1, 15},
    };
    ModelFixture from;
    from.build_company();
    set_policies(from.model);
    for (const Case& c : cases) {
        std::string bytes = written(from.model);
        if (c.at == 2) {
            // The weekday and fixed-interval cases need their frequency.
            const int16_t frequency = c.value < 0 ? WO_PLAN_FIXED_INTERVAL : WO_PLAN_WEEKDAY;
            std::memcpy(bytes.data(), &frequency, 2);
        }
        std::memcpy(bytes.data() + c.at, &c.value, 2);
        bytes.resize(c.keep);

        ModelFixture into;
        into.build_company();
        const std::string before = written(into.model);
        ByteReader in(bytes);
        EXPECT_FALSE(read_production_policies(in, into.model)) << c.name;
        EXPECT_EQ(written(into.model), before) << c.name;
    }

    std::string bytes = written(from.model);
    const float not_a_number = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(bytes.data() + 32, &not_a_number, 4);
    ModelFixture into;
    into.build_company();
    ByteReader in(bytes);
    EXPECT_FALSE(read_production_policies(in, into.model));
}

}  // namespace
