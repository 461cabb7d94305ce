#pragma once
// What is wrong with a running company's figures, as text, empty when nothing is: stock below
// zero, money or rates that are not finite or lie beyond what any run of the demo reaches. The
// damaged-save tests ask it after a resumed session has run, the long run at each year's end.
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "department/reputation_history.h"
#include "finance/finance_model.h"
#include "finance/finance_view.h"
#include "marketing/marketing_model.h"
#include "marketing/marketing_view.h"
#include "production/production_model.h"
#include "production/production_view.h"
#include "purchasing/purchasing_model.h"
#include "purchasing/purchasing_view.h"
#include "shell/status_pane_set.h"
#include "shell/vosk_view.h"

// Cash or a profit beyond this is no run of the demo: the company starts with far less than a
// thousandth of it.
inline constexpr double kAbsurdMoney = 1.0e9;

inline std::string company_figures_fault(CVoskView& view) {
    std::string fault;
    auto note = [&fault](const std::string& text) { fault += (fault.empty() ? "" : "; ") + text; };
    const auto money_ok = [](double value) { return std::isfinite(value) && std::fabs(value) < kAbsurdMoney; };

    if (!money_ok(view.cash())) note("cash " + std::to_string(view.cash()));
    for (char period : {'M', 'Y'})
        if (!money_ok(view.net_profit(period)))
            note(std::string("net profit ") + period + " " + std::to_string(view.net_profit(period)));
    if (const FinanceModel* finance = view.finance() ? view.finance()->model() : nullptr) {
        const std::array<double, 7> values = finance->summary_graph_values();
        for (size_t i = 0; i < values.size(); ++i)
            if (!money_ok(values[i])) note("finance summary " + std::to_string(i) + " " + std::to_string(values[i]));
    }
    if (const PurchasingModel* purchasing = view.purchasing() ? view.purchasing()->model() : nullptr) {
        for (int16_t n = 0; n < purchasing->material_count(); ++n) {
            int16_t family = -1, material = -1;
            purchasing->material_at_ordinal(n, family, material);
            if (family < 0 || material < 0) continue;
            if (purchasing->get_material_stock(family, material) < 0)
                note("material " + std::to_string(n) + " stock " +
                     std::to_string(purchasing->get_material_stock(family, material)));
            const float cost = purchasing->material_average_cost(family, material);
            if (!money_ok(cost) || cost < 0) note("material " + std::to_string(n) + " cost " + std::to_string(cost));
        }
    }
    if (const MarketingModel* marketing = view.marketing() ? view.marketing()->model() : nullptr) {
        marketing->for_each_active_product([&](int16_t family, int16_t product, const MrkProduct&) {
            const int16_t stock = marketing->get_stock(family, product);
            if (stock < 0)
                note("product " + std::to_string(family) + "/" + std::to_string(product) + " stock " +
                     std::to_string(stock));
        });
    }
    if (const ProductionModel* production = view.production() ? view.production()->model() : nullptr) {
        const float utilisation = production->get_average_utilisation();
        if (!std::isfinite(utilisation) || utilisation < 0) note("utilisation " + std::to_string(utilisation));
    }
    if (view.panes()) {
        const float reputation = view.panes()->reputation.History().WeightedMean();
        if (!std::isfinite(reputation)) note("reputation " + std::to_string(reputation));
    }
    return fault;
}
