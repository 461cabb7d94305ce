#pragma once
// A purchasing model over recording doubles of the clock, the shell, Finance, Marketing and
// Production; its seams log their calls. Scenario texts for it are built from small rows.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/calendar.h"
#include "purchasing/material_need.h"
#include "purchasing/purchasing_links.h"
#include "purchasing/purchasing_model.h"

// Five working days a week (or seven), the time of day kept, as the simulator's clock counts.
class TestClock : public PurchasingClock {
public:
    SimTime now() const override { return date; }
    int32_t minute_counter() const override { return minute; }
    SimTime add_working_days(SimTime from, int16_t days) const override;
    bool is_working_weekday(int16_t weekday) const override { return seven_days || (weekday != 1 && weekday != 7); }
    bool is_new_week() const override { return new_week; }
    bool is_new_month() const override { return new_month; }
    int16_t working_hours_per_day() const override { return hours_per_day; }
    int16_t working_days_this_month() const override { return days_this_month; }
    int16_t date_order() const override { return order; }
    bool is_new_year() const override { return new_year; }
    int16_t working_days_per_month() const override { return days_per_month; }
    void last_12_months(float out[12]) const override {
        for (int i = 0; i < 12; ++i) out[i] = last_months[static_cast<size_t>(i)];
    }

    SimTime date{127, 3, 1, 8, 0};  // Monday 1 March 2027
    int32_t minute = 480;
    int16_t hours_per_day = 8;
    int16_t days_this_month = 0;
    bool seven_days = false;  // the 24-hour mode: every day a working day
    bool new_week = false;
    bool new_month = false;
    bool new_year = false;
    int16_t order = 0;
    int16_t days_per_month = 21;
    std::array<float, 12> last_months = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2};
};

class TestShell : public PurchasingShell {
public:
    void enter_hold(int16_t code) override { log.push_back("hold " + std::to_string(code)); }
    void step(int16_t kind) override {
        log.push_back("step " + std::to_string(kind));
        if (on_step) on_step(kind);
    }
    std::vector<std::string> log;
    std::function<void(int16_t)> on_step;
};

class TestFinance : public PurchasingFinance {
public:
    int16_t supplier_credit_days() const override { return credit_days; }
    void post_cash(int32_t amount, int16_t deferred) override {
        posts.push_back({amount, deferred});
    }
    void add_payment(int32_t amount) override { payments += amount; }
    void add_raw_materials_consumed(int32_t year_amount, int32_t total_amount) override {
        consumed_year += year_amount;
        consumed += total_amount;
    }
    void keep_raw_materials_at_day_start() override { ++day_starts; }

    int16_t credit_days = 10;
    std::vector<std::pair<int32_t, int16_t>> posts;  // amount, deferred
    int32_t payments = 0;
    int32_t consumed = 0;       // the run's total
    int32_t consumed_year = 0;  // the year's figure
    int32_t day_starts = 0;
};

class TestMarketing : public PurchasingMarketing {
public:
    int16_t family_count() const override { return static_cast<int16_t>(products.size()); }
    int16_t product_count(int16_t f) const override { return static_cast<int16_t>(products.at(static_cast<size_t>(f)).size()); }
    int16_t finished_stock(int16_t f, int16_t p) const override {
        return products.at(static_cast<size_t>(f)).at(static_cast<size_t>(p));
    }
    std::string product_code(int16_t f, int16_t p) const override {
        return std::string{static_cast<char>('P' + f), static_cast<char>('A' + p)};
    }
    bool is_product_withdrawn(int16_t f, int16_t p) const override { return withdrawn.count({f, p}) != 0; }
    float net_demand(int16_t f, int16_t p, int16_t days) const override {
        auto it = demand.find({f, p});
        return it == demand.end() ? 0.0f : it->second * static_cast<float>(days);
    }
    std::vector<std::vector<int16_t>> products;  // finished stock by family and product
    std::set<std::pair<int16_t, int16_t>> withdrawn;
    std::map<std::pair<int16_t, int16_t>, float> demand;  // units a day
};

class TestProduction : public PurchasingProduction {
public:
    int32_t material_units_in_product(int16_t pf, int16_t p, int16_t f, int16_t m) const override {
        auto it = units.find({pf, p, f, m});
        return it == units.end() ? 0 : it->second;
    }
    // Stands in for Production's planning: the needs given, in order.
    void plan_material_requirements(MaterialNeedList& list) override {
        list.RemoveAll();
        for (const MaterialNeed& need : needs) list.Append(new MaterialNeed(need));
        ++plans;
    }
    int16_t release_policy() const override { return release; }
    std::vector<MaterialUse> material_uses(int16_t f, int16_t m) const override {
        auto it = uses.find({f, m});
        return it == uses.end() ? std::vector<MaterialUse>{} : it->second;
    }
    std::map<std::tuple<int16_t, int16_t, int16_t, int16_t>, int32_t> units;
    std::vector<MaterialNeed> needs;
    int16_t release = 0;
    std::map<std::pair<int16_t, int16_t>, std::vector<MaterialUse>> uses;
    int32_t plans = 0;
};

// Records what the model asks its view to draw.
class TestDisplay : public PurchasingDisplay {
public:
    void update_material_box(int16_t part, int16_t family, int16_t material) override {
        log.push_back("part " + std::to_string(part) + " " + std::to_string(family) + std::to_string(material));
    }
    void draw_all_materials() override { log.push_back("all"); }
    std::vector<std::string> log;
};

// The model's own work throughout; the end-of-contract question answers from a script (renew
// when the script is empty) and logs the package asked about.
class AnsweringModel : public PurchasingModel {
public:
    using PurchasingModel::PurchasingModel;
    int16_t launch_contract_end_dialog(int16_t contract) override {
        asked.push_back(contracts.at(static_cast<size_t>(contract)).contract_package.id);
        if (answers.empty()) return CONTRACT_RENEW;
        const int16_t answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    int32_t launch_screen(const char* key) override {
        screens.push_back(key);
        return screen_result;
    }
    int32_t screen_result = 1;
    std::vector<int16_t> answers;
    std::vector<int16_t> asked;  // package ids
    std::vector<std::string> screens;
};

// The model with its seams logged; the contract-end check can be told to hold.
class RecordingModel : public PurchasingModel {
public:
    using PurchasingModel::PurchasingModel;

    void do_ordering_policy() override { log.push_back("ordering policy"); }
    void build_mrp_requirements() override { log.push_back("build mrp"); }
    void order_by_mrp() override { log.push_back("order by mrp"); }
    void update_mrp_red_flags() override { log.push_back("mrp red flags"); }
    void load_contract_shipments() override { log.push_back("load shipments"); }
    void receive_contract_shipments() override { log.push_back("receive shipments"); }
    int16_t check_contract_ends() override;
    void update_red_line_status() override { log.push_back("red line status"); }
    void count_days_in_red() override { log.push_back("days in red"); }
    void roll_month() override { log.push_back("roll month"); }
    void draw_all_material_boxes() override { log.push_back("draw boxes"); }

    std::vector<std::string> log;
    int32_t holds_left = 0;  // contract-end checks that still hold the session
};

// ---- Scenario texts.
using Items = std::vector<std::string>;
std::string record(const Items& items);

struct MaterialRow {
    char letter = 'A';
    int32_t stock = 100;
    int32_t supplier = 0;
    int32_t x = 40;
    int32_t y = 90;
    int32_t max_level = 200;
    int32_t order_level = 80;
    int32_t red_line_level = 30;
    Items history = Items(6, "0");
    Items consumption = Items(12, "10");
};
struct FamilyRow {
    char letter = 'M';
    std::vector<MaterialRow> materials = {MaterialRow{}};
};
struct PackageRow {
    int32_t day = 4;
    int32_t code = 1;
    int32_t minimum = 0;
    std::vector<std::array<int32_t, 3>> items = {{0, 0, 9}};
};
struct SupplierRow {
    std::string name = "Supplier";
    int32_t qlt = 5;
    int32_t lead = 4;
    int32_t shipping = 0;
    std::vector<std::array<int32_t, 3>> prices = {{0, 0, 10}};
    std::vector<PackageRow> packages = {};
    std::string item7 = "7";
};
std::string materials_text(const std::vector<FamilyRow>& families);
std::string suppliers_text(const std::vector<SupplierRow>& suppliers);

// Both sections and the default suppliers into the model.
void load_sections(PurchasingModel& model, const std::vector<FamilyRow>& families,
                   const std::vector<SupplierRow>& suppliers);
// One supplier-day table for lead-time draws: every draw gives the factor.
void fixed_lead_factor(int16_t factor);
void set_unit_scale();
void clear_lead_factor();

// A model over the doubles, its scale factors 1.
template <class Model>
struct PurchasingFixtureOf {
    PurchasingFixtureOf() {
        set_unit_scale();
        fixed_lead_factor(10);
    }
    ~PurchasingFixtureOf() { clear_lead_factor(); }
    // Both sections and the default suppliers.
    void load(const std::vector<FamilyRow>& families, const std::vector<SupplierRow>& suppliers) {
        load_sections(model, families, suppliers);
    }
    static void fixed_lead_factor(int16_t factor) { ::fixed_lead_factor(factor); }

    TestClock clock;
    TestShell shell;
    TestFinance finance;
    TestMarketing marketing;
    TestProduction production;
    Model model{clock, shell, finance, marketing, production};
};
// The day cycle with its steps logged.
using PurchasingFixture = PurchasingFixtureOf<RecordingModel>;
// The model's own work.
using LiveFixture = PurchasingFixtureOf<AnsweringModel>;
