#pragma once
// The demo scenario's production sections, read from data/TOLLMERE.VKB through the section
// index as the shell builds it, and the demo's Marketing and Purchasing as doubles of the
// same names and figures.
#include <string>

#include "model_fixture.h"
#include "production/production_scenario.h"

struct DemoSections {
    std::string machines, jobs, products, production;
    ProductionSections view() const { return ProductionSections{machines, jobs, products, production}; }
};

// False when the file cannot be read.
bool read_demo_sections(const std::string& file_name, DemoSections& out);
// Marketing's families D (D1, D2), G (G1, G2) and W (W1); Purchasing's seven materials in
// its order with the demo's opening stocks; the clock at Monday 1 March 2027, 08:00.
void set_up_demo_company(ModelFixture& f);
