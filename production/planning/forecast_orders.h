#pragma once
// Orders Production makes itself: forecast orders from Marketing's forecast in the
// forecast-driven link mode, and replenishment of common parts made to stock.
#include <cstdint>

class ProductionModel;

void spread_forecast(ProductionModel& model, bool raise);
void create_forecast_orders(ProductionModel& model);
void update_planned_stock(ProductionModel& model);
void apply_forecast_edit(ProductionModel& model);
// The Edit forecast command: the forecast screen, and a changed forecast spread again.
void edit_forecast(ProductionModel& model);
uint16_t get_internal_supply(ProductionModel& model, int16_t product);
// True when a replenishment order was placed.
bool check_reorder_points(ProductionModel& model);
void cancel_stock_replenishment(ProductionModel& model, int16_t product);
