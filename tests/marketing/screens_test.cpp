// The model's decision launchers and menu commands reach the screens the view gives it.
#include <gtest/gtest.h>

#include "contract_fixture.h"

namespace {

// Checks that the model hands its decisions and menu commands to the screens object set on it. The
// recording screens note each call and return one preset answer, so a test can set the answer, run
// the model, and compare both the result and the calls made. An empty list of message boxes shows
// that the model did not fall back on its own boxes.
class RecordingScreens : public MarketingScreens {
public:
    int16_t select_new_contracts() override {
        calls.push_back("select_new_contracts");
        return answer;
    }
    int16_t contract_end() override {
        calls.push_back("contract_end");
        return answer;
    }
    void contract_canceled(const char* caption) override { calls.push_back(std::string("contract_canceled ") + caption); }
    int16_t new_product() override {
        calls.push_back("new_product");
        return answer;
    }
    bool open_menu_screen(int32_t command) override {
        calls.push_back("menu " + std::to_string(command));
        // False means that no screen was opened for the command. Command 308 is refused so that
        // the model's own box can be tested.
        return command != 308;
    }
    int16_t answer = 1;
    std::vector<std::string> calls;
};

class Screens : public ContractsTest {
protected:
    void SetUp() override {
        // The base SetUp comes first, because set_screens needs the model it prepares.
        ContractsTest::SetUp();
        plat::testing::clear_shown_message_boxes();
        model->set_screens(&screens);
    }
    RecordingScreens screens;
};

TEST_F(Screens, AHeldOfferScreenHoldsTheDayAndChangesNothing) {
    screens.answer = CONTRACTS_HOLD;
    // A held offer makes the day return 0. The offered contract is remembered by its id, and its
    // status stays as it was, so the offer is still open.
    EXPECT_EQ(model->OnNewDay(0), 0);
    EXPECT_EQ(model->hold_kind, HOLD_NEW_CONTRACTS);
    EXPECT_EQ(model->held_contract_ids, std::vector<int16_t>{1});
    EXPECT_EQ(contract(0, 0).status, CONTRACT_NOT_OFFERED);
    EXPECT_EQ(screens.calls, std::vector<std::string>{"select_new_contracts"});
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
}

TEST_F(Screens, AnAnsweredOfferScreenLeavesTheAnswersToTheScreen) {
    screens.answer = 1;
    EXPECT_EQ(model->offer_new_contracts(), 1);
    // The screen applies its answers itself; here it applied none.
    EXPECT_EQ(contract(0, 0).status, CONTRACT_NOT_OFFERED);
    // The model records no decision by itself when a screen has answered.
    EXPECT_TRUE(decisions.records.empty());
}

TEST_F(Screens, LaunchersAnswerWithTheirScreensCodes) {
    int16_t accept_all = -1;
    // The codes must pass through the launcher unchanged, so all three answers are tried.
    for (int16_t code : {CONTRACT_END_RENEW, CONTRACT_END_LET_END, CONTRACT_END_HOLD}) {
        screens.answer = code;
        EXPECT_EQ(model->launch_contract_end_dialog("Brindle"), code);
    }
    for (int16_t code : {NEW_PRODUCT_ACCEPT, NEW_PRODUCT_DECLINE, NEW_PRODUCT_HOLD}) {
        screens.answer = code;
        EXPECT_EQ(model->launch_new_product_dialog("A3"), code);
    }
    screens.answer = CONTRACTS_HOLD;
    EXPECT_EQ(model->launch_new_contracts_dialog("Brindle", accept_all), CONTRACTS_HOLD);
    model->launch_contract_canceled_dialog("Contract Lost");
    ASSERT_FALSE(screens.calls.empty());
    EXPECT_EQ(screens.calls.back(), "contract_canceled Contract Lost");
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
}

TEST_F(Screens, MenuCommandsOpenTheirScreensOrTheStandIn) {
    model->OnMenuCommand(501);
    // Called directly, the contracts list still goes through open_menu_screen, as command 302.
    model->dlg_contracts_list();
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
    // The screens are asked first, and only their refusal brings up the model's box. That is why
    // 308 appears in the calls as well.
    model->OnMenuCommand(308);
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "dlg_customers");
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"menu 501", "menu 302", "menu 308"}));
}

TEST_F(Screens, AForecastRangeForgetsTheHeldContractsOnlyOutsideHold) {
    model->held_contract_ids = {3, 4};
    // During a hold the contract ids are still needed for the pending decision, so only the range
    // changes.
    shell.hold = true;
    model->set_forecast_range(44);
    EXPECT_EQ(model->held_contract_ids, (std::vector<int16_t>{3, 4}));
    EXPECT_EQ(model->forecast_range, 44);
    shell.hold = false;
    model->set_forecast_range(22);
    EXPECT_TRUE(model->held_contract_ids.empty());
    EXPECT_EQ(model->forecast_range, 22);
}

}  // namespace
