// Marketing's Information item 303 opens Production's Master Production Schedule.
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "plat/msgbox.h"

namespace {

// Sends menu command 303 to a loaded model and expects a single schedule call to Production, the
// one that opens the master schedule, and no message box.
class MasterScheduleLink : public MarketingTest {};

TEST_F(MasterScheduleLink, ItemThreeHundredThreeOpensProductionsSchedule) {
    load();
    plat::testing::clear_shown_message_boxes();
    model->OnMenuCommand(303);
    EXPECT_EQ(production.log, std::vector<std::string>{"open_master_production_schedule"});
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
}

}  // namespace
