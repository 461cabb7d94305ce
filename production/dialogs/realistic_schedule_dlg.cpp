/*
 * Picks the jobs short of slack from the constraint machine's waiting queue and shows each with
 * two dates, counted in working days from the session start. The list is filled once, as the
 * dialog opens, and m_numbers gets one entry per line in the same order. A double-click turns the
 * line index into a work-order number and searches the model for it; closing empties m_numbers.
 */
#include "production/dialogs/realistic_schedule_dlg.h"

#include <string>

#include "core/calendar.h"
#include "core/format_text.h"
#include "plat/controls.h"
#include "production/dialogs/dialog_lists.h"
#include "production/dialogs/wo_diagram_dlg.h"
#include "production/production_model.h"

MSGMAP_BEGIN(CRealisticScheduleDlg, plat::Dialog)
CONTROL_ENTRY(plat::LBN_DBLCLK, IDC_REALISTIC_LIST, OnDoubleClick)
COMMAND_ENTRY(IDC_REALISTIC_CLOSE, OnClose)
MSGMAP_END()

CRealisticScheduleDlg::CRealisticScheduleDlg(plat::Hwnd parent, ProductionModel& model)
    : plat::Dialog(IDD_REALISTIC_SCHEDULE, parent), m_model(model) {}

bool CRealisticScheduleDlg::on_init_dialog() {
    plat::Dialog::on_init_dialog();
    list_tab_stops(hwnd(), IDC_REALISTIC_LIST, {2, 34, 72});
    // Without a constraint machine nothing is at the drum.
    const int16_t constraint = m_model.constraint_machine;
    if (constraint < 0 || constraint >= m_model.machines().count()) return true;
    const RMachine& machine = *m_model.machines().Get(constraint);
    const ShellClock& clock = m_model.clock();
    const int32_t day = m_model.counter_hours_per_day() * 60;
    const SimTime start = clock.session_start();
    for (int16_t i = 0; i < machine.waiting.count(); ++i) {
        const RWaiting_WO_Data& entry = *machine.waiting.Get(i);
        const RJob* job = entry.job;
        const RWork_Order* wo = entry.record != nullptr ? entry.record->work_order : nullptr;
        // The null tests come first because the rest of the condition and the lines below read
        // both job and order.
        if (job == nullptr || wo == nullptr || job->on_constraint == 0 || job->chain_number > 0) continue;
        const float factor = wo->contract != 0 ? m_model.contract_factor : 1.0f;
        const int16_t hours = job->product != nullptr ? job->product->shipping_buffer : 0;
        // With a 16-hour shipping buffer and a contract factor of 1.5 this gives 960 * 1.5 = 1440
        // minutes. If dbr_end is 10000 and the order is due at 10700, the slack of 700 is under
        // 720 and the order is listed; a slack of 720 is not.
        const int32_t buffer = static_cast<int32_t>(static_cast<float>(hours * 60) * factor);
        const int32_t slack = wo->due - entry.dbr_end;
        if (slack >= buffer / 2) continue;
        // Part days are cut off: with 480-minute days, due minute 10700 is day 22 and 10000 + 1440
        // is day 23. A day length of zero gives the start date instead of a division by zero.
        const SimTime due = clock.add_working_days(start, static_cast<int16_t>(day > 0 ? wo->due / day : 0));
        const SimTime realistic =
            clock.add_working_days(start, static_cast<int16_t>(day > 0 ? (entry.dbr_end + buffer) / day : 0));
        list_add(hwnd(), IDC_REALISTIC_LIST,
                 format_text("\t%s\t%s\t%s", wo->name.c_str(), format_date(due, clock.date_order()).c_str(),
                             format_date(realistic, clock.date_order()).c_str()));
        m_numbers.push_back(wo->number);
    }
    return true;
}

void CRealisticScheduleDlg::OnDoubleClick() {
    const int32_t line = list_selection(hwnd(), IDC_REALISTIC_LIST);
    if (line < 0 || line >= static_cast<int32_t>(m_numbers.size())) return;
    int16_t index = -1;
    auto& orders = m_model.work_orders();
    for (int16_t i = 0; i < orders.count(); ++i) {
        if (orders.Get(i)->number == m_numbers[static_cast<size_t>(line)]) {
            index = i;
            break;
        }
    }
    run_wo_diagram(nullptr, 0, m_model, index);
}

void CRealisticScheduleDlg::OnClose() {
    m_numbers.clear();
    end_dialog(plat::IDOK);
}

void run_realistic_schedule(ProductionModel& model) {
    CRealisticScheduleDlg dialog(0, model);
    dialog.do_modal();
}
