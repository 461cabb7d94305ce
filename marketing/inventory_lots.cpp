// Finished-goods stock held as dated lots: receipts join the newest lot for a week, removals
// take whole lots oldest or newest first, and Production's moves also settle Purchasing's
// materials in process.
#include "core/calendar.h"
#include "core/fatal.h"
#include "core/heap.h"
#include "marketing/marketing_model.h"
#include "core/number_casts.h"

namespace {

// Units produced within a week share one lot and its date.
constexpr int16_t kLotSpanDays = 7;

}  // namespace

int16_t MarketingModel::get_stock(int16_t family, int16_t product_index) const {
    return product(family, product_index).stock;
}

// Keeps two records of the same goods in step: the product's stock figure and its dated lots. The
// figure moves by the signed amount first, then the lots take a receipt or give up the removed
// units. Nothing stops the figure at zero, while the lots stop when the list is empty: taking 30
// from a stock of 20 leaves -10 and no lots.
void MarketingModel::update_stock(int16_t family, int16_t product_index, int16_t units, int16_t newest_first) {
    if (units == 0) return;
    MrkProduct& p = product(family, product_index);
    p.stock = wrap_i16(p.stock + units);
    if (units > 0)
        append_inventory(family, product_index, units);
    else if (newest_first)
        remove_inventory_lifo(family, product_index, wrap_i16(-units));
    else
        remove_inventory_fifo(family, product_index, wrap_i16(-units));
}

void MarketingModel::append_inventory(int16_t family, int16_t product_index, int16_t units) {
    MrkProduct& p = product(family, product_index);
    // Without a list only the stock figure moves, so the list has to exist before the opening
    // stock is booked.
    if (!p.inventory_list) return;
    MrkLotList& lots = *p.inventory_list;
    SimTime today = m_clock.now();
    // The age test sets today to 08:00 whatever the hour of the receipt; a new lot below stores
    // the clock's full time.
    today.hour = 8;
    today.minute = 0;
    if (lots.count() > 0) {
        MrkLot* newest = lots.Get(static_cast<int16_t>(lots.count() - 1));
        // Joining leaves the lot's date alone, so the week runs from its first receipt: a
        // difference of 6 days still joins, 7 opens a new lot.
        if (days_between(today, newest->received) < kLotSpanDays) {
            newest->units = wrap_i16(newest->units + units);
            return;
        }
    }
    MrkLot* lot = heap_new<MrkLot>();
    if (!lot) fatal_error("MAF append_inventory.inventory_info");
    lot->units = units;
    lot->received = m_clock.now();
    lots.Append(lot);
}

void MarketingModel::remove_inventory_fifo(int16_t family, int16_t product_index, int16_t units) {
    remove_inventory(family, product_index, units, false);
}

void MarketingModel::remove_inventory_lifo(int16_t family, int16_t product_index, int16_t units) {
    remove_inventory(family, product_index, units, true);
}

// Lots are appended by date, so index 0 is the oldest and the last index the newest. With lots of
// 10, 20 and 30, taking 25 oldest first deletes the 10 and cuts the 20 to 5; newest first it only
// cuts the 30 to 5.
void MarketingModel::remove_inventory(int16_t family, int16_t product_index, int16_t units, bool newest_first) {
    MrkProduct& p = product(family, product_index);
    if (!p.inventory_list) return;
    MrkLotList& lots = *p.inventory_list;
    int32_t left = units;
    while (left > 0 && lots.count() > 0) {
        int16_t end = newest_first ? static_cast<int16_t>(lots.count() - 1) : int16_t{0};
        MrkLot* lot = lots.Get(end);
        // A lot that exactly matches the remainder is deleted below, so no lot of zero units stays
        // behind.
        if (lot->units > left) {
            lot->units = wrap_i16(lot->units - left);
            return;
        }
        left -= lot->units;
        lots.DeleteAt(end);
    }
}

void MarketingModel::move_finished_units(int16_t family, int16_t product_index, int16_t units, int16_t newest_first) {
    if (units > 0) {
        const std::vector<float> per_unit = m_production.material_units_in_product(family, product_index);
        // The ordinal runs on across material families, because the per-unit figures come as one
        // flat vector. Materials past its end are skipped.
        size_t ordinal = 0;
        for (int16_t mf = 0; mf < m_purchasing.material_family_count(); ++mf) {
            for (int16_t m = 0; m < m_purchasing.material_count(mf); ++m, ++ordinal) {
                if (ordinal < per_unit.size() && per_unit[ordinal] > 0)
                    m_purchasing.reduce_in_process(mf, m, truncate_to_i32(per_unit[ordinal] * units));
            }
        }
    }
    // Stock changes before the level checks and the redraw, so that they follow the new figure.
    update_stock(family, product_index, units, newest_first);
    if (link_mode == MODE_MAKE_TO_ORDER)
        check_product_red_line(family, product_index);
    else
        check_red_line_levels();
    // The box's stock figure follows every move, not only a change of its colour.
    draw_cell(family, product_index, CELL_FINISHED_GOODS);
}
