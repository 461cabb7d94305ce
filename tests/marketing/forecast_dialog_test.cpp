// Marketing Forecast: the five figures per product and the held contracts' switches.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "marketing/dialogs/marketing_forecast_dlg.h"

namespace {

// Checks the forecast figures twice: straight from forecast_rows, then through the dialog's table
// and check boxes. The two use opposite senses: a 1 in the list given to forecast_rows counts the
// held contract as firm, while a tick in the dialog takes it out. Both contracts built here belong
// to A1, so its row is the one that moves, and tests mostly compare two results instead of fixed
// totals. Cells run in the order stock, in process, firm, forecast and the sum of the last two.
class ForecastDialog : public MarketingDialogTest {
protected:
    void SetUp() override {
        MarketingDialogTest::SetUp();
        // Sets the scenario's own contracts of this customer aside; make_contract raises the count
        // again as it fills each place.
        model->customers[0].contract_count = 0;
        // A running weekly contract and an offer held for its answer, both of A1.
        MrkContract& running = make_contract(0, 7, CONTRACT_PERIODIC, 0, {{0, 0, 60, 250}});
        // make_contract leaves a contract not offered, so the running one has to be accepted by
        // hand.
        running.status = CONTRACT_ACCEPTED;
        running.delivery_dates = {SimTime{127, 3, 3, 8, 0}, SimTime{127, 3, 8, 8, 0}};
        running.delivery_count = 2;
        MrkContract& held = make_contract(1, 8, CONTRACT_ONE_TIME, 0, {{0, 0, 25, 250}});
        held.delivery_dates = {SimTime{127, 3, 4, 8, 0}};
        held.delivery_count = 1;
        // Holds the contract's id, 8, not its place in the customer's table, which is 1.
        model->held_contract_ids = {8};
        model->forecast_range = 10;
        // Whatever this order adds is in both figures of a comparison and drops out of the
        // difference.
        add_order(0, 0, 12, 0);
    }
    // Row 0 is A1 as long as A1 is not withdrawn.
    int32_t firm_of_a1(const std::vector<int16_t>& include) { return forecast_rows(*model, include)[0].cells[2]; }
};

TEST_F(ForecastDialog, HeldContractsCountAsFirmUntilTicked) {
    // One entry for each held contract, in the order of held_contract_ids.
    const int32_t with_held = firm_of_a1({1});
    const int32_t without = firm_of_a1({0});
    EXPECT_EQ(with_held - without, 25);
    // With no contract held, the figure must equal the one with the offer left out.
    model->held_contract_ids.clear();
    EXPECT_EQ(firm_of_a1({}), without);
    // Every accepted contract counts: the running one's deliveries are in the firm figure.
    model->customers[0].contracts[0].status = CONTRACT_CLOSED;
    // Two deliveries of 60 units leave the firm figure when the contract closes.
    EXPECT_EQ(without - firm_of_a1({}), 120);
}

TEST_F(ForecastDialog, RowsLeaveWithdrawnProductsOutAndAddUp) {
    product(0, 1).withdrawn = 1;
    production.in_process = 9;
    const std::vector<ForecastRow> rows = forecast_rows(*model, {1});
    ASSERT_EQ(rows.size(), 2u);
    // With A2 gone, row 1 is B1, so a row has to be matched by its family and product, not by
    // position.
    EXPECT_EQ(rows[1].family, 1);
    EXPECT_EQ(rows[0].cells[0], model->get_stock(0, 0));
    EXPECT_EQ(rows[0].cells[1], 9);
    for (const ForecastRow& r : rows) {
        EXPECT_GE(r.cells[2], 0);
        EXPECT_GE(r.cells[3], 0);
        EXPECT_EQ(r.cells[4], r.cells[2] + r.cells[3]);
    }
}

// A1 sells abroad too: once its export line is open the Forecast column carries the export
// market's orders over the range (22 a month, 10 days: 10 more), and no other product changes.
TEST_F(ForecastDialog, AnOpenExportLineJoinsTheForecast) {
    product(0, 0).smoothed_demand = 22;
    const std::vector<ForecastRow> home = forecast_rows(*model, {1});
    // Setting the state is enough here; has_export_line is not touched.
    model->export_line(0, 0)->line_state = EXPORT_ACTIVE;
    const std::vector<ForecastRow> open = forecast_rows(*model, {1});
    ASSERT_EQ(open.size(), home.size());
    // A demand of 22 a month over 10 days gives 10, at 22 days to the month. The open line adds as
    // much again.
    EXPECT_EQ(home[0].cells[3], 10);
    EXPECT_EQ(open[0].cells[3], 20);
    EXPECT_EQ(open[0].cells[4], home[0].cells[4] + 10);
    EXPECT_EQ(open[0].cells[2], home[0].cells[2]);
    for (size_t r = 1; r < open.size(); ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(open[r].cells[c], home[r].cells[c]) << r << ' ' << c;
}

TEST_F(ForecastDialog, TickingAHeldContractTakesItOutOfFirm) {
    model->held_contract_ids = {8, 3};
    CMarketingForecastDlg dialog(*model, &view);
    const int result = run_modal(dialog, [&] {
        const plat::Hwnd d = dialog.hwnd();
        CGrid& table = dialog.table();
        EXPECT_EQ(table.col_header(4), "Firm+Forecast");
        EXPECT_EQ(text(d, IDC_FORECAST_HELD_FIRST), "8");
        // The control ids run on from the first, one for each held contract.
        EXPECT_EQ(text(d, IDC_FORECAST_HELD_FIRST + 1), "3");
        const plat::Rect first = plat::window_rect(plat::get_dlg_item(d, IDC_FORECAST_HELD_FIRST));
        const plat::Rect second = plat::window_rect(plat::get_dlg_item(d, IDC_FORECAST_HELD_FIRST + 1));
        EXPECT_EQ(second.top - first.top, 20);
        EXPECT_EQ(second.left, first.left);
        const std::string firm = table.GetCellText(0, 2);
        snap(d, "marketing_forecast");
        // Only sets the mark; the command after it is what tells the dialog to work out the table
        // again.
        plat::check_dlg_button(d, IDC_FORECAST_HELD_FIRST, 1);
        command(d, IDC_FORECAST_HELD_FIRST);
        EXPECT_EQ(std::stoi(firm) - std::stoi(table.GetCellText(0, 2)), 25);
        plat::check_dlg_button(d, IDC_FORECAST_HELD_FIRST, 0);
        command(d, IDC_FORECAST_HELD_FIRST);
        // Clearing the tick must bring back the very same figure, so nothing is lost by switching.
        EXPECT_EQ(table.GetCellText(0, 2), firm);
        command(d, plat::IDOK);
    });
    EXPECT_EQ(result, plat::IDOK);
}

}  // namespace
