/*
 * Builds a production model from the text sections of a scenario: machines, jobs, products and
 * general settings. Rows name each other by number, so the three row counts are read first and
 * indexes are checked against them as rows load. Products not yet on sale are then set apart with
 * their jobs, the inputs are searched for cycles, and the settings are read. Only after that are
 * jobs, products and machine units linked to each other. A row that breaks a rule ends the load
 * through a refusal that names its section and place.
 */
#include "production/allocation.h"
#include "production/production_scenario.h"

#include <vector>

#include "core/format_text.h"
#include "core/number_casts.h"
#include "production/floor/r_unit.h"
#include "production/floor/scenario_refusal.h"
#include "production/floor/scenario_rows.h"
#include "production/production_model.h"

namespace {

// Indexes between rows are held in 8 bits.
constexpr int32_t kMostRows = 255;

// The count is item 1 of the section's first record. The widest limits go to item_count so that
// the 0 to 255 rule is applied here, with its own message.
int16_t row_count(const char* section, std::string_view body) {
    ScenarioRecord r = read_scenario_record(section, body, 1, 1);
    int32_t n = item_count(r, 1, INT32_MIN, INT32_MAX);
    if (n < 0 || n > kMostRows) refuse_record(r, format_text("%d rows (0 to 255)", static_cast<int>(n)).c_str());
    return static_cast<int16_t>(n);
}

// Valid indexes run from 0 to count - 1, so with a count of 0 each index is refused.
void check_index(const char* section, int16_t topic, int16_t record, int32_t index, int32_t count, const char* what) {
    if (index < 0 || index >= count)
        refuse_scenario(section, topic, record,
                        format_text("%s %d outside 0 to %d", what, static_cast<int>(index), static_cast<int>(count - 1)).c_str());
}

// Record 1 holds the row count, so row 0 is record 2. The product's index is its row in the
// scenario, also for a new product, whose place in new_product_list differs.
RProduct* load_product_row(std::string_view body, int16_t row, int16_t job_count, ProductionModel& model) {
    ScenarioRecord r = read_scenario_record("RProducts", body, 1, static_cast<int16_t>(row + 2));
    RProduct* p = new_or_stop<RProduct>("LOADING PRODUCTS");
    p->index = row;
    p->name = item_text(r, 1);
    if (p->name.size() > 2) refuse_record(r, "a product name has at most 2 characters");
    p->last_job = item_i16(r, 2);
    if (p->last_job < 0 || p->last_job >= job_count) refuse_record(r, "last job outside the jobs");
    p->max_level = item_i16(r, 3);
    p->order_level = item_i16(r, 4);
    p->red_line_level = item_i16(r, 5);
    p->product_class = item_from_one(r, 6);
    p->mrp_lead = item_i16(r, 7);
    p->stocked = item_i16(r, 8);
    p->days_to_due = item_i16(r, 9);
    // The tenth item is optional; a row without it describes a product already on sale.
    p->new_flag = r.items >= 10 ? item_i16(r, 10) : 0;
    // Marketing is asked by name here, so its products must be loaded before this department's.
    // New products are exempt.
    int16_t family = -1, product = -1;
    if (p->product_class == PRODUCT_END && !p->new_flag && !model.marketing().find_product(p->name, family, product))
        refuse_record(r, "an end product Marketing does not sell");
    return p;
}

// Depth-first walk of the inputs; a job met again on its own path closes a cycle.
bool feeds_itself(const std::vector<RJob*>& jobs, const std::vector<RProduct*>& rows, int16_t job,
                  std::vector<int8_t>& state) {
    // State 0 is not visited, 1 is on the current path and 2 is finished without a cycle. If job 3
    // takes the output of job 5, and job 5 takes a product whose last job is 3, the walk comes
    // back to 3 in state 1 and answers true.
    if (state[static_cast<size_t>(job)] == 1) return true;
    if (state[static_cast<size_t>(job)] == 2) return false;
    state[static_cast<size_t>(job)] = 1;
    const RJob* j = jobs[static_cast<size_t>(job)];
    for (int16_t n = 0; n < j->inputs.count(); ++n) {
        const RInp& in = *j->inputs.Get(n);
        int16_t next = -1;
        // A product input leads on to that product's last job; a raw material leaves next at -1
        // and ends the branch. The indexes are used unchecked, as they were tested when the jobs
        // were loaded.
        if (in.kind == ITEM_JOB_OUTPUT) next = in.index;
        else if (in.kind == ITEM_PRODUCT) next = rows[in.index]->last_job;
        if (next >= 0 && feeds_itself(jobs, rows, next, state)) return true;
    }
    state[static_cast<size_t>(job)] = 2;
    return false;
}

void load_settings(ProductionModel& model, std::string_view body, int16_t machine_count) {
    const char* section = "PRODUCTION";
    ScenarioRecord transport = read_scenario_record(section, body, 1, 1);
    int32_t units = item_long(transport, 1);
    if (units < 0 || units > kMostRows) refuse_record(transport, "transport units outside 0 to 255");
    model.set_transport_units(static_cast<int16_t>(units));

    ScenarioRecord planning = read_scenario_record(section, body, 1, 2);
    model.wo_planning_frequency = item_from_one(planning, 1);
    model.wo_planning_interval = item_i16(planning, 2);
    // A fixed interval starts with its countdown at 0; the other frequencies start with the
    // interval's own value in both fields.
    model.wo_planning_countdown = model.wo_planning_frequency == WO_PLAN_FIXED_INTERVAL ? 0 : model.wo_planning_interval;

    ScenarioRecord release = read_scenario_record(section, body, 1, 3);
    model.set_release_policy(item_from_one(release, 1));
    model.constraint_machine = item_i16(release, 2);
    if (model.constraint_machine != -1 && (model.constraint_machine < 0 || model.constraint_machine >= machine_count))
        refuse_record(release, "constraint machine neither -1 nor a machine");
    model.shipping_buffer = item_i16(release, 3);
    model.constraint_buffer = item_i16(release, 4);
    model.assembly_buffer = item_i16(release, 5);

    ScenarioRecord r = read_scenario_record(section, body, 1, 4);
    int32_t first = item_long(r, 1);
    if (first < 1 || first > 999) refuse_record(r, "first work-order number outside 1 to 999");
    model.next_wo_number = static_cast<int16_t>(first);
    model.display_frequency_setting = item_from_one(r, 2);
    model.routing_option = item_i16(r, 3);
    model.wo_min_quantity = item_u16(r, 4);
    model.wo_batch = item_u16(r, 5);
    model.red_line_policy = item_i16(r, 6);
    model.transport_policy = item_from_one(r, 7);
    model.forecast_period = item_i16(r, 8);
    if (model.forecast_period != 7 && model.forecast_period != 14 && model.forecast_period != 30)
        refuse_record(r, "forecast period other than 7, 14 or 30 days");
    int32_t horizon = item_long(r, 9);
    // A horizon above 3 is read as days: 60 becomes 2 months, while 120 becomes 4 and is held at
    // 3. Values of 3 or less are months already, with 1 as the least.
    if (horizon > 3) horizon /= 30;
    // Months: 4 to 29 days would make no month at all.
    model.forecast_horizon = static_cast<int16_t>(horizon < 1 ? 1 : horizon > 3 ? 3 : horizon);
    model.default_mrp_lead_time = item_i16(r, 10);
}

}  // namespace

// Purchasing must hold its materials and Marketing its products before this runs, as rows are
// checked against both. Rows are appended, so the model's lists are expected to be empty.
void load_production_data(ProductionModel& model, const ProductionSections& s, int16_t day_of_month) {
    const int16_t machine_count = row_count("RMachines", s.machines);
    const int16_t job_count = row_count("RJobs", s.jobs);
    const int16_t product_count = row_count("RProducts", s.products);
    model.raw_materials = model.purchasing().material_codes();
    const int32_t material_count = static_cast<int32_t>(model.raw_materials.size());

    for (int16_t i = 0; i < machine_count; ++i) {
        RMachine* m = new_or_stop<RMachine>("LOADING MACHINES", model);
        m->load_row(s.machines, static_cast<uint8_t>(i));
        model.machine_list.Append(m);
    }
    std::vector<RJob*> jobs;
    for (int16_t i = 0; i < job_count; ++i) {
        RJob* job = new_or_stop<RJob>("LOADING JOBS", model);
        job->load_row(s.jobs, static_cast<uint8_t>(i));
        // In this section each job has its own topic, and topic 1 holds the count, so job 0 is
        // topic 2. Its input n is record 3 + n, which lets a refusal point at the exact input.
        const int16_t topic = static_cast<int16_t>(i + 2);
        check_index("RJobs", topic, 1, job->machine_index, machine_count, "machine");
        check_index("RJobs", topic, 1, job->product_index, product_count, "product");
        for (int16_t n = 0; n < job->inputs.count(); ++n) {
            const RInp& in = *job->inputs.Get(n);
            const int16_t record = static_cast<int16_t>(3 + n);
            if (in.kind == ITEM_RAW_MATERIAL) check_index("RJobs", topic, record, in.index, material_count, "material");
            else if (in.kind == ITEM_JOB_OUTPUT) check_index("RJobs", topic, record, in.index, job_count, "job");
            else if (in.kind == ITEM_PRODUCT) check_index("RJobs", topic, record, in.index, product_count, "product");
            else refuse_scenario("RJobs", topic, record, "input kind other than 0, 1 or 2");
        }
        job->machine = model.machine_list.Get(job->machine_index);
        model.job_list.Append(job);
        // This list keeps each job at its scenario row, even after the slot in job_list is emptied
        // for a new product.
        jobs.push_back(job);
    }

    std::vector<RProduct*> rows;
    bool new_seen = false;
    for (int16_t r = 0; r < product_count; ++r) {
        RProduct* p = load_product_row(s.products, r, job_count, model);
        rows.push_back(p);
        if (!p->new_flag) {
            // Jobs name products by row: the rows of new products come after all others.
            if (new_seen) {
                // The product is in neither of the model's lists yet, so it is freed here before
                // the refusal.
                delete p;
                rows.pop_back();
                refuse_scenario("RProducts", 1, static_cast<int16_t>(r + 2), "a product row after a new product's row");
            }
            model.product_list.Append(p);
            continue;
        }
        new_seen = true;
        model.new_product_list.Append(p);
        const int16_t new_index = static_cast<int16_t>(model.new_product_list.count() - 1);
        for (RJob* job : jobs) {
            if (job->product_index != r) continue;
            // The index changes from scenario row to place in new_product_list. With rows 3 and 4
            // new, their jobs get 0 and 1; the new index is never above the current row, so a
            // later row cannot match the same job again.
            job->product_index = new_index;
            model.new_job_list.Append(job);
            // The slot is emptied, not removed, so job indexes stay equal to scenario rows.
            // introduce_new_product_at fills it again.
            model.job_list.Set(nullptr, job->index);
        }
    }

    // This has to wait for the product rows, since an input that is a product is followed through
    // its last job. The states start afresh for each job.
    for (int16_t j = 0; j < job_count; ++j) {
        std::vector<int8_t> state(static_cast<size_t>(job_count), 0);
        if (feeds_itself(jobs, rows, j, state)) refuse_scenario("RJobs", static_cast<int16_t>(j + 2), 1, "inputs form a cycle");
    }

    load_settings(model, s.production, machine_count);
    model.priority_policy = 0;

    // Links: products, machines, successors, units.
    for (RJob* job : jobs) {
        // An emptied slot marks a job of a new product, and its product_index then counts in
        // new_product_list instead of in rows.
        bool is_new = model.job_list.Get(job->index) != job;
        job->product = is_new ? model.new_product_list.Get(job->product_index) : rows[static_cast<size_t>(job->product_index)];
        for (int16_t n = 0; n < job->inputs.count(); ++n) {
            const RInp& in = *job->inputs.Get(n);
            if (in.kind != ITEM_JOB_OUTPUT) continue;
            jobs[in.index]->successor_kind = SUCCESSOR_JOB;
            jobs[in.index]->successor_index = job->index;
        }
        job->compute_minutes_per_unit();
    }
    for (RProduct* p : rows) {
        // Done after the job links so that the product wins: a last job whose output another job
        // also takes ends up with the product as its successor.
        jobs[static_cast<size_t>(p->last_job)]->successor_kind = SUCCESSOR_PRODUCT;
        jobs[static_cast<size_t>(p->last_job)]->successor_index = static_cast<uint8_t>(p->index);
    }
    for (int16_t m = 0; m < machine_count; ++m) {
        RMachine* machine = model.machine_list.Get(m);
        for (int16_t u = 0; u < machine->units.count(); ++u) {
            RUnit* unit = machine->units.Get(u);
            check_index("RMachines", static_cast<int16_t>(m + 2), static_cast<int16_t>(u + 2), unit->last_job, job_count,
                        "unit's job");
            // A unit set up for a job of a product not yet on sale holds no job until then.
            unit->job = model.job_list.Get(unit->last_job);
        }
    }

    model.wo_batch_multiple = 0;
    model.compute_all_job_times();
    model.week_of_month = static_cast<int16_t>(day_of_month / 7 + 1);
    model.extra_shift_from = SimTime{};
    model.extra_shift_to = SimTime{};
    model.extra_shift_days = 0;
    // Copied from the clock, which must already be in the scenario's shift mode.
    model.scenario_shift_mode = model.clock().shift_mode();
}
