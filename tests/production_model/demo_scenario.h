/*
 * Joins three real department models in one process so that a test can drive Production against
 * live stock and products. DemoCompany owns everything: calls from Production go through
 * DemoMarketing and DemoPurchasing into the models they hold, and Marketing's calls come back
 * through ProductionForMarketing. QuietNeighbours answers the remaining interfaces from the shared
 * test clock or with constants. A run constructs a DemoCompany, calls load, then moves the clock
 * and calls the production model's steps itself.
 */
#pragma once
// The demo company for the department's end-to-end runs: Purchasing's and Marketing's own
// models and the production model, loaded from data/TOLLMERE.VKB in the shell's order
// (Purchasing, Marketing, Production) and joined through the department's links. Their other
// neighbours (Finance, the shell, each other) are quiet doubles: the runs drive Production's
// steps only.
#include <map>
#include <string>
#include <vector>

#include "marketing/marketing_links.h"
#include "marketing/marketing_model.h"
#include "model_fixture.h"
#include "production/department_links.h"
#include "purchasing/purchasing_links.h"
#include "purchasing/purchasing_model.h"

// The neighbours of Purchasing and Marketing that the runs do not exercise: the calendar from
// the test clock in the 8-hour week, no Hold, no money, no materials counted in process.
class QuietNeighbours : public PurchasingClock,
                        public PurchasingShell,
                        public PurchasingFinance,
                        public PurchasingMarketing,
                        public PurchasingProduction,
                        public MarketingClock,
                        public MarketingShell,
                        public MarketingPurchasing,
                        public MarketingFinance {
public:
    // Keeps a reference to the clock, not a copy, so a date or minute set by the test is seen at
    // the next call. The clock must outlive this object.
    explicit QuietNeighbours(const TestClock& clock) : m_clock(clock) {}

    SimTime now() const override { return m_clock.now(); }
    int32_t minute_counter() const override { return m_clock.minute_counter(); }
    // One override serves each base that declares the same signature, so Purchasing and Marketing
    // count days by the same calendar.
    SimTime add_working_days(SimTime date, int16_t days) const override;
    // Weekdays 1 and 7 are the rest days. The day-stepping loops end only because some weekday
    // passes this test; if none did, add_working_days and to_working_day would never return.
    bool is_working_weekday(int16_t weekday) const override { return weekday != 1 && weekday != 7; }
    bool is_new_week() const override { return m_clock.is_new_week(); }
    bool is_new_month() const override { return m_clock.is_new_month(); }
    int16_t working_days_until(SimTime target, SimTime start) const override;
    // A date already on a working weekday is returned as it is; otherwise it moves forward, never
    // back.
    SimTime to_working_day(SimTime date) const override;
    // The month figures are constants, not worked out from the clock's date, so they stay the same
    // however far a run moves the calendar.
    int16_t working_days_per_month() const override { return 22; }
    // Eight hours match the 480 minutes that the demo week steps through each day.
    int16_t working_hours_per_day() const override { return 8; }
    bool is_new_year() const override { return false; }
    int16_t working_days_this_month() const override { return 1; }
    int16_t working_days_last_month() const override { return 20; }
    int16_t new_years_passed() const override { return 0; }
    int16_t months_passed() const override { return 0; }

    void enter_hold(int16_t) override {}
    void step(int16_t) override {}
    bool is_jobshop() const override { return false; }
    void add_reputation_ratio(float) override {}

    int16_t supplier_credit_days() const override { return 10; }
    int16_t client_credit_days() const override { return 20; }
    // Money postings are dropped here, so no cash figure builds up in this object during a run.
    void post_cash(int32_t, int16_t) override {}
    void add_payment(int32_t) override {}
    void add_raw_materials_consumed(int32_t, int32_t) override {}
    void keep_raw_materials_at_day_start() override {}
    void add_sales_year(int32_t) override {}
    void add_receipts(int32_t) override {}
    void add_inventory_loss(int32_t) override {}
    float direct_labour() const override { return 0; }
    float machine_work_factor() const override { return 0; }
    float production_expenses() const override { return 0; }
    float marketing_fixed_expense() const override { return 0; }
    float management_expense() const override { return 0; }
    float building_value() const override { return 0; }
    float machine_value() const override { return 0; }

    // With no families reported here, Purchasing sees no products through this interface.
    // Production's own use of Marketing's products goes through DemoMarketing instead.
    int16_t family_count() const override { return 0; }
    int16_t product_count(int16_t) const override { return 0; }
    int16_t finished_stock(int16_t, int16_t) const override { return 0; }
    int32_t material_units_in_product(int16_t, int16_t, int16_t, int16_t) const override { return 0; }
    int16_t material_family_count() const override { return 0; }
    int16_t material_count(int16_t) const override { return 0; }
    void reduce_in_process(int16_t, int16_t, int32_t) override {}
    bool is_mrp_policy() const override { return false; }

private:
    const TestClock& m_clock;
};

// Production's link to Purchasing's own model; issues and shortages are also logged.
class DemoPurchasing : public PurchasingLink {
public:
    // The same object is passed for all five neighbours of the purchasing model, each argument
    // converting to a different base class. The model is tied to it, so the neighbours must be
    // constructed first and destroyed last.
    explicit DemoPurchasing(QuietNeighbours& n) : model(n, n, n, n, n) {}

    void find_material(const std::string& code, int16_t& family, int16_t& material) const override {
        model.find_material(code, family, material);
    }
    int32_t material_stock(int16_t f, int16_t m) const override { return model.get_material_stock(f, m); }
    int16_t material_price(int16_t f, int16_t m) const override { return model.material_price(f, m); }
    float material_average_cost(int16_t f, int16_t m) const override { return model.material_average_cost(f, m); }
    // Changes the real stock first and then adds a log line, so the log lists the moves in the
    // order they were made.
    void move_stock(int16_t f, int16_t m, int16_t units, int16_t mode) override;
    void add_unsupplied_units(int16_t f, int16_t m, int16_t units) override;
    std::vector<std::string> material_codes() const override { return model.material_codes(); }

    int32_t stock_of(const std::string& code) const;

    // Public so that DemoCompany can load it and hand its address to production_link.
    PurchasingModel model;
    // Grows for the whole life of the object and is not cleared here; a test that wants the moves
    // of one step must compare sizes before and after.
    std::vector<std::string> log;
};

// Marketing's calls into Production, landing on the production model.
class ProductionForMarketing : public MarketingProduction {
public:
    // The demo week places its morning orders through this call, so they reach the production
    // model by the same path as Marketing's own.
    void add_order(int16_t f, int16_t p, int16_t quantity, int16_t type, int16_t item_class, int16_t days) override {
        model->add_order(f, p, quantity, type, item_class, days);
    }
    int16_t reduce_open_orders(int16_t f, int16_t p, int16_t units) override {
        return model->reduce_open_orders(f, p, units);
    }
    int32_t get_quantity_in_process(int16_t f, int16_t p) const override { return model->get_quantity_in_process(f, p); }
    float get_product_material_cost(int16_t f, int16_t p) const override { return model->get_product_material_cost(f, p); }
    int16_t get_product_material_price(int16_t f, int16_t p) const override {
        return model->get_product_material_price(f, p);
    }
    int16_t get_product_process_time(int16_t f, int16_t p) const override { return model->get_product_process_time(f, p); }
    int16_t count_active_units() const override { return model->count_active_units(); }
    // Returns one figure per Purchasing material, in the order of Purchasing's codes and not of
    // Production's raw-material list.
    std::vector<float> material_units_in_product(int16_t f, int16_t p) const override;
    void on_market_product_changed(int16_t f, int16_t p) override { model->on_market_product_changed(f, p); }
    void on_forecast_update() override { model->on_forecast_update(); }
    void update_planned_stock() override { model->update_planned_stock(); }
    void spread_forecast() override { model->spread_forecast(); }
    void apply_forecast_edit() override { model->apply_forecast_edit(); }

    // Null until the DemoCompany constructor sets it, and the forwarding calls do not check it.
    // Nothing may call this link before then.
    ProductionModel* model = nullptr;
    const PurchasingModel* purchasing = nullptr;
};

// Production's link to Marketing's own model.
class DemoMarketing : public MarketingLink {
public:
    // Four of the five neighbours are the quiet object; only Production is real. The link is still
    // unconnected at this point, so it can be passed by reference here but not yet used.
    DemoMarketing(QuietNeighbours& n, MarketingProduction& production) : model(n, n, production, n, n) {}

    // On a miss returns false with both indices at -1.
    bool find_product(const std::string& code, int16_t& family, int16_t& product) const override;
    std::string product_code(int16_t f, int16_t p) const override;
    char family_letter(int16_t f) const override;
    int16_t link_mode() const override { return model.link_mode; }
    // Family and product go to the model unchecked here, as in the level, backlog and contract
    // calls below; callers pass indices obtained from find_product.
    int16_t stock(int16_t f, int16_t p) const override { return model.get_stock(f, p); }
    int16_t red_line_level(int16_t f, int16_t p) const override { return model.product(f, p).red_level; }
    int16_t order_level(int16_t f, int16_t p) const override { return model.product(f, p).order_level; }
    int32_t backlog_units(int16_t f, int16_t p) const override { return model.product(f, p).client_backlog; }
    int16_t supply_days(int16_t f, int16_t p, int16_t day) const override;
    int16_t supply_days_horizon(int16_t f, int16_t p) const override { return model.supply_days_horizon(f, p); }
    int16_t supply_days_length(int16_t f, int16_t p) const override { return model.product(f, p).supply_days_length; }
    int32_t contract_units_due(int16_t f, int16_t p) const override { return model.get_contract_units_due(f, p); }
    int16_t family_count() const override { return model.family_count; }
    // Gives 0 for a family out of range, so a loop over its products simply does not run.
    int16_t product_count(int16_t f) const override;
    void draw_product_wip(int16_t f, int16_t p) override { model.draw_product_wip(f, p); }
    // The link has three arguments and Marketing's function four; the last is fixed at 0 for each
    // delivery from Production.
    void move_finished_units(int16_t f, int16_t p, int16_t units) override { model.move_finished_units(f, p, units, 0); }

    MarketingModel model;
};

// The order of the members matters, since each is constructed from those declared above it: the
// clock before the neighbours, the neighbours and production_link before the department links, and
// the production model after the links it uses. Destruction runs the other way, so the production
// model goes while its links still exist.
struct DemoCompany {
    // The clock at Monday 1 March 2027, 08:00, in the 8-hour mode.
    DemoCompany();
    ~DemoCompany() = default;
    // Copying is barred because the members hold references and pointers to one another; a copied
    // link would still point into the company it was copied from.
    DemoCompany(const DemoCompany&) = delete;
    DemoCompany& operator=(const DemoCompany&) = delete;
    // Loads the departments' sections in the shell's order; false when the file cannot be read.
    bool load(const std::string& file_name);

    // Tests write its date and minute directly, and both the neighbours and the production model
    // read this one object, so the departments agree on the time.
    TestClock clock;
    QuietNeighbours neighbours{clock};
    ProductionForMarketing production_link;
    DemoMarketing marketing{neighbours, production_link};
    DemoPurchasing purchasing{neighbours};
    TestFinance finance;
    // Takes the links by reference and starts without the demo data; load fills it last, after
    // Purchasing and Marketing.
    ProductionModel model{clock, marketing, purchasing, finance};
    // The production sections' bodies as the reader gave them.
    std::string sections[4];
};
