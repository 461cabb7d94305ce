// Contract Cost Analysis and the Contracts Throughput Summary: which contracts they list, the
// figures of one shipment and how the grids show them.
#include <gtest/gtest.h>

#include <filesystem>

#include "controls/dialog_fields.h"
#include "finance/dialogs/contract_analysis_dlgs.h"
#include "finance/dialogs/cost_analysis_dlgs.h"
#include "finance_fixture.h"
#include "help_topics.h"
#include "plat/capture.h"
#include "plat/dialog.h"
#include "plat/help.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "temp_folder.h"

namespace {

// Puts two products' costs and three contracts in place, then checks the model's figures and the
// text both dialogs make of them. The contracts sit in marketing, material costs in production;
// the model combines them and the dialogs display its results. shell.state decides whether the
// held contract takes part, so a test sets it before opening a dialog. contract() gives each
// contract the same dates and weekday and leaves the remaining fields at their defaults, so tests
// vary only the kind, the lines and, once, the period.
FinanceContract contract(int16_t id, const char* customer, int16_t kind, std::vector<FinanceContractLine> lines) {
    FinanceContract k;
    k.id = id;
    k.customer = customer;
    k.kind = kind;
    k.day = 3;  // Tuesday
    k.start = SimTime{126, 2, 2, 8, 0};
    k.end = SimTime{126, 8, 31, 8, 0};
    k.lines = std::move(lines);
    return k;
}

// One AK costs 40 + 10 + 5 = 55 in a contract and one BK 7 + 2 = 9. Tests pass their dialogs
// through open() so that the windows are destroyed afterwards.
class ContractAnalysis : public ::testing::Test, public FinanceFixture {
protected:
    ContractAnalysis() {
        // AK: material 40, labour 10, overhead 5 and advertising 3 (left out of a contract).
        auto& ak = marketing.at(0, 0);
        ak.operating_cost = 10, ak.overhead_cost = 5, ak.advertising = 3;
        production.route_material_cost[0][0] = 40;
        // BK: material 7, labour 2.
        marketing.at(1, 0).operating_cost = 2;
        production.route_material_cost[1][0] = 7;
        // In a line the first two numbers select the product, as in marketing.at, the third is the
        // quantity and the fourth the unit price.
        marketing.active = {contract(12, "Nordwerk", FinanceContract::PERIODIC, {{0, 0, 3, 100, 0, 0}, {1, 0, 10, 20, 0, 0}}),
                            contract(4, "Tallis", FinanceContract::ONE_TIME, {{1, 0, 5, 0, 0, 0}})};
        // The last two numbers are the bounds of a blanket line. The figures still use the
        // quantity 4, while the grid shows 2,6.
        marketing.held = {contract(9, "Harrow", FinanceContract::BLANKET, {{0, 0, 4, 90, 2, 6}})};
    }
    ~ContractAnalysis() override {
        // Done here rather than in the tests, so the windows also go when an ASSERT leaves a test
        // early.
        for (plat::Hwnd w : opened) plat::destroy_window(w);
    }
    template <class Dialog>
    Dialog& open(Dialog& dialog) {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return the dialog.
        EXPECT_TRUE(dialog.create());
        opened.push_back(dialog.hwnd());
        return dialog;
    }
    std::vector<plat::Hwnd> opened;
};

TEST_F(ContractAnalysis, AShipmentCostsItsLinesAtStandardWithoutAdvertising) {
    const FinanceModel::ProductCost c = model.contract_cost(marketing.active[0]);
    // The shipment is 3 AK at 100 and 10 BK at 20, a price of 500. Each cost part is summed over
    // the lines by quantity.
    EXPECT_FLOAT_EQ(c.price, 3 * 100 + 10 * 20);
    EXPECT_FLOAT_EQ(c.material, 3 * 40 + 10 * 7);
    EXPECT_FLOAT_EQ(c.labour, 3 * 10 + 10 * 2);
    // With advertising of 3 per AK this would be 24 instead of 15.
    EXPECT_FLOAT_EQ(c.indirect, 3 * 5);
    EXPECT_FLOAT_EQ(c.standard, 190 + 50 + 15);
    EXPECT_FLOAT_EQ(c.profit, 500 - 255);
    // Throughput subtracts material alone, leaving labour and overhead out: 500 - 190 = 310. The
    // second contract has a price of 0, so its 5 BK leave -35.
    EXPECT_FLOAT_EQ(model.contract_throughput(marketing.active[0]), 500 - 190);
    EXPECT_FLOAT_EQ(model.contract_throughput(marketing.active[1]), -35);
}

TEST_F(ContractAnalysis, HeldContractsAreListedOnlyInHoldAndTheSummarySortsById) {
    // Reduces each contract to its id and held mark, so one comparison covers selection, order and
    // mark.
    const auto ids = [](const std::vector<FinanceContract>& list) {
        std::vector<std::pair<int16_t, bool>> out;
        for (const auto& k : list) out.emplace_back(k.id, k.held);
        return out;
    };
    using Ids = std::vector<std::pair<int16_t, bool>>;
    EXPECT_EQ(ids(model.listed_contracts(false)), (Ids{{12, false}, {4, false}}));
    shell.state = RUN_STATE_HOLD;
    // Without sorting, the active contracts keep marketing's order and the held ones follow.
    EXPECT_EQ(ids(model.listed_contracts(false)), (Ids{{12, false}, {4, false}, {9, true}}));
    // Sorting mixes held and active contracts, which puts 9 between 4 and 12.
    EXPECT_EQ(ids(model.listed_contracts(true)), (Ids{{4, false}, {9, true}, {12, false}}));
}

TEST_F(ContractAnalysis, CostAnalysisShowsTheSelectedContract) {
    // Set before open(), because the list read right afterwards must already contain contract 9.
    shell.state = RUN_STATE_HOLD;
    CContractCostAnalysisDlg dialog(model, nullptr, 0);
    open(dialog);
    const plat::Hwnd d = dialog.hwnd();
    const plat::Hwnd list = plat::get_dlg_item(d, IDC_ANALYSIS_CONTRACTS);
    EXPECT_EQ(list_lines(list), (std::vector<std::string>{"12", "4", "9 (In Hold)"}));
    EXPECT_EQ(plat::get_window_text(d), "Contract Cost Analysis");
    // The first contract in the list, 12, is selected on opening, so these are its figures.
    EXPECT_EQ(plat::get_dlg_item_text(d, IDC_ANALYSIS_PRICE), "$500.00");
    EXPECT_EQ(plat::get_dlg_item_text(d, IDC_ANALYSIS_INDIRECT), "$15.00");
    EXPECT_EQ(plat::get_dlg_item_text(d, IDC_ANALYSIS_STANDARD), "$255.00");
    EXPECT_EQ(plat::get_dlg_item_text(d, IDC_ANALYSIS_PROFIT), "$245.00");
    // Profit over price: 245 / 500.
    EXPECT_EQ(plat::get_dlg_item_text(d, IDC_ANALYSIS_MARGIN), "49.00%");
    const CGrid& grid = dialog.grid();
    // The grid has five rows even though this contract fills only two.
    ASSERT_EQ(grid.row_count(), 5);
    ASSERT_EQ(grid.col_count(), 7);
    EXPECT_EQ(grid.col_header(6), "Price");
    // The contract's own columns stand only in the first row; later rows carry just their product
    // line. The year 126 is shown as 26, and dates put the day before the month.
    const std::vector<std::string> weekly = {"Nordwerk", "02/02/26", "31/08/26", "Weekly", "Tue.", "AK-3", "100"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(grid.GetCellText(0, c), weekly[static_cast<size_t>(c)]) << c;
    EXPECT_EQ(grid.GetCellText(1, 5), "BK-10");
    EXPECT_EQ(grid.GetCellText(1, 0), "");
    // The dialog is shown and painted first, so the capture has something drawn to save.
    plat::show_window(d, plat::SW_SHOW);
    plat::update_window(d);
    EXPECT_TRUE(plat::save_window_png(d, (::testing::TempDir() + "contract_cost_analysis.png").c_str()));

    // The one-time contract: no end, no day, a price of 0 and no margin; the old rows emptied.
    list_select(list, 1);
    // list_select only moves the selection in the list; this call makes the dialog take it over.
    dialog.show_selected();
    const std::vector<std::string> one_time = {"Tallis", "02/02/26", "  --- ", "OneTime", "---   ", "BK-5", "0"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(grid.GetCellText(0, c), one_time[static_cast<size_t>(c)]) << c;
    // This row held BK-10 for the previous contract and would still show it if the rows were not
    // emptied.
    EXPECT_EQ(grid.GetCellText(1, 5), "");
    EXPECT_EQ(plat::get_dlg_item_text(d, IDC_ANALYSIS_MARGIN), "---");

    // A selection changed without notice is shown when the dialog paints.
    list_select(list, 2);
    // Invalidating marks the dialog for painting and update_window has it painted now, so the
    // checks can follow directly.
    plat::invalidate_rect(d, nullptr, true);
    plat::update_window(d);
    EXPECT_EQ(dialog.shown_id(), 9);
    EXPECT_EQ(grid.GetCellText(0, 3), "Blanket");
    EXPECT_EQ(grid.GetCellText(0, 5), "AK-2,6");
}

TEST_F(ContractAnalysis, FiveLinesFillFiveRows) {
    marketing.active = {contract(1, "Five", FinanceContract::PERIODIC, {})};
    // Period 1 turns the kind text from Weekly into Monthly, and the weekday column shows dashes
    // although the day is still 3.
    marketing.active[0].period = 1;
    // The quantities 1 to 5 tell otherwise equal lines apart, so each row proves which line it
    // shows.
    for (int16_t l = 0; l < 5; ++l) marketing.active[0].lines.push_back({0, 0, static_cast<int16_t>(l + 1), 10, 0, 0});
    CContractCostAnalysisDlg dialog(model, nullptr, 0);
    open(dialog);
    EXPECT_EQ(dialog.grid().GetCellText(0, 3), "Monthly");
    EXPECT_EQ(dialog.grid().GetCellText(0, 4), "---   ");
    for (int r = 0; r < 5; ++r) EXPECT_EQ(dialog.grid().GetCellText(r, 5), "AK-" + std::to_string(r + 1));
}

TEST_F(ContractAnalysis, WithoutContractsCostAnalysisOnlySaysSo) {
    marketing.active.clear();  // the held one is not listed outside Hold
    // Boxes recorded earlier would be counted too.
    plat::testing::clear_shown_message_boxes();
    CContractCostAnalysisDlg dialog(model, nullptr, 0);
    // Nobody presses a button: with nothing to list, the modal call ends by itself as cancelled.
    EXPECT_EQ(dialog.do_modal(), plat::IDCANCEL);
    const auto& boxes = plat::testing::shown_message_boxes();
    // ASSERT, because the next lines read the first box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No available contracts");
    EXPECT_EQ(boxes[0].caption, "Contract Cost Analysis");
}

TEST_F(ContractAnalysis, TheSummaryListsContractsById) {
    shell.state = RUN_STATE_HOLD;
    CContractsThroughputSummaryDlg dialog(model, nullptr, 0);
    open(dialog);
    const CGrid& grid = dialog.grid();
    ASSERT_EQ(grid.row_count(), 3);
    // Throughputs of one shipment: 0 - 5 * 7 = -35, 4 * (90 - 40) = 200, and 310 as above. The ids
    // sort as numbers; as text, 12 would come first.
    const char* const expected[3][3] = {{"4", "Tallis", "-35.00($)"}, {"9", "Harrow", "200.00($)"}, {"12", "Nordwerk", "310.00($)"}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(grid.row_header(r), expected[r][0]);
        EXPECT_EQ(grid.GetCellText(r, 0), expected[r][1]);
        EXPECT_EQ(grid.GetCellText(r, 1), expected[r][2]);
    }
    EXPECT_FALSE(plat::is_window_visible(plat::get_dlg_item(dialog.hwnd(), IDC_NO_AVAILABLE_CONTRACTS)));
    // A handle of 0 means the scroll bar does not exist when all contracts fit.
    EXPECT_EQ(plat::get_dlg_item(dialog.hwnd(), IDC_SUMMARY_SCROLL), 0u);
    plat::show_window(dialog.hwnd(), plat::SW_SHOW);
    plat::update_window(dialog.hwnd());
    EXPECT_TRUE(plat::save_window_png(dialog.hwnd(), (::testing::TempDir() + "contracts_throughput.png").c_str()));
}

TEST_F(ContractAnalysis, AnEmptySummaryShowsOnlyItsText) {
    marketing.active.clear();
    CContractsThroughputSummaryDlg dialog(model, nullptr, 0);
    open(dialog);
    EXPECT_EQ(dialog.grid().row_count(), 0);
    const plat::Hwnd text = plat::get_dlg_item(dialog.hwnd(), IDC_NO_AVAILABLE_CONTRACTS);
    plat::show_window(dialog.hwnd(), plat::SW_SHOW);
    EXPECT_TRUE(plat::is_window_visible(text));
    EXPECT_EQ(plat::get_window_text(text), "No available contracts");
}

// Every contract stays reachable: 16 rows, and the scroll bar chooses which contracts fill them.
TEST_F(ContractAnalysis, MoreContractsThanRowsScrollWithoutABox) {
    marketing.active.clear();
    // Twenty contracts with ids 40 down to 21, added in reverse so that the sorting shows. Each
    // sells one BK at a price equal to its id, so its throughput is the id minus 7.
    for (int16_t id = 40; id > 20; --id) marketing.active.push_back(contract(id, "Many", 0, {{1, 0, 1, id, 0, 0}}));
    plat::testing::clear_shown_message_boxes();
    CContractsThroughputSummaryDlg dialog(model, nullptr, 0);
    open(dialog);
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
    const CGrid& grid = dialog.grid();
    // With 16 of 20 contracts visible, the first one shown can be at index 0 to 4.
    ASSERT_EQ(grid.row_count(), 16);
    EXPECT_EQ(grid.row_header(0), "21");
    EXPECT_EQ(grid.row_header(15), "36");
    const plat::Hwnd bar = plat::get_dlg_item(dialog.hwnd(), IDC_SUMMARY_SCROLL);
    ASSERT_NE(bar, 0u);
    const struct {
        uint32_t code;
        // Used by the thumb step only; the other steps pass 0.
        int32_t position;
        int32_t first;
    } steps[] = {{plat::SB_LINEDOWN, 0, 1}, {plat::SB_PAGEDOWN, 0, 4}, {plat::SB_LINEUP, 0, 3},
                 {plat::SB_THUMBPOSITION, 2, 2}, {plat::SB_BOTTOM, 0, 4}, {plat::SB_TOP, 0, 0}};
    for (const auto& s : steps) {
        plat::send_message(dialog.hwnd(), plat::WM_VSCROLL, plat::make_wparam(s.code, static_cast<uint32_t>(s.position)),
                           static_cast<plat::LParam>(bar));
        EXPECT_EQ(dialog.first_shown(), s.first) << s.code;
        // The bar's own position has to follow the dialog's, or the thumb would stand in the wrong
        // place.
        EXPECT_EQ(plat::get_scroll_pos(bar, plat::SB_CTL), s.first);
    }
    plat::send_message(dialog.hwnd(), plat::WM_VSCROLL, plat::make_wparam(plat::SB_BOTTOM, 0), static_cast<plat::LParam>(bar));
    // From first index 4, row 15 shows the twentieth contract, id 40, with 40 - 7 = 33.
    EXPECT_EQ(grid.row_header(15), "40");
    EXPECT_EQ(grid.GetCellText(15, 1), "33.00($)");
    plat::show_window(dialog.hwnd(), plat::SW_SHOW);
    plat::update_window(dialog.hwnd());
    EXPECT_TRUE(plat::save_window_png(dialog.hwnd(), (::testing::TempDir() + "contracts_throughput_scrolled.png").c_str()));
}

TEST_F(ContractAnalysis, EachHelpOpensItsTopic) {
    CContractCostAnalysisDlg cost(model, nullptr, 0);
    CContractsThroughputSummaryDlg summary(model, nullptr, 0);
    // The dialogs are only constructed here, not created by the test.
    expect_help_topics({{&cost, 302}, {&summary, 309}});
}

}  // namespace
