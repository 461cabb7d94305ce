#pragma once
// The records of the marketing state file, each described once and used for writing and
// reading alike. Version ids name the first file that holds a field.
#include <cstdint>
#include <string_view>

#include "core/byte_codec.h"
#include "core/state_codec.h"
#include "marketing/marketing_types.h"

namespace mrk_state {

inline constexpr char kTablesVersion[] = "QX_1018";        // the month's material cost (item 9)
inline constexpr char kContractDaysVersion[] = "QX_1020";  // planned contract days, shipping (item 11)
inline constexpr char kPrevEndVersion[] = "QX_1022";       // a contract's previous end date
inline constexpr char kLostUnitsVersion[] = "QX_1026";     // lost units and fixed demand (item 10)
inline constexpr char kTodaySalesVersion[] = "QX_1029";    // today's sales value (item 12)
inline constexpr char kSalesChartVersion[] = "QX_1030";    // the daily-sales chart (item 13)

// The department values of item 7, in their file order.
struct DepartmentValues {
    int16_t link_mode = 0, initial_link_mode = 0, scenario_link_mode = 0, hold_kind = 0;
    int32_t sales_total = 0, month_sales = 0, last_month_sales = 0, late_cost = 0;
    int16_t spare_setting = 0, max_late_days = 0, show_stock_state = 0;
    float smoothing = 0;
    int16_t fixed_horizon = 0, plan_flag_a = 0, contract_replan = 0, plan_by_qlt = 0;
    int16_t contract_id_counter = 0, day_in_month = 0, day_counter = 0, month_counter = 0;
    SimTime month_days[31];
};

// Items 9 to 12: the per-product tables, family-major, all sixteen places.
struct ProductTables {
    float month_material_cost[16] = {};
    int16_t month_lost_units[16] = {};
    float fixed_demand[16] = {};
    float fixed_demand_carry[16] = {};
    int16_t planned_contract_days = 0;
    int16_t mto_shipping = 0;
    int32_t today_sales_value[16] = {};
};

const StateLayout<MrkOpenOrder>& open_order_layout();
const StateLayout<MrkLot>& lot_layout();
const StateLayout<MrkContractLine>& contract_line_layout();
const StateLayout<MrkLoadedDelivery>& loaded_delivery_layout();
const StateLayout<MrkCustomer>& customer_layout();
const StateLayout<DepartmentValues>& department_layout();
const StateLayout<ProductTables>& tables_layout();

// A product record of a family (item 2.2): its lots, export line and supply days included.
void write_product(ByteWriter& out, const MrkProduct& p);
// Reads into p, whose export line, when the record holds one, must already stand as the
// scenario defined it; false when the bytes end first or a count is negative. `problem` names
// what stopped it.
bool read_product(ByteReader& in, MrkProduct& p, const char*& problem);

// A contract of item 4, after its customer and contract indexes.
void write_contract(ByteWriter& out, const MrkContract& k, std::string_view version);
bool read_contract(ByteReader& in, MrkContract& k, std::string_view version, const char*& problem);

// The 889-byte new-product record of item 6.
inline constexpr size_t kNewProductRecordBytes = 889;
void write_new_product(ByteWriter& out, const MrkNewProduct& n);
bool read_new_product(ByteReader& in, MrkNewProduct& n);

// The block after item 13: each campaign's running state.
void write_campaign(ByteWriter& out, const MrkCampaign& c);
bool read_campaign(ByteReader& in, MrkCampaign& c);

}  // namespace mrk_state
