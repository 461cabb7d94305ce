// The marketing view hands the department protocol to the model it owns: activated, the
// menus it shows are the model's texts as the scenario selects them.
#include <gtest/gtest.h>

#include <string>

#include "core/params.h"
#include "core/section_index.h"
#include "department_host_stand_in.h"
#include "marketing/marketing_view.h"
#include "marketing_fakes.h"
#include "plat/menu.h"

namespace {

// Two checks of how the view leans on its model. With one connected, a host window made and a menu
// section loaded, activation fills the host's menu bar; with none, the calls fall back to fixed
// answers.
TEST(MarketingView, ActivatedItShowsTheModelsMenus) {
    FakeClock clock;
    FakeShell shell;
    FakeProduction production;
    FakePurchasing purchasing;
    FakeFinance finance;
    DepartmentHostStandIn host;
    CMarketingView view;
    view.connect_model(clock, shell, production, purchasing, finance);
    ASSERT_NE(view.model(), nullptr);
    ASSERT_TRUE(view.CreateView(host, CMarketingView::kKeyName, "Marketing View"));
    ParametersFile demo;
    ASSERT_TRUE(demo.load(std::string(VOSK_DATA) + "/TOLLMERE.VKB"));
    // The file is loaded and indexed before the menu section is taken from it. Activation comes
    // last, as the bar is read straight after.
    build_section_index(demo);
    view.LoadMenuSection(demo);
    view.Activate();

    const plat::Hmenu information = plat::get_sub_menu(host.menu_bar(), 1);
    const plat::Hmenu policies = plat::get_sub_menu(host.menu_bar(), 3);
    ASSERT_EQ(plat::get_menu_item_count(information), 20);
    EXPECT_EQ(plat::get_menu_string(information, 0, plat::MF_BYPOSITION), "&Product information");
    ASSERT_EQ(plat::get_menu_item_count(policies), 3);
    EXPECT_EQ(plat::get_menu_string(policies, 1, plat::MF_BYPOSITION), "&Marketing-production links");
    // Compared with the model's own answer, so the check holds whatever the scenario makes of it.
    EXPECT_EQ(view.CheckPolicies(), view.model()->CheckPolicies());
}

// The last two calls give nothing to compare; they need only return with no model behind them.
TEST(MarketingView, WithoutAModelItAnswersTheDefaults) {
    CMarketingView view;
    EXPECT_EQ(view.model(), nullptr);
    EXPECT_EQ(view.OnNewDay(0), 1);
    EXPECT_EQ(view.CheckPolicies(), 1);
    view.ResumeFromHold();
    view.OnMenuCommand(301);
}

}  // namespace
