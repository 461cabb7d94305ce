// The finance report menu's cost analyses and summaries, each run modally over the main view.
#include "controls/dialog_host.h"
#include "finance/dialogs/contract_analysis_dlgs.h"
#include "finance/dialogs/cost_analysis_dlgs.h"
#include "finance/finance_model.h"

// The dialog is a local that lives until do_modal returns, and the result of do_modal is not used.
// It receives this model by reference.
void FinanceModel::report_product_cost() {
    CProductAnalysisDlg dialog(*this, active_view_link(), 0);
    dialog.do_modal();
}
void FinanceModel::report_contract_cost() {
    CContractCostAnalysisDlg dialog(*this, active_view_link(), 0);
    dialog.do_modal();
}
// One dialog class serves two reports: the Figure argument selects marginal profit here and
// throughput in report_products_throughput.
void FinanceModel::report_marginal_profits() {
    CProductSummaryDlg dialog(*this, CProductSummaryDlg::Figure::marginal_profit, active_view_link(), 0);
    dialog.do_modal();
}
void FinanceModel::report_products_throughput() {
    CProductSummaryDlg dialog(*this, CProductSummaryDlg::Figure::throughput, active_view_link(), 0);
    dialog.do_modal();
}
void FinanceModel::report_contracts_throughput() {
    CContractsThroughputSummaryDlg dialog(*this, active_view_link(), 0);
    dialog.do_modal();
}
