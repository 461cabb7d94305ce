// The production commands: what each menu item (and each caller from outside the department)
// asks first, what it refuses, which dialog it opens and what it changes afterwards.
#include <cstdio>
#include <cstdlib>

#include "core/calendar.h"
#include "core/decision_log.h"
#include "core/fatal.h"
#include "core/language.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "production/dialogs/production_dialogs.h"
#include "production/list_lookup.h"
#include "production/planning/forecast_orders.h"
#include "production/planning/machine_load.h"
#include "production/planning/mrp_planning.h"
#include "production/planning/release_policies.h"
#include "production/production_view.h"
#include "production/transport.h"

namespace {

// An optional sign and the leading digits; 0 when the text does not begin with a number.
int16_t leading_int(const std::string& text) { return static_cast<int16_t>(std::atoi(text.c_str())); }

// The format must hold exactly one %s and no other conversion. A text longer than 159 characters
// is cut, and it still ends properly.
std::string with_name(const char* format, const std::string& name) {
    char text[160];
    std::snprintf(text, sizeof text, format, name.c_str());
    return text;
}

// Only the first part is translated; the second is a machine or product name and is shown as it
// stands.
std::string two_parts(const std::string& first, const std::string& second) {
    return translate_text(first.c_str()) + " - " + second;
}

}  // namespace

// ---- pickers -------------------------------------------------------------------------------

int16_t CProductionView::select_machine(const std::string& caption) { return run_get_machine_name(*this, caption); }

int16_t CProductionView::select_common_part(const std::string& caption) {
    return run_get_common_part_name(*this, caption);
}

// The marketing side runs the picker and fills in the name. A result of 0 ends with -1, the same
// value as for no model, so callers need only test for a negative index.
int16_t CProductionView::select_product(const std::string& caption) {
    if (!m_model) return -1;
    std::string name;
    if (m_model->marketing().dlg_get_product_name(caption, translate_text("Enter product name:"), 1, name) == 0) return -1;
    return m_model->find_product_by_name(name);
}

int16_t CProductionView::select_work_order(const std::string& caption) { return run_get_wo_num(*this, caption); }

// ---- Information ---------------------------------------------------------------------------

void CProductionView::OnMachineInformation() {
    const int16_t machine = select_machine("Machine Information");
    // One test covers both a negative answer from the picker and a view without a model.
    if (machine < 0 || !m_model) return;
    const RMachine* m = item_or_null(m_model->machine_list, machine);
    if (!m) return;
    run_machine_information(*this, machine, "Machine Information - " + m->name);
}

void CProductionView::OnMachinesUtilization() { run_machines_utilization(*this); }

void CProductionView::OnMachineTimeGraph() {
    if (m_model) ::show_machine_times_graph(*m_model);
}

void CProductionView::OnMachineMaterials() { m_runs->run_machine_materials(*this); }

void CProductionView::OnMachinesTotalLoad() { run_machine_total_load(*this); }

void CProductionView::OnJobsInformation() { m_runs->run_jobs_information(*this); }

void CProductionView::OnWorkOrderStatus() {
    // Reset before the diagram runs, so that a product left from an earlier routing command does
    // not carry over.
    if (m_model) m_model->routing_product = -1;
    m_runs->run_wo_diagram(*this, -1);
}

void CProductionView::OnRoutingDiagram() {
    const int16_t product = select_product("Routing Diagram");
    if (product < 0) return;
    m_runs->run_routing_diagram(*this, product);
}

void CProductionView::OnMasterProductionSchedule() { run_master_production_schedule(*this); }

void CProductionView::OnRawMaterialReleaseList() {
    if (!m_model) return;
    // Tested here so that the list does not open with nothing to show.
    if (m_model->transport().jobs.count() == 0) {
        message_box_tr(hwnd(), "No trans orders", "Raw Material Release List", plat::MB_OK);
        return;
    }
    m_runs->run_raw_material_release_list(*this);
}

void CProductionView::OnProductionTimes() { m_runs->run_production_times(*this); }

void CProductionView::OnRoughCutCapacity() {
    constexpr int16_t kMonths = 1;
    // Six months of working days: 20 days a month give 120. Without a model the dialog still runs,
    // with 0 days.
    const int16_t days = m_model ? static_cast<int16_t>(6 * m_model->clock().working_days_per_month()) : 0;
    m_runs->run_rough_cut_capacity(*this, days, kMonths);
}

void CProductionView::OnMrpLoadProfile() {
    if (!m_model) return;
    const int16_t policy = m_model->release_policy();
    // Stands before the picker, so nobody is asked for a machine whose profile is then refused.
    if (policy != RELEASE_MRP && policy != RELEASE_MRP_SCHEDULE) {
        plat::message_box(hwnd(), "You must set the Raw Material Release to MRP before watching this graph",
                          "MRP Load Profile", plat::MB_OK);
        return;
    }
    const int16_t machine = select_machine("Load Profile");
    if (machine < 0) return;
    ::show_mrp_load_profile(*m_model, machine);
}

void CProductionView::OnWoLeadTimeStatistics() { m_runs->run_wo_lead_time_statistics(*this); }

void CProductionView::OnAllProductsRouting() {
    if (!m_model) return;
    // Both fields are changed only while the dialog runs. routing_option gets its old value back,
    // while all_products_routing goes to 0 whatever it was before.
    const int16_t routing_option = m_model->routing_option;
    m_model->all_products_routing = 1;
    m_model->routing_option = 0;
    m_runs->run_all_products_routing(*this);
    m_model->all_products_routing = 0;
    m_model->routing_option = routing_option;
}

void CProductionView::OnUnassignedCommonParts() {
    if (!m_model) return;
    bool any = false;
    // The loop ends at the first product that qualifies, as one is enough to open the dialog.
    for (int16_t i = 0; i < m_model->product_list.count() && !any; ++i) any = m_model->is_common_part_material(i);
    if (!any) {
        plat::message_box(hwnd(), "No common parts as materials", nullptr, plat::MB_OK);
        return;
    }
    m_runs->run_unassigned_common_parts(*this);
}

// ---- Actions -------------------------------------------------------------------------------

void CProductionView::OnSetUnitManually() {
    const int16_t machine = select_machine("Set Unit Manually");
    if (machine < 0 || !m_model) return;
    const RMachine* m = item_or_null(m_model->machine_list, machine);
    if (!m) return;
    if (m->waiting.count() == 0) {
        message_box_tr(hwnd(), with_name("There are no waiting jobs for machine: %s", m->name).c_str(),
                       "Set Unit Manually", plat::MB_OK | plat::MB_ICONINFORMATION);
        return;
    }
    // Only an accepted dialog can have changed a unit, so a cancelled one needs no repaint.
    if (m_runs->run_set_unit_manually(*this, machine) == plat::IDOK) Repaint();
}

// An index of -1 asks the user for the machine, while OnScheduleEnd passes one directly. The
// dialog works on a ManualSchedulingRun, and the machine's option is written only after OK, so
// cancelling keeps the old one.
void CProductionView::OnManualScheduling(int16_t machine_index) {
    if (!m_model) return;
    if (machine_index == -1) machine_index = select_machine("Manual Scheduling");
    if (machine_index < 0) return;
    RMachine* m = item_or_null(m_model->machine_list, machine_index);
    if (!m) return;
    ManualSchedulingRun run;
    run.machine = machine_index;
    run.caption = two_parts("Manual Scheduling", m->name);
    run.constraint_machine = m_model->constraint_machine;
    // Another option is not copied, so run.option keeps its default. After the dialog the same two
    // values are tested again, so no other value reaches the machine.
    if (m->schedule_option == SCHEDULE_CRITICAL || m->schedule_option == SCHEDULE_AS_POSSIBLE) run.option = m->schedule_option;
    if (m->waiting.count() == 0) {
        message_box_tr(hwnd(), with_name("No waiting WO's for machine: %s", m->name).c_str(), "Manual Scheduling",
                       plat::MB_OK | plat::MB_ICONINFORMATION);
        return;
    }
    if (m_runs->run_manual_scheduling(*this, run) != plat::IDOK) return;
    // The dialog ran the message loop: look the machine up again.
    m = item_or_null(m_model->machine_list, machine_index);
    if (m && (run.option == SCHEDULE_CRITICAL || run.option == SCHEDULE_AS_POSSIBLE))
        m->schedule_option = static_cast<int16_t>(run.option);
    Repaint();
}

void CProductionView::OnScheduleEnd(int16_t machine_index) {
    // The start value matters: if the dialog leaves it alone, case 0 opens the machine policy.
    int32_t choice = 0;
    m_runs->run_schedule_end(*this, machine_index, choice);
    switch (choice) {
    case 0: OnMachinePolicy(machine_index); break;
    case 1: OnManualScheduling(machine_index); break;
    case 2:
        if (m_model) m_model->clock().pause_run();
        break;
    default: break;
    }
}

void CProductionView::OnProductionOrder() { run_production_order(*this); }

void CProductionView::OnEditForecast() {
    // In the other link modes the command does nothing and gives no message.
    if (!m_model || m_model->marketing().link_mode() != LINK_FORECAST) return;
    // The forecast is computed afresh before it is copied, so the editing does not start from old
    // figures.
    m_model->marketing().compute_forecast();
    m_model->marketing().copy_forecast();
    edit_forecast(*m_model);
}

void CProductionView::OnRemoveWorkOrder() {
    if (!m_model) return;
    const int16_t index = select_work_order("Remove Work Order");
    if (index < 0) return;
    RWork_Order* wo = item_or_null(m_model->work_order_list, index);
    if (!wo) return;
    // Built before the removal, because the work order and its name may no longer exist
    // afterwards.
    const std::string text = with_name("Remove Work Order %s", wo->name);
    m_model->remove_work_order(wo);
    message_box_tr(0, text.c_str(), "Done", plat::MB_OK);
    Repaint();
}

void CProductionView::OnBuyMachineUnit() { m_runs->run_buy_machine_unit(*this); }

void CProductionView::OnAddExtraShift() {
    if (!m_model) return;
    SimTime from = m_model->extra_shift_from;
    SimTime to = m_model->extra_shift_to;
    // Year 0 means no extra shift has been entered yet, so both ends start at the present time.
    // Otherwise the dialog shows the last period again.
    if (from.year == 0) from = to = m_model->clock().now();
    if (m_runs->run_add_extra_shift(*this, from, to) != plat::IDOK) return;
    // Stored before check_extra_shift, which takes no arguments and so has to find the period in
    // the model. A cancelled dialog has returned above and leaves the stored period unchanged.
    m_model->extra_shift_from = from;
    m_model->extra_shift_to = to;
    m_model->check_extra_shift();
    const int16_t order = m_model->clock().date_order();
    log_event("Prd", "AddExtraShift", "", "", format_date(from, order) + "," + format_date(to, order), 2, 0);
}

// ---- Policies ------------------------------------------------------------------------------

void CProductionView::OnRawMaterialReleasePolicy() { run_raw_material_release(*this); }

void CProductionView::OnMachinePolicy(int16_t) {
    if (run_set_machine_policy(*this)) Repaint();
}

void CProductionView::OnWorkOrderPlanning() { run_work_order_planning(*this); }

void CProductionView::OnSchedulingOptions(int16_t machine_index) {
    if (machine_index == -1) machine_index = select_machine("Schedule Options");
    // Reached by both ways of getting an index, from the caller or from the picker.
    if (machine_index < 0) return;
    ::run_schedules_options(*this, machine_index);
}

void CProductionView::OnRedLevelPolicy() { run_red_line_level_policy(*this); }

// The dialog edits copies, with the levels as text, so the product stays unchanged until OK.
void CProductionView::OnAssembleToOrder() {
    if (!m_model) return;
    const int16_t product = select_common_part("Assemble to order");
    if (product < 0) return;
    RProduct* p = item_or_null(m_model->product_list, product);
    if (!p) return;
    AssembleToOrderRun run;
    run.caption = two_parts("Assemble to order Policy", p->name);
    run.stocking = p->stocked;
    run.max_level = std::to_string(p->max_level);
    run.order_level = std::to_string(p->order_level);
    run.red_line = std::to_string(p->red_line_level);
    if (m_runs->run_assemble_to_order(*this, run) != plat::IDOK) return;
    // Looked up again by index, because the old pointer may not hold after a dialog has run.
    p = item_or_null(m_model->product_list, product);
    if (!p) return;
    // Read after the dialog and before the new value is written, so the comparison below sees the
    // real change.
    const int16_t was_stocked = p->stocked;
    p->stocked = static_cast<int16_t>(run.stocking);
    p->max_level = leading_int(run.max_level);
    p->order_level = leading_int(run.order_level);
    p->red_line_level = leading_int(run.red_line);
    // Only the step from stocked to not stocked cancels the replenishment. A product that was not
    // stocked before has none to cancel here.
    if (was_stocked && !p->stocked) cancel_stock_replenishment(*m_model, product);
}

void CProductionView::OnPlanningForContracts() {
    if (!m_model) return;
    // The marketing side holds the rules and lends them to this callback. The dialog changes a
    // copy, and returning false leaves the rules as they were; they are written back together only
    // after it is accepted.
    m_model->marketing().dlg_planning_for_contracts([this](MarketingLink::ContractPlanning& rules) {
        ContractPlanningValues values{rules.by_qlt, rules.days_before, rules.merge};
        if (!run_planning_for_contracts(*this, values)) return false;
        rules.by_qlt = static_cast<int16_t>(values.by_qlt);
        rules.days_before = values.days_before;
        rules.merge = values.merge;
        return true;
    });
}

void CProductionView::OnMakeOrBuyDecision() {
    const int16_t product = select_common_part("Common Part Source");
    // A negative index means no common part was picked, so no dialog opens.
    if (product < 0) return;
    m_runs->run_make_or_buy_decision(*this, product);
}

void CProductionView::OnProductPriority() { m_runs->run_product_priority(*this); }

void CProductionView::OnDbrConstraint() {
    if (!m_model) return;
    if (m_runs->run_dbr_params(*this) != plat::IDOK) return;
    // The dialog may have changed the constraint machine, so the flags are built again and the
    // machine is looked up only afterwards.
    mark_dbr_jobs(*m_model);
    RMachine* m = item_or_null(m_model->machine_list, m_model->constraint_machine);
    if (m && m->first_use) {
        // Cleared before the options open, so they are offered once for this machine.
        // reapply_release_policy tests the same flag and will not offer them a second time.
        m->first_use = 0;
        OnSchedulingOptions(m_model->constraint_machine);
    }
}

void CProductionView::OnShippingBuffers() {
    if (!m_model) return;
    if (m_runs->run_shipping_buffer_policy(*this) != plat::IDOK) return;
    // Only the constraint plan is worked out again at once. The marks and chain numbers do not
    // depend on shipping buffers, so they need not be rebuilt first.
    if (m_model->release_policy() == RELEASE_DBR_CONSTRAINT) do_DBR_constraint(*m_model);
}
