/*
 * Compares the bookkeeping that the department keeps for speed with what a full walk through its
 * lists gives. Each check reads the orders, work orders, jobs and transports afresh and reports
 * differences as non-fatal failures, so one call can show several. The checks change nothing
 * themselves and can be called at any point of a test, in any order.
 */
#include "model_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "production/production_model.h"
#include "production/transport.h"

namespace {

// A null pointer is accepted, since a record need not belong to a work order. The pointer is only
// looked up and not followed here, because it may name an object that is already deleted.
bool names_live_work_order(ProductionModel& model, const RWork_Order* wo) {
    return wo == nullptr || model.work_order_list.IndexOf(wo) >= 0;
}

}  // namespace

void expect_no_dangling_work_orders(ProductionModel& model) {
    RTransport_Manager& tm = model.transport();
    for (int16_t i = 0; i < tm.jobs.count(); ++i) {
        EXPECT_TRUE(names_live_work_order(model, tm.jobs.Get(i)->source_wo));
        EXPECT_TRUE(names_live_work_order(model, tm.jobs.Get(i)->destination_wo));
    }
    for (int16_t j = 0; j < model.job_list.count(); ++j) {
        const RJob* job = model.job_list.Get(j);
        // The job list may have empty places.
        if (!job) continue;
        for (int16_t k = 0; k < job->store.count(); ++k) EXPECT_TRUE(names_live_work_order(model, job->store.Get(k)->work_order));
        for (int16_t k = 0; k < job->outputs.count(); ++k) EXPECT_TRUE(names_live_work_order(model, job->outputs.Get(k)->work_order));
        for (int16_t k = 0; k < job->waiting.count(); ++k) EXPECT_TRUE(names_live_work_order(model, job->waiting.Get(k)->work_order));
    }
}

void expect_in_process_balances(ProductionModel& model, int16_t product_index) {
    RProduct* product = model.product_list.Get(product_index);
    int32_t ordered = 0;
    for (int16_t i = 0; i < model.orders.count(); ++i)
        if (model.order_product(*model.orders.Get(i)) == product) ordered += model.orders.Get(i)->quantity;
    // A transport's quantity is what it still has to bring. With 10 units ordered and a transport
    // from a work order of 10 that has 4 left, 6 were carried and in_process must be 4. Transports
    // without a source work order are passed over.
    int32_t carried = 0;
    RTransport_Manager& tm = model.transport();
    for (int16_t i = 0; i < tm.jobs.count(); ++i) {
        const RTransport_Job* t = tm.jobs.Get(i);
        if (t->destination_kind == DEST_PRODUCT && t->destination_index == product_index && t->source_wo)
            carried += t->source_wo->quantity - t->quantity;
    }
    EXPECT_EQ(product->in_process, ordered - carried) << product->name;
}

void expect_holders_noted(ProductionModel& model) {
    for (int16_t w = 0; w < model.work_order_list.count(); ++w) {
        const RWork_Order* wo = model.work_order_list.Get(w);
        // Only one direction is checked: a job that holds records must be noted, but a noted job
        // need not hold any more.
        for (int16_t j = 0; j < model.job_list.count(); ++j) {
            const RJob* job = model.job_list.Get(j);
            if (job && job->holds_records_of(wo)) {
                EXPECT_NE(std::find(wo->held_at.begin(), wo->held_at.end(), job->index), wo->held_at.end())
                    << job->name << " holds records of " << wo->name;
            }
        }
    }
}

void expect_remembered_shortfalls_hold(ProductionModel& model) {
    RTransport_Manager& tm = model.transport();
    for (int16_t i = 0; i < tm.jobs.count(); ++i) {
        const RTransport_Job& t = *tm.jobs.Get(i);
        // A remembered shortfall counts only while the acceptance quantity and the stock version
        // of the source are those it was noted with. Otherwise it is out of date and says nothing.
        if (!t.short_at || t.short_acceptance != tm.acceptance || t.short_version != t.short_at->stock_version())
            continue;
        const RoutePos pos{t.source_x, t.source_y};
        // The search must look where the transport would take from: the store for a job source
        // with the store flag, the output in the other cases.
        const int32_t found = t.source_kind == SOURCE_JOB && t.store_flag
                                  ? t.short_at->stored_quantity(t.source_wo, t.item_kind, t.item_index, pos)
                                  : t.short_at->output_quantity(t.source_wo, pos);
        EXPECT_LT(found, tm.acceptance) << "transport " << i << " from " << t.short_at->name;
    }
}
