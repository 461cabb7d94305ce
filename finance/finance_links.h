#pragma once
// What the finance model needs of its neighbours: the shell's clock and main view, Marketing,
// Purchasing and Production. Each is a narrow interface; the real departments and the shell
// implement them, tests implement them with recording doubles.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/sim_time.h"

// Run states of the session.
enum : int16_t {
    RUN_STATE_PAUSE = 0,
    RUN_STATE_RUN = 1,
    RUN_STATE_HOLD = 2,
    RUN_STATE_OVER = 3,
};

// The calendar tests are true only in their own minute: the new year, month and day at 08:00
// of the first working day (of a year, of a month, of every working day), 15:00 every day,
// and the month-end close at 15:00 of the month's last day (or of the Friday before a month
// end that falls on a weekend).
class FinanceClock {
public:
    virtual int32_t minute_counter() const = 0;
    virtual SimTime now() const = 0;
    virtual bool is_new_year() const = 0;
    virtual bool is_new_month() const = 0;
    virtual bool is_new_day() const = 0;
    virtual bool is_hour15() const = 0;
    virtual bool is_month_end_close() const = 0;
    // The first instant of that month at which the month-end close test holds.
    virtual SimTime first_month_end_close(int16_t year, int16_t month) const = 0;
    // 22 (30 in the 24-hour mode) and 8 (24): the monthly rates' days and hours.
    virtual int16_t working_days_per_month() const = 0;
    virtual int16_t working_hours_per_day() const = 0;
    // The working day of the year, today included (1 on the year's first working day).
    virtual int16_t working_day_of_year() const = 0;
    // The end of the last month whose books are closed; in a year's first month the first
    // day the books cover.
    virtual SimTime last_closed_month_end(SimTime date) const = 0;
    // 31 December of the date's year.
    virtual SimTime year_end(SimTime date) const = 0;
    // The first day of the run.
    virtual SimTime session_start() const = 0;
    // New years and new months counted since the start.
    virtual int16_t new_years_passed() const = 0;
    virtual int16_t months_passed() const = 0;
    // 1 in the first month of the run or of a year, then one more each month.
    virtual int16_t month_of_year() const = 0;
    // 0 day/month/year, 1 month/day/year.
    virtual int16_t date_order() const = 0;

protected:
    ~FinanceClock() = default;
};

// What Finance shows on the screen: the cash and profit panes, its own view and its boxes.
class FinanceScreen {
public:
    virtual void draw_cash() = 0;
    virtual void repaint_profit_pane() = 0;
    // The finance view: whether it is the current department view, whether it shows, its
    // repaint, and the switch that makes it current.
    virtual bool finance_view_current() const = 0;
    virtual bool finance_view_visible() const = 0;
    virtual void repaint_finance_view() = 0;
    virtual void switch_to_finance_view() = 0;
    // An OK box owned by the finance view; both texts are shown as given.
    virtual void message_box(const char* text, const char* caption) = 0;

protected:
    ~FinanceScreen() = default;
};

// The finance view's two graphs, which the model feeds: the summary graphs with one point of
// each of their seven series every working day (Cash, Sales, Backlog, Throughput, WIP,
// Inventory value, OE), the profit graph with the month's profit and due-date performance.
class FinanceGraphs {
public:
    virtual void add_summary_points(const std::array<double, 7>& values) = 0;
    virtual void add_profit_points(double profit, double due_date_performance) = 0;

protected:
    ~FinanceGraphs() = default;
};

// The main view, its panes and the session, as the finance model uses them.
class FinanceShell : public FinanceScreen {
public:
    virtual void set_run_state(int16_t state) = 0;
    // The scenario's third DEBUG switch: reports recomputed every day.
    virtual bool live_reports() const = 0;
    virtual void beep(uint32_t frequency, uint32_t duration) = 0;
    virtual void log_part_summary() = 0;
    // Whether a department holds the run for a decision.
    virtual bool in_hold() const = 0;
    // The reputation pane's percentage.
    virtual float reputation_percent() const { return 0; }

protected:
    ~FinanceShell() = default;
};

// A customer contract as the contract analyses read it: one shipment's lines.
struct FinanceContractLine {
    int16_t family = 0, product = 0;
    int16_t quantity = 0;
    int32_t price = 0;
    int16_t minimum = 0, maximum = 0;  // a blanket contract's range of units
};
struct FinanceContract {
    enum : int16_t { PERIODIC = 0, ONE_TIME = 1, BLANKET = 2 };
    int16_t id = 0;
    std::string customer;
    int16_t kind = PERIODIC;
    int16_t period = 0;  // 0 weekly, 1 monthly
    int16_t day = 0;     // a weekly contract's weekday
    SimTime start, end;
    std::vector<FinanceContractLine> lines;
    bool held = false;  // waiting in Hold for the trainee's answer
};

class FinanceMarketing {
public:
    virtual int16_t family_count() const = 0;
    virtual int16_t product_count(int16_t family) const = 0;
    virtual int32_t campaign_count() const = 0;
    // Clears the campaign's field that restarts with each year.
    virtual void clear_campaign_year_field(int32_t campaign) = 0;
    virtual void roll_product_year() = 0;
    virtual void dlg_contracts_list() = 0;
    virtual void dlg_financial_status() = 0;

    // Sales of every kind since the start.
    virtual int32_t total_sales() const = 0;
    virtual bool is_product_withdrawn(int16_t family, int16_t product) const = 0;
    virtual int16_t get_stock(int16_t family, int16_t product) const = 0;
    virtual int16_t initial_stock(int16_t family, int16_t product) const = 0;
    virtual int16_t current_price(int16_t family, int16_t product) const = 0;
    // Material cost of one unit, and of all the units sold since the start.
    virtual float get_product_material_cost(int16_t family, int16_t product) const = 0;
    virtual float material_cost_of_units_sold(int16_t family, int16_t product) const = 0;
    // The product's export line: whether it is open, its warehouse stock and units on the way.
    virtual bool has_active_export_line(int16_t family, int16_t product) const = 0;
    virtual int32_t get_export_stock(int16_t family, int16_t product) const = 0;
    virtual int32_t export_units_in_transit(int16_t family, int16_t product) const = 0;
    // The month's advertising expense of the running campaigns (once per month-end close).
    virtual int32_t accrue_advertising() = 0;
    virtual float get_unit_operating_cost(int16_t family, int16_t product) const = 0;
    virtual float get_unit_overhead_cost(int16_t family, int16_t product) const = 0;
    // What the cost analyses read; a marketing that shows none keeps the defaults.
    virtual std::string product_code(int16_t family, int16_t product) const {  // "%c%c"
        (void)family, (void)product;
        return {};
    }
    // The running advertising's share of one unit of the product.
    virtual float get_advertising_effect(int16_t family, int16_t product) const {
        (void)family, (void)product;
        return 0;
    }
    // The contracts running now, customer by customer, and those waiting for the trainee's
    // answer while the run is held.
    virtual std::vector<FinanceContract> active_contracts() const { return {}; }
    virtual std::vector<FinanceContract> held_contracts() const { return {}; }
    // The day's figures of the summary graph: the value of today's sales of every product,
    // the value of the open orders and contract shipments still due, today's throughput.
    virtual int32_t today_sales_value() const { return 0; }
    virtual int32_t open_orders_value() const { return 0; }
    virtual int32_t today_throughput() const { return 0; }

protected:
    ~FinanceMarketing() = default;
};

class FinancePurchasing {
public:
    virtual void roll_unsupplied_year() = 0;
    // The last part of the finance day step: Purchasing's MRP ordering for the day.
    virtual void run_mrp_step() = 0;

    // The raw materials, family by family.
    virtual int16_t material_family_count() const = 0;
    virtual int16_t material_count(int16_t family) const = 0;
    virtual int32_t material_stock(int16_t family, int16_t material) const = 0;
    virtual int32_t material_initial_stock(int16_t family, int16_t material) const = 0;
    virtual int32_t material_units_in_wip(int16_t family, int16_t material) const = 0;
    virtual float material_average_cost(int16_t family, int16_t material) const = 0;

protected:
    ~FinancePurchasing() = default;
};

class FinanceProduction {
public:
    virtual int16_t quantity_in_process(int16_t family, int16_t product) const = 0;
    // Machine units not shut down.
    virtual int16_t count_active_units() const = 0;
    // Minutes of work in one unit of the product.
    virtual int16_t get_product_process_time(int16_t family, int16_t product) const = 0;
    // Material cost of one unit over its route.
    virtual float get_product_material_cost(int16_t family, int16_t product) const = 0;
    virtual float get_average_utilisation() const = 0;
    // Days of the month worked with an extra shift.
    virtual int16_t extra_shift_days() const = 0;

protected:
    ~FinanceProduction() = default;
};

// Everything the model reaches, given once at construction.
struct FinanceNeighbours {
    FinanceClock& clock;
    FinanceShell& shell;
    FinanceMarketing& marketing;
    FinancePurchasing& purchasing;
    FinanceProduction& production;
};
