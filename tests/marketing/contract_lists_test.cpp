// Contract List and Shipment List: the running contracts and the units due day by day.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "marketing/dialogs/contract_list_dlg.h"
#include "plat/help.h"

namespace {

// Checks the text rows of the two lists and the dialog that shows the first of them. Each test
// starts with customer 0 emptied of contracts, so the expected rows come only from what the test
// adds. Contracts are made first, then marked as accepted and offered, and the row builders read
// them straight from the model, leaving its display list in the order shown.
class ContractLists : public MarketingDialogTest {
protected:
    void SetUp() override {
        MarketingDialogTest::SetUp();
        model->customers[0].contract_count = 0;
    }
    MrkContract& running(int16_t k, int16_t id, int16_t kind, SimTime start, std::vector<std::array<int16_t, 4>> lines) {
        MrkContract& x = make_contract(k, id, kind, 0, std::move(lines));
        x.status = CONTRACT_ACCEPTED;
        x.offered = 1;
        // An accepted contract is not active while its offer date lies ahead, so the start given
        // here must not be later than the clock's day.
        x.offer_date = x.start_date = start;
        return x;
    }
    static std::string separator() { return "\t" + std::string(199, '-'); }
};

TEST_F(ContractLists, NoRunningContract) {
    make_contract(0, 1, CONTRACT_PERIODIC, 0, {{0, 0, 60, 250}});  // offered, not answered
    EXPECT_EQ(contract_list_rows(*model), std::vector<std::string>{"No active contracts"});
}

TEST_F(ContractLists, RunningContractsInStartDateOrder) {
    running(0, 4, CONTRACT_PERIODIC, SimTime{127, 3, 1, 8, 0}, {{0, 0, 60, 250}, {1, 0, 30, 200}});
    MrkContract& once = running(1, 2, CONTRACT_ONE_TIME, SimTime{127, 2, 15, 8, 0}, {{0, 1, 40, 330}});
    // The end date has to lie after today for the contract to count as running, yet a one-time row
    // prints a dash for it and for the weekday.
    once.end_date = SimTime{127, 4, 1, 8, 0};
    make_contract(2, 0, CONTRACT_PERIODIC, 0, {{0, 0, 10, 250}});  // still waiting: not listed
    // Slot 1 starts on 15 February and slot 0 on 1 March, so the rows run against slot order. A
    // second line leaves the six columns before the product blank.
    const std::vector<std::string> expected = {
        "\t2\tBrindle Home Stores\t15/02/27\t  -  \tOneTime  \t - \tA2\t40\t330",
        separator(),
        "\t4\tBrindle Home Stores\t01/03/27\t28/02/28\tWeekly\tMonday\tA1\t60\t250",
        "\t\t\t\t\t\t\tB1\t30\t200",
        separator(),
    };
    EXPECT_EQ(contract_list_rows(*model), expected);
    // The display list is left holding them in that order.
    EXPECT_EQ(model->offer_list, (std::vector<ContractRef>{{0, 1}, {0, 0}}));
}

TEST_F(ContractLists, MoreThanFifteenRunningContractsAreAllListed) {
    for (int16_t k = 0; k < 20; ++k)
        running(k, static_cast<int16_t>(k + 1), CONTRACT_PERIODIC, SimTime{127, 3, 1, 8, 0}, {{0, 0, 5, 250}});
    CContractListDlg dialog(*model, &view);
    const int result = run_modal(dialog, [&] {
        // Each contract takes one line and one separator, so 20 make 40 rows, and row 38 (2 x 19,
        // from zero) is the twentieth contract's.
        EXPECT_EQ(dialog.list().row_count(), 40);
        std::string last;
        dialog.list().GetRowText(38, last);
        EXPECT_EQ(last.substr(0, 4), "\t20\t");
        snap(dialog.hwnd(), "contract_list");
        command(dialog.hwnd(), ID_DIALOG_HELP);
        EXPECT_EQ(plat::testing::help_topic_shown(), 101);
        command(dialog.hwnd(), plat::IDOK);
    });
    EXPECT_EQ(result, plat::IDOK);
}

TEST_F(ContractLists, ShipmentListAddsTheUnitsDueEachDay) {
    // Monday 1 March 2027; A1's quoted lead time is 3 days.
    add_order(0, 0, 10, 0);                // due Wednesday 3 March
    add_order(0, 0, 5, 4).days_late = 2;   // late: today's row only
    MrkOpenOrder& slow = add_order(0, 0, 7, 0);
    // Ten days put it nine working days on, on 12 March.
    slow.lead_time = 10;                   // due past the quoted lead time: not shown
    MrkContract& weekly = running(0, 1, CONTRACT_PERIODIC, SimTime{127, 3, 1, 8, 0}, {{0, 0, 60, 250}, {1, 0, 30, 200}});
    weekly.delivery_dates = {SimTime{127, 3, 3, 8, 0}, SimTime{127, 3, 8, 8, 0}};
    weekly.delivery_count = 2;
    // 3 March adds the order's 10 to the contract's 60. Contract deliveries are not cut off at the
    // quoted lead time: 8 March is five working days away and still listed.
    const std::vector<std::string> expected = {
        "\t01/03/27\tA1\t5", "\t03/03/27\tA1\t70", "\t03/03/27\tB1\t30", "\t08/03/27\tA1\t60", "\t08/03/27\tB1\t30",
    };
    EXPECT_EQ(shipment_list_rows(*model), expected);
}

}  // namespace
