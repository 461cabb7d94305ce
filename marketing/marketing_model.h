#pragma once
// The marketing department's model: families and products with their finished-goods lots, the
// open client orders, customers and contracts, and the daily, monthly and yearly steps that
// move them. The marketing view owns one and forwards the department protocol to it; the model
// needs no window and reaches its neighbours only through the links.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/params.h"
#include "marketing/daily_sales_series.h"
#include "marketing/marketing_links.h"
#include "marketing/marketing_types.h"
#include "department/department_menus.h"

class BinFile;
class ByteReader;
class ByteWriter;
class CColumnList;

// Five twelve-month series chosen for a sales or throughput summary.
struct SalesSummarySeries {
    float client_sales[12] = {};
    float customer_sales[12] = {};
    float month_sales[12] = {};
    float units[12] = {};
    float throughput[12] = {};
    std::string title;
};

// Answers of the product, family or total choice.
enum : int16_t { SUMMARY_CANCELLED = 0, SUMMARY_PRODUCT = 1, SUMMARY_FAMILY = 2, SUMMARY_TOTAL = 3 };

// The place (0 or 1) of a text in a table of two; -1 when it is in neither.
int16_t find_text_of_two(const char* text, const char* const table[2]);

class MarketingModel {
public:
    MarketingModel(MarketingClock& clock, MarketingShell& shell, MarketingProduction& production,
                   MarketingPurchasing& purchasing, MarketingFinance& finance);
    virtual ~MarketingModel();
    MarketingModel(const MarketingModel&) = delete;
    MarketingModel& operator=(const MarketingModel&) = delete;

    // The view that draws the model, or null.
    void set_display(MarketingDisplay* display) { m_display = display; }
    // The screens of the decisions and menus, or null: a model no view shows then asks its
    // decisions through plain boxes and opens no menu screen.
    void set_screens(MarketingScreens* screens) { m_screens = screens; }
    MarketingScreens* screens() const { return m_screens; }
    // The clock's date order, for the screens' dates.
    int16_t date_order() const { return m_clock.date_order(); }
    const MarketingClock& clock() const { return m_clock; }
    bool is_jobshop() const { return m_shell.is_jobshop(); }
    MarketingProduction& production_link() { return m_production; }
    MarketingPurchasing& purchasing_link() { return m_purchasing; }
    // Production's work in process of the product changed: its cell is redrawn.
    void draw_product_wip(int16_t family, int16_t product_index) {
        if (m_display) m_display->draw_product_wip(family, product_index);
    }

    // ---- Products and lots.
    MrkProduct& product(int16_t family, int16_t product_index) { return families[family].products[product_index]; }
    const MrkProduct& product(int16_t family, int16_t product_index) const {
        return families[family].products[product_index];
    }
    // Calls fn(family, product_index, product) for every product not withdrawn, families and
    // products in order.
    template <typename Fn>
    void for_each_active_product(Fn&& fn) {
        each_active_product(*this, fn);
    }
    template <typename Fn>
    void for_each_active_product(Fn&& fn) const {
        each_active_product(*this, fn);
    }
    int16_t find_product_slot(int16_t family, int16_t product_index) const;
    // The product whose family and product letters match a two-letter code, or -1, -1.
    bool find_product(const std::string& code, int16_t& family, int16_t& product_index) const;
    std::string product_code(int16_t family, int16_t product_index) const;  // "%c%c"
    // Every product's code, families and products in order.
    std::vector<std::string> product_codes() const;

    int16_t get_stock(int16_t family, int16_t product_index) const;
    void update_stock(int16_t family, int16_t product_index, int16_t units, int16_t newest_first);
    void append_inventory(int16_t family, int16_t product_index, int16_t units);
    void remove_inventory_fifo(int16_t family, int16_t product_index, int16_t units);
    void remove_inventory_lifo(int16_t family, int16_t product_index, int16_t units);
    void move_finished_units(int16_t family, int16_t product_index, int16_t units, int16_t newest_first);

    // ---- Accessors for the other departments and the dialogs.
    float get_product_material_cost(int16_t family, int16_t product_index) const;
    int16_t get_material_price(int16_t family, int16_t product_index) const;
    float get_unit_operating_cost(int16_t family, int16_t product_index) const;
    float get_unit_overhead_cost(int16_t family, int16_t product_index) const;
    const MrkOpenOrder* get_open_order(int16_t index) const;
    int16_t get_open_order_units(int16_t family, int16_t product_index) const;
    int32_t get_order_value(int16_t index) const;
    int16_t get_days_late(int16_t index) const;
    int16_t get_order_qlt(int16_t index) const;
    int32_t get_late_value(int16_t family, int16_t product_index) const;
    int32_t get_total_late_value() const;
    int16_t get_units_due_by(SimTime date, int16_t family, int16_t product_index) const;
    int16_t is_in_stock(int16_t index) const;
    float get_delivery_measure(int16_t family, int16_t product_index) const;
    int16_t any_product_red() const;
    int16_t is_product_red(int16_t family, int16_t product_index) const;
    int16_t get_discounted_price(int16_t family, int16_t product_index, int16_t n) const;
    int16_t get_scenario_item4(int16_t family, int16_t product_index) const;
    int32_t get_contract_units_due(int16_t family, int16_t product_index) const;
    int16_t get_unaccepted_jobshop_units(int16_t family, int16_t product_index) const;
    // Production's work in process of the product.
    int32_t get_work_in_process(int16_t family, int16_t product_index) const {
        return m_production.get_quantity_in_process(family, product_index);
    }
    // A box shows its export line's figures only while the export flag is 1.
    bool shows_export_figures(int16_t family, int16_t product_index) const {
        return product(family, product_index).has_export_line && export_flag[family][product_index] == 1;
    }
    // The product's supply-days horizon: its red-line time, within its table.
    int16_t supply_days_horizon(int16_t family, int16_t product_index) const;

    // ---- Scenario sections.
    void load_data(const ParametersFile& file);
    void load_market_rand_tables(const ParametersFile& file);
    void load_market(const ParametersFile& file);
    void load_market_demands(const ParametersFile& file);
    void load_market_customers(const ParametersFile& file);
    void load_market_sales(const ParametersFile& file);
    void load_market_new_products(const ParametersFile& file);
    void load_market_export(const ParametersFile& file);
    void load_market_advertising(const ParametersFile& file);
    void load_market_events(const ParametersFile& file);
    void load_market_fix_demands(const ParametersFile& file);
    void load_jobshop(const ParametersFile& file);
    // After every department has loaded: the throughput series from Production's costs.
    void init_throughput_history();
    // Hooks of the customers' section: each contract's prices and dates, and the section's end.
    virtual void build_contract_schedule(int16_t customer, int16_t contract);
    virtual void finish_customer_section();
    // Each line's price: the product's reference price less the line's discount.
    void set_line_prices(int16_t customer, int16_t contract);
    // The contract's delivery dates from its start through its end; their number.
    int16_t make_delivery_dates(int16_t customer, int16_t contract);
    // The day the customer decides on a renewal; one-time contracts have none.
    void set_decision_date(int16_t customer, int16_t contract);
    // Stops the run when the contracts offered at one date and time carry too many lines.
    void check_offer_windows() const;

    // ---- Customers and contracts.
    MrkContract& contract_at(ContractRef ref) { return customers[ref.customer].contracts[ref.contract]; }
    const MrkContract& contract_at(ContractRef ref) const { return customers[ref.customer].contracts[ref.contract]; }
    // 1 while the contract runs today; the one test of a running contract.
    int16_t is_contract_active(int16_t customer, int16_t contract) const;
    // 1 when the contract is put before the trainee, 0 when the customer lets it go unseen.
    int16_t check_new_contract(int16_t customer, int16_t contract);
    // Orders the offer list by start date; with numbering, each contract gets its id in that order.
    void sort_new_contracts(int16_t numbering);
    void sort_new_contracts_by_id();
    // The trainee's answers to today's offers, one per entry of the offer list (1 accepted).
    void apply_new_contract_answers(const std::vector<int16_t>& accepted);
    // 1 when the customer asks for a renewal.
    int16_t decide_renewal(int16_t customer, int16_t contract);
    // Moves the contract into its next year; a tentative renewal leaves its indices alone.
    void renew_contract(int16_t customer, int16_t contract, int16_t real);
    int16_t extend_delivery_dates(int16_t customer, int16_t contract, SimTime first, int16_t real);
    // The largest quoted lead time of the contract's line products; 0 without lines.
    int16_t get_contract_lead_time(int16_t customer, int16_t contract) const;
    bool find_contract_by_id(int16_t id, int16_t& customer, int16_t& contract) const;
    int16_t count_active_contract_lines() const;
    int16_t count_active_contracts() const;
    int16_t is_contract_id_active(int16_t id) const;
    // Open orders' value plus the value still to deliver on every running contract.
    int32_t get_open_orders_value() const;
    // The month's judgement of every customer, from its late and delivered values.
    void roll_customers_month();
    // The contract named by dialog_customer and dialog_contract: a row of a contract list and a
    // card, drawn with the current drawing context at a design position.
    void draw_contract_row(int16_t customer, int16_t contract, int16_t x, int16_t y) const;
    void draw_contract_card(int16_t customer, int16_t contract, int16_t x, int16_t y) const;

    // ---- Contract deliveries.
    int16_t loaded_count() const { return static_cast<int16_t>(loaded_deliveries.size()); }
    int16_t count_deliveries_to_load(int16_t customer, int16_t contract);
    void draw_blanket_quantities(int16_t customer, int16_t contract);
    int16_t get_blanket_quantity(int16_t customer, int16_t contract, int16_t family, int16_t product_index,
                                 int16_t n) const;
    int16_t get_blanket_quantity_on(int16_t customer, int16_t contract, int16_t family, int16_t product_index,
                                    SimTime date) const;
    int16_t is_delivery_in_stock(int16_t index) const;
    int16_t get_delivery_days_late(int16_t index) const;
    int32_t get_delivery_value(int16_t index) const;
    int32_t get_customer_late_value(int16_t customer) const;
    int32_t get_product_contract_late_value(int16_t family, int16_t product_index) const;
    int32_t get_total_contract_late_value() const;
    int32_t get_loaded_contract_units(int16_t family, int16_t product_index) const;
    int32_t get_loaded_line_units_until(SimTime date, int16_t family, int16_t product_index) const;
    void mark_contract_short(int16_t customer, int16_t contract);
    void remove_loaded_delivery(int16_t index);
    int16_t remove_contract_deliveries(int16_t customer, int16_t contract);
    // Cancels the delivery's contract when it is later than its customer allows; true then.
    bool cancel_overdue_contract(int16_t index);
    // The contract's upcoming shipments as list rows: its loaded deliveries, then its waiting
    // blanket draws.
    std::vector<std::string> format_contract_shipments(int16_t customer, int16_t contract) const;
    void format_contract_shipments(int16_t customer, int16_t contract, CColumnList& list) const;

    // ---- Contract planning and forecasts.
    // Contract units of the product due from the date over the days, each listed when a list is
    // given; `smallest_lead` takes the smallest contract lead met.
    int32_t get_contract_window_demand(SimTime from, int16_t days, int16_t family, int16_t product_index,
                                       std::vector<int16_t>* list, int16_t& smallest_lead, int16_t planning) const;
    int16_t get_window_demand(SimTime from, int16_t days, int16_t family, int16_t product_index) const;
    int32_t get_late_contract_units(int16_t family, int16_t product_index) const;
    int32_t get_renewed_blanket_units(int16_t family, int16_t product_index, int16_t days) const;
    int32_t get_contract_demand(int16_t days, int16_t family, int16_t product_index,
                                const std::vector<int16_t>& ids) const;
    float get_net_demand(int16_t family, int16_t product_index, int16_t days, std::vector<int16_t> ids) const;
    void get_product_requirements(int16_t family, int16_t product_index, int16_t values[6]);
    int32_t get_units_ordered_in_window(int16_t family, int16_t product_index, int16_t days) const;
    int32_t plan_one_time_contracts(int16_t days, int16_t family, int16_t product_index, std::vector<int16_t>* list,
                                    int16_t& smallest_lead);
    virtual int32_t plan_contract_deliveries(int16_t family, int16_t product_index, std::vector<int16_t>* list,
                                             int16_t& smallest_lead);
    void compute_forecast();
    void copy_forecast();
    int16_t get_quoted_lead_time(int16_t family, int16_t product_index) const { return product(family, product_index).qlt; }
    // The settings of the Planning For Contracts dialog, and their taking effect on OK.
    struct ContractPlanningSettings {
        int16_t plan_by_qlt = 0, days_before = 0, merge = 0;
    };
    ContractPlanningSettings contract_planning_settings() const { return {plan_by_qlt, fixed_horizon, merge_shipments}; }
    void apply_planning_for_contracts(const ContractPlanningSettings& chosen);
    virtual void dlg_planning_for_contracts();
    // The most urgent red-line product; false with -1, -1 when none.
    bool rank_red_line_products(int16_t& family, int16_t& product_index) const;
    // Contract-reading queries for production planning.
    int32_t get_contract_units_at_horizon(int16_t family, int16_t product_index) const;
    int32_t get_units_due_on(int16_t family, int16_t product_index, int16_t n) const;
    int32_t top_up_to_contracts(int16_t family, int16_t product_index);
    int32_t net_requirement(int16_t family, int16_t product_index, int32_t c) const;
    void order_requirement(int16_t family, int16_t product_index, int32_t c);
    int32_t get_shelf_life_contract_demand(int16_t family, int16_t product_index) const;

    // ---- Demand tables and demand effects.
    float get_demand(const char* table, float x) const;
    void get_ddp_factor(const char* table, float x, float& rate) const;
    float get_seasonality_product(int16_t family, int16_t n) const;
    struct PriorityEntry {
        int16_t units = 0;
        float priority = 0;
    };
    std::vector<PriorityEntry> get_priorities(int16_t family, int16_t product_index) const;

    // ---- Daily client orders.
    void load_open_orders();
    void load_jobshop_orders();
    void flash_rejected_products();
    void ship_open_orders();
    void supply_open_orders_normal();
    void supply_open_orders_to_order();
    int16_t check_open_order_max_period(int16_t index);
    void report_lost_orders();
    void expire_inventory();
    void reset_daily_counters();
    void remove_open_order(int16_t index);

    // ---- Production link and red lines.
    void link_production();
    void replenish_to_stock();
    void order_to_demand();
    void order_to_demand_planned();
    void order_phasing_out(int16_t family, int16_t product_index);
    void check_red_line_to_order();
    void check_product_red_line(int16_t family, int16_t product_index);
    void check_red_line_levels();
    void init_colour_states();
    void count_red_days();
    int16_t planning_horizon(int16_t family, int16_t product_index) const;
    // Client backlog plus the contract units due within the days; with the planning flag each
    // contract looks as far ahead as its own lead.
    int32_t get_committed_units(int16_t family, int16_t product_index, int16_t days, int16_t planning) const;
    int32_t get_contract_window_units(SimTime date, int16_t planned_days, int16_t family, int16_t product_index) const;

    // ---- Supply-days tables.
    void create_supply_days_table();
    void shift_supply_days();

    // ---- Department protocol.
    int32_t OnNewDay(int16_t kind);
    void ResumeFromHold();
    void OnNewMonth();
    void OnNewYear();
    int16_t CheckPolicies() const;
    uint32_t help_context() const;
    void ShowHelp() const;
    // The Information, Actions and Policies texts, translated, numbered from 1 in command order.
    void BuildMenuTexts(MenuTextTables& tables) const;
    void OnMenuCommand(int32_t command);

    // ---- Month and year.
    void roll_marketing_month();
    void roll_delivery_performance();
    void roll_month_units();
    void roll_month_sales();
    void roll_month_red_days();
    void roll_month_averages();
    void smooth_monthly_sales();
    void compute_expected_demand();
    void withdraw_unneeded_products();
    void apply_yearly_growth();
    void roll_year_totals();
    void roll_product_year();
    // Every product still sold: its On Time figure recomputed and redrawn.
    void refresh_product_boxes();
    void update_on_time_percent(int16_t family, int16_t product_index);

    // ---- The state file "%s.MRK": what changes while the run goes, over the scenario.
    void save_state(BinFile& file, std::string_view version) const;
    // Reads the whole file into fresh records, checks them against the scenario and only then
    // puts them in place; a short or inconsistent file marks the file failed, names the field
    // on standard error and leaves the model as it was.
    void load_state(BinFile& file, std::string_view version);
    // The same read and checks, changing nothing; false fails the file.
    bool check_state(BinFile& file, std::string_view version);
    // Accepted new products get back from their records what the product record leaves out:
    // reference values, shelf life, initial stock and their box.
    void restore_new_product_slots();

    // ---- Menu screens that are data.
    // Fills the five series for a product, a family or the total; the title from the caller's.
    void dlg_summary_selection(int16_t choice, int16_t family, int16_t product_index, const std::string& caller_title,
                               SalesSummarySeries& out) const;
    // The series of the sales summary graph for a selector entry: 0 the total, n the n-th product.
    void sales_graph_series(int16_t entry, float client[12], float customer[12], float total[12]) const;
    // The "Customers(Exp)" series of the same entry: the export lines' monthly sales.
    void sales_graph_export_series(int16_t entry, float exported[12]) const;
    // Sets the link mode after the links dialog and re-plans; refused (0) in a job shop.
    int16_t apply_link_mode(int16_t mode);
    // The Marketing Forecast's range in working days; outside Hold the contracts held for a
    // decision are forgotten, as they no longer wait for one.
    void set_forecast_range(int16_t days);

    // ---- Screens opened from elsewhere (the legend, Finance's menu, the policies); each shows
    // "Not implemented yet" under its name until its dialog is built.
    void dlg_market_legend();
    void dlg_contracts_list();
    void dlg_financial_status();
    void dlg_edit_make_to_order_params();
    void dlg_transport_orders_list();
    // The Get Product Name picker of the screens in the mode, with the caption and prompt: its
    // end code (0 cancelled, 1 a product, 2 a family, 3 the total), the family and product
    // chosen and, when asked for, the text typed. Without screens: cancelled.
    int16_t dlg_get_product_name(int16_t& family, int16_t& product, const std::string& caption,
                                 const std::string& prompt, int16_t mode, std::string* typed = nullptr);

    // ---- Decision launchers: each shows its screen; a model without screens asks with a
    // Yes/No/Cancel box.
    // New contracts: 1 (OK, `accept_all` telling Yes or No) or CONTRACTS_HOLD.
    virtual int16_t launch_new_contracts_dialog(const std::string& customer, int16_t& accept_all);
    virtual int16_t launch_contract_end_dialog(const std::string& customer);
    virtual int16_t launch_new_product_dialog(const std::string& product_name);
    // The Contract Canceled screen under its caller's caption.
    virtual void launch_contract_canceled_dialog(const char* caption);

    // ---- Advertising campaigns.
    // The month's advertising cost, each running campaign charged one month at its level.
    int32_t accrue_advertising();
    // The campaign's product, or every product for "General": back to the rate kept at its
    // start (restore) or to that rate with the carry-over part of its effect.
    void restore_campaign_rates(int16_t campaign, bool restore);
    // Starts or changes a campaign as the Advertising dialog does: a running one is first put
    // back to its kept rates and goes on at once at the new level; one not running starts at
    // the next month step.
    void set_campaign(int16_t campaign, int16_t level, int16_t months);
    // Whether the campaign is "General", for every product.
    bool is_general_campaign(int16_t campaign) const;
    // The product a campaign's name names, case-blind; false for "General" and for a product
    // not in the company (yet).
    bool campaign_product(int16_t campaign, int16_t& family, int16_t& product_index) const;
    // Advertising spent a month per unit sold a month; 0 without units in twelve months.
    float get_advertising_effect(int16_t family, int16_t product_index) const;
    // Asks for a promotion of the product at a discount row (1 to 5), taking effect at the
    // next month step; refused (0) while another promotion runs or for a row out of range.
    int16_t request_promotion(int16_t family, int16_t product_index, int16_t row);

    // After the Edit Product Parameters dialog's OK: red lines tested again where the boxes
    // show stock states, the supply-days tables rebuilt and the boxes redrawn.
    void after_product_parameters_edit();

    // ---- Small queries for the screens and reports.
    int16_t count_active_products() const;
    int16_t family_letter_exists(char letter) const;
    // 1 when a product of the letters exists and is still sold.
    int16_t product_name_exists(char family_letter, char product_letter) const;
    int16_t get_max_level(int16_t family, int16_t product_index) const;
    int16_t get_num_units_ordered(int16_t family, int16_t product_index) const;
    // The price of every late unit, of client orders and loaded contract deliveries.
    int32_t get_late_units_value() const;
    float get_last_month_throughput() const;
    // The month's sales three months back (January to March read a later index).
    float get_earlier_month_sales() const;
    // Today's sales less their material cost, over every product.
    int32_t get_today_throughput() const;

    // ---- Job shop.
    // 1 when a job of the factor and units passes the accept-orders policy's windows.
    int16_t accept_jobshop_order(int16_t factor, int16_t units) const;
    // The factor entry of today's job: kJobshopAccepted added when accepted, 0 when dropped.
    int16_t get_jobshop_order_factor(int16_t index) const;
    // The review screen of the day's jobs and the accept-orders policy screen.
    virtual void js_dlg_open_orders();
    void js_dlg_accept_orders_policy();

    // ---- New products.
    // The new product whose proposal is due today and not decided, or -1.
    int16_t due_new_product() const;
    // Shows the product in its family's next slot while the decision is open.
    void add_new_product_temporary(int16_t index);
    // Takes the family's last product out again.
    void remove_new_product(int16_t index);
    // Places the product for good in its family's next slot and charges its introduction.
    void add_new_product(int16_t index);
    // The New Product dialog's answers: accepted with its launch date, declined for good, or
    // held (the day stops; 0).
    void accept_new_product(int16_t index, SimTime launch_date);
    void decline_new_product(int16_t index);
    int16_t hold_new_product();
    // The launch date the New Product dialog chose before answering Accept; today by default.
    SimTime new_product_launch_choice{};

    // ---- The export market.
    MrkExportLine* export_line(int16_t family, int16_t product_index);
    const MrkExportLine* export_line(int16_t family, int16_t product_index) const;
    int16_t exp_line_active(int16_t family, int16_t product_index) const;
    // 1 when some product still sold has an export line added.
    int16_t has_export_line() const;
    int16_t any_export_line_active() const;
    int16_t get_export_stock(int16_t family, int16_t product_index) const;
    void exp_append_inventory(int16_t family, int16_t product_index, int16_t units);
    void exp_remove_inventory(int16_t family, int16_t product_index, int16_t units);
    void exp_update_inventory(int16_t family, int16_t product_index, int16_t units);
    // Day 1, 08:00, of the month the line would open in if it were added today.
    SimTime export_opening_date(int16_t family, int16_t product_index) const;
    void find_export_start_date(int16_t family, int16_t product_index);
    // Adds the product's export line as the Add Export Line dialog's OK does: opening date,
    // start date, the first line's setup cost, the line marked added and its tabs shown.
    // 0 when the product has no line waiting to be added.
    int16_t add_export_line(int16_t family, int16_t product_index);
    // The line's start: its warehouse opened and its first shipment sent.
    void exp_add_export_line(int16_t family, int16_t product_index);
    void exp_first_shipment(int16_t family, int16_t product_index);
    int16_t exp_available_to_send(int16_t family, int16_t product_index) const;
    void exp_send(int16_t family, int16_t product_index, int16_t units);
    void exp_receive_transports();
    void exp_ship_orders();
    void exp_update_service();
    void exp_receive_orders();
    void exp_compute_to_send();
    void exp_dispatch();
    void exp_update_stock_states();
    void exp_count_red_days();
    void exp_apply_monthly_factor();
    void exp_open_line();
    void exp_delivery_roll();
    void exp_sales_roll();
    void exp_red_roll();
    void exp_year_roll();
    int32_t exp_order_value(int16_t index) const;
    int16_t exp_order_days_late(int16_t index) const;
    int16_t exp_late_units(int16_t family, int16_t product_index) const;
    int32_t exp_late_value(int16_t family, int16_t product_index) const;
    // The export market's expected orders over the coming days, in whole units.
    int32_t get_export_expected_orders(int16_t family, int16_t product_index, int16_t days) const;
    // The export line parameters screen (no menu leads to it yet).
    void dlg_export_edit_of_params();
    // Each line's shortfall becomes a Production order; nothing calls it yet.
    void exp_order_shortfalls();
    // The export lines' shelf-life pass of the day's inventory expiry; true when a lot went.
    bool expire_export_inventory();

    // ---- Operations that later work fills; here with neutral results.
    virtual int16_t offer_new_contracts();
    virtual int16_t end_contracts();
    virtual int16_t dlg_select_new_contracts();
    virtual int16_t introduce_new_products();
    void supply_contracts();
    void ship_blanket_contracts();
    void load_contracts();
    void launch_new_products();
    int16_t is_awaiting_launch(int16_t family, int16_t product_index) const;
    virtual void dlg_forecast();
    void apply_ddp_to_rates(int16_t family, int16_t product_index);
    void apply_monthly_demand_factors();
    float get_expected_orders(int16_t family, int16_t product_index, int16_t days) const;
    void run_promotions();
    // The monthly step of every campaign, or with a campaign's place of that one alone.
    void run_advertising(int16_t campaign = -1);
    // Keeps a running campaign's remembered rate of the product in step with another change.
    void scale_campaign_factor(int16_t family, int16_t product_index, float factor);
    void exp_daily_start();
    void exp_daily_end();
    void exp_month_rolls();
    void exp_month_step();
    int32_t exp_need(int16_t family, int16_t product_index) const;
    // What a product's box shows of its export line.
    virtual ExportBoxFigures export_box_figures(int16_t family, int16_t product_index) const;
    void add_daily_sales_point();
    void jobshop_orders_to_production();
    // Told whenever the link mode may have changed; nothing listens yet.
    void on_links_changed();
    // A product's demand follows a changed quoted lead time or price through the scenario's
    // demand tables; until the demand effects come, neither changes anything.
    void apply_qlt_change(int16_t family, int16_t product_index, int16_t old_qlt, int16_t new_qlt);
    void apply_price_change(int16_t family, int16_t product_index, int16_t old_price, int16_t new_price);

    // ---- Model state (fields in the department's order).
    MrkFamily families[MAX_FAMILYS];
    int16_t family_count = 0;
    MrkOrderList open_orders;
    MrkCustomer customers[MAX_CUSTOMERS];
    int16_t customer_count = 0;
    int16_t contract_id_counter = 0;
    std::vector<MrkLoadedDelivery> loaded_deliveries;  // in loading order
    int16_t contract_dialog_flag = 0;
    std::vector<ContractRef> offer_list;  // contracts offered today
    std::vector<ContractRef> offer_copy;  // the sorted offers, shown again after a Hold
    std::vector<int16_t> held_contract_ids;
    // The range the Marketing Forecast looks ahead, in working days.
    int16_t forecast_range = 0;
    int16_t dialog_customer = 0, dialog_contract = 0;
    // The entry of new_products the New Product screen introduces; its launcher sets it.
    int16_t dialog_new_product = -1;
    int16_t merge_shipments = 0;
    std::vector<BlanketDraw> blanket_draws_today;
    MrkDemandTable demand_tables[MAX_DEMAND_TABLES + 1];
    int16_t demand_table_count = 0;
    MrkNewProduct new_products[MAX_NEW_PRODUCTS];
    int16_t new_product_count = 0;
    int16_t link_mode = 0, scenario_link_mode = 0, initial_link_mode = 0;
    int16_t hold_kind = HOLD_NONE;
    int32_t sales_total = 0, month_sales = 0, last_month_sales = 0;
    int32_t late_cost = 0;
    int16_t spare_setting = 0;
    int16_t max_late_days = 0;
    int16_t show_stock_state = 0;
    float smoothing = 0;
    int16_t fixed_horizon = 0;
    int16_t plan_flag_a = 0, contract_replan = 0;
    int16_t plan_by_qlt = 0;
    int16_t day_in_month = 0, day_counter = 0, month_counter = 0;
    SimTime month_days[31];
    MrkEvent events[MAX_EVENTS];
    int16_t event_count = 0;
    MrkCampaign campaigns[MAX_CAMPAIGNS];
    int16_t campaign_count = 0;
    MrkOrderList jobshop_orders;
    MrkFactorList jobshop_factors;
    MrkJobshopSettings jobshop;
    int16_t planned_contract_days = 0;
    int16_t fixed_contract_horizon = 0;
    int16_t mto_shipping = 0;
    int16_t export_line_count = 0, exp_min_shipment = 0;
    // Export shipment policy: 0 all the stock may go, 1 the red level stays home, 2 the order level.
    int16_t exp_reserve_mode = 0;
    std::vector<MrkOpenOrder> exp_open_orders;       // in arrival order
    std::vector<MrkOpenOrder> exp_transport_orders;  // on their way to an export warehouse
    float month_material_cost[MAX_FAMILYS][MAX_PRODUCTS] = {};
    int16_t month_lost_units[MAX_FAMILYS][MAX_PRODUCTS] = {};
    float fixed_demand[MAX_FAMILYS][MAX_PRODUCTS] = {};
    float fixed_demand_carry[MAX_FAMILYS][MAX_PRODUCTS] = {};
    int16_t phase_out_quota[MAX_FAMILYS][MAX_PRODUCTS] = {};
    int32_t today_sales_value[MAX_FAMILYS][MAX_PRODUCTS] = {};
    int32_t today_sales_units[MAX_FAMILYS][MAX_PRODUCTS] = {};
    char export_caption[MAX_FAMILYS][MAX_PRODUCTS][41] = {};
    int32_t export_flag[MAX_FAMILYS][MAX_PRODUCTS] = {};
    int16_t month_lost_order_units[MAX_FAMILYS][MAX_PRODUCTS] = {};
    int16_t last_month_lost_order_units[MAX_FAMILYS][MAX_PRODUCTS] = {};
    int32_t lost_units_history[MAX_FAMILYS][MAX_PRODUCTS][12] = {};
    int16_t shelf_loss_today[MAX_FAMILYS][MAX_PRODUCTS] = {};
    int16_t export_shelf_loss_today[MAX_FAMILYS][MAX_PRODUCTS] = {};
    // The daily-sales chart's days and monthly averages, item 13 of the state file.
    DailySalesSeries daily_sales;
    int16_t new_product_launch_flags = 0;
    // 1 while the view's "View graph" box is checked.
    int16_t view_graph_checked = 0;
    // Number of the last "Reject %d" flash shown, for the view to draw; 0 when none.
    int16_t reject_flash_count = 0;

protected:
    // A contract end put on Hold keeps the calendar it had, to be put back on Restore hold.
    struct HeldContractEnd {
        bool held = false;
        ContractRef contract;
        std::vector<SimTime> delivery_dates;
        int16_t delivery_count = 0;
        SimTime end_date;
    };
    HeldContractEnd m_held_end;
    // The day the contract deliveries were last loaded, so that a day resumed from Hold loads
    // nothing twice.
    SimTime m_last_load_day{};
    // A decision put on Hold: remembered, the shell told, and 0 for the day step to stop.
    int16_t hold_decision(int16_t kind);

    MarketingClock& m_clock;
    MarketingShell& m_shell;
    MarketingProduction& m_production;
    MarketingPurchasing& m_purchasing;
    MarketingFinance& m_finance;
    MarketingDisplay* m_display = nullptr;
    MarketingScreens* m_screens = nullptr;

private:
    template <typename Model, typename Fn>
    static void each_active_product(Model& model, Fn& fn) {
        for (int16_t f = 0; f < model.family_count; ++f)
            for (int16_t pi = 0; pi < model.families[f].product_count; ++pi)
                if (!model.families[f].products[pi].withdrawn) fn(f, pi, model.families[f].products[pi]);
    }
    // The last steps of placing a new product: supply days, Production told, its costs.
    void finish_placement(int16_t family);
    void tell_production_of_new_product(int16_t family);
    // One open order shipped by either rule: cash, Finance's totals and the product figures.
    void book_order_shipment(const MrkOpenOrder& order);
    void redraw_shipped(const bool shipped[MAX_FAMILYS][MAX_PRODUCTS]);
    // Minutes of machine work in a month: working days x hours x 60 x the work factor.
    int32_t month_work_minutes() const;
    void remove_inventory(int16_t family, int16_t product_index, int16_t units, bool newest_first);
    void take_from_supply_days(MrkProduct& p, int16_t index, int16_t units, const char* overflow_text);
    void order_from_production(int16_t family, int16_t product_index, int16_t quantity, int16_t type, int16_t days);
    void order_to_demand_pass(bool planned);
    void draw_cell(int16_t family, int16_t product_index, int16_t cell);
    void draw_all_boxes();
    void load_market_product(int16_t family, int16_t product_index, std::string_view record);
    void check_demand_table_present(const char* name) const;
    int16_t load_contract(MrkContract& contract, int16_t topic, int16_t record, std::string_view section);
    // Appends the delivery dates the contract's period gives from one date through another.
    // A renewal passes the last date it kept, and no date falls in that date's month or on
    // that date itself; `room` bounds the list.
    void append_delivery_dates(MrkContract& k, SimTime from, SimTime through, const SimTime* last_kept,
                               size_t room) const;
    // The customer's mood: its own dissatisfaction once it has dealt with the company, else the
    // company's delivery reputation.
    float customer_mood(int16_t customer) const;
    int16_t apply_contract_end_answer(int16_t customer, int16_t contract, int16_t answer);
    void restore_held_contract_end();
    int16_t contract_planning_lead(const MrkContract& contract, int16_t customer, int16_t index) const;
    // Loads one delivery of the contract at its next date; false when the table is full.
    bool load_next_delivery(int16_t customer, int16_t contract);
    void book_contract_shipment(int16_t index);
    // Units of the product on the contract's line for a delivery date (a blanket line's drawn).
    int32_t line_units_on(int16_t customer, int16_t contract, const MrkContractLine& line, SimTime date) const;
};
