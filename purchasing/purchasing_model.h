#pragma once
// The purchasing department's model: materials and their stores, suppliers, open purchase
// orders, the day and month cycle and the policy fields. The purchasing view owns one and
// forwards the department protocol to it; the model reaches its neighbours only through the
// links. Work that later comes with ordering policies, package contracts, red lines and the
// state file sits in the virtual operations marked as seams, which answer neutrally for now.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_codec.h"
#include "core/named_list.h"
#include "purchasing/purchasing_links.h"
#include "purchasing/purchasing_records.h"

class BinFile;
class ParametersFile;

enum PurchasingPolicy : int16_t { POLICY_PURCHASE_TO_STOCK = 0, POLICY_MRP = 1 };
enum MrpPeriod : int16_t { MRP_PERIOD_MONTHLY = 0, MRP_PERIOD_WEEKLY = 1 };
enum StockMode : int16_t { STOCK_RECEIPT = 0, STOCK_ISSUE = 1 };
// The day step's kinds: 3 is the rest of a day Purchasing held.
inline constexpr int16_t kResumePurchasingDay = 3;
// Purchasing's department code when it holds the session.
inline constexpr int16_t kPurchasingHoldCode = 2;

using MRPRequirementList = NamedListOf<MRPRequirement>;

template <class T>
using MaterialTable = T[kMaxMaterialFamilies][kMaxMaterials];

class PurchasingModel {
public:
    PurchasingModel(PurchasingClock& clock, PurchasingShell& shell, PurchasingFinance& finance,
                    PurchasingMarketing& marketing, PurchasingProduction& production);
    virtual ~PurchasingModel();
    PurchasingModel(const PurchasingModel&) = delete;
    PurchasingModel& operator=(const PurchasingModel&) = delete;

    // ---- The department protocol.
    void OnNewYear() {}
    void OnNewMonth();
    // 0 stops the step: a contract's end holds the session.
    int16_t OnNewDay(int16_t kind);
    void OnMinute() {}
    void ResumeFromHold();
    int16_t CheckPolicies() const { return 1; }
    // Both scenario sections, then every material's default supplier.
    void LoadData(const ParametersFile& file);
    // The end of Finance's day step, every working day.
    void run_mrp_step();
    // After the policy fields came from a policies file.
    void apply_loaded_policy();

    // ---- Scenario sections (their bodies, as the reader gives them).
    void load_purchasing(std::string_view body);
    void load_purchasing_suppliers(std::string_view body);
    void apply_default_suppliers();
    void refresh_material_supplier_data();

    // ---- Lookups.
    void find_material(std::string_view code, int16_t& family, int16_t& material) const;
    // The n-th material in display order; the outputs stay as they were when there is none.
    void material_at_ordinal(int16_t n, int16_t& family, int16_t& material) const;
    int16_t supplier_supplies_material(int16_t supplier, int16_t family, int16_t material) const;
    int16_t supplier_price(int16_t supplier, int16_t family, int16_t material) const;
    // "%c%c" of every material, families in order and materials in order within them.
    std::vector<std::string> material_codes() const;
    // Null for a place that holds no material.
    Material* material_at(int16_t family, int16_t material);
    const Material* material_at(int16_t family, int16_t material) const;
    int16_t material_count() const;

    // ---- Stores and orders.
    void move_stock(int16_t family, int16_t material, int16_t units, int16_t mode);
    int16_t get_material_stock(int16_t family, int16_t material) const;
    int16_t get_material_on_order(int16_t family, int16_t material) const;
    // The current supplier's price and the average unit cost; 0 for a place without a material.
    int16_t material_price(int16_t family, int16_t material) const;
    float material_average_cost(int16_t family, int16_t material) const;
    void place_rm_order(int16_t family, int16_t material, int16_t quantity);
    void receive_due_orders();
    void update_average_cost(int16_t family, int16_t material, int16_t units, int16_t unit_price, int16_t supplier);
    void remove_rm_order(int16_t index);
    int16_t material_units_held(int16_t family, int16_t material) const;
    void add_unsupplied_units(int16_t family, int16_t material, int16_t units);

    // ---- The Purchasing part of the policies file (no header: its size tells a file that
    // does not fit the session).
    int32_t policies_part_size() const;
    void write_policies(ByteWriter& out) const;
    // False, nothing changed, when fewer bytes remain than the part needs.
    bool read_policies(ByteReader& in);

    // ---- Seams: ordering policies and MRP.
    virtual void do_ordering_policy() {}
    virtual void build_mrp_requirements() {}
    virtual void order_by_mrp() {}
    virtual void update_mrp_red_flags() {}
    // ---- Seams: package contracts; check_contract_ends answers 0 when it held the session.
    virtual void load_contract_shipments() {}
    virtual void receive_contract_shipments() {}
    virtual int16_t check_contract_ends() { return 1; }
    // ---- Seams: red lines and period rolls.
    virtual void update_red_line_status() {}
    virtual void count_days_in_red() {}
    virtual void roll_month() {}
    virtual void roll_unsupplied_year() {}
    // ---- Seams: drawing and the state file.
    virtual void draw_material_figures(int16_t /*family*/, int16_t /*material*/) {}
    virtual void draw_all_material_boxes() {}
    virtual void save_state(BinFile& /*file*/, std::string_view /*version*/) {}
    virtual void load_state(BinFile& /*file*/, std::string_view /*version*/) {}

    // ---- Master data.
    MaterialFamily families[kMaxMaterialFamilies];
    int16_t family_count = 0;
    std::vector<SupplierInfo> suppliers;
    // Open purchase orders in the order they were placed.
    std::vector<PurchaseOrder> orders;
    int16_t contract_count = 0;
    int16_t loaded_shipment_count = 0;

    // ---- Department tables by (family, material).
    MaterialTable<int16_t> on_order = {};
    MaterialTable<int16_t> issued_since_build = {};
    MaterialTable<int32_t> unsupplied_today = {};
    MaterialTable<int32_t> unsupplied_this_month = {};
    MaterialTable<int32_t> unsupplied_last_month = {};
    MaterialTable<int32_t> unsupplied_this_year = {};
    MaterialTable<int32_t> unsupplied_last_year = {};
    MaterialTable<int32_t> unsupplied_history[6] = {};  // the last one the latest month; not saved
    MaterialTable<int16_t> safety_stock = {};
    MaterialTable<int16_t> mrp_red_flag = {};
    MaterialTable<int16_t> red_line_time = {};
    MRPRequirementList requirements{10, 5, 1, "MRPRequirementList"};

    // ---- Shipping costs paid with receipts.
    int32_t shipping_cost_total = 0;
    int32_t shipping_cost_this_year = 0;
    int32_t shipping_cost_last_year = 0;
    int16_t shipping_cost_this_month = 0;
    int16_t shipping_cost_last_month = 0;

    // ---- Policy fields.
    int16_t policy = POLICY_PURCHASE_TO_STOCK;
    int16_t according_to_qlt = 1;
    int16_t days_before_qlt = 0;
    int16_t minimum_to_order = 0;
    int16_t mrp_period = MRP_PERIOD_WEEKLY;
    int16_t colour_mode = 1;

    // ---- The month's working days: the day index counts them from 0, the day list holds
    // the date of each.
    int16_t day_index = 0;
    SimTime day_list[kDaysInDailyArrays] = {};

protected:
    PurchasingClock& clock() const { return m_clock; }
    PurchasingShell& shell() const { return m_shell; }
    PurchasingFinance& finance() const { return m_finance; }

private:
    // Today's value of a daily array; null when the day index lies outside the month's arrays.
    int16_t* today_value(Material& material, int16_t array) const;
    bool is_first_working_day_of_month(SimTime date) const;
    void reset_department_tables();

    PurchasingClock& m_clock;
    PurchasingShell& m_shell;
    PurchasingFinance& m_finance;
    PurchasingMarketing& m_marketing;
    PurchasingProduction& m_production;
};
