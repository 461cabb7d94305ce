// The department protocol: policies, help, menus and their commands, decision launchers and
// the summary series.
#include <gtest/gtest.h>

#include <functional>

#include "core/section_index.h"
#include "model_fixture.h"
#include "plat/msgbox.h"

namespace {

// Checks the calls the shell makes on the marketing department: policy check, help number, menu
// commands, link mode changes, decision questions and the series behind the sales summaries.
// Screens and questions appear as message boxes that the test platform records instead of showing,
// so many tests act on the model and then read the last box. Answers to questions are queued
// before the launcher runs. SetUp empties the record, and loops that count boxes empty it again
// for each case.
class Protocol : public MarketingTest {
protected:
    void SetUp() override {
        load();
        plat::testing::clear_shown_message_boxes();
    }
    // At least one box must have been shown, since back() on an empty list is undefined. Tests
    // that cannot be sure assert the size first.
    const plat::testing::ShownMessageBox& last_box() { return plat::testing::shown_message_boxes().back(); }
};

TEST_F(Protocol, PoliciesAndHelp) {
    EXPECT_EQ(model->CheckPolicies(), 1);
    model->link_mode = 3;
    EXPECT_EQ(model->CheckPolicies(), 0);
    EXPECT_EQ(model->help_context(), 11u);
    model->view_graph_checked = 1;
    EXPECT_EQ(model->help_context(), 15u);
}

TEST_F(Protocol, MenuTextsAsTheDemoSelectsThem) {
    MenuTextTables tables;
    model->BuildMenuTexts(tables);
    ParametersFile demo;
    ASSERT_TRUE(demo.load(std::string(VOSK_DATA) + "/TOLLMERE.VKB"));
    // The section index has to exist before the menus are loaded from the file by section name.
    build_section_index(demo);
    DepartmentMenus menus;
    menus.load(demo, "Marketing View");
    menus.map(tables);
    const MenuTextTable& information = tables[0];
    // The counts are asserted, not just expected, so that a short table ends the test before its
    // texts are read. Texts are numbered from 1, so the last of 20 is texts[20].
    ASSERT_EQ(information.count, 20);
    ASSERT_EQ(tables[1].count, 5);
    ASSERT_EQ(tables[2].count, 3);
    EXPECT_EQ(information.texts[1], "&Product information");
    EXPECT_EQ(information.texts[7], "&Forecast Ctrl+F");
    EXPECT_EQ(information.texts[20], "&Lost orders summary");
    EXPECT_EQ(tables[1].texts[3], "&Cancel product");
    EXPECT_EQ(tables[2].texts[2], "&Marketing-production links");
    // A chosen item reaches the command of its text number.
    EXPECT_EQ(menus.translate(308), 308);
    EXPECT_EQ(menus.translate(502), 502);
}

TEST_F(Protocol, CommandsOpenTheirScreens) {
    const struct {
        int32_t command;
        bool jobshop;
        const char* text;
        const char* caption;
    } cases[] = {
        {308, false, "Not implemented yet", "dlg_customers"},
        {403, false, "Not implemented yet", "dlg_cancel_product"},
        {306, false, "Not implemented yet", "dlg_sales_summary_graph"},
        {502, true, "Not available in Job shop", "Marketing-production links"},
    };
    for (const auto& c : cases) {
        // Set for every case, so the job shop refusal of one case does not carry over to the next.
        shell.jobshop = c.jobshop;
        plat::testing::clear_shown_message_boxes();
        model->OnMenuCommand(c.command);
        ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u) << c.command;
        EXPECT_EQ(last_box().text, c.text) << c.command;
        EXPECT_EQ(last_box().caption, c.caption) << c.command;
    }
    plat::testing::clear_shown_message_boxes();
    // Text 99 lies beyond the 20 items of the first table, and such a command is ignored without a
    // box.
    model->OnMenuCommand(399);
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
}

TEST_F(Protocol, ScreensNotBuiltYetShowTheirKeys) {
    // The model's own screens, not the test's stand-ins.
    MarketingModel& m = *model;
    // Naming the class in MarketingModel::dlg_forecast turns off virtual dispatch, so the model's
    // own screen runs even where the test's model overrides it.
    const struct {
        std::function<void()> open;
        const char* key;
    } cases[] = {
        {[&] { m.dlg_market_legend(); }, "dlg_market_legend"},
        {[&] { m.dlg_contracts_list(); }, "dlg_contracts_list"},
        {[&] { m.dlg_financial_status(); }, "dlg_financial_status"},
        {[&] { m.dlg_edit_make_to_order_params(); }, "dlg_edit_make_to_order_params"},
        {[&] { m.dlg_transport_orders_list(); }, "dlg_transport_orders_list"},
        {[&] { m.MarketingModel::dlg_forecast(); }, "dlg_forecast"},
    };
    for (const auto& c : cases) {
        plat::testing::clear_shown_message_boxes();
        c.open();
        ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u) << c.key;
        EXPECT_EQ(last_box().text, "Not implemented yet") << c.key;
        EXPECT_EQ(last_box().caption, c.key);
    }
}

TEST_F(Protocol, AChosenLinkModeIsAppliedWithItsRedLinesAndTables) {
    MrkProduct& p = product(0, 0);
    // In make to order the supply table takes its length from the red time, hence the 6 expected
    // below. Back in make to stock the length is 3.
    p.mto_red_time = 6;
    set_lots(0, 0, {0});
    EXPECT_EQ(model->apply_link_mode(MODE_MAKE_TO_ORDER), 1);
    EXPECT_EQ(model->link_mode, MODE_MAKE_TO_ORDER);
    EXPECT_EQ(model->show_stock_state, 0);
    EXPECT_EQ(p.supply_days_length, 6);
    EXPECT_EQ(model->apply_link_mode(MODE_MAKE_TO_STOCK), 1);
    EXPECT_EQ(model->show_stock_state, 1);
    // The mode change runs the red line check at once: stock 0 is below the red level of A1.
    EXPECT_EQ(p.colour_state, STATE_RED);
    EXPECT_EQ(p.supply_days_length, 3);
    // In a job shop the change is refused with 0, and the earlier mode stays in force.
    shell.jobshop = true;
    EXPECT_EQ(model->apply_link_mode(MODE_FORECAST), 0);
    EXPECT_EQ(model->link_mode, MODE_MAKE_TO_STOCK);
}

TEST_F(Protocol, DecisionLaunchersAskUntilTheirDialogsExist) {
    const struct {
        int answer;
        int16_t contracts, accept_all, contract_end, new_product;
    } cases[] = {
        {plat::IDYES, 1, 1, CONTRACT_END_RENEW, NEW_PRODUCT_ACCEPT},
        {plat::IDNO, 1, 0, CONTRACT_END_LET_END, NEW_PRODUCT_DECLINE},
        {plat::IDCANCEL, CONTRACTS_HOLD, -1, CONTRACT_END_HOLD, NEW_PRODUCT_HOLD},
    };
    for (const auto& c : cases) {
        // Cancel must leave this at -1, so that a held decision cannot be mistaken for a refusal,
        // which sets 0.
        int16_t accept_all = -1;
        plat::testing::queue_message_box_answer(c.answer);
        EXPECT_EQ(model->launch_new_contracts_dialog("Brindle", accept_all), c.contracts);
        EXPECT_EQ(accept_all, c.accept_all);
        EXPECT_NE(last_box().text.find("Brindle"), std::string::npos);
        // Each launcher uses up one queued answer, so one is queued before every launch.
        plat::testing::queue_message_box_answer(c.answer);
        EXPECT_EQ(model->launch_contract_end_dialog("Brindle"), c.contract_end);
        plat::testing::queue_message_box_answer(c.answer);
        EXPECT_EQ(model->launch_new_product_dialog("A3"), c.new_product);
        EXPECT_NE(last_box().text.find("A3"), std::string::npos);
    }
}

TEST_F(Protocol, SummarySelectionSumsAndTitles) {
    // Client sales of month 0 are units times price, summed over the chosen products: A2 alone
    // gives 500 * 340 = 170000, and family A adds 700 * 260 for 352000. The caller's text selects
    // the wording of the title, and the short "Through" is enough for a throughput title.
    const struct {
        int16_t choice, family, product;
        const char* caller;
        const char* title;
        float first_client_sales;  // month 0 of the series
    } cases[] = {
        {SUMMARY_PRODUCT, 0, 1, "Sales Summary", "Product Sales - A2", 500 * 340.0f},
        {SUMMARY_FAMILY, 0, 0, "Throughput", "Family Throughput - A", 700 * 260.0f + 500 * 340.0f},
        {SUMMARY_TOTAL, 0, 0, "Sales", "Total sales", 700 * 260.0f + 500 * 340.0f + 600 * 210.0f},
        {SUMMARY_TOTAL, 0, 0, "Through", "Total Throughput", 700 * 260.0f + 500 * 340.0f + 600 * 210.0f},
    };
    // Twelve months played keep the whole series. With fewer, the oldest months are zeroed and
    // month 0 would read 0.
    model->month_counter = 12;
    for (const auto& c : cases) {
        SalesSummarySeries s;
        model->dlg_summary_selection(c.choice, c.family, c.product, c.caller, s);
        EXPECT_EQ(s.title, c.title);
        EXPECT_FLOAT_EQ(s.client_sales[0], c.first_client_sales) << c.title;
    }
    // Months before the session started are zeroed.
    model->month_counter = 3;
    // With three months played only indexes 9 to 11 keep their values. The scenario's units grow
    // by one a month from 700, so index 9 holds 709.
    SalesSummarySeries s;
    model->dlg_summary_selection(SUMMARY_PRODUCT, 0, 0, "Sales", s);
    EXPECT_EQ(s.units[8], 0.0f);
    EXPECT_FLOAT_EQ(s.units[9], 709.0f);
    EXPECT_EQ(s.month_sales[0], 0.0f);
    model->dlg_summary_selection(SUMMARY_CANCELLED, 0, 0, "Sales", s);
    EXPECT_EQ(s.title, "");
    // The sales graph's series: the total, then each product by its ordinal.
    float client[12], customer[12], total[12];
    // Ordinals run through the families, A1, A2, B1, so 3 is B1, and 0 is the total. month_counter
    // is still 3 here, yet month 0 is filled: this series is not cut to the months played.
    model->sales_graph_series(3, client, customer, total);
    EXPECT_FLOAT_EQ(client[0], 600 * 210.0f);
    model->sales_graph_series(0, client, customer, total);
    // Each of the three products has 1000 of contract sales in the last month.
    EXPECT_FLOAT_EQ(customer[11], 3000.0f);
}

}  // namespace
