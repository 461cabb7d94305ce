// The marketing model's construction and product lookups.
#include "marketing/marketing_model.h"

// Binds the model to its five neighbours and translates between a product's two-letter code and
// its family and product indices. The neighbours are held by reference, so they must outlive the
// model.
MarketingModel::MarketingModel(MarketingClock& clock, MarketingShell& shell, MarketingProduction& production,
                               MarketingPurchasing& purchasing, MarketingFinance& finance)
    : open_orders(10, 5, 1, "open_orders"),
      jobshop_orders(10, 5, 1, "jobshop_orders"),
      jobshop_factors(10, 5, 1, "jobshop_factors"),
      m_clock(clock),
      m_shell(shell),
      m_production(production),
      m_purchasing(purchasing),
      m_finance(finance) {}

MarketingModel::~MarketingModel() = default;

int16_t MarketingModel::find_product_slot(int16_t family, int16_t product_index) const {
    if (family < 0 || family >= family_count) return 0;
    // Indexes families, so the family range test has to come first.
    if (product_index < 0 || product_index >= families[family].product_count) return 0;
    return 1;
}

bool MarketingModel::find_product(const std::string& code, int16_t& family, int16_t& product_index) const {
    // Set before any return, so each failed search leaves -1, -1.
    family = -1;
    product_index = -1;
    // Characters after the second are ignored: "ABx" finds the same product as "AB".
    if (code.size() < 2) return false;
    for (int16_t f = 0; f < family_count; ++f) {
        if (families[f].letter != code[0]) continue;
        for (int16_t p = 0; p < families[f].product_count; ++p) {
            if (families[f].products[p].letter == code[1]) {
                family = f;
                product_index = p;
                return true;
            }
        }
        // The first family with the letter decides; a later one sharing it is not searched.
        return false;
    }
    return false;
}

std::string MarketingModel::product_code(int16_t family, int16_t product_index) const {
    // Indices out of range give an empty string.
    if (!find_product_slot(family, product_index)) return {};
    return {families[family].letter, families[family].products[product_index].letter};
}

std::vector<std::string> MarketingModel::product_codes() const {
    std::vector<std::string> codes;
    // Withdrawn products are listed too, unlike in for_each_active_product.
    for (int16_t f = 0; f < family_count; ++f)
        for (int16_t p = 0; p < families[f].product_count; ++p) codes.push_back(product_code(f, p));
    return codes;
}
