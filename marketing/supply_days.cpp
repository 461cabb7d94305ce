// Each product's supply-days table: the units due to ship on each coming working day, index 0
// being today and everything already overdue.
#include <algorithm>

#include "core/calendar.h"
#include "marketing/marketing_boxes.h"
#include "marketing/marketing_model.h"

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
                    if (contract.line_of(f, pi) < 0) continue;
                    length = std::max(length, get_contract_lead_time(c, k));
                    if (contract.kind == CONTRACT_BLANKET) length = std::max(length, contract.draw_lead_days);
                }
            }
            for (int16_t i = 0; i < open_orders.count(); ++i) {
                const MrkOpenOrder* o = open_orders.Get(i);
                if (o->family == f && o->product == pi) length = std::max(length, o->lead_time);
            }
            for (const MrkLoadedDelivery& d : loaded_deliveries) {
                for (int16_t l = 0; l < d.line_count; ++l) {
                    if (d.lines[l].family != f || d.lines[l].product != pi) continue;
                    const int32_t ahead = m_clock.working_days_until(d.due_date, m_clock.now()) + 1;
                    length = static_cast<int16_t>(std::max<int32_t>(length, ahead));
                }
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
    for (const MrkLoadedDelivery& d : loaded_deliveries) {
        const int16_t index =
            d.days_late > 0 ? 0 : static_cast<int16_t>(m_clock.working_days_until(d.due_date, now) - 1);
        for (int16_t l = 0; l < d.line_count; ++l) {
            MrkProduct& p = product(d.lines[l].family, d.lines[l].product);
            if (index < 0 || index >= p.supply_days_length) {
                marketing_error_box("contract index overflow in supply days table while reset");
                continue;
            }
            p.supply_days[static_cast<size_t>(index)] =
                static_cast<int16_t>(p.supply_days[static_cast<size_t>(index)] + d.lines[l].units);
        }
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
