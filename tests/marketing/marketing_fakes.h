/*
 * Stands in for the interfaces through which the marketing model reaches the clock, the shell, the
 * other departments and the view. Values the model asks for come mostly from public fields that a
 * test sets beforehand; what the model sends out is mostly appended to vectors or added to totals
 * that the test reads afterwards. FakeClock alone has real behaviour, since its working-day
 * answers come from a calendar it also registers as the session clock. Nothing resets the records,
 * so a test that wants one step's calls clears them first.
 */
#pragma once
// Recording doubles of Marketing's neighbours: a clock over the session calendar, the
// shell's Hold and step, Production, Purchasing and Finance.
#include <cstdint>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/decision_log.h"
#include "marketing/marketing_links.h"
#include "department/clock_calendar.h"
#include "recording_decision_log.h"

// Working-day arithmetic is the session clock's, in the 8-hour mode.
class FakeClock : public MarketingClock {
public:
    FakeClock();
    ~FakeClock();
    // The constructor hands out the address of m_calendar as the session clock, so a copy would
    // hold a calendar that was never registered.
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    SimTime now() const override { return date; }
    int32_t minute_counter() const override { return minute; }
    SimTime add_working_days(SimTime from, int16_t days) const override;
    int16_t working_days_until(SimTime target, SimTime start) const override;
    SimTime to_working_day(SimTime from) const override;
    // Fixed at 22 whatever the date or shift mode, so monthly figures in the tests can be worked
    // out by hand.
    int16_t working_days_per_month() const override { return 22; }
    // Comes from the field and not from the calendar: set_shift_mode does not change it, and
    // setting it does not change the working week.
    int16_t working_hours_per_day() const override { return hours_per_day; }
    bool is_new_month() const override { return new_month; }
    bool is_new_year() const override { return new_year; }
    int16_t working_days_this_month() const override { return days_this_month; }
    int16_t working_days_last_month() const override { return days_last_month; }
    int16_t new_years_passed() const override { return new_years; }
    int16_t months_passed() const override { return months; }

    // The working week of another shift mode (SHIFT_8_HOURS, SHIFT_16_HOURS, SHIFT_24_HOURS).
    void set_shift_mode(int16_t mode) { m_calendar.SetShiftMode(mode); }
    // Moves to the next working day at 08:00, as the shell's day step does: the month and
    // year flags tell whether that day opened a new month or year.
    void next_day();

    // Years count from 1900 and months from 1, so 127, 3 is March 2027. A test may assign the date
    // directly, but then the minute count, the flags and the day counts stay as they were;
    // next_day moves them together.
    SimTime date{127, 3, 1, 8, 0};  // Monday 1 March 2027
    int32_t minute = 0;
    int16_t hours_per_day = 8;
    bool new_month = false;
    bool new_year = false;
    // The starting day already counts as the first of its month.
    int16_t days_this_month = 1;
    int16_t days_last_month = 0;
    int16_t new_years = 0;
    int16_t months = 0;

private:
    // The session clock points here while this object lives.
    ClockCalendar m_calendar;
};

// Records holds, steps and reputation ratios without acting on them. enter_hold does not make
// in_hold() true; a test that needs a run on Hold sets the field itself.
class FakeShell : public MarketingShell {
public:
    void enter_hold(int16_t department) override { holds.push_back(department); }
    void step(int16_t kind) override { steps.push_back(kind); }
    bool is_jobshop() const override { return jobshop; }
    bool in_hold() const override { return hold; }
    void add_reputation_ratio(float ratio) override { reputation.push_back(ratio); }
    float reputation_weighted_mean() const override { return reputation_mean; }

    std::vector<int16_t> holds;
    std::vector<int16_t> steps;
    std::vector<float> reputation;
    float reputation_mean = 0;
    bool jobshop = false;
    bool hold = false;
};

// One record shape for three kinds of call. Orders fill six fields, reductions three and product
// changes two, with 0 in the rest, so an expected record must carry those zeros.
struct ProductionCall {
    int16_t family, product, quantity, type, item_class, days;
    friend bool operator==(const ProductionCall&, const ProductionCall&) = default;
};

class FakeProduction : public MarketingProduction {
public:
    void introduce_new_product(int16_t family, int16_t product) override { introduced.push_back({family, product}); }
    void remove_product(int16_t family, int16_t product) override { removed.push_back({family, product}); }
    struct Slot {
        int16_t family, product;
        friend bool operator==(const Slot&, const Slot&) = default;
    };
    std::vector<Slot> introduced, removed;
    void add_order(int16_t family, int16_t product, int16_t quantity, int16_t type, int16_t item_class,
                   int16_t days_to_due) override {
        orders.push_back({family, product, quantity, type, item_class, days_to_due});
    }
    int16_t reduce_open_orders(int16_t family, int16_t product, int16_t units) override {
        reductions.push_back({family, product, units, 0, 0, 0});
        // Reports the whole request as taken off, however many units were ordered before.
        return units;
    }
    int32_t get_quantity_in_process(int16_t, int16_t) const override { return in_process; }
    int16_t can_produce(int16_t family, int16_t product) const override {
        // One chosen product can be refused. The starting values of -1 match no product, so by
        // default everything can be made.
        return family == cannot_make_family && product == cannot_make_product ? 0 : 1;
    }
    float get_product_material_cost(int16_t, int16_t) const override { return material_cost; }
    int16_t get_product_material_price(int16_t, int16_t) const override { return 0; }
    int16_t get_product_process_time(int16_t, int16_t) const override { return process_minutes; }
    int16_t count_active_units() const override { return active_units; }
    std::vector<float> material_units_in_product(int16_t, int16_t) const override {
        // The position in the list is the material: the first gets 0 units and the second the
        // amount set by the test.
        return {0.0f, units_of_second_material};  // the first family's second material
    }
    int16_t count_material_in_product(int16_t, int16_t, int16_t mf, int16_t m) const override {
        // The array has two places, so materials from the third on and other families answer 0
        // without reading it.
        return mf == 0 && m < 2 ? occurrences[m] : 0;
    }
    void on_market_product_changed(int16_t family, int16_t product) override {
        changed.push_back({family, product, 0, 0, 0, 0});
    }
    // The five schedule calls share one log, so a test can check their order as well as their
    // number.
    void on_forecast_update() override { log.push_back("on_forecast_update"); }
    void update_planned_stock() override { log.push_back("update_planned_stock"); }
    void spread_forecast() override { log.push_back("spread_forecast"); }
    void apply_forecast_edit() override { log.push_back("apply_forecast_edit"); }
    void open_master_production_schedule() override { log.push_back("open_master_production_schedule"); }

    std::vector<ProductionCall> orders, reductions, changed;
    std::vector<std::string> log;
    int32_t in_process = 0;
    int16_t cannot_make_family = -1, cannot_make_product = -1;
    float material_cost = 50.0f;
    int16_t process_minutes = 0;
    int16_t active_units = 1;
    float units_of_second_material = 0;
    int16_t occurrences[2] = {0, 0};
};

// A plant with one material family of two materials, RA and RB. Reductions are kept call by call
// and not summed.
class FakePurchasing : public MarketingPurchasing {
public:
    int16_t material_family_count() const override { return 1; }
    int16_t material_count(int16_t) const override { return 2; }
    void reduce_in_process(int16_t mf, int16_t m, int32_t units) override {
        reductions.push_back({mf, m, units});
    }
    bool is_mrp_policy() const override { return mrp; }
    std::string material_code(int16_t, int16_t m) const override { return m == 0 ? "RA" : "RB"; }

    struct Reduction {
        int16_t family, material;
        int32_t units;
    };
    std::vector<Reduction> reductions;
    bool mrp = false;
};

// Gives out cost inputs from fields and collects what the model books. Cash postings are kept one
// by one with their deferral, since a total would hide when the money moves; the other bookings
// are added up.
class FakeFinance : public MarketingFinance {
public:
    int16_t client_credit_days() const override { return credit_days; }
    void post_cash(int32_t amount, int16_t deferred) override { posts.push_back({amount, deferred}); }
    void add_sales_year(int32_t value) override { sales_year += value; }
    void add_receipts(int32_t value) override { receipts += value; }
    void add_inventory_loss(int32_t value) override { inventory_loss += value; }
    float direct_labour() const override { return labour; }
    float machine_work_factor() const override { return work_factor; }
    float production_expenses() const override { return production_spent; }
    float marketing_fixed_expense() const override { return marketing_fixed; }
    float management_expense() const override { return management_spent; }
    float building_value() const override { return building; }
    float machine_value() const override { return machines; }
    void add_marketing_expense_total(int32_t v) override { marketing_expense_total += v; }
    void add_marketing_expense_year(int32_t v) override { marketing_expense_year += v; }
    void add_expenses_paid_total(int32_t v) override { expenses_paid_total += v; }
    void add_expenses_paid_year(int32_t v) override { expenses_paid_year += v; }
    void add_promotion(int32_t v) override { promotion += v; }

    struct Post {
        int32_t amount;
        int16_t deferred;
    };
    std::vector<Post> posts;
    int16_t credit_days = 0;
    int32_t sales_year = 0, receipts = 0, inventory_loss = 0;
    int32_t marketing_expense_total = 0, marketing_expense_year = 0, expenses_paid_total = 0, expenses_paid_year = 0;
    int32_t promotion = 0;
    // A factor of 1 leaves the working minutes unscaled until a test sets another.
    float labour = 0, work_factor = 1.0f;
    float production_spent = 0, marketing_fixed = 0, management_spent = 0, building = 0, machines = 0;
};

// The view's side: which figures and whole boxes the model asked to redraw, in order.
class RecordingDisplay : public MarketingDisplay {
public:
    void draw_product_cell(int16_t family, int16_t product, int16_t cell) override {
        cells.push_back({family, product, cell});
    }
    // Not recorded, so a test that counts cells does not see these redraws.
    void draw_product_wip(int16_t, int16_t) override {}
    void draw_all_boxes() override { ++whole_redraws; }
    void flash_rejects() override {}
    // Uses the cell record with 0 in its third field; an expected tab entry needs the same 0.
    void show_export_tabs(int16_t family, int16_t product) override { tabs.push_back({family, product, 0}); }
    void open_popup(int16_t kind) override { popups.push_back(kind); }
    std::vector<int16_t> popups;
    struct Cell {
        int16_t family, product, cell;
        // std::count and vector comparison in the tests rely on this.
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    std::vector<Cell> cells;
    std::vector<Cell> tabs;  // products whose export tabs were shown
    int whole_redraws = 0;
};
