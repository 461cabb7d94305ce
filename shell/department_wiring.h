/*
 * Lets the department models call one another through interfaces. A call goes from a model to the
 * interface it was given, into the adapter here, and on through the adapter's pointer to the
 * department that answers. The adapters hold pointers and no figures of their own, so whatever a
 * call changes belongs to the models. The pointers start null, so a model must not call a
 * neighbour before the wiring is done, which rules out calls from its constructor. Two free
 * functions translate Purchasing's (family, material) pairs into Production's terms for the
 * adapters that need both departments.
 */
#pragma once
// Each department's neighbour interfaces answered by the other departments' real models. An
// adapter is made before the models (they take their neighbours at construction) and is
// pointed at its model once that exists; connect_departments does that for a whole company.
#include <cstdint>
#include <string>
#include <vector>

#include "finance/finance_links.h"
#include "marketing/marketing_links.h"
#include "production/department_links.h"
#include "purchasing/purchasing_links.h"

// Names are enough here because the header uses the models through pointers and references. Code
// that calls into a model must include its full definition.
class FinanceModel;
class MarketingModel;
class ProductionModel;
class PurchasingModel;

// ---- Marketing for its neighbours ---------------------------------------------------------
class MarketingForProduction : public MarketingLink {
public:
    // Not owned: the adapter declares no destructor and deletes nothing, so the model must outlive
    // every call made through it. Copying an adapter copies the pointer, and both copies then
    // answer from the same model.
    MarketingModel* model = nullptr;

    // The pair comes back through family and product, and the return value tells whether the code
    // was found. Test it before using the pair as an index.
    bool find_product(const std::string& code, int16_t& family, int16_t& product) const override;
    std::string product_code(int16_t family, int16_t product) const override;
    char family_letter(int16_t family) const override;
    int16_t link_mode() const override;
    int16_t stock(int16_t family, int16_t product) const override;
    int16_t red_line_level(int16_t family, int16_t product) const override;
    int16_t order_level(int16_t family, int16_t product) const override;
    int32_t backlog_units(int16_t family, int16_t product) const override;
    int16_t supply_days(int16_t family, int16_t product, int16_t day) const override;
    int16_t supply_days_horizon(int16_t family, int16_t product) const override;
    int16_t supply_days_length(int16_t family, int16_t product) const override;
    int32_t contract_units_due(int16_t family, int16_t product) const override;
    int16_t family_count() const override;
    int16_t product_count(int16_t family) const override;
    void draw_product_wip(int16_t family, int16_t product) override;
    void move_finished_units(int16_t family, int16_t product, int16_t units) override;
    int16_t edited_forecast(int16_t family, int16_t product, int16_t entry) const override;
    // Takes no entry number, while edited_forecast reads by entry, so this interface offers no way
    // to set a later entry directly.
    void set_edited_forecast_first(int16_t family, int16_t product, int16_t units) override;
    int16_t safety_stock(int16_t family, int16_t product) const override;
    bool is_product_withdrawn(int16_t family, int16_t product) const override;
    int16_t get_quoted_lead_time(int16_t family, int16_t product) const override;
    // The caller supplies held_ids, in the form held_contract_ids returns, so it can ask for the
    // demand under a different choice of held contracts without changing Marketing first.
    float get_net_demand(int16_t family, int16_t product, int16_t days,
                         const std::vector<int16_t>& held_ids) const override;
    std::vector<int16_t> held_contract_ids() const override;
    void compute_forecast() override;
    void copy_forecast() override;
    // The screen is not built yet: it reports no change.
    bool dlg_forecast(int16_t production_form) override;
    int16_t red_line_time(int16_t family, int16_t product) const override;
    void set_red_line_level(int16_t family, int16_t product, int16_t units) override;
    void set_red_line_time(int16_t family, int16_t product, int16_t days) override;
    // Marketing's Get Product Name picker, through the marketing view's screens.
    int16_t dlg_get_product_name(const std::string& caption, const std::string& prompt, int16_t option,
                                 std::string& name) override;
    // Fills the rules from Marketing, runs Production's dialog over them and lets Marketing apply
    // and log the answer.
    void dlg_planning_for_contracts(const std::function<bool(ContractPlanning&)>& run_dialog) override;
};

// Every method is const, so Purchasing reads Marketing's figures through this interface but has no
// call here that changes them.
class MarketingForPurchasing : public PurchasingMarketing {
public:
    MarketingModel* model = nullptr;

    int16_t family_count() const override;
    int16_t product_count(int16_t family) const override;
    int16_t finished_stock(int16_t family, int16_t product) const override;
    std::string product_code(int16_t family, int16_t product) const override;
    bool is_product_withdrawn(int16_t family, int16_t product) const override;
    // Unlike get_net_demand for Production, this takes no list of held contracts, so Purchasing
    // cannot choose them in the call.
    float net_demand(int16_t family, int16_t product, int16_t days) const override;
};

// Mixes plain figures with calls that act on Marketing, such as the yearly roll and the
// advertising accrual. The const marks tell them apart: a method without const should be called
// when its step is due, not whenever a value is wanted.
class MarketingForFinance : public FinanceMarketing {
public:
    MarketingModel* model = nullptr;

    int16_t family_count() const override;
    int16_t product_count(int16_t family) const override;
    int32_t campaign_count() const override;
    void clear_campaign_year_field(int32_t campaign) override;
    void roll_product_year() override;
    void dlg_contracts_list() override;
    void dlg_financial_status() override;
    int32_t total_sales() const override;
    bool is_product_withdrawn(int16_t family, int16_t product) const override;
    int16_t get_stock(int16_t family, int16_t product) const override;
    int16_t initial_stock(int16_t family, int16_t product) const override;
    int16_t current_price(int16_t family, int16_t product) const override;
    // ProductionForFinance offers a method of the same name and arguments, so Finance has two
    // routes to a material cost. Keep track of which interface a caller uses when changing either.
    float get_product_material_cost(int16_t family, int16_t product) const override;
    float material_cost_of_units_sold(int16_t family, int16_t product) const override;
    bool has_active_export_line(int16_t family, int16_t product) const override;
    int32_t get_export_stock(int16_t family, int16_t product) const override;
    int32_t export_units_in_transit(int16_t family, int16_t product) const override;
    // Returns an amount but is not const, unlike the getters around it. Treat it as a step with a
    // result and keep the returned value instead of calling again to reread it.
    int32_t accrue_advertising() override;
    float get_unit_operating_cost(int16_t family, int16_t product) const override;
    float get_unit_overhead_cost(int16_t family, int16_t product) const override;
    std::string product_code(int16_t family, int16_t product) const override;
    float get_advertising_effect(int16_t family, int16_t product) const override;
    // The list is returned by value, so it belongs to the caller and does not grow or shrink when
    // Marketing's contracts change later. Ask again after such a change.
    std::vector<FinanceContract> active_contracts() const override;
    std::vector<FinanceContract> held_contracts() const override;
    int32_t today_sales_value() const override;
    int32_t open_orders_value() const override;
    int32_t today_throughput() const override;
};

// ---- Production for its neighbours --------------------------------------------------------
class ProductionForMarketing : public MarketingProduction {
public:
    ProductionModel* model = nullptr;
    // Needed beside model because Marketing names a material by Purchasing's (family, material)
    // pair, while Production has its own index for it. Both pointers must be set before a material
    // question is asked. Being a pointer to const, it gives the adapter no way to change
    // Purchasing.
    const PurchasingModel* purchasing = nullptr;

    void add_order(int16_t family, int16_t product, int16_t quantity, int16_t type, int16_t item_class,
                   int16_t days_to_due) override;
    int16_t reduce_open_orders(int16_t family, int16_t product, int16_t units) override;
    int32_t get_quantity_in_process(int16_t family, int16_t product) const override;
    int16_t can_produce(int16_t family, int16_t product) const override;
    float get_product_material_cost(int16_t family, int16_t product) const override;
    // A whole number of 16 bits, while get_product_material_cost returns a float, so the two are
    // not interchangeable where fractions matter.
    int16_t get_product_material_price(int16_t family, int16_t product) const override;
    int16_t get_product_process_time(int16_t family, int16_t product) const override;
    int16_t count_active_units() const override;
    // The values carry no material numbers, so a caller can tell the materials apart only by
    // position in the vector.
    std::vector<float> material_units_in_product(int16_t family, int16_t product) const override;
    int16_t count_material_in_product(int16_t family, int16_t product, int16_t material_family,
                                      int16_t material) const override;
    void on_market_product_changed(int16_t family, int16_t product) override;
    void introduce_new_product(int16_t family, int16_t product) override;
    void remove_product(int16_t family, int16_t product) override;
    void on_forecast_update() override;
    void update_planned_stock() override;
    void spread_forecast() override;
    void apply_forecast_edit() override;
    // Through the production view, when one shows the model.
    void open_master_production_schedule() override;
};

class ProductionForPurchasing : public PurchasingProduction {
public:
    ProductionModel* model = nullptr;
    // Serves the same translation as in ProductionForMarketing: the questions arrive with
    // Purchasing's own material numbers and must be matched to Production's.
    const PurchasingModel* purchasing = nullptr;

    // Returns whole units, while the free function of the same name returns a float. Inside this
    // class the member hides that function, so a call to it from here needs the :: prefix.
    int32_t material_units_in_product(int16_t product_family, int16_t product, int16_t family,
                                      int16_t material) const override;
    // The list is passed by reference and stays the caller's, so the plan is delivered by changing
    // it, not by a return value.
    void plan_material_requirements(MaterialNeedList& needs) override;
    int16_t release_policy() const override;
    std::vector<MaterialUse> material_uses(int16_t family, int16_t material) const override;
};

// Has no Purchasing pointer because none of its methods takes a material. Adding one that does
// would require that pointer and its wiring too.
class ProductionForFinance : public FinanceProduction {
public:
    ProductionModel* model = nullptr;

    // Limited to 32,767 by its type, while get_quantity_in_process for Marketing returns 32 bits.
    int16_t quantity_in_process(int16_t family, int16_t product) const override;
    int16_t count_active_units() const override;
    int16_t get_product_process_time(int16_t family, int16_t product) const override;
    float get_product_material_cost(int16_t family, int16_t product) const override;
    float get_average_utilisation() const override;
    int16_t extra_shift_days() const override;
};

// Production's index ("Raw_Ms") of Purchasing's material (family, material); -1 when it has none.
int16_t raw_material_of(const ProductionModel& production, const PurchasingModel& purchasing, int16_t family,
                        int16_t material);

// Units of Purchasing's material (family, material) in one unit of the product, by the
// structure's units walk; 0 for a material Production does not know.
float material_units_in_product(const ProductionModel& production, const PurchasingModel& purchasing,
                                int16_t product_family, int16_t product, int16_t family, int16_t material);

// ---- Purchasing for its neighbours --------------------------------------------------------
class PurchasingForProduction : public PurchasingLink {
public:
    PurchasingModel* model = nullptr;

    // Returns nothing, unlike find_product, so the outcome of the search must be read from family
    // and material.
    void find_material(const std::string& code, int16_t& family, int16_t& material) const override;
    int32_t material_stock(int16_t family, int16_t material) const override;
    int16_t material_price(int16_t family, int16_t material) const override;
    float material_average_cost(int16_t family, int16_t material) const override;
    // Units are 16 bits though the stock itself is 32, so one call can carry at most 32,767. A
    // movement of 40,000 does not fit in a single call.
    void move_stock(int16_t family, int16_t material, int16_t units, int16_t mode) override;
    void add_unsupplied_units(int16_t family, int16_t material, int16_t units) override;
    std::vector<std::string> material_codes() const override;
    // The const covers the adapter, not the list, which belongs to the caller and can still be
    // filled through the pointer.
    int16_t collect_red_warnings(NamedListOf<WarningItem>* list) const override;
};

class PurchasingForMarketing : public MarketingPurchasing {
public:
    PurchasingModel* model = nullptr;

    int16_t material_family_count() const override;
    int16_t material_count(int16_t material_family) const override;
    // The one method of this adapter that is not const. Its units are 32 bits, wider than those of
    // move_stock.
    void reduce_in_process(int16_t material_family, int16_t material, int32_t units) override;
    bool is_mrp_policy() const override;
    std::string material_code(int16_t material_family, int16_t material) const override;
};

// Two methods, the yearly roll and the MRP step, are actions for Finance to trigger; the others
// are const and report stock, cost and counts.
class PurchasingForFinance : public FinancePurchasing {
public:
    PurchasingModel* model = nullptr;

    void roll_unsupplied_year() override;
    void run_mrp_step() override;
    int16_t material_family_count() const override;
    int16_t material_count(int16_t family) const override;
    int32_t material_stock(int16_t family, int16_t material) const override;
    int32_t material_initial_stock(int16_t family, int16_t material) const override;
    int32_t material_units_in_wip(int16_t family, int16_t material) const override;
    float material_average_cost(int16_t family, int16_t material) const override;
};
