#include "model_fixture.h"

#include "production/floor/r_unit.h"
#include "production/floor/r_random.h"
#include "production/transport.h"

// A code is a family letter and a product letter, and each number is a position in the table. With
// a first family 'A' holding "12", the code "A2" gives family 0 and product 1. Both results are -1
// whenever the answer is false, and characters after the second are not looked at.
bool TestMarketing::find_product(const std::string& code, int16_t& family, int16_t& product) const {
    family = product = -1;
    for (size_t f = 0; f < families.size(); ++f) {
        if (code.size() < 2 || families[f].first != code[0]) continue;
        size_t p = families[f].second.find(code[1]);
        if (p == std::string::npos) return false;
        family = static_cast<int16_t>(f);
        product = static_cast<int16_t>(p);
        return true;
    }
    return false;
}

// The reverse of find_product(). A number out of range gives an empty string.
std::string TestMarketing::product_code(int16_t f, int16_t p) const {
    if (f < 0 || static_cast<size_t>(f) >= families.size()) return std::string();
    const std::string& letters = families[static_cast<size_t>(f)].second;
    if (p < 0 || static_cast<size_t>(p) >= letters.size()) return std::string();
    return std::string{families[static_cast<size_t>(f)].first, letters[static_cast<size_t>(p)]};
}

char TestMarketing::family_letter(int16_t f) const {
    return f >= 0 && static_cast<size_t>(f) < families.size() ? families[static_cast<size_t>(f)].first : '\0';
}

int16_t TestMarketing::product_count(int16_t f) const {
    return f >= 0 && static_cast<size_t>(f) < families.size()
               ? static_cast<int16_t>(families[static_cast<size_t>(f)].second.size())
               : 0;
}

int16_t TestMarketing::supply_days(int16_t f, int16_t p, int16_t day) const {
    MarketProduct m = fig(f, p);
    return day >= 0 && static_cast<size_t>(day) < m.supply_days.size() ? m.supply_days[static_cast<size_t>(day)] : 0;
}

void TestMarketing::draw_product_wip(int16_t f, int16_t p) { log.push_back("draw " + product_code(f, p)); }

void TestMarketing::move_finished_units(int16_t f, int16_t p, int16_t units) {
    // Logged as well as summed, so a test can check both the separate deliveries and their total.
    log.push_back("move " + product_code(f, p) + " " + std::to_string(units));
    received[product_code(f, p)] += units;
}

int16_t TestMarketing::edited_forecast(int16_t f, int16_t p, int16_t entry) const {
    return entry >= 0 && entry < 6 ? fig(f, p).plan[entry] : int16_t{0};
}

void TestMarketing::set_edited_forecast_first(int16_t f, int16_t p, int16_t units) {
    // The index operator creates the product's figures if there are none yet, unlike fig(), which
    // only reads.
    figures[{f, p}].plan[0] = units;
    log.push_back("planned stock " + product_code(f, p) + " " + std::to_string(units));
}

void TestMarketing::get_product_requirements(int16_t f, int16_t p, int16_t values[6]) const {
    for (int i = 0; i < 6; ++i) values[i] = fig(f, p).requirements[i];
}

// Returns a copy, and default figures for a product the test has not set up, so the readers above
// need no check of their own.
MarketProduct TestMarketing::fig(int16_t f, int16_t p) const {
    auto it = figures.find({f, p});
    return it == figures.end() ? MarketProduct{} : it->second;
}

void TestPurchasing::find_material(const std::string& code, int16_t& family, int16_t& material) const {
    family = material = -1;
    if (code.size() < 2 || !materials.count(code)) return;
    // The numbers come from the letters' distance from 'A', not from the position in the table:
    // "BA" is family 1, material 0. A code that is not in the table leaves both at -1.
    family = static_cast<int16_t>(code[0] - 'A');
    material = static_cast<int16_t>(code[1] - 'A');
}

TestPurchasing::Stock TestPurchasing::at(int16_t f, int16_t m) const {
    auto it = materials.find(code_of(f, m));
    return it == materials.end() ? Stock{} : it->second;
}

void TestClock::set_shift_mode(int16_t mode) {
    shift = mode;
    if (trace) trace->push_back("shift " + std::to_string(mode));
}

void TestPurchasing::move_stock(int16_t f, int16_t m, int16_t units, int16_t mode) {
    // The units are added with their sign, so a negative number takes stock out.
    materials[code_of(f, m)].units += units;
    log.push_back("move " + code_of(f, m) + " " + std::to_string(units) + " mode " + std::to_string(mode));
    if (trace) trace->push_back(log.back());
}

void TestPurchasing::add_unsupplied_units(int16_t f, int16_t m, int16_t units) {
    // Only noted in the log; the stock itself is left alone.
    log.push_back("unsupplied " + code_of(f, m) + " " + std::to_string(units));
}

std::vector<std::string> TestPurchasing::material_codes() const {
    std::vector<std::string> codes;
    for (const auto& [code, stock] : materials) codes.push_back(code);
    return codes;
}

ModelFixture::ModelFixture() { model.set_transport_units(2); }

RMachine& ModelFixture::add_machine(const std::string& name, uint8_t job) {
    RMachine* m = new RMachine(model);
    m->name = name;
    // The index is the place the machine is about to take, so it must be read before the machine
    // is appended.
    m->index = static_cast<uint8_t>(model.machine_list.count());
    m->batch_capacity = 1;
    m->batch_size = 1;
    m->max_units = 4;
    // Each table gets a single outcome, which leaves a random draw nothing to choose between.
    int16_t hundred = 100;
    m->break_table.set_outcomes(1, nullptr, &hundred);
    m->times_table.set_outcomes(1, nullptr, &hundred);
    // The unit knows its job by number only, as the job need not exist yet. add_job() fills in the
    // pointer later.
    m->add_scenario_unit(new RUnit(job));
    model.machine_list.Append(m);
    return *m;
}

// The machine and the product must already exist, since the job keeps pointers to them. Product
// index and successor are not set here and are left to the caller.
RJob& ModelFixture::add_job(RMachine* machine, uint16_t minutes, std::vector<RInp> inputs, RProduct* product,
                            char column, uint8_t row) {
    RJob* job = new RJob(model);
    job->set_index(static_cast<uint8_t>(model.job_list.count()));
    job->machine = machine;
    job->machine_index = machine ? machine->index : 0;
    job->minutes_per_load = minutes;
    job->product = product;
    job->column = column;
    job->row = row;
    job->output_index = job->index;
    uint8_t n = 0;
    for (const RInp& in : inputs) {
        job->inputs.Append(new RInp(in));
        RInp_Pos* pos = new RInp_Pos;
        // Raising n here makes the row below count from one. A job in column 'c', row 2 gets its
        // inputs in column 'b', rows 3 and 4.
        pos->input = n++;
        pos->column = static_cast<uint8_t>(column - 1);
        pos->row = static_cast<uint8_t>(row + n);
        job->input_positions.Append(pos);
    }
    job->compute_minutes_per_unit();
    model.job_list.Append(job);
    // Completes what add_machine() left open: units that named this job's number now get the
    // pointer.
    for (int16_t m = 0; m < model.machine_list.count(); ++m) {
        RMachine* machine_m = model.machine_list.Get(m);
        for (int16_t u = 0; u < machine_m->units.count(); ++u)
            if (machine_m->units.Get(u)->last_job == job->index) machine_m->units.Get(u)->job = job;
    }
    return *job;
}

RProduct& ModelFixture::add_product(const std::string& name, int16_t last_job, int16_t product_class) {
    RProduct* p = new RProduct;
    p->name = name;
    p->index = model.product_list.count();
    // The last job is a number too, so a product can be added before the job that finishes it.
    p->last_job = last_job;
    p->product_class = product_class;
    model.product_list.Append(p);
    return *p;
}

// J1 on M0 turns 2 BA into one C1 in 2 minutes, and J2 on M1 turns 1 BB and 2 C1 into one A1 in 3
// minutes. One A1 therefore takes 4 BA and 1 BB in all. The tests rely on the numbers: A1 is
// product 0, C1 product 1, J1 job 0 and J2 job 1.
void ModelFixture::build_company() {
    purchasing.materials["BA"] = {100, 3, 2.5f};
    purchasing.materials["BB"] = {100, 7, 6.0f};
    // The inputs below name raw materials by their place in this list, BA as 0 and BB as 1.
    model.raw_materials = {"BA", "BB"};
    RMachine& m0 = add_machine("M0", 0);
    RMachine& m1 = add_machine("M1", 1);
    RProduct& a1 = add_product("A1", 1, PRODUCT_END);
    RProduct& c1 = add_product("C1", 0, PRODUCT_COMMON_PART);
    RJob& j1 = add_job(&m0, 2, {RInp{ITEM_RAW_MATERIAL, 0, 2}}, &c1, 'b', 3);
    RJob& j2 = add_job(&m1, 3, {RInp{ITEM_RAW_MATERIAL, 1, 1}, RInp{ITEM_PRODUCT, 1, 2}}, &a1, 'c', 2);
    j1.product_index = 1;
    j2.product_index = 0;
    j1.successor_kind = SUCCESSOR_PRODUCT;
    j1.successor_index = 1;
    j2.successor_kind = SUCCESSOR_PRODUCT;
    j2.successor_index = 0;
    // Comes last, when both jobs have their inputs and successors.
    model.compute_all_job_times();
}

void ModelFixture::run_minutes(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        // The clock moves first, so everything in this minute sees the new time. Transport runs
        // before the machines, which then work with what it has just changed.
        clock.minute += 1;
        model.transport().on_minute();
        for (int16_t m = 0; m < model.machine_list.count(); ++m) model.machine_list.Get(m)->on_minute();
    }
}
