/*
 * Holds a valid scenario as plain vectors of items and writes it out in the loader's text form. A
 * test changes an item in the vectors and then calls the four text methods, which build their
 * strings afresh on each call. Counts are taken from the vectors, so added or removed rows still
 * agree with them.
 */
#pragma once
// The fixture's company as scenario text: machines M0 and M1, jobs J1 to J3, products A1,
// C1 and A2 (introduced later), and the department's settings.
#include <string>
#include <utility>
#include <vector>

namespace scenario_text {

using Items = std::vector<std::string>;

// Each item follows a caret and "^@" closes the record: {"1", "3"} becomes "^1^3^@", and no items
// give "^@" alone.
inline std::string record(const Items& items) {
    std::string s;
    for (const std::string& item : items) s += "^" + item;
    return s + "^@\n";
}

inline std::string repeated(const std::string& value) { return record(Items(12, value)); }

// The company of the fixture as scenario text, with A2 introduced later.
struct Scenario {
    std::vector<std::pair<std::string, std::string>> machines = {{"M0", "0"}, {"M1", "2"}};
    // In row, item 4 is the machine and item 5 the product. An input starts with its kind (0
    // material, 1 job, 2 product), then the number within that kind and the quantity.
    struct Job {
        Items row;
        std::vector<Items> inputs;
        Items output;
    };
    std::vector<Job> jobs = {
        {{"0", "b", "3", "2", "0", "1"}, {{"0", "0", "2", "a", "4", "0"}}, {"2", "1"}},
        {{"0", "c", "2", "3", "1", "0"}, {{"0", "1", "1", "b", "3", "0"}, {"2", "1", "2", "b", "4", "0"}}, {"2", "0"}},
        {{"0", "c", "2", "4", "1", "2"}, {{"2", "1", "1", "b", "3", "0"}}, {"2", "2"}},
    };
    // Item 1 is the product's last job. The tenth item, present on A2 alone, marks a product
    // introduced later; such rows must come last.
    std::vector<Items> products = {{"A1", "1", "10", "5", "3", "1", "60", "0", "0"},
                                   {"C1", "0", "20", "10", "4", "2", "30", "1", "0"},
                                   {"A2", "2", "10", "5", "3", "1", "60", "0", "4", "1"}};
    std::vector<Items> production = {{"2"}, {"1", "3"}, {"1", "-1", "8", "8", "8"},
                                      {"41", "1", "0", "1", "0", "0", "1", "7", "90", "480"}};

    std::string machine_text() const {
        std::string s = record({std::to_string(machines.size())});
        for (const auto& [name, job] : machines) {
            Items row = {"20", "70", "7", "1", "14", "0", "1", "2", "45", "1", name, "40", "1", "2", "2", "260000", "3", "2"};
            s += "$\n" + record(row) + record({job}) + record({"1", "100"}) + record({"1", "100"}) + repeated("4") +
                 repeated("2") + repeated("58");
        }
        return s;
    }
    std::string job_text() const {
        std::string s = record({std::to_string(jobs.size())});
        for (const Job& j : jobs) {
            s += "$\n" + record(j.row) + record({std::to_string(j.inputs.size())});
            for (const Items& in : j.inputs) s += record(in);
            s += record(j.output);
        }
        return s;
    }
    std::string product_text() const {
        std::string s = record({std::to_string(products.size())});
        for (const Items& p : products) s += record(p);
        return s;
    }
    std::string production_text() const {
        std::string s;
        for (const Items& r : production) s += record(r);
        return s;
    }
};

}  // namespace scenario_text
