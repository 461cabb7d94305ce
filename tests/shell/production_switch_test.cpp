// Switching to the Production view runs the day's late-items report: the main view's warning
// list becomes the report's, whatever it held before.
#include <gtest/gtest.h>

#include "department/view_lists.h"
#include "shell/command_ids.h"
#include "shell_fixture.h"
#include "wired_session.h"

namespace {

class ProductionSwitch : public ShellFixture {};

TEST_F(ProductionSwitch, TheLateItemsReportRunsAsProductionBecomesCurrent) {
    WiredSession s("TOLLMERE.VKB");
    s.view.SwitchDepartment(CMD_MARKETING);
    s.view.red_list()->RemoveAll();
    s.view.red_list()->Append(new WarningItem{"stale", std::nullopt, WARNING_LATE_MATERIAL});
    s.view.SwitchDepartment(CMD_FINANCE);
    ASSERT_EQ(s.view.red_list()->count(), 1);
    EXPECT_EQ(s.view.red_list()->Get(0)->text, "stale");

    s.view.SwitchDepartment(CMD_PRODUCTION);
    for (int16_t i = 0; i < s.view.red_list()->count(); ++i) EXPECT_NE(s.view.red_list()->Get(i)->text, "stale");
}

}  // namespace
