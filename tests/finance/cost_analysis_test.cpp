// Product Analysis and the product summaries: the figures of one unit and how they are shown.
#include <gtest/gtest.h>

#include <filesystem>

#include "controls/dialog_fields.h"
#include "finance/dialogs/cost_analysis_dlgs.h"
#include "finance_fixture.h"
#include "help_topics.h"
#include "plat/capture.h"
#include "plat/dialog.h"
#include "plat/help.h"
#include "temp_folder.h"
#include "plat/msgbox.h"
#include "plat/window.h"

namespace {

// Checks the cost of one unit, the texts made from it and the dialogs that show both. The
// constructor prices three products so that each kind of margin occurs: AK earns a profit, AL
// sells exactly at cost and BK has no price to divide by. The figures and text functions are
// tested directly first, then the dialogs are created on the same products and must show matching
// values. Dialogs are filled from marketing and production, so a test changes those before calling
// create.
class CostAnalysis : public ::testing::Test, public FinanceFixture {
protected:
    CostAnalysis() {
        // AK: price 100, material 40, labour 10, overhead 5, advertising 3.
        auto& ak = marketing.at(0, 0);
        ak.price = 100, ak.operating_cost = 10, ak.overhead_cost = 5, ak.advertising = 3;
        production.route_material_cost[0][0] = 40;
        // AL: its price equals its standard cost.
        auto& al = marketing.at(0, 1);
        al.price = 30, al.operating_cost = 10;
        production.route_material_cost[0][1] = 20;
        // BK: no price yet.
        production.route_material_cost[1][0] = 7;
    }
};

TEST_F(CostAnalysis, AdvertisingIsAnIndirectCostButNotAStandardOne) {
    const FinanceModel::ProductCost c = model.product_cost(0, 0);
    // Overhead 5 plus advertising 3. The standard cost takes only the overhead, 40 + 10 + 5 = 55,
    // and the profit of 45 is measured against that, so advertising does not lower it.
    EXPECT_FLOAT_EQ(c.indirect, 8);
    EXPECT_FLOAT_EQ(c.standard, 55);
    EXPECT_FLOAT_EQ(c.profit, 45);
}

TEST_F(CostAnalysis, TheTextsPutTheDollarAfterTheBlanksAndAZeroPriceShowsNoMargin) {
    EXPECT_EQ(cost_text(55.0f), "$55.00");
    EXPECT_EQ(cost_text(-7.5f), "$-7.50");
    EXPECT_EQ(margin_text(45, 100), "45.00%");
    // A profit of 0 on a real price is still a margin; only a price of 0 gives dashes, since there
    // is nothing to divide by.
    EXPECT_EQ(margin_text(0, 30), "0.00%");
    EXPECT_EQ(margin_text(-7, 0), "---");
}

TEST_F(CostAnalysis, ProductAnalysisShowsTheSelectedProduct) {
    CProductAnalysisDlg dialog(model, nullptr, 0);
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    EXPECT_EQ(list_lines(plat::get_dlg_item(d, IDC_ANALYSIS_PRODUCTS)), (std::vector<std::string>{"AK", "AL", "BK"}));
    EXPECT_EQ(plat::get_window_text(d), "Product Cost Analysis - AK");
    EXPECT_EQ(plat::get_dlg_item_text(d, IDC_ANALYSIS_PRICE), "$100.00");
    EXPECT_EQ(plat::get_dlg_item_text(d, IDC_ANALYSIS_INDIRECT), "$8.00");
    EXPECT_EQ(plat::get_dlg_item_text(d, IDC_ANALYSIS_STANDARD), "$55.00");
    EXPECT_EQ(plat::get_dlg_item_text(d, IDC_ANALYSIS_MARGIN), "45.00%");
    plat::show_window(d, plat::SW_SHOW);
    plat::update_window(d);
    EXPECT_TRUE(plat::save_window_png(d, (::testing::TempDir() + "product_analysis.png").c_str()));
    // Index 2 is BK in the list checked above. The selection alone does not refresh the dialog,
    // hence the call that follows.
    list_select(plat::get_dlg_item(d, IDC_ANALYSIS_PRODUCTS), 2);
    dialog.show_selected();
    EXPECT_EQ(plat::get_window_text(d), "Product Cost Analysis - BK");
    // The zero price itself is still shown as an amount; only the margin is replaced by dashes.
    EXPECT_EQ(plat::get_dlg_item_text(d, IDC_ANALYSIS_PRICE), "$0.00");
    EXPECT_EQ(plat::get_dlg_item_text(d, IDC_ANALYSIS_MARGIN), "---");
    plat::destroy_window(d);
}

TEST_F(CostAnalysis, TheSummariesListProductsNotWithdrawn) {
    // AL is taken out, so BK moves up to row 1 and two rows remain.
    marketing.at(0, 1).withdrawn = true;
    CProductSummaryDlg margins(model, CProductSummaryDlg::Figure::marginal_profit, nullptr, 0);
    ASSERT_TRUE(margins.create());
    ASSERT_EQ(margins.grid().row_count(), 2);
    EXPECT_EQ(margins.grid().row_header(1), "BK");
    EXPECT_EQ(margins.grid().col_header(0), "Marginal Profit");
    EXPECT_EQ(margins.grid().GetCellText(0, 0), "45.00%");
    EXPECT_EQ(margins.grid().GetCellText(1, 0), "---");
    plat::destroy_window(margins.hwnd());
    // Restored before the second dialog is created, which therefore lists all three products
    // again.
    marketing.at(0, 1).withdrawn = false;
    CProductSummaryDlg throughput(model, CProductSummaryDlg::Figure::throughput, nullptr, 0);
    ASSERT_TRUE(throughput.create());
    // Price less material, with neither dollar nor percent sign: 100 - 40, 30 - 20 and, for the
    // unpriced BK, 0 - 7.
    EXPECT_EQ(throughput.grid().GetCellText(0, 0), "60.00");
    EXPECT_EQ(throughput.grid().GetCellText(1, 0), "10.00");
    EXPECT_EQ(throughput.grid().GetCellText(2, 0), "-7.00");
    plat::destroy_window(throughput.hwnd());
}

TEST_F(CostAnalysis, EachHelpOpensItsTopic) {
    CProductAnalysisDlg analysis(model, nullptr, 0);
    CProductSummaryDlg margins(model, CProductSummaryDlg::Figure::marginal_profit, nullptr, 0);
    CProductSummaryDlg throughput(model, CProductSummaryDlg::Figure::throughput, nullptr, 0);
    // Both summaries are one class, so the topic has to follow the figure chosen at construction.
    expect_help_topics({{&analysis, 301}, {&margins, 306}, {&throughput, 308}});
}

}  // namespace
