#include "demo_scenario.h"

#include "core/calendar.h"
#include "core/params.h"
#include "core/section_index.h"
#include "production/production_scenario.h"

SimTime QuietPurchasingNeighbours::add_working_days(SimTime date, int16_t days) const {
    for (int16_t n = 0; n < days;) {
        date = add_days(date, 1);
        if (is_working_weekday(day_of_week(date))) ++n;
    }
    return date;
}

DemoPurchasing::DemoPurchasing(const TestClock& clock)
    : neighbours(clock), model(neighbours, neighbours, neighbours, neighbours, neighbours) {}

void DemoPurchasing::move_stock(int16_t f, int16_t m, int16_t units, int16_t mode) {
    model.move_stock(f, m, units, mode);
    log.push_back("move " + std::to_string(f) + "," + std::to_string(m) + " " + std::to_string(units) + " mode " +
                  std::to_string(mode));
}

void DemoPurchasing::add_unsupplied_units(int16_t f, int16_t m, int16_t units) {
    model.add_unsupplied_units(f, m, units);
    log.push_back("unsupplied " + std::to_string(f) + "," + std::to_string(m) + " " + std::to_string(units));
}

int32_t DemoPurchasing::stock_of(const std::string& code) const {
    int16_t f = -1, m = -1;
    model.find_material(code, f, m);
    return model.get_material_stock(f, m);
}

DemoCompany::DemoCompany() {
    marketing.families = {{'D', "12"}, {'G', "12"}, {'W', "1"}};
    clock.date = SimTime{127, 3, 1, 8, 0};
}

bool DemoCompany::load(const std::string& file_name) {
    ParametersFile file;
    if (!file.load(std::string(VOSK_DATA) + "/" + file_name)) return false;
    build_section_index(file);
    purchasing.model.LoadData(file);
    const char* names[4] = {"RMachines", "RJobs", "RProducts", "PRODUCTION"};
    int32_t length = 0;
    for (int i = 0; i < 4; ++i) read_section(file, names[i], sections[i], length, 1);
    load_production_data(model, ProductionSections{sections[0], sections[1], sections[2], sections[3]}, clock.date.day);
    return true;
}
