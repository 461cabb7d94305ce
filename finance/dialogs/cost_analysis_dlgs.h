#pragma once
// What a product earns against what it costs at standard: the Product Analysis of one unit,
// and the summaries of every product's marginal profit and throughput. A price of 0 shows
// "---" for the margin, which would otherwise divide by zero.
#include <cstdint>
#include <string>

#include "controls/grid_dialog.h"
#include "controls/sim_dialog.h"
#include "finance/finance_model.h"

enum : uint32_t {
    IDD_PRODUCT_ANALYSIS = 148,
    IDD_MARGINAL_PROFIT_SUMMARY = 171,
    IDD_PRODUCT_THROUGHPUT_SUMMARY = 172,
    IDC_ANALYSIS_PRODUCTS = 1088,
    IDC_ANALYSIS_PRICE = 1135,
    IDC_ANALYSIS_MATERIAL = 1136,
    IDC_ANALYSIS_LABOUR = 1137,
    IDC_ANALYSIS_INDIRECT = 1138,
    IDC_ANALYSIS_STANDARD = 1139,
    IDC_ANALYSIS_PROFIT = 1140,
    IDC_ANALYSIS_MARGIN = 1141,
};

// "%0.2f" with '$' after the leading blanks.
std::string cost_text(float value);
// The profit as a percentage of the price, "%0.2f%"; "---" for a price of 0.
std::string margin_text(float profit, float price);
// Price, costs, profit and margin of a cost analysis into the dialog's fields.
void show_cost_fields(plat::Hwnd dialog, const FinanceModel::ProductCost& cost);

class CProductAnalysisDlg : public CSimDialog {
public:
    static constexpr int32_t kHelpContext = 301;
    CProductAnalysisDlg(const FinanceModel& model, ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;
    void show_selected();

protected:
    void OnSelectProduct() { show_selected(); }
    MSGMAP_DECLARE()

private:
    const FinanceModel& m_model;
    std::vector<FinanceModel::ProductRef> m_products;
};

// One row per product that is not withdrawn, one value column.
class CProductSummaryDlg : public CGridDialog {
public:
    enum class Figure { marginal_profit, throughput };
    CProductSummaryDlg(const FinanceModel& model, Figure figure, ViewLink* owner_view, plat::Hwnd parent);

protected:
    void build_grid(int32_t client_width) override;

private:
    const FinanceModel& m_model;
    Figure m_figure;
};
