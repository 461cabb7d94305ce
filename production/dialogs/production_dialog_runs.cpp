// Each run of the production commands opens its dialog over the view's model; tests replace
// the runs with scripted ones.
#include "controls/dialog_host.h"
#include "plat/dialog.h"
#include "production/dialogs/add_extra_shift_dlg.h"
#include "production/dialogs/buy_machine_unit_dlg.h"
#include "production/dialogs/dbr_params_dlg.h"
#include "production/dialogs/job_report_dlgs.h"
#include "production/dialogs/machine_materials_dlg.h"
#include "production/dialogs/manual_scheduling_dlg.h"
#include "production/dialogs/product_policy_dlgs.h"
#include "production/dialogs/production_dialog_runs.h"
#include "production/dialogs/raw_material_release_list_dlg.h"
#include "production/dialogs/realistic_schedule_dlg.h"
#include "production/dialogs/rough_cut_capacity_dlg.h"
#include "production/dialogs/routing_diagram_dlgs.h"
#include "production/dialogs/schedule_end_dlg.h"
#include "production/dialogs/set_unit_manually_dlg.h"
#include "production/dialogs/shipping_buffer_policy_dlg.h"
#include "production/dialogs/waiting_wos_dlg.h"
#include "production/dialogs/wo_diagram_dlg.h"
#include "production/production_view.h"

namespace {

// Turns a dialog function's bool into the end code the commands expect. Runs whose dialog has no
// accept-or-cancel answer skip it and return IDOK directly.
int end_code(bool ok) { return ok ? plat::IDOK : plat::IDCANCEL; }

}  // namespace

// The leading :: is required here and in the runs below: inside the class the plain name finds
// this member, which hides the free function of the same name. The view must hold a model, because
// the pointer is dereferenced without a check.
int ProductionDialogRuns::run_rough_cut_capacity(CProductionView& view, int16_t range_days, int16_t range_unit) {
    ::run_rough_cut_capacity(active_view_link(), view.hwnd(), *view.model(), range_days, range_unit);
    return plat::IDOK;
}
// IDOK here says that the run is over, not that the trainee confirmed something.
int ProductionDialogRuns::run_jobs_information(CProductionView& view) {
    ::run_jobs_information(active_view_link(), view.hwnd(), *view.model());
    return plat::IDOK;
}
int ProductionDialogRuns::run_production_times(CProductionView& view) {
    ::run_production_times(active_view_link(), view.hwnd(), *view.model());
    return plat::IDOK;
}
int ProductionDialogRuns::run_wo_lead_time_statistics(CProductionView& view) {
    ::run_wo_lead_time_statistics(active_view_link(), view.hwnd(), *view.model());
    return plat::IDOK;
}
// Passes the fields of run one by one, and the answer tells the command whether the dialog was
// accepted.
int ProductionDialogRuns::run_manual_scheduling(CProductionView& view, ManualSchedulingRun& run) {
    // The dialog reads the constraint machine from the model, where the command took it.
    return end_code(::run_manual_scheduling(active_view_link(), view.hwnd(), *view.model(), run.machine, run.caption,
                                            run.option));
}
int ProductionDialogRuns::run_schedule_end(CProductionView& view, int16_t machine, int32_t& choice) {
    // The choice goes in as the starting value and is replaced by whatever the dialog function
    // returns. The end code is IDOK in each case, so a caller has to look at choice and not at the
    // code.
    choice = ::run_schedule_end(active_view_link(), view.hwnd(), *view.model(), machine, choice);
    return plat::IDOK;
}
int ProductionDialogRuns::run_waiting_wos(CProductionView& view, int16_t machine) {
    ::run_waiting_wos(active_view_link(), view.hwnd(), *view.model(), machine);
    return plat::IDOK;
}
// Unlike its neighbours this run passes neither a view link nor a parent window, just the model.
int ProductionDialogRuns::run_realistic_schedule(CProductionView& view) {
    ::run_realistic_schedule(*view.model());
    return plat::IDOK;
}
int ProductionDialogRuns::run_routing_diagram(CProductionView& view, int16_t product) {
    ::run_routing_diagram(active_view_link(), view.hwnd(), *view.model(), product);
    return plat::IDOK;
}
int ProductionDialogRuns::run_all_products_routing(CProductionView& view) {
    ::run_all_products_routing(active_view_link(), view.hwnd(), *view.model());
    return plat::IDOK;
}
// Also lends the dialog the view's own info popup by address, so the view has to outlive the call.
int ProductionDialogRuns::run_wo_diagram(CProductionView& view, int16_t work_order) {
    ::run_wo_diagram(active_view_link(), view.hwnd(), *view.model(), work_order, &view.info_popup());
    return plat::IDOK;
}
int ProductionDialogRuns::run_machine_materials(CProductionView& view) {
    ::run_machine_materials(active_view_link(), view.hwnd(), *view.model());
    return plat::IDOK;
}
// The accept-or-cancel answer matters to the caller here, so it goes through end_code.
int ProductionDialogRuns::run_set_unit_manually(CProductionView& view, int16_t machine) {
    return end_code(::run_set_unit_manually(active_view_link(), view.hwnd(), *view.model(), machine));
}
int ProductionDialogRuns::run_buy_machine_unit(CProductionView& view) {
    return end_code(::run_buy_machine_unit(active_view_link(), view.hwnd(), *view.model()));
}
// from and to are the caller's own variables, passed on by reference; the end code says whether
// the dialog was accepted.
int ProductionDialogRuns::run_add_extra_shift(CProductionView& view, SimTime& from, SimTime& to) {
    return end_code(::run_add_extra_shift(active_view_link(), view.hwnd(), *view.model(), from, to));
}
int ProductionDialogRuns::run_dbr_params(CProductionView& view) {
    return end_code(::run_dbr_params(active_view_link(), view.hwnd(), *view.model()));
}
int ProductionDialogRuns::run_shipping_buffer_policy(CProductionView& view) {
    return end_code(::run_shipping_buffer_policy(active_view_link(), view.hwnd(), *view.model()));
}
int ProductionDialogRuns::run_raw_material_release_list(CProductionView& view) {
    ::run_raw_material_release_list(active_view_link(), view.hwnd(), *view.model());
    return plat::IDOK;
}
// The dialog works on copies, so stocking and the three levels in run change only when the answer
// is IDOK. The caption is only read. Nothing reaches the model here: applying the values is left
// to the command.
int ProductionDialogRuns::run_assemble_to_order(CProductionView& view, AssembleToOrderRun& run) {
    return end_code(::run_assemble_to_order(active_view_link(), view.hwnd(), run.caption, run.stocking,
                                            run.max_level, run.order_level, run.red_line));
}
// With IDOK the priorities and the policy switch are already in the model, written by the dialog
// itself; with IDCANCEL neither has changed.
int ProductionDialogRuns::run_product_priority(CProductionView& view) {
    return end_code(::run_product_priority(active_view_link(), view.hwnd(), *view.model()));
}
// IDCANCEL has two causes: the trainee cancelled, or product was outside the product list and no
// dialog opened at all.
int ProductionDialogRuns::run_make_or_buy_decision(CProductionView& view, int16_t product) {
    return end_code(::run_make_or_buy_decision(active_view_link(), view.hwnd(), *view.model(), product));
}
// The table is for reading only, so the way it was closed is dropped and the answer is IDOK.
int ProductionDialogRuns::run_unassigned_common_parts(CProductionView& view) {
    ::run_unassigned_common_parts(active_view_link(), view.hwnd(), *view.model());
    return plat::IDOK;
}
