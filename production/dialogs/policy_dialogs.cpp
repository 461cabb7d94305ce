/*
 * Edits four sets of planning rules through modal dialogs: machine dispatch and acceptance,
 * red-line values, work order planning, and contract planning. A dialog loads current values into
 * a grid or controls, and its on_ok takes them back. The first three write to the production model
 * or through its marketing link, and log a value's old and new form when it changes. The contract
 * dialog touches no model; its run function copies values in beforehand and out again after OK.
 * Grid rows are tied to machines or products by position, so those lists must keep their order
 * while a dialog is open.
 */
#include "production/dialogs/policy_dialogs.h"

#include <cstdlib>
#include <string>

#include "controls/dialog_host.h"
#include "core/decision_log.h"
#include "core/language.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "production/dialogs/production_dialogs.h"
#include "production/dialogs/short_values.h"
#include "production/production_model.h"
#include "production/production_view.h"

namespace {

// Indexed by a machine's dispatch_rule, so the order must match the stored values. The first
// kOfferedRules entries also fill the dialog's combo cells, where the selected position is taken
// directly as the rule.
const char* const kRuleNames[] = {"FIFO", "Current job", "Schedule", "EDD", "PRI", "BUFFER"};
// Position 0 or 1 is both the combo selection and the stored acceptance value.
const char* const kAcceptanceNames[] = {"Complete WO", "Partial WO"};
// Position 0 is Monday; the model stores the position plus 2, so Monday is 2 and Friday is 6.
const char* const kWeekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
// A private message the red-line dialog posts to itself to open its first cell for editing.
constexpr plat::Uint WM_EDIT_FIRST_CELL = plat::WM_USER + 21;
constexpr int32_t kIntervalMin = 1, kIntervalMax = 40;
// The largest value the model's 16-bit unsigned wo_batch can hold.
constexpr int32_t kBatchMax = 65535;
constexpr int32_t kDayTextMax = 100;

// The log names: translated, except the two rules this dialog never offers.
std::string rule_log_name(int16_t rule) {
    if (rule < 0 || rule > 5) return std::to_string(rule);
    return rule >= 4 ? kRuleNames[rule] : translate_text(kRuleNames[rule]);
}

// A value outside the two known ones is logged as its plain number, which keeps the array index in
// range.
std::string acceptance_log_name(int16_t acceptance) {
    return acceptance == 0 || acceptance == 1 ? translate_text(kAcceptanceNames[acceptance]) : std::to_string(acceptance);
}

// Any frequency other than the two this dialog can set is logged as "Monthly".
const char* frequency_log_name(int16_t frequency) {
    switch (frequency) {
    case WO_PLAN_FIXED_INTERVAL: return "Fixed Interval";
    case WO_PLAN_WEEKDAY: return "Weekly";
    default: return "Monthly";
    }
}

// The rectangle of a dialog control in the dialog's client coordinates.
plat::Rect control_rect(plat::Hwnd dialog, uint32_t id) {
    const plat::Hwnd control = plat::get_dlg_item(dialog, id);
    const plat::Rect outer = plat::window_rect(control);
    plat::Point corners[2] = {{outer.left, outer.top}, {outer.right, outer.bottom}};
    // Window rectangles come in screen coordinates, and a source window of 0 means the screen.
    // With the dialog's client origin at (200, 100), a control at (210, 130) maps to (10, 30).
    plat::map_window_points(0, dialog, corners, 2);
    return plat::Rect{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// Painting has to go through begin_paint and end_paint, because that pair clears the window's
// update region; without it the system would keep sending WM_PAINT.
void paint_grid(plat::Hwnd dialog, CGrid& grid) {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(dialog, &ps);
    if (dc) grid.Paint(dc);
    plat::end_paint(dialog, &ps);
}

// The leading number of a text, wide enough to tell a 16-bit overflow; 0 without one.
long leading_number(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

}  // namespace

// ---- Set Machine Policy --------------------------------------------------------------------

MSGMAP_BEGIN(CSetMachinePolicyDlg, CSimDialog)
    MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

CSetMachinePolicyDlg::CSetMachinePolicyDlg(ProductionModel& model, plat::Hwnd parent)
    : CSimDialog(IDD_SET_MACHINE_POLICY, active_view_link(), parent), m_model(model) {
    set_help_context(HELP_SET_MACHINE_POLICY);
}

// Builds one row per machine in list order, with the dispatch rule in column 0 and the acceptance
// in column 1. The options and their counts are set before the grid is created and selections are
// made.
bool CSetMachinePolicyDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    m_grid.m_cell_kind = 1;
    for (int32_t i = 0; i < kOfferedRules; ++i) m_grid.m_options[0][static_cast<size_t>(i)] = translate_text(kRuleNames[i]);
    m_grid.m_option_count[0] = kOfferedRules;
    for (int32_t i = 0; i < 2; ++i) m_grid.m_options[1][static_cast<size_t>(i)] = translate_text(kAcceptanceNames[i]);
    m_grid.m_option_count[1] = 2;
    m_grid.AddColumn("Dispatch Policy", 0);
    m_grid.AddColumn("WO Acceptance", 0);
    const int16_t machines = m_model.machine_list.count();
    for (int16_t i = 0; i < machines; ++i) m_grid.AddRow(m_model.machine_list.Get(i)->name);
    const plat::Rect area = control_rect(hwnd(), IDC_GRID_AREA);
    // Only the width comes from the placeholder control; the height follows the machine count.
    // Three machines give a bottom edge of 13 + 30 + 60 = 103.
    m_grid.Create(SET_MACHINE_POLICY_GRID, hwnd(), 10, 13, 10 + area.width(), 13 + 30 + 20 * machines, 0);
    for (int16_t r = 0; r < m_grid.row_count(); ++r) {
        const RMachine* m = m_model.machine_list.Get(r);
        // A rule this dialog does not offer shows an empty cell.
        m_grid.SetComboSel(r, 0, m->dispatch_rule < kOfferedRules ? m->dispatch_rule : -1);
        m_grid.SetComboSel(r, 1, m->acceptance);
    }
    return true;
}

void CSetMachinePolicyDlg::OnPaint() { paint_grid(hwnd(), m_grid); }

// Row r is machine r, and the loop stops at the shorter of the two counts. Only cells whose
// selection differs from the stored value are logged and written.
void CSetMachinePolicyDlg::on_ok() {
    for (int16_t r = 0; r < m_grid.row_count() && r < m_model.machine_list.count(); ++r) {
        RMachine* m = m_model.machine_list.Get(r);
        const int32_t rule = m_grid.GetComboSel(r, 0);
        // A negative selection means the cell was left empty, as for a machine on PRI or BUFFER;
        // its rule then stays as it is. For a changed rule the log call comes first, while the old
        // value is still in the machine.
        if (rule >= 0 && rule != m->dispatch_rule) {
            log_event("Prd", "DispatchPolicy", m->name, rule_log_name(m->dispatch_rule), rule_log_name(static_cast<int16_t>(rule)), 2, 0);
            m->dispatch_rule = static_cast<int16_t>(rule);
        }
        const int32_t acceptance = m_grid.GetComboSel(r, 1);
        if (acceptance >= 0 && acceptance != m->acceptance) {
            log_event("Prd", "WOAccept", m->name, acceptance_log_name(m->acceptance),
                      acceptance_log_name(static_cast<int16_t>(acceptance)), 2, 0);
            m->acceptance = static_cast<int16_t>(acceptance);
        }
    }
    end_dialog(plat::IDOK);
}

bool run_set_machine_policy(CProductionView& view) {
    if (!view.model()) return false;
    CSetMachinePolicyDlg dialog(*view.model(), view.hwnd());
    return dialog.do_modal() == plat::IDOK;
}

// ---- Red line level policy -----------------------------------------------------------------

MSGMAP_BEGIN(CRedLineLevelPolicyDlg, CSimDialog)
    MSG_ENTRY(plat::WM_PAINT, OnPaint)
    MSG_ENTRY(plat::WM_LBUTTONDOWN, OnLButtonDown)
    MSG_ENTRY(WM_EDIT_FIRST_CELL, OnEditFirstCell)
MSGMAP_END()

CRedLineLevelPolicyDlg::CRedLineLevelPolicyDlg(ProductionModel& model, plat::Hwnd parent)
    : CSimDialog(IDD_RED_LINE_LEVEL_POLICY, active_view_link(), parent), m_model(model) {
    set_help_context(HELP_RED_LINE_LEVEL_POLICY);
}

// Adds a row for each product of each marketing family and records its family and product in
// m_rows, since the flat row number alone does not identify them. The link mode decides whether
// the column holds times or levels; on_ok tests the same mode to write back to the matching field.
bool CRedLineLevelPolicyDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    MarketingLink& marketing = m_model.marketing();
    const bool by_time = marketing.link_mode() == LINK_MAKE_TO_ORDER;
    m_grid.AddColumn(by_time ? "Red Line Time" : "Red Line Level", 0);
    for (int16_t f = 0; f < marketing.family_count(); ++f) {
        for (int16_t p = 0; p < marketing.product_count(f); ++p) {
            m_grid.AddRow(marketing.product_code(f, p));
            // The bound keeps m_rows from being written past its end.
            if (m_row_count < CGrid::MAX_ROWS) m_rows[m_row_count++] = Row{f, p};
        }
    }
    const plat::Rect area = control_rect(hwnd(), IDC_GRID_AREA);
    // The height grows with the rows: three of them give 20 + 66 = 86 below the top of the area.
    m_grid.Create(RED_LINE_GRID, hwnd(), area.left, area.top, area.right, area.top + 20 + 22 * m_grid.row_count(), 0);
    for (int32_t r = 0; r < m_grid.row_count(); ++r) {
        const Row& row = m_rows[r];
        m_grid.SetCellInt(r, 0, by_time ? marketing.red_line_time(row.family, row.product)
                                        : marketing.red_line_level(row.family, row.product));
    }
    // Posted rather than called directly, so the cell editor opens once initialisation has
    // returned and the message loop is running.
    plat::post_message(hwnd(), WM_EDIT_FIRST_CELL);
    return true;
}

void CRedLineLevelPolicyDlg::do_data_exchange(plat::DataExchange& dx) { dx.check(IDC_RED_LINE_POLICY, m_check); }

void CRedLineLevelPolicyDlg::OnPaint() { paint_grid(hwnd(), m_grid); }

plat::LResult CRedLineLevelPolicyDlg::OnLButtonDown(plat::WParam, plat::LParam lparam) {
    // The mouse position is packed as x in the low and y in the high 16 bits; the signed casts
    // keep negative coordinates negative.
    m_grid.OnLButtonDown(static_cast<int16_t>(plat::loword(static_cast<plat::WParam>(lparam))),
                         static_cast<int16_t>(plat::hiword(static_cast<plat::WParam>(lparam))));
    return 0;
}

plat::LResult CRedLineLevelPolicyDlg::OnEditFirstCell(plat::WParam, plat::LParam) {
    if (m_grid.row_count() > 0) m_grid.BeginEdit(0, 0);
    return 0;
}

// Works in two passes: the first checks every row, the second writes. One bad cell therefore stops
// the whole change before any product has been touched.
void CRedLineLevelPolicyDlg::on_ok() {
    // Closes a cell still being edited before the texts are read.
    m_grid.EndEdit();
    // A level outside 0 to 32767 would wrap in Marketing's 16-bit field: nothing applies.
    for (int32_t r = 0; r < m_grid.row_count(); ++r) {
        // Tested as a long, before narrowing: 70000 is refused here, whereas cast straight to 16
        // bits it would pass as 4464. An empty cell counts as 0, and "12abc" as 12.
        const long value = leading_number(m_grid.GetCellText(r, 0));
        if (value < 0 || value > kRedLineMax) {
            refuse_whole_number(hwnd(), 0, kRedLineMax);
            // Puts the trainee back in the offending cell; the dialog stays open.
            m_grid.BeginEdit(r, 0);
            return;
        }
    }
    if (!update_data(true)) return;
    MarketingLink& marketing = m_model.marketing();
    const bool by_time = marketing.link_mode() == LINK_MAKE_TO_ORDER;
    for (int32_t r = 0; r < m_grid.row_count(); ++r) {
        const Row& row = m_rows[r];
        // The narrowing loses nothing, because the first pass has limited the value to 0 to 32767.
        const int16_t value = static_cast<int16_t>(leading_number(m_grid.GetCellText(r, 0)));
        const int16_t old = by_time ? marketing.red_line_time(row.family, row.product)
                                    : marketing.red_line_level(row.family, row.product);
        if (value == old) continue;
        log_event("Prd", by_time ? "RedlineTime" : "PrdRedLevel", marketing.product_code(row.family, row.product),
                  std::to_string(old), std::to_string(value), 2, 0);
        if (by_time) marketing.set_red_line_time(row.family, row.product, value);
        else marketing.set_red_line_level(row.family, row.product, value);
    }
    end_dialog(plat::IDOK);
}

// The check box travels through m_check and reaches the model only after OK; the grid values have
// by then been written by on_ok itself.
void run_red_line_level_policy(CProductionView& view) {
    if (!view.model()) return;
    ProductionModel& model = *view.model();
    CRedLineLevelPolicyDlg dialog(model, view.hwnd());
    dialog.m_check = model.red_line_policy;
    if (dialog.do_modal() == plat::IDOK) model.red_line_policy = static_cast<int16_t>(dialog.m_check);
}

// ---- Work Order Planning -------------------------------------------------------------------

CWorkOrderPlanningDlg::CWorkOrderPlanningDlg(ProductionModel& model, plat::Hwnd parent)
    : CSimDialog(IDD_WORK_ORDER_PLANNING, active_view_link(), parent), m_model(model) {
    set_help_context(HELP_WORK_ORDER_PLANNING);
    const int16_t frequency = model.wo_planning_frequency;
    // A frequency that is neither fixed nor weekly selects no radio button; on_ok then leaves the
    // stored frequency alone.
    m_radio = frequency == WO_PLAN_FIXED_INTERVAL || frequency == WO_PLAN_WEEKDAY ? frequency : -1;
    m_batch = model.wo_batch;
    if (frequency == WO_PLAN_WEEKDAY) {
        // One model field serves both modes: days between plans, or weekday position plus 2. A
        // stored 4 in weekly mode becomes position 2, Wednesday.
        m_weekday = model.wo_planning_interval - 2;
        // The field not in use still needs a sensible value: the interval is range-checked even
        // while hidden, and 10 lies within 1 to 40.
        m_interval = 10;
    } else {
        m_weekday = 2;
        m_interval = model.wo_planning_interval;
    }
}

// The weekday names are added first, since a combo box can only select a position it already
// holds.
bool CWorkOrderPlanningDlg::on_init_dialog() {
    for (const char* day : kWeekdays) {
        const std::string text = translate_text(day);
        plat::send_dlg_item_message(hwnd(), IDC_WEEKDAY, plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(text.c_str()));
    }
    CSimDialog::on_init_dialog();
    LayOut();
    return true;
}

// Runs in both directions, filling the controls or reading them back. The limits matter for on_ok,
// which narrows the interval and the batch to 16 bits.
void CWorkOrderPlanningDlg::do_data_exchange(plat::DataExchange& dx) {
    dx.radio(IDC_PLAN_FIXED, m_radio);
    dx.integer(IDC_INTERVAL, m_interval, kIntervalMin, kIntervalMax);
    dx.combo_index(IDC_WEEKDAY, m_weekday);
    dx.integer(IDC_MIN_BATCH, m_batch, 0, kBatchMax);
}

// Reads the buttons themselves rather than m_radio, so it shows what is on the screen now. With
// neither button checked, both branches are skipped and the controls stay as they were.
void CWorkOrderPlanningDlg::LayOut() {
    int32_t radio = -1;
    if (plat::is_dlg_button_checked(hwnd(), IDC_PLAN_FIXED) == 1) radio = 0;
    if (plat::is_dlg_button_checked(hwnd(), IDC_PLAN_WEEKLY) == 1) radio = 1;
    const plat::Hwnd edit = plat::get_dlg_item(hwnd(), IDC_INTERVAL);
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_WEEKDAY);
    if (radio == 1) {
        plat::show_window(list, plat::SW_SHOW);
        // Selects the day again from m_weekday, which is why on_command reads the controls into
        // the members before calling here.
        plat::send_message(list, plat::CB_SETCURSEL, static_cast<plat::WParam>(m_weekday));
        plat::show_window(edit, plat::SW_HIDE);
        plat::set_dlg_item_text(hwnd(), IDC_INTERVAL_LABEL, translate_text("Day of week:").c_str());
    } else if (radio == 0) {
        plat::show_window(edit, plat::SW_SHOW);
        plat::show_window(list, plat::SW_HIDE);
        plat::set_dlg_item_text(hwnd(), IDC_INTERVAL_LABEL, translate_text("Fixed interval:").c_str());
    }
}

bool CWorkOrderPlanningDlg::on_command(plat::WParam wparam, plat::LParam lparam) {
    const uint16_t id = plat::loword(wparam);
    if ((id == IDC_PLAN_FIXED || id == IDC_PLAN_WEEKLY) && plat::hiword(wparam) == plat::BN_CLICKED) {
        // The result is not tested: the layout has to follow the click even if another field holds
        // an unacceptable number.
        update_data(true);
        LayOut();
        return true;
    }
    return CSimDialog::on_command(wparam, lparam);
}

// Keeps the old values first, then writes the model, then logs the differences. Nothing is written
// if the controls fail their checks.
void CWorkOrderPlanningDlg::on_ok() {
    if (!update_data(true)) return;
    ProductionModel& model = m_model;
    const int16_t old_frequency = model.wo_planning_frequency;
    const int16_t old_interval = model.wo_planning_interval;
    const uint16_t old_batch = model.wo_batch;
    if (m_radio == WO_PLAN_FIXED_INTERVAL || m_radio == WO_PLAN_WEEKDAY) model.wo_planning_frequency = static_cast<int16_t>(m_radio);
    // Tests the model's frequency, updated just above, not the radio. Weekly with Wednesday
    // selected stores 2 + 2 = 4; any other frequency stores the interval as typed.
    model.wo_planning_interval =
        static_cast<int16_t>(model.wo_planning_frequency == WO_PLAN_WEEKDAY ? m_weekday + 2 : m_interval);
    model.wo_min_quantity = 1;
    model.wo_batch = static_cast<uint16_t>(m_batch);
    // Restarts the countdown from the full interval on every OK, even when no setting changed.
    model.wo_planning_countdown = model.wo_planning_interval;
    if (model.wo_planning_frequency != old_frequency)
        log_event("Prd", "WOPlann-Frequancy", "-----", frequency_log_name(old_frequency),
                  frequency_log_name(model.wo_planning_frequency), 2, 0);
    if (model.wo_planning_interval != old_interval)
        log_event("Prd", "WOPlann-Interval", "-----", std::to_string(old_interval), std::to_string(model.wo_planning_interval), 2, 0);
    if (model.wo_batch != old_batch)
        log_event("Prd", "WOPlann-Batch", "-----", std::to_string(old_batch), std::to_string(model.wo_batch), 2, 0);
    end_dialog(plat::IDOK);
}

void run_work_order_planning(CProductionView& view) {
    if (!view.model()) return;
    CWorkOrderPlanningDlg dialog(*view.model(), view.hwnd());
    dialog.do_modal();
}

// ---- Planning For Contracts ----------------------------------------------------------------

CPlanningForContractsDlg::CPlanningForContractsDlg(plat::Hwnd parent)
    : CSimDialog(IDD_PLANNING_FOR_CONTRACTS, active_view_link(), parent) {
    set_help_context(HELP_PLANNING_FOR_CONTRACTS);
}

bool CPlanningForContractsDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    // Widening to signed 32 bits first preserves the sign, so the default -1 is displayed as -1
    // and not as 65535.
    plat::set_dlg_item_int(hwnd(), IDC_DAYS_BEFORE, static_cast<uint32_t>(static_cast<int32_t>(m_days_before)), true);
    plat::set_dlg_item_int(hwnd(), IDC_MERGE, static_cast<uint32_t>(static_cast<int32_t>(m_merge)), true);
    plat::check_dlg_button(hwnd(), IDC_BY_QLT, m_by_qlt ? 1 : 0);
    FollowCheck();
    return true;
}

// Called at start-up and after each click on the check box, so the greying always follows the
// box's current state.
void CPlanningForContractsDlg::FollowCheck() {
    const bool free_days = plat::is_dlg_button_checked(hwnd(), IDC_BY_QLT) != 1;
    for (uint32_t id : {IDC_DAYS_BEFORE_LABEL, IDC_DAYS_BEFORE, IDC_MERGE_LABEL, IDC_MERGE})
        plat::enable_window(plat::get_dlg_item(hwnd(), id), free_days);
}

bool CPlanningForContractsDlg::on_command(plat::WParam wparam, plat::LParam lparam) {
    if (plat::loword(wparam) == IDC_BY_QLT && plat::hiword(wparam) == plat::BN_CLICKED) {
        FollowCheck();
        return true;
    }
    return CSimDialog::on_command(wparam, lparam);
}

// Greyed day fields are read too, so their numbers are kept while the check box is on. Text
// without a leading number gives 0.
void CPlanningForContractsDlg::on_ok() {
    auto day_value = [this](uint32_t id) {
        std::string text = plat::get_dlg_item_text(hwnd(), id);
        if (text.size() > static_cast<size_t>(kDayTextMax)) text.resize(static_cast<size_t>(kDayTextMax));
        return static_cast<int16_t>(std::atoi(text.c_str()));
    };
    m_days_before = day_value(IDC_DAYS_BEFORE);
    m_merge = day_value(IDC_MERGE);
    m_by_qlt = plat::is_dlg_button_checked(hwnd(), IDC_BY_QLT) == 1 ? 1 : 0;
    end_dialog(plat::IDOK);
}

// Needs no production model, only the view's window as parent. The caller's values change only
// when this returns true.
bool run_planning_for_contracts(CProductionView& view, ContractPlanningValues& values) {
    CPlanningForContractsDlg dialog(view.hwnd());
    dialog.m_by_qlt = values.by_qlt;
    dialog.m_days_before = values.days_before;
    dialog.m_merge = values.merge;
    if (dialog.do_modal() != plat::IDOK) return false;
    values.by_qlt = dialog.m_by_qlt;
    values.days_before = dialog.m_days_before;
    values.merge = dialog.m_merge;
    return true;
}
