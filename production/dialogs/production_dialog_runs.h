#pragma once
// The production dialogs that other screens of the department open and that live in their own
// files: one run function each. The commands call them and apply what they answer
// (production_dialog_runs.cpp opens the real dialogs); tests replace them with scripted runs.
#include <cstdint>
#include <string>

#include "core/sim_time.h"

class CProductionView;

// What Manual Scheduling is opened with, and the option it leaves.
struct ManualSchedulingRun {
    int16_t machine = -1;
    std::string caption;
    int16_t constraint_machine = -1;
    // 0 Critical, 1 As possible; -1 when the machine has another option.
    int32_t option = -1;
};

// Assemble to order: the caption, the product's stocking flag and its three levels as texts.
struct AssembleToOrderRun {
    std::string caption;
    int32_t stocking = 0;
    std::string max_level, order_level, red_line;
};

class ProductionDialogRuns {
public:
    virtual ~ProductionDialogRuns() = default;

    // Each answers the dialog's end code (plat::IDOK, plat::IDCANCEL, ...).
    virtual int run_rough_cut_capacity(CProductionView& view, int16_t range_days, int16_t range_unit);
    virtual int run_jobs_information(CProductionView& view);
    virtual int run_production_times(CProductionView& view);
    virtual int run_wo_lead_time_statistics(CProductionView& view);
    virtual int run_manual_scheduling(CProductionView& view, ManualSchedulingRun& run);
    // The choice is 0 when the call begins; the dialog may change it however it ends.
    virtual int run_schedule_end(CProductionView& view, int16_t machine, int32_t& choice);
    virtual int run_waiting_wos(CProductionView& view, int16_t machine);
    virtual int run_realistic_schedule(CProductionView& view);
    virtual int run_routing_diagram(CProductionView& view, int16_t product);
    virtual int run_all_products_routing(CProductionView& view);
    // A work-order index, or -1 to let the trainee choose.
    virtual int run_wo_diagram(CProductionView& view, int16_t work_order);
    virtual int run_machine_materials(CProductionView& view);
    virtual int run_set_unit_manually(CProductionView& view, int16_t machine);
    virtual int run_buy_machine_unit(CProductionView& view);
    virtual int run_add_extra_shift(CProductionView& view, SimTime& from, SimTime& to);
    virtual int run_dbr_params(CProductionView& view);
    virtual int run_shipping_buffer_policy(CProductionView& view);
    virtual int run_raw_material_release_list(CProductionView& view);
    virtual int run_assemble_to_order(CProductionView& view, AssembleToOrderRun& run);
    virtual int run_product_priority(CProductionView& view);
    virtual int run_make_or_buy_decision(CProductionView& view, int16_t product);
    virtual int run_unassigned_common_parts(CProductionView& view);
};
