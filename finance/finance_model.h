#pragma once
// The finance department's model: the one cash balance of the company with its pending
// payments, credit terms and interest, the expense, asset and statement figures the other
// departments add to, the report selection, and the department's day and minute steps. The
// finance view owns one and shows it; the model reaches the clock, the shell and the other
// departments only through their links.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class BinFile;

#include "core/sim_time.h"
#include "finance/dialogs/measure_report_dlg.h"
#include "finance/finance_figures.h"
#include "finance/finance_links.h"
#include "finance/pending_payment.h"
#include "production/department_links.h"

constexpr int32_t kMinutesPerCreditDay = 480;

class FinanceModel : public FinanceLink, public FinanceFigures {
public:
    explicit FinanceModel(const FinanceNeighbours& links);
    virtual ~FinanceModel();
    FinanceModel(const FinanceModel&) = delete;
    FinanceModel& operator=(const FinanceModel&) = delete;

    // The view's graphs the day's and month's points go to; none by default.
    void set_graphs(FinanceGraphs* graphs) { m_graphs = graphs; }
    // The summary graphs' figures of the day, in the series' order, and the day's operating
    // expense among them.
    std::array<double, 7> summary_graph_values() const;
    int32_t daily_operating_expense() const;

    // ---- Scenario
    // Reads the FINANCE section's body and starts every figure afresh.
    void load_finance(std::string_view section);
    // After every department has loaded its sections.
    void init_finance_after_load();

    // ---- Department protocol
    void OnNewYear();
    void OnNewMonth();
    int16_t OnNewDay();  // always 1: the day goes on
    void OnMinute();
    void OnMenuCommand(int16_t command);

    // ---- Cash
    // deferred 0 moves the money now; otherwise it falls due after the credit days of the
    // customers (amount above 0) or of the suppliers.
    void post_cash(int32_t amount, int16_t deferred);
    void settle_pending_payments();
    void check_bankruptcy();
    void accrue_daily_interest();
    void book_monthly_interest();
    PendingPayment* get_pending_payment(int16_t index) const;
    void remove_pending_payment(int16_t index);
    int16_t pending_count() const { return pending_payments.count(); }

    // ---- Machine purchases (Production buys a unit: negative price, delivery months)
    // False, booking nothing, while the list of units waiting for service is full.
    bool schedule_machine_purchase(int32_t amount, int16_t months) override;
    int32_t monthly_production_expenses() const override { return production_expenses_monthly; }
    int32_t monthly_direct_labor() const override { return direct_labor_monthly; }

    // ---- Expenses and valuation
    // The amount with the month's extra-shift surcharge.
    int32_t oe_with_overtime(int32_t amount) const;
    int32_t fg_value_at_material_cost() const;
    // Added value of one finished unit: its share of a month's labour and production expenses.
    int32_t unit_added_value(int16_t family, int16_t product) const;
    int32_t wip_added_value() const;
    int32_t raw_and_wip_value() const;
    int32_t total_inventory_value() const;
    int32_t initial_inventory_value() const;
    float unit_standard_cost(int16_t family, int16_t product) const;

    // ---- Statement
    // The stored slot of 'C', 'L', 'A' or 'P'; null for any other letter.
    PlSnapshot* slot_of(int16_t letter);
    // The report's first and last day; an unknown letter leaves both.
    void get_report_period(int16_t letter, SimTime& from, SimTime& to) const;
    // What the statement shows: 'C' is the month-start copy while a hold stops the first
    // working day of a month.
    const PlSnapshot& slot_to_display();
    // The stored slot the statement shows for a report, by the rule above; null for a letter
    // without one.
    const PlSnapshot* slot_shown_for(int16_t letter);
    // The net profit of the statement a report shows, for the figure printed beside its period.
    int32_t shown_net_profit(int16_t letter);

    // The calendar's date order, for the dates the reports show.
    int16_t clock_date_order() const { return m_clock.date_order(); }

    // ---- Performance measures
    int32_t compute_throughput() const;
    float unit_throughput(int16_t family, int16_t product) const;
    // One unit of a product at its price against its standard cost; the advertising is in
    // the indirect cost but not in the standard cost.
    struct ProductCost {
        float price = 0, material = 0, labour = 0, indirect = 0, standard = 0, profit = 0;
    };
    ProductCost product_cost(int16_t family, int16_t product) const;
    // Every product's code with its family and place, those withdrawn left out when asked.
    struct ProductRef {
        std::string code;
        int16_t family, product;
    };
    std::vector<ProductRef> product_refs(bool skip_withdrawn) const;
    // One shipment of a contract at its prices against its standard cost (labour and overhead
    // without the advertising), and its throughput: sales less material.
    ProductCost contract_cost(const FinanceContract& contract) const;
    float contract_throughput(const FinanceContract& contract) const;
    // The running contracts customer by customer, then, while the run is held, those waiting
    // for an answer (marked held); sorted by id when asked.
    std::vector<FinanceContract> listed_contracts(bool by_id) const;
    std::string product_code(int16_t family, int16_t product) const { return m_marketing.product_code(family, product); }
    int32_t compute_operating_expense() const;
    int32_t capital_employed() const;
    // Months the capital charge covers, the share of the yearly rate they take, and the charge
    // on the capital employed.
    int16_t charge_months() const;
    float capital_charge_rate() const;
    int32_t capital_charge() const;
    // The texts of the two measure reports, by control id.
    ReportFields global_performance_fields() const;
    ReportFields eva_fields();

    // ---- State file of a saved session
    void save_state(BinFile& file, std::string_view version) const;
    // Reads and checks the whole file before changing anything; a refused file is marked
    // failed and leaves the model as it was.
    void load_state(BinFile& file, std::string_view version);
    // The same read and checks, changing nothing; false fails the file.
    bool check_state(BinFile& file, std::string_view version) const;
    // Files written before the asset split rebuild the asset values from the statement.
    void derive_fixed_asset_values();

    // ---- Reports
    void select_pl_report(int16_t letter);
    void show_pl_report(int16_t letter);
    int16_t get_report_type() const { return report_letter; }

    // ---- Year end (first working day of a year, in the day step)
    void roll_year();

    PendingPaymentList pending_payments;

    // ---- Later work, each at its final name
    void end_due_shutdowns();
    void update_depreciation();
    int32_t fg_value_with_added_value() const;
    void pay_monthly_expenses();
    void pay_yearly_tax();
    void commission_due_machines();
    float depreciation_to_date() const;
    float machine_depreciation_to_date() const;
    float building_depreciation_to_date() const;
    // The tax (mode 0) or net profit (mode 1) of the stored slot 'A', 'C' or 'L'.
    int32_t compute_profit(int16_t letter, int16_t mode);
    // The statement's 16 figures of a period ('A', 'C' or 'L'); the first is its sales. Any
    // other letter leaves the record alone.
    void take_pl_snapshot(int16_t letter, PlSnapshot& snapshot) const;
    int32_t compute_eva();
    void take_month_start_snapshots();
    void take_new_year_snapshots();
    void store_year_end_statement();
    void refresh_month_start_figures();
    void retake_live_snapshots();
    void add_profit_graph_points();
    void add_summary_graph_points();
    void report_product_cost();
    void report_contract_cost();
    void report_global_performance();
    void report_marginal_profits();
    void report_products_throughput();
    void report_contracts_throughput();
    void report_eva();

    // After a resumed session: counts the current month as closed when its first close
    // instant lies before now.
    void recall_month_close();

    // Whether a tutorial or guided run plays (tighter statement rows); the shell sets it
    // before the scenario is loaded.
    bool guided_run = false;

private:
    // The whole file read and checked into the list and the figures; false fails the file.
    bool read_checked(BinFile& file, std::string_view version, PendingPaymentList& pending,
                      FinanceFigures& read) const;
    void run_month_end_close();
    void settle(const PendingPayment& entry);

    FinanceClock& m_clock;
    FinanceShell& m_shell;
    FinanceMarketing& m_marketing;
    FinancePurchasing& m_purchasing;
    FinanceProduction& m_production;
    FinanceGraphs* m_graphs = nullptr;
};

class ParametersFile;
// Reads the scenario's FINANCE section into the model; a missing section stops the program
// with the reader's report.
void load_finance_section(FinanceModel& model, const ParametersFile& file);
