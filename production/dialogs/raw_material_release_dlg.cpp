/*
 * Lets the trainee choose how raw material is released to the floor, and sets one machine's
 * schedule option in a second, smaller dialog. The release dialog edits a copy of the settings
 * taken from the model. After OK that copy is applied in one go: old dispatch rules are undone,
 * the chosen policy and its own values are stored, then the follow-up work for that policy runs.
 * Both dialogs leave the model alone while open.
 */
#include "production/dialogs/raw_material_release_dlg.h"

#include "controls/dialog_host.h"
#include "core/decision_log.h"
#include "core/language.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "production/dialogs/production_dialogs.h"
#include "production/list_lookup.h"
#include "production/planning/mrp_planning.h"
#include "production/planning/release_policies.h"
#include "production/production_model.h"
#include "production/production_view.h"
#include "production/transport.h"

namespace {

// The model holds the lead time in minutes and the dialog shows days of 480: 3 days are stored as
// 1440. Since the stored value is cast to 16 bits, 68 days (32640) is the most that fits, and
// kLeadDaysMax must not exceed it.
constexpr int32_t kMinutesPerLeadDay = 480;
// The buffers and the red line hours are cast to int16_t when applied, so this limit is the
// largest value that survives the cast.
constexpr int32_t kBufferMax = 32767;
constexpr double kFactorMax = 100.0;

// The position in this table is the value checked_radio returns and compares with the RADIO_
// constants, so the order must follow them, and a new entry also needs the loop count there
// changed.
const uint32_t kRadios[] = {IDC_RELEASE_IMMEDIATE, IDC_RELEASE_MRP, IDC_RELEASE_MANUAL, IDC_RELEASE_DBR,
                            IDC_RELEASE_DBR_NO_CONSTRAINT};
const uint32_t kMrpRows[] = {IDC_LEAD_TIME_LABEL, IDC_LEAD_TIME, IDC_LEAD_TIME_DAYS, IDC_U1_WORK_ORDERS};
const uint32_t kDbrRows[] = {IDC_CONSTRAINT_LABEL,        IDC_CONSTRAINT_MACHINE, IDC_SHIPPING_LABEL,
                             IDC_SHIPPING_BUFFER,         IDC_CONSTRAINT_BUFFER_LABEL, IDC_CONSTRAINT_BUFFER,
                             IDC_ASSEMBLY_LABEL,          IDC_ASSEMBLY_BUFFER,    IDC_FACTOR_LABEL,
                             IDC_CONTRACT_FACTOR,         IDC_RED_LINE_HOURS_LABEL, IDC_RED_LINE_HOURS};
// Both controls also appear in kDbrRows, so hiding that table hides these too.
const uint32_t kDbrNoConstraintRows[] = {IDC_SHIPPING_LABEL, IDC_SHIPPING_BUFFER};

// Gives -1 for a policy with no button. The same -1 in the choice later falls to the default case
// when applied and leaves the release policy as it is.
int32_t radio_of(int16_t policy) {
    switch (policy) {
    case RELEASE_IMMEDIATE: return RADIO_IMMEDIATE;
    case RELEASE_MRP: return RADIO_MRP;
    case RELEASE_MANUAL: return RADIO_MANUAL;
    case RELEASE_DBR_CONSTRAINT: return RADIO_DBR;
    case RELEASE_DBR_NO_CONSTRAINT: return RADIO_DBR_NO_CONSTRAINT;
    default: return -1;  // MRP Schedule comes only from files
    }
}

// The hours go to the model's own setting and to each product's copy, so the two agree; separate
// values on single products are overwritten.
void set_shipping_buffers(ProductionModel& model, int16_t hours) {
    model.shipping_buffer = hours;
    for (int16_t i = 0; i < model.product_list.count(); ++i) model.product_list.Get(i)->shipping_buffer = hours;
}

}  // namespace

// The policy number is the index into the names, so their order must follow the RELEASE_
// constants. A number outside 0 to 5 gives an empty text instead of reading past the table.
const char* release_policy_name(int16_t policy) {
    static const char* const kNames[] = {"Immediate release", "MRP",          "MRP Schedule",
                                         "DBR No Contrain",   "DBR Contrain", "Manual release"};
    return policy >= 0 && policy <= 5 ? kNames[policy] : "";
}

RawMaterialReleaseChoice raw_material_release_from(const ProductionModel& model) {
    RawMaterialReleaseChoice c;
    c.radio = radio_of(model.release_policy());
    // Whole days only: a stored 1000 minutes shows as 1000 / 480 = 2.
    c.lead_days = model.default_mrp_lead_time / kMinutesPerLeadDay;
    c.u1 = model.common_part_work_orders;
    c.red_line_hours = model.red_line_hours;
    c.assembly_buffer = model.assembly_buffer;
    c.constraint_buffer = model.constraint_buffer;
    c.contract_factor = model.contract_factor;
    c.shipping_buffer = model.shipping_buffer;
    c.machine_position = model.constraint_machine;
    return c;
}

// Needs a view that holds a model. The order of the steps matters: the old policy and the old
// constraint machine are dealt with first, because the cases below overwrite both.
void apply_raw_material_release(CProductionView& view, const RawMaterialReleaseChoice& c) {
    ProductionModel& model = *view.model();
    const int16_t old_policy = model.release_policy();
    // Under MRP Schedule every machine goes back to the rule it ran before the schedule.
    if (old_policy == RELEASE_MRP_SCHEDULE) set_all_dispatch_rules(model, DISPATCH_SCHEDULE);
    // Done for whichever policy comes next. If the constraint moves from machine 2 to machine 5,
    // machine 2 gets EDD here and machine 5 gets the schedule rule further down; if it stays on 2,
    // that later line restores the rule.
    if (RMachine* former = item_or_null(model.machine_list, model.constraint_machine)) former->dispatch_rule = DISPATCH_EDD;
    switch (c.radio) {
    case RADIO_IMMEDIATE:
        model.set_release_policy(RELEASE_IMMEDIATE);
        model.common_part_work_orders = 0;
        break;
    case RADIO_MRP:
        model.set_release_policy(RELEASE_MRP);
        model.default_mrp_lead_time = static_cast<int16_t>(c.lead_days * kMinutesPerLeadDay);
        model.common_part_work_orders = static_cast<int16_t>(c.u1 ? 1 : 0);
        break;
    case RADIO_MANUAL:
        model.set_release_policy(RELEASE_MANUAL);
        model.common_part_work_orders = 0;
        break;
    case RADIO_DBR: {
        model.set_release_policy(RELEASE_DBR_CONSTRAINT);
        model.common_part_work_orders = 0;
        model.assembly_buffer = static_cast<int16_t>(c.assembly_buffer);
        model.constraint_buffer = static_cast<int16_t>(c.constraint_buffer);
        model.contract_factor = static_cast<float>(c.contract_factor);
        model.constraint_machine = static_cast<int16_t>(c.machine_position);
        model.red_line_hours = static_cast<int16_t>(c.red_line_hours);
        set_shipping_buffers(model, static_cast<int16_t>(c.shipping_buffer));
        // Called after the constraint machine and the buffers are stored, so it sees the new
        // settings in the model.
        mark_dbr_jobs(model);
        RMachine* constraint = item_or_null(model.machine_list, model.constraint_machine);
        if (constraint && constraint->first_use) {
            // Cleared before the options open, so they are offered once for a machine and a cancel
            // there does not bring them back next time.
            constraint->first_use = 0;
            view.OnSchedulingOptions(model.constraint_machine);
        }
        // The options dialog ran the message loop: look the machine up again.
        if (RMachine* m = item_or_null(model.machine_list, model.constraint_machine)) m->dispatch_rule = DISPATCH_SCHEDULE;
        break;
    }
    case RADIO_DBR_NO_CONSTRAINT:
        model.set_release_policy(RELEASE_DBR_NO_CONSTRAINT);
        set_shipping_buffers(model, static_cast<int16_t>(c.shipping_buffer));
        break;
    default: break;
    }
    apply_default_mrp_lead_time(model);
    // Branches on the policy now in the model, not on the radio, and so works from what was really
    // stored.
    switch (model.release_policy()) {
    case RELEASE_IMMEDIATE: model.transport().release_all_now(); break;
    case RELEASE_MRP:
        for (int16_t i = 0; i < model.machine_list.count(); ++i) model.machine_list.Get(i)->schedule_option = SCHEDULE_AS_POSSIBLE;
        break;
    case RELEASE_DBR_CONSTRAINT:
        // The chain is numbered before the constraint is scheduled, and both need
        // constraint_machine as set above.
        number_constraint_chain(model);
        do_DBR_constraint(model);
        break;
    default: break;
    }
    // Only a change of policy is logged; new buffers or lead times under the same policy leave no
    // event.
    if (model.release_policy() != old_policy)
        log_event("Prd", "RawM Release", "-----", release_policy_name(old_policy), release_policy_name(model.release_policy()), 2, 0);
}

// ---- Raw Material Release ------------------------------------------------------------------

CRawMaterialReleaseDlg::CRawMaterialReleaseDlg(ProductionModel& model, plat::Hwnd parent)
    : CSimDialog(IDD_RAW_MATERIAL_RELEASE, active_view_link(), parent), m_choice(raw_material_release_from(model)),
      m_model(model) {
    set_help_context(HELP_RAW_MATERIAL_RELEASE);
}

bool CRawMaterialReleaseDlg::on_init_dialog() {
    // The names are added before the base initialisation because the exchange selects
    // machine_position by index and needs the entry to be there. They go in machine-list order, so
    // a combo position can be stored directly as the machine index.
    for (int16_t i = 0; i < m_model.machine_list.count(); ++i) {
        plat::send_dlg_item_message(hwnd(), IDC_CONSTRAINT_MACHINE, plat::CB_ADDSTRING, 0,
                                    reinterpret_cast<plat::LParam>(m_model.machine_list.Get(i)->name.c_str()));
    }
    CSimDialog::on_init_dialog();
    // Comes last because it reads which radio button is checked.
    ShowRows();
    return true;
}

// The exchange covers the hidden rows as well as the visible ones, so m_choice carries values for
// each policy, and applying it picks out those that belong to the chosen one.
void CRawMaterialReleaseDlg::do_data_exchange(plat::DataExchange& dx) {
    dx.radio(IDC_RELEASE_IMMEDIATE, m_choice.radio);
    dx.integer(IDC_LEAD_TIME, m_choice.lead_days, 0, kLeadDaysMax);
    dx.check(IDC_U1_WORK_ORDERS, m_choice.u1);
    dx.combo_index(IDC_CONSTRAINT_MACHINE, m_choice.machine_position);
    dx.integer(IDC_SHIPPING_BUFFER, m_choice.shipping_buffer, 0, kBufferMax);
    dx.integer(IDC_CONSTRAINT_BUFFER, m_choice.constraint_buffer, 0, kBufferMax);
    dx.integer(IDC_ASSEMBLY_BUFFER, m_choice.assembly_buffer, 0, kBufferMax);
    dx.number(IDC_CONTRACT_FACTOR, m_choice.contract_factor, 0.0, kFactorMax);
    dx.integer(IDC_RED_LINE_HOURS, m_choice.red_line_hours, 0, kBufferMax);
}

int32_t CRawMaterialReleaseDlg::checked_radio() const {
    for (int32_t i = 0; i < 5; ++i)
        if (plat::is_dlg_button_checked(hwnd(), kRadios[i]) == 1) return i;
    return -1;
}

// Hides both large groups, then shows the one for the checked button. Hiding first matters because
// the shipping controls belong to two groups. Immediate, manual or no selection shows no rows.
void CRawMaterialReleaseDlg::ShowRows() {
    for (uint32_t id : kMrpRows) plat::show_window(plat::get_dlg_item(hwnd(), id), plat::SW_HIDE);
    for (uint32_t id : kDbrRows) plat::show_window(plat::get_dlg_item(hwnd(), id), plat::SW_HIDE);
    // A generic lambda, since the tables are arrays of different lengths (4, 12 and 2) and so of
    // different types.
    auto show = [&](const auto& ids) {
        for (uint32_t id : ids) plat::show_window(plat::get_dlg_item(hwnd(), id), plat::SW_SHOW);
    };
    switch (checked_radio()) {
    case RADIO_MRP: show(kMrpRows); break;
    case RADIO_DBR: show(kDbrRows); break;
    case RADIO_DBR_NO_CONSTRAINT: show(kDbrNoConstraintRows); break;
    default: break;
    }
}

bool CRawMaterialReleaseDlg::on_command(plat::WParam wparam, plat::LParam lparam) {
    const uint16_t id = plat::loword(wparam);
    if (plat::hiword(wparam) == plat::BN_CLICKED) {
        for (uint32_t radio : kRadios) {
            if (id != radio) continue;
            // The result is not tested: ShowRows asks the buttons themselves, so the rows follow
            // the click even when a field was refused.
            update_data(true);
            ShowRows();
            return true;
        }
    }
    return CSimDialog::on_command(wparam, lparam);
}

void CRawMaterialReleaseDlg::on_ok() {
    // Tested before the exchange and only for this policy, as the others do not use the machine.
    // The combo box answers a negative position when nothing is selected.
    if (checked_radio() == RADIO_DBR &&
        plat::send_dlg_item_message(hwnd(), IDC_CONSTRAINT_MACHINE, plat::CB_GETCURSEL) < 0) {
        // Drum-buffer-rope needs a constraint machine; the rest of the system indexes with it.
        plat::message_box(hwnd(), "No Product Selected", nullptr, plat::MB_OK);
        return;
    }
    if (!update_data(true)) return;
    end_dialog(plat::IDOK);
}

void run_raw_material_release(CProductionView& view) {
    if (!view.model()) return;
    CRawMaterialReleaseDlg dialog(*view.model(), view.hwnd());
    // The dialog has ended but its object is still alive here, so m_choice can be passed on by
    // reference.
    if (dialog.do_modal() != plat::IDOK) return;
    apply_raw_material_release(view, dialog.m_choice);
}

// ---- Schedules Options ---------------------------------------------------------------------

CSchedulesOptionsDlg::CSchedulesOptionsDlg(ProductionModel& model, int16_t machine, plat::Hwnd parent)
    : CSimDialog(IDD_SCHEDULES_OPTIONS, active_view_link(), parent), m_machine(machine), m_model(model) {
    const RMachine* m = item_or_null(model.machine_list, machine);
    // The option is used directly as the radio position, so the two constants must match the order
    // of the buttons. With another option on the machine, m_radio keeps its initial value.
    if (m && (m->schedule_option == SCHEDULE_CRITICAL || m->schedule_option == SCHEDULE_AS_POSSIBLE)) m_radio = m->schedule_option;
}

bool CSchedulesOptionsDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const RMachine* m = item_or_null(m_model.machine_list, m_machine);
    const std::string caption = translate_text("Schedules Options") + " - " + (m ? m->name : std::string());
    plat::set_window_text(hwnd(), caption.c_str());
    return true;
}

void CSchedulesOptionsDlg::do_data_exchange(plat::DataExchange& dx) { dx.radio(IDC_SCHEDULE_CRITICAL, m_radio); }

void run_schedules_options(CProductionView& view, int16_t machine_index) {
    if (!view.model() || !item_or_null(view.model()->machine_list, machine_index)) return;
    CSchedulesOptionsDlg dialog(*view.model(), machine_index, view.hwnd());
    if (dialog.do_modal() != plat::IDOK) return;
    // Looked up again because do_modal ran a message loop in between, and a pointer taken before
    // it might no longer hold.
    RMachine* m = item_or_null(view.model()->machine_list, machine_index);
    // If neither button was chosen, the machine keeps the option it had.
    if (m && (dialog.m_radio == SCHEDULE_CRITICAL || dialog.m_radio == SCHEDULE_AS_POSSIBLE))
        m->schedule_option = static_cast<int16_t>(dialog.m_radio);
}
