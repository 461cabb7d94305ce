/*
 * Turns a product's stored position into a scaled box and works out from it where the figures
 * stand, which product lies under a point and which colour a state gets. The hit test builds its
 * boxes with product_box_frame, so a change of size there moves the clickable area too. No state
 * is kept; results depend on the arguments and the scaling alone.
 */
#include "marketing/product_box_layout.h"

#include "core/scaling.h"
#include "marketing/marketing_links.h"
#include "marketing/marketing_model.h"

namespace {

constexpr int32_t kDesignWidth = 120;
constexpr int32_t kDesignHeight = 90;

enum : int32_t { kLime = 10, kRed = 12, kYellow = 14 };

}  // namespace

ProductBoxFrame product_box_frame(const MrkProduct& product, bool guided) {
    return {product.box_x, guided ? product.guided_box_y : product.box_y, scale_x(kDesignWidth),
            scale_y(kDesignHeight)};
}

// The offsets in pixels are not scaled, only the box is. For a box of 120 by 90 at 100, 200 the
// finished goods stand at 180, 274.
plat::Point box_value_place(const ProductBoxFrame& b, int16_t cell) {
    switch (cell) {
    case CELL_FINISHED_GOODS: return {b.x + b.w - 40, b.y + b.h - 16};
    case CELL_FIRM_ORDERS: return {b.x + b.w / 2 - 40, b.y + b.h - 16};
    case CELL_ON_TIME: return {b.x + b.w / 2 - 40, b.y + 2 * b.h / 3 - 16};
    case CELL_REPUTATION: return {b.x + b.w - 40, b.y + 2 * b.h / 3 - 16};
    // Lies above the top edge, so a click on this figure is outside the box.
    case CELL_DEMAND: return {b.x + b.w - 30, b.y - 14};
    case CELL_TRANSPORT: return {b.x + b.w - 40, b.y + b.h / 3 - 32};
    case CELL_EXPORT_ORDERS: return {b.x + b.w - 40, b.y + b.h / 3 - 16};
    default: return {b.x, b.y};
    }
}

// The same place as CELL_EXPORT_ORDERS.
plat::Point box_wip_place(const ProductBoxFrame& b) { return {b.x + b.w - 40, b.y + b.h / 3 - 16}; }

// When no box is hit, family and product_index keep the values they came with.
bool find_box_at(const MarketingModel& model, bool guided, int32_t px, int32_t py, int16_t& family,
                 int16_t& product_index) {
    for (int16_t f = 0; f < model.family_count; ++f) {
        for (int16_t pi = 0; pi < model.families[f].product_count; ++pi) {
            if (!product_box_frame(model.product(f, pi), guided).contains(px, py)) continue;
            family = f;
            product_index = pi;
            return true;
        }
    }
    return false;
}

int32_t stock_state_colour(int16_t state, int16_t red_level, int16_t link_mode) {
    switch (state) {
    case STATE_GREEN: return kLime;
    case STATE_YELLOW: return kYellow;
    // Any state other than green or yellow is handled as red.
    default:
        if (red_level >= 1) return kRed;
        return link_mode == MODE_FORECAST ? kLime : kYellow;
    }
}

int32_t make_to_order_colour(int16_t mto_red) { return mto_red ? kRed : kLime; }
