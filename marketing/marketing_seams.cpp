// Operations whose rules come with the advertising, new-product, export and pop-up work. Each
// stands at its final name with the neutral result the day step needs until then.
#include "core/fatal.h"
#include "marketing/marketing_model.h"

int16_t MarketingModel::introduce_new_products() { return 1; }
void MarketingModel::launch_new_products() {}
int16_t MarketingModel::is_awaiting_launch(int16_t, int16_t) const { return 0; }

void MarketingModel::dlg_forecast() { not_implemented("dlg_forecast"); }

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
void MarketingModel::load_jobshop_orders() {}
