#pragma once
// The demo company for the department's end-to-end runs: Purchasing's own model and the
// production model loaded from data/TOLLMERE.VKB as the shell loads them (Purchasing's
// sections first), with a Marketing double of the demo's products, since Marketing's model
// is not in yet.
#include <string>
#include <vector>

#include "model_fixture.h"
#include "production/department_links.h"
#include "purchasing/purchasing_links.h"
#include "purchasing/purchasing_model.h"

// Purchasing's neighbours that the production runs do not exercise: the calendar from the
// test clock, everything else quiet.
class QuietPurchasingNeighbours : public PurchasingClock,
                                  public PurchasingShell,
                                  public PurchasingFinance,
                                  public PurchasingMarketing,
                                  public PurchasingProduction {
public:
    explicit QuietPurchasingNeighbours(const TestClock& clock) : m_clock(clock) {}

    SimTime now() const override { return m_clock.now(); }
    int32_t minute_counter() const override { return m_clock.minute_counter(); }
    SimTime add_working_days(SimTime date, int16_t days) const override;
    bool is_working_weekday(int16_t weekday) const override { return weekday != 1 && weekday != 7; }
    bool is_new_week() const override { return m_clock.is_new_week(); }
    bool is_new_month() const override { return m_clock.is_new_month(); }
    void enter_hold(int16_t) override {}
    void step(int16_t) override {}
    int16_t supplier_credit_days() const override { return 10; }
    void post_cash(int32_t, int16_t) override {}
    void add_payment(int32_t) override {}
    void add_raw_materials_consumed(int32_t) override {}
    void keep_raw_materials_at_day_start() override {}
    int16_t family_count() const override { return 0; }
    int16_t product_count(int16_t) const override { return 0; }
    int16_t finished_stock(int16_t, int16_t) const override { return 0; }
    int32_t material_units_in_product(int16_t, int16_t, int16_t, int16_t) const override { return 0; }

private:
    const TestClock& m_clock;
};

// Production's link to Purchasing's own model; issues and shortages are also logged.
class DemoPurchasing : public PurchasingLink {
public:
    explicit DemoPurchasing(const TestClock& clock);

    void find_material(const std::string& code, int16_t& family, int16_t& material) const override {
        model.find_material(code, family, material);
    }
    int32_t material_stock(int16_t f, int16_t m) const override { return model.get_material_stock(f, m); }
    int16_t material_price(int16_t f, int16_t m) const override { return model.material_price(f, m); }
    float material_average_cost(int16_t f, int16_t m) const override { return model.material_average_cost(f, m); }
    void move_stock(int16_t f, int16_t m, int16_t units, int16_t mode) override;
    void add_unsupplied_units(int16_t f, int16_t m, int16_t units) override;
    std::vector<std::string> material_codes() const override { return model.material_codes(); }

    int32_t stock_of(const std::string& code) const;

    QuietPurchasingNeighbours neighbours;
    PurchasingModel model;
    std::vector<std::string> log;
};

struct DemoCompany {
    // The clock at Monday 1 March 2027, 08:00; Marketing's families D (D1, D2), G (G1, G2)
    // and W (W1).
    DemoCompany();
    ~DemoCompany() = default;
    // Loads Purchasing's sections, then Production's; false when the file cannot be read.
    bool load(const std::string& file_name);

    TestClock clock;
    TestMarketing marketing;
    DemoPurchasing purchasing{clock};
    TestFinance finance;
    ProductionModel model{clock, marketing, purchasing, finance};
    // The production sections' bodies as the reader gave them.
    std::string sections[4];
};
