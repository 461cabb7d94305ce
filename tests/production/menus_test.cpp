// The production menus: their texts and ids after activation under the demo's menu section,
// and the dispatch of every id to its command, with the refusals and the stub screens.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "core/params.h"
#include "core/section_index.h"
#include "plat/menu.h"
#include "production/transport.h"

namespace {

// Runs menu commands by id against the fixture's view, which takes picker answers from `answers`,
// notes the questions in `asked` and leaves the dialogs it would open in `runs.calls`. The popup
// tests first activate the view with the menu section of the demo file.
class ProductionMenus : public CommandFixture {
protected:
    // The section index is built before the view reads its menu section from the file, and
    // activation comes last, after which the popups can be read from the menu bar.
    void activate_with_demo_section() {
        ParametersFile file;
        ASSERT_TRUE(file.load(std::string(VOSK_DATA) + "/TOLLMERE.VKB"));
        build_section_index(file);
        view.LoadMenuSection(file);
        view.Activate();
    }
    // Position 0 on the menu bar belongs to another popup, so the three production menus start at
    // position 1.
    plat::Hmenu popup(int m) const { return plat::get_sub_menu(host.menu_bar(), 1 + m); }
};

TEST_F(ProductionMenus, ThePopupsCarryTheTextsWithTheirIds) {
    activate_with_demo_section();
    // An id is 300 plus 100 per menu plus the one-based position: the fifth entry of the second
    // menu is 300 + 100 + 4 + 1 = 405. The counts therefore give 301 to 318, 401 to 414 and 501 to
    // 514.
    const int counts[3] = {18, 14, 14};
    for (int m = 0; m < 3; ++m) {
        ASSERT_EQ(plat::get_menu_item_count(popup(m)), counts[m]) << m;
        for (int k = 0; k < counts[m]; ++k)
            EXPECT_EQ(plat::get_menu_item_id(popup(m), k), static_cast<uint32_t>(300 + 100 * m + k + 1));
    }
    struct Item {
        int menu;
        uint32_t id;
        const char* text;
    };
    const Item items[] = {
        {0, 301, "&Machine information"},       {0, 305, "Machines total &load (in hours)"},
        {0, 318, "&Unassigned common parts "},  {1, 401, "&Display frequency"},
        {1, 414, "Add &Extra shift"},           {2, 501, "&Raw material release"},
        {2, 509, "&Planning for contracts"},    {2, 514, "S&hipping Buffers"},
    };
    // The lookup goes by id, not position, and the text must match exactly, including the
    // ampersand and the trailing blank of entry 318.
    for (const Item& i : items) EXPECT_EQ(plat::get_menu_string(popup(i.menu), i.id, plat::MF_BYCOMMAND), i.text);
}

TEST_F(ProductionMenus, IdsOutsideTheMenusDoNothing) {
    // These are the ids just below and just above each menu's range, with 600 beyond the last
    // menu.
    for (int32_t id : {300, 319, 400, 415, 500, 515, 600}) view.OnMenuCommand(id);
    EXPECT_TRUE(runs.calls.empty());
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(view.asked.empty());
}

TEST_F(ProductionMenus, StubsShowTheirNames) {
    struct Case {
        int32_t id;
        const char* name;
    };
    const Case cases[] = {{307, "dlg_job_wos"},          {317, "dlg_test"},
                          {401, "dlg_set_display_freq"}, {402, "dlg_convert_to_wo"},
                          {412, "dlg_get_product_plt"},  {413, "dlg_manual_raw_m_release"},
                          {503, "dlg_set_trans_acc_policy"}, {508, "make_dlg_set_wo_kit_policy"},
                          {511, "dlg_set_recommended_batch_creation"}};
    for (const Case& c : cases) {
        // Shown boxes accumulate, so they are cleared for each case to leave exactly one to
        // compare.
        plat::testing::clear_shown_message_boxes();
        view.OnMenuCommand(c.id);
        EXPECT_EQ(boxes(), std::vector<std::string>{std::string(c.name) + ": Not implemented yet"}) << c.id;
    }
}

TEST_F(ProductionMenus, GuardedCommandsDoNothingOutsideTheirModeOrPolicy) {
    // Commands 406 and 407 need the forecast link mode, and 409 needs the MRP release policy. In
    // other modes and policies they stay silent: no box and no call to Marketing.
    for (int16_t mode : {LINK_MAKE_TO_STOCK, LINK_MAKE_TO_ORDER}) {
        marketing.mode = mode;
        view.OnMenuCommand(406);
        view.OnMenuCommand(407);
    }
    for (int16_t policy : {RELEASE_IMMEDIATE, RELEASE_DBR_CONSTRAINT, RELEASE_MANUAL}) {
        m().set_release_policy(policy);
        view.OnMenuCommand(409);
    }
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(marketing.log.empty());

    marketing.mode = LINK_FORECAST;
    view.OnMenuCommand(406);
    view.OnMenuCommand(407);
    m().set_release_policy(RELEASE_MRP_SCHEDULE);
    view.OnMenuCommand(409);
    // Three commands give two boxes, because one of the forecast commands goes to Marketing
    // instead of showing a stub.
    EXPECT_EQ(boxes(), (std::vector<std::string>{"dlg_forecast_policy: Not implemented yet",
                                                 "dlg_set_MRP_lead_time: Not implemented yet"}));
    // Only the first two log entries are fixed; the commands may add more after them.
    ASSERT_GE(marketing.log.size(), 2u);
    EXPECT_EQ(marketing.log[0], "compute forecast");
    EXPECT_EQ(marketing.log[1], "copy forecast");
}

TEST_F(ProductionMenus, RefusalsAppearInTheirWords) {
    // 311 without transport jobs; 314 outside MRP; 318 without common parts as materials.
    view.OnMenuCommand(311);
    // Command 314 is refused for any policy but MRP, so the policy is set explicitly rather than
    // left to the fixture's default.
    m().set_release_policy(RELEASE_IMMEDIATE);
    view.OnMenuCommand(314);
    view.OnMenuCommand(318);
    // 403 and 404 on a machine with no waiting work order.
    view.answers = {0, 1};
    view.OnMenuCommand(403);
    view.OnMenuCommand(404);
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "Raw Material Release List: No trans orders",
                           "MRP Load Profile: You must set the Raw Material Release to MRP before watching this graph",
                           plat::app_title() + ": No common parts as materials",
                           "Set Unit Manually: There are no waiting jobs for machine: M0",
                           "Manual Scheduling: No waiting WO's for machine: M1"}));
    EXPECT_EQ(view.asked, (std::vector<std::string>{"machine Set Unit Manually", "machine Manual Scheduling"}));
    EXPECT_TRUE(runs.calls.empty());
}

TEST_F(ProductionMenus, CommandsOpenTheirDialogsWithWhatTheyNeed) {
    clock.date = {127, 3, 1, 8, 0};
    struct Case {
        int32_t id;
        std::vector<int16_t> answers;
        const char* call;
    };
    // The number in a call shows what the command handed over: 309 and 510 pass on the picker's
    // answer 1, while 308 passes -1 as no work order was picked.
    const Case cases[] = {
        {304, {}, "machine materials"},
        {306, {}, "jobs information"},
        {308, {}, "wo diagram -1"},
        {309, {1}, "routing diagram 1"},
        {312, {}, "production times"},
        {313, {}, "rough cut 132 unit 1"},
        {315, {}, "wo lead time statistics"},
        {410, {}, "buy machine unit"},
        {510, {1}, "make or buy 1"},
        {512, {}, "product priority"},
    };
    for (const Case& c : cases) {
        runs.calls.clear();
        // Assigning replaces whatever is left from the previous case. The last case has no
        // answers, so the pickers in the loop further down find none and answer -1.
        view.answers.assign(c.answers.begin(), c.answers.end());
        view.OnMenuCommand(c.id);
        EXPECT_EQ(runs.calls, std::vector<std::string>{c.call}) << c.id;
    }
    // A picker answering -1 ends its command silently.
    runs.calls.clear();
    for (int32_t id : {309, 510, 301, 403, 404, 408, 411, 505, 507}) view.OnMenuCommand(id);
    EXPECT_TRUE(runs.calls.empty());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ProductionMenus, RoutingOfAllProductsIsSetAroundItsDialogAndPutBack) {
    m().routing_option = 3;
    int16_t during_flag = -1, during_option = -1;
    // The hook runs while the dialog is open. Both variables start at -1, a value the test does
    // not expect, so a hook that never ran would fail the checks.
    runs.during = [&] {
        during_flag = m().all_products_routing;
        during_option = m().routing_option;
    };
    view.OnMenuCommand(316);
    EXPECT_EQ(during_flag, 1);
    EXPECT_EQ(during_option, 0);
    EXPECT_EQ(m().all_products_routing, 0);
    // The option must return to the 3 it had before, not to a default.
    EXPECT_EQ(m().routing_option, 3);
}

TEST_F(ProductionMenus, RemovingAWorkOrderShowsDoneWithoutOwnerAfterItIsGone) {
    RWork_Order* wo = m().make_work_order();
    m().work_order_list.Append(wo);
    // The name is copied now because the command removes the work order, and `wo` must not be used
    // afterwards.
    const std::string name = wo->name;
    int16_t count_when_shown = -1;
    view.answers = {0};
    view.OnMenuCommand(408);
    // Read after the command has returned, so it gives the length of the list once the removal is
    // complete.
    count_when_shown = m().work_order_list.count();
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    const auto& box = plat::testing::shown_message_boxes()[0];
    EXPECT_EQ(box.caption, "Done");
    EXPECT_EQ(box.text, "Remove Work Order " + name);
    EXPECT_EQ(box.owner, plat::Hwnd{0});
    EXPECT_EQ(count_when_shown, 0);
    EXPECT_EQ(view.asked, std::vector<std::string>{"work order Remove Work Order"});
}

}  // namespace
