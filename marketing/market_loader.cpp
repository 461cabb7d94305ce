// The marketing sections of a scenario: MARKET with its families and products, and the
// loading order of all marketing sections.
#include "core/fatal.h"
#include "core/heap.h"
#include "core/params.h"
#include "core/scaling.h"
#include "marketing/marketing_model.h"
#include "marketing/scenario_items.h"
#include "core/number_casts.h"

using namespace scenario_items;

namespace {

// Link codes as the scenario writes them. load_market stores each one less one as the link mode,
// so code 1 becomes mode 0.
enum : int16_t { LINK_CODE_TO_STOCK = 1, LINK_CODE_TO_ORDER = 2, LINK_CODE_FORECAST = 3 };
// Highest item number in a product record: the red series starts at item 70 and has six values.
constexpr int16_t kProductItems = 75;
constexpr size_t kCaptionRoom = 40;

}  // namespace

// The order matters. load_market sets the family and product counts that the sales, export and
// fixed-demand sections rely on, and it resets each product completely, so promotion tables or
// export lines loaded before it would be lost.
void MarketingModel::load_data(const ParametersFile& file) {
    load_market_rand_tables(file);
    load_market(file);
    load_market_demands(file);
    load_market_customers(file);
    load_market_sales(file);
    load_market_new_products(file);
    load_market_export(file);
    load_market_advertising(file);
    load_market_events(file);
    load_market_fix_demands(file);
    if (m_shell.is_jobshop()) load_jobshop(file);
}

void MarketingModel::load_market(const ParametersFile& file) {
    std::string section;
    read_marketing_section(file, "MARKET", 1, section);
    int16_t count = read_count(section, MAX_FAMILYS, "MAX_FAMILYS");
    std::string record;
    get_record(1, 1, section, record);
    smoothing = float_item(2, record);
    max_late_days = short_item(3, record);

    // The item count is kept because the optional shipping item below is recognised only by the
    // record's exact length.
    int16_t items = get_record(1, 2, section, record);
    int16_t code = short_item(1, record);
    plan_by_qlt = 0;
    fixed_horizon = 0;
    mto_shipping = 0;
    // What follows the code depends on it. With plan_by_qlt at 0, item 3 is the fixed horizon and
    // a shipping item would be the fourth; with plan_by_qlt at 1 there is no horizon, so it would
    // be the third. The forecast code takes no further items.
    if (code == LINK_CODE_TO_STOCK || code == LINK_CODE_TO_ORDER) {
        plan_by_qlt = short_item(2, record);
        if (plan_by_qlt == 0) fixed_horizon = short_item(3, record);
        if (code == LINK_CODE_TO_ORDER) {
            // A trailing item after the planning items asks open orders to ship by the normal rule.
            int16_t shipping_item = plan_by_qlt == 1 ? 3 : 4;
            if (items == shipping_item) mto_shipping = short_item(shipping_item, record);
        }
    } else if (code != LINK_CODE_FORECAST) {
        // Item 1 is read again only to make it the current item for refuse_item, which takes no
        // argument.
        get_item_long(1, record);
        refuse_item();
    }
    // Three copies start equal. In a job shop only link_mode is overridden further down; the other
    // two keep the scenario's choice.
    scenario_link_mode = static_cast<int16_t>(code - 1);
    link_mode = scenario_link_mode;
    initial_link_mode = link_mode;

    family_count = count;
    for (int16_t f = 0; f < count; ++f) {
        MrkFamily& family = families[f];
        // Topic 1 is the market's head, so family 0 lies in topic 2. Its first three records hold
        // seasonality, growth and the family's own data, and its products start at record 4.
        int16_t topic = static_cast<int16_t>(f + 2);
        get_record(topic, 1, section, record);
        for (int16_t i = 0; i < 12; ++i) family.seasonality[i] = float_item(static_cast<int16_t>(i + 1), record);
        get_record(topic, 2, section, record);
        for (int16_t i = 0; i < 5; ++i) family.growth[i] = float_item(static_cast<int16_t>(i + 1), record);
        get_record(topic, 3, section, record);
        family.letter = get_item_char(1, record);
        family.colour = short_item(2, record);
        int16_t products = count_item(3, record);
        check_limit(products, MAX_PRODUCTS + 1, "MAX_PRODUCTS");
        family.product_count = products < 0 ? 0 : products;
        for (int16_t p = 0; p < family.product_count; ++p) {
            get_record(topic, static_cast<int16_t>(p + 4), section, record);
            load_market_product(f, p, record);
        }
    }

    // Comes before on_links_changed, so that call already meets the job shop's mode.
    if (m_shell.is_jobshop()) link_mode = MODE_MAKE_TO_ORDER;
    on_links_changed();
    init_colour_states();
    smooth_monthly_sales();
    new_product_launch_flags = 0;
    contract_replan = 0;
    planned_contract_days = 0;
    // From here on, state left by an earlier run is cleared, so that loading again starts without
    // old deliveries, holds or sales of the day.
    loaded_deliveries.clear();
    hold_kind = HOLD_NONE;
    contract_dialog_flag = 0;
    fixed_contract_horizon = 0;
    for (auto& row : today_sales_value)
        for (int32_t& v : row) v = 0;
    for (auto& row : today_sales_units)
        for (int32_t& v : row) v = 0;
}

// Starts from a blank product, so nothing survives from an earlier load, then fills it from one
// record of 75 items. Current values and their ref_ twins start equal.
void MarketingModel::load_market_product(int16_t family, int16_t product_index, std::string_view record) {
    MrkProduct& p = product(family, product_index);
    p = MrkProduct{};
    std::string first;
    // The first item is a letter with an optional caption after a dash: "A-North" gives letter A
    // and caption North, while a plain "A" leaves the caption empty.
    get_item(1, record, first);
    p.letter = first.empty() ? '\0' : first[0];
    export_caption[family][product_index][0] = '\0';
    if (first.size() > 1 && first[1] == '-')
        copy_text(export_caption[family][product_index], sizeof export_caption[family][product_index],
                  first.substr(2, kCaptionRoom));
    int16_t design_y = short_item(3, record);
    p.box_x = wrap_i16(scale_x(short_item(2, record)));
    p.box_y = wrap_i16(scale_y(design_y));
    // The guided layout has its own vertical scale, so both positions are worked out from the same
    // unscaled value.
    p.guided_box_y = wrap_i16(scale_y_guided(design_y));
    p.scenario_item4 = short_item(4, record);
    p.ref_qlt = p.qlt = short_item(5, record);
    int16_t stock = short_item(6, record);
    // Only the opening figures are set here. The stock itself is left to update_stock below, which
    // also creates the lot; setting it here as well would count it twice.
    p.initial_stock = p.year_opening_stock = p.last_year_opening_stock = p.year_opening_stock_2 = stock;
    p.max_level = short_item(7, record);
    p.order_level = short_item(8, record);
    p.red_level = short_item(9, record);
    p.material_cost = short_item(10, record);
    p.ref_price = p.price = short_item(11, record);
    p.ref_order_rate = p.order_rate = float_item(12, record);
    p.avg_order_size = short_item(13, record);
    int16_t monthly = short_item(14, record);
    p.smoothed_demand = p.prev_smoothed_demand = p.prev_expected_demand = monthly;
    // Index 11 is the latest month, as in the twelve-month series below.
    p.demand_history[11] = monthly;
    p.shelf_life = short_item(15, record);
    for (int16_t i = 0; i < 6; ++i) p.ddp_history[i] = float_item(static_cast<int16_t>(16 + i), record);
    for (int16_t i = 0; i < 12; ++i) {
        p.month_sales_series[i] = float_item(static_cast<int16_t>(22 + i), record);
        p.client_sales_series[i] = float_item(static_cast<int16_t>(34 + i), record);
        p.customer_sales_series[i] = float_item(static_cast<int16_t>(46 + i), record);
        p.units_series[i] = float_item(static_cast<int16_t>(58 + i), record);
    }
    for (int16_t i = 0; i < 6; ++i) p.red_series[i] = float_item(static_cast<int16_t>(70 + i), record);
    static_assert(kProductItems == 75);

    // Family 2, product 3 gets code 2300.
    p.code = static_cast<int16_t>(family * 1000 + product_index * 100);
    p.on_time_percent = 100;
    p.last_ddp = p.ddp_history[5];
    // The numbers 33, 45, 57 and 69 are the item positions of each series' last month, for example
    // 22 + 11 = 33.
    p.last_month_sales_value = item_float_to_int(p.month_sales_series[11], 33, -INT32_MAX, INT32_MAX);
    p.last_month_client_sales = item_float_to_int(p.client_sales_series[11], 45, -INT32_MAX, INT32_MAX);
    p.last_month_customer_sales = item_float_to_int(p.customer_sales_series[11], 57, -INT32_MAX, INT32_MAX);
    // A price of 0 sold nothing: no units follow from the sales.
    p.last_month_client_units = p.price ? wrap_i16(p.last_month_client_sales / p.price) : 0;
    p.last_month_customer_units = p.price ? wrap_i16(p.last_month_customer_sales / p.price) : 0;
    p.last_month_units_shipped = static_cast<int16_t>(item_float_to_int(p.units_series[11], 69, INT16_MIN, INT16_MAX));
    // The last two months of ordered units start from the series just read into units_series.
    p.ordered_units_series[10] = p.units_series[10];
    p.ordered_units_series[11] = p.units_series[11];
    // These tables lie outside the product, so the reset at the top doesn't reach them.
    month_material_cost[family][product_index] = 0;
    month_lost_units[family][product_index] = 0;
    fixed_demand[family][product_index] = 0;
    fixed_demand_carry[family][product_index] = 0;
    phase_out_quota[family][product_index] = 0;
    month_lost_order_units[family][product_index] = 0;
    last_month_lost_order_units[family][product_index] = 0;
    for (int32_t& v : lost_units_history[family][product_index]) v = 0;

    p.inventory_list.reset(heap_new<MrkLotList>(int16_t{5}, int16_t{1}, int32_t{1}, "inventory_list"));
    if (!p.inventory_list) fatal_error("MAF load_market.product->inventory_list");
    // Needs the list made just above: without it append_inventory returns early and the opening
    // stock would have no lot. An opening stock of 0 makes no lot at all.
    update_stock(family, product_index, stock, 0);
    p.safety_stock = p.stock;
    p.ddp_measure = get_delivery_measure(family, product_index);
}

// Takes material cost off each month's sales: sales of 5000 on 100 units at a cost of 20 give
// 3000. Today's material cost is applied to all twelve months. It needs the series from
// load_market and Production's material costs to be in place.
void MarketingModel::init_throughput_history() {
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t p = 0; p < families[f].product_count; ++p) {
            MrkProduct& pr = product(f, p);
            float cost = m_production.get_product_material_cost(f, p);
            for (int m = 0; m < 12; ++m) pr.throughput_series[m] = pr.month_sales_series[m] - cost * pr.units_series[m];
        }
    }
}
