/*
 * The dialogs here set a product's price against its standard cost, with text helpers that the
 * contract cost analysis uses as well. The product analysis loads all products, withdrawn ones
 * included, into a list box and refreshes its title and fields from the selected row. The summary
 * is built once, with one row per product still on sale and either the margin or the throughput as
 * its value.
 */
#include "finance/dialogs/cost_analysis_dlgs.h"

#include "controls/dialog_fields.h"
#include "core/format_text.h"
#include "core/language.h"
#include "core/text_edit.h"
#include "plat/controls.h"
#include "plat/dialog.h"

std::string cost_text(float value) {
    std::string text = format_text("%0.2f", static_cast<double>(value));
    insert_dollar(text);
    return text;
}

// A profit of 25 on a price of 200 gives "12.50%", and a loss gives a negative percentage. The
// zero test has to come before the division.
std::string margin_text(float profit, float price) {
    if (price == 0) return "---";
    return format_text("%0.2f%%", static_cast<double>(profit / price * 100.0f));
}

// The product and the contract cost analysis both call this, so both templates need fields with
// these ids.
void show_cost_fields(plat::Hwnd d, const FinanceModel::ProductCost& c) {
    const struct {
        uint32_t id;
        std::string text;
    } fields[] = {
        {IDC_ANALYSIS_PRICE, cost_text(c.price)},       {IDC_ANALYSIS_MATERIAL, cost_text(c.material)},
        {IDC_ANALYSIS_LABOUR, cost_text(c.labour)},     {IDC_ANALYSIS_INDIRECT, cost_text(c.indirect)},
        {IDC_ANALYSIS_STANDARD, cost_text(c.standard)}, {IDC_ANALYSIS_PROFIT, cost_text(c.profit)},
        {IDC_ANALYSIS_MARGIN, margin_text(c.profit, c.price)},
    };
    for (const auto& f : fields) plat::set_dlg_item_text(d, f.id, f.text.c_str());
}

// ---- Product Analysis --------------------------------------------------------------------------

MSGMAP_BEGIN(CProductAnalysisDlg, CSimDialog)
CONTROL_ENTRY(plat::LBN_SELCHANGE, IDC_ANALYSIS_PRODUCTS, OnSelectProduct)
MSGMAP_END()

CProductAnalysisDlg::CProductAnalysisDlg(const FinanceModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_PRODUCT_ANALYSIS, owner_view, parent), m_model(model), m_products(model.product_refs(false)) {
    set_help_context(kHelpContext);
}

bool CProductAnalysisDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_ANALYSIS_PRODUCTS);
    // The list rows follow m_products, which show_selected relies on when it uses the row as an
    // index.
    for (const auto& p : m_products) list_add(list, p.code);
    list_select(list, 0);
    // Called directly, as selecting by code raises no change notification in Win32. With no
    // products it returns early and the fields stay as the template has them.
    show_selected();
    return true;
}

void CProductAnalysisDlg::show_selected() {
    const int32_t row = list_selection(plat::get_dlg_item(hwnd(), IDC_ANALYSIS_PRODUCTS));
    if (row < 0 || row >= static_cast<int32_t>(m_products.size())) return;
    const FinanceModel::ProductRef& p = m_products[static_cast<size_t>(row)];
    const plat::Hwnd d = hwnd();
    // The title carries the product code, so it is set again at each selection.
    plat::set_window_text(d, format_text("%s - %s", translate_text("Product Cost Analysis").c_str(), p.code.c_str()).c_str());
    const FinanceModel::ProductCost c = m_model.product_cost(p.family, p.product);
    show_cost_fields(d, c);
}

// ---- The product summaries ---------------------------------------------------------------------

CProductSummaryDlg::CProductSummaryDlg(const FinanceModel& model, Figure figure, ViewLink* owner_view,
                                       plat::Hwnd parent)
    : CGridDialog(figure == Figure::marginal_profit ? IDD_MARGINAL_PROFIT_SUMMARY : IDD_PRODUCT_THROUGHPUT_SUMMARY,
                  figure == Figure::marginal_profit ? 306 : 308, owner_view, parent),
      m_model(model),
      m_figure(figure) {}

// The rows are added first, since their number sets the height: 8 products give 8 * 22 + 30 = 206.
// The cells are filled once the grid exists.
void CProductSummaryDlg::build_grid(int32_t client_width) {
    const bool margin = m_figure == Figure::marginal_profit;
    m_grid.AddColumn(translate_text(margin ? "Marginal Profit" : "Throughput"), plat::SS_RIGHT);
    const auto products = m_model.product_refs(true);
    for (const auto& p : products) m_grid.AddRow(p.code);
    create_grid_at_top(client_width, m_grid.row_count() * 22 + 30);
    for (int32_t r = 0; r < m_grid.row_count(); ++r) {
        // Rows were added in the order of this vector, so a row number is also the product's
        // index.
        const auto& p = products[static_cast<size_t>(r)];
        if (margin) {
            const FinanceModel::ProductCost c = m_model.product_cost(p.family, p.product);
            m_grid.SetCellText(r, 0, margin_text(c.profit, c.price));
        } else {
            // Throughput is an amount per unit and needs no guard for a price of 0, unlike the
            // margin.
            m_grid.SetCellText(r, 0, format_text("%0.2f", static_cast<double>(m_model.unit_throughput(p.family, p.product))));
        }
    }
}
