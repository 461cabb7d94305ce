// Work of the finance model that comes with its own change: expenses and taxes, depreciation
// and valuation, the statement's snapshots and profit, the graphs and the report dialogs.
// Each stands here under its final name with a neutral result so the steps keep their order.
#include "core/fatal.h"
#include "finance/finance_model.h"

void FinanceModel::end_due_shutdowns() {}
void FinanceModel::update_depreciation() {}
int32_t FinanceModel::fg_value_with_added_value() { return 0; }
int32_t FinanceModel::fg_value_at_material_cost() { return 0; }
int32_t FinanceModel::unit_added_value(int16_t, int16_t) { return 0; }
void FinanceModel::pay_monthly_expenses() {}
void FinanceModel::pay_yearly_tax() {}
void FinanceModel::commission_due_machines() {}
float FinanceModel::depreciation_to_date() { return 0.0f; }
float FinanceModel::machine_depreciation_to_date() { return 0.0f; }
float FinanceModel::building_depreciation_to_date() { return 0.0f; }
int32_t FinanceModel::compute_profit(int16_t, int16_t) { return 0; }
void FinanceModel::take_pl_snapshot(int16_t, PlSnapshot& snapshot) { snapshot = PlSnapshot{}; }
int32_t FinanceModel::compute_eva() { return 0; }
void FinanceModel::take_month_start_snapshots() {}
void FinanceModel::take_new_year_snapshots() {}
void FinanceModel::store_year_end_statement() {}
void FinanceModel::refresh_month_start_figures() {}
void FinanceModel::retake_live_snapshots() {}
void FinanceModel::add_profit_graph_points() {}
void FinanceModel::add_summary_graph_points() {}
void FinanceModel::init_finance_after_load() {}

void FinanceModel::report_product_cost() { not_implemented("report_product_cost"); }
void FinanceModel::report_contract_cost() { not_implemented("report_contract_cost"); }
void FinanceModel::report_global_performance() { not_implemented("report_global_performance"); }
void FinanceModel::report_marginal_profits() { not_implemented("report_marginal_profits"); }
void FinanceModel::report_products_throughput() { not_implemented("report_products_throughput"); }
void FinanceModel::report_contracts_throughput() { not_implemented("report_contracts_throughput"); }
void FinanceModel::report_eva() { not_implemented("report_eva"); }
