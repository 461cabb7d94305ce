// The raw-material stores: stock movements, the weighted average cost of a receipt, the units
// of a material held anywhere in the company, and what production asked for in vain.
#include "purchasing/purchasing_model.h"
#include "purchasing/whole_units.h"

// Units are signed: an issue passes a negative number, a receipt a positive one. Only STOCK_ISSUE
// books consumption and moves units into work in progress; an unknown material is ignored.
void PurchasingModel::move_stock(int16_t family, int16_t material, int16_t units, int16_t mode) {
    Material* m = material_at(family, material);
    if (!m) return;
    if (mode == STOCK_ISSUE) {
        const int16_t issued = static_cast<int16_t>(-units);
        m->consumption_this_month = static_cast<int16_t>(m->consumption_this_month + issued);
        // order_by_mrp adds this back, because the requirement list still holds the needs these
        // units have met.
        issued_since_build[family][material] = static_cast<int16_t>(issued_since_build[family][material] + issued);
        // The year's figure takes the unit cost cut to whole units first; the run's total cuts
        // only the product.
        const double year_cost = static_cast<double>(issued) * truncate_to_whole(m->average_unit_cost);
        // Issuing 5 units at an average of 2.80 gives 5 x 2 = 10 for the year but 14 for the run.
        const float total_cost = static_cast<float>(issued) * m->average_unit_cost;
        m_finance.add_raw_materials_consumed(truncate_to_whole(year_cost), truncate_to_whole(total_cost));
        m->units_in_wip = static_cast<int16_t>(m->units_in_wip + issued);
    }
    m->stock = static_cast<int16_t>(m->stock + units);
    draw_material_figures(family, material);
    update_red_line_status();
}

int16_t PurchasingModel::get_material_stock(int16_t family, int16_t material) const {
    const Material* m = material_at(family, material);
    return m ? m->stock : 0;
}

int16_t PurchasingModel::get_material_on_order(int16_t family, int16_t material) const {
    // material_at serves only as the bounds check for the on_order table.
    return material_at(family, material) ? on_order[family][material] : 0;
}

int16_t PurchasingModel::material_price(int16_t family, int16_t material) const {
    const Material* m = material_at(family, material);
    return m ? m->price : 0;
}

float PurchasingModel::material_average_cost(int16_t family, int16_t material) const {
    const Material* m = material_at(family, material);
    return m ? m->average_unit_cost : 0.0f;
}

// Call this before move_stock adds the receipt, since the units held must be the old ones.
// Example: 20 held at 3.00 and 10 received at 4 with shipping 20 make a landed cost of 4 + 20 / 10
// = 6, so the average becomes (60 + 60) / 30 = 4.00.
void PurchasingModel::update_average_cost(int16_t family, int16_t material, int16_t units, int16_t unit_price,
                                          int16_t supplier) {
    Material* m = material_at(family, material);
    if (!m || units <= 0 || supplier < 0 || supplier >= static_cast<int16_t>(suppliers.size())) return;
    const int16_t held = material_units_held(family, material);
    const int32_t after = units + held;
    // Held units of -units would divide by zero: the old average stands.
    if (after == 0) return;
    const float shipping = static_cast<float>(suppliers[static_cast<size_t>(supplier)].shipping_cost);
    const float landed = static_cast<float>(unit_price) + shipping / static_cast<float>(units);
    const float value = static_cast<float>(held) * m->average_unit_cost + static_cast<float>(units) * landed;
    m->average_unit_cost = value / static_cast<float>(after);
}

// Counts a material wherever it sits: 2 per product with 15 finished, 40 in stock and 5 in process
// make 30 + 40 + 5 = 75.
int16_t PurchasingModel::material_units_held(int16_t family, int16_t material) const {
    const Material* m = material_at(family, material);
    if (!m) return 0;
    int32_t held = 0;
    for (int16_t i = 0; i < m_marketing.family_count(); ++i) {
        for (int16_t j = 0; j < m_marketing.product_count(i); ++j) {
            const int32_t per_unit = m_production.material_units_in_product(i, j, family, material);
            if (per_unit > 0) held += per_unit * m_marketing.finished_stock(i, j);
        }
    }
    return static_cast<int16_t>(held + m->stock + m->units_in_wip);
}

// All three tallies grow together; OnNewDay clears only today's, at the end of its work.
void PurchasingModel::add_unsupplied_units(int16_t family, int16_t material, int16_t units) {
    if (units <= 0 || !material_at(family, material)) return;
    unsupplied_today[family][material] += units;
    unsupplied_this_month[family][material] += units;
    unsupplied_this_year[family][material] += units;
}
