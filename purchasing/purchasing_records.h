#pragma once
// The purchasing department's records: material families and materials, suppliers with their
// price lists and packages, open purchase orders and the MRP requirements. Field order and
// widths are those of the department's state file.
#include <cstdint>
#include <string>
#include <vector>

#include "core/sim_time.h"

inline constexpr int16_t kMaxMaterialFamilies = 3;  // "MAX_RM_FAMILYS"
inline constexpr int16_t kMaxMaterials = 4;         // "MAX_MATERIALS", per family
inline constexpr int16_t kMaxSuppliers = 12;        // "MAX_SUPPLIERS"
inline constexpr int16_t kMaxPriceItems = 12;       // "MAX_RM_ITEMS", per supplier
inline constexpr int16_t kMaxPackages = 2;          // "MAX_PACKAGES_PER_SUPPLIER"
inline constexpr int16_t kMaxPackageItems = 12;     // "MAX_PACKAGE_ITEMS_PER_PACKAGE"
inline constexpr int16_t kDaysInDailyArrays = 31;   // working days of the longest month
inline constexpr int16_t kLeadTimeHistory = 50;     // drawn lead times a supplier keeps
inline constexpr size_t kSupplierNameBytes = 30;    // NUL included
inline constexpr int16_t kMaxShipmentDates = 68;    // "MAX_SUPPLY_LIST", a year of weekly dates and more

// The five daily arrays of a material, indexed by the working day of the month.
enum DailyArray : int16_t {
    DAILY_STOCK_AT_8 = 0,
    DAILY_ORDERED_TO_STOCK = 1,
    DAILY_CONTRACT_ON_ORDER = 2,
    DAILY_RECEIVED_ORDERS = 3,
    DAILY_RECEIVED_CONTRACTS = 4,
    DAILY_ARRAY_COUNT = 5,
};

enum RedLineStatus : int16_t { RED_LINE_GREEN = 0, RED_LINE_YELLOW = 1, RED_LINE_RED = 2 };

struct Material {
    char letter = 0;
    int16_t id = 0;  // family x 1000 + material x 100
    int16_t box_x = 0;
    int16_t box_y = 0;
    int16_t actual_lead_time = 0;  // of the current supplier, working days
    int16_t qlt = 0;               // quoted by the current supplier, working days
    int16_t max_level = 0;
    int16_t order_level = 0;
    int16_t red_line_level = 0;
    int16_t list_price = 0;  // the default supplier's, kept when the supplier changes
    int16_t price = 0;       // the current supplier's
    int16_t red_line_status = RED_LINE_GREEN;
    int16_t reserved_units = 0;
    int16_t stock = 0;
    int16_t initial_stock = 0;
    int16_t stock_at_year_start = 0;
    int16_t stock_at_last_year_start = 0;
    int16_t consumption_this_month = 0;
    int16_t consumption_last_month = 0;
    int16_t units_in_wip = 0;
    int16_t days_in_red = 0;
    float red_fraction_this_month = 0.0f;
    float red_fraction_last_month = 0.0f;
    float red_line_history[6] = {};      // the last entry the latest month
    float monthly_consumption[12] = {};  // the last entry the latest month
    int16_t current_supplier = 0;
    float average_unit_cost = 0.0f;
    int16_t spare[3] = {};
    int16_t daily[DAILY_ARRAY_COUNT * kDaysInDailyArrays] = {};
    int16_t box_y_guided = 0;  // the layout beside the companion; not saved

    int16_t& daily_value(int16_t array, int16_t day) { return daily[array * kDaysInDailyArrays + day]; }
    int16_t daily_value(int16_t array, int16_t day) const { return daily[array * kDaysInDailyArrays + day]; }
};

struct MaterialFamily {
    char letter = 0;
    int16_t colour = 0;  // palette index of the family's boxes
    Material materials[kMaxMaterials];
    int16_t material_count = 0;
};

struct PriceItem {
    int16_t family = 0;
    int16_t material = 0;
    int16_t price = 0;
};

struct PackageItem {
    int16_t family = 0;
    int16_t material = 0;
    int16_t price = 0;
    int16_t quantity = 0;  // 0 in the supplier's copy; a contract's copy carries what was ordered
};

enum PackageFrequency : int16_t { PACKAGE_WEEKLY = 0, PACKAGE_MONTHLY = 1 };

struct SupplierPackage {
    int16_t id = 0;   // running over all suppliers' packages from 1
    int16_t day = 0;  // weekday 1 Sunday .. 7 Saturday for weekly packages
    int16_t frequency = PACKAGE_WEEKLY;
    int16_t minimum_total = 0;
    int16_t unset = 0;  // carried in the record, never given a value
    PackageItem items[kMaxPackageItems];
    int16_t item_count = 0;
};

struct SupplierInfo {
    std::string name;  // at most 29 characters
    int16_t qlt = 0;
    int16_t lead_time = 0;
    int16_t shipping_cost = 0;  // charged per receipt
    int16_t number = 0;         // 1 for the section's first supplier
    PriceItem price_items[kMaxPriceItems];
    int16_t price_item_count = 0;
    SupplierPackage packages[kMaxPackages];
    int16_t package_count = 0;
    int16_t constant = 25;
    int16_t lead_time_history[kLeadTimeHistory] = {};
    int16_t lead_time_count = 0;
    float average_lead_time = 0.0f;
};

struct PurchaseOrder {
    int16_t family = 0;
    int16_t material = 0;
    int16_t quantity = 0;
    int16_t supplier = 0;
    SimTime order_date{};
    SimTime arrival_date{};
    SimTime due_date{};
    int16_t surcharge = 0;
};

struct MRPRequirement {
    int16_t family = 0;
    int16_t material = 0;
    int16_t quantity = 0;
    SimTime release_date{};
    SimTime need_date{};
};

// A supplier's package bought for a year: its copy of the package carries the ordered
// quantities; its shipment dates run from the start date to the end date.
struct PackageContract {
    int16_t supplier = 0;
    int16_t package = 0;  // 0 or 1 within the supplier
    SupplierPackage contract_package;
    SimTime start_date{};
    SimTime end_date{};
    std::vector<SimTime> dates;  // at most kMaxShipmentDates
    int16_t end_asked = 0;
    int16_t closed = 0;
    int16_t first_loading = 1;
    int16_t next_shipment = 0;  // the first date not yet put on order
};

// A contract shipment put on order and not yet received.
struct LoadedShipment {
    SimTime date{};
    int16_t contract = 0;  // place in the contract table
};
