// Each product's supply-days table: the units due to ship on each coming working day, index 0
// being today and everything already overdue.
#include <algorithm>

#include "core/calendar.h"
#include "marketing/marketing_boxes.h"
#include "marketing/marketing_model.h"

namespace {

// Whole working days from today to `date`, 0 once the date is reached. The rebuild runs at any
// minute of the day (a Run stops at 08:01), and counting from that minute would put every
// order one day further on than the day step booked it, past the end of a table sized to the
// lead time; an order whose date has just gone by is due now, as a late one is.
int32_t working_days_ahead(const MarketingClock& clock, SimTime date) {
    SimTime today = clock.now();
    today.hour = date.hour;
    today.minute = date.minute;
    if (compare_dates(date, today) != 2) return 0;
    return clock.working_days_until(date, today);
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
                    const int32_t ahead = working_days_ahead(m_clock, d.due_date) + 1;
                    length = static_cast<int16_t>(std::max<int32_t>(length, ahead));
                }
            }
            p.supply_days.assign(static_cast<size_t>(length), 0);
            p.supply_days_length = length;
        }
    }
    for (int16_t i = 0; i < open_orders.count(); ++i) {
        const MrkOpenOrder* o = open_orders.Get(i);
        MrkProduct& p = product(o->family, o->product);
        int32_t index = 0;
        if (o->days_late <= 0)
            index = working_days_ahead(m_clock, m_clock.add_working_days(o->ordered, static_cast<int16_t>(o->lead_time - 1)));
        if (index >= p.supply_days_length) {
            marketing_error_box("open index overflow in supply days table while reset");
            continue;
        }
        p.supply_days[static_cast<size_t>(index)] = static_cast<int16_t>(p.supply_days[static_cast<size_t>(index)] + o->units);
    }
    for (const MrkLoadedDelivery& d : loaded_deliveries) {
        // Loaded deliveries are booked the day before they fall due.
        const int32_t index = d.days_late > 0 ? 0 : std::max<int32_t>(0, working_days_ahead(m_clock, d.due_date) - 1);
        for (int16_t l = 0; l < d.line_count; ++l) {
            MrkProduct& p = product(d.lines[l].family, d.lines[l].product);
            if (index >= p.supply_days_length) {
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
