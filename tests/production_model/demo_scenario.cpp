#include "demo_scenario.h"

#include "core/params.h"
#include "core/section_index.h"

bool read_demo_sections(const std::string& file_name, DemoSections& out) {
    ParametersFile file;
    if (!file.load(std::string(VOSK_DATA) + "/" + file_name)) return false;
    build_section_index(file);
    int32_t length = 0;
    read_section(file, "RMachines", out.machines, length, 1);
    read_section(file, "RJobs", out.jobs, length, 1);
    read_section(file, "RProducts", out.products, length, 1);
    read_section(file, "PRODUCTION", out.production, length, 1);
    return true;
}

void set_up_demo_company(ModelFixture& f) {
    f.marketing.families = {{'D', "12"}, {'G', "12"}, {'W', "1"}};
    f.purchasing.code_order = {"MS", "MT", "MB", "EC", "EG", "EK", "U1"};
    const int32_t stocks[] = {1300, 2200, 1200, 1400, 1000, 1600, 60};
    const int16_t prices[] = {20, 15, 25, 15, 30, 5, 38};
    for (size_t i = 0; i < f.purchasing.code_order.size(); ++i)
        f.purchasing.materials[f.purchasing.code_order[i]] = {stocks[i], prices[i], static_cast<float>(prices[i])};
    f.clock.date = SimTime{127, 3, 1, 8, 0};
    f.clock.minute = 0;
}
