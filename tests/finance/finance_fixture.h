/*
 * Lets a test run a real finance model without the departments around it. Queries answer from
 * public fields that the test sets directly, while commands, and a few queries that matter for
 * order, add a line to the log. The fixture owns the log, the doubles and the model, and connects
 * them in that order. A test usually loads a section, sets fields and the clock, calls the model,
 * and then reads the model's own fields and the log.
 */
#pragma once
// A finance model over recording doubles of the clock, the shell, Marketing, Purchasing and
// Production. Every call a double receives is written, in order, into one shared log.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "finance/finance_model.h"
#include "scoped_message_box_scripting.h"

using CallLog = std::vector<std::string>;

// Nothing here moves by itself or is worked out from the date: the calendar flags, the day of the
// year and the month counts are independent fields. A test that changes the date also sets the
// others it depends on.
class TestFinanceClock : public FinanceClock {
public:
    // The log is accepted so that the clock is built like the other doubles, but it is not kept,
    // and clock queries leave no entries.
    explicit TestFinanceClock(CallLog&) {}
    int32_t minute_counter() const override { return minute; }
    SimTime now() const override { return date; }
    bool is_new_year() const override { return new_year; }
    bool is_new_month() const override { return new_month; }
    bool is_new_day() const override { return new_day; }
    bool is_hour15() const override { return hour15; }
    bool is_month_end_close() const override { return month_end_close; }
    // The day comes from close_day whatever the month is, so a test can place the close on the day
    // it needs. The hour is fixed at 15:00.
    SimTime first_month_end_close(int16_t year, int16_t month) const override {
        return SimTime{year, month, close_day, 15, 0};
    }
    int16_t working_days_per_month() const override { return days_per_month; }
    int16_t working_hours_per_day() const override { return hours_per_day; }
    int16_t working_day_of_year() const override { return day_of_year; }
    // The end of the month before (day 28 for February), without the first-month rule.
    SimTime last_closed_month_end(SimTime date) const override;
    // The hour and minute of the given date are kept, so the result is not the last minute of the
    // year.
    SimTime year_end(SimTime date) const override { return SimTime{date.year, 12, 31, date.hour, date.minute}; }
    SimTime session_start() const override { return start; }
    int16_t new_years_passed() const override { return years_passed; }
    int16_t months_passed() const override { return months; }
    int16_t month_of_year() const override { return month_in_year; }
    int16_t date_order() const override { return 0; }

    // Sets every calendar test off, then the date and minute.
    void at(SimTime when, int32_t minute_counter);

    // The counter is not derived from the date, so at() takes both.
    int32_t minute = 0;
    SimTime date{126, 3, 2, 8, 0};
    bool new_year = false;
    bool new_month = false;
    bool new_day = false;
    bool hour15 = false;
    bool month_end_close = false;
    int16_t close_day = 31;
    // This divides monthly amounts into daily ones and scales the extra-shift surcharge, so a test
    // of another calendar mode changes it, for example to 30.
    int16_t days_per_month = 22;
    int16_t hours_per_day = 8;
    // Working day 1 means that no depreciation has built up yet, so a test that is not about
    // depreciation loads with a year to date of 0.
    int16_t day_of_year = 1;
    SimTime start{126, 1, 1, 8, 0};
    int16_t years_passed = 0;
    int16_t months = 0;
    int16_t month_in_year = 1;
};

// Stands in for the program's main window. Drawing and message calls become log entries, and the
// questions about views and reports are answered from fields.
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
    // This follows the last set_run_state(), so a model that puts the run on hold sees its own
    // change.
    bool in_hold() const override { return state == RUN_STATE_HOLD; }

    int16_t state = RUN_STATE_RUN;
    bool view_current = false;
    bool view_visible = false;
    bool live = false;
    // Counts the same calls as the "shell draw cash" entries, for tests that need a number and not
    // an order.
    int32_t cash_draws = 0;

private:
    // A reference to the fixture's log and not a copy, so that entries from all the doubles fall
    // into one sequence. The log must outlive this object.
    CallLog& m_log;
};

// The number of families and products comes from `products`, while the figures of each product are
// kept in `items`. Both have to be filled in for a product that the model is to see.
class TestFinanceMarketing : public FinanceMarketing {
public:
    explicit TestFinanceMarketing(CallLog& log) : m_log(log) {}
    int16_t family_count() const override { return static_cast<int16_t>(products.size()); }
    // The index is not checked, so the family must be below family_count().
    int16_t product_count(int16_t family) const override { return products[static_cast<size_t>(family)]; }
    int32_t campaign_count() const override { return campaigns; }
    void clear_campaign_year_field(int32_t campaign) override;
    void roll_product_year() override;
    void dlg_contracts_list() override;
    void dlg_financial_status() override;

    // What Marketing keeps of one product.
    struct Product {
        int16_t stock = 0;
        int16_t initial_stock = 0;
        int16_t price = 0;
        float material_cost = 0.0f;
        float material_cost_sold = 0.0f;
        bool withdrawn = false;
        bool export_line = false;
        int32_t export_stock = 0;
        int32_t in_transit = 0;
        float operating_cost = 0.0f;
        float overhead_cost = 0.0f;
        float advertising = 0.0f;  // the running campaign's share of a unit
    };
    // Returns a reference, so a test can set a product's fields in place. The indices are not
    // checked and must stay from 0 to 3.
    Product& at(int16_t family, int16_t product) { return items[family][product]; }
    const Product& at(int16_t family, int16_t product) const { return items[family][product]; }

    int32_t total_sales() const override { return sales_total; }
    bool is_product_withdrawn(int16_t f, int16_t p) const override { return at(f, p).withdrawn; }
    int16_t get_stock(int16_t f, int16_t p) const override { return at(f, p).stock; }
    int16_t initial_stock(int16_t f, int16_t p) const override { return at(f, p).initial_stock; }
    int16_t current_price(int16_t f, int16_t p) const override { return at(f, p).price; }
    float get_product_material_cost(int16_t f, int16_t p) const override { return at(f, p).material_cost; }
    float material_cost_of_units_sold(int16_t f, int16_t p) const override { return at(f, p).material_cost_sold; }
    bool has_active_export_line(int16_t f, int16_t p) const override { return at(f, p).export_line; }
    int32_t get_export_stock(int16_t f, int16_t p) const override { return at(f, p).export_stock; }
    int32_t export_units_in_transit(int16_t f, int16_t p) const override { return at(f, p).in_transit; }
    int32_t accrue_advertising() override;
    float get_unit_operating_cost(int16_t f, int16_t p) const override { return at(f, p).operating_cost; }
    float get_unit_overhead_cost(int16_t f, int16_t p) const override { return at(f, p).overhead_cost; }
    std::string product_code(int16_t f, int16_t p) const override {
        // Each product gets a distinct two-letter code: family 1, product 0 gives "BK" and family
        // 0, product 1 gives "AL".
        return std::string{static_cast<char>('A' + f), static_cast<char>('K' + p)};
    }
    float get_advertising_effect(int16_t f, int16_t p) const override { return at(f, p).advertising; }
    std::vector<FinanceContract> active_contracts() const override { return active; }
    std::vector<FinanceContract> held_contracts() const override { return held; }
    int32_t today_sales_value() const override { return sales_today; }
    int32_t open_orders_value() const override { return open_orders; }
    int32_t today_throughput() const override { return throughput_today; }

    // The lists are returned by value, so a caller that changes its result does not change what
    // the double holds.
    std::vector<FinanceContract> active, held;
    int32_t sales_today = 0, open_orders = 0, throughput_today = 0;

    // Two families, the first with two products and the second with one. The uneven counts make a
    // loop that uses the wrong family's count visible.
    std::vector<int16_t> products = {2, 1};
    int32_t campaigns = 2;
    // Room for four families of four products. A larger `products` table needs a larger array
    // here, and the tables of the Production double have the same bounds.
    Product items[4][4]{};
    int32_t sales_total = 0;
    int32_t advertising = 0;

private:
    CallLog& m_log;
};

// The families and materials are given by the shape of `materials`, so counts and figures cannot
// disagree. The table is empty by default, which means zero families and no stock to value.
class TestFinancePurchasing : public FinancePurchasing {
public:
    explicit TestFinancePurchasing(CallLog& log) : m_log(log) {}
    void roll_unsupplied_year() override;
    void run_mrp_step() override;

    struct Material {
        int32_t stock = 0;
        int32_t initial_stock = 0;
        int32_t in_wip = 0;
        float average_cost = 0.0f;
    };
    int16_t material_family_count() const override { return static_cast<int16_t>(materials.size()); }
    int16_t material_count(int16_t f) const override {
        // Families may hold different numbers of materials, and each count is taken from its own
        // inner list.
        return static_cast<int16_t>(materials[static_cast<size_t>(f)].size());
    }
    int32_t material_stock(int16_t f, int16_t m) const override { return material(f, m).stock; }
    int32_t material_initial_stock(int16_t f, int16_t m) const override { return material(f, m).initial_stock; }
    int32_t material_units_in_wip(int16_t f, int16_t m) const override { return material(f, m).in_wip; }
    float material_average_cost(int16_t f, int16_t m) const override { return material(f, m).average_cost; }
    // The other material queries read through here. Neither index is checked, so a caller stays
    // below the two counts.
    const Material& material(int16_t f, int16_t m) const {
        return materials[static_cast<size_t>(f)][static_cast<size_t>(m)];
    }

    std::vector<std::vector<Material>> materials;

private:
    CallLog& m_log;
};

// Quantities in process have two sources, chosen by logged_quantities. The remaining queries
// return fields without logging.
class TestFinanceProduction : public FinanceProduction {
public:
    explicit TestFinanceProduction(CallLog& log) : m_log(log) {}
    int16_t quantity_in_process(int16_t family, int16_t product) const override;
    int16_t count_active_units() const override { return active_units; }
    int16_t get_product_process_time(int16_t f, int16_t p) const override { return process_minutes[f][p]; }
    // This cost is separate from the one that the Marketing double returns under the same method
    // name, so a test can give them different values and see which one was used.
    float get_product_material_cost(int16_t f, int16_t p) const override { return route_material_cost[f][p]; }
    float get_average_utilisation() const override { return utilisation; }
    int16_t extra_shift_days() const override { return extra_days; }

    // Without a table the quantities in process are 10 x (family + 1) + product, logged.
    bool logged_quantities = true;
    // These figures are returned when logged_quantities is false, and then no entry is logged.
    int16_t in_process[4][4]{};
    int16_t active_units = 0;  // none: nothing is valued with added value
    int16_t process_minutes[4][4]{};
    float route_material_cost[4][4]{};
    float utilisation = 0.0f;
    // At 0 there is no surcharge, so the monthly amounts are paid as loaded.
    int16_t extra_days = 0;

private:
    CallLog& m_log;
};

// What the FINANCE section gives, as the model holds it.
struct FinanceSectionValues {
    // The order is that of the numbers in the section text, first the terms and then the expenses.
    // Tests fill the struct by position, so a moved field changes their meaning.
    int32_t cash, credit_line;
    int16_t client_days, supplier_days;
    float rate_on_cash, rate_on_overdraft, capital_rate, machine_work_percent;
    int32_t direct_labor, production_expenses, marketing_fixed, management, building, machines;
    // The floats are compared exactly, without a tolerance, so expected rates are written as float
    // literals such as 0.008f.
    friend bool operator==(const FinanceSectionValues&, const FinanceSectionValues&) = default;
};
FinanceSectionValues section_values(const FinanceModel& model);
std::ostream& operator<<(std::ostream& out, const FinanceSectionValues& v);

// Members are constructed in the order they are declared, so the log must stand before the doubles
// that refer to it, and the doubles before the model. The constructor loads nothing; a test or a
// derived class calls load().
struct FinanceFixture {
    FinanceFixture();
    virtual ~FinanceFixture();
    ScopedMessageBoxScripting scripted_boxes;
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
    // The model reaches the doubles through their interfaces, so a field that a test sets later is
    // seen at the model's next question.
    FinanceModel model{FinanceNeighbours{clock, shell, marketing, purchasing, production}};
};
