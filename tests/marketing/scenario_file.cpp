// Scenario texts for the marketing tests.
#include "scenario_file.h"

#include <cstdio>

#include "core/section_index.h"

namespace scenario {

// Builds the text of a small but complete parameters file for the marketing tests. Strings are
// joined into records, records into topics and topics into named sections; the Company constructor
// fills the sections, and a test may replace or empty some before text() writes them out.
// index_text then loads such a text and indexes it, after which the model can read it. Many
// records carry counts of what follows them, so a changed section must keep its counts in step.
std::string record(const Items& items) {
    std::string s;
    for (const std::string& item : items) s += "^" + item;
    return s + "^@\n";
}

std::string topics(const std::vector<std::string>& parts) {
    std::string s;
    // The "$" line stands between topics and not after the last one, so a single part comes back
    // unchanged.
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? "$\n" : "") + parts[i];
    return s;
}

void index_text(ParametersFile& file, std::string text) {
    // The index describes the text now in the file, so it is built after the text is set and again
    // on each call.
    file.set_text(std::move(text), false);
    build_section_index(file);
}

Items product_items(const std::string& first, int qlt, int stock, int max_level, int order_level, int red_level,
                    int price, float rate, int size, int monthly, int shelf_life) {
    char rate_text[32];
    // "%g" writes 700 as "700", where std::to_string on a float would give "700.000000".
    std::snprintf(rate_text, sizeof rate_text, "%g", rate);
    // The position of an item is its meaning, so nothing may be added or moved here. These 15
    // items, 6 more, four histories of 12 and a last 6 make the 75 of a record.
    Items items = {first, "20", "90", "0", std::to_string(qlt), std::to_string(stock), std::to_string(max_level),
                   std::to_string(order_level), std::to_string(red_level), "50", std::to_string(price), rate_text,
                   std::to_string(size), std::to_string(monthly), std::to_string(shelf_life)};
    for (int i = 0; i < 6; ++i) items.push_back(i == 5 ? "0.06" : "0.05");
    // Sales, client sales, contract sales and units of twelve months; the last month differs.
    int units = monthly;
    // Each month's sales equal client sales plus contract sales, the two histories that follow.
    // For A1 that is 700 * 260 = 182000, and 183000 in the last month with its 1000 of contract
    // sales.
    for (int i = 0; i < 12; ++i) items.push_back(std::to_string(units * price + (i == 11 ? 1000 : 0)));
    for (int i = 0; i < 12; ++i) items.push_back(std::to_string(units * price));
    for (int i = 0; i < 12; ++i) items.push_back(i == 11 ? "1000" : "0");
    // Units rise by one a month, 700 to 711 for A1, so a test can tell from a value which month
    // was read. The sales above stay at the base units.
    for (int i = 0; i < 12; ++i) items.push_back(std::to_string(units + i));
    for (int i = 0; i < 6; ++i) items.push_back("0.05");
    return items;
}

Company::Company() {
    // A table is a name with its size, a row of rising bounds ending at 32767, and a row with as
    // many values. The size has to match both rows, as the 5 of OPEN_ORDER_UNITS does.
    sections["MARKET_RAND_TABLES"] = topics({
        record({"OPEN_ORDER_UNITS", "5"}) + record({"6554", "16384", "26214", "31130", "32767"}) +
            record({"4", "8", "11", "15", "25"}),
        record({"JOBSHOP_FACTORS", "3"}) + record({"8192", "24576", "32767"}) + record({"85", "100", "120"}),
        record({"SUPPLIER_PLT", "3"}) + record({"19661", "29491", "32767"}) + record({"10", "13", "18"}),
        record({"SPARE_DRAW", "1"}) + record({"32767"}) + record({"1"}),
    });
    Items twelve(12, "100");
    // After the opening topic comes one topic for each family. The last item of the family's own
    // record is the number of product records after it: 2 for A and 1 for B.
    sections["MARKET"] = topics({
        record({"2", "0.3", "5"}) + record({"1", "1"}),
        record(twelve) + record({"100", "110", "105", "120", "100"}) + record({"A", "1", "2"}) +
            record(product_items("1-Studio", 3, 260, 400, 220, 90, 260, 700, 12, 700, 0)) +
            record(product_items("2", 3, 150, 240, 130, 50, 340, 600, 10, 500, 0)),
        record(twelve) + record({"100", "106", "104", "103", "102"}) + record({"B", "3", "1"}) +
            record(product_items("1-Path", 4, 200, 320, 170, 60, 210, 480, 15, 600, 90)),
    });
    // The first record counts the topics that follow. Each of them gives a name with its number of
    // points, then two rows of that length.
    sections["MARKET_DEMANDS"] = topics({
        record({"3"}),
        record({"PRICE", "3"}) + record({"-20", "0", "20"}) + record({"30", "0", "-25"}),
        record({"QLT", "2"}) + record({"0", "100"}) + record({"0", "-18"}),
        record({"DDP", "3"}) + record({"0", "0.25", "1"}) + record({"1", "-2", "-10"}),
    });
    // Counts are nested here: one customer with two contracts, and each contract record ends with
    // the number of lines below it, 2 for the first and 1 for the second.
    sections["MARKET_CUSTOMERS"] = topics({
        record({"1"}),
        record({"Brindle Home Stores", "2", "0.85", "4"}) + record({"0.05", "0.04", "0.06", "0.05", "0.04", "0.05"}) +
            record({"0", "1", "010327", "090327", "070328", "1", "3", "2"}) + record({"0", "0", "60", "8"}) +
            record({"1", "0", "30", "8"}) + record({"2", "0", "050427", "030527", "280228", "0", "5", "1"}) +
            record({"1", "0", "80", "160", "6"}),
    });
    // One topic for each of the three products, in the order A1, A2, B1, each with five records of
    // four items.
    sections["MARKET_SALES"] = topics({
        record({"12000"}) + record({"115", "104", "101", "1"}) + record({"130", "108", "102", "1"}) +
            record({"148", "112", "103", "2"}) + record({"165", "115", "104", "2"}) + record({"180", "118", "104", "1"}),
        record({"10000"}) + record({"1", "2", "3", "4"}) + record({"1", "2", "3", "4"}) + record({"1", "2", "3", "4"}) +
            record({"1", "2", "3", "4"}) + record({"1", "2", "3", "4"}),
        record({"8000"}) + record({"1", "2", "3", "4"}) + record({"1", "2", "3", "4"}) + record({"1", "2", "3", "4"}) +
            record({"1", "2", "3", "4"}) + record({"5", "6", "7", "8"}),
    });
    sections["MARKET_NEW_PRODUCTS"] = topics({
        record({"1"}),
        record({"A", "3", "030527", "3", "200", "100", "40", "60", "245", "480", "10", "0", "60000", "4800"}),
    });
    sections["MARKET_EXPORT"] = topics({
        record({"2", "40"}),
        record({"0"}),
        record({"0", "0"}) +
            record({"Norvale", "8", "4", "250", "180", "90", "30", "150", "12", "90000", "7500", "1250", "10", "60",
                    "1800", "2", "6", "0"}) +
            record({"0.1", "0.1", "0.1", "0.1", "0.1", "0.4"}) +
            record({"100", "100", "104", "106", "104", "102", "98", "95", "94", "97", "100", "100"}),
        record({"1", "0"}) +
            record({"Kestria", "10", "5", "400", "100", "50", "20", "120", "8", "110000", "6000", "1500", "12", "0",
                    "960", "3", "8", "0"}) +
            record({"0.1", "0.1", "0.1", "0.1", "0.1", "0.1"}) + record(Items(12, "100")),
    });
    sections["MARKET_ADVERTISING"] = topics({
        record({"1"}),
        record({"General", "30", "15000", "4"}) + record({"5", "7", "8", "9"}),
    });
    // This section has no topics: the count of 2 and its two event records follow one another
    // directly.
    sections["MARKET_EVENTS"] = record({"2"}) + record({"1", "0", "27", "5", "1.25"}) + record({"0", "1", "95", "9", "1.15"});
    sections["MARKET_FIX_DEMANDS"] = record({"0", "52", "0"});
}

std::string Company::text() const {
    // The array fixes the order of the sections, since the map would give them alphabetically. A
    // section whose name is not listed here is not written. JOBSHOP is listed but not filled by
    // the constructor, so it appears only when a test adds it.
    static const char* const order[] = {"MARKET_RAND_TABLES", "MARKET", "MARKET_DEMANDS", "MARKET_CUSTOMERS",
                                        "MARKET_SALES", "MARKET_NEW_PRODUCTS", "MARKET_EXPORT",
                                        "MARKET_ADVERTISING", "MARKET_EVENTS", "MARKET_FIX_DEMANDS", "JOBSHOP"};
    std::string s;
    for (const char* name : order) {
        auto it = sections.find(name);
        // An emptied section loses its heading too, which lets a test leave it out completely.
        if (it == sections.end() || it->second.empty()) continue;
        s += std::string("[") + name + "]\n" + it->second;
    }
    return s + "[END OF FILE]\n";
}

}  // namespace scenario
