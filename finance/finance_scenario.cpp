// The FINANCE section: starting cash, credit terms, rates, the monthly expenses and the two
// asset values, and the fresh start of every other figure.
#include <string>

#include "core/params.h"
#include "core/scaling.h"
#include "finance/finance_model.h"

void FinanceModel::load_finance(std::string_view section) {
    std::string terms;
    get_record(1, 1, section, terms);

    static_cast<FinanceFigures&>(*this) = FinanceFigures{};
    machine_purchase_count = 0;
    shutdown_count = 0;

    cash = get_item_long(1, terms);
    initial_cash = cash;
    cash_at_year_start = cash;
    cash_at_last_year_start = cash;
    bank_credit_line = get_item_long(2, terms);
    client_credit_days = get_item_as<int16_t>(3, terms);
    supplier_credit_days = get_item_as<int16_t>(4, terms);
    interest_rate_on_cash = get_item_float(5, terms);
    interest_rate_on_overdraft = get_item_float(6, terms);
    capital_rate = get_item_float(7, terms);
    machine_work_percent = get_item_float(8, terms);

    // The second record is taken once the first is read, so a report names the record it is about.
    std::string expenses;
    get_record(1, 2, section, expenses);
    direct_labor_monthly = get_item_long(1, expenses);
    production_expenses_monthly = get_item_long(2, expenses);
    marketing_fixed_monthly = get_item_long(3, expenses);
    management_monthly = get_item_long(4, expenses);
    building_value = get_item_long(5, expenses);
    machine_value = get_item_long(6, expenses);

    depreciation_year = static_cast<int32_t>(depreciation_to_date());
    depreciation_last_year = depreciation_year;
    machine_depreciation_year = static_cast<int32_t>(machine_depreciation_to_date());
    building_depreciation_year = static_cast<int32_t>(building_depreciation_to_date());

    statement_label_x = static_cast<int16_t>(scale_x(60));
    statement_figure_x = static_cast<int16_t>(scale_x(350));
    statement_first_row_y = static_cast<int16_t>(scale_y(90));
    statement_row_height = static_cast<int16_t>(scale_y(guided_run ? 15 : 17));

    report_letter = REPORT_CURRENT_YEAR;
    added_value_flag = 1;
}

void load_finance_section(FinanceModel& model, const ParametersFile& file) {
    std::string section;
    int32_t length = 0;
    read_section(file, "FINANCE", section, length, 1);
    model.load_finance(section);
}
