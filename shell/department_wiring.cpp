/*
 * Lets the marketing, production, purchasing and finance sides use one another through small
 * adapters, so that none needs the other's full model. A call enters an adapter, may have its
 * indices checked, and goes on to the model that owns the data; changes are written straight into
 * that model, and the adapters here store no results. Four Production methods tolerate an absent
 * model, while the other methods dereference theirs unconditionally, so the models must be wired
 * in before use. Two free functions translate between Purchasing's family and material pairs and
 * Production's single raw material number.
 */
#include <algorithm>
#include "shell/department_wiring.h"

#include <cmath>

#include "finance/finance_model.h"
#include "marketing/marketing_model.h"
#include "production/planning/mrp_planning.h"
#include "production/production_model.h"
#include "purchasing/purchasing_model.h"

namespace {

// The family is tested before it is used as an index, and the order of the terms matters: with
// family_count 3, family 3 ends the test before families[3] is read. Adapter methods that use this
// check answer a neutral value, such as 0 or an empty string, for a pair that does not exist.
bool has_product(const MarketingModel& m, int16_t family, int16_t product) {
    return family >= 0 && family < m.family_count && product >= 0 && product < m.families[family].product_count;
}

}  // namespace

// ---- Marketing ----------------------------------------------------------------------------

bool MarketingForProduction::find_product(const std::string& code, int16_t& family, int16_t& product) const {
    // On failure both outputs are set to -1, whatever they held before or the model's search left
    // in them, so a caller can test the indices as well as the result.
    if (model->find_product(code, family, product)) return true;
    family = product = -1;
    return false;
}

// An unknown pair gives an empty code rather than reaching the model.
std::string MarketingForProduction::product_code(int16_t family, int16_t product) const {
    return has_product(*model, family, product) ? model->product_code(family, product) : std::string();
}

// An unknown family gives the NUL character, so a caller that builds a code from the letter has to
// test for it first.
char MarketingForProduction::family_letter(int16_t family) const {
    return family >= 0 && family < model->family_count ? model->families[family].letter : '\0';
}

int16_t MarketingForProduction::link_mode() const { return model->link_mode; }
int16_t MarketingForProduction::stock(int16_t family, int16_t product) const { return model->get_stock(family, product); }
// This and the other per-product accessors below that go through model->product pass the indices
// on without has_product, so the caller must supply a pair that exists.
int16_t MarketingForProduction::red_line_level(int16_t family, int16_t product) const {
    return model->product(family, product).red_level;
}
int16_t MarketingForProduction::red_line_time(int16_t family, int16_t product) const {
    return model->product(family, product).mto_red_time;
}
void MarketingForProduction::set_red_line_level(int16_t family, int16_t product, int16_t units) {
    model->product(family, product).red_level = units;
}
void MarketingForProduction::set_red_line_time(int16_t family, int16_t product, int16_t days) {
    model->product(family, product).mto_red_time = days;
}
int16_t MarketingForProduction::order_level(int16_t family, int16_t product) const {
    return model->product(family, product).order_level;
}
// The edited forecast is the planning periods Marketing copies from its forecast.
int16_t MarketingForProduction::edited_forecast(int16_t family, int16_t product, int16_t entry) const {
    // Entries 0 to 5 are valid; entry 6 or -1 reads as 0 instead of touching the plan array.
    return entry >= 0 && entry < 6 ? model->product(family, product).plan[entry] : int16_t{0};
}
void MarketingForProduction::set_edited_forecast_first(int16_t family, int16_t product, int16_t units) {
    // Writes the same slot that edited_forecast returns for entry 0; the other five periods stay
    // as they are.
    model->product(family, product).plan[0] = units;
}
int16_t MarketingForProduction::safety_stock(int16_t family, int16_t product) const {
    return model->product(family, product).safety_stock;
}
bool MarketingForProduction::is_product_withdrawn(int16_t family, int16_t product) const {
    return model->product(family, product).withdrawn != 0;
}
float MarketingForProduction::get_net_demand(int16_t family, int16_t product, int16_t days,
                                             const std::vector<int16_t>& held_ids) const {
    // The caller supplies the list of contract ids here, whereas the Purchasing adapter's
    // net_demand passes the model's own held list. A caller that wants the same figure hands in
    // what held_contract_ids returns.
    return model->get_net_demand(family, product, days, held_ids);
}
// Returned by value, so the caller's list does not follow contracts that are held or released
// afterwards.
std::vector<int16_t> MarketingForProduction::held_contract_ids() const { return model->held_contract_ids; }
int16_t MarketingForProduction::get_quoted_lead_time(int16_t family, int16_t product) const {
    return model->product(family, product).qlt;
}
void MarketingForProduction::compute_forecast() { model->compute_forecast(); }
void MarketingForProduction::copy_forecast() { model->copy_forecast(); }
bool MarketingForProduction::dlg_forecast(int16_t) {
    model->dlg_forecast();
    return false;
}
int16_t MarketingForProduction::dlg_get_product_name(const std::string& caption, const std::string& prompt,
                                                     int16_t option, std::string& name) {
    // The model's dialog also reports the chosen indices, but this interface hands back only the
    // name and the result code, so these two locals are dropped.
    int16_t family = -1, product = -1;
    return model->dlg_get_product_name(family, product, caption, prompt, option, &name);
}
// The dialog works on a copy of the current settings. The model is touched only if run_dialog
// returns true, so a cancelled dialog leaves the settings as they were, even if it had already
// changed fields of the copy.
void MarketingForProduction::dlg_planning_for_contracts(const std::function<bool(ContractPlanning&)>& run_dialog) {
    const MarketingModel::ContractPlanningSettings now = model->contract_planning_settings();
    ContractPlanning rules{now.plan_by_qlt, now.days_before, now.merge};
    // The braces fill the settings by position, so the three values must stay in the order plan by
    // lead time, days before, merge.
    if (run_dialog(rules)) model->apply_planning_for_contracts({rules.by_qlt, rules.days_before, rules.merge});
}
int32_t MarketingForProduction::backlog_units(int16_t family, int16_t product) const {
    return model->product(family, product).client_backlog;
}

int16_t MarketingForProduction::supply_days(int16_t family, int16_t product, int16_t day) const {
    const std::vector<int16_t>& days = model->product(family, product).supply_days;
    // A day outside the stored list counts as 0. The sign is tested before the cast to size_t,
    // because a day of -1 would otherwise become a huge index; with 10 stored days, day 9 is the
    // last one read and day 10 gives 0.
    return day >= 0 && static_cast<size_t>(day) < days.size() ? days[static_cast<size_t>(day)] : 0;
}

int16_t MarketingForProduction::supply_days_horizon(int16_t family, int16_t product) const {
    return model->supply_days_horizon(family, product);
}
int16_t MarketingForProduction::supply_days_length(int16_t family, int16_t product) const {
    return model->product(family, product).supply_days_length;
}
int32_t MarketingForProduction::contract_units_due(int16_t family, int16_t product) const {
    return model->get_contract_units_due(family, product);
}
int16_t MarketingForProduction::family_count() const { return model->family_count; }
int16_t MarketingForProduction::product_count(int16_t family) const {
    // An unknown family has no products, so a loop bounded by this count simply does not run for
    // it.
    return family >= 0 && family < model->family_count ? model->families[family].product_count : 0;
}
void MarketingForProduction::draw_product_wip(int16_t family, int16_t product) {
    model->draw_product_wip(family, product);
}
// Finished units join the stock as the oldest lots, as Production delivers them.
void MarketingForProduction::move_finished_units(int16_t family, int16_t product, int16_t units) {
    model->move_finished_units(family, product, units, 0);
}

int16_t MarketingForPurchasing::family_count() const { return model->family_count; }
int16_t MarketingForPurchasing::product_count(int16_t family) const {
    return family >= 0 && family < model->family_count ? model->families[family].product_count : 0;
}
int16_t MarketingForPurchasing::finished_stock(int16_t family, int16_t product) const {
    // Unlike the Production adapter's stock, this checks the pair first and gives 0 for a product
    // that does not exist.
    return has_product(*model, family, product) ? model->get_stock(family, product) : 0;
}
std::string MarketingForPurchasing::product_code(int16_t family, int16_t product) const {
    return has_product(*model, family, product) ? model->product_code(family, product) : std::string();
}
bool MarketingForPurchasing::is_product_withdrawn(int16_t family, int16_t product) const {
    // A pair that does not exist counts as withdrawn, so callers that skip withdrawn products skip
    // it too. The existence test has to stand first: the short circuit keeps the model from being
    // asked for a missing product.
    return !has_product(*model, family, product) || model->product(family, product).withdrawn != 0;
}
// The contracts held for the trainee's answer are not demand yet.
float MarketingForPurchasing::net_demand(int16_t family, int16_t product, int16_t days) const {
    // The held ids are read from the model at each call, so an answer given between two calls can
    // change the result without the caller passing anything.
    return has_product(*model, family, product) ? model->get_net_demand(family, product, days, model->held_contract_ids)
                                                : 0.0f;
}

int16_t MarketingForFinance::family_count() const { return model->family_count; }
int16_t MarketingForFinance::product_count(int16_t family) const {
    return family >= 0 && family < model->family_count ? model->families[family].product_count : 0;
}
int32_t MarketingForFinance::campaign_count() const { return model->campaign_count; }
// The campaign's expenses of the year are the field that restarts with each year.
void MarketingForFinance::clear_campaign_year_field(int32_t campaign) {
    // An index outside the campaigns in use is ignored, so nothing beyond campaign_count is
    // written.
    if (campaign >= 0 && campaign < model->campaign_count) model->campaigns[campaign].total_cost = 0;
}
void MarketingForFinance::roll_product_year() { model->roll_product_year(); }
void MarketingForFinance::dlg_contracts_list() { model->dlg_contracts_list(); }
void MarketingForFinance::dlg_financial_status() { model->dlg_financial_status(); }
int32_t MarketingForFinance::total_sales() const { return model->sales_total; }
std::string MarketingForFinance::product_code(int16_t family, int16_t product) const {
    return has_product(*model, family, product) ? model->product_code(family, product) : std::string();
}
bool MarketingForFinance::is_product_withdrawn(int16_t family, int16_t product) const {
    return !has_product(*model, family, product) || model->product(family, product).withdrawn != 0;
}
int16_t MarketingForFinance::get_stock(int16_t family, int16_t product) const {
    return has_product(*model, family, product) ? model->get_stock(family, product) : 0;
}
int16_t MarketingForFinance::initial_stock(int16_t family, int16_t product) const {
    return has_product(*model, family, product) ? model->product(family, product).initial_stock : 0;
}
int16_t MarketingForFinance::current_price(int16_t family, int16_t product) const {
    // A missing product is priced at 0, so it adds nothing to a sum of stock times price.
    return has_product(*model, family, product) ? model->product(family, product).price : 0;
}
float MarketingForFinance::get_product_material_cost(int16_t family, int16_t product) const {
    return has_product(*model, family, product) ? model->get_product_material_cost(family, product) : 0.0f;
}
float MarketingForFinance::material_cost_of_units_sold(int16_t family, int16_t product) const {
    return has_product(*model, family, product) ? model->product(family, product).material_cost_shipped : 0.0f;
}
bool MarketingForFinance::has_active_export_line(int16_t family, int16_t product) const {
    // The check and the flag are joined by a short circuit, so a missing product reports no export
    // line and its record is not read.
    return has_product(*model, family, product) && model->product(family, product).has_export_line != 0;
}
int32_t MarketingForFinance::get_export_stock(int16_t family, int16_t product) const {
    return has_product(*model, family, product) ? model->get_export_stock(family, product) : 0;
}
int32_t MarketingForFinance::export_units_in_transit(int16_t family, int16_t product) const {
    if (!has_product(*model, family, product)) return 0;
    const MrkExportLine* line = model->export_line(family, product);
    // A product may exist without an export line, which shows as a null pointer here; both that
    // case and an unknown pair give 0 units in transit.
    return line ? line->in_transit : 0;
}
int32_t MarketingForFinance::accrue_advertising() { return model->accrue_advertising(); }
float MarketingForFinance::get_unit_operating_cost(int16_t family, int16_t product) const {
    return has_product(*model, family, product) ? model->get_unit_operating_cost(family, product) : 0.0f;
}
float MarketingForFinance::get_unit_overhead_cost(int16_t family, int16_t product) const {
    return has_product(*model, family, product) ? model->get_unit_overhead_cost(family, product) : 0.0f;
}

float MarketingForFinance::get_advertising_effect(int16_t family, int16_t product) const {
    return has_product(*model, family, product) ? model->get_advertising_effect(family, product) : 0.0f;
}

namespace {

// Copies one contract into the form Finance uses, with the customer's name taken from the customer
// that owns it. The result holds its own lines, so it stays usable after the marketing record
// changes. Both indices must be valid, which the two callers ensure by their loops or by a
// successful search.
FinanceContract finance_contract(const MarketingModel& m, int16_t customer, int16_t contract) {
    const MrkContract& k = m.customers[customer].contracts[contract];
    FinanceContract c;
    c.id = k.id;
    c.customer = m.customers[customer].name;
    c.kind = k.kind;
    c.period = k.period;
    c.day = k.day;
    c.start = k.start_date;
    c.end = k.end_date;
    // Bounded by the array's capacity as well as by the stored count, so a count above
    // MAX_CONTRACT_ITEMS_PER_CONTRACT cannot lead the loop past the last line.
    for (int16_t l = 0; l < k.line_count && l < MAX_CONTRACT_ITEMS_PER_CONTRACT; ++l) {
        const MrkContractLine& line = k.lines[l];
        // Filled by position: family, product, quantity, price, then the blanket minimum and
        // maximum. Reordering either side would swap values of similar types without an error.
        c.lines.push_back({line.family, line.product, line.quantity, line.line_price, line.blanket_min, line.blanket_max});
    }
    return c;
}

}  // namespace

// Walks customers and then each one's contracts, so the result is grouped by customer in the
// model's order. The model decides what counts as active, and each match is a snapshot made by
// finance_contract.
std::vector<FinanceContract> MarketingForFinance::active_contracts() const {
    std::vector<FinanceContract> contracts;
    for (int16_t c = 0; c < model->customer_count; ++c)
        for (int16_t k = 0; k < model->customers[c].contract_count; ++k)
            if (model->is_contract_active(c, k)) contracts.push_back(finance_contract(*model, c, k));
    return contracts;
}
// Follows the order of the held ids rather than that of the customers, so the result can be
// ordered differently from active_contracts.
std::vector<FinanceContract> MarketingForFinance::held_contracts() const {
    std::vector<FinanceContract> contracts;
    for (int16_t id : model->held_contract_ids) {
        int16_t c = -1, k = -1;
        // An id that no longer matches a contract is left out, so the result can be shorter than
        // the list of held ids.
        if (model->find_contract_by_id(id, c, k)) contracts.push_back(finance_contract(*model, c, k));
    }
    return contracts;
}
int32_t MarketingForFinance::today_sales_value() const {
    // Adds the day's figures over the families and products in use; table cells beyond those
    // counts are not read, so whatever they hold cannot affect the total.
    int32_t sum = 0;
    for (int16_t f = 0; f < model->family_count; ++f)
        for (int16_t p = 0; p < model->families[f].product_count; ++p) sum += model->today_sales_value[f][p];
    return sum;
}
int32_t MarketingForFinance::open_orders_value() const { return model->get_open_orders_value(); }
int32_t MarketingForFinance::today_throughput() const { return model->get_today_throughput(); }

// ---- Production ---------------------------------------------------------------------------

void ProductionForMarketing::add_order(int16_t family, int16_t product, int16_t quantity, int16_t type,
                                       int16_t item_class, int16_t days_to_due) {
    model->add_order(family, product, quantity, type, item_class, days_to_due);
}
int16_t ProductionForMarketing::reduce_open_orders(int16_t family, int16_t product, int16_t units) {
    return model->reduce_open_orders(family, product, units);
}
int32_t ProductionForMarketing::get_quantity_in_process(int16_t family, int16_t product) const {
    return model->get_quantity_in_process(family, product);
}
int16_t ProductionForMarketing::can_produce(int16_t family, int16_t product) const {
    return model->can_produce(family, product);
}
float ProductionForMarketing::get_product_material_cost(int16_t family, int16_t product) const {
    return model->get_product_material_cost(family, product);
}
int16_t ProductionForMarketing::get_product_material_price(int16_t family, int16_t product) const {
    return model->get_product_material_price(family, product);
}
int16_t ProductionForMarketing::get_product_process_time(int16_t family, int16_t product) const {
    return model->get_product_process_time(family, product);
}
int16_t ProductionForMarketing::count_active_units() const { return model->count_active_units(); }
// Turns Production's figures, indexed by raw material number, into a list in Purchasing's order
// with one slot for each material. A slot stays 0 when the product does not use that material.
std::vector<float> ProductionForMarketing::material_units_in_product(int16_t family, int16_t product) const {
    const std::vector<float> by_raw_material = model->raw_material_units_in_product(family, product);
    // The lower bound of 0 matters because a negative count cast to size_t would ask for an
    // enormous vector.
    std::vector<float> units(static_cast<size_t>(std::max<int16_t>(purchasing->material_count(), 0)), 0.0f);
    // Most materials are not in a given product: only those that are are looked up.
    for (size_t raw = 0; raw < by_raw_material.size(); ++raw) {
        if (by_raw_material[raw] == 0.0f) continue;
        // Preset to -1 so that a search that leaves them untouched is read as not found; such a
        // material is then skipped, and its units do not appear in the result.
        int16_t f = -1, m = -1;
        purchasing->find_material(model->raw_materials[raw], f, m);
        if (f < 0 || m < 0) continue;
        size_t ordinal = static_cast<size_t>(m);
        // The position counts the materials of the earlier families first: if family 0 has 3
        // materials, material 2 of family 1 lands in slot 3 + 2 = 5.
        for (int16_t g = 0; g < f; ++g) ordinal += static_cast<size_t>(purchasing->families[g].material_count);
        // Guards the write in case the family counts add up to more than the total the vector was
        // sized by.
        if (ordinal < units.size()) units[ordinal] = by_raw_material[raw];
    }
    return units;
}
int16_t ProductionForMarketing::count_material_in_product(int16_t family, int16_t product, int16_t material_family,
                                                          int16_t material) const {
    return static_cast<int16_t>(model->count_material_in_product(family, product, material_family, material));
}
void ProductionForMarketing::on_market_product_changed(int16_t family, int16_t product) {
    model->on_market_product_changed(family, product);
}
void ProductionForMarketing::introduce_new_product(int16_t family, int16_t product) {
    model->introduce_new_product(family, product);
}
void ProductionForMarketing::remove_product(int16_t family, int16_t product) { model->remove_product(family, product); }
void ProductionForMarketing::on_forecast_update() { model->on_forecast_update(); }
void ProductionForMarketing::update_planned_stock() { model->update_planned_stock(); }
void ProductionForMarketing::spread_forecast() { model->spread_forecast(); }
void ProductionForMarketing::apply_forecast_edit() { model->apply_forecast_edit(); }
void ProductionForMarketing::open_master_production_schedule() {
    // Does nothing while Production has no model or no display, so Marketing can call it without
    // asking first. The model is tested before its display is requested.
    if (model && model->display()) model->display()->open_master_production_schedule();
}

void ProductionForPurchasing::plan_material_requirements(MaterialNeedList& needs) {
    // The leading :: selects the free function; the plain name would find this member instead.
    // Without a model the list of needs is left as the caller passed it.
    if (model) ::plan_material_requirements(*model, needs);
}

// Without a model this answers 0, which a caller cannot tell apart from a policy whose value is 0.
int16_t ProductionForPurchasing::release_policy() const { return model ? model->release_policy() : 0; }

// Lists the products that contain a material, with the count in each, in the order of Production's
// product list. Without a model the list is empty, the same answer as for a material that nothing
// uses.
std::vector<PurchasingProduction::MaterialUse> ProductionForPurchasing::material_uses(int16_t family,
                                                                                     int16_t material) const {
    std::vector<MaterialUse> uses;
    if (!model) return uses;
    for (int16_t i = 0; i < model->product_list.count(); ++i) {
        const RProduct* product = model->product_list.Get(i);
        // The list can yield no product for a position, and such a position is passed over.
        if (!product) continue;
        // Common parts are left out, so only products of the other classes are reported as users
        // of the material.
        if (product->product_class == PRODUCT_COMMON_PART) continue;
        // The position in the product list identifies the product here, not a family and product
        // pair, so i must be the same index that Get was called with.
        const uint16_t count = model->get_num_materials_in_product_ex(i, family, material);
        if (count > 0) uses.push_back({product->name, count});
    }
    return uses;
}

int32_t ProductionForPurchasing::material_units_in_product(int16_t product_family, int16_t product, int16_t family,
                                                           int16_t material) const {
    // The :: reaches the free function that takes both models, which is needed because this member
    // hides it by name. Both pointers are dereferenced, so both must be set.
    const float units = ::material_units_in_product(*model, *purchasing, product_family, product, family, material);
    // Rounds to the nearest whole unit, halves away from zero: 2.4 becomes 2 and 2.5 becomes 3. A
    // plain cast would cut 2.9 down to 2.
    return static_cast<int32_t>(std::lround(units));
}

int16_t ProductionForFinance::quantity_in_process(int16_t family, int16_t product) const {
    return static_cast<int16_t>(model->get_quantity_in_process(family, product));
}
int16_t ProductionForFinance::count_active_units() const { return model->count_active_units(); }
int16_t ProductionForFinance::get_product_process_time(int16_t family, int16_t product) const {
    return model->get_product_process_time(family, product);
}
float ProductionForFinance::get_product_material_cost(int16_t family, int16_t product) const {
    return model->get_product_material_cost(family, product);
}
float ProductionForFinance::get_average_utilisation() const { return model->get_average_utilisation(); }
int16_t ProductionForFinance::extra_shift_days() const { return model->extra_shift_days; }

// Production numbers raw materials by their codes in Purchasing's order, so the material is
// found through its code.
int16_t raw_material_of(const ProductionModel& production, const PurchasingModel& purchasing, int16_t family,
                        int16_t material) {
    const Material* m = purchasing.material_at(family, material);
    // Tested before the family's letter is read below, so a pair without a material ends here with
    // -1 and never reaches the family lookup.
    if (!m) return -1;
    // The code is the family's letter followed by the material's: letters B and d give "Bd". The
    // braces matter, since they build a string from two characters; parentheses would take the
    // first as a repeat count.
    return production.find_raw_material(std::string{purchasing.families[family].letter, m->letter});
}

float material_units_in_product(const ProductionModel& production, const PurchasingModel& purchasing,
                                int16_t product_family, int16_t product, int16_t family, int16_t material) {
    const int16_t raw_material = raw_material_of(production, purchasing, family, material);
    // A negative number means the material has no counterpart in Production, so the product
    // contains 0 units of it and Production is not asked with an invalid index.
    return raw_material < 0 ? 0.0f : production.material_units_in_product(product_family, product, raw_material);
}

// ---- Purchasing ---------------------------------------------------------------------------

void PurchasingForProduction::find_material(const std::string& code, int16_t& family, int16_t& material) const {
    // The two outputs are written by the model's search alone; unlike Marketing's find_product
    // there is no result to test and no reset here, so a caller does well to preset them.
    model->find_material(code, family, material);
}
int32_t PurchasingForProduction::material_stock(int16_t family, int16_t material) const {
    return model->get_material_stock(family, material);
}
int16_t PurchasingForProduction::material_price(int16_t family, int16_t material) const {
    return model->material_price(family, material);
}
float PurchasingForProduction::material_average_cost(int16_t family, int16_t material) const {
    return model->material_average_cost(family, material);
}
void PurchasingForProduction::move_stock(int16_t family, int16_t material, int16_t units, int16_t mode) {
    model->move_stock(family, material, units, mode);
}
void PurchasingForProduction::add_unsupplied_units(int16_t family, int16_t material, int16_t units) {
    model->add_unsupplied_units(family, material, units);
}
std::vector<std::string> PurchasingForProduction::material_codes() const { return model->material_codes(); }

int16_t PurchasingForProduction::collect_red_warnings(NamedListOf<WarningItem>* list) const {
    return model->collect_red_warnings(list);
}

int16_t PurchasingForMarketing::material_family_count() const { return model->family_count; }
int16_t PurchasingForMarketing::material_count(int16_t material_family) const {
    // An unknown material family has no materials, so a loop over this count does not run for it.
    return material_family >= 0 && material_family < model->family_count
               ? model->families[material_family].material_count
               : 0;
}
std::string PurchasingForMarketing::material_code(int16_t material_family, int16_t material) const {
    const Material* m = model->material_at(material_family, material);
    // Builds the same two-letter code that raw_material_of looks up in Production, family letter
    // first, so both must change together. A missing material gives an empty string, and the
    // family is indexed only once the material is found.
    return m ? std::string{model->families[material_family].letter, m->letter} : std::string{};
}
void PurchasingForMarketing::reduce_in_process(int16_t material_family, int16_t material, int32_t units) {
    // An unknown material is ignored. Otherwise the units are taken off the material's own record,
    // so the lower figure is what Finance then reads through material_units_in_wip.
    if (Material* m = model->material_at(material_family, material))
        m->units_in_wip = static_cast<int16_t>(m->units_in_wip - units);
}
// Compares the current policy at each call, so a change of policy in Purchasing takes effect at
// once.
bool PurchasingForMarketing::is_mrp_policy() const { return model->policy == POLICY_MRP; }

void PurchasingForFinance::roll_unsupplied_year() { model->roll_unsupplied_year(); }
void PurchasingForFinance::run_mrp_step() { model->run_mrp_step(); }
int16_t PurchasingForFinance::material_family_count() const { return model->family_count; }
int16_t PurchasingForFinance::material_count(int16_t family) const {
    // As with the other counts, an unknown family gives 0 and keeps loops over it empty.
    return family >= 0 && family < model->family_count ? model->families[family].material_count : 0;
}
int32_t PurchasingForFinance::material_stock(int16_t family, int16_t material) const {
    const Material* m = model->material_at(family, material);
    // The material lookups for Finance share this pattern: the model returns null for a pair it
    // does not have, and the adapter turns that into 0, so a missing material adds nothing to a
    // total.
    return m ? m->stock : 0;
}
int32_t PurchasingForFinance::material_initial_stock(int16_t family, int16_t material) const {
    const Material* m = model->material_at(family, material);
    return m ? m->initial_stock : 0;
}
int32_t PurchasingForFinance::material_units_in_wip(int16_t family, int16_t material) const {
    const Material* m = model->material_at(family, material);
    // Reads the same counter that the Marketing adapter lowers in reduce_in_process.
    return m ? m->units_in_wip : 0;
}
float PurchasingForFinance::material_average_cost(int16_t family, int16_t material) const {
    const Material* m = model->material_at(family, material);
    // Gives 0 for a missing material, matching the 0 stock reported for it, so stock times cost is
    // 0 as well.
    return m ? m->average_unit_cost : 0.0f;
}
