#pragma once
// Steps the department's calendar hands on to the planning policies and to the view that
// shows the department. Each does nothing here; the planning and the view replace the ones
// they take over, and tests record them.

class CycleHooks {
public:
    virtual ~CycleHooks() = default;

    // Planning.
    virtual void create_forecast_orders() {}
    // True when it added replenishment orders.
    virtual bool check_reorder_points() { return false; }
    virtual void do_MRP() {}
    virtual void release_dbr_no_constraint() {}
    virtual void do_DBR_constraint() {}
    virtual void check_late_constraint_wos() {}
    // The planning of the current release policy again, after the policies were loaded.
    virtual void reapply_release_policy() {}
    // Marketing's forecast reaches the planning.
    virtual void update_planned_stock() {}
    virtual void spread_forecast() {}
    virtual void apply_forecast_edit() {}

    // The view.
    virtual void report_late_items() {}
    virtual void redraw_total_load() {}
};
