// Machines, jobs and distributions built from their scenario rows, and the rows refused.
#include <gtest/gtest.h>

#include "core/scaling.h"
#include "floor_fixture.h"

namespace {

// Each item has a caret in front and the record ends with a caret and an at sign, so {"3", "50"}
// becomes "^3^50^@" and a line break.
std::string record(const std::vector<std::string>& items) {
    std::string s;
    for (const std::string& item : items) s += "^" + item;
    return s + "^@\n";
}

// Twelve equal values make up one history record.
std::string repeated(const std::string& value) { return record(std::vector<std::string>(12, value)); }

// The cutting machine of the demo company, row items as given.
std::vector<std::string> cutting_row() {
    // Items are counted from 1 in the tests below. Item 7 is the batch capacity, 10 the number of
    // units, 11 the name and 18 the room for units. Item 10 must agree with the unit records that
    // follow.
    return {"20", "70", "7", "1", "14", "0", "1", "2", "45", "2", "CU", "40", "1", "2", "2", "260000", "3", "2"};
}

// The defaults form a topic that loads, so a test changes just the part it is about.
struct MachineTopic {
    std::vector<std::string> row = cutting_row();
    std::vector<std::string> units = {"0", "5"};
    std::string break_table = record({"3", "9830", "26214", "50", "100", "200"});
    std::string times_table = record({"3", "8192", "27853", "90", "100", "120"});
    std::string extra;  // records after the histories
};

std::string machine_section(const MachineTopic& t) {
    // A one-item topic comes first, so the machine with index 0 is the second topic. Its records
    // are the row, one for each unit, the two distributions and three histories. With two units
    // the distributions are records 4 and 5, which the refusals below rely on.
    std::string s = record({"1"}) + "$\n" + record(t.row);
    for (const std::string& u : t.units) s += record({u});
    s += t.break_table + t.times_table + repeated("4") + repeated("2") + repeated("58") + t.extra;
    return s + "$\n" + record({"9"});  // the next topic, which a miscount would reach
}

class ScenarioRows : public ::testing::Test {
protected:
    // The factors outlive a test, so they are set to 1 both before and after. Otherwise the scaled
    // positions of one test could reach the next.
    void SetUp() override { set_scale_factors(1.0f, 1.0f); }
    void TearDown() override { set_scale_factors(1.0f, 1.0f); }
    FakeSeam seam;
};

TEST_F(ScenarioRows, MachineRowUnitsDistributionsAndHistories) {
    // Two different factors show which one each coordinate uses: x is 20 x 2 = 40 and y is 70 x
    // 1.5 = 105.
    set_scale_factors(2.0f, 1.5f);
    RMachine m(seam);
    m.load_row(machine_section({}), 0);
    EXPECT_EQ(m.name, "CU");
    EXPECT_EQ(m.index, 0);
    EXPECT_EQ(m.x, 40);
    EXPECT_EQ(m.y, 105);
    EXPECT_EQ(m.y_alternative, 105);  // 70 stays 70 in the guided layout
    EXPECT_EQ(m.box_colour, 7);
    EXPECT_EQ(m.text_colour, 1);
    EXPECT_EQ(m.unit_colour, 14);
    EXPECT_EQ(m.breaks_per_week, 2);
    EXPECT_EQ(m.break_minutes, 45);
    EXPECT_EQ(m.setup_minutes, 40);
    EXPECT_EQ(m.dispatch_rule, DISPATCH_FIFO);
    // The saved rule starts as a copy of the row's dispatch rule.
    EXPECT_EQ(m.saved_rule, DISPATCH_FIFO);
    EXPECT_EQ(m.acceptance, ACCEPT_PARTIAL);
    EXPECT_EQ(m.schedule_option, SCHEDULE_AS_POSSIBLE);
    EXPECT_EQ(m.unit_price, 260000);
    EXPECT_EQ(m.delivery_months, 3);
    EXPECT_EQ(m.max_units, 2);
    ASSERT_EQ(m.units.count(), 2);
    EXPECT_EQ(m.active_units, 2);
    EXPECT_EQ(m.unit(1)->last_job, 5);
    EXPECT_EQ(m.unit(1)->slot, 1);
    EXPECT_EQ(m.unit(1)->state, UNIT_IDLE);
    EXPECT_EQ(m.unit(1)->job, nullptr);  // linked by the department
    EXPECT_EQ(m.unit(1)->machine, &m);
    ASSERT_EQ(m.break_table.count(), 3);
    // The row gives two thresholds for three outcomes, and the third is filled in on loading.
    EXPECT_EQ(m.break_table.threshold(2), 32767);
    EXPECT_EQ(m.times_table.value(2), 120);
    // The histories hold 4, 2 and 58, and production is what remains of 100: 100 - 4 - 2 - 58 =
    // 36. The same share serves as last month's figure.
    EXPECT_FLOAT_EQ(m.production_history[5], 36.0f);
    EXPECT_FLOAT_EQ(m.idle_history[11], 58.0f);
    EXPECT_FLOAT_EQ(m.production_share_last_month, 36.0f);
    EXPECT_EQ(m.production_minutes, 0u);
    EXPECT_EQ(m.load_scale, 9000);
    EXPECT_TRUE(m.entered_quantity.empty());
}

TEST_F(ScenarioRows, OptionalBatchSizeAndWipCap) {
    struct Case {
        std::vector<std::string> tail;  // items 19 and 20
        uint16_t batch_size;
        int32_t wip_cap;
    };
    // A missing batch size counts as 1, and a missing cap or -1 becomes the largest 32-bit number,
    // in effect no cap. A cap of 0 is kept as a real cap. The batch capacity comes from item 7 and
    // does not change with these.
    const Case cases[] = {
        {{}, 1, 2147483647},
        {{"40"}, 40, 2147483647},
        {{"40", "600"}, 40, 600},
        {{"40", "-1"}, 40, 2147483647},
        {{"40", "0"}, 40, 0},
    };
    for (const Case& c : cases) {
        MachineTopic t;
        t.row.insert(t.row.end(), c.tail.begin(), c.tail.end());
        RMachine m(seam);
        m.load_row(machine_section(t), 0);
        EXPECT_EQ(m.batch_capacity, 1) << c.tail.size() << " optional items";
        EXPECT_EQ(m.batch_size, c.batch_size) << c.tail.size() << " optional items";
        EXPECT_EQ(m.wip_cap, c.wip_cap) << c.tail.size() << " optional items";
    }
}

TEST_F(ScenarioRows, MachineRowsTheModelCannotUseAreRefused) {
    // Returns a valid topic with one item replaced, where n counts from 1 as in the row.
    auto item = [](int n, const std::string& value) {
        MachineTopic t;
        t.row[static_cast<size_t>(n - 1)] = value;
        return t;
    };
    MachineTopic five_units = item(10, "5");
    // The unit records are changed along with item 10. Otherwise the row would be refused for a
    // wrong number of records and not for its five units.
    five_units.units = {"0", "0", "0", "0", "0"};
    MachineTopic batch_zero;
    batch_zero.row.push_back("0");  // item 19
    MachineTopic short_table;
    // Three outcomes need the count, two thresholds and three values, which is six items; this
    // record has five.
    short_table.times_table = record({"3", "8192", "27853", "90", "100"});
    MachineTopic no_outcomes;
    no_outcomes.break_table = record({"0"});
    MachineTopic many_outcomes;
    many_outcomes.break_table = record({"256"});
    MachineTopic extra_record;
    extra_record.extra = record({"1"});
    MachineTopic missing_unit;
    missing_unit.units = {"0"};
    MachineTopic wide_job;
    wide_job.units = {"0", "300"};
    struct Case {
        const char* what;
        MachineTopic topic;
        int record;
    };
    // The number is the record the message must point to. Too many or too few unit records are
    // reported at record 1, the row that gives the number of units. Job 300 does not fit the 8-bit
    // job index and stands in the second unit's record, number 3.
    const Case cases[] = {
        {"five units", five_units, 1},
        {"room for five units", item(18, "5"), 1},
        {"a three-letter name", item(11, "CUT"), 1},
        {"a batch capacity of 0", item(7, "0"), 1},
        {"a batch size of 0", batch_zero, 1},
        {"a distribution short of a value", short_table, 5},
        {"a distribution without outcomes", no_outcomes, 4},
        {"a distribution of 256 outcomes", many_outcomes, 4},
        {"a record more than the units imply", extra_record, 1},
        {"a record less than the units imply", missing_unit, 1},
        {"a unit set up for job 300", wide_job, 3},
    };
    for (const Case& c : cases) {
        std::string body = machine_section(c.topic);
        // The machine is built inside the call, so each case starts with a new one. run_to_stop
        // hands back the exit code and the message, and the loop can go on to the next case.
        Stop stop = run_to_stop([&] {
            RMachine m(seam);
            m.load_row(body, 0);
        });
        EXPECT_EQ(stop.code, 1) << c.what;
        EXPECT_EQ(stop.caption, "Data Loading Error") << c.what;
        EXPECT_NE(stop.text.find("Section name : RMachines"), std::string::npos) << c.what;
        EXPECT_NE(stop.text.find("Topic num : 2"), std::string::npos) << c.what;
        EXPECT_NE(stop.text.find("Record num : " + std::to_string(c.record)), std::string::npos)
            << c.what << ": " << stop.text;
    }
}

// The demo's assembly job for D1: a job's output, a common part and two raw materials.
struct JobTopic {
    std::vector<std::string> row = {"0", "h", "3", "6", "3", "0"};
    std::string count = "4";
    // An input record gives the kind, index, quantity per unit, column, row and lead figure, in
    // that order.
    std::vector<std::vector<std::string>> inputs = {{"1", "3", "1", "f", "2", "480"},
                                                    {"2", "5", "1", "f", "4", "960"},
                                                    {"0", "3", "2", "g", "5", "480"},
                                                    {"0", "5", "1", "g", "1", "480"}};
    std::vector<std::string> output = {"2", "0"};
};

std::string job_section(const JobTopic& t) {
    // The count has a record of its own after the row, so inputs start at record 3 and the output
    // follows the last of them.
    std::string s = record({"1"}) + "$\n" + record(t.row) + record({t.count});
    for (const auto& in : t.inputs) s += record(in);
    return s + record(t.output) + "$\n" + record({"0"});
}

TEST_F(ScenarioRows, JobRowInputsAndOutput) {
    RJob job(seam);
    job.load_row(job_section({}), 0);
    // The row holds no name; the job with index 0 is called J1.
    EXPECT_EQ(job.name, "J1");
    EXPECT_EQ(job.index, 0);
    EXPECT_EQ(job.batch, 0);
    EXPECT_EQ(job.column, 'h');
    EXPECT_EQ(job.row, 3);
    EXPECT_EQ(job.minutes_per_load, 6);
    EXPECT_EQ(job.machine_index, 3);
    EXPECT_EQ(job.product_index, 0);
    ASSERT_EQ(job.inputs.count(), 4);
    EXPECT_EQ(job.inputs.Get(0)->kind, ITEM_JOB_OUTPUT);
    EXPECT_EQ(job.inputs.Get(0)->index, 3);
    EXPECT_EQ(job.inputs.Get(2)->quantity_per_unit, 2);
    EXPECT_EQ(job.inputs.Get(1)->mrp_lead, 960);
    EXPECT_EQ(job.inputs.Get(1)->control_mark, -1);
    ASSERT_EQ(job.input_positions.count(), 4);
    // A position refers to its input by list index, so the two lists must keep the same order.
    EXPECT_EQ(job.input_positions.Get(3)->input, 3);
    EXPECT_EQ(job.input_positions.Get(3)->column, 'g');
    EXPECT_EQ(job.input_positions.Get(3)->row, 1);
    EXPECT_EQ(job.output_kind, ITEM_PRODUCT);
    EXPECT_EQ(job.output_index, 0);
    EXPECT_EQ(job.busy_units, 0);
    EXPECT_EQ(job.store.count(), 0);
}

TEST_F(ScenarioRows, JobWithoutInputs) {
    JobTopic t;
    t.count = "0";
    // The input records go together with the count, since a count that differs from them is
    // refused.
    t.inputs.clear();
    RJob job(seam);
    job.load_row(job_section(t), 0);
    EXPECT_EQ(job.inputs.count(), 0);
    EXPECT_EQ(job.output_kind, ITEM_PRODUCT);
}

TEST_F(ScenarioRows, JobRowsTheModelCannotUseAreRefused) {
    JobTopic fewer;
    fewer.count = "3";  // four input records follow
    JobTopic more;
    more.count = "5";
    JobTopic no_quantity;
    no_quantity.inputs[1][2] = "0";
    JobTopic wide_input;
    wide_input.inputs[0][1] = "256";
    JobTopic wide_output;
    wide_output.output[1] = "-1";
    struct Case {
        const char* what;
        JobTopic topic;
        int record;
    };
    // A wrong count is reported at record 2, where the count stands. The second input is record 4,
    // the first is 3, and the output after four inputs is 2 + 4 + 1 = 7.
    const Case cases[] = {
        {"fewer inputs than records", fewer, 2},
        {"more inputs than records", more, 2},
        {"an input of no quantity", no_quantity, 4},
        {"an input index beyond 8 bits", wide_input, 3},
        {"an output index below 0", wide_output, 7},
    };
    for (const Case& c : cases) {
        std::string body = job_section(c.topic);
        Stop stop = run_to_stop([&] {
            RJob job(seam);
            job.load_row(body, 0);
        });
        EXPECT_EQ(stop.code, 1) << c.what;
        EXPECT_NE(stop.text.find("Section name : RJobs"), std::string::npos) << c.what;
        EXPECT_NE(stop.text.find("Record num : " + std::to_string(c.record)), std::string::npos)
            << c.what << ": " << stop.text;
    }
}

}  // namespace
