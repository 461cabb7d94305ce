#include "finance/finance_menu.h"

#include "core/language.h"

namespace {

const char* const kReports[] = {
    "&Product cost analysis",
    "C&ontract cost analysis",
    "Co&ntracts list (market)",
    "&Current year report",
    "&Last year report",
    "&Accumulative report",
    "Al&ternative profit calculation",
    "&Global performances measurements",
    "&Marginal profits summary",
    "P&roducts throughput summary",
    "Contracts t&hroughput summary",
    "&EVA measurement",
};

// The menus must not be empty: one blank entry each, the Actions one 13 spaces wide and the
// Policies one 15.
const char kBlankAction[] = "             ";
const char kBlankPolicy[] = "               ";

}  // namespace

FinanceMenuTexts finance_menu_texts() {
    FinanceMenuTexts menus;
    for (const char* text : kReports) menus.information.push_back(translate_text(text));
    menus.actions.push_back(translate_text(kBlankAction));
    menus.policies.push_back(translate_text(kBlankPolicy));
    return menus;
}

int16_t finance_help_context(bool summary_graphs_shown) { return summary_graphs_shown ? 17 : 14; }
