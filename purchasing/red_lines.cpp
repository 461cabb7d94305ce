// Red lines: each material's traffic light against its order and red line levels, the days it
// spends in red, the month and year rolls of consumption, unsupplied units, red fractions and
// supplier lead times, and the materials in red for the Red Warnings list.
#include <algorithm>
#include <iterator>
#include <string>

#include "department/view_lists.h"
#include "purchasing/purchasing_model.h"

namespace {

// The status a material moves to, or its own when none of the tests changes it.
int16_t next_status(const Material& m) {
    // Reserved units do not count as available: 80 in stock with 30 reserved leaves 50. The result
    // can be negative, which is below any red line level above zero.
    const int32_t available = m.stock - m.reserved_units;
    const int16_t status = m.red_line_status;
    // With both levels at zero the material has no lines to cross and returns to green whatever
    // its stock.
    if (m.order_level == 0 && m.red_line_level == 0 && status != RED_LINE_GREEN) return RED_LINE_GREEN;
    if (available > m.order_level && status != RED_LINE_GREEN) return RED_LINE_GREEN;
    // With an order level of 100 and a red line level of 40, 101 available gives green, 100 down
    // to 41 yellow and 39 or less red. Exactly 40 meets neither test, so the material keeps the
    // status it had.
    if (m.order_level > 0 && available <= m.order_level && available > m.red_line_level && status != RED_LINE_YELLOW)
        return RED_LINE_YELLOW;
    if (m.red_line_level > 0 && available < m.red_line_level && status != RED_LINE_RED) return RED_LINE_RED;
    return status;
}

// Drops the oldest entry and puts the newest last: 1, 2, 3 with 4 becomes 2, 3, 4. Copying from
// the front is sound because each target lies before its source.
template <class T, size_t N>
void shift_in(T (&history)[N], T newest) {
    std::copy(std::begin(history) + 1, std::end(history), std::begin(history));
    history[N - 1] = newest;
}

}  // namespace

// A change ends the family's turn: its later materials are tested at the next pass.
void PurchasingModel::update_red_line_status() {
    for (int16_t f = 0; f < family_count && f < kMaxMaterialFamilies; ++f) {
        for (int16_t m = 0; m < families[f].material_count && m < kMaxMaterials; ++m) {
            Material& material = families[f].materials[m];
            const int16_t status = next_status(material);
            // An unchanged material does not end the family's turn; the search goes on to the next
            // one.
            if (status == material.red_line_status) continue;
            material.red_line_status = status;
            draw_material_part(BOX_PART_STOCK, f, m);
            break;
        }
    }
}

// Each call adds one day to every material in red, so it must run once per day counted. Three red
// days in a month of 20 working days give 0.15; a month with no working days gives 0 instead of a
// division by zero.
void PurchasingModel::count_days_in_red() {
    const int16_t days = m_clock.working_days_this_month();
    for_each_material([&](int16_t f, int16_t m, Material& material) {
        const bool in_red =
            policy == POLICY_MRP ? mrp_red_flag[f][m] == 1 : material.red_line_status == RED_LINE_RED;
        if (in_red) ++material.days_in_red;
        material.red_fraction_this_month =
            days > 0 ? static_cast<float>(material.days_in_red) / static_cast<float>(days) : 0.0f;
    });
}

// Closes the month for materials, suppliers and shipping. Each running figure is copied to its
// last-month place before it is cleared, so a second call would overwrite last month with zeros.
void PurchasingModel::roll_month() {
    for_each_material([&](int16_t f, int16_t m, Material& material) {
        material.consumption_last_month = material.consumption_this_month;
        material.consumption_this_month = 0;
        // Slot 0 is the oldest of six months. Moving upwards from it reads each slot before it is
        // overwritten, which frees slot 5 for the month just ended.
        for (int k = 0; k < 5; ++k) unsupplied_history[k][f][m] = unsupplied_history[k + 1][f][m];
        unsupplied_history[5][f][m] = unsupplied_this_month[f][m];
        unsupplied_last_month[f][m] = unsupplied_this_month[f][m];
        unsupplied_this_month[f][m] = 0;
        shift_in(material.monthly_consumption, static_cast<float>(material.consumption_last_month));

        material.red_fraction_last_month = material.red_fraction_this_month;
        material.red_fraction_this_month = 0.0f;
        material.days_in_red = 0;
        // Uses the last-month fraction set above, since this month's has already been cleared.
        shift_in(material.red_line_history, material.red_fraction_last_month);
    });
    for (SupplierInfo& s : suppliers) {
        // A supplier with no lead times recorded this month keeps its average as it was.
        if (s.lead_time_count < 1) continue;
        int32_t sum = 0;
        for (int16_t k = 0; k < s.lead_time_count && k < kLeadTimeHistory; ++k) sum += s.lead_time_history[k];
        const float x = static_cast<float>(sum) / static_cast<float>(s.lead_time_count);
        // The first average is taken whole; later ones are halved with the old, so the newest
        // month weighs as much as all earlier ones together. An average of 4 followed by a month
        // of 6 gives 5.
        if (x > 0.0f) s.average_lead_time = s.average_lead_time == 0.0f ? x : (x + s.average_lead_time) / 2.0f;
        s.lead_time_count = 0;
    }
    shipping_cost_last_month = shipping_cost_this_month;
    shipping_cost_this_month = 0;
}

void PurchasingModel::roll_unsupplied_year() {
    for_each_material([&](int16_t f, int16_t m, Material& material) {
        // The old year-start figure has to move down before today's stock replaces it.
        material.stock_at_last_year_start = material.stock_at_year_start;
        material.stock_at_year_start = material.stock;
        unsupplied_last_year[f][m] = unsupplied_this_year[f][m];
        unsupplied_this_year[f][m] = 0;
    });
    shipping_cost_last_year = shipping_cost_this_year;
    shipping_cost_this_year = 0;
}

// Returns 1 if any material is in red, otherwise 0. A null list asks only that question; with a
// list, each such material also appends an item naming its family and material letters.
int16_t PurchasingModel::collect_red_warnings(RedListItemList* list) const {
    int16_t any = 0;
    for_each_material([&](int16_t f, int16_t m, const Material& material) {
        const bool in_red =
            policy == POLICY_MRP ? mrp_red_flag[f][m] == 1 : material.red_line_status == RED_LINE_RED;
        if (!in_red) return;
        any = 1;
        if (!list) return;
        auto* item = new WarningItem;
        item->text = std::string{families[f].letter, material.letter};
        item->kind = WARNING_LATE_MATERIAL;
        list->Append(item);
    });
    return any;
}

// Each month loses its fraction before the sum, and the division drops the remainder: a total of
// 1000 gives 83. The divisor stays 12 even when some months are zero, and an unknown material
// gives 0.
int16_t PurchasingModel::average_monthly_consumption(int16_t family, int16_t material) const {
    const Material* m = material_at(family, material);
    if (!m) return 0;
    int32_t sum = 0;
    for (float month : m->monthly_consumption) sum += static_cast<int32_t>(month);
    return static_cast<int16_t>(sum / 12);
}
