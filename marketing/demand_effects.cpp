// The levers behind every order rate: the scenario's named demand tables turning a change of
// price or quoted lead time, or a delivery-performance measure, into a change of demand; the
// month's seasonality and events; the expected client orders over a window; and the
// priorities offered to planning.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/calendar.h"
#include "core/fatal.h"
#include "marketing/marketing_boxes.h"
#include "marketing/marketing_model.h"

namespace {

// The name must match exactly. No return follows fatal_error, so the function relies on that call
// not coming back.
const MrkDemandTable& find_table(const MarketingModel& model, const char* name) {
    for (int16_t t = 0; t < model.demand_table_count; ++t)
        if (std::strcmp(model.demand_tables[t].name, name) == 0) return model.demand_tables[t];
    char text[96];
    std::snprintf(text, sizeof text, "Demand table %s not found - press ENTER to exit", name);
    fatal_error(text);
}

// The change of demand a table gives for a move from the reference r to the value b, relative
// to the one it gave at a; 1 when nothing changes or the old change left no demand.
float demand_ratio(const MarketingModel& model, const char* table, float r, int16_t a, int16_t b) {
    if (a == b) return 1.0f;
    // Tables are looked up by percent away from the reference. With r 100, a move from 110 to 120
    // looks up 10 and 20; if these give -20 and -40, c is 0.8 and the result is 0.6 / 0.8 = 0.75.
    // Dividing by c takes out the old value's effect, which the caller's rate already contains.
    const float c = (model.get_demand(table, (static_cast<float>(a) - r) / r * 100.0f) + 100.0f) / 100.0f;
    if (c == 0.0f) return 1.0f;
    return (model.get_demand(table, (static_cast<float>(b) - r) / r * 100.0f) + 100.0f) / 100.0f / c;
}

}  // namespace

// Returns a change in percent, interpolated linearly between points and held flat outside them.
// With points (0, 0) and (10, -20), an x of 5 gives -10 and an x of 50 gives -20. A table without
// points means no change.
float MarketingModel::get_demand(const char* name, float x) const {
    const MrkDemandTable& t = find_table(*this, name);
    if (t.point_count < 1) return 0.0f;
    const int16_t last = static_cast<int16_t>(t.point_count - 1);
    // NaN compares false with everything and would slip past both limits and the loop. It arises
    // when the reference and the value are both 0, as 0 / 0.
    if (std::isnan(x) || x < t.x_values[0]) return t.y_values[0];
    if (x >= t.x_values[last]) return t.y_values[last];
    // Here x is at or above the first point and below the last, so some neighbouring pair encloses
    // it. The two x values of that pair differ, so the division has a non-zero divisor.
    for (int16_t j = 0; j < last; ++j) {
        if (t.x_values[j] <= x && x < t.x_values[j + 1])
            return t.y_values[j] +
                   (t.y_values[j + 1] - t.y_values[j]) * (x - t.x_values[j]) / (t.x_values[j + 1] - t.x_values[j]);
    }
    marketing_error_box("bug in 'get_demand'");
    return -99.0f;
}

// Changes the rate in place by the percentage of a single point, without interpolation: a rate of
// 200 and a y of -10 give 180. The table named DDP uses the point at or below x, other tables the
// first point at or above it. With points at 0, 50 and 100, an x of 60 takes the value at 50 for
// DDP and the value at 100 otherwise. A table without points leaves the rate alone.
void MarketingModel::get_ddp_factor(const char* name, float x, float& rate) const {
    const MrkDemandTable& t = find_table(*this, name);
    if (t.point_count < 1) return;
    const int16_t last = static_cast<int16_t>(t.point_count - 1);
    float y = t.y_values[last];
    if (std::strcmp(name, "DDP") == 0) {
        // Below the first point the best delivery performance keeps the first point's change.
        if (x < t.x_values[0]) y = t.y_values[0];
        for (int16_t j = 0; j < last; ++j) {
            if (t.x_values[j] <= x && x < t.x_values[j + 1]) {
                y = t.y_values[j];
                break;
            }
        }
    } else {
        bool found = false;
        // A floor below the expected measures, so that the first point also covers the values
        // beneath it.
        float previous = -32000.0f;
        for (int16_t j = 0; j <= last && !found; ++j) {
            if (previous <= x && x <= t.x_values[j]) {
                y = t.y_values[j];
                found = true;
            }
            previous = t.x_values[j];
        }
        // Above the last point y still holds the last point's change from its initial value, and
        // that is what gets applied after the beep.
        if (!found) beep(1000, 100);
    }
    rate = rate + rate * y / 100.0f;
}

// old_price must be the price that the current rates already reflect, because the ratio is
// relative to it. Order rate, fixed demand and campaign factor are scaled by the same ratio to
// stay in step.
void MarketingModel::apply_price_change(int16_t family, int16_t product_index, int16_t old_price, int16_t new_price) {
    const float r = static_cast<float>(product(family, product_index).ref_price);
    const float d = demand_ratio(*this, "PRICE", r, old_price, new_price);
    if (d == 1.0f) return;
    product(family, product_index).order_rate *= d;
    fixed_demand[family][product_index] *= d;
    scale_campaign_factor(family, product_index, d);
}

void MarketingModel::apply_qlt_change(int16_t family, int16_t product_index, int16_t old_qlt, int16_t new_qlt) {
    // The reference is a divisor in demand_ratio, so a reference of 0 days counts as 1; a quoted
    // time of 5 is then looked up at 400 percent.
    const int16_t ref = product(family, product_index).ref_qlt;
    const float d = demand_ratio(*this, "QLT", static_cast<float>(ref == 0 ? 1 : ref), old_qlt, new_qlt);
    if (d == 1.0f) return;
    product(family, product_index).order_rate *= d;
    fixed_demand[family][product_index] *= d;
    scale_campaign_factor(family, product_index, d);
}

void MarketingModel::apply_ddp_to_rates(int16_t family, int16_t product_index) {
    MrkProduct& p = product(family, product_index);
    // Starting from 1, the first call turns the percentage into a plain multiplier, 5 percent
    // becoming 1.05, which is the form the campaign factor takes. The other two calls apply the
    // same percentage directly to the rates.
    float factor = 1.0f;
    get_ddp_factor("DDP", p.ddp_measure, factor);
    get_ddp_factor("DDP", p.ddp_measure, p.order_rate);
    scale_campaign_factor(family, product_index, factor);
    get_ddp_factor("DDP", p.ddp_measure, fixed_demand[family][product_index]);
}

// The factors multiply the rate that is already there, so each call compounds on the previous ones
// and a second call in the same month would apply them twice. Seasonality is a percentage, 120
// meaning 1.2, while an event's factor multiplies as it stands. Only the event is passed on to the
// campaign factor.
void MarketingModel::apply_monthly_demand_factors() {
    const SimTime now = m_clock.now();
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct& p) {
        p.order_rate *= families[f].seasonality[now.month - 1] / 100.0f;
        for (int16_t e = 0; e < event_count; ++e) {
            const MrkEvent& event = events[e];
            if (event.family != f || event.product != pi || event.year != now.year || event.month != now.month)
                continue;
            p.order_rate *= event.factor;
            scale_campaign_factor(f, pi, event.factor);
        }
        draw_cell(f, pi, CELL_DEMAND);
    });
}

// Multiplies the seasonal factors from index 0 through n inclusive, starting over after twelve.
// Factors of 110 and 90 give 0.99 for n = 1, and a negative n gives 1.
float MarketingModel::get_seasonality_product(int16_t family, int16_t n) const {
    float product_of = 1.0f;
    for (int32_t i = 0; i <= n; ++i) product_of *= families[family].seasonality[i % 12] / 100.0f;
    return product_of;
}

float MarketingModel::get_expected_orders(int16_t family, int16_t product_index, int16_t days) const {
    const MrkProduct& p = product(family, product_index);
    const int16_t w = m_clock.working_days_per_month();
    if (w < 1) return 0.0f;
    // Making to order without planned contract days, the quoted lead time is taken off the window:
    // 30 days with a qlt of 10 leave 20, and a window no longer than the qlt leaves 0.
    int16_t e = days;
    if (link_mode == MODE_MAKE_TO_ORDER && planned_contract_days == 0)
        e = days > p.qlt ? static_cast<int16_t>(days - p.qlt) : 0;
    // The smoothed demand is per month: 440 units over 22 working days are 20 a day, or 400 for an
    // e of 20.
    const float base = static_cast<float>(p.smoothed_demand) / static_cast<float>(w) * static_cast<float>(e);
    const float daily = e > 0 ? base / static_cast<float>(e) : 0.0f;
    const int16_t months = static_cast<int16_t>(days / w);
    float result = base;
    if (months > 0) {
        // Month by month through the coming seasons, the lead time's first days left out.
        const int16_t first_month = static_cast<int16_t>(m_clock.now().month - 1);
        const float c0 = get_seasonality_product(family, static_cast<int16_t>(m_clock.months_passed() - 2));
        float t = c0;
        int16_t lead = p.qlt;
        result = 0;
        for (int16_t i = 0; i < months; ++i) {
            // The lead time is used up month by month. With w 22 and a lead of 30 the first month
            // counts 0 days and leaves 8, the second counts 14 and leaves 0.
            const int16_t v = static_cast<int16_t>(std::max(0, w - lead));
            lead = static_cast<int16_t>(std::max(0, lead - w));
            const float a = t * families[family].seasonality[(first_month + i) % 12] / 100.0f;
            // Each month is weighted by the mean of its starting and ending seasonal level
            // relative to c0. With t and c0 at 1 and a seasonality of 120, a is 1.2 and the weight
            // 1.1, so 14 days at 20 units add 308.
            result += static_cast<float>(v) * daily * ((t + a) / 2.0f / c0);
            t = a;
        }
    }
    // An open export market orders the product too.
    if (exp_line_active(family, product_index))
        result += static_cast<float>(get_export_expected_orders(family, product_index, e));
    return result;
}

// Made to order, a product flagged mto_red gives one entry for each of its open orders. Otherwise
// there is at most one entry, for the shortage of a product in the red state. An empty list means
// there is nothing to offer.
std::vector<MarketingModel::PriorityEntry> MarketingModel::get_priorities(int16_t family, int16_t product_index) const {
    if (family < 0 || product_index < 0) fatal_error("invalid priority params - press ENTER");
    const MrkProduct& p = product(family, product_index);
    std::vector<PriorityEntry> entries;
    if (link_mode == MODE_MAKE_TO_ORDER) {
        if (!p.mto_red) return entries;
        const SimTime today = m_clock.now();
        for (int16_t i = 0; i < open_orders.count(); ++i) {
            const MrkOpenOrder* o = open_orders.Get(i);
            if (o->family != family || o->product != product_index) continue;
            float priority = 100000.0f;
            // A red time below 1 cannot serve as the divisor, and the order then keeps the
            // priority of 100000. Otherwise 5 days against a red time of 10 give 0.5.
            if (p.mto_red_time >= 1) {
                const int32_t days = compare_dates(o->due_date, today) == 0
                                         ? -m_clock.working_days_until(today, o->due_date)
                                         : m_clock.working_days_until(o->due_date, today);
                priority = static_cast<float>(days) / static_cast<float>(p.mto_red_time);
            }
            entries.push_back({o->units, priority});
        }
        return entries;
    }
    // With a red level of 100, a stock of 30 and 50 units ordered, the entry asks for 70 units at
    // priority (30 - 50) / 100 = -0.2. Testing for a positive red level also protects the
    // division.
    if (p.red_level > 0 && p.colour_state == STATE_RED)
        entries.push_back({static_cast<int16_t>(p.red_level - p.stock),
                           static_cast<float>(p.stock - p.num_units_ordered) / static_cast<float>(p.red_level)});
    return entries;
}
