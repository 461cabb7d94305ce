// Each product's supply-days table: the units due to ship on each coming working day, index 0
// being today and everything already overdue.
#include <algorithm>

#include "core/calendar.h"
#include "marketing/marketing_boxes.h"
#include "marketing/marketing_model.h"

namespace {

// The contract's lead time: the largest quoted lead time of its lines' products.
int16_t contract_lead_time(const MarketingModel& model, const MrkContract& contract) {
    int16_t lead = 0;
    for (int16_t l = 0; l < contract.line_count; ++l)
        lead = std::max(lead, model.product(contract.lines[l].family, contract.lines[l].product).qlt);
    return lead;
}

}  // namespace

void MarketingModel::create_supply_days_table() {
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) {
            MrkProduct& p = product(f, pi);
            int16_t length = std::max<int16_t>(1, p.qlt);
            if (link_mode == MODE_MAKE_TO_ORDER) length = std::max(length, p.mto_red_time);
            for (int16_t c = 0; c < customer_count; ++c) {
                for (int16_t k = 0; k < customers[c].contract_count; ++k) {
                    if (!is_contract_active(c, k)) continue;
                    const MrkContract& contract = customers[c].contracts[k];
                    bool has_line = false;
                    for (int16_t l = 0; l < contract.line_count; ++l)
                        has_line |= contract.lines[l].family == f && contract.lines[l].product == pi;
                    if (!has_line) continue;
                    length = std::max(length, contract_lead_time(*this, contract));
                    if (contract.kind == CONTRACT_BLANKET) length = std::max(length, contract.draw_lead_days);
                }
            }
            for (int16_t i = 0; i < open_orders.count(); ++i) {
                const MrkOpenOrder* o = open_orders.Get(i);
                if (o->family == f && o->product == pi) length = std::max(length, o->lead_time);
            }
            p.supply_days.assign(static_cast<size_t>(length), 0);
            p.supply_days_length = length;
        }
    }
    SimTime now = m_clock.now();
    for (int16_t i = 0; i < open_orders.count(); ++i) {
        const MrkOpenOrder* o = open_orders.Get(i);
        MrkProduct& p = product(o->family, o->product);
        int16_t index = 0;
        if (o->days_late <= 0) {
            SimTime due = m_clock.add_working_days(o->ordered, static_cast<int16_t>(o->lead_time - 1));
            index = m_clock.working_days_until(due, now);
        }
        if (index < 0 || index >= p.supply_days_length) {
            marketing_error_box("open index overflow in supply days table while reset");
            continue;
        }
        p.supply_days[static_cast<size_t>(index)] = static_cast<int16_t>(p.supply_days[static_cast<size_t>(index)] + o->units);
    }
}

void MarketingModel::shift_supply_days() {
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t pi = 0; pi < families[f].product_count; ++pi) {
            MrkProduct& p = product(f, pi);
            if (p.supply_days_length <= 1) continue;
            std::vector<int16_t>& days = p.supply_days;
            days[0] = static_cast<int16_t>(days[0] + days[1]);
            for (size_t k = 1; k + 1 < days.size(); ++k) days[k] = days[k + 1];
            days.back() = 0;
        }
    }
}
