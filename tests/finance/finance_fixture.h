#pragma once
// A finance model over recording doubles of the clock, the shell, Marketing, Purchasing and
// Production. Every call a double receives is written, in order, into one shared log.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "finance/finance_model.h"

using CallLog = std::vector<std::string>;

class TestFinanceClock : public FinanceClock {
public:
    explicit TestFinanceClock(CallLog&) {}
    int32_t minute_counter() const override { return minute; }
    SimTime now() const override { return date; }
    bool is_new_year() const override { return new_year; }
    bool is_new_month() const override { return new_month; }
    bool is_new_day() const override { return new_day; }
    bool is_hour15() const override { return hour15; }
    bool is_month_end_close() const override { return month_end_close; }
    SimTime first_month_end_close(int16_t year, int16_t month) const override {
        return SimTime{year, month, close_day, 15, 0};
    }

    // Sets every calendar test off, then the date and minute.
    void at(SimTime when, int32_t minute_counter);

    int32_t minute = 0;
    SimTime date{126, 3, 2, 8, 0};
    bool new_year = false;
    bool new_month = false;
    bool new_day = false;
    bool hour15 = false;
    bool month_end_close = false;
    int16_t close_day = 31;
};

class TestFinanceShell : public FinanceShell {
public:
    explicit TestFinanceShell(CallLog& log) : m_log(log) {}
    void set_run_state(int16_t s) override;
    void draw_cash() override;
    void repaint_profit_pane() override;
    bool finance_view_current() const override { return view_current; }
    bool finance_view_visible() const override { return view_visible; }
    void repaint_finance_view() override;
    void switch_to_finance_view() override;
    bool live_reports() const override { return live; }
    void message_box(const char* text, const char* caption) override;
    void beep(uint32_t frequency, uint32_t duration) override;
    void log_part_summary() override;

    int16_t state = RUN_STATE_RUN;
    bool view_current = false;
    bool view_visible = false;
    bool live = false;
    int32_t cash_draws = 0;

private:
    CallLog& m_log;
};

class TestFinanceMarketing : public FinanceMarketing {
public:
    explicit TestFinanceMarketing(CallLog& log) : m_log(log) {}
    int16_t family_count() const override { return static_cast<int16_t>(products.size()); }
    int16_t product_count(int16_t family) const override { return products[static_cast<size_t>(family)]; }
    int32_t campaign_count() const override { return campaigns; }
    void clear_campaign_year_field(int32_t campaign) override;
    void roll_product_year() override;
    void dlg_contracts_list() override;
    void dlg_financial_status() override;

    std::vector<int16_t> products = {2, 1};
    int32_t campaigns = 2;

private:
    CallLog& m_log;
};

class TestFinancePurchasing : public FinancePurchasing {
public:
    explicit TestFinancePurchasing(CallLog& log) : m_log(log) {}
    void roll_unsupplied_year() override;
    void run_mrp_step() override;

private:
    CallLog& m_log;
};

class TestFinanceProduction : public FinanceProduction {
public:
    explicit TestFinanceProduction(CallLog& log) : m_log(log) {}
    int16_t quantity_in_process(int16_t family, int16_t product) const override;

private:
    CallLog& m_log;
};

// What the FINANCE section gives, as the model holds it.
struct FinanceSectionValues {
    int32_t cash, credit_line;
    int16_t client_days, supplier_days;
    float rate_on_cash, rate_on_overdraft, capital_rate, machine_work_percent;
    int32_t direct_labor, production_expenses, marketing_fixed, management, building, machines;
    friend bool operator==(const FinanceSectionValues&, const FinanceSectionValues&) = default;
};
FinanceSectionValues section_values(const FinanceModel& model);
std::ostream& operator<<(std::ostream& out, const FinanceSectionValues& v);

struct FinanceFixture {
    FinanceFixture();
    virtual ~FinanceFixture();
    // Loads a FINANCE section body.
    void load(const std::string& terms = "^500000^-300000^20^10^0.008^0.05^0.12^0.8^@",
              const std::string& expenses = "^210000^90000^35000^55000^2400000^1495000^@");
    // The log's entries that start with the prefix, in order.
    std::vector<std::string> calls(const std::string& prefix = "") const;

    CallLog log;
    TestFinanceClock clock{log};
    TestFinanceShell shell{log};
    TestFinanceMarketing marketing{log};
    TestFinancePurchasing purchasing{log};
    TestFinanceProduction production{log};
    FinanceModel model{FinanceNeighbours{clock, shell, marketing, purchasing, production}};
};
