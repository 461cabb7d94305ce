/*
 * The dialog edits the machine's own schedule list, with the waiting work orders in one list and
 * the schedule in another. The add and remove handlers change the schedule and then rebuild both
 * lists from the machine, which keeps the plus marks in step with the schedule lines. Opening the
 * dialog already changes the schedule, because work in process is put in front, so the old entries
 * are copied before that. On OK the release policy decides whether the machine's dispatching or
 * the raw material releases are affected.
 */
#include "production/dialogs/manual_scheduling_dlg.h"

#include "core/control_helpers.h"
#include "core/decision_log.h"
#include "core/language.h"
#include "core/window_helpers.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "production/dialogs/dialog_lists.h"
#include "production/dialogs/waiting_rows.h"
#include "production/planning/release_policies.h"
#include "production/production_model.h"
#include "production/schedule_texts.h"

MSGMAP_BEGIN(CManualSchedulingDlg, CSimDialog)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
COMMAND_ENTRY(IDC_MS_ADD, OnAdd)
COMMAND_ENTRY(IDC_MS_REMOVE, OnRemove)
COMMAND_ENTRY(IDC_MS_REMOVE_ALL, OnRemoveAll)
COMMAND_ENTRY(IDC_MS_HELP, OnHelpButton)
MSGMAP_END()

namespace {

// The headers whose x positions the waiting rows' six columns take.
constexpr uint32_t kHeaders[] = {1220, 1305, 1215, 1216, 1217, 1306};

}  // namespace

CManualSchedulingDlg::CManualSchedulingDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model,
                                           int16_t machine_index)
    : CSimDialog(IDD_MANUAL_SCHEDULING, owner_view, parent), m_model(model), m_machine(machine_index) {
    set_help_context(413);
}

// The result is dereferenced without a test, so the index must be valid before the dialog is
// built; run_manual_scheduling checks it.
RMachine& CManualSchedulingDlg::machine() const { return *m_model.machines().Get(m_machine); }

plat::LResult CManualSchedulingDlg::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    // Returning -1 from WM_CREATE makes Windows give up the window, so the waiting list is not
    // created in that case.
    if (CSimDialog::OnCreate(wparam, lparam) == -1) return -1;
    // The empty rectangle is only a start; on_init_dialog moves the list over its placeholder
    // control.
    m_waiting.Create(IDC_MS_WAITING, hwnd(), plat::Rect{});
    return 0;
}

bool CManualSchedulingDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    place_over_item(hwnd(), m_waiting.hwnd(), IDC_MS_WAITING_PLACE);
    m_waiting.m_font = dialog_font();
    plat::Rect list{};
    item_rect(hwnd(), IDC_MS_WAITING_PLACE, list);
    int32_t columns[6] = {};
    for (size_t i = 0; i < 6; ++i) {
        plat::Rect header{};
        item_rect(hwnd(), kHeaders[i], header);
        // Column positions are measured from the list's left edge: a header at 130 over a list at
        // 100 gives 30.
        columns[i] = header.left - list.left;
    }
    m_waiting.SetColumns(6, columns);
    if (listbox_item_height() <= 16) {
        list_tab_stops(hwnd(), IDC_MS_SCHEDULE, {6, 16, 40, 60});
    } else {
        list_tab_stops(hwnd(), IDC_MS_SCHEDULE, {6, 20, 43, 64});
    }
    plat::set_window_text(hwnd(), m_caption.c_str());

    RMachine& m = machine();
    // The copy has to be taken before the work in process goes in, or Cancel would leave those
    // entries in the schedule.
    m_old_schedule.clear();
    for (int16_t i = 0; i < m.schedule.count(); ++i) m_old_schedule.push_back(m.schedule.Get(i));
    // The work in process leads, the lowest unit first.
    for (int32_t slot = static_cast<int32_t>(m.active_units) - 1; slot >= 0; --slot) {
        // Each insertion goes to the front, which is why the slots are counted down: with two
        // units on different entries, slot 1 goes in first and slot 0 then pushes it to second
        // place. An entry that is already scheduled, or shared by two units, is not inserted
        // again.
        RWaiting_WO_Data* entry = m.find_unit_entry(slot);
        if (entry != nullptr && !is_scheduled(m, entry)) m.schedule.InsertAt(entry, 0);
    }
    fill_waiting_rows(0);
    fill_schedule();
    // With the last line selected, the first OnAdd appends to the end of the schedule.
    list_select(hwnd(), IDC_MS_SCHEDULE, list_count(hwnd(), IDC_MS_SCHEDULE) - 1);
    m_changed = false;
    return true;
}

void CManualSchedulingDlg::do_data_exchange(plat::DataExchange& dx) { dx.radio(IDC_MS_CRITICAL, m_option); }

// Rows are added in the order of the waiting list and must stay so, because OnAdd uses the row
// number as an index into it. A selection past the last row becomes -1, no selection.
void CManualSchedulingDlg::fill_waiting_rows(int32_t selection) {
    RMachine& m = machine();
    m_waiting.ResetContent();
    for (int16_t i = 0; i < m.waiting.count(); ++i) {
        const RWaiting_WO_Data* entry = m.waiting.Get(i);
        m_waiting.AddRow(waiting_row_text(waiting_row(m_model, *entry), is_scheduled(m, entry) ? "+" : ""), 0);
    }
    m_waiting.UpdateScrollRange();
    m_waiting.SetCurSel(selection < m_waiting.row_count() ? selection : -1);
}

void CManualSchedulingDlg::fill_schedule() {
    make_sched_txt_list(machine(), m_orders_txt, plat::get_dlg_item(hwnd(), IDC_MS_SCHEDULE),
                        m_machine == m_constraint_machine);
}

void CManualSchedulingDlg::OnAdd() {
    const int32_t row = m_waiting.GetCurSel();
    if (row < 0) return;
    std::string text;
    m_waiting.GetRowText(row, text);
    // The plus is the mark fill_waiting_rows puts at the start of a scheduled row, so changing it
    // there means changing it here.
    if (!text.empty() && text[0] == '+') {
        message_box_tr(hwnd(), "Waiting WO already selected!", "Add", plat::MB_OK | plat::MB_ICONINFORMATION);
        return;
    }
    RMachine& m = machine();
    int32_t position = list_selection(hwnd(), IDC_MS_SCHEDULE);
    // A missing selection is refused only when the list has lines; an empty list takes its first
    // entry at position 0.
    if (position < 0) {
        if (list_count(hwnd(), IDC_MS_SCHEDULE) > 0) {
            message_box_tr(hwnd(), "No schedule line selected", "Add", plat::MB_OK | plat::MB_ICONINFORMATION);
            return;
        }
        position = 0;
    }
    RWaiting_WO_Data* entry = m.waiting.Get(static_cast<int16_t>(row));
    if (entry == nullptr) return;
    const bool was_empty = m.schedule.count() == 0;
    // On the last line the new entry goes after it, on any earlier line before it. With A, B, C
    // and B selected, adding X gives A, X, B, C; with C selected it gives A, B, C, X.
    if (position >= m.schedule.count() - 1) {
        m.schedule.Append(entry);
    } else {
        m.schedule.InsertAt(entry, static_cast<int16_t>(position));
    }
    fill_schedule();
    // After an insertion this selects the line that was selected before, now one lower, and after
    // an append the new line. Repeated additions therefore keep the order in which they were made.
    list_select(hwnd(), IDC_MS_SCHEDULE, was_empty ? 0 : position + 1);
    fill_waiting_rows(row);
}

void CManualSchedulingDlg::OnRemove() {
    RMachine& m = machine();
    const int32_t line = list_selection(hwnd(), IDC_MS_SCHEDULE);
    if (line < 0 || line >= m.schedule.count()) return;
    m.schedule.RemoveAt(static_cast<int16_t>(line));
    fill_schedule();
    list_select(hwnd(), IDC_MS_SCHEDULE, line < m.schedule.count() ? line : m.schedule.count() - 1);
    fill_waiting_rows(m_waiting.GetCurSel());
    m_changed = true;
}

void CManualSchedulingDlg::OnRemoveAll() {
    RMachine& m = machine();
    const int32_t line = list_selection(hwnd(), IDC_MS_SCHEDULE);
    if (line < 0 || line >= m.schedule.count()) return;
    while (m.schedule.count() > 0) m.schedule.RemoveAt(0);
    fill_schedule();
    list_select(hwnd(), IDC_MS_SCHEDULE, -1);
    fill_waiting_rows(m_waiting.GetCurSel());
    m_changed = true;
}

void CManualSchedulingDlg::OnHelpButton() { OnHelp(); }

void CManualSchedulingDlg::on_ok() {
    RMachine& m = machine();
    if (m_model.release_policy() != RELEASE_DBR_CONSTRAINT) {
        m.dispatch_schedule();
        m.dispatch_rule = DISPATCH_SCHEDULE;
        // The units give back their unprocessed inputs and take their next work by the new
        // schedule from the next minute on.
        for (int16_t u = 0; u < m.units.count() && u < m.active_units; ++u) {
            // Units beyond active_units are left alone, and a unit with quantity 0 has nothing to
            // unload.
            RUnit* unit = m.units.Get(u);
            if (unit->quantity != 0) unit->unload();
        }
    } else if (m_changed) {
        std::vector<RWaiting_WO_Data*> list;
        for (int16_t i = 0; i < m.schedule.count(); ++i) list.push_back(m.schedule.Get(i));
        set_raw_releases_according_to_list(m_model, list);
    }
    log_event("Prd", "ManualScheduling", "Entered manual scheduling mode", "-----", "-----", 2, 1);
    // The radios are read into m_option before the dialog ends, since run_manual_scheduling takes
    // the option from there once do_modal returns.
    update_data(true);
    end_dialog(plat::IDOK);
}

void CManualSchedulingDlg::on_cancel() {
    // The whole list is emptied and refilled from the copy, which also drops the work in process
    // that was added on opening.
    RMachine& m = machine();
    while (m.schedule.count() > 0) m.schedule.RemoveAt(0);
    for (RWaiting_WO_Data* entry : m_old_schedule) m.schedule.Append(entry);
    end_dialog(plat::IDCANCEL);
}

bool run_manual_scheduling(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t machine_index,
                           const std::string& caption, int32_t& option) {
    if (machine_index < 0 || machine_index >= model.machines().count()) return false;
    CManualSchedulingDlg dialog(owner_view, parent, model, machine_index);
    dialog.m_caption = caption;
    // These members must be set before do_modal, because on_init_dialog already uses them to fill
    // the dialog.
    dialog.m_constraint_machine = model.constraint_machine;
    dialog.m_option = option;
    // After Cancel the caller's option keeps its old value.
    if (dialog.do_modal() != plat::IDOK) return false;
    option = dialog.m_option;
    return true;
}
