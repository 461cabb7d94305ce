// The marketing sections: their forms, defaults, limits and the stops for bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../core/params_expect_stop.h"
#include "core/random_tables.h"
#include "model_fixture.h"

namespace {

using scenario::record;

// The text with its one occurrence of `from` replaced; a test whose text lacks it fails.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    // EXPECT is used because ASSERT can only stand in a function returning void. The test
    // therefore runs on after a miss, and the check below keeps replace() from throwing on npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Tests change the small company's section texts first and then load the model from them, so an
// edit made after load() has no effect until the next load.
class Loading : public MarketingTest {
protected:
    // Replaces the first match, so `from` must be long enough to hit the intended record. A wrong
    // section name gives an empty text and fails the test in replaced().
    void edit(const char* section, const std::string& from, const std::string& to) {
        company.sections[section] = replaced(company.sections[section], from, to);
    }
    // Expects loading to end the program with exit code 1 and returns the text of the box shown,
    // for the caller to compare.
    std::string load_stops() {
        Stop stop = expect_stop([&] { load(); });
        EXPECT_EQ(stop.exit.code, 1);
        return stop.box.text;
    }
};

// The first item picks the mode (2 to order, 1 to stock, 3 forecast) and the second plan_by_qlt.
// When that is 0 a horizon follows, as in ^2^0^5^1^, where 5 is the horizon and 1 the shipping
// flag. Make to stock with plan_by_qlt 1 ignores a horizon given anyway, so the 9 must load as 0.
TEST_F(Loading, LinkRecordForms) {
    const struct {
        std::string items;
        int16_t mode, plan_by_qlt, fixed_horizon, mto_shipping;
    } cases[] = {
        {"^2^1^1^@", MODE_MAKE_TO_ORDER, 1, 0, 1}, {"^2^1^@", MODE_MAKE_TO_ORDER, 1, 0, 0},
        {"^2^0^5^1^@", MODE_MAKE_TO_ORDER, 0, 5, 1}, {"^2^0^5^@", MODE_MAKE_TO_ORDER, 0, 5, 0},
        {"^1^0^7^@", MODE_MAKE_TO_STOCK, 0, 7, 0}, {"^1^1^9^@", MODE_MAKE_TO_STOCK, 1, 0, 0},
        {"^3^@", MODE_FORECAST, 0, 0, 0},
    };
    const std::string original = company.sections["MARKET"];
    for (const auto& c : cases) {
        // Replaced in the untouched original each time, since after the first case the section no
        // longer holds the default link record.
        company.sections["MARKET"] = replaced(original, "^1^1^@", c.items);
        load();
        EXPECT_EQ(model->link_mode, c.mode) << c.items;
        EXPECT_EQ(model->scenario_link_mode, c.mode) << c.items;
        EXPECT_EQ(model->initial_link_mode, c.mode) << c.items;
        EXPECT_EQ(model->plan_by_qlt, c.plan_by_qlt) << c.items;
        EXPECT_EQ(model->fixed_horizon, c.fixed_horizon) << c.items;
        EXPECT_EQ(model->mto_shipping, c.mto_shipping) << c.items;
        EXPECT_EQ(model->show_stock_state, c.mode == MODE_MAKE_TO_ORDER ? 0 : 1) << c.items;
    }
}

TEST_F(Loading, ProductRecordFillsTheProduct) {
    load();
    EXPECT_EQ(model->family_count, 2);
    EXPECT_EQ(model->families[0].letter, 'A');
    EXPECT_EQ(model->families[1].product_count, 1);
    EXPECT_FLOAT_EQ(model->families[0].growth[1], 110.0f);
    const MrkProduct& a1 = product(0, 0);
    EXPECT_EQ(a1.letter, '1');
    EXPECT_STREQ(model->export_caption[0][0], "Studio");
    EXPECT_EQ(product(0, 1).letter, '2');
    // A1's record has a caption after the dash in its name and A2's has none, which must leave an
    // empty caption and the digit still read as the letter.
    EXPECT_STREQ(model->export_caption[0][1], "");
    const MrkProduct& b1 = product(1, 0);
    // A code is 1000 for each family index plus 100 for each product index: B1 is 1 * 1000 + 0 *
    // 100, and A2 is 0 * 1000 + 1 * 100.
    EXPECT_EQ(b1.code, 1000);
    EXPECT_EQ(product(0, 1).code, 100);
    EXPECT_EQ(b1.qlt, 4);
    EXPECT_EQ(b1.ref_qlt, 4);
    EXPECT_EQ(b1.shelf_life, 90);
    EXPECT_EQ(a1.on_time_percent, 100);
    // Opening stock: one lot dated today, and the stock copies.
    ASSERT_EQ(a1.inventory_list->count(), 1);
    EXPECT_EQ(a1.inventory_list->Get(0)->units, 260);
    EXPECT_EQ(a1.inventory_list->Get(0)->received, clock.date);
    EXPECT_EQ(a1.stock, 260);
    EXPECT_EQ(a1.safety_stock, 260);
    EXPECT_EQ(a1.year_opening_stock, 260);
    EXPECT_EQ(a1.last_year_opening_stock, 260);
    // Last month's values from the twelfth entries.
    EXPECT_EQ(a1.last_month_sales_value, 700 * 260 + 1000);
    EXPECT_EQ(a1.last_month_client_sales, 700 * 260);
    EXPECT_EQ(a1.last_month_client_units, 700);
    EXPECT_EQ(a1.last_month_customer_sales, 1000);
    // Customer units are derived from the sales value by whole division: 1000 / 260 gives 3.
    EXPECT_EQ(a1.last_month_customer_units, 1000 / 260);
    EXPECT_EQ(a1.last_month_units_shipped, 711);
    // Two entries of this series are filled on loading, the last and the one before it; entry 9
    // confirms that earlier months stay at 0.
    EXPECT_FLOAT_EQ(a1.ordered_units_series[10], 710.0f);
    EXPECT_FLOAT_EQ(a1.ordered_units_series[11], 711.0f);
    EXPECT_FLOAT_EQ(a1.ordered_units_series[9], 0.0f);
    EXPECT_FLOAT_EQ(a1.last_ddp, 0.06f);
    // A weighted mean of two monthly values, 15 parts of 0.05 and 6 parts of 0.06 over 21, about
    // 0.0529.
    EXPECT_FLOAT_EQ(a1.ddp_measure, (15 * 0.05f + 6 * 0.06f) / 21.0f);
    EXPECT_EQ(a1.demand_history[11], 700);
    EXPECT_EQ(a1.prev_expected_demand, 700);
    // Colour states from stock alone: A1 260 above its order level 220.
    EXPECT_EQ(a1.colour_state, STATE_GREEN);
    // One smoothing step: last month's client units equal the demand, so it stays.
    EXPECT_EQ(a1.smoothed_demand, 700);
    // Supply-days tables at their quoted lead times.
    EXPECT_EQ(a1.supply_days_length, 3);
    EXPECT_EQ(b1.supply_days_length, 4);
}

TEST_F(Loading, ColourStatesAndSmoothingAfterLoad) {
    // A2: stock 150 between red 50 and order 130? No: 150 is above 130 (green). Move it.
    edit("MARKET", "^2^20^90^0^3^150^240^130^50", "^2^20^90^0^3^100^240^130^50");
    // B1's stock is set to exactly its red level of 60, so this also fixes the boundary: stock
    // equal to the red level is already red. A2's 100 lies between its red level 50 and order
    // level 130, which is yellow.
    edit("MARKET", "^1-Path^20^90^0^4^200^320^170^60", "^1-Path^20^90^0^4^60^320^170^60");
    load();
    EXPECT_EQ(product(0, 1).colour_state, STATE_YELLOW);
    EXPECT_EQ(product(1, 0).colour_state, STATE_RED);
}

TEST_F(Loading, ThroughputHistoryUsesProductionsCost) {
    load();
    // The cost changes after loading, so the history has to be worked out again by hand below to
    // take it up.
    production.material_cost = 80;
    model->init_throughput_history();
    // Sales less material cost: 182000 - 80 * 700 = 126000 in the first month. The last month adds
    // the 1000 of customer sales and costs 711 units, giving 183000 - 56880 = 126120.
    EXPECT_FLOAT_EQ(product(0, 0).throughput_series[0], 700.0f * 260 - 80.0f * 700);
    EXPECT_FLOAT_EQ(product(0, 0).throughput_series[11], 700.0f * 260 + 1000 - 80.0f * 711);
}

TEST_F(Loading, SmallSections) {
    load();
    EXPECT_EQ(model->demand_table_count, 3);
    EXPECT_STREQ(model->demand_tables[2].name, "DDP");
    EXPECT_FLOAT_EQ(model->demand_tables[0].y_values[2], -25.0f);
    EXPECT_EQ(product(0, 0).promotion_cost, 12000);
    EXPECT_EQ(product(0, 0).promotion_table[2][0], 148);
    EXPECT_EQ(product(1, 0).promotion_table[4][3], 8);
    ASSERT_EQ(model->event_count, 2);
    // Two-digit years fall in either century: the first event's becomes 2027 and the second's
    // 1995, both stored as years since 1900.
    EXPECT_EQ(model->events[0].year, 127);  // 2027
    EXPECT_EQ(model->events[1].year, 95);   // 1995
    EXPECT_FLOAT_EQ(model->events[0].factor, 1.25f);
    ASSERT_EQ(model->campaign_count, 1);
    EXPECT_STREQ(model->campaigns[0].name, "General");
    EXPECT_EQ(model->campaigns[0].level, -1);
    EXPECT_EQ(model->campaigns[0].level_effects[3], 9);
    EXPECT_FLOAT_EQ(model->fixed_demand[0][1], 52.0f);
    EXPECT_EQ(model->export_line_count, 2);
    EXPECT_EQ(model->exp_min_shipment, 40);
    EXPECT_NE(find_random_table("OPEN_ORDER_UNITS"), nullptr);
}

TEST_F(Loading, CustomersAndContracts) {
    load();
    ASSERT_EQ(model->customer_count, 1);
    const MrkCustomer& c = model->customers[0];
    EXPECT_STREQ(c.name, "Brindle Home Stores");
    EXPECT_EQ(c.contract_count, 2);
    EXPECT_FLOAT_EQ(c.last_ratio, 0.05f);
    const MrkContract& periodic = c.contracts[0];
    EXPECT_EQ(periodic.kind, CONTRACT_PERIODIC);
    EXPECT_EQ(periodic.period, 0);  // weekly
    EXPECT_EQ(periodic.day, 3);
    EXPECT_EQ(periodic.line_count, 2);
    EXPECT_EQ(periodic.lines[1].family, 1);
    EXPECT_EQ(periodic.lines[1].quantity, 30);
    // On loading, the previous end date starts out as a copy of the contract's end date.
    EXPECT_EQ(periodic.prev_end_date, periodic.end_date);
    EXPECT_EQ(periodic.id, 0);
    const MrkContract& blanket = c.contracts[1];
    EXPECT_EQ(blanket.kind, CONTRACT_BLANKET);
    EXPECT_EQ(blanket.draw_lead_days, 5);
    EXPECT_EQ(blanket.lines[0].quantity, 120);
    EXPECT_EQ(blanket.lines[0].discount, 6);
    // 3 May 2027 is a Monday; its start stays.
    EXPECT_EQ(blanket.start_date, (SimTime{127, 5, 3, 8, 0}));
    // Two contracts were loaded and the counter still stands at 0, so loading does not advance it.
    EXPECT_EQ(model->contract_id_counter, 0);
}

// Overlong texts are cut to their fields without spilling into the next one: 29 characters for a
// customer, 19 for a demand table, 40 for a campaign and an export caption.
TEST_F(Loading, TextsAreCutToTheirFields) {
    edit("MARKET_CUSTOMERS", "Brindle Home Stores", "Brindle Home Stores and Garden Centres");
    company.sections["MARKET_DEMANDS"] += "$\n" + record({"A_VERY_LONG_TABLE_NAME_INDEED", "1"}) + record({"0"}) +
                                          record({"0"});
    // The table count must rise with the appended topic, or the fourth table would not be read.
    edit("MARKET_DEMANDS", "^3^@\n", "^4^@\n");
    // Five characters more than the 40 that are kept.
    const std::string long_text(45, 'w');
    edit("MARKET_ADVERTISING", "^General^", "^" + long_text + "^");
    edit("MARKET", "^1-Studio^", "^1-" + long_text + "^");
    load();
    EXPECT_STREQ(model->customers[0].name, "Brindle Home Stores and Garde");
    EXPECT_STREQ(model->demand_tables[3].name, "A_VERY_LONG_TABLE_N");
    EXPECT_EQ(std::string(model->campaigns[0].name), long_text.substr(0, 40));
    EXPECT_EQ(std::string(model->export_caption[0][0]), long_text.substr(0, 40));
    // Cutting the caption leaves the part before the dash alone, so the product is still '1'.
    EXPECT_EQ(product(0, 0).letter, '1');
}

TEST_F(Loading, OptionalSectionsMayBeAbsent) {
    // An empty section text counts as an absent one.
    company.sections["MARKET_ADVERTISING"].clear();
    company.sections["MARKET_FIX_DEMANDS"].clear();
    load();
    EXPECT_EQ(model->campaign_count, 0);
    for (int16_t f = 0; f < MAX_FAMILYS; ++f)
        for (int16_t p = 0; p < MAX_PRODUCTS; ++p) {
            // The check covers each slot up to the limits, not just the loaded products, so no
            // value may be left over in an unused slot either.
            EXPECT_EQ(model->fixed_demand[f][p], 0.0f);
            EXPECT_EQ(model->fixed_demand_carry[f][p], 0.0f);
        }
}

// Without the section the tables come from the random tables file of the current folder.
TEST_F(Loading, WithoutRandomTablesTheFileIsRead) {
    namespace fs = std::filesystem;
    company.sections["MARKET_RAND_TABLES"].clear();
    // The current folder belongs to the whole process, so it is kept here and restored at the end
    // for the tests that follow.
    const fs::path home = fs::current_path();
    std::string folder_template = (fs::temp_directory_path() / "vosk_randtables_XXXXXX").string();
    // mkdtemp writes the real name over the X's, so it needs a changeable string and not a
    // literal.
    ASSERT_NE(mkdtemp(folder_template.data()), nullptr);
    const fs::path folder = folder_template;
    fs::current_path(folder);

    // The random tables live outside the model, so those of an earlier load must be cleared;
    // otherwise the lookup further down could succeed without the file having been read.
    clear_random_tables();
    EXPECT_EQ(load_stops(), "Unable to load random tables file");

    fs::copy_file(fs::path(VOSK_DATA) / "qxtables.tbl", folder / "qxtables.tbl");
    clear_random_tables();
    load();
    EXPECT_NE(find_random_table("OPEN_ORDER_UNITS"), nullptr);

    // The test leaves the folder before deleting it, so that the process does not stand in a
    // folder that is gone.
    fs::current_path(home);
    fs::remove_all(folder);
}

TEST_F(Loading, NewProductBoxesAndCodes) {
    load();
    ASSERT_EQ(model->new_product_count, 1);
    const MrkNewProduct& n = model->new_products[0];
    EXPECT_EQ(n.family, 0);
    // Loading prepares the product's image but gives it no slot in the family yet.
    EXPECT_EQ(n.slot, NEW_PRODUCT_NOT_PLACED);
    // The code is already that of the next free slot: family A holds two products, so index 2
    // gives 200. The box goes 150 to the right of the family's last product, at the same height.
    EXPECT_EQ(n.image.code, 200);
    EXPECT_EQ(n.image.box_x, product(0, 1).box_x + 150);
    EXPECT_EQ(n.image.box_y, product(0, 1).box_y);
    EXPECT_EQ(n.image.smoothed_demand, 400);
    EXPECT_EQ(n.image.on_time_percent, 100);
    EXPECT_EQ(n.image.stock, 0);
    EXPECT_EQ(n.launch_date, (SimTime{127, 5, 3, 8, 0}));

    // A family without products places the box where the record says, else at 0, 0.
    const struct {
        std::string box_items;
        int16_t x, y;
    } cases[] = {{"^310^200", 310, 200}, {"", 0, 0}};
    for (const auto& c : cases) {
        // Each case starts from a fresh company, because the texts searched for below are gone
        // once they have been replaced.
        company = scenario::Company();
        edit("MARKET", "^B^3^1^@", "^B^3^0^@");
        // Cuts off everything from the last topic mark, which drops B1's sales topic along with
        // the product.
        company.sections["MARKET_SALES"] = company.sections["MARKET_SALES"].substr(
            0, company.sections["MARKET_SALES"].rfind("$\n"));
        edit("MARKET_NEW_PRODUCTS", "^A^3^", "^B^3^");
        edit("MARKET_NEW_PRODUCTS", "^4800^@", "^4800" + c.box_items + "^@");
        // The contract lines that named B1 are pointed at A1, since family B has no products in
        // this case.
        edit("MARKET_CUSTOMERS", "^1^0^30^8^@", "^0^0^30^8^@");
        edit("MARKET_EXPORT", "^2^40^@", "^1^40^@");  // B1's line goes with B1
        edit("MARKET_CUSTOMERS", "^1^0^80^160^6^@", "^0^0^80^160^6^@");
        load();
        // With family B empty the next free index is 0, so the new product takes the code 1 * 1000
        // + 0 = 1000.
        EXPECT_EQ(model->new_products[0].image.code, 1000) << c.box_items;
        EXPECT_EQ(model->new_products[0].image.box_x, c.x) << c.box_items;
        EXPECT_EQ(model->new_products[0].image.box_y, c.y) << c.box_items;
    }
}

// In each case a count is raised without adding the records it promises. The expected message
// names the limit, so the count has to be checked as it is read, before the reader runs into the
// absent records.
TEST_F(Loading, LimitsStopWithTheirNames) {
    const struct {
        const char* section;
        std::string from, to, limit;
    } cases[] = {
        {"MARKET", "^2^0.3^5^@", "^5^0.3^5^@", "MAX_FAMILYS"},
        {"MARKET", "^A^1^2^@", "^A^1^5^@", "MAX_PRODUCTS"},
        {"MARKET_DEMANDS", "^3^@", "^6^@", "MAX_DEMAND_TABLES"},
        {"MARKET_DEMANDS", "^QLT^2^@", "^QLT^25^@", "MAX_DEMAND_TABLE_ENTRIES"},
        {"MARKET_CUSTOMERS", "^1^@", "^6^@", "MAX_CUSTOMERS"},
        {"MARKET_CUSTOMERS", "Stores^2^", "Stores^31^", "MAX_CONTRACTS_PER_CUSTOMER"},
        {"MARKET_CUSTOMERS", "^1^3^2^@", "^1^3^6^@", "MAX_CONTRACT_ITEMS_PER_CONTRACT"},
        {"MARKET_NEW_PRODUCTS", "^1^@", "^5^@", "MAX_NEW_PRODUCTS"},
        {"MARKET_ADVERTISING", "^1^@", "^21^@", "MAX_CAMPAIGNS"},
        {"MARKET_ADVERTISING", "^15000^4^@", "^15000^13^@", "MAX_AD_LEVELS"},
        {"MARKET_EVENTS", "^2^@", "^21^@", "MAX_EVENTS"},
    };
    const scenario::Company original;
    for (const auto& c : cases) {
        // Restored from the copy so that a case does not inherit the count raised by the one
        // before.
        company = original;
        edit(c.section, c.from, c.to);
        EXPECT_EQ(load_stops(), "Index Overflow " + c.limit + " - Press ENTER To Terminate") << c.limit;
    }
}

TEST_F(Loading, LimitsAtTheirEdgeLoad) {
    // Five tables and a table of 24 points.
    std::string xs, ys;
    // Builds 24 points as two records, x from 0 to 23 and y all 0; one more point is what the
    // limits test above expects to be stopped.
    for (int i = 0; i < 24; ++i) {
        xs += "^" + std::to_string(i);
        ys += "^0";
    }
    // The count goes up to five and two topics are appended to match, the full one and a table
    // with a single point.
    company.sections["MARKET_DEMANDS"] = replaced(company.sections["MARKET_DEMANDS"], "^3^@", "^5^@") + "$\n" +
                                         record({"T4", "24"}) + xs + "^@\n" + ys + "^@\n$\n" + record({"T5", "1"}) +
                                         record({"0"}) + record({"0"});
    load();
    EXPECT_EQ(model->demand_table_count, 5);
    EXPECT_EQ(model->demand_tables[3].point_count, 24);
}

// Family A has two products, so two new ones bring it to the limit of four and load. A third stops
// under the product limit, although three new products are within the limit on new products
// themselves.
TEST_F(Loading, ANewProductMayNotMakeAFifth) {
    std::string np = record({"A", "3", "030527", "3", "200", "100", "40", "60", "245", "480", "10", "0", "60000", "4800"});
    company.sections["MARKET_NEW_PRODUCTS"] = record({"2"}) + "$\n" + np + np;
    load();
    EXPECT_EQ(model->new_product_count, 2);
    company.sections["MARKET_NEW_PRODUCTS"] = record({"3"}) + "$\n" + np + np + np;
    EXPECT_EQ(load_stops(), "Index Overflow MAX_PRODUCTS - Press ENTER To Terminate");
}

// The misspelt tables keep their counts and points and would load as such; the stop comes from
// looking up a name the model requires.
TEST_F(Loading, StopsWithTheirMessages) {
    const struct {
        const char* name;
        const char* section;
        std::string from, to;
        std::string message;
    } cases[] = {
        {"unknown family", "MARKET_NEW_PRODUCTS", "^A^3^", "^Z^3^", "invalid family name in NEW_PRODUCTS"},
        {"no DDP table", "MARKET_DEMANDS", "^DDP^3^", "^DDQ^3^", "Demand table DDP not found - press ENTER to exit"},
        {"no PRICE table", "MARKET_DEMANDS", "^PRICE^3^", "^PRIZE^3^",
         "Demand table PRICE not found - press ENTER to exit"},
        {"no QLT table", "MARKET_DEMANDS", "^QLT^2^", "^QTL^2^", "Demand table QLT not found - press ENTER to exit"},
    };
    const scenario::Company original;
    for (const auto& c : cases) {
        company = original;
        edit(c.section, c.from, c.to);
        EXPECT_EQ(load_stops(), c.message) << c.name;
    }
}

// The reader's report names the place of the item it asked for last, so these cases fix where a
// bad value is noticed. Dates are day, month, year: 310227 fails as 31 February at item 4, and
// 071328 fails for its month at item 5.
TEST_F(Loading, BadInputStopsWithTheReadersReport) {
    const struct {
        const char* name;
        const char* section;
        std::string from, to;
        std::string report;  // the report's tail: what was asked for last
    } cases[] = {
        {"missing required section", "MARKET_EVENTS", "", "",
         "unable to load SECTION\n\n Section name : MARKET_EVENTS"},
        {"link code 4", "MARKET", "^1^1^@", "^4^1^@", "Topic num : 1\n Record num : 2\n Item num : 1"},
        {"line family past the families", "MARKET_CUSTOMERS", "^1^0^30^8^@", "^2^0^30^8^@",
         "Topic num : 2\n Record num : 5\n Item num : 1"},
        {"line product past the slots", "MARKET_CUSTOMERS", "^1^0^30^8^@", "^1^4^30^8^@",
         "Topic num : 2\n Record num : 5\n Item num : 2"},
        {"no such date", "MARKET_CUSTOMERS", "^090327^070328^", "^310227^070328^",
         "Topic num : 2\n Record num : 3\n Item num : 4"},
        {"month 13", "MARKET_CUSTOMERS", "^090327^070328^", "^090327^071328^",
         "Topic num : 2\n Record num : 3\n Item num : 5"},
        {"random table without entries", "MARKET_RAND_TABLES", "^SPARE_DRAW^1^@", "^SPARE_DRAW^0^@",
         "Section name : MARKET_RAND_TABLES\n Topic num : 4\n Record num : 1\n Item num : 2"},
    };
    const scenario::Company original;
    for (const auto& c : cases) {
        company = original;
        // An empty `from` marks the case that removes the whole section instead of editing it.
        if (c.from.empty())
            company.sections[c.section].clear();
        else
            edit(c.section, c.from, c.to);
        // load_stops() is not used here because the caption is checked too, and the text is
        // searched for its tail instead of being compared whole.
        Stop stop = expect_stop([&] { load(); });
        EXPECT_EQ(stop.exit.code, 1) << c.name;
        EXPECT_EQ(stop.box.caption, "Data Loading Error") << c.name;
        EXPECT_NE(stop.box.text.find(c.report), std::string::npos) << c.name << ": " << stop.box.text;
    }
}

}  // namespace

namespace {

TEST_F(Loading, JobShopReadsItsSectionAndOrdersToOrder) {
    shell.jobshop = true;
    company.sections["JOBSHOP"] = record({"1", "1"});
    load();
    EXPECT_EQ(model->link_mode, MODE_MAKE_TO_ORDER);
    // The job shop overrides the working link mode, while the mode written in the scenario's
    // record is kept beside it.
    EXPECT_EQ(model->scenario_link_mode, MODE_MAKE_TO_STOCK);
    EXPECT_EQ(model->jobshop.qty_switch, 1);
    EXPECT_EQ(model->jobshop.fixed_price, 1);
    EXPECT_EQ(model->jobshop.accept_policy_on, 1);
    EXPECT_EQ(model->jobshop.any_factor, 1);
    // The day's arrival takes the job shop's path, which has no fixed demand.
    for (int16_t f = 0; f < model->family_count; ++f)
        for (int16_t p = 0; p < model->families[f].product_count; ++p) product(f, p).order_rate = 0;
    // All order rates are 0 by now, so this fixed demand is what could still produce an order; the
    // count of 0 below shows that the job shop's path leaves it out.
    model->fixed_demand[0][0] = 2600;
    model->load_open_orders();
    EXPECT_EQ(model->open_orders.count(), 0);
    // In a job shop the section is required.
    company.sections["JOBSHOP"].clear();
    // The shell's flag is still set from above, so this second load asks for the section again and
    // must stop when it is empty.
    EXPECT_NE(load_stops().find("Section name : JOBSHOP"), std::string::npos);
}

}  // namespace
