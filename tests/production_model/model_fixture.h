#pragma once
// A production model over recording doubles of the clock, Marketing, Purchasing and Finance,
// with a small two-level company built in the test: product "A1" made by job 1 from raw
// material "BB" and 2 of common part "C1"; "C1" made by job 0 from 2 of raw material "BA".
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "department/view_lists.h"
#include "production/department_links.h"
#include "production/production_model.h"

class TestClock : public ShellClock {
public:
    int32_t minute_counter() const override { return minute; }
    SimTime now() const override { return date; }
    int16_t shift_mode() const override { return shift; }
    bool is_new_day() const override { return date.hour == 8 && date.minute == 0; }
    bool is_new_week() const override { return new_week; }
    bool is_new_month() const override { return new_month; }
    void set_shift_mode(int16_t mode) override;
    // Day first; `on_date_order` sees every question (a screen asks while writing its dates).
    int16_t date_order() const override {
        if (on_date_order) on_date_order();
        return 0;
    }
    std::function<void()> on_date_order;

    int32_t minute = 0;
    SimTime date{126, 3, 2, 8, 0};  // a Monday
    int16_t shift = SHIFT_8_HOURS;
    bool new_week = false;
    bool new_month = false;
    std::vector<std::string>* trace = nullptr;  // also receives the mode changes
};

struct MarketProduct {
    int16_t stock = 0;
    int16_t red_line = 0;
    int16_t order_level = 0;
    int32_t backlog = 0;
    std::vector<int16_t> supply_days;
    int16_t horizon = 0;
    int32_t contract_due = 0;
    // The forecast side.
    int16_t plan[6] = {};
    int16_t safety = 0;
    bool withdrawn = false;
    int16_t qlt = 0;
    int16_t requirements[6] = {};
};

class TestMarketing : public MarketingLink {
public:
    // Family letters in order; each family's products by their letters.
    std::vector<std::pair<char, std::string>> families = {{'A', "12"}};
    std::map<std::pair<int16_t, int16_t>, MarketProduct> figures;
    int16_t mode = LINK_MAKE_TO_STOCK;
    std::vector<std::string> log;
    std::map<std::string, int32_t> received;  // units moved into finished stock, by code

    bool find_product(const std::string& code, int16_t& family, int16_t& product) const override;
    std::string product_code(int16_t family, int16_t product) const override;
    char family_letter(int16_t family) const override;
    int16_t link_mode() const override { return mode; }
    int16_t stock(int16_t f, int16_t p) const override { return fig(f, p).stock; }
    int16_t red_line_level(int16_t f, int16_t p) const override { return fig(f, p).red_line; }
    int16_t order_level(int16_t f, int16_t p) const override { return fig(f, p).order_level; }
    int32_t backlog_units(int16_t f, int16_t p) const override { return fig(f, p).backlog; }
    int16_t supply_days(int16_t f, int16_t p, int16_t day) const override;
    int16_t supply_days_horizon(int16_t f, int16_t p) const override { return fig(f, p).horizon; }
    int16_t supply_days_length(int16_t f, int16_t p) const override {
        return static_cast<int16_t>(fig(f, p).supply_days.size());
    }
    int32_t contract_units_due(int16_t f, int16_t p) const override { return fig(f, p).contract_due; }
    int16_t family_count() const override { return static_cast<int16_t>(families.size()); }
    int16_t product_count(int16_t f) const override;
    void draw_product_wip(int16_t f, int16_t p) override;
    void move_finished_units(int16_t f, int16_t p, int16_t units) override;
    int16_t edited_forecast(int16_t f, int16_t p, int16_t entry) const override;
    void set_edited_forecast_first(int16_t f, int16_t p, int16_t units) override;
    int16_t safety_stock(int16_t f, int16_t p) const override { return fig(f, p).safety; }
    bool is_product_withdrawn(int16_t f, int16_t p) const override { return fig(f, p).withdrawn; }
    int16_t get_quoted_lead_time(int16_t f, int16_t p) const override { return fig(f, p).qlt; }
    void get_product_requirements(int16_t f, int16_t p, int16_t values[6]) const override;
    void compute_forecast() override { log.push_back("compute forecast"); }
    void copy_forecast() override { log.push_back("copy forecast"); }
    bool dlg_forecast(int16_t production_form) override {
        log.push_back("forecast screen " + std::to_string(production_form));
        return forecast_changed;
    }
    bool forecast_changed = false;
    // Net demand: the product's base and 20 more for each held contract asked about; the
    // days of the last question.
    float get_net_demand(int16_t f, int16_t p, int16_t days, const std::vector<int16_t>& held_ids) const override {
        asked_days = days;
        const auto it = net_demand.find({f, p});
        return it == net_demand.end() ? 0.0f : it->second + 20.0f * static_cast<float>(held_ids.size());
    }
    std::vector<int16_t> held_contract_ids() const override { return held; }
    std::map<std::pair<int16_t, int16_t>, float> net_demand;
    std::vector<int16_t> held;
    mutable int16_t asked_days = 0;

private:
    MarketProduct fig(int16_t f, int16_t p) const;
};

class TestPurchasing : public PurchasingLink {
public:
    struct Stock {
        int32_t units = 0;
        int16_t price = 0;
        float cost = 0.0f;
    };
    // Codes in Purchasing's order: family letter, material letter.
    std::map<std::string, Stock> materials;
    std::vector<std::string> log;
    std::vector<std::string>* trace = nullptr;  // also receives the stock movements

    void find_material(const std::string& code, int16_t& family, int16_t& material) const override;
    int32_t material_stock(int16_t f, int16_t m) const override { return at(f, m).units; }
    int16_t material_price(int16_t f, int16_t m) const override { return at(f, m).price; }
    float material_average_cost(int16_t f, int16_t m) const override { return at(f, m).cost; }
    void move_stock(int16_t f, int16_t m, int16_t units, int16_t mode) override;
    void add_unsupplied_units(int16_t f, int16_t m, int16_t units) override;
    std::vector<std::string> material_codes() const override;
    int16_t collect_red_warnings(NamedListOf<WarningItem>* list) const override {
        if (list)
            for (const std::string& code : red_materials) list->Append(new WarningItem{code, std::nullopt, WARNING_LATE_MATERIAL});
        return red_materials.empty() ? 0 : 1;
    }
    // Materials under their red lines.
    std::vector<std::string> red_materials;

    std::string code_of(int16_t f, int16_t m) const { return std::string{char('A' + f), char('A' + m)}; }
    Stock at(int16_t f, int16_t m) const;
};

class TestFinance : public FinanceLink {
public:
    bool schedule_machine_purchase(int32_t amount, int16_t months) override {
        log.push_back(std::to_string(amount) + " in " + std::to_string(months));
        return books;
    }
    std::vector<std::string> log;
    bool books = true;  // false: the list of units waiting for service is full
};

// The model with its doubles; the company is built by build_company().
struct ModelFixture {
    ModelFixture();
    ~ModelFixture() = default;

    // Machines "M0" (job 0) and "M1" (job 1), jobs J1 and J2, products A1 (end) and C1
    // (common part), raw materials BA and BB.
    void build_company();
    RMachine& add_machine(const std::string& name, uint8_t job);
    RJob& add_job(RMachine* machine, uint16_t minutes, std::vector<RInp> inputs, RProduct* product,
                  char column = 'c', uint8_t row = 2);
    RProduct& add_product(const std::string& name, int16_t last_job, int16_t product_class);
    // Runs the floor for n minutes: transport first, then the machines.
    void run_minutes(int32_t n);

    TestClock clock;
    TestMarketing marketing;
    TestPurchasing purchasing;
    TestFinance finance;
    ProductionModel model{clock, marketing, purchasing, finance};
};
