// The model's side of the purchasing screens: what they change (orders from any supplier,
// current suppliers, material parameters, the policy) with the decisions they log, and the
// figures their reports compute.
#include <algorithm>
#include <string>

#include "core/decision_log.h"
#include "core/format_text.h"
#include "purchasing/purchasing_model.h"

namespace {

// The same pair goes with every decision logged in this file.
constexpr int32_t kDecisionKind = 2;
constexpr int32_t kPolicyRecord = 0;

std::string code_of(const MaterialFamily& family, const Material& material) {
    return std::string{family.letter, material.letter};
}

}  // namespace

// place_rm_order takes no supplier, so the material is switched to the asked one for the length of
// the call and then switched back. An unknown material or supplier index leaves everything as it
// was.
void PurchasingModel::order_from_supplier(int16_t family, int16_t material, int16_t supplier, int16_t quantity) {
    Material* m = material_at(family, material);
    if (!m || supplier < 0 || supplier >= static_cast<int16_t>(suppliers.size())) return;
    const int16_t own = m->current_supplier;
    m->current_supplier = supplier;
    // Without this the order would be placed while the material still carried its own supplier's
    // price and lead times.
    refresh_material_supplier_data();
    place_rm_order(family, material, quantity);
    m->current_supplier = own;
    // Puts the own supplier's price and lead times back; restoring the index alone would leave the
    // other supplier's figures in the material.
    refresh_material_supplier_data();
    draw_material_part(BOX_PART_ON_ORDER, family, material);
}

// The choices are taken in the order for_each_material visits the materials, so the caller must
// list them in that order. When the list is shorter, the remaining materials keep their suppliers.
void PurchasingModel::set_current_suppliers(const std::vector<int16_t>& chosen) {
    size_t n = 0;
    for_each_material([&](int16_t f, int16_t, Material& m) {
        if (n >= chosen.size()) return;
        const int16_t supplier = chosen[n++];
        if (supplier == m.current_supplier) return;
        // Logged before the assignment, while the old supplier can still be read from the
        // material.
        log_event("Prc", "Supplier", code_of(families[f], m), std::to_string(m.current_supplier),
                  std::to_string(supplier), kDecisionKind, kPolicyRecord);
        m.current_supplier = supplier;
    });
    // Once, after all the changes, as one call goes over every material.
    refresh_material_supplier_data();
}

// The three places mean different things under the two policies, and set_material_parameters takes
// its values in the same order. Change both together, or a screen would write back a figure into
// the wrong field.
std::array<int16_t, 3> PurchasingModel::material_parameters(int16_t family, int16_t material) const {
    const Material* m = material_at(family, material);
    if (!m) return {};
    if (policy == POLICY_MRP)
        return {safety_stock[family][material], red_line_time[family][material], m->red_line_level};
    return {m->max_level, m->order_level, m->red_line_level};
}

void PurchasingModel::set_material_parameters(int16_t family, int16_t material, const std::array<int16_t, 3>& values) {
    Material* m = material_at(family, material);
    if (!m) return;
    const bool mrp = policy == POLICY_MRP;
    static constexpr const char* kStockKeys[3] = {"PrcMaxLevel", "PrcOrdLevel", "PrcRedLevel"};
    static constexpr const char* kMrpKeys[3] = {"PrcSafetyStock", "PrcRedLineTime", "PrcRedLevel"};
    // Pointers to the live fields, so one loop can compare, log and store for either policy. With
    // levels 50, 25, 5 and new values 50, 20, 5, only PrcOrdLevel is logged and changed.
    int16_t* fields[3] = {mrp ? &safety_stock[family][material] : &m->max_level,
                          mrp ? &red_line_time[family][material] : &m->order_level, &m->red_line_level};
    for (size_t k = 0; k < 3; ++k) {
        if (*fields[k] == values[k]) continue;
        log_event("Prc", mrp ? kMrpKeys[k] : kStockKeys[k], code_of(families[family], *m), std::to_string(*fields[k]),
                  std::to_string(values[k]), kDecisionKind, kPolicyRecord);
        *fields[k] = values[k];
    }
}

void PurchasingModel::set_purchasing_policy(int16_t new_policy, int16_t qlt_flag, int16_t days, int16_t minimum) {
    const int16_t old = policy;
    policy = new_policy;
    // The remaining arguments are MRP settings; under another policy they are ignored and the
    // stored ones kept.
    if (new_policy != POLICY_MRP) return;
    according_to_qlt = qlt_flag;
    days_before_qlt = days;
    minimum_to_order = minimum;
    // Already under MRP only the settings change. The reset below would otherwise wipe the safety
    // stocks entered since the switch.
    if (old == POLICY_MRP) return;
    for_each_material([&](int16_t f, int16_t i, Material& m) {
        safety_stock[f][i] = 0;
        m.red_line_level = 0;
    });
    // The new value packs the policy and its three settings into one text, separated by commas.
    log_event("Prc", "PrcPolicy", "", std::to_string(old),
              format_text("%d,%d,%d,%d", policy, according_to_qlt, days_before_qlt, minimum_to_order), kDecisionKind,
              kPolicyRecord);
}

// The cost index is average cost over list price, weighted by monthly consumption at cost. Take
// two materials listed at 10, each using 5 a month, with average costs 12 and 8: the weights are
// 60 and 40, the ratios 1.2 and 0.8, and the index is (72 + 32) / 100 = 1.04.
PurchasingModel::MeasurementsSummary PurchasingModel::measurements_summary() const {
    MeasurementsSummary summary;
    float value = 0;
    double weighted = 0, weights = 0;
    const bool new_year = m_clock.is_new_year();
    for_each_material([&](int16_t f, int16_t i, const Material& m) {
        value += static_cast<float>(m.stock) * m.average_unit_cost;
        const double w = static_cast<double>(average_monthly_consumption(f, i)) * m.average_unit_cost;
        // A list price of 0 has no ratio and would divide by zero.
        if (m.list_price != 0) weighted += m.average_unit_cost / m.list_price * w;
        weights += w;
        summary.unsupplied_this_month += unsupplied_this_month[f][i];
        summary.unsupplied_last_month += unsupplied_last_month[f][i];
        summary.unsupplied_year += new_year ? unsupplied_last_year[f][i] : unsupplied_this_year[f][i];
    });
    summary.raw_material_value = static_cast<int32_t>(value);
    // With no consumption or no cost anywhere there is nothing to weigh, and the index is given as
    // 0.
    summary.cost_index = weights == 0 ? 0.0 : weighted / weights;
    return summary;
}

PurchasingModel::PurchasingForecast PurchasingModel::purchasing_forecast(int16_t days) const {
    PurchasingForecast table;
    const size_t materials = static_cast<size_t>(material_count());
    // One total per material in the order for_each_material visits them; both passes below find
    // their entry by counting visits in n.
    table.needed.assign(materials, 0);
    for (int16_t pf = 0; pf < m_marketing.family_count(); ++pf) {
        for (int16_t p = 0; p < m_marketing.product_count(pf); ++p) {
            PurchasingForecast::ProductRow row;
            row.code = m_marketing.product_code(pf, p);
            // A withdrawn product still gets its row, with its code but without needs, and adds
            // nothing to the totals.
            if (!m_marketing.is_product_withdrawn(pf, p)) {
                // The fraction of the net demand is dropped before multiplying, so the needs are
                // for whole products.
                row.forecast = static_cast<int32_t>(m_marketing.net_demand(pf, p, days));
                size_t n = 0;
                for_each_material([&](int16_t f, int16_t i, const Material&) {
                    const int32_t need = m_production.material_units_in_product(pf, p, f, i) * row.forecast;
                    row.need.push_back(need);
                    table.needed[n++] += need;
                });
            }
            table.products.push_back(std::move(row));
        }
    }
    size_t n = 0;
    for_each_material([&](int16_t f, int16_t i, const Material& m) {
        table.in_order.push_back(on_order[f][i]);
        table.inventory.push_back(m.stock);
        table.wip.push_back(m.units_in_wip);
        // With 100 needed, 30 on order, 40 in stock and 10 in work, 20 are left to order. If the
        // stock were 80 the sum would be -20, and 0 is shown.
        table.to_order.push_back(std::max(0, table.needed[n] - on_order[f][i] - (m.stock + m.units_in_wip)));
        ++n;
    });
    return table;
}
