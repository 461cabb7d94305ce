#pragma once
// The production dialogs the department's commands open from this folder: the pickers, the
// Order dialog, the release, scheduling, machine and planning policies, the Master Production
// Schedule and the machine reports. Each runs modally over the view and applies and logs its
// own result unless it says otherwise.
#include <cstdint>
#include <string>

class CProductionView;

// Pickers: an index, or -1 when cancelled or nothing valid was named.
int16_t run_get_machine_name(CProductionView& view, const std::string& caption);
int16_t run_get_common_part_name(CProductionView& view, const std::string& caption);
int16_t run_get_wo_num(CProductionView& view, const std::string& caption);

void run_production_order(CProductionView& view);
void run_raw_material_release(CProductionView& view);
void run_schedules_options(CProductionView& view, int16_t machine_index);
// True after OK; the view repaints then.
bool run_set_machine_policy(CProductionView& view);
void run_red_line_level_policy(CProductionView& view);
void run_work_order_planning(CProductionView& view);

// The contract planning values travel in and, after OK (true), back out.
struct ContractPlanningValues {
    int32_t by_qlt = 0;
    int16_t days_before = -1;
    int16_t merge = -1;
};
bool run_planning_for_contracts(CProductionView& view, ContractPlanningValues& values);

void run_master_production_schedule(CProductionView& view);
void run_machine_information(CProductionView& view, int16_t machine_index, const std::string& caption);
void run_machines_utilization(CProductionView& view);
void run_machine_total_load(CProductionView& view);
