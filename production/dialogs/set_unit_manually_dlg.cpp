/*
 * Loads a waiting work order onto a chosen unit of one machine. on_init_dialog fills one list from
 * the active units and the other from the waiting entries, both in index order, so on_ok uses the
 * selected rows directly as indices. on_ok first tests whether the record has anything left to
 * load, and only then unloads the unit, loads it, logs the decision and closes. draw() paints the
 * machine's box at the placeholder, around which on_init_dialog has made room.
 */
#include "production/dialogs/set_unit_manually_dlg.h"

#include "core/decision_log.h"
#include "core/format_text.h"
#include "core/language.h"
#include "plat/dialog.h"
#include "core/scaling.h"
#include "core/window_helpers.h"
#include "plat/gdi.h"
#include "plat/msgbox.h"
#include "production/dialogs/dialog_lists.h"
#include "production/dialogs/waiting_rows.h"
#include "controls/dialog_fit.h"
#include "production/dialogs/diagram_drawing.h"
#include "production/machine_box.h"
#include "production/production_model.h"

MSGMAP_BEGIN(CSetUnitManuallyDlg, CSimDialog)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

CSetUnitManuallyDlg::CSetUnitManuallyDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model,
                                         int16_t machine_index)
    : CSimDialog(IDD_SET_UNIT_MANUALLY, owner_view, parent), m_model(model), m_machine(machine_index) {
    set_help_context(412);
}

bool CSetUnitManuallyDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const RMachine& machine = *m_model.machines().Get(m_machine);
    list_tab_stops(hwnd(), IDC_SET_UNIT_WAITING, {10, 34, 62, 89, 116, 143});
    const std::string unit_text = translate_text("Unit");
    // Stops at the smaller of the two counts, so inactive units are not offered. Numbers shown
    // start at 1 while rows start at 0: row 0 reads "Unit 1".
    for (int32_t u = 0; u < machine.active_units && u < machine.units.count(); ++u)
        list_add(hwnd(), IDC_SET_UNIT_UNITS, format_text(" %s %d", unit_text.c_str(), u + 1));
    list_select(hwnd(), IDC_SET_UNIT_UNITS, 0);
    for (int16_t i = 0; i < machine.waiting.count(); ++i) {
        const WaitingRow row = waiting_row(m_model, *machine.waiting.Get(i));
        list_add(hwnd(), IDC_SET_UNIT_WAITING,
                 format_text("\t%s\t%s\t%s\t%d\t%d\t%3d", row.work_order.c_str(), row.job.c_str(), row.product.c_str(),
                             static_cast<int>(row.quantity), static_cast<int>(row.left), static_cast<int>(row.available)));
    }
    list_select(hwnd(), IDC_SET_UNIT_WAITING, 0);
    // The machine's picture is as large as the machine: what lies under it moves down, and
    // the dialog widens for it.
    plat::Rect place{};
    if (item_rect(hwnd(), IDC_SET_UNIT_MACHINE_PLACE, place)) {
        MachineBoxFrame frame = machine_box_frame(machine, false);
        frame.x = place.left;
        frame.top = place.top;
        // The frame is moved to the placeholder before bottom() is read, so the controls clear the
        // box where this dialog draws it and not where the machine stands on the floor.
        keep_controls_below(hwnd(), place.top + 1, frame.bottom() + 1);
        keep_wide_enough(hwnd(), frame.x + frame.w + 1);
    }
    return true;
}

void CSetUnitManuallyDlg::on_ok() {
    RMachine& machine = *m_model.machines().Get(m_machine);
    const int32_t slot = list_selection(hwnd(), IDC_SET_UNIT_UNITS);
    const int32_t row = list_selection(hwnd(), IDC_SET_UNIT_WAITING);
    // Both rows are checked before either is used as an index. On a missing selection the dialog
    // stays open and nothing has changed.
    if (slot < 0 || slot >= machine.units.count() || row < 0 || row >= machine.waiting.count()) {
        message_box_tr(hwnd(), "No option selected in list", "Set Unit Manualy", plat::MB_OK);
        return;
    }
    RWaiting_WO_Data* entry = machine.waiting.Get(static_cast<int16_t>(row));
    RUnit* unit = machine.unit(slot);
    RWaiting_WO* record = entry->record;
    // The load is tried before the unit lets go of its work: what the unit holds of this
    // same record comes free by the unload.
    int32_t loaded = record->loaded;
    // The slot is compared with unit_slots before it indexes slot_records. Only work of this same
    // record is taken off; other work on the unit does not count towards its loaded amount.
    if (unit->job != nullptr && unit->slot < RJob::unit_slots && unit->job->slot_records[unit->slot] == record)
        loaded -= unit->quantity;
    // With 40 remaining and 40 loaded, 15 of them on this unit, loaded drops to 25 and the job can
    // be set. If the unit held none of it, 40 would equal 40 and the job would be refused.
    if (static_cast<int32_t>(record->remaining) == loaded) {
        message_box_tr(hwnd(), "Can't set this job", "Set Unit Manualy", plat::MB_OK | plat::MB_ICONERROR);
        return;
    }
    // The state is tested as well as the quantity, so a unit in setup or production is unloaded
    // even when its quantity is 0. This has to come before load_unit, which puts the new work on
    // the same unit.
    if (unit->quantity != 0 || unit->state == UNIT_SETUP || unit->state == UNIT_PRODUCTION) unit->unload();
    machine.load_unit(slot, entry);
    // The log shows the unit's number as the list does, from 1.
    log_event("Prd", "UnitManualy", format_text("%s, Unit %d", machine.name.c_str(), slot + 1), "-----",
              record->work_order != nullptr ? record->work_order->name : "", 2, 1);
    end_dialog(plat::IDOK);
}

void CSetUnitManuallyDlg::draw(plat::Hdc dc) {
    const RMachine* machine = m_model.machines().Get(m_machine);
    plat::Rect place{};
    if (machine == nullptr || !item_rect(hwnd(), IDC_SET_UNIT_MACHINE_PLACE, place)) return;
    // The box at the text's place; the machine keeps its own place on the floor.
    MachineBoxFrame frame = machine_box_frame(*machine, false);
    frame.x = place.left;
    frame.top = place.top;
    DiagramDrawing drawing(hwnd(), dc, scale_factor_x(), scale_factor_y());
    GfxBoxCanvas canvas;
    draw_machine_box(canvas, *machine, frame, m_model.total_load_view != 0);
}

void CSetUnitManuallyDlg::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    if (dc) draw(dc);
    plat::end_paint(hwnd(), &ps);
}

bool run_set_unit_manually(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t machine_index) {
    // The dialog's start and its OK dereference the machine without a test, so an index outside
    // the list is turned away before the dialog is created.
    if (machine_index < 0 || machine_index >= model.machines().count()) return false;
    CSetUnitManuallyDlg dialog(owner_view, parent, model, machine_index);
    return dialog.do_modal() == plat::IDOK;
}
