// The figures of the contract analyses: one shipment of a customer contract at its prices
// against its standard cost, and the contracts they list.
#include <algorithm>

#include "finance/finance_model.h"

// Each line adds quantity times price to an integer sum and quantity times unit cost to three
// float sums, so lines of 10 at 50 and 5 at 20 give a price of 600. A loss leaves the profit
// negative, and a contract without lines adds nothing to any sum.
FinanceModel::ProductCost FinanceModel::contract_cost(const FinanceContract& contract) const {
    ProductCost cost;
    int32_t price = 0;
    for (const FinanceContractLine& line : contract.lines) {
        const auto units = static_cast<float>(line.quantity);
        price += static_cast<int32_t>(line.quantity) * line.price;
        cost.material += units * m_production.get_product_material_cost(line.family, line.product);
        cost.labour += units * m_marketing.get_unit_operating_cost(line.family, line.product);
        cost.indirect += units * m_marketing.get_unit_overhead_cost(line.family, line.product);
    }
    cost.price = static_cast<float>(price);
    cost.standard = cost.material + cost.labour + cost.indirect;
    cost.profit = cost.price - cost.standard;
    return cost;
}

// Only material is taken off the sales here, so the result exceeds the profit of contract_cost by
// the labour and indirect cost of the same shipment.
float FinanceModel::contract_throughput(const FinanceContract& contract) const {
    int32_t sales = 0;
    float material = 0;
    for (const FinanceContractLine& line : contract.lines) {
        sales += static_cast<int32_t>(line.quantity) * line.price;
        material += static_cast<float>(line.quantity) * m_production.get_product_material_cost(line.family, line.product);
    }
    return static_cast<float>(sales) - material;
}

std::vector<FinanceContract> FinanceModel::listed_contracts(bool by_id) const {
    std::vector<FinanceContract> listed = m_marketing.active_contracts();
    // The held mark set here is what lets the cost analysis dialog tell these entries from the
    // running ones.
    if (m_shell.in_hold()) {
        for (FinanceContract& held : m_marketing.held_contracts()) {
            held.held = true;
            listed.push_back(std::move(held));
        }
    }
    // Running contracts come first in the vector, and a stable sort keeps that order between equal
    // ids.
    if (by_id)
        std::stable_sort(listed.begin(), listed.end(),
                         [](const FinanceContract& a, const FinanceContract& b) { return a.id < b.id; });
    return listed;
}
