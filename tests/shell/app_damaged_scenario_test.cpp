// Session > Open of a damaged scenario while a session runs, through the real application: the
// file is refused with a box naming it and the reader's cause, and the open session stays as
// it was and goes on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "department/clock_calendar.h"
#include "plat/msgbox.h"
#include "plat/process.h"
#include "shell/command_ids.h"
#include "shell/session_run.h"
#include "app_session_fixture.h"

namespace {

// One way to spoil the demo's scenario text, with a piece of the message the refusal must then
// show.
struct DamageCase {
    const char* name;
    // A plain function pointer, so the lambdas given here can capture nothing; each returns an
    // altered copy of the text.
    std::string (*damage)(const std::string& demo);
    const char* cause;

    // GoogleTest finds this by argument lookup and prints the name in place of the struct's raw
    // bytes.
    friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

class AppDamagedScenario : public AppSessionFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(AppDamagedScenario, IsRefusedAndTheOpenSessionGoesOn) {
    open_demo();
    // Two days move the counter on, so a session quietly restarted by the failed open would show
    // in the comparisons below.
    for (int day = 0; day < 2; ++day) {
        command(CMD_RUN_ON_DAY);
        run_until_paused();
    }
    const int32_t counter = view().run()->MinuteCounter();
    const SimTime now = view().clock()->CurrentTime();
    const std::string scenario = view().scenario_path();
    const std::string damaged = place_own_scenario(GetParam().damage(read_demo()), "cut");

    plat::testing::clear_shown_message_boxes();
    plat::testing::queue_file_dialog_answer(damaged);
    {
        // While the trap lives, an exit of the program arrives as an exception, so it fails this
        // test and not the whole run.
        const plat::testing::ExitTrap trap;
        try {
            command(CMD_OPEN);
            plat::testing::process_pending();
        } catch (const plat::testing::ProcessExit&) {
            ADD_FAILURE() << "the program ended";
        }
    }
    ASSERT_TRUE(view().session_open());
    EXPECT_EQ(view().scenario_path(), scenario);
    EXPECT_EQ(view().run()->MinuteCounter(), counter);
    EXPECT_EQ(view().clock()->CurrentTime(), now);

    const auto& boxes = plat::testing::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Open Session");
    // rfind from position 0 can match only at the start, so this is a prefix test; the cause may
    // stand anywhere after it.
    EXPECT_EQ(boxes[0].text.rfind("Unable to load the scenario: " + (m_demo.parent_path() / damaged).string(), 0), 0u)
        << boxes[0].text;
    EXPECT_NE(boxes[0].text.find(GetParam().cause), std::string::npos) << boxes[0].text;

    command(CMD_RUN_ON_DAY);
    run_until_paused();
    EXPECT_GT(view().run()->MinuteCounter(), counter);
}

INSTANTIATE_TEST_SUITE_P(
    Demo, AppDamagedScenario,
    ::testing::Values(
        DamageCase{"CutInHalf", [](const std::string& demo) { return demo.substr(0, demo.size() / 2); },
                   "Section name : END OF FILE"},
        DamageCase{"LetterForACount",
                   [](const std::string& demo) {
                       std::string text = demo;
                       const size_t at = text.find("[RMachines]");
                       // Changes the character after the section's first '^', so "^12" would
                       // become "^x2" with the length unchanged.
                       text.replace(text.find('^', at) + 1, 1, "x");
                       return text;
                   },
                   "Section name : RMachines"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
