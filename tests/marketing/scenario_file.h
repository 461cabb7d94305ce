#pragma once
// Scenario texts for the marketing tests: a parameters file indexed as the shell indexes one,
// and a small company whose sections a test can replace one at a time.
#include <map>
#include <string>
#include <vector>

#include "core/params.h"

namespace scenario {

using Items = std::vector<std::string>;

// "^a^b^@" and a line break.
std::string record(const Items& items);
// The section's topics joined by "$" lines.
std::string topics(const std::vector<std::string>& parts);

// The text as a parameters file with its section index.
void index_text(ParametersFile& file, std::string text);

// A company of two families: A (products 1 and 2) and B (product 1). Sections by name;
// an empty text leaves the section out.
struct Company {
    std::map<std::string, std::string> sections;
    Company();
    std::string text() const;
};

// A product record of 75 items: letter-caption, box, QLT, stock, levels, cost, price,
// orders a year, average size, monthly units, shelf life; the histories filled plainly.
Items product_items(const std::string& first, int qlt, int stock, int max_level, int order_level, int red_level,
                    int price, float rate, int size, int monthly, int shelf_life);

}  // namespace scenario
