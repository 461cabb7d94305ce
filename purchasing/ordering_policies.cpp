// The two ordering policies: purchase to stock, a reorder point on each material's order and
// max levels, and MRP, which keeps the stock projected over the supplier's horizon above the
// safety stock, from a requirement list built out of Production's dated needs.
#include "core/calendar.h"
#include "purchasing/material_need.h"
#include "purchasing/purchasing_model.h"

namespace {

// Working days from today to the order's sending: the supplier's QLT, or that plus the days
// the trainee sends ahead of it.
int16_t mrp_lead_days(const PurchasingModel& model, int16_t qlt) {
    // With a QLT of 5 and days_before_qlt of 2 this gives 5 or 7 days; a setting other than 1
    // selects the sum.
    return model.according_to_qlt == 1 ? qlt : static_cast<int16_t>(model.days_before_qlt + qlt);
}

}  // namespace

// The material's own qlt is the fallback when its current supplier index is out of range.
int16_t PurchasingModel::supplier_qlt(const Material& material) const {
    const SupplierInfo* s = current_supplier_of(material);
    return s ? s->qlt : material.qlt;
}

void PurchasingModel::do_ordering_policy() {
    if (policy == POLICY_MRP)
        order_by_mrp();
    else
        order_to_stock();
}

void PurchasingModel::order_to_stock() {
    // Cleared first, so a material that needs no order today shows 0.
    clear_today(DAILY_ORDERED_TO_STOCK);
    for_each_material([&](int16_t f, int16_t m, Material& material) {
        // Units on order count as if in stock, or the same shortfall would be ordered again each
        // day. With order level 100, max level 300, 60 in stock and 40 on order, the position of
        // 100 equals the level and 200 are ordered.
        const int32_t position = material.stock + on_order[f][m];
        if (material.order_level < position) return;
        const auto q = static_cast<int16_t>(material.max_level - position);
        if (q <= 0) return;
        place_rm_order(f, m, q);
        if (int16_t* ordered = today_value(material, DAILY_ORDERED_TO_STOCK)) *ordered = q;
        draw_material_part(BOX_PART_ON_ORDER, f, m);
    });
}

void PurchasingModel::order_by_mrp() {
    for_each_material([&](int16_t f, int16_t m, Material& material) {
        const int16_t within = mrp_requirements_within(f, m, mrp_lead_days(*this, supplier_qlt(material)));
        // Issued units are added back because the needs they met stay in the list until the next
        // rebuild. Stock 50, on order 20, issued 10 and needs of 60 leave 20; with a safety stock
        // of 30 the shortfall is 10, raised to 25 if that is the minimum.
        const auto projected =
            static_cast<int16_t>(material.stock + on_order[f][m] + issued_since_build[f][m] - within);
        if (projected >= safety_stock[f][m]) return;
        auto q = static_cast<int16_t>(safety_stock[f][m] - projected);
        if (q <= 0) return;
        if (q < minimum_to_order) q = minimum_to_order;
        place_rm_order(f, m, q);
        draw_material_part(BOX_PART_ON_ORDER, f, m);
    });
}

int16_t PurchasingModel::mrp_requirements_within(int16_t family, int16_t material, int16_t days) const {
    const SimTime limit = m_clock.add_working_days(m_clock.now(), days);
    int16_t sum = 0;
    for (int16_t i = 0; i < requirements.count(); ++i) {
        const MRPRequirement* r = requirements.Get(i);
        // compare_dates gives 2 when the first date is the later one, so a need on the limit date
        // still counts.
        if (r->family == family && r->material == material && compare_dates(r->need_date, limit) != 2)
            sum = static_cast<int16_t>(sum + r->quantity);
    }
    return sum;
}

int16_t PurchasingModel::mrp_requirements_total(int16_t family, int16_t material) const {
    int16_t sum = 0;
    for (int16_t i = 0; i < requirements.count(); ++i) {
        const MRPRequirement* r = requirements.Get(i);
        if (r->family == family && r->material == material) sum = static_cast<int16_t>(sum + r->quantity);
    }
    return sum;
}

void PurchasingModel::build_mrp_requirements() {
    if (policy != POLICY_MRP) return;
    requirements.RemoveAll();
    MaterialNeedList needs;
    m_production.plan_material_requirements(needs);
    // Need times are minute-counter values, which grow by the working hours of a day.
    const int32_t minutes_per_day = static_cast<int32_t>(m_clock.working_hours_per_day()) * 60;
    SimTime today = m_clock.now();
    today.hour = 8;
    today.minute = 0;
    for (int16_t i = 0; i < needs.count(); ++i) {
        const MaterialNeed* need = needs.Get(i);
        const Material* material = material_at(need->family, need->material);
        if (!material) continue;
        const int32_t t = need->need_time - m_clock.minute_counter();
        int16_t need_days = 0;
        int16_t release_days = 0;
        // A need already due keeps 0 for both and is dated today. With an 8-hour day of 480
        // minutes, a need 2000 minutes ahead falls 2000 / 480 = 4 days out; a lead of 3 releases
        // it after 1 day, while a lead of 6 would give -2 and becomes 0.
        if (t >= 1 && minutes_per_day > 0) {
            need_days = static_cast<int16_t>(t / minutes_per_day);
            release_days = static_cast<int16_t>(need_days - mrp_lead_days(*this, supplier_qlt(*material)));
            if (release_days < 0) release_days = 0;
        }
        auto* requirement = new MRPRequirement;
        requirement->family = need->family;
        requirement->material = need->material;
        requirement->quantity = need->quantity;
        requirement->release_date = m_clock.add_working_days(today, release_days);
        requirement->need_date = m_clock.add_working_days(today, need_days);
        requirements.Append(requirement);
    }
    needs.RemoveAll();
    // The new list covers the needs from now on, so issues made before it must no longer be added
    // back in order_by_mrp.
    for (auto& row : issued_since_build)
        for (int16_t& units : row) units = 0;
}

void PurchasingModel::update_mrp_red_flags() {
    if (policy != POLICY_MRP) return;
    for_each_material([&](int16_t f, int16_t m, Material&) { update_mrp_red_flag(f, m); });
}

void PurchasingModel::update_mrp_red_flag(int16_t family, int16_t material) {
    const Material* m = material_at(family, material);
    if (policy != POLICY_MRP || !m) return;
    const int16_t before = mrp_red_flag[family][material];
    const int16_t look_ahead = red_line_time[family][material];
    int16_t flag = 0;
    // A red line time of 0 turns the flag off, whatever the stock.
    if (look_ahead != 0) {
        int16_t needed = mrp_requirements_within(family, material, look_ahead);
        if (needed < 0) needed = 0;
        // Stock alone is compared, without units on order: 30 in stock against 40 needed raises
        // the flag even if a delivery is under way.
        flag = (m->stock < needed || m->stock < m->red_line_level) ? 1 : 0;
    }
    mrp_red_flag[family][material] = flag;
    if (flag != before) draw_material_part(BOX_PART_MRP_FLAG, family, material);
}
