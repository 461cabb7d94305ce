#pragma once
// What the marketing department needs of its neighbours: the shell (clock, run state, Hold),
// Production, Purchasing, Finance, and the screens through which a decision reaches the
// trainee. Each is a narrow interface; the real departments implement them, tests implement
// them with recording doubles.
#include <cstdint>
#include <string>
#include <vector>

#include "core/sim_time.h"

struct DailySalesSeries;
struct DailySalesDay;

class MarketingClock {
public:
    // The clock's current date and time; 08:00 during the day step.
    virtual SimTime now() const = 0;
    virtual int32_t minute_counter() const = 0;
    // Working-day arithmetic of the clock.
    virtual SimTime add_working_days(SimTime date, int16_t days) const = 0;
    virtual int16_t working_days_until(SimTime target, SimTime start) const = 0;
    // The date itself when it is a working day, else the next working day.
    virtual SimTime to_working_day(SimTime date) const = 0;
    virtual int16_t working_days_per_month() const = 0;
    virtual int16_t working_hours_per_day() const = 0;
    // What the clock says about the current step.
    virtual bool is_new_month() const = 0;
    virtual bool is_new_year() const = 0;
    // Working days of this month so far, today included; of the whole last month.
    virtual int16_t working_days_this_month() const = 0;
    virtual int16_t working_days_last_month() const = 0;
    virtual int16_t new_years_passed() const = 0;
    virtual int16_t months_passed() const = 0;
    // How dates are written and read: 0 day first, 1 month first.
    virtual int16_t date_order() const { return 0; }

protected:
    ~MarketingClock() = default;
};

class MarketingShell {
public:
    // The run enters Hold for a department's decision (Marketing's code is 1).
    virtual void enter_hold(int16_t department) = 0;
    // The shell runs the held day on from the given kind in every department.
    virtual void step(int16_t kind) = 0;
    // True when the scenario holds a JOBSHOP section.
    virtual bool is_jobshop() const = 0;
    // True while the run waits in Hold.
    virtual bool in_hold() const { return false; }
    // The company's monthly delivery ratio for the reputation pane.
    virtual void add_reputation_ratio(float ratio) = 0;
    // The weighted mean of the company's monthly delivery ratios the reputation pane shows;
    // without a pane, a spotless record.
    virtual float reputation_weighted_mean() const { return 0.0f; }

protected:
    ~MarketingShell() = default;
};

class MarketingProduction {
public:
    virtual void add_order(int16_t family, int16_t product, int16_t quantity, int16_t type, int16_t item_class,
                           int16_t days_to_due) = 0;
    virtual int16_t reduce_open_orders(int16_t family, int16_t product, int16_t units) = 0;
    virtual int32_t get_quantity_in_process(int16_t family, int16_t product) const = 0;
    virtual float get_product_material_cost(int16_t family, int16_t product) const = 0;
    virtual int16_t get_product_material_price(int16_t family, int16_t product) const = 0;
    // Processing minutes of one unit, and the number of machine units at work.
    virtual int16_t get_product_process_time(int16_t family, int16_t product) const = 0;
    virtual int16_t count_active_units() const = 0;
    // Units of every purchased material in one unit of the product, in Purchasing's order (families
    // in order, materials in order within them); a material past the end is not in the product.
    virtual std::vector<float> material_units_in_product(int16_t family, int16_t product) const = 0;
    // Whether Production can make the product; a department that cannot tell makes everything.
    virtual int16_t can_produce(int16_t /*family*/, int16_t /*product*/) const { return 1; }
    // How often the purchased material occurs in the product's route; 0 from a department
    // that cannot tell.
    virtual int16_t count_material_in_product(int16_t /*family*/, int16_t /*product*/, int16_t /*material_family*/,
                                              int16_t /*material*/) const {
        return 0;
    }
    virtual void on_market_product_changed(int16_t family, int16_t product) = 0;
    // A new product takes its slot on the floor, or gives it back.
    virtual void introduce_new_product(int16_t /*family*/, int16_t /*product*/) {}
    virtual void remove_product(int16_t /*family*/, int16_t /*product*/) {}
    virtual void on_forecast_update() = 0;
    virtual void update_planned_stock() = 0;
    virtual void spread_forecast() = 0;
    virtual void apply_forecast_edit() = 0;
    // Production's Master Production Schedule, opened from Marketing's menu.
    virtual void open_master_production_schedule() {}

protected:
    ~MarketingProduction() = default;
};

class MarketingPurchasing {
public:
    virtual int16_t material_family_count() const = 0;
    virtual int16_t material_count(int16_t material_family) const = 0;
    // Lowers the units of a material counted as in process.
    virtual void reduce_in_process(int16_t material_family, int16_t material, int32_t units) = 0;
    virtual bool is_mrp_policy() const = 0;
    // The material's family letter and own letter, "" from a department that cannot tell.
    virtual std::string material_code(int16_t /*material_family*/, int16_t /*material*/) const { return {}; }

protected:
    ~MarketingPurchasing() = default;
};

class MarketingFinance {
public:
    virtual int16_t client_credit_days() const = 0;
    virtual void post_cash(int32_t amount, int16_t deferred) = 0;
    // The totals sales and losses book into.
    virtual void add_sales_year(int32_t value) = 0;
    virtual void add_receipts(int32_t value) = 0;        // receipts_total and receipts_year
    virtual void add_inventory_loss(int32_t value) = 0;  // both expired-inventory totals
    // The cost figures of the unit-cost accessors.
    virtual float direct_labour() const = 0;
    virtual float machine_work_factor() const = 0;
    virtual float production_expenses() const = 0;
    virtual float marketing_fixed_expense() const = 0;
    virtual float management_expense() const = 0;
    virtual float building_value() const = 0;
    virtual float machine_value() const = 0;
    // Finance's expense figures that marketing's purchases book into, one adder a figure.
    virtual void add_marketing_expense_total(int32_t) {}
    virtual void add_marketing_expense_year(int32_t) {}
    virtual void add_expenses_paid_total(int32_t) {}
    virtual void add_expenses_paid_year(int32_t) {}
    virtual void add_promotion(int32_t) {}  // promotion_total and promotion_year

protected:
    ~MarketingFinance() = default;
};

// Figures of a product box the model asks to redraw.
enum : int16_t {
    CELL_FINISHED_GOODS = 0,
    CELL_FIRM_ORDERS = 1,
    CELL_ON_TIME = 2,
    CELL_REPUTATION = 3,
    CELL_DEMAND = 4,
    CELL_NAME_STRIP = 6,
    CELL_TRANSPORT = 7,
    CELL_EXPORT_ORDERS = 8,
};

// The view that shows the model; absent while nothing shows it (the model then draws nothing).
// The kinds of the marketing view's self-closing pop-ups; each is also its timer's id.
enum : int16_t { POPUP_LOST_ORDERS = 1, POPUP_INVENTORY = 2 };

class MarketingDisplay {
public:
    virtual void draw_product_cell(int16_t family, int16_t product, int16_t cell) = 0;
    virtual void draw_product_wip(int16_t family, int16_t product) = 0;
    // Every product's whole box: frame, labels, figures and work in process.
    virtual void draw_all_boxes() = 0;
    // The red "Reject %d" strips of today's rejected orders, drawn back after a second.
    virtual void flash_rejects() = 0;
    // The product's tab strip gets "Home" and its export market.
    virtual void show_export_tabs(int16_t family, int16_t product) = 0;
    // The day's lost client orders (POPUP_LOST_ORDERS) or shelf-life losses (POPUP_INVENTORY)
    // in a pop-up that closes itself.
    virtual void open_popup(int16_t kind) = 0;
    // The day the daily-sales series recorded, drawn on the chart if there is one.
    virtual void show_sales_day(const DailySalesSeries&, const DailySalesDay&) {}

protected:
    ~MarketingDisplay() = default;
};

// The screens through which the trainee answers Marketing's decisions and opens its menu
// screens; the view implements them with its dialogs. Each decision screen reads what the
// launcher put on display (the offer list, `dialog_customer` and `dialog_contract`,
// `dialog_new_product`) and answers with the codes of its launcher.
class MarketingScreens {
public:
    // Select New Contracts over the offer list: 1 once every offer was answered and applied,
    // CONTRACTS_HOLD when nothing was changed.
    virtual int16_t select_new_contracts() = 0;
    // Contract End: CONTRACT_END_RENEW, CONTRACT_END_LET_END or CONTRACT_END_HOLD.
    virtual int16_t contract_end() = 0;
    virtual void contract_canceled(const char* caption) = 0;
    // New Product: NEW_PRODUCT_ACCEPT (launch date set), NEW_PRODUCT_DECLINE or NEW_PRODUCT_HOLD.
    virtual int16_t new_product() = 0;
    // A menu command's screen; false when the command has none here.
    virtual bool open_menu_screen(int32_t command) = 0;
    // False when the session ended, or is about to, while the last decision screen was up:
    // its Hold answer then holds nothing.
    virtual bool session_stands() const { return true; }
    // Get Product Name in the mode (0 also offers the families and "Total"): its end code
    // (0 cancelled, 1 a product, 2 a family, 3 the total), the family and product chosen (-1
    // where none) and the text typed.
    virtual int16_t get_product_name(int16_t mode, const std::string& caption, const std::string& prompt,
                                     int16_t& family, int16_t& product, std::string& typed) {
        (void)mode, (void)caption, (void)prompt, (void)typed;
        family = product = -1;
        return 0;
    }

protected:
    ~MarketingScreens() = default;
};
