// The finance menu's commands: the three statements, Marketing's contract list and its
// financial status, and the report dialogs.
#include "finance/finance_model.h"

void FinanceModel::OnMenuCommand(int16_t command) {
    switch (command) {
        case 301: report_product_cost(); break;
        case 302: report_contract_cost(); break;
        case 303: m_marketing.dlg_contracts_list(); break;
        case 304: show_pl_report(REPORT_CURRENT_YEAR); break;
        case 305: show_pl_report(REPORT_LAST_YEAR); break;
        case 306: show_pl_report(REPORT_ACCUMULATED); break;
        case 307: m_marketing.dlg_financial_status(); break;
        case 308: report_global_performance(); break;
        case 309: report_marginal_profits(); break;
        case 310: report_products_throughput(); break;
        case 311: report_contracts_throughput(); break;
        case 312: report_eva(); break;
        default: break;  // 401 and 501 are blank entries
    }
}
