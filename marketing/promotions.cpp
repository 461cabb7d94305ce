// Price promotions: a month at a discounted price and three months of lifted demand, one step
// each new month. Each step divides out the factor the step before applied, so any other change
// made to the rate in between stays.
#include "marketing/marketing_model.h"

namespace {

enum : int16_t { PROMOTION_NONE = 0, PROMOTION_REQUESTED = 1, PROMOTION_FIRST = 2, PROMOTION_SECOND = 3,
                 PROMOTION_THIRD = 4 };
constexpr int16_t kPromotionRows = 5;

// A level in percent as a factor: 100 keeps the rate.
float level_factor(int16_t percent) { return static_cast<float>(percent - 100) / 100.0f + 1.0f; }

}  // namespace

int16_t MarketingModel::request_promotion(int16_t family, int16_t product_index, int16_t row) {
    if (!find_product_slot(family, product_index) || row < 1 || row > kPromotionRows) return 0;
    MrkProduct& p = product(family, product_index);
    if (p.withdrawn || p.promotion_state != PROMOTION_NONE) return 0;
    p.promotion_choice = row;
    p.promotion_state = PROMOTION_REQUESTED;
    return 1;
}

void MarketingModel::run_promotions() {
    for_each_active_product([&](int16_t f, int16_t pi, MrkProduct& p) {
        if (p.promotion_state == PROMOTION_NONE) return;
        if (p.promotion_choice < 1 || p.promotion_choice > kPromotionRows) {
            p.promotion_state = PROMOTION_NONE;
            return;
        }
        const int16_t* row = p.promotion_table[p.promotion_choice - 1];
        switch (p.promotion_state) {
            case PROMOTION_REQUESTED:
                p.promotion_state = PROMOTION_FIRST;
                p.order_rate *= level_factor(row[0]);
                p.pre_promotion_price = p.price;
                p.price = get_discounted_price(f, pi, p.promotion_choice);
                m_finance.add_promotion(p.promotion_cost);
                m_finance.post_cash(-p.promotion_cost, 0);
                break;
            case PROMOTION_FIRST:
                p.promotion_state = PROMOTION_SECOND;
                p.order_rate = p.order_rate / level_factor(row[0]) * level_factor(row[1]);
                p.price = p.pre_promotion_price;
                if (m_display) m_display->draw_all_boxes();
                break;
            case PROMOTION_SECOND:
                p.promotion_state = PROMOTION_THIRD;
                p.order_rate = p.order_rate / level_factor(row[1]) * level_factor(row[2]);
                break;
            default:
                // The fourth value is a lasting change in percent: 0 keeps the rate.
                p.promotion_state = PROMOTION_NONE;
                p.order_rate = p.order_rate / level_factor(row[2]) * (static_cast<float>(row[3]) / 100.0f + 1.0f);
                break;
        }
        draw_cell(f, pi, CELL_DEMAND);
    });
}
