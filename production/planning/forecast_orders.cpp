/*
 * Turns Marketing's edited forecast into quantities per planning period, places orders from them,
 * and keeps stocked common parts supplied. update_planned_stock nets the first month against
 * stock, spread_forecast divides the months over the end products' forecast buckets, and
 * create_forecast_orders orders the bucket of the current period; apply_forecast_edit runs them in
 * that order. check_reorder_points works apart from the forecast, using get_internal_supply to
 * count what is on its way. cancel_stock_replenishment takes a product's replenishment work orders
 * away and has the waiting consumers make the part within their own work orders.
 */
#include "production/planning/forecast_orders.h"

#include <algorithm>

#include "production/list_lookup.h"
#include "production/planning/planning_links.h"
#include "production/production_model.h"
#include "production/transport.h"

namespace {

// Six months of four weekly periods, the longest horizon spread_forecast handles.
constexpr int16_t forecast_buckets = 24;

int16_t periods_per_month(int16_t period) {
    switch (period) {
    case 7: return 4;
    case 14: return 2;
    case 30: return 1;
    default: return 0;
    }
}

}  // namespace

void spread_forecast(ProductionModel& model, bool raise) {
    MarketingLink& marketing = model.marketing();
    if (marketing.link_mode() != LINK_FORECAST) return;
    if (raise) {
        marketing.compute_forecast();
        marketing.copy_forecast();
        update_planned_stock(model);
    }
    // A horizon of 3 months in periods of 14 days gives 6 buckets. An unlisted period gives 0 and
    // ends here.
    const int32_t n = std::min<int32_t>(model.forecast_horizon * periods_per_month(model.forecast_period), forecast_buckets);
    if (n <= 0) return;
    const int16_t months = static_cast<int16_t>(std::clamp<int32_t>(model.forecast_horizon, 0, 6));
    for (int16_t index = 0; index < model.product_list.count(); ++index) {
        RProduct* product = model.product_list.Get(index);
        if (product->product_class != PRODUCT_END) continue;
        int16_t f = -1, p = index;
        model.get_market_product(index, f, p);
        // A family still negative after the lookup means there is no market product to take a
        // forecast from.
        if (f < 0) continue;
        int16_t s = 0;
        for (int16_t i = 0; i < months; ++i) s = static_cast<int16_t>(s + marketing.edited_forecast(f, p, i));
        const int16_t share = static_cast<int16_t>(s / n);
        // With raise set, a bucket that already holds more than the share keeps it.
        for (int32_t b = 0; b + 1 < n; ++b)
            if (!raise || product->forecast[b] < share) product->forecast[b] = share;
        // The last bucket takes what whole division leaves over: 100 over 8 buckets gives seven of
        // 12 and one of 16.
        product->forecast[n - 1] = static_cast<int16_t>(s - (n - 1) * share);
    }
}

void create_forecast_orders(ProductionModel& model) {
    MarketingLink& marketing = model.marketing();
    if (marketing.link_mode() != LINK_FORECAST) return;
    ShellClock& clock = model.clock();
    int32_t bucket = 0;
    switch (model.forecast_period) {
    case 7:
        if (!clock.is_new_week() && model.week_of_month < 5) return;
        // A new month skips the renewed spread and uses the buckets as they stand.
        if (!clock.is_new_month()) spread_forecast(model, true);
        bucket = model.week_of_month - 1;
        break;
    case 14:
        if (!clock.is_new_week() || (model.week_of_month != 1 && model.week_of_month != 3)) return;
        if (!clock.is_new_month()) spread_forecast(model, true);
        // Weeks 1 and 3 give buckets 0 and 1.
        bucket = (model.week_of_month - 1) / 2;
        break;
    case 30:
        if (!clock.is_new_month()) return;
        bucket = 0;
        break;
    default: return;
    }
    if (bucket < 0 || bucket >= forecast_buckets) return;
    for (int16_t index = 0; index < model.product_list.count(); ++index) {
        const RProduct* product = model.product_list.Get(index);
        if (product->product_class != PRODUCT_END) continue;
        int16_t f = -1, p = index;
        model.get_market_product(index, f, p);
        if (f < 0 || marketing.is_product_withdrawn(f, p)) continue;
        model.add_order(f, p, product->forecast[bucket], ORDER_FORECAST, WO_CLASS_PRODUCT,
                        marketing.get_quoted_lead_time(f, p));
    }
}

void update_planned_stock(ProductionModel& model) {
    MarketingLink& marketing = model.marketing();
    for (int16_t f = 0; f < marketing.family_count(); ++f)
        for (int16_t p = 0; p < marketing.product_count(f); ++p) {
            // A forecast of 100 with 30 in stock, 20 in process, 10 safety stock and 5 in backlog
            // leaves 65 to plan. A surplus becomes 0, not a negative forecast.
            int32_t v = marketing.edited_forecast(f, p, 0) - marketing.stock(f, p) -
                        model.get_quantity_in_process(f, p) + marketing.safety_stock(f, p) +
                        marketing.backlog_units(f, p);
            marketing.set_edited_forecast_first(f, p, static_cast<int16_t>(v < 0 ? 0 : v));
        }
}

void apply_forecast_edit(ProductionModel& model) {
    update_planned_stock(model);
    if (model.marketing().link_mode() == LINK_FORECAST)
        if (ProductionDisplay* display = model.display()) display->not_implemented("dlg_forecast_policy");
    // Without raise the buckets follow the edit downwards as well as upwards.
    spread_forecast(model, false);
    model.previous_forecast_date = model.forecast_date;
    create_forecast_orders(model);
    model.create_work_orders(1);
}

void edit_forecast(ProductionModel& model) {
    if (model.marketing().dlg_forecast(1)) spread_forecast(model, false);
}

uint16_t get_internal_supply(ProductionModel& model, int16_t product) {
    uint16_t sum = 0;
    for (int16_t w = 0; w < model.work_order_list.count(); ++w) {
        const RWork_Order& wo = *model.work_order_list.Get(w);
        if (wo.item_class == WO_CLASS_PRODUCT && wo.item == product)
            sum = static_cast<uint16_t>(sum + waiting_at_last_job(model, wo));
    }
    for (int16_t i = 0; i < model.orders.count(); ++i) {
        const ProductionOrder& o = *model.orders.Get(i);
        // Orders already tied to a work order are left out, so that they do not count beside the
        // work orders added up above.
        if (!o.assigned && !o.work_order && o.item_class == WO_CLASS_PRODUCT && o.market == -1 && o.item == product)
            sum = static_cast<uint16_t>(sum + o.quantity);
    }
    return sum;
}

bool check_reorder_points(ProductionModel& model) {
    bool ordered = false;
    for (int16_t index = 0; index < model.product_list.count(); ++index) {
        const RProduct* product = model.product_list.Get(index);
        if (product->product_class != PRODUCT_COMMON_PART || !product->stocked || product->bought) continue;
        const uint16_t have = static_cast<uint16_t>(model.product_stock(*product) + get_internal_supply(model, index));
        // The level is signed: a negative one never orders.
        if (static_cast<int32_t>(have) >= static_cast<int32_t>(product->order_level)) continue;
        // Orders up to the maximum: with 35 at hand and on the way and a maximum of 100, 65 are
        // ordered. Quantities that do not fit add_order's 16 bits are skipped.
        const int32_t quantity = product->max_level - static_cast<int32_t>(have);
        if (quantity <= 0 || quantity > INT16_MAX) continue;
        int16_t f = -1, p = index;
        model.get_market_product(index, f, p);
        model.add_order(f, p, static_cast<int16_t>(quantity), ORDER_REPLENISHMENT, WO_CLASS_PRODUCT, 7);
        ordered = true;
    }
    return ordered;
}

void cancel_stock_replenishment(ProductionModel& model, int16_t product) {
    for (int16_t w = static_cast<int16_t>(model.work_order_list.count() - 1); w >= 0; --w) {
        // A removal may shorten the list by more than one, so the index is checked again.
        if (w >= model.work_order_list.count()) continue;
        RWork_Order* wo = model.work_order_list.Get(w);
        if (work_order_type(*wo) == ORDER_REPLENISHMENT && wo->item_class == WO_CLASS_PRODUCT && wo->item == product)
            model.remove_work_order(wo);
    }
    NamedListOf<RTransport_Job>& jobs = model.transport().jobs;
    // The count is taken first so that transports appended during the walk are not visited too.
    const int16_t count = jobs.count();
    for (int16_t i = 0; i < count && i < jobs.count(); ++i) {
        RTransport_Job* t = jobs.Get(i);
        // Picked are deliveries of this product to a job's store that belong to a consuming work
        // order but have no source work order yet.
        if (t->destination_kind != DEST_JOB_STORE || t->item_kind != ITEM_PRODUCT || t->item_index != product ||
            t->source_wo || !t->destination_wo)
            continue;
        RWork_Order& wo = *t->destination_wo;
        const RJob* consumer = item_or_null(model.job_list, t->destination_index);
        if (!consumer) continue;
        // The consumer's own walk offsets, from where its waiting record stands.
        int16_t x = 0, y = 0;
        if (model.position_tracking) {
            x = static_cast<int16_t>(t->destination_x - route_col_x(consumer->column));
            y = static_cast<int16_t>(t->destination_y - route_row_y(consumer->row));
        }
        // Finds where the first matching input sits on the consumer's route; without a recorded
        // position, column and row stay 0.
        int32_t column = 0, row = 0;
        for (int16_t n = 0; n < consumer->inputs.count(); ++n) {
            const RInp* in = consumer->inputs.Get(n);
            if (in->kind != ITEM_PRODUCT || in->index != product) continue;
            const RInp_Pos* place = item_or_null(consumer->input_positions, n);
            column = place ? place->column : 0;
            row = place ? place->row : 0;
            break;
        }
        // The consuming work order becomes its own supplier: the part is now made inside it, and
        // add_into_system enters the transport's quantity there.
        t->source_wo = &wo;
        if (model.position_tracking) {
            t->source_x = static_cast<int16_t>(x + route_col_x(column - 1));
            t->source_y = static_cast<int16_t>(y + route_row_y(row));
        }
        // Without position tracking x and y are 0, so the place is the input's own column and row.
        add_into_system(model, wo, WO_CLASS_PRODUCT, product, t->quantity, static_cast<int16_t>(x + route_col_x(column)),
                        static_cast<int16_t>(y + route_row_y(row)));
    }
}
