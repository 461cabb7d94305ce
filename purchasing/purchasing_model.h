#pragma once
// The purchasing department's model: materials and their stores, suppliers, open purchase
// orders, the day and month cycle and the policy fields. The purchasing view owns one and
// forwards the department protocol to it; the model reaches its neighbours only through the
// links and draws only through the display the view sets. The day's steps are virtual so that
// tests can log them in place of the work.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_codec.h"
#include "core/named_list.h"
#include "core/state_version.h"
#include "department/department_menus.h"
#include "purchasing/purchasing_links.h"
#include "purchasing/purchasing_records.h"

class BinFile;
class ParametersFile;
struct WarningItem;
using RedListItemList = NamedListOf<WarningItem>;

enum PurchasingPolicy : int16_t { POLICY_PURCHASE_TO_STOCK = 0, POLICY_MRP = 1 };
enum MrpPeriod : int16_t { MRP_PERIOD_MONTHLY = 0, MRP_PERIOD_WEEKLY = 1 };
enum StockMode : int16_t { STOCK_RECEIPT = 0, STOCK_ISSUE = 1 };
// The answers of the end-of-contract question.
enum ContractEndAnswer : int16_t { CONTRACT_RENEW = 1, CONTRACT_CANCEL = 2, CONTRACT_HOLD = 3 };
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

    // ---- Ordering policies and MRP.
    virtual void do_ordering_policy();
    void order_to_stock();
    virtual void build_mrp_requirements();
    virtual void order_by_mrp();
    virtual void update_mrp_red_flags();
    void update_mrp_red_flag(int16_t family, int16_t material);
    // Units of the material's requirements needed by the date `days` working days from now.
    int16_t mrp_requirements_within(int16_t family, int16_t material, int16_t days) const;
    int16_t mrp_requirements_total(int16_t family, int16_t material) const;

    // ---- Package contracts; check_contract_ends answers 0 when it held the session.
    virtual void load_contract_shipments();
    virtual void receive_contract_shipments();
    virtual int16_t check_contract_ends();
    // A year's contract of the supplier's package with these quantities (one per package item),
    // its first shipment a supplier lead time from today.
    void add_package_contract(int16_t supplier, int16_t package, const std::vector<int16_t>& quantities);
    // Fills the contract's dates from its start to its end; first loading again, nothing put on
    // order yet.
    int16_t make_shipment_dates(int16_t contract);
    int16_t count_shipments_to_load(int16_t contract);
    // The contract goes with its loaded shipments; later contracts and their shipments move up.
    void remove_contract(int16_t index);
    void remove_loaded_shipment(int16_t index);
    int16_t find_contract_by_package(int16_t package_id) const;
    // The trainee's answer for the contract's end: CONTRACT_RENEW, CONTRACT_CANCEL or CONTRACT_HOLD.
    virtual int16_t launch_contract_end_dialog(int16_t contract);

    // ---- Red lines, unsupplied units and period rolls.
    virtual void update_red_line_status();
    virtual void count_days_in_red();
    virtual void roll_month();
    virtual void roll_unsupplied_year();
    // Appends a line per material in red when a list is given; 1 when any material is in red.
    int16_t collect_red_warnings(RedListItemList* list) const;
    int16_t average_monthly_consumption(int16_t family, int16_t material) const;

    // ---- Drawing, through the display.
    void set_display(PurchasingDisplay* display) { m_display = display; }
    PurchasingDisplay* display() const { return m_display; }
    // The stock and on-order figures of one box.
    virtual void draw_material_figures(int16_t family, int16_t material);
    virtual void draw_all_material_boxes();
    void draw_material_part(int16_t part, int16_t family, int16_t material);

    // ---- Menus and the screens they open.
    // Every text the menus can show, by text number; the base version's sessions offer fewer.
    void BuildMenuTexts(MenuTextTables& tables) const;
    // 300, 400 or 500 plus the text number; any other number does nothing.
    void OnMenuCommand(int32_t command);
    void ShowLegend();
    virtual void dlg_material_information(int16_t family, int16_t material);
    // Opens the screen of that key and answers how it ended (kScreenOk, else 2 Cancel or
    // Close); a key without a screen says so and answers 0.
    static constexpr int32_t kScreenOk = 1;
    virtual int32_t launch_screen(const char* key);

    // ---- What the purchasing screens change and compute (purchasing_screens.cpp).
    // An order from any supplier that prices the material: it takes that supplier's QLT and
    // lead time, and the material's own supplier, QLT and price stay.
    void order_from_supplier(int16_t family, int16_t material, int16_t supplier, int16_t quantity);
    // Each material's current supplier, in display order, as a screen chose them: each change
    // is logged, then every material takes its supplier's QLT, lead time and price.
    void set_current_suppliers(const std::vector<int16_t>& chosen);
    // The three parameters of the Edit Material Parameters columns under the policy (max level,
    // order level and red line level, or under MRP safety stock, red line time and red line
    // level); setting logs each changed value under its key.
    std::array<int16_t, 3> material_parameters(int16_t family, int16_t material) const;
    void set_material_parameters(int16_t family, int16_t material, const std::array<int16_t, 3>& values);
    // The purchasing policy and its MRP parameters as the policy screen takes them. The switch
    // to MRP zeroes the safety stocks and red line levels and is logged; nothing else is.
    void set_purchasing_policy(int16_t new_policy, int16_t qlt_flag, int16_t days, int16_t minimum);
    struct MeasurementsSummary {
        int32_t raw_material_value = 0;
        double cost_index = 0;
        int32_t unsupplied_this_month = 0;
        int32_t unsupplied_last_month = 0;
        int32_t unsupplied_year = 0;  // last year's on the new-year day
    };
    MeasurementsSummary measurements_summary() const;
    // What the products' forecast over `days` days needs of each material (display order).
    struct PurchasingForecast {
        struct ProductRow {
            std::string code;
            int32_t forecast = 0;
            std::vector<int32_t> need;  // per material
        };
        std::vector<ProductRow> products;  // every product; withdrawn ones empty
        std::vector<int32_t> needed, in_order, inventory, wip, to_order;
    };
    PurchasingForecast purchasing_forecast(int16_t days) const;
    // The neighbours, as the screens read them.
    const PurchasingClock& clock_link() const { return m_clock; }
    const PurchasingMarketing& marketing_link() const { return m_marketing; }
    const PurchasingProduction& production_link() const { return m_production; }

    // ---- The state file: a failure marks the file failed and leaves the model as it was.
    virtual void save_state(BinFile& file, std::string_view version);
    virtual void load_state(BinFile& file, std::string_view version);
    // The same read and checks, changing nothing; false fails the file.
    bool check_state(BinFile& file, std::string_view version) const;
    // The version id the session was resumed from; a session not resumed is current.
    const std::string& state_version() const { return m_state_version; }
    bool is_base_state_version() const;

    // ---- Master data.
    MaterialFamily families[kMaxMaterialFamilies];
    int16_t family_count = 0;
    std::vector<SupplierInfo> suppliers;
    // Open purchase orders in the order they were placed.
    std::vector<PurchaseOrder> orders;
    // Contracts in the order they were made; loaded shipments in the order they were loaded.
    std::vector<PackageContract> contracts;
    std::vector<LoadedShipment> loaded_shipments;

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

    // Every material in display order.
    template <class F>
    void for_each_material(F f) {
        for (int16_t fi = 0; fi < family_count && fi < kMaxMaterialFamilies; ++fi)
            for (int16_t mi = 0; mi < families[fi].material_count && mi < kMaxMaterials; ++mi)
                f(fi, mi, families[fi].materials[mi]);
    }
    template <class F>
    void for_each_material(F f) const {
        for (int16_t fi = 0; fi < family_count && fi < kMaxMaterialFamilies; ++fi)
            for (int16_t mi = 0; mi < families[fi].material_count && mi < kMaxMaterials; ++mi)
                f(fi, mi, families[fi].materials[mi]);
    }

protected:
    PurchasingClock& clock() const { return m_clock; }
    PurchasingShell& shell() const { return m_shell; }
    PurchasingFinance& finance() const { return m_finance; }
    PurchasingProduction& production() const { return m_production; }
    // The current supplier of the material; null when its index names none.
    const SupplierInfo* current_supplier_of(const Material& material) const;
    // The QLT of the material's current supplier.
    int16_t supplier_qlt(const Material& material) const;
    void pay_receipt(int32_t amount, int16_t shipping);

    // Today's value of a daily array; null when the day index lies outside the month's arrays.
    int16_t* today_value(Material& material, int16_t array) const;
    // Today's value of the array set to 0 for every material.
    void clear_today(int16_t array);

private:
    bool is_first_working_day_of_month(SimTime date) const;
    void reset_department_tables();

    PurchasingClock& m_clock;
    PurchasingShell& m_shell;
    PurchasingFinance& m_finance;
    PurchasingMarketing& m_marketing;
    PurchasingProduction& m_production;
    PurchasingDisplay* m_display = nullptr;
    std::string m_state_version = kCurrentStateVersion;
};
