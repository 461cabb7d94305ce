// The department's scenario sections: rows, new products set aside, links, derived values,
// defaults, and the refusal of data the model cannot use, naming section and record.
#include <gtest/gtest.h>

#include <functional>

#include "model_fixture.h"
#include "scenario_text.h"
#include "plat/msgbox.h"
#include "plat/process.h"
#include "production/floor/r_unit.h"
#include "production/production_scenario.h"
#include "production/transport.h"
#include "scoped_message_box_scripting.h"

namespace {

using namespace scenario_text;

// Builds a whole model from scenario text and checks what the loader makes of it. A Scenario
// starts out valid; a test loads it as it is or changes one item, then passes its four sections to
// load_production_data. The materials must stand in purchasing first, because job inputs name them
// by number. Accepted data is checked through the model's lists and settings, refused data through
// the exit code and the last message box.
struct ScenarioTest : ::testing::Test, ModelFixture {
    ScenarioTest() {
        purchasing.materials["BA"] = {100, 3, 2.5f};
        purchasing.materials["BB"] = {100, 7, 6.0f};
    }
    void load(const Scenario& s, int16_t day = 15) {
        texts = {s.machine_text(), s.job_text(), s.product_text(), s.production_text()};
        load_production_data(model, ProductionSections{texts[0], texts[1], texts[2], texts[3]}, day);
    }
    std::vector<std::string> texts;
};

TEST_F(ScenarioTest, RowsLinksAndDerivedValues) {
    load(Scenario{});
    ASSERT_EQ(model.machine_list.count(), 2);
    ASSERT_EQ(model.job_list.count(), 3);
    ASSERT_EQ(model.product_list.count(), 2);
    EXPECT_EQ(model.raw_materials, (std::vector<std::string>{"BA", "BB"}));
    const RProduct& c1 = *model.product_list.Get(1);
    EXPECT_EQ(c1.name, "C1");
    EXPECT_EQ(c1.product_class, PRODUCT_COMMON_PART);
    EXPECT_EQ(c1.stocked, 1);
    EXPECT_EQ(c1.red_line_level, 4);
    EXPECT_EQ(c1.shipping_buffer, 8);

    // The new product and its job are set aside, its slot kept empty.
    EXPECT_EQ(model.job_list.Get(2), nullptr);
    ASSERT_EQ(model.new_job_list.count(), 1);
    ASSERT_EQ(model.new_product_list.count(), 1);
    // J3's row names product 2, counted over all product rows. Two of those rows stay in the
    // ordinary list, so A2 is number 0 among the new products and the job's index must follow.
    EXPECT_EQ(model.new_job_list.Get(0)->product_index, 0);
    EXPECT_EQ(model.new_job_list.Get(0)->product, model.new_product_list.Get(0));
    // The unit set up for it holds no job until the product is introduced.
    EXPECT_EQ(model.machine_list.Get(1)->units.Get(0)->job, nullptr);
    EXPECT_EQ(model.machine_list.Get(0)->units.Get(0)->job, model.job_list.Get(0));

    const RJob& j1 = *model.job_list.Get(0);
    EXPECT_EQ(j1.machine, model.machine_list.Get(0));
    EXPECT_EQ(j1.product, &c1);
    EXPECT_EQ(j1.successor_kind, SUCCESSOR_PRODUCT);
    // J2 takes 3 minutes itself and uses two C1, each made by J1 in 2 minutes, which makes 3 + 2 *
    // 2 = 7; the materials add no time.
    EXPECT_EQ(model.job_minutes[1], 3 + 2 * 2);

    EXPECT_EQ(model.transport().units.count(), 2);
    EXPECT_EQ(model.wo_planning_countdown, 0);  // a fixed interval plans on the first daily run
    EXPECT_EQ(model.wo_planning_interval, 3);
    EXPECT_EQ(model.release_policy(), RELEASE_IMMEDIATE);
    EXPECT_EQ(model.next_wo_number, 41);
    EXPECT_EQ(model.forecast_horizon, 3);
    EXPECT_EQ(model.week_of_month, 3);
    EXPECT_EQ(model.position_tracking, 1);
    EXPECT_EQ(model.wo_batch_multiple, 0);
    EXPECT_FLOAT_EQ(model.contract_factor, 1.0f);

    marketing.families = {{'A', "12"}};
    // The introduction puts the job into the slot kept for it; it is the same object that the list
    // of new jobs still holds.
    model.introduce_new_product(0, 1);
    EXPECT_EQ(model.job_list.Get(2), model.new_job_list.Get(0));
}

// Small items count as months and larger ones as days, 30 to a month, and the result stays within
// 1 to 3: 90 gives 3, 20 is raised to 1, and 200, more than six months, is lowered to 3.
TEST_F(ScenarioTest, ForecastHorizonInMonthsOrDays) {
    struct Case {
        const char* item;
        int16_t months;
    } cases[] = {{"90", 3}, {"3", 3}, {"1", 1}, {"20", 1}, {"0", 1}, {"200", 3}};
    for (const Case& c : cases) {
        ModelFixture f;
        f.purchasing.materials["BA"] = {};
        f.purchasing.materials["BB"] = {};
        Scenario s;
        s.production[3][8] = c.item;
        std::string t[4] = {s.machine_text(), s.job_text(), s.product_text(), s.production_text()};
        load_production_data(f.model, ProductionSections{t[0], t[1], t[2], t[3]}, 1);
        EXPECT_EQ(f.model.forecast_horizon, c.months) << c.item;
    }
}

struct Refusal {
    const char* what;
    std::function<void(Scenario&)> change;
    const char* section;
    // In RJobs and RMachines the count is topic 1 and each row opens a topic of its own, so
    // jobs[1] is topic 3. The other two sections lie wholly in topic 1.
    int topic;
    // Counted from 1 within the topic. A job's row is record 1 and its number of inputs record 2,
    // so inputs[1] is record 4; products[1] is record 3, after the count and products[0].
    int record;
};

TEST_F(ScenarioTest, DataTheModelCannotUseIsRefusedNamingItsPlace) {
    // In the cycle J1 uses A1, whose last job J2 uses C1, which J1 itself makes. Marking A1 as new
    // is reported at C1, because an ordinary row may not follow a new one.
    const Refusal cases[] = {
        {"a job's machine", [](Scenario& s) { s.jobs[0].row[4] = "2"; }, "RJobs", 2, 1},
        {"a job's product", [](Scenario& s) { s.jobs[1].row[5] = "3"; }, "RJobs", 3, 1},
        {"an input's material", [](Scenario& s) { s.jobs[0].inputs[0][1] = "2"; }, "RJobs", 2, 3},
        {"an input's job", [](Scenario& s) { s.jobs[1].inputs[0] = {"1", "7", "1", "b", "3", "0"}; }, "RJobs", 3, 3},
        {"an input's product", [](Scenario& s) { s.jobs[1].inputs[1][1] = "5"; }, "RJobs", 3, 4},
        {"a cycle", [](Scenario& s) { s.jobs[0].inputs[0] = {"2", "0", "1", "a", "4", "0"}; }, "RJobs", 2, 1},
        {"a product's last job", [](Scenario& s) { s.products[0][1] = "3"; }, "RProducts", 1, 2},
        {"a long name", [](Scenario& s) { s.products[1][0] = "C12"; }, "RProducts", 1, 3},
        {"an end product Marketing lacks", [](Scenario& s) { s.products[0][0] = "B1"; }, "RProducts", 1, 2},
        {"a new row first", [](Scenario& s) { s.products[0].push_back("1"); }, "RProducts", 1, 3},
        {"a unit's job", [](Scenario& s) { s.machines[0].second = "9"; }, "RMachines", 2, 2},
        {"300 rows", [](Scenario& s) { s.products.resize(300, s.products[0]); }, "RProducts", 1, 1},
        {"transport units", [](Scenario& s) { s.production[0][0] = "256"; }, "PRODUCTION", 1, 1},
        {"the constraint machine", [](Scenario& s) { s.production[2][1] = "2"; }, "PRODUCTION", 1, 3},
        {"the first work order", [](Scenario& s) { s.production[3][0] = "1000"; }, "PRODUCTION", 1, 4},
        {"the forecast period", [](Scenario& s) { s.production[3][7] = "10"; }, "PRODUCTION", 1, 4},
    };
    for (const Refusal& c : cases) {
        Scenario s;
        c.change(s);
        const ScopedMessageBoxScripting scripted_boxes;
        // Stays -1 when the load returns without exiting, so that an accepted scenario cannot pass
        // for a refused one.
        int code = -1;
        {
            plat::testing::ExitTrap trap;
            ModelFixture* f = new ModelFixture;
            f->purchasing.materials["BA"] = {};
            f->purchasing.materials["BB"] = {};
            std::string t[4] = {s.machine_text(), s.job_text(), s.product_text(), s.production_text()};
            try {
                load_production_data(f->model, ProductionSections{t[0], t[1], t[2], t[3]}, 1);
            } catch (const plat::testing::ProcessExit& e) {
                code = e.code;
            }
            // This also runs after a refusal, so a partly loaded model must be fit to be
            // destroyed.
            delete f;
        }
        const auto& boxes = plat::testing::shown_message_boxes();
        ASSERT_FALSE(boxes.empty()) << c.what;
        const std::string text = boxes.back().text;
        EXPECT_EQ(code, 1) << c.what;
        EXPECT_NE(text.find(std::string("Section name : ") + c.section), std::string::npos) << c.what << ": " << text;
        EXPECT_NE(text.find("Topic num : " + std::to_string(c.topic)), std::string::npos) << c.what << ": " << text;
        EXPECT_NE(text.find("Record num : " + std::to_string(c.record)), std::string::npos) << c.what << ": " << text;
    }
}

}  // namespace
