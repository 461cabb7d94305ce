/*
 * Lists, machine by machine, the material stored at its jobs as input and the finished output,
 * then a line with the machine's finish and available times. The times come from the machine's
 * waiting entries, through a forward plan and a count of available kits. Lines without a work
 * order are also collected on the way and, when there are at least two, repeated at the top of the
 * list.
 */
#include "production/dialogs/machine_materials_dlg.h"

#include <string>
#include <vector>

#include "core/format_text.h"
#include "core/language.h"
#include "plat/dialog.h"
#include "production/dialogs/dialog_lists.h"
#include "production/planning/plan_tables.h"
#include "production/production_model.h"

namespace {

// Parentheses matter here: braces would make a string of two characters instead of 120 dashes.
const std::string kDashes(120, '-');

}  // namespace

CMachineMaterialsDlg::CMachineMaterialsDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model)
    : CSimDialog(IDD_MACHINE_MATERIALS, owner_view, parent), m_model(model) {
    set_help_context(403);
}

bool CMachineMaterialsDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    dlg_machine_materials();
    return true;
}

void CMachineMaterialsDlg::dlg_machine_materials() {
    const plat::Hwnd d = hwnd();
    list_tab_stops(d, IDC_MATERIALS_LIST, {5, 37, 60, 100, 137, 160});
    std::vector<std::string> no_work_order;
    const std::string input = translate_text("INPUT");
    const std::string output = translate_text("OUTPUT");
    const std::string finish_text = translate_text("Finish Time");
    const std::string avail_text = translate_text("Avail. Time");
    // Takes the finished line, so the copy kept for the top of the list is identical to the one
    // under its machine.
    auto add = [&](const std::string& line, bool without_wo) {
        list_add(d, IDC_MATERIALS_LIST, line);
        if (without_wo) no_work_order.push_back(line);
    };
    auto& machines = m_model.machines();
    auto& jobs = m_model.jobs();
    for (int16_t mi = 0; mi < machines.count(); ++mi) {
        RMachine& machine = *machines.Get(mi);
        const char* name = machine.name.c_str();
        for (int16_t ji = 0; ji < jobs.count(); ++ji) {
            const RJob* slot = jobs.Get(ji);
            // Machines are matched by address, so a job counts only for the very object the model
            // holds.
            if (slot == nullptr || slot->machine != &machine) continue;
            const RJob& job = *slot;
            for (int16_t s = 0; s < job.store.count(); ++s) {
                const RStore_Rec& rec = *job.store.Get(s);
                const bool none = rec.work_order == nullptr;
                add(format_text("\t%s\t%s\t%d\t%s\t%s\t%s", name, job.name.c_str(), static_cast<int>(rec.quantity),
                                m_model.get_item_name(rec.kind, rec.index).c_str(),
                                none ? "***" : rec.work_order->name.c_str(), input.c_str()),
                    none);
            }
            for (int16_t o = 0; o < job.outputs.count(); ++o) {
                const ROutput_Rec& rec = *job.outputs.Get(o);
                const bool none = rec.work_order == nullptr;
                add(format_text("\t%s\t%s\t%d\t%s\t%s\t%s", name, job.name.c_str(), static_cast<int>(rec.quantity),
                                m_model.get_item_name(job.output_kind, job.output_index).c_str(),
                                none ? "***" : rec.work_order->name.c_str(), output.c_str()),
                    none);
            }
        }
        // A new plan for each machine, so no times carry over from the one before.
        RForwardPlanTable plan(m_model, mi);
        int32_t kit_minutes = 0;
        for (int16_t w = 0; w < machine.waiting.count(); ++w) {
            RWaiting_WO_Data* entry = machine.waiting.Get(w);
            // Every waiting entry enters the plan; one without a job or record is left out of the
            // kit minutes only.
            plan.AddIntoTable(entry);
            if (entry->job == nullptr || entry->record == nullptr) continue;
            const int32_t kits = entry->job->count_available_kits(entry->record->work_order, entry->record->pos);
            // The fraction is dropped for each entry, not for the sum: 3 kits at 2.5 minutes add
            // 7.
            kit_minutes += static_cast<int32_t>(static_cast<float>(kits) * entry->job->minutes_per_unit);
        }
        // Read only after all the waiting entries are in the plan.
        const int32_t finish = plan.LargestTotal();
        // A machine without units has no time to give.
        const int32_t available = machine.active_units > 0 ? kit_minutes / machine.active_units : 0;
        // Both times are in minutes and shown as hours and minutes: 300 kit minutes on 2 active
        // units give 150, shown as 2:30.
        list_add(d, IDC_MATERIALS_LIST,
                 format_text("\t%s - %s - %4d:%02d , %s - %4d:%02d", name, finish_text.c_str(), finish / 60,
                             finish % 60, avail_text.c_str(), available / 60, available % 60));
        list_add(d, IDC_MATERIALS_LIST, kDashes);
    }
    if (list_count(d, IDC_MATERIALS_LIST) == 0) {
        list_add(d, IDC_MATERIALS_LIST, translate_text("No Materials Near Machine"));
        return;
    }
    if (no_work_order.size() < 2) return;
    list_add(d, IDC_MATERIALS_LIST, kDashes);
    list_add(d, IDC_MATERIALS_LIST, " ");
    // Inserting at rows 0, 1, 2 and on keeps the collected lines in their order and pushes the
    // rest of the list down.
    for (size_t i = 0; i < no_work_order.size(); ++i) list_insert(d, IDC_MATERIALS_LIST, static_cast<int32_t>(i), no_work_order[i]);
}

void run_machine_materials(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model) {
    CMachineMaterialsDlg dialog(owner_view, parent, model);
    dialog.do_modal();
}
