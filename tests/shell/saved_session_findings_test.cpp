// Saved sessions that the fuzz campaign over the resume found damaged in ways the readers once
// took (tests/fixtures/saved_session): each stands in for one state file of the demo saved on
// its last afternoon of March, its first byte naming which, as the campaign ran them. Each is
// refused at the resume, the scenario starting afresh, or runs through the month's close into
// April under the sanitizers.
#include <gtest/gtest.h>

#include <string>

#include "demo_resume.h"
#include "shell_fixture.h"

namespace {

using SavedSessionFindings = ShellFixture;

TEST_F(SavedSessionFindings, EachIsRefusedOrRunsIntoApril) {
    const std::string saved = path("SAVED");
    ASSERT_TRUE(demo_resume::save_demo(saved));
    const struct {
        const char* fixture;
        bool refused;
    } cases[] = {
        // Figures at the 32-bit limit that the profit graph's scale once converted out of range.
        {"fnc_profit_graph_scale.bin", false},
        // Assets, cash and depreciation whose sum, the capital employed, once overflowed in EVA.
        {"fnc_capital_employed.bin", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string input =
            demo_resume::file_bytes(std::string(VOSK_FIXTURES) + "/saved_session/" + c.fixture);
        ASSERT_TRUE(demo_resume::write_damaged_copy(saved, path("RESUMED"), input));
        plat::testing::clear_shown_message_boxes();
        WiredSession session(path("RESUMED.VKB"));
        bool refused = false;
        for (const auto& box : plat::testing::shown_message_boxes())
            refused = refused || box.text.find("cannot be resumed") != std::string::npos;
        EXPECT_EQ(refused, c.refused);
        if (refused) {
            // The scenario starts afresh, and runs.
            EXPECT_EQ(session.clock.CurrentTime(), session.clock.StartDate());
            demo_resume::resume_and_run(session);
            continue;
        }
        demo_resume::resume_and_run(session);
        EXPECT_TRUE(session.run.RunState() == RUN_OVER ||
                    compare_dates(session.clock.CurrentTime(), SimTime{127, 4, 1, 9, 0}) != 0);
    }
}

}  // namespace
