// Dialogs of this folder that are not built yet: each names its class.
#include "core/fatal.h"
#include "production/dialogs/production_dialogs.h"

void run_master_production_schedule(CProductionView&) { not_implemented("CMasterProductionScheduleDlg"); }
void run_machine_information(CProductionView&, int16_t, const std::string&) { not_implemented("CMachineInformationDlg"); }
void run_machines_utilization(CProductionView&) { not_implemented("CMachinesUtilizationDlg"); }
void run_machine_total_load(CProductionView&) { not_implemented("CMachineTotalLoadDlg"); }
