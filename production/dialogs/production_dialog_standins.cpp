// Stand-ins for the dialogs that are not built yet: each names its class and answers Cancel.
#include "core/fatal.h"
#include "plat/dialog.h"
#include "production/dialogs/production_dialog_runs.h"

namespace {

// Reports the dialog's class name through not_implemented, then answers as if the trainee had
// cancelled, so a command that acts on IDOK applies nothing.
int stand_in(const char* dialog_class) {
    not_implemented(dialog_class);
    return plat::IDCANCEL;
}

}  // namespace

// These definitions have the same signatures as those in production_dialog_runs.cpp, so a program
// can link one of the two files but not both. The parameters stay unnamed because none is used.
int ProductionDialogRuns::run_rough_cut_capacity(CProductionView&, int16_t, int16_t) {
    return stand_in("CRoughCutCapacityDlg");
}
int ProductionDialogRuns::run_jobs_information(CProductionView&) { return stand_in("CJobsInformationDlg"); }
int ProductionDialogRuns::run_production_times(CProductionView&) { return stand_in("CProductionTimesDlg"); }
int ProductionDialogRuns::run_wo_lead_time_statistics(CProductionView&) { return stand_in("CWOLeadTimeStatisticsDlg"); }
// The run structure is not touched, so its option keeps the value the caller put in.
int ProductionDialogRuns::run_manual_scheduling(CProductionView&, ManualSchedulingRun&) {
    return stand_in("CManualSchedulingDlg");
}
// choice stays as the caller set it; together with IDCANCEL that reads as no decision taken.
int ProductionDialogRuns::run_schedule_end(CProductionView&, int16_t, int32_t&) { return stand_in("CScheduleEndDlg"); }
int ProductionDialogRuns::run_waiting_wos(CProductionView&, int16_t) { return stand_in("CWaitingWOsDlg"); }
int ProductionDialogRuns::run_realistic_schedule(CProductionView&) { return stand_in("CRealisticScheduleDlg"); }
int ProductionDialogRuns::run_routing_diagram(CProductionView&, int16_t) { return stand_in("CRoutingDiagramDlg"); }
int ProductionDialogRuns::run_all_products_routing(CProductionView&) { return stand_in("CAllProductsRoutingDlg"); }
int ProductionDialogRuns::run_wo_diagram(CProductionView&, int16_t) { return stand_in("CWODiagramDlg"); }
int ProductionDialogRuns::run_machine_materials(CProductionView&) { return stand_in("CMachineMaterialsDlg"); }
int ProductionDialogRuns::run_set_unit_manually(CProductionView&, int16_t) { return stand_in("CSetUnitManuallyDlg"); }
int ProductionDialogRuns::run_buy_machine_unit(CProductionView&) { return stand_in("CBuyMachineUnitDlg"); }
// Neither time is written, so from and to must not be taken as an answer after this call.
int ProductionDialogRuns::run_add_extra_shift(CProductionView&, SimTime&, SimTime&) {
    return stand_in("CAddExtraShiftDlg");
}
int ProductionDialogRuns::run_dbr_params(CProductionView&) { return stand_in("CDBRParamsDlg"); }
int ProductionDialogRuns::run_shipping_buffer_policy(CProductionView&) { return stand_in("CShippingBufferPolicyDlg"); }
int ProductionDialogRuns::run_raw_material_release_list(CProductionView&) {
    return stand_in("CRawMaterialReleaseListDlg");
}
// The stocking flag and the level texts stay as passed in, just as after a cancel in the real
// dialog.
int ProductionDialogRuns::run_assemble_to_order(CProductionView&, AssembleToOrderRun&) {
    return stand_in("CAssembleToOrderDlg");
}
int ProductionDialogRuns::run_product_priority(CProductionView&) { return stand_in("CProductPriorityDlg"); }
int ProductionDialogRuns::run_make_or_buy_decision(CProductionView&, int16_t) {
    return stand_in("CMakeOrBuyDecisionDlg");
}
int ProductionDialogRuns::run_unassigned_common_parts(CProductionView&) {
    return stand_in("CUnassignedCommonPartMaterialsDlg");
}
