#pragma once
// The department's four scenario sections: machines, jobs, products and the department's
// settings. Builds the floor, links its objects and refuses, naming section and record,
// data the model cannot use.
#include <cstdint>
#include <string_view>

class ProductionModel;

struct ProductionSections {
    std::string_view machines;    // "RMachines"
    std::string_view jobs;        // "RJobs"
    std::string_view products;    // "RProducts"
    std::string_view production;  // "PRODUCTION"
};

// Into an empty model; Purchasing's materials must be loaded. day_of_month starts the week
// counter.
void load_production_data(ProductionModel& model, const ProductionSections& sections, int16_t day_of_month);
