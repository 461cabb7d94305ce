/*
 * Fills a model with two machines, two products and two jobs directly in code. The helpers append
 * to the model's lists and number each new entry by the count before it, so entries must be added
 * in the order their numbers assume: machines and products first, then the jobs that point at
 * them.
 */
#include "command_fixture.h"

#include "production/floor/r_random.h"
#include "production/floor/r_unit.h"

namespace {

RMachine& machine(ProductionModel& model, const std::string& name, uint8_t job) {
    RMachine* m = new RMachine(model);
    m->name = name;
    m->index = static_cast<uint8_t>(model.machine_list.count());
    m->max_units = 4;
    int16_t hundred = 100;
    m->break_table.set_outcomes(1, nullptr, &hundred);
    m->times_table.set_outcomes(1, nullptr, &hundred);
    m->add_scenario_unit(new RUnit(job));
    model.machine_list.Append(m);
    return *m;
}

RProduct& product(ProductionModel& model, const std::string& name, int16_t last_job, int16_t product_class) {
    RProduct* p = new RProduct;
    p->name = name;
    p->index = model.product_list.count();
    p->last_job = last_job;
    p->product_class = product_class;
    model.product_list.Append(p);
    return *p;
}

RJob& job(ProductionModel& model, RMachine& m, uint16_t minutes, RInp input, RProduct& p, char column, uint8_t row) {
    RJob* j = new RJob(model);
    j->set_index(static_cast<uint8_t>(model.job_list.count()));
    j->machine = &m;
    j->machine_index = m.index;
    j->minutes_per_load = minutes;
    j->product = &p;
    j->product_index = p.index;
    j->column = column;
    j->row = row;
    j->output_index = j->index;
    j->inputs.Append(new RInp(input));
    RInp_Pos* pos = new RInp_Pos;
    // The input sits one column left of the job and one row further down: a job at column 'b', row
    // 3 gets its input at 'a', 4.
    pos->column = static_cast<uint8_t>(column - 1);
    pos->row = static_cast<uint8_t>(row + 1);
    j->input_positions.Append(pos);
    j->compute_minutes_per_unit();
    j->successor_kind = SUCCESSOR_PRODUCT;
    j->successor_index = p.index;
    model.job_list.Append(j);
    // The machine's units exist before the job does, so those whose last_job is this index get
    // their pointer here.
    for (int16_t u = 0; u < m.units.count(); ++u)
        if (m.units.Get(u)->last_job == j->index) m.units.Get(u)->job = j;
    return *j;
}

}  // namespace

void CommandFixture::build_company_into(ProductionModel& target) {
    purchasing.materials["BA"] = {100, 3, 2.5f};
    purchasing.materials["BB"] = {100, 7, 6.0f};
    target.raw_materials = {"BA", "BB"};
    RMachine& m0 = machine(target, "M0", 0);
    RMachine& m1 = machine(target, "M1", 1);
    // A1 names job 1 and C1 names job 0 before either exists, so the C1 job has to be added first
    // below.
    RProduct& a1 = product(target, "A1", 1, PRODUCT_END);
    RProduct& c1 = product(target, "C1", 0, PRODUCT_COMMON_PART);
    job(target, m0, 2, RInp{ITEM_RAW_MATERIAL, 0, 2}, c1, 'b', 3);
    job(target, m1, 3, RInp{ITEM_RAW_MATERIAL, 1, 1}, a1, 'c', 2);
    target.compute_all_job_times();
}
