/*
 * Answers what the release policies ask about a work order: its product, its contract factor and
 * the transport jobs bound for it. Times are in minutes, and release minutes are changed in place
 * in the model's transport queue.
 */
#include "production/planning/planning_links.h"

#include "production/list_lookup.h"
#include "production/production_model.h"
#include "production/transport.h"

// The job's own product pointer wins and product_index is the fallback. The result can be null, so
// callers must test it.
RProduct* product_made_by(ProductionModel& model, const RWork_Order& wo) {
    if (wo.item_class == WO_CLASS_JOB_ITEM) {
        const RJob* job = item_or_null(model.job_list, wo.item);
        if (!job) return nullptr;
        return job->product ? job->product : item_or_null(model.product_list, job->product_index);
    }
    return item_or_null(model.product_list, wo.item);
}

bool has_contract_order(const RWork_Order& wo) {
    for (int16_t i = 0; i < wo.requests.count(); ++i)
        if (wo.requests.Get(i)->type == ORDER_CONTRACT) return true;
    return false;
}

float contract_factor_of(const ProductionModel& model, const RWork_Order& wo) {
    return has_contract_order(wo) ? model.contract_factor : 1.0f;
}

bool is_look_ahead_work(const RWork_Order& wo) { return work_order_type(wo) == ORDER_LOOK_AHEAD; }

// The destination is compared by address, so wo must be the object in the model's list, not a
// copy.
void for_each_transport_of(ProductionModel& model, const RWork_Order& wo,
                           const std::function<void(RTransport_Job&)>& fn) {
    NamedListOf<RTransport_Job>& jobs = model.transport().jobs;
    for (int16_t i = 0; i < jobs.count(); ++i)
        if (jobs.Get(i)->destination_wo == &wo) fn(*jobs.Get(i));
}

void release_held_transports(ProductionModel& model) {
    NamedListOf<RTransport_Job>& jobs = model.transport().jobs;
    for (int16_t i = 0; i < jobs.count(); ++i)
        if (jobs.Get(i)->release == RELEASE_HELD) jobs.Get(i)->release = RELEASE_NOW;
}

// The factor does not stretch the extra minutes: 8 hours, factor 1.5 and 30 extra give 720 + 30 =
// 750.
int32_t allowance_minutes(int32_t hours, float factor, int32_t extra_minutes) {
    return static_cast<int32_t>(static_cast<float>(hours) * 60.0f * factor + static_cast<float>(extra_minutes));
}
