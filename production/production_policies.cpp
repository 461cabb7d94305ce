/*
 * Saves a department's policy settings to a byte buffer and restores them into a model with the
 * same number of machines and products. Writing copies the settings straight from the model in a
 * fixed order. Reading fills a PoliciesPart in that same order, checks its values against each
 * other and the machine count, and only then touches the model. Since the bytes carry no counts or
 * field marks, the size, the writer and the reader must change together.
 */
#include "production/production_policies.h"

#include <cmath>
#include <vector>

#include "core/byte_codec.h"
#include "production/production_model.h"

namespace {

// Every field of the part, read before any is applied.
struct PoliciesPart {
    int16_t planning_frequency = 0, planning_interval = 0, planning_countdown = 0;
    uint16_t min_quantity = 0, batch = 0;
    int16_t red_line_policy = 0;
    // Parallel lists with one entry per machine, in machine_list order; fits indexes both by the
    // length of rules, so they must be equally long.
    std::vector<int16_t> rules, acceptances;
    int16_t release_policy = 0, mrp_lead_time = 0, common_part_work_orders = 0;
    int16_t assembly_buffer = 0, shipping_buffer = 0, constraint_buffer = 0;
    float contract_factor = 0.0f;
    int16_t red_line_hours = 0, constraint_machine = 0;
    std::vector<int16_t> priorities;
};

bool within(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// What the interval and countdown may hold depends on the frequency, so the three are judged
// together. A frequency outside the three cases is refused.
bool planning_fits(const PoliciesPart& p) {
    switch (p.planning_frequency) {
    case WO_PLAN_FIXED_INTERVAL:
        return p.planning_interval >= 0 && p.planning_countdown >= 0;
    case WO_PLAN_WEEKDAY:
        return within(p.planning_interval, 1, 7) && within(p.planning_countdown, 1, 7);
    case WO_PLAN_DAY_OF_MONTH:
        // The countdown is the day; the interval holds the day too until the first planning
        // run makes it the month's pending flag.
        return within(p.planning_interval, 0, 31) && within(p.planning_countdown, 1, 31);
    default:
        return false;
    }
}

// The minimum quantity, the batch and the product priorities are not tested, so whatever their 16
// bits hold is accepted.
bool fits(const PoliciesPart& p, int16_t machines) {
    if (!planning_fits(p) || !within(p.red_line_policy, 0, 1)) return false;
    for (size_t m = 0; m < p.rules.size(); ++m)
        if (!within(p.rules[m], DISPATCH_FIFO, DISPATCH_BUFFER) || !within(p.acceptances[m], ACCEPT_COMPLETE, ACCEPT_PARTIAL))
            return false;
    // The finite test is there for infinity, which would pass the comparison with 0; a NaN fails
    // that comparison anyway. The constraint machine may be -1 or an index: with 5 machines, -1 to
    // 4.
    return within(p.release_policy, RELEASE_IMMEDIATE, RELEASE_MANUAL) && p.mrp_lead_time >= 0 &&
           within(p.common_part_work_orders, 0, 1) && p.assembly_buffer >= 0 && p.shipping_buffer >= 0 &&
           p.constraint_buffer >= 0 && std::isfinite(p.contract_factor) && p.contract_factor >= 0.0f &&
           p.red_line_hours >= 0 && within(p.constraint_machine, -1, machines - 1);
}

}  // namespace

// The fixed 32 bytes are fourteen 16-bit values and one 4-byte float. With 5 machines and 10
// products the part takes 32 + 20 + 20 = 72 bytes.
size_t production_policies_size(const ProductionModel& model) {
    return 32 + 4 * static_cast<size_t>(model.machine_list.count()) + 2 * static_cast<size_t>(model.product_list.count());
}

// The machine pairs stand in the middle and the product priorities at the end, each in list order,
// because position alone tells the reader whose value it is.
void write_production_policies(ByteWriter& out, const ProductionModel& model) {
    out.put_i16(model.wo_planning_frequency);
    out.put_i16(model.wo_planning_interval);
    out.put_i16(model.wo_planning_countdown);
    out.put_u16(model.wo_min_quantity);
    out.put_u16(model.wo_batch);
    out.put_i16(model.red_line_policy);
    for (int16_t m = 0; m < model.machine_list.count(); ++m) {
        out.put_i16(model.machine_list.Get(m)->dispatch_rule);
        out.put_i16(model.machine_list.Get(m)->acceptance);
    }
    out.put_i16(model.release_policy());
    out.put_i16(model.default_mrp_lead_time);
    out.put_i16(model.common_part_work_orders);
    out.put_i16(model.assembly_buffer);
    out.put_i16(model.shipping_buffer);
    out.put_i16(model.constraint_buffer);
    out.put_f32(model.contract_factor);
    out.put_i16(model.red_line_hours);
    out.put_i16(model.constraint_machine);
    for (int16_t p = 0; p < model.product_list.count(); ++p) out.put_i16(model.product_list.Get(p)->priority);
}

// The list lengths come from the model and not from the bytes. A part written for another number
// of machines would therefore shift the values after them.
bool read_production_policies(ByteReader& in, ProductionModel& model) {
    PoliciesPart p;
    bool ok = in.get_i16(p.planning_frequency) && in.get_i16(p.planning_interval) && in.get_i16(p.planning_countdown) &&
              in.get_u16(p.min_quantity) && in.get_u16(p.batch) && in.get_i16(p.red_line_policy);
    const int16_t machines = model.machine_list.count();
    p.rules.resize(static_cast<size_t>(machines));
    p.acceptances.resize(static_cast<size_t>(machines));
    // Once a read fails, ok stays false and the remaining reads are skipped.
    for (size_t m = 0; ok && m < p.rules.size(); ++m) ok = in.get_i16(p.rules[m]) && in.get_i16(p.acceptances[m]);
    ok = ok && in.get_i16(p.release_policy) && in.get_i16(p.mrp_lead_time) && in.get_i16(p.common_part_work_orders) &&
         in.get_i16(p.assembly_buffer) && in.get_i16(p.shipping_buffer) && in.get_i16(p.constraint_buffer) &&
         in.get_f32(p.contract_factor) && in.get_i16(p.red_line_hours) && in.get_i16(p.constraint_machine);
    p.priorities.resize(static_cast<size_t>(model.product_list.count()));
    for (size_t i = 0; ok && i < p.priorities.size(); ++i) ok = in.get_i16(p.priorities[i]);
    // The point of no return: up to here only the local part has been filled, so a refusal leaves
    // the model as it was.
    if (!ok || !fits(p, machines)) return false;

    model.wo_planning_frequency = p.planning_frequency;
    model.wo_planning_interval = p.planning_interval;
    model.wo_planning_countdown = p.planning_countdown;
    model.wo_min_quantity = p.min_quantity;
    model.wo_batch = p.batch;
    model.red_line_policy = p.red_line_policy;
    for (int16_t m = 0; m < machines; ++m) {
        model.machine_list.Get(m)->dispatch_rule = p.rules[static_cast<size_t>(m)];
        model.machine_list.Get(m)->acceptance = p.acceptances[static_cast<size_t>(m)];
    }
    model.set_release_policy(p.release_policy);
    model.default_mrp_lead_time = p.mrp_lead_time;
    model.common_part_work_orders = p.common_part_work_orders;
    model.assembly_buffer = p.assembly_buffer;
    model.shipping_buffer = p.shipping_buffer;
    model.constraint_buffer = p.constraint_buffer;
    model.contract_factor = p.contract_factor;
    model.red_line_hours = p.red_line_hours;
    model.constraint_machine = p.constraint_machine;
    for (size_t i = 0; i < p.priorities.size(); ++i) model.product_list.Get(static_cast<int16_t>(i))->priority = p.priorities[i];
    return true;
}
