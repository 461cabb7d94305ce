// Marketing's dialogs in a whole session of the demo: the decisions answered through them as
// the days run, and every marketing menu screen opened on the state they leave.
#include <gtest/gtest.h>

#include <algorithm>

#include "marketing/dialogs/product_information_dlg.h"
#include "dialog_driver.h"
#include "shell_fixture.h"
#include "wired_session.h"

namespace {

using Answer = DialogDriver::Answer;

class MarketingDialogsSession : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        CMarketingView::set_dialogs_shown(true);
    }
    static size_t count(const std::vector<std::string>& captions, const std::string& caption) {
        return static_cast<size_t>(std::count(captions.begin(), captions.end(), caption));
    }
};

TEST_F(MarketingDialogsSession, OffersAreHeldRestoredAndAcceptedThroughTheDialog) {
    DialogDriver driver;
    driver.offers = {Answer::hold};
    WiredSession s("TOLLMERE.VKB");
    MarketingModel& m = s.company.marketing;
    // The first morning's offer put on Hold: nothing answered, the run waits.
    EXPECT_EQ(s.run.RunState(), RUN_HOLD);
    EXPECT_EQ(m.held_contract_ids, std::vector<int16_t>{1});
    EXPECT_EQ(m.customers[0].contracts[0].status, CONTRACT_NOT_OFFERED);
    EXPECT_EQ(count(driver.captions, "Select New Contracts"), 1u);
    // Restored, the same offer comes back and is accepted.
    s.run.RestoreHold();
    EXPECT_NE(s.run.RunState(), RUN_HOLD);
    EXPECT_EQ(m.customers[0].contracts[0].status, CONTRACT_ACCEPTED);
    EXPECT_EQ(m.customers[0].contracts[0].id, 1);
    EXPECT_EQ(count(driver.captions, "Select New Contracts"), 2u);
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty() ||
                std::none_of(plat::testing::shown_message_boxes().begin(), plat::testing::shown_message_boxes().end(),
                             [](const auto& box) { return box.caption == "Select New Contracts"; }));

    // To the end of May every offer is accepted through the dialog.
    s.run_until(SimTime{127, 5, 31, 8, 0});
    EXPECT_GE(count(driver.captions, "Select New Contracts"), 3u);
    // Every contract put before the trainee (numbered when offered) was answered.
    for (int16_t c = 0; c < m.customer_count; ++c)
        for (int16_t k = 0; k < m.customers[c].contract_count; ++k)
            if (m.customers[c].contracts[k].id != 0) { EXPECT_EQ(m.customers[c].contracts[k].offered, 1) << c << "/" << k; }
    EXPECT_TRUE(m.held_contract_ids.empty());
    int16_t answered = 0;
    for (int16_t c = 0; c < m.customer_count; ++c)
        for (int16_t k = 0; k < m.customers[c].contract_count; ++k)
            if (m.customers[c].contracts[k].offered == 1) ++answered;
    EXPECT_GE(answered, 3);
    // The floor kept their delivery dates: on 31 May every contract accepted still runs or has
    // ended and closed on its date; none was cancelled as overdue, and more than one runs.
    for (int16_t c = 0; c < m.customer_count; ++c)
        for (int16_t k = 0; k < m.customers[c].contract_count; ++k) {
            const MrkContract& contract = m.customers[c].contracts[k];
            if (contract.offered != 1) continue;
            EXPECT_TRUE(contract.status == CONTRACT_ACCEPTED || (contract.status == CONTRACT_CLOSED && contract.ended == 1))
                << c << "/" << k << " status " << contract.status;
        }
    for (const std::string& caption : driver.captions) EXPECT_EQ(caption.find("Cancled"), std::string::npos) << caption;
    EXPECT_GT(m.count_active_contracts(), 1);
}

TEST_F(MarketingDialogsSession, EveryMarketingMenuScreenOpens) {
    DialogDriver driver;
    WiredSession s("TOLLMERE.VKB");
    s.run_until(SimTime{127, 3, 10, 8, 0});
    const struct {
        int32_t command;
        const char* caption;
    } cases[] = {
        {301, "Product Information - D1"},
        {302, "Contract List"},
        {305, "Sales Summary Table"},
        {307, "Get Forecast Range"},
        {310, "Monthly Sales"},
        {311, "Monthly Ordered Units"},
        {314, "Units Sales Summary"},
        {316, "Shipment List"},
        {317, "Updated Sales"},
        {320, "Lost Orders Summary"},
        {402, "Order To Prodcue"},
        {501, "Edit Product Parameters"},
        {502, "Marketing-Production Links"},
    };
    for (const auto& c : cases) {
        driver.captions.clear();
        plat::testing::clear_shown_message_boxes();
        s.view.marketing()->OnMenuCommand(c.command);
        EXPECT_EQ(driver.captions, std::vector<std::string>{c.caption}) << c.command;
        EXPECT_TRUE(plat::testing::shown_message_boxes().empty()) << c.command;
    }
}

// Product Information's structure rows come from Production's route and Purchasing's codes.
TEST_F(MarketingDialogsSession, ProductStructureRowsNameThePurchasedMaterials) {
    DialogDriver driver;
    WiredSession s("TOLLMERE.VKB");
    const std::vector<std::string> rows = product_structure_rows(s.company.marketing, 0, 0);
    ASSERT_FALSE(rows.empty());
    for (const std::string& row : rows) {
        ASSERT_GE(row.size(), 5u) << row;
        EXPECT_EQ(row[0], ' ');
        EXPECT_EQ(row[3], '\t') << row;
        EXPECT_GT(std::stoi(row.substr(4)), 0) << row;
    }
}

}  // namespace
