// Dialogs of this folder that are not built yet: each names its class.
#include "core/fatal.h"
#include "production/dialogs/production_dialogs.h"

bool run_set_machine_policy(CProductionView&) { not_implemented("CSetMachinePolicyDlg"); return false; }
void run_red_line_level_policy(CProductionView&) { not_implemented("CRedLineLevelPolicyDlg"); }
void run_work_order_planning(CProductionView&) { not_implemented("CWorkOrderPlanningDlg"); }
bool run_planning_for_contracts(CProductionView&, ContractPlanningValues&) { not_implemented("CPlanningForContractsDlg"); return false; }
void run_master_production_schedule(CProductionView&) { not_implemented("CMasterProductionScheduleDlg"); }
void run_machine_information(CProductionView&, int16_t, const std::string&) { not_implemented("CMachineInformationDlg"); }
void run_machines_utilization(CProductionView&) { not_implemented("CMachinesUtilizationDlg"); }
void run_machine_total_load(CProductionView&) { not_implemented("CMachineTotalLoadDlg"); }
