// The finance menus, their commands and the help context.
#include <gtest/gtest.h>

#include "controls/sim_dialog.h"
#include "finance/finance_menu.h"
#include "inside_loop.h"
#include "plat/dialog.h"
#include "finance_fixture.h"
#include "plat/msgbox.h"

namespace {

// Sends menu command numbers to the model and checks what each one causes: a call logged by the
// fixture, a change of report type, a dialog or a message box. The menu texts and the help context
// are checked without a model. The fixture empties the list of message boxes, which is shared
// between tests, so a box found later comes from the command under test.
struct MenuTest : ::testing::Test, FinanceFixture {
    MenuTest() {
        load();
        plat::testing::clear_shown_message_boxes();
    }
};

TEST(FinanceMenu, TwelveReportsAndOneBlankActionAndPolicy) {
    const FinanceMenuTexts menus = finance_menu_texts();
    // The position in the menu matches the command number: entry 0 is 301, entry 3 is 304 and the
    // twelfth is 312. Inserting or reordering entries would shift the commands behind them.
    ASSERT_EQ(menus.information.size(), 12u);
    EXPECT_EQ(menus.information.front(), "&Product cost analysis");
    EXPECT_EQ(menus.information[3], "&Current year report");
    EXPECT_EQ(menus.information.back(), "&EVA measurement");
    // The texts are nothing but spaces, 13 for the action and 15 for the policy, so the lengths
    // count.
    EXPECT_EQ(menus.actions, std::vector<std::string>{std::string(13, ' ')});
    EXPECT_EQ(menus.policies, std::vector<std::string>{std::string(15, ' ')});
}

TEST(FinanceMenu, HelpContextFollowsTheSummaryGraphs) {
    EXPECT_EQ(finance_help_context(true), 17);
    EXPECT_EQ(finance_help_context(false), 14);
}

// 401 and 501 are the commands of the blank action and policy. They must leave no call, no box and
// no change of report type behind.
TEST_F(MenuTest, TheBlankEntriesDoNothing) {
    for (int16_t command : {401, 501}) {
        model.OnMenuCommand(command);
        EXPECT_TRUE(log.empty()) << command;
        EXPECT_EQ(model.get_report_type(), REPORT_CURRENT_YEAR);
        EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
    }
}

TEST_F(MenuTest, StatementsAndMarketingScreens) {
    struct Case {
        int16_t command;
        int16_t letter;
        CallLog calls;
    };
    const Case cases[] = {
        {304, 'C', {"shell profit pane", "shell repaint view"}},
        {305, 'L', {"shell profit pane", "shell repaint view"}},
        {306, 'A', {"shell profit pane", "shell repaint view"}},
        {303, 'C', {"marketing contracts list"}},
        {307, 'C', {"marketing financial status"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Reset for each case because 305 and 306 change the letter. For 303 and 307 the expected
        // 'C' means that the command left it alone.
        model.report_letter = REPORT_CURRENT_YEAR;
        log.clear();
        model.OnMenuCommand(c.command);
        EXPECT_EQ(model.get_report_type(), c.letter);
        // The comparison includes the order, so the profit pane has to change before the view is
        // repainted.
        EXPECT_EQ(calls(), c.calls);
    }
}

TEST_F(MenuTest, TheReportCommandsOpenTheirScreens) {
    const std::pair<int16_t, const char*> cases[] = {
        {301, "Product Cost Analysis - AK"},
        {309, "Marginal Profit Summary"},
        {310, "Product Throughput Summary"},
    };
    InsideLoop loop;
    for (const auto& [command, title] : cases) {
        std::string shown;
        // Posted before the command because OnMenuCommand does not return until its dialog is
        // closed. The function runs inside the dialog's own loop, notes the title and posts the
        // close, which is handled once the function has returned. If no dialog is found, the title
        // stays empty and the check fails.
        loop.post([&shown] {
            if (CSimDialog* dialog = find_top_level<CSimDialog>()) {
                shown = plat::get_window_text(dialog->hwnd());
                plat::post_message(dialog->hwnd(), plat::WM_CLOSE);
            }
        });
        model.OnMenuCommand(command);
        EXPECT_EQ(shown, title) << command;
    }
    // Without a running contract Contract Cost Analysis only says so; the summary still opens.
    plat::testing::clear_shown_message_boxes();
    // With no active contract this command ends in a message box and opens no dialog, so nothing
    // has to be posted to close one.
    model.OnMenuCommand(302);
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "No available contracts");
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "Contract Cost Analysis");
    FinanceContract contract;
    contract.id = 7;
    contract.customer = "Acme";
    contract.lines.push_back({0, 0, 2, 50, 0, 0});
    // From here on there is a contract to show, so the same command 302 opens its dialog, titled
    // like the caption of the earlier box.
    marketing.active.push_back(contract);
    for (const auto& [command, title] : {std::pair<int16_t, const char*>{302, "Contract Cost Analysis"},
                                         std::pair<int16_t, const char*>{311, "Contracts Throughput Summary"}}) {
        std::string shown;
        loop.post([&shown] {
            if (CSimDialog* dialog = find_top_level<CSimDialog>()) {
                shown = plat::get_window_text(dialog->hwnd());
                plat::post_message(dialog->hwnd(), plat::WM_CLOSE);
            }
        });
        model.OnMenuCommand(command);
        EXPECT_EQ(shown, title) << command;
    }
}

// EVA Measurement has nothing to show before the first month has passed.
TEST_F(MenuTest, EvaMeasurementBeforeTheFirstMonthSaysSo) {
    plat::testing::clear_shown_message_boxes();
    // Relies on the loaded game still being in its first month, and needs no closing function, as
    // only a box appears.
    model.OnMenuCommand(312);
    const auto& boxes = plat::testing::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Not availble yet");
    EXPECT_EQ(boxes[0].caption, "EVA Measurement");
}

}  // namespace
