/*
 * Turns the calls that the model makes on its neighbours into lines of text in one shared log, so
 * a test can check their order across departments. The fixture's load() feeds the model a section
 * made from two strings and then empties the log, which leaves the calls made after loading for
 * calls() to filter by prefix. Two helpers gather the loaded figures into one comparable value and
 * print it.
 */
#include "finance_fixture.h"

#include "plat/msgbox.h"

// Other clock fields, such as day_of_year and days_per_month, keep their values. A test that wants
// a calendar flag on sets it after this call.
void TestFinanceClock::at(SimTime when, int32_t minute_counter) {
    date = when;
    minute = minute_counter;
    new_year = new_month = new_day = hour15 = month_end_close = false;
}

// The date is a copy, so the caller's stays as it was, and its hour and minute are kept. For 15
// January 127 the result is 31 December 126.
SimTime TestFinanceClock::last_closed_month_end(SimTime d) const {
    // Index 0 is a filler, so that a month number from 1 to 12 can be used directly.
    static constexpr int16_t kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.month <= 1) {
        d.month = 12;
        d.year = static_cast<int16_t>(d.year - 1);
    } else {
        d.month = static_cast<int16_t>(d.month - 1);
    }
    d.day = kDays[d.month];
    return d;
}

// The state is kept as well as logged, because in_hold() answers from it.
void TestFinanceShell::set_run_state(int16_t s) {
    state = s;
    m_log.push_back("shell run state " + std::to_string(s));
}
// The counter is separate from the log, so it keeps counting across load(), which clears the log
// alone.
void TestFinanceShell::draw_cash() {
    ++cash_draws;
    m_log.push_back("shell draw cash");
}
void TestFinanceShell::repaint_profit_pane() { m_log.push_back("shell profit pane"); }
void TestFinanceShell::repaint_finance_view() { m_log.push_back("shell repaint view"); }
void TestFinanceShell::switch_to_finance_view() { m_log.push_back("shell switch to finance"); }
void TestFinanceShell::message_box(const char* text, const char* caption) {
    m_log.push_back(std::string("shell box ") + text + " | " + caption);
}
void TestFinanceShell::beep(uint32_t frequency, uint32_t duration) {
    m_log.push_back("shell beep " + std::to_string(frequency) + " " + std::to_string(duration));
}
void TestFinanceShell::log_part_summary() { m_log.push_back("shell part summary"); }

void TestFinanceMarketing::clear_campaign_year_field(int32_t campaign) {
    m_log.push_back("marketing clear campaign " + std::to_string(campaign));
}
void TestFinanceMarketing::roll_product_year() { m_log.push_back("marketing roll product year"); }
void TestFinanceMarketing::dlg_contracts_list() { m_log.push_back("marketing contracts list"); }
// The amount is returned but not used up, so each call gives the same figure until a test changes
// the field.
int32_t TestFinanceMarketing::accrue_advertising() {
    m_log.push_back("marketing accrue advertising");
    return advertising;
}
void TestFinanceMarketing::dlg_financial_status() { m_log.push_back("marketing financial status"); }

void TestFinancePurchasing::roll_unsupplied_year() { m_log.push_back("purchasing roll unsupplied year"); }
void TestFinancePurchasing::run_mrp_step() { m_log.push_back("purchasing mrp step"); }

// Each family and product gets its own figure, so a mixed-up index shows: family 1, product 0
// gives 20, and family 0, product 1 gives 11. The method can log although it is const, because the
// log is held by reference.
int16_t TestFinanceProduction::quantity_in_process(int16_t family, int16_t product) const {
    if (!logged_quantities) return in_process[family][product];
    m_log.push_back("production in process " + std::to_string(family) + " " + std::to_string(product));
    return static_cast<int16_t>(10 * (family + 1) + product);
}

FinanceFixture::FinanceFixture() = default;

FinanceFixture::~FinanceFixture() = default;

void FinanceFixture::load(const std::string& terms, const std::string& expenses) {
    model.load_finance(terms + "\n" + expenses + "\n");
    // Calls made while loading would otherwise stand in front of the ones a test expects.
    log.clear();
}

std::vector<std::string> FinanceFixture::calls(const std::string& prefix) const {
    std::vector<std::string> out;
    // An entry shorter than the prefix does not match, and the empty default prefix matches each
    // entry.
    for (const std::string& entry : log)
        if (entry.compare(0, prefix.size(), prefix) == 0) out.push_back(entry);
    return out;
}

// The values are matched by position, so this order must follow the struct's fields. Two swapped
// neighbours of the same type would still compile.
FinanceSectionValues section_values(const FinanceModel& m) {
    return {m.cash, m.bank_credit_line, m.client_credit_days, m.supplier_credit_days,
            m.interest_rate_on_cash, m.interest_rate_on_overdraft, m.capital_rate, m.machine_work_percent,
            m.direct_labor_monthly, m.production_expenses_monthly, m.marketing_fixed_monthly, m.management_monthly,
            m.building_value, m.machine_value};
}

// gtest uses this to print both sides when a comparison fails, with the cash terms before the bar
// and the expenses after it.
std::ostream& operator<<(std::ostream& out, const FinanceSectionValues& v) {
    return out << v.cash << " " << v.credit_line << " " << v.client_days << " " << v.supplier_days << " "
               << v.rate_on_cash << " " << v.rate_on_overdraft << " " << v.capital_rate << " "
               << v.machine_work_percent << " | " << v.direct_labor << " " << v.production_expenses << " "
               << v.marketing_fixed << " " << v.management << " " << v.building << " " << v.machines;
}
