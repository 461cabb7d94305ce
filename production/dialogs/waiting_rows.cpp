/*
 * Gathers what a list shows of a waiting entry, and joins such a row into text separated by tabs.
 * The record, work order, product and job may each be missing; the fields that need them then keep
 * the values WaitingRow starts with.
 */
#include "production/dialogs/waiting_rows.h"

#include "core/format_text.h"
#include "production/dialogs/work_order_product.h"
#include "production/production_model.h"

WaitingRow waiting_row(const ProductionModel& model, const RWaiting_WO_Data& entry) {
    WaitingRow row;
    const RWaiting_WO* record = entry.record;
    const RWork_Order* wo = record != nullptr ? record->work_order : nullptr;
    row.job = entry.job != nullptr ? entry.job->name : "";
    if (wo != nullptr) {
        row.work_order = wo->name;
        const int16_t product_index = work_order_product(model, *wo);
        const RProduct* product = product_index >= 0 ? model.product_list.Get(product_index) : nullptr;
        if (product != nullptr) {
            row.product = product->name;
            if (entry.job != nullptr) {
                // The structure item takes its quantity in 16 unsigned bits, so the order's is
                // held within 0 to 65535 first: -5 counts as 0 and 70000 as 65535. The resulting
                // units lose their fraction below.
                const float units = model.sum_product_structure(
                    StructureItem{ITEM_PRODUCT, static_cast<uint8_t>(product_index),
                                  static_cast<uint16_t>(wo->quantity < 0 ? 0 : wo->quantity > 65535 ? 65535 : wo->quantity)},
                    WALK_JOB_UNITS, entry.job->index);
                row.quantity = static_cast<int32_t>(units);
            }
        }
    }
    if (record != nullptr) {
        row.left = record->remaining;
        // Counts what is already loaded plus the kits at hand for this job: 10 loaded and 5 kits
        // give 15.
        row.available = record->loaded;
        if (entry.job != nullptr) row.available += entry.job->count_available_kits(wo, record->pos);
    }
    return row;
}

std::string waiting_row_text(const WaitingRow& row, const std::string& key) {
    // The casts give each number the type that %ld names.
    return format_text("%s\t%s\t%s\t%s\t%ld\t%ld\t%ld", key.c_str(), row.work_order.c_str(), row.job.c_str(),
                       row.product.c_str(), static_cast<long>(row.quantity), static_cast<long>(row.left),
                       static_cast<long>(row.available));
}

bool is_scheduled(const RMachine& machine, const RWaiting_WO_Data* entry) { return machine.schedule.IndexOf(entry) >= 0; }
