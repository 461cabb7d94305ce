// The figures of the cost analyses and summaries: a product's unit at its price against its
// standard cost, and the products they list.
#include "finance/finance_model.h"

FinanceModel::ProductCost FinanceModel::product_cost(int16_t family, int16_t product) const {
    ProductCost cost;
    cost.price = static_cast<float>(m_marketing.current_price(family, product));
    cost.material = m_production.get_product_material_cost(family, product);
    cost.labour = m_marketing.get_unit_operating_cost(family, product);
    cost.indirect = m_marketing.get_unit_overhead_cost(family, product) + m_marketing.get_advertising_effect(family, product);
    cost.standard = unit_standard_cost(family, product);
    cost.profit = cost.price - cost.standard;
    return cost;
}

std::vector<FinanceModel::ProductRef> FinanceModel::product_refs(bool skip_withdrawn) const {
    std::vector<ProductRef> refs;
    for (int16_t f = 0; f < m_marketing.family_count(); ++f)
        for (int16_t p = 0; p < m_marketing.product_count(f); ++p)
            if (!skip_withdrawn || !m_marketing.is_product_withdrawn(f, p))
                refs.push_back({m_marketing.product_code(f, p), f, p});
    return refs;
}
