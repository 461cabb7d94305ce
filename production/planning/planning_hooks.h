#pragma once
// The planning steps of the department's calendar: what each release policy, the forecast and
// the reorder points do when the calendar calls them. Installed on a session's model.
#include "production/cycle_hooks.h"

class ProductionModel;

class PlanningHooks : public CycleHooks {
public:
    explicit PlanningHooks(ProductionModel& model) : m_model(model) {}

    void create_forecast_orders() override;
    bool check_reorder_points() override;
    void do_MRP() override;
    void release_dbr_no_constraint() override;
    void do_DBR_constraint() override;
    void check_late_constraint_wos() override;
    void reapply_release_policy() override;
    void update_planned_stock() override;
    void spread_forecast() override;
    void apply_forecast_edit() override;

private:
    ProductionModel& m_model;
};
