/*
 * Connects the real department models and loads them. The calendar functions step over rest days,
 * the link functions log calls or check their indices before using the models, and the constructor
 * joins Marketing's calls to the production model. After that, load fills Purchasing, Marketing
 * and Production in turn from one parameters file.
 */
#include "demo_scenario.h"

#include "core/calendar.h"
#include "core/params.h"
#include "core/section_index.h"
#include "production/production_scenario.h"

SimTime QuietNeighbours::add_working_days(SimTime date, int16_t days) const {
    // The count rises only on working weekdays, so one working day from weekday 6 steps over 7 and
    // 1 and ends on 2. With days at 0 or below the date comes back unchanged.
    for (int16_t n = 0; n < days;) {
        date = add_days(date, 1);
        if (is_working_weekday(day_of_week(date))) ++n;
    }
    return date;
}

int16_t QuietNeighbours::working_days_until(SimTime target, SimTime start) const {
    int16_t n = 0;
    while (compare_dates(start, target) == 0) {
        start = add_working_days(start, 1);
        ++n;
    }
    return n;
}

SimTime QuietNeighbours::to_working_day(SimTime date) const {
    while (!is_working_weekday(day_of_week(date))) date = add_days(date, 1);
    return date;
}

void DemoPurchasing::move_stock(int16_t f, int16_t m, int16_t units, int16_t mode) {
    model.move_stock(f, m, units, mode);
    // A line reads like "move 0,2 5 mode 1"; the demo week counts raw issues by searching for "
    // mode 1", so the wording must stay.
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

std::vector<float> ProductionForMarketing::material_units_in_product(int16_t f, int16_t p) const {
    std::vector<float> units;
    // Each code is looked up again in Production's list, whose index need not match Purchasing's
    // position.
    for (const std::string& code : purchasing->material_codes())  // Purchasing's order
        units.push_back(model->material_units_in_product(f, p, model->find_raw_material(code)));
    return units;
}

bool DemoMarketing::find_product(const std::string& code, int16_t& family, int16_t& product) const {
    if (model.find_product(code, family, product)) return true;
    // Both indices are reset on a miss, whatever the search left in them.
    family = product = -1;
    return false;
}

std::string DemoMarketing::product_code(int16_t f, int16_t p) const {
    if (f < 0 || f >= model.family_count || p < 0 || p >= model.families[f].product_count) return std::string();
    return model.product_code(f, p);
}

char DemoMarketing::family_letter(int16_t f) const {
    return f >= 0 && f < model.family_count ? model.families[f].letter : '\0';
}

int16_t DemoMarketing::supply_days(int16_t f, int16_t p, int16_t day) const {
    const std::vector<int16_t>& days = model.product(f, p).supply_days;
    // A day outside the vector reads as 0, but the family and product must be valid.
    return day >= 0 && static_cast<size_t>(day) < days.size() ? days[static_cast<size_t>(day)] : 0;
}

int16_t DemoMarketing::product_count(int16_t f) const {
    return f >= 0 && f < model.family_count ? model.families[f].product_count : 0;
}

DemoCompany::DemoCompany() {
    // Pointers are set here because production_link is constructed before the two models it points
    // to.
    production_link.model = &model;
    production_link.purchasing = &purchasing.model;
    clock.date = SimTime{127, 3, 1, 8, 0};
}

bool DemoCompany::load(const std::string& file_name) {
    ParametersFile file;
    if (!file.load(std::string(VOSK_DATA) + "/" + file_name)) return false;
    build_section_index(file);
    purchasing.model.LoadData(file);
    marketing.model.load_data(file);
    const char* names[4] = {"RMachines", "RJobs", "RProducts", "PRODUCTION"};
    int32_t length = 0;
    for (int i = 0; i < 4; ++i) read_section(file, names[i], sections[i], length, 1);
    load_production_data(model, ProductionSections{sections[0], sections[1], sections[2], sections[3]}, clock.date.day);
    return true;
}
