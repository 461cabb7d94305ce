/*
 * Rebuilds a machine's schedule lines from nothing, adding each line to the vector and to the list
 * box in the same pass so that both keep schedule order.
 */
#include "production/dialogs/schedule_texts.h"

#include "core/format_text.h"
#include "production/dialogs/dialog_lists.h"
#include "production/production_model.h"

void fill_schedule_texts(ProductionModel&, RMachine& machine, std::vector<std::string>& lines, plat::Hwnd dialog,
                         uint32_t list_box, bool) {
    lines.clear();
    list_clear(dialog, list_box);
    for (int16_t i = 0; i < machine.schedule.count(); ++i) {
        const RWaiting_WO_Data* entry = machine.schedule.Get(i);
        const RWork_Order* wo = entry->record != nullptr ? entry->record->work_order : nullptr;
        const std::string line = format_text("\t%s\t%s", wo != nullptr ? wo->name.c_str() : "",
                                             entry->job != nullptr ? entry->job->name.c_str() : "");
        lines.push_back(line);
        list_add(dialog, list_box, line);
    }
    // Goes to the vector alone, which therefore ends one longer than the number of entries: three
    // entries give four lines.
    lines.emplace_back(23, ' ');
}
