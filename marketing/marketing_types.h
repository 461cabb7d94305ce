#pragma once
// The marketing department's records: families and products with their dated finished-goods
// lots, open client orders, customers and contracts, demand tables, new products, campaigns
// and events. Field order and widths are kept as the session file writes them field by field.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/named_list.h"
#include "core/sim_time.h"
#include "department/session_departments.h"

inline constexpr int16_t MAX_FAMILYS = 4;
inline constexpr int16_t MAX_PRODUCTS = 4;
inline constexpr int16_t MAX_DEMAND_TABLES = 5;
inline constexpr int16_t MAX_DEMAND_TABLE_ENTRIES = 24;
inline constexpr int16_t MAX_CUSTOMERS = 5;
inline constexpr int16_t MAX_CONTRACTS_PER_CUSTOMER = 30;
inline constexpr int16_t MAX_CONTRACT_ITEMS_PER_CONTRACT = 5;
inline constexpr int16_t MAX_SUPPLY_LIST = 68;
inline constexpr int16_t MAX_NEW_PRODUCTS = 4;
inline constexpr int16_t MAX_EVENTS = 20;
inline constexpr int16_t MAX_CAMPAIGNS = 20;
inline constexpr int16_t MAX_AD_LEVELS = 12;
inline constexpr int16_t NEW_PRODUCT_NOT_PLACED = -999;

// Link modes of Marketing and Production.
enum : int16_t { MODE_MAKE_TO_STOCK = 0, MODE_MAKE_TO_ORDER = 1, MODE_FORECAST = 2 };

// Decisions a day may wait for in Hold; the same numbers are the day step's resume kinds. No
// decision is the session's HOLD_NONE.
enum : int16_t { HOLD_NEW_CONTRACTS = 1, HOLD_CONTRACT_END = 2, HOLD_NEW_PRODUCT = 4 };

// Answers of the decision screens.
enum : int16_t {
    CONTRACTS_HOLD = 5,
    CONTRACT_END_RENEW = 1,
    CONTRACT_END_LET_END = 2,
    CONTRACT_END_HOLD = 3,
    NEW_PRODUCT_DECLINE = 0,
    NEW_PRODUCT_ACCEPT = 1,
    NEW_PRODUCT_HOLD = 2,
};

// Stock colour states of a product box.
enum : int16_t { STATE_GREEN = 0, STATE_YELLOW = 1, STATE_RED = 2 };

// Production order types Marketing places.
enum : int16_t { ORDER_FOR_STOCK = 0, ORDER_FOR_CONTRACT = 1 };

struct MrkLot {
    int16_t units = 0;
    SimTime received;
};
static_assert(sizeof(MrkLot) == 12);

struct MrkOpenOrder {
    SimTime ordered;
    SimTime ship_from;
    SimTime due_date;
    int16_t family = 0;
    int16_t product = 0;
    int16_t units = 0;
    int16_t order_price = 0;
    int16_t lead_time = 0;
    int16_t days_late = 0;
};
static_assert(sizeof(MrkOpenOrder) == 42);

using MrkLotList = NamedListOf<MrkLot>;
using MrkOrderList = NamedListOf<MrkOpenOrder>;
using MrkFactorList = NamedListOf<int16_t>;

inline constexpr int16_t EXP_MAX_OPEN_ORDERS = 100;
inline constexpr int16_t EXP_MAX_TRANSPORT_ORDERS = 100;

// Export line states: defined by the scenario, added by the trainee, first shipment sent, open.
enum : int16_t { EXPORT_DEFINED = 0, EXPORT_ADDED = 1, EXPORT_SHIPPED = 2, EXPORT_ACTIVE = 3 };

// A foreign market for one product: its own warehouse, orders, prices and delivery figures.
struct MrkExportLine {
    char export_name[21] = {};
    std::vector<MrkLot> lots;  // the export warehouse, oldest first
    int16_t has_lot_list = 0;
    int16_t export_shelf_life = 0;
    int16_t year_shelf_losses = 0;
    int16_t expected_units = 0;
    int16_t line_state = EXPORT_DEFINED;
    int16_t opening_months = 0;
    SimTime opening_date;
    int16_t lead_days = 0;
    SimTime start_date;
    int16_t max_level = 0, order_level = 0, red_level = 0;
    int16_t stock_state = 0;
    int32_t setup_cost = 0;
    int32_t scenario_item11 = 0;
    int16_t to_send = 0, in_transit = 0, shortfall = 0;
    int16_t units_shipped = 0, month_units_shipped = 0, last_month_units_shipped = 0;
    int16_t year_units_shipped = 0, last_year_units_shipped = 0;
    int16_t on_time_units = 0, month_on_time_units = 0, last_month_on_time_units = 0;
    int16_t service_percent = 100;
    float dissatisfaction = 0, last_ratio = 0;
    int32_t month_late_value = 0, last_month_late_value = 0;
    int16_t scenario_item18 = 0, scenario_item18_copy = 0;
    int16_t backlog = 0;
    float annual_orders = 0, order_size_factor = 0, size_carry = 0;
    int16_t ref_due_days = 0, due_days = 0;
    int16_t transport_days = 0;
    int16_t ref_price = 0, price = 0;
    int32_t sales_value = 0, month_sales_value = 0, last_month_sales_value = 0;
    int32_t year_sales_value = 0, last_year_sales_value = 0;
    float red_fraction = 0, last_red_fraction = 0;
    int16_t red_days = 0;
    int16_t transport_fixed_cost = 0, transport_unit_cost = 0;
    float monthly_factors[12] = {};
    float ratio_history[6] = {};
    float red_history[6] = {};
    float sales_history[12] = {};
};

// A product's lot list, owned by the product. A copied product (a new product's image placed
// in its slot) starts without lots: it gets a list of its own when placed.
struct OwnedLotList : std::unique_ptr<MrkLotList> {
    using std::unique_ptr<MrkLotList>::unique_ptr;
    OwnedLotList() = default;
    OwnedLotList(OwnedLotList&&) = default;
    OwnedLotList& operator=(OwnedLotList&&) = default;
    OwnedLotList(const OwnedLotList&) : std::unique_ptr<MrkLotList>() {}
    OwnedLotList& operator=(const OwnedLotList&) {
        reset();
        return *this;
    }
};

struct MrkProduct {
    int16_t code = 0;
    char letter = 0;
    int16_t box_x = 0, box_y = 0;
    int16_t scenario_item4 = 0;
    int16_t ref_qlt = 0, qlt = 0;
    int16_t max_level = 0, order_level = 0, red_level = 0;
    int16_t material_cost = 0;
    int16_t ref_price = 0, price = 0;
    float ref_order_rate = 0, order_rate = 0;
    int16_t avg_order_size = 0;
    int16_t phasing_out = 0, withdrawn = 0;
    int16_t colour_state = 0, mto_red = 0;
    int16_t num_units_ordered = 0, client_backlog = 0;
    int16_t day_ordered_units = 0, month_ordered_units = 0, last_month_ordered_units = 0;
    OwnedLotList inventory_list;
    int16_t stock = 0;
    int16_t shelf_life = 0;
    int16_t initial_stock = 0, year_opening_stock = 0, last_year_opening_stock = 0, year_opening_stock_2 = 0;
    int16_t year_shelf_losses = 0, last_year_shelf_losses = 0;
    float size_carry = 0;
    int16_t units_shipped = 0, month_units_shipped = 0;
    int16_t month_client_units = 0, last_month_client_units = 0;
    int16_t month_customer_units = 0, last_month_customer_units = 0;
    int16_t last_month_units_shipped = 0;
    int16_t on_time_units = 0, month_on_time_units = 0, on_time_percent = 0;
    int16_t year_units_shipped = 0, last_year_units_shipped = 0;
    float material_cost_shipped = 0, year_material_cost = 0, last_year_material_cost = 0;
    int32_t sales_value = 0, month_sales_value = 0, last_month_sales_value = 0;
    int32_t year_sales_value = 0, last_year_sales_value = 0;
    int32_t month_client_sales = 0, last_month_client_sales = 0;
    int32_t month_customer_sales = 0, last_month_customer_sales = 0;
    float ddp_measure = 0, last_ddp = 0;
    int32_t month_late_value = 0, last_month_late_value = 0;
    float red_fraction = 0, last_red_fraction = 0;
    int16_t red_days = 0;
    int16_t smoothed_demand = 0, prev_smoothed_demand = 0;
    int16_t expected_demand = 0, prev_expected_demand = 0;
    int16_t demand_history[12] = {};
    int16_t mto_red_time = 0;
    int16_t safety_stock = 0, spare_safety = 0;
    int16_t contract_short = 0;
    int16_t rejected_today = 0, lost_orders_today = 0, lost_units_today = 0;
    float avg_daily_units = 0, avg_daily_client_units = 0;
    int16_t promotion_state = 0;
    int16_t promotion_table[5][4] = {};
    int16_t promotion_cost = 0, promotion_choice = 0, pre_promotion_price = 0;
    float ddp_history[6] = {};
    float month_sales_series[12] = {};
    float client_sales_series[12] = {};
    float customer_sales_series[12] = {};
    float units_series[12] = {};
    float throughput_series[12] = {};
    float red_series[6] = {};
    float ordered_units_series[12] = {};
    std::vector<int16_t> supply_days;  // units due on each coming working day, index 0 today
    int16_t supply_days_length = 0;
    int16_t export_started = 0, has_export_line = 0;
    // The scenario's export line for the product, if it defines one.
    std::optional<MrkExportLine> export_line;
    int16_t forecast[7] = {};
    int16_t plan[7] = {};
    int16_t guided_box_y = 0;
};

struct MrkFamily {
    char letter = 0;
    int16_t colour = 0;
    MrkProduct products[MAX_PRODUCTS];
    int16_t product_count = 0;
    float seasonality[12] = {};
    float growth[5] = {};
};

struct MrkContractLine {
    int16_t family = 0, product = 0;
    int16_t quantity = 0;
    int32_t line_price = 0;
    int16_t discount = 0;
    int16_t planned = 0;
    int16_t blanket_min = 0, blanket_max = 0;
    int16_t drawn[3] = {};
};

struct MrkContract {
    int16_t id = 0;
    int16_t kind = 0;  // 0 periodic, 1 one time, 2 blanket
    int16_t status = 0;
    SimTime offer_date, start_date, decision_date, prev_end_date, end_date;
    int16_t period = 0;  // 0 weekly, 1 monthly
    int16_t day = 0;
    MrkContractLine lines[MAX_CONTRACT_ITEMS_PER_CONTRACT];
    int16_t line_count = 0;
    std::vector<SimTime> delivery_dates;  // room for MAX_SUPPLY_LIST
    int16_t delivery_count = 0;
    int16_t next_to_load = 0, next_to_draw = 0, dates_built = 0;
    int16_t reserved_a = 0, renewed = 0, reserved_b = 0;
    int16_t planned_units = 0;
    int16_t offered = 0, ended = 0, decided = 0;
    int16_t forced_offer = 0;
    int16_t draw_lead_days = 0, drawn_count = 0;
    int32_t always_renew = 0;

    // The place of the contract's line for the product, or -1.
    int16_t line_of(int16_t family, int16_t product) const {
        for (int16_t l = 0; l < line_count; ++l)
            if (lines[l].family == family && lines[l].product == product) return l;
        return -1;
    }
};

enum : int16_t { CONTRACT_PERIODIC = 0, CONTRACT_ONE_TIME = 1, CONTRACT_BLANKET = 2 };
enum : int16_t { CONTRACT_NOT_OFFERED = 0, CONTRACT_ACCEPTED = 1, CONTRACT_CLOSED = 2 };

inline constexpr int16_t MAX_LOADED_CONTRACTS = 100;
inline constexpr int16_t MAX_BLANKET_SHIPMENTS = 3;

// One contract of one customer, by their places in the model.
struct ContractRef {
    int16_t customer = 0, contract = 0;
    friend bool operator==(const ContractRef&, const ContractRef&) = default;
};

// A contract delivery handed to shipping: it ships from its due date on, once every line is
// in stock.
struct MrkLoadedDelivery {
    SimTime due_date;
    int16_t customer = 0, contract = 0;
    int16_t days_late = 0;
    int16_t line_count = 0;
    struct Line {
        int16_t family = 0, product = 0, units = 0;
    } lines[MAX_CONTRACT_ITEMS_PER_CONTRACT];
    SimTime delivery_date;
};

// One blanket delivery drawn today, for the blanket-shipment screen.
struct BlanketDraw {
    ContractRef contract;
    SimTime delivery_date;
    int16_t line_count = 0;
    MrkLoadedDelivery::Line lines[MAX_CONTRACT_ITEMS_PER_CONTRACT];
};

struct MrkCustomer {
    char name[30] = {};
    MrkContract contracts[MAX_CONTRACTS_PER_CUSTOMER];
    int16_t contract_count = 0;
    float renewal_probability = 0;
    int16_t max_delay = 0;
    float dissatisfaction = 0, last_ratio = 0;
    int32_t month_delivered_value = 0, month_late_value = 0, last_month_late_value = 0;
    float ratio_history[6] = {};
};

struct MrkDemandTable {
    char name[20] = {};
    int16_t point_count = 0;
    float x_values[25] = {};
    float y_values[25] = {};
};

struct MrkNewProduct {
    MrkProduct image;
    SimTime launch_date;
    int16_t family = 0;
    int32_t intro_cost = 0;
    int16_t launch_pending = 0;
    uint8_t spare_block_a[72] = {};
    int16_t launched = 0;
    uint8_t spare_block_b[128] = {};
    int16_t slot = NEW_PRODUCT_NOT_PLACED;
    int16_t spare_a = 0, spare_b = 0;
    int32_t annual_sales = 0;
    int16_t decided = 0;
};

struct MrkCampaign {
    char name[41] = {};
    float carry_over = 0;
    int32_t monthly_amount = 0;
    int32_t level_effects[MAX_AD_LEVELS] = {};
    int32_t level_count = 0;
    int32_t active = 0, months_left = 0, level = -1, total_cost = 0;
    float base_rates[MAX_FAMILYS][MAX_PRODUCTS] = {};
};

struct MrkEvent {
    int16_t family = 0, product = 0;
    int16_t year = 0, month = 0;
    float factor = 0;
};

// The figures of a product's export line that its box shows in place of the home market's.
struct ExportBoxFigures {
    int16_t stock = 0;
    int16_t backlog = 0;
    int16_t service_percent = 0;
    float dissatisfaction = 0;
    int16_t colour_state = 0;
    int16_t transports = 0;
    int16_t orders = 0;
};

// Added to a job's price factor when the accept-orders policy accepted it.
inline constexpr int16_t kJobshopAccepted = 20000;

// The job-shop settings of the JOBSHOP section and its accept-orders policy.
struct MrkJobshopSettings {
    int16_t qty_switch = 0;
    int16_t fixed_price = 0;
    int16_t window_bounds[4] = {};
    int16_t any_factor = 1, any_qty = 1;
    int16_t reject_unaccepted = 0;
    int16_t accept_policy_on = 0;
};
