// The smaller marketing sections: random tables, demand tables, promotions, the export
// market's head, campaigns, events, fixed demand and the job-shop settings.
#include <cstdio>
#include <vector>

#include "core/fatal.h"
#include "core/params.h"
#include "core/random_tables.h"
#include "marketing/marketing_model.h"
#include "marketing/scenario_items.h"

using namespace scenario_items;

namespace {

// The section is read as exactly this many topics, one table in each: name and count, then
// thresholds, then outcomes.
constexpr int16_t kRandTableTopics = 4;
constexpr size_t kDemandTableNameRoom = 19;
constexpr size_t kCampaignNameRoom = 40;
constexpr size_t kExportNameRoom = 20;

// The newest ratio weighs six, the oldest one.
float weighted_ratio(const float (&history)[6]) {
    float sum = 0;
    for (int k = 0; k < 6; ++k) sum += history[k] * static_cast<float>(k + 1);
    // 21 is 1 + 2 + 3 + 4 + 5 + 6, so six equal ratios come back unchanged. Five ratios of 1 with
    // a newest of 0 give 15 / 21, about 0.71.
    return sum / 21.0f;
}

}  // namespace

// The section is optional. Without it the tables come from the random tables file, and loading
// stops with a fatal error if that fails too.
void MarketingModel::load_market_rand_tables(const ParametersFile& file) {
    std::string section;
    if (!read_marketing_section(file, "MARKET_RAND_TABLES", 0, section)) {
        if (!load_random_tables_file()) fatal_error("Unable to load random tables file");
        return;
    }
    clear_random_tables();
    std::string record;
    for (int16_t t = 1; t <= kRandTableTopics; ++t) {
        get_record(t, 1, section, record);
        std::string name;
        get_item(1, record, name);
        int16_t count = count_item(2, record);
        std::vector<int16_t> thresholds, outcomes;
        get_record(t, 2, section, record);
        // Reading goes one past kMaxRandValues, so an oversized count reaches store_random_table
        // as a vector that is too long, not as one quietly cut to fit.
        for (int16_t i = 1; i <= count && i <= kMaxRandValues + 1; ++i) thresholds.push_back(short_item(i, record));
        get_record(t, 3, section, record);
        for (int16_t i = 1; i <= count && i <= kMaxRandValues + 1; ++i) outcomes.push_back(short_item(i, record));
        if (!store_random_table(name, thresholds, outcomes)) {
            // By now the record holds the outcomes. The first record is fetched again and its item
            // 2, the count, is read so that refuse_item concerns the right item.
            get_record(t, 1, section, record);
            get_item_long(2, record);
            refuse_item();
        }
    }
}

// Each table takes one topic, starting at topic 2: name and number of points, then the x values,
// then the y values. Both rows use the same count, so x and y pair up by index.
void MarketingModel::load_market_demands(const ParametersFile& file) {
    std::string section;
    read_marketing_section(file, "MARKET_DEMANDS", 1, section);
    demand_table_count = read_count(section, MAX_DEMAND_TABLES, "MAX_DEMAND_TABLES");
    std::string record;
    for (int16_t t = 0; t < demand_table_count; ++t) {
        MrkDemandTable& table = demand_tables[t];
        int16_t topic = static_cast<int16_t>(t + 2);
        get_record(topic, 1, section, record);
        copy_text(table.name, sizeof table.name, text_item(1, record, kDemandTableNameRoom));
        int16_t points = count_item(2, record);
        check_limit(points, MAX_DEMAND_TABLE_ENTRIES + 1, "MAX_DEMAND_TABLE_ENTRIES");
        // A negative count is taken as an empty table.
        table.point_count = points < 0 ? 0 : points;
        get_record(topic, 2, section, record);
        for (int16_t i = 0; i < table.point_count; ++i) table.x_values[i] = float_item(static_cast<int16_t>(i + 1), record);
        get_record(topic, 3, section, record);
        for (int16_t i = 0; i < table.point_count; ++i) table.y_values[i] = float_item(static_cast<int16_t>(i + 1), record);
    }
    // The month roll and the policy changes look these up by name; a run must not find out
    // months later that one is missing.
    for (const char* name : {"PRICE", "QLT", "DDP"}) check_demand_table_present(name);
}

// Compares the text of the names exactly, including case, and returns at the first match. It
// doesn't look at the points, so a table with none still counts as present. A missing name ends
// the run through fatal_error.
void MarketingModel::check_demand_table_present(const char* name) const {
    for (int16_t t = 0; t < demand_table_count; ++t)
        if (std::string(demand_tables[t].name) == name) return;
    char text[80];
    std::snprintf(text, sizeof text, "Demand table %s not found - press ENTER to exit", name);
    fatal_error(text);
}

// Topics are numbered straight through the products with no head topic: if family 0 has three
// products they take topics 1 to 3, and family 1 starts at topic 4. The family and product counts
// must therefore already be loaded, and must match the section's order.
void MarketingModel::load_market_sales(const ParametersFile& file) {
    std::string section;
    read_marketing_section(file, "MARKET_SALES", 1, section);
    std::string record;
    int16_t topic = 1;
    for (int16_t f = 0; f < family_count; ++f) {
        for (int16_t p = 0; p < families[f].product_count; ++p, ++topic) {
            MrkProduct& pr = product(f, p);
            get_record(topic, 1, section, record);
            pr.promotion_cost = short_item(1, record);
            for (int16_t row = 0; row < 5; ++row) {
                // Record 1 holds the promotion cost, so the table's five rows lie in records 2 to
                // 6.
                get_record(topic, static_cast<int16_t>(row + 2), section, record);
                for (int16_t i = 0; i < 4; ++i) pr.promotion_table[row][i] = short_item(static_cast<int16_t>(i + 1), record);
            }
        }
    }
}

void MarketingModel::load_market_export(const ParametersFile& file) {
    std::string section;
    read_marketing_section(file, "MARKET_EXPORT", 1, section);
    std::string record;
    get_record(1, 1, section, record);
    export_line_count = short_item(1, record);
    exp_min_shipment = short_item(2, record);
    // Topic 2 holds nothing; line i, counted from 1, lies in topic i + 2.
    for (int16_t i = 0; i < export_line_count; ++i) {
        const auto topic = static_cast<int16_t>(i + 3);
        get_record(topic, 1, section, record);
        const int16_t family = short_item(1, record);
        const int16_t product_index = short_item(2, record);
        // Checked before the line is built, because the codes come straight from the scenario and
        // are used further down to reach the product.
        if (!find_product_slot(family, product_index)) fatal_error("Inconsistent export product code");
        // The line is filled locally and moved into its product only when complete. A second line
        // for the same product replaces the first, and a product named by no line keeps its
        // default.
        MrkExportLine line;
        get_record(topic, 2, section, record);
        copy_text(line.export_name, sizeof line.export_name, text_item(1, record, kExportNameRoom));
        // The due days and the price each have a reference copy that starts equal to the current
        // value.
        line.ref_due_days = line.due_days = short_item(2, record);
        line.transport_days = short_item(3, record);
        line.ref_price = line.price = short_item(4, record);
        line.max_level = short_item(5, record);
        line.order_level = short_item(6, record);
        line.red_level = short_item(7, record);
        line.annual_orders = float_item(8, record);
        line.order_size_factor = float_item(9, record);
        line.setup_cost = get_item_long(10, record);
        line.scenario_item11 = get_item_long(11, record);
        line.transport_fixed_cost = short_item(12, record);
        line.transport_unit_cost = short_item(13, record);
        line.export_shelf_life = short_item(14, record);
        line.expected_units = short_item(15, record);
        line.opening_months = short_item(16, record);
        line.lead_days = short_item(17, record);
        line.scenario_item18 = line.scenario_item18_copy = short_item(18, record);
        get_record(topic, 3, section, record);
        for (int16_t k = 0; k < 6; ++k) line.ratio_history[k] = float_item(static_cast<int16_t>(k + 1), record);
        // Index 5 is the newest ratio, the one weighted_ratio counts six times.
        line.last_ratio = line.ratio_history[5];
        line.dissatisfaction = weighted_ratio(line.ratio_history);
        get_record(topic, 4, section, record);
        for (int16_t k = 0; k < 12; ++k) line.monthly_factors[k] = float_item(static_cast<int16_t>(k + 1), record);
        product(family, product_index).export_line = std::move(line);
    }
    // Export orders from an earlier run are dropped along with the old lines.
    exp_open_orders.clear();
    exp_transport_orders.clear();
    exp_reserve_mode = 0;
}

void MarketingModel::load_market_advertising(const ParametersFile& file) {
    std::string section;
    // Set to zero ahead of the optional section, so that a scenario without advertising doesn't
    // inherit the campaigns of the one loaded before.
    campaign_count = 0;
    if (!read_marketing_section(file, "MARKET_ADVERTISING", 0, section)) return;
    campaign_count = read_count(section, MAX_CAMPAIGNS, "MAX_CAMPAIGNS");
    std::string record;
    for (int16_t c = 0; c < campaign_count; ++c) {
        MrkCampaign& campaign = campaigns[c];
        // Reset first, so that level effects beyond this campaign's count don't keep values from
        // an earlier load.
        campaign = MrkCampaign{};
        int16_t topic = static_cast<int16_t>(c + 2);
        get_record(topic, 1, section, record);
        copy_text(campaign.name, sizeof campaign.name, text_item(1, record, kCampaignNameRoom));
        campaign.carry_over = float_item(2, record);
        campaign.monthly_amount = get_item_long(3, record);
        int16_t levels = count_item(4, record);
        check_limit(levels, MAX_AD_LEVELS + 1, "MAX_AD_LEVELS");
        campaign.level_count = levels < 0 ? 0 : levels;
        get_record(topic, 2, section, record);
        for (int16_t i = 0; i < campaign.level_count; ++i)
            campaign.level_effects[i] = get_item_long(static_cast<int16_t>(i + 1), record);
    }
}

// All events share topic 1. Event 0 lies in record 2, after the record that comes before the
// events.
void MarketingModel::load_market_events(const ParametersFile& file) {
    std::string section;
    read_marketing_section(file, "MARKET_EVENTS", 1, section);
    event_count = read_count(section, MAX_EVENTS, "MAX_EVENTS");
    std::string record;
    for (int16_t e = 0; e < event_count; ++e) {
        get_record(1, static_cast<int16_t>(e + 2), section, record);
        MrkEvent& event = events[e];
        event.family = short_item(1, record);
        event.product = short_item(2, record);
        // Years are kept as an offset from 1900: 95 stays 95 and 4 becomes 104, so later years
        // still compare as larger.
        int16_t year = short_item(3, record);
        // Two-digit years below 90 are this century's.
        event.year = static_cast<int16_t>(year < 90 ? year + 100 : year);
        event.month = short_item(4, record);
        event.factor = float_item(5, record);
    }
}

// The demand and its carried fractions are cleared before the optional section is looked for, so
// that without the section each product has no fixed demand.
void MarketingModel::load_market_fix_demands(const ParametersFile& file) {
    for (auto& row : fixed_demand)
        for (float& v : row) v = 0;
    for (auto& row : fixed_demand_carry)
        for (float& v : row) v = 0;
    std::string section;
    if (!read_marketing_section(file, "MARKET_FIX_DEMANDS", 0, section)) return;
    std::string record;
    get_record(1, 1, section, record);
    // One record serves all products, and the item number runs on across families: with three
    // products in family 0, family 1 starts at item 4.
    int16_t item = 1;
    for (int16_t f = 0; f < family_count; ++f)
        for (int16_t p = 0; p < families[f].product_count; ++p) fixed_demand[f][p] = float_item(item++, record);
}

// Replaces the whole settings block, so acceptance windows and switches not read here go back to
// their defaults.
void MarketingModel::load_jobshop(const ParametersFile& file) {
    std::string section;
    read_marketing_section(file, "JOBSHOP", 1, section);
    std::string record;
    get_record(1, 1, section, record);
    jobshop = MrkJobshopSettings{};
    jobshop.qty_switch = short_item(1, record);
    jobshop.fixed_price = short_item(2, record);
    // A fixed price turns the acceptance policy on from the start, so load_jobshop_orders asks for
    // the open-orders dialog only when the policy leaves jobs undecided. Otherwise the policy
    // starts off, and any day with jobs asks for it.
    jobshop.accept_policy_on = jobshop.fixed_price != 0 ? 1 : 0;
}
