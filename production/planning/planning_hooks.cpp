/*
 * Passes each planning step that the calendar calls through CycleHooks on to the free function of
 * the same name, with the model given at construction. The leading :: is needed, because a plain
 * name would find the member itself.
 */
#include "production/planning/planning_hooks.h"

#include "production/planning/forecast_orders.h"
#include "production/planning/mrp_planning.h"
#include "production/planning/release_policies.h"
#include "production/production_model.h"

void PlanningHooks::create_forecast_orders() { ::create_forecast_orders(m_model); }
bool PlanningHooks::check_reorder_points() { return ::check_reorder_points(m_model); }
void PlanningHooks::do_MRP() { ::do_MRP(m_model); }
void PlanningHooks::release_dbr_no_constraint() { ::release_dbr_no_constraint(m_model); }
void PlanningHooks::do_DBR_constraint() { ::do_DBR_constraint(m_model); }
// With no list, the check still writes lateness on the work orders but builds no warning lines.
void PlanningHooks::check_late_constraint_wos() { ::check_late_constraint_wos(m_model, nullptr); }
void PlanningHooks::reapply_release_policy() { ::reapply_release_policy(m_model); }
void PlanningHooks::update_planned_stock() { ::update_planned_stock(m_model); }
void PlanningHooks::spread_forecast() { ::spread_forecast(m_model, false); }
void PlanningHooks::apply_forecast_edit() { ::apply_forecast_edit(m_model); }
