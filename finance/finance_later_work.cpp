// Work of the finance model that comes with its own change: expenses and taxes, depreciation
// and valuation, the statement's snapshots and profit, the graphs and the report dialogs.
// Each stands here under its final name with a neutral result so the steps keep their order.
#include "core/fatal.h"
#include "finance/finance_model.h"

void FinanceModel::add_profit_graph_points() {}
void FinanceModel::add_summary_graph_points() {}

void FinanceModel::report_product_cost() { not_implemented("report_product_cost"); }
void FinanceModel::report_contract_cost() { not_implemented("report_contract_cost"); }
void FinanceModel::report_marginal_profits() { not_implemented("report_marginal_profits"); }
void FinanceModel::report_products_throughput() { not_implemented("report_products_throughput"); }
void FinanceModel::report_contracts_throughput() { not_implemented("report_contracts_throughput"); }
