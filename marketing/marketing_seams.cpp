// Operations whose rules come with the contracts, deliveries, planning, demand, advertising,
// new-product, export and pop-up work. Each stands at its final name with the neutral result
// the day step needs until then.
#include "core/fatal.h"
#include "marketing/marketing_model.h"

int16_t MarketingModel::offer_new_contracts() { return 1; }
int16_t MarketingModel::end_contracts() { return 1; }
int16_t MarketingModel::dlg_select_new_contracts() { return 1; }
int16_t MarketingModel::introduce_new_products() { return 1; }
int16_t MarketingModel::is_contract_active(int16_t, int16_t) const { return 0; }

void MarketingModel::supply_contracts() {}
void MarketingModel::ship_blanket_contracts() {}
void MarketingModel::load_contracts() {}
int32_t MarketingModel::get_loaded_late_value(int16_t, int16_t) const { return 0; }
int32_t MarketingModel::get_loaded_late_units(int16_t, int16_t) const { return 0; }

void MarketingModel::launch_new_products() {}
int16_t MarketingModel::is_awaiting_launch(int16_t, int16_t) const { return 0; }

int32_t MarketingModel::plan_contract_deliveries(int16_t, int16_t, int16_t&) { return 0; }
int32_t MarketingModel::plan_one_time_contracts(int16_t, int16_t, int16_t&) { return 0; }
int32_t MarketingModel::get_contract_window_demand(SimTime, int16_t, int16_t, int16_t, int16_t&) const { return 0; }
int32_t MarketingModel::get_late_contract_units(int16_t, int16_t) const { return 0; }
void MarketingModel::compute_forecast() {}
void MarketingModel::copy_forecast() {}
void MarketingModel::dlg_forecast() { not_implemented("dlg_forecast"); }

void MarketingModel::apply_ddp_to_rates(int16_t, int16_t) {}
void MarketingModel::apply_monthly_demand_factors() {}
float MarketingModel::get_expected_orders(int16_t, int16_t, int16_t) const { return 0; }

void MarketingModel::run_promotions() {}
void MarketingModel::run_advertising() {}
void MarketingModel::scale_campaign_factor(int16_t, int16_t, float) {}

void MarketingModel::exp_daily_start() {}
void MarketingModel::exp_daily_end() {}
void MarketingModel::exp_month_rolls() {}
void MarketingModel::exp_month_step() {}
int32_t MarketingModel::exp_need(int16_t, int16_t) const { return 0; }
ExportBoxFigures MarketingModel::export_box_figures(int16_t, int16_t) const { return {}; }

void MarketingModel::add_daily_sales_point() {}
void MarketingModel::jobshop_orders_to_production() {}
void MarketingModel::on_links_changed() {}
void MarketingModel::apply_qlt_change(int16_t, int16_t, int16_t, int16_t) {}
void MarketingModel::apply_price_change(int16_t, int16_t, int16_t, int16_t) {}
void MarketingModel::load_jobshop_orders() {}
