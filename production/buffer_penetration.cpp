// How far each product work order has eaten into its stock buffer: the stock the work order
// must restore, less what earlier work orders of the same item bring, against the item's
// order level. The BUFFER dispatch rule and the master schedule read it.
#include "production/list_lookup.h"
#include "production/production_model.h"

namespace {

// Scratch values of a work order: whether its penetration counts, and the item it counts for
// (a Marketing pair, (-1, product) for an item Marketing does not sell, (-2, product) for a
// stocked common part).
int16_t& counts(RWork_Order& wo) { return wo.buffer_scratch[0]; }
int16_t& market_of(RWork_Order& wo) { return wo.buffer_scratch[1]; }
int16_t& item_of(RWork_Order& wo) { return wo.buffer_scratch[2]; }

constexpr int16_t kStockedPart = -2;

}  // namespace

void ProductionModel::compute_buffer_penetration() {
    const bool to_stock = m_marketing.link_mode() == LINK_MAKE_TO_STOCK;
    for (int16_t w = 0; w < work_order_list.count(); ++w) {
        RWork_Order& wo = *work_order_list.Get(w);
        if (wo.item_class != WO_CLASS_PRODUCT) continue;
        if (market_of(wo) < 0) get_market_product(wo.item, market_of(wo), item_of(wo));
        if (to_stock) {
            counts(wo) = 0;
            continue;
        }
        if (market_of(wo) >= 0) continue;
        const RProduct* p = item_or_null(product_list, wo.item);
        if (p && p->product_class == PRODUCT_COMMON_PART && p->stocked && !p->bought) {
            market_of(wo) = kStockedPart;
            item_of(wo) = wo.item;
            counts(wo) = 0;
        }
    }

    for (int16_t w = 0; w < work_order_list.count(); ++w) {
        RWork_Order& wo = *work_order_list.Get(w);
        if (wo.item_class != WO_CLASS_PRODUCT || counts(wo) != 0 || market_of(wo) == -1) continue;
        int32_t earlier = 0;
        for (int16_t v = 0; v < work_order_list.count(); ++v) {
            RWork_Order& other = *work_order_list.Get(v);
            if (v == w || other.item_class != WO_CLASS_PRODUCT) continue;
            if (market_of(other) == market_of(wo) && item_of(other) == item_of(wo) && other.start <= wo.start)
                earlier += other.quantity;
        }
        int32_t have = 0;
        int32_t level = 0;
        if (market_of(wo) == kStockedPart) {
            const RProduct* part = item_or_null(product_list, item_of(wo));
            if (!part) continue;
            have = product_stock(*part) + earlier;
            level = part->order_level;
        } else {
            have = m_marketing.stock(market_of(wo), item_of(wo)) + earlier -
                   m_marketing.backlog_units(market_of(wo), item_of(wo));
            level = m_marketing.order_level(market_of(wo), item_of(wo));
        }
        // Without a level there is no buffer to penetrate.
        wo.buffer_penetration = static_cast<int16_t>(level <= 0 ? 0 : 100 - have * 100 / level);
    }
}
