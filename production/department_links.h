#pragma once
// What the production department needs of its neighbours: the shell's clock, Marketing,
// Purchasing and Finance. Each is a narrow interface; the real departments implement them
// when they exist, tests implement them with recording doubles.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/named_list.h"
#include "core/sim_time.h"
#include "department/shift_modes.h"

struct WarningItem;

// Marketing-production link modes.
enum : int16_t {
    LINK_MAKE_TO_STOCK = 0,
    LINK_MAKE_TO_ORDER = 1,
    LINK_FORECAST = 2,
};

class ShellClock {
public:
    virtual int32_t minute_counter() const = 0;
    virtual SimTime now() const = 0;
    virtual int16_t shift_mode() const = 0;
    // 08:00 of a working day; of a Monday; of the first working day of a month.
    virtual bool is_new_day() const = 0;
    virtual bool is_new_week() const = 0;
    virtual bool is_new_month() const = 0;
    // Switches the working hours of every weekday to those of the mode.
    virtual void set_shift_mode(int16_t mode) = 0;
    // The planning's calendar: a date moved by working days (Saturday and Sunday off here),
    // the working days of a month, and the date the session started.
    virtual SimTime add_working_days(SimTime date, int16_t days) const;
    // One working minute later: the minute after 15:59 is 08:00 of the next working day.
    virtual SimTime add_working_minute(SimTime date) const;
    virtual int16_t working_days_per_month() const { return 22; }
    virtual SimTime session_start() const { return now(); }
    // Month numbers (1 January) of the twelve months before the current one, oldest first.
    virtual void last_12_months(float months[12]) const;
    // The order of day, month and year in formatted dates.
    virtual int16_t date_order() const { return 0; }
    // The run stops in Pause (a machine's schedule ran out and the trainee chose to stop).
    virtual void pause_run() {}

protected:
    ~ShellClock() = default;
};

class MarketingLink {
public:
    // Family and product of a two-letter code; false (and -1, -1) when Marketing has none.
    virtual bool find_product(const std::string& code, int16_t& family, int16_t& product) const = 0;
    // The two-letter code of (family, product); empty when there is no such product.
    virtual std::string product_code(int16_t family, int16_t product) const = 0;
    virtual char family_letter(int16_t family) const = 0;
    virtual int16_t link_mode() const = 0;
    virtual int16_t stock(int16_t family, int16_t product) const = 0;
    virtual int16_t red_line_level(int16_t family, int16_t product) const = 0;
    virtual int16_t order_level(int16_t family, int16_t product) const = 0;
    // Units of open orders not shipped yet.
    virtual int32_t backlog_units(int16_t family, int16_t product) const = 0;
    // Units due per coming working day (index 0 today), and the horizon in use.
    virtual int16_t supply_days(int16_t family, int16_t product, int16_t day) const = 0;
    virtual int16_t supply_days_horizon(int16_t family, int16_t product) const = 0;
    virtual int16_t supply_days_length(int16_t family, int16_t product) const = 0;
    virtual int32_t contract_units_due(int16_t family, int16_t product) const = 0;
    virtual int16_t family_count() const = 0;
    virtual int16_t product_count(int16_t family) const = 0;

    virtual void draw_product_wip(int16_t family, int16_t product) = 0;
    virtual void move_finished_units(int16_t family, int16_t product, int16_t units) = 0;

    // The forecast side. The edited forecast: entry 0 the rest of this month and the next,
    // entries 1 to 5 the following months; the planning corrects entry 0 only.
    virtual int16_t edited_forecast(int16_t, int16_t, int16_t) const { return 0; }
    virtual void set_edited_forecast_first(int16_t, int16_t, int16_t) {}
    virtual int16_t safety_stock(int16_t, int16_t) const { return 0; }
    virtual bool is_product_withdrawn(int16_t, int16_t) const { return false; }
    // Units the product is expected to need over the coming working days, counting of the
    // contracts waiting in Hold only those named.
    virtual float get_net_demand(int16_t family, int16_t product, int16_t days,
                                 const std::vector<int16_t>& held_ids) const {
        return (void)family, (void)product, (void)days, (void)held_ids, 0.0f;
    }
    // The numbers of the contracts waiting in Hold, in Marketing's order.
    virtual std::vector<int16_t> held_contract_ids() const { return {}; }
    // Working days.
    virtual int16_t get_quoted_lead_time(int16_t, int16_t) const { return 0; }
    // Net requirement of this period and the next five.
    virtual void get_product_requirements(int16_t, int16_t, int16_t values[6]) const {
        for (int i = 0; i < 6; ++i) values[i] = 0;
    }
    virtual void compute_forecast() {}
    virtual void copy_forecast() {}
    // The forecast screen (production form 1); true when the trainee changed the forecast.
    virtual bool dlg_forecast(int16_t production_form) { return (void)production_form, false; }
    // Get Product Name with the caption, the prompt and the option: its end code (0 cancelled,
    // 1 a product, 2 a family, 3 "Total") and the name typed. Without the dialog: cancelled.
    virtual int16_t dlg_get_product_name(const std::string& caption, const std::string& prompt, int16_t option,
                                         std::string& name) {
        (void)caption, (void)prompt, (void)option, (void)name;
        return 0;
    }
    // The red-line time (days, make to order) and the setters of both red lines.
    virtual int16_t red_line_time(int16_t family, int16_t product) const { return (void)family, (void)product, 0; }
    virtual void set_red_line_level(int16_t family, int16_t product, int16_t units) {
        (void)family, (void)product, (void)units;
    }
    virtual void set_red_line_time(int16_t family, int16_t product, int16_t days) {
        (void)family, (void)product, (void)days;
    }
    // Marketing's contract planning rules: by the quoted lead time, days to start before a
    // shipment, days within which shipments merge.
    struct ContractPlanning {
        int16_t by_qlt = 0, days_before = 0, merge = 0;
    };
    // Marketing fills the rules, runs the dialog with them and, when it answers true, applies
    // and logs what the trainee chose.
    virtual void dlg_planning_for_contracts(const std::function<bool(ContractPlanning&)>& run_dialog) {
        (void)run_dialog;
    }

protected:
    ~MarketingLink() = default;
};

class PurchasingLink {
public:
    // Family and material of a two-letter code; family -1 when no family has its letter,
    // material -1 when the family has no such material.
    virtual void find_material(const std::string& code, int16_t& family, int16_t& material) const = 0;
    virtual int32_t material_stock(int16_t family, int16_t material) const = 0;
    virtual int16_t material_price(int16_t family, int16_t material) const = 0;
    virtual float material_average_cost(int16_t family, int16_t material) const = 0;
    // Mode 1 issues to production (negative units), mode 0 receives.
    virtual void move_stock(int16_t family, int16_t material, int16_t units, int16_t mode) = 0;
    virtual void add_unsupplied_units(int16_t family, int16_t material, int16_t units) = 0;
    // Every material's two-letter code, families in order and materials in order in each.
    virtual std::vector<std::string> material_codes() const = 0;
    // Appends one warning per material below its red line (none: only answers); 1 when any is.
    virtual int16_t collect_red_warnings(NamedListOf<WarningItem>* list) const {
        (void)list;
        return 0;
    }

protected:
    ~PurchasingLink() = default;
};

class FinanceLink {
public:
    // A machine unit bought now: paid at once (a negative amount), adding its operating
    // expense once it enters service months later. False when nothing could be booked.
    virtual bool schedule_machine_purchase(int32_t amount, int16_t months) = 0;
    // The month's production expenses and direct labour as the scenario gives them.
    virtual int32_t monthly_production_expenses() const { return 0; }
    virtual int32_t monthly_direct_labor() const { return 0; }

protected:
    ~FinanceLink() = default;
};
