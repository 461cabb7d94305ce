/*
 * Moves materials, job outputs and finished products across the floor: a queue of transport jobs
 * ordered by due time is served by a set of units. In each minute the free units take loads from
 * the queue, which removes the goods from their source at once, and then every carrying unit
 * counts down and delivers at zero. A job with nothing left to fetch leaves the queue after a
 * delivery, and its removal can close or start a work order. The last functions save and restore
 * the queue and the units, with list indexes in place of pointers.
 */
#include "production/allocation.h"
#include "production/transport.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/state_version.h"
#include "core/byte_codec.h"
#include "production/list_lookup.h"
#include "production/production_model.h"

namespace {

// A job without a destination work order counts as due at 0, the lowest possible value, so no
// other job sorts ahead of it.
uint32_t due_of(const RTransport_Job* t) {
    return t->destination_wo ? static_cast<uint32_t>(t->destination_wo->due) : 0u;
}

}  // namespace

RTransport_Manager::RTransport_Manager(ProductionModel& model, int16_t count) : m_model(model) {
    for (int16_t i = 0; i < count; ++i) {
        RTransport_Unit* unit = new_or_stop<RTransport_Unit>("VAR:unit,RTransport_Manager(...)");
        unit->number = static_cast<uint8_t>(i);
        units.Append(unit);
    }
}

// Does its work on the first call only; from then on add_job keeps the order by inserting in
// place. Jobs with equal due times may change places: dues 5 (a), 5 (b), 3 end as 3, 5 (b), 5 (a),
// because the swap sends a to the back.
void RTransport_Manager::sort_queue_once() {
    if (m_sorted) return;
    m_sorted = true;
    // An exchange sort that moves a later job ahead only when it is due strictly earlier.
    for (int16_t i = 0; i < jobs.count(); ++i)
        for (int16_t j = static_cast<int16_t>(i + 1); j < jobs.count(); ++j)
            if (due_of(jobs.Get(j)) < due_of(jobs.Get(i))) {
                RTransport_Job* a = jobs.Get(i);
                jobs.Set(jobs.Get(j), i);
                jobs.Set(a, j);
            }
}

void RTransport_Manager::add_job(RTransport_Job* job) {
    job->issued_today = 0;
    // The search below stops at the first later due time, which is the right place only in a
    // sorted queue.
    sort_queue_once();
    // Without a later job the new one goes to the end, and among equals it goes last: a job due at
    // 20 joins 10, 20, 20, 30 at index 3.
    int16_t at = jobs.count();
    for (int16_t i = 0; i < jobs.count(); ++i)
        if (due_of(jobs.Get(i)) > due_of(job)) {
            at = i;
            break;
        }
    jobs.InsertAt(job, at);
}

// Gives each raw material job a new try at the stock; available_quantity allows one per day.
void RTransport_Manager::on_new_day() {
    for (int16_t i = 0; i < jobs.count(); ++i) jobs.Get(i)->issued_today = 0;
}

void RTransport_Manager::release_all_now() {
    for (int16_t i = 0; i < jobs.count(); ++i) jobs.Get(i)->release = RELEASE_NOW;
}

// Matches the source work order only, so a job that merely delivers to this order keeps its
// release time.
void RTransport_Manager::set_release(const RWork_Order* wo, int32_t minute) {
    for (int16_t i = 0; i < jobs.count(); ++i)
        if (jobs.Get(i)->source_wo == wo) jobs.Get(i)->release = minute;
}

void RTransport_Manager::remove_jobs_of(const RWork_Order* wo) {
    // Runs backwards because a deletion shifts the jobs behind it, which have been dealt with by
    // then.
    for (int16_t i = static_cast<int16_t>(jobs.count() - 1); i >= 0; --i) {
        RTransport_Job* t = jobs.Get(i);
        if (t->source_wo != wo && t->destination_wo != wo) continue;
        for (int16_t u = 0; u < units.count(); ++u)
            if (units.Get(u)->job == t) {
                // Units that carry the job are freed before it is deleted, or they would be left
                // pointing at it. Their load is neither delivered nor put back.
                units.Get(u)->job = nullptr;
                units.Get(u)->state = TRANSPORT_FREE;
            }
        jobs.DeleteAt(i);
    }
}

// Compares each raw material job of the order with the stock on its own, using the quantity still
// to fetch. An order without such jobs is ready; a code unknown to purchasing makes it not ready.
bool RTransport_Manager::materials_ready(const RWork_Order* wo) const {
    for (int16_t i = 0; i < jobs.count(); ++i) {
        const RTransport_Job* t = jobs.Get(i);
        if (t->source_wo != wo || t->source_kind != SOURCE_RAW_MATERIAL) continue;
        int16_t family = -1, material = -1;
        m_model.purchasing().find_material(m_model.raw_material_code(t->source_index), family, material);
        if (family < 0 || material < 0) return false;
        if (m_model.purchasing().material_stock(family, material) < t->quantity) return false;
    }
    return true;
}

// Taking comes before the countdown, so a load taken with one minute to go arrives within the same
// call.
void RTransport_Manager::on_minute() {
    if (jobs.count() > 0 && units.count() > 0) {
        // The cursor is shared by the units, so each goes on behind the job the one before it
        // took. With A, B, C queued and only A refused, the first free unit takes B and the next
        // starts at C. A cursor at the end returns to the front for the next unit.
        int16_t cursor = 0;
        bool stop = false;
        for (int16_t u = 0; u < units.count() && !stop; ++u) {
            RTransport_Unit& unit = *units.Get(u);
            if (unit.state != TRANSPORT_FREE) continue;
            if (cursor >= jobs.count()) cursor = 0;
            bool took = false;
            while (cursor < jobs.count()) {
                RTransport_Job& job = *jobs.Get(cursor);
                ++cursor;
                // Under policy 1 every transport of a work order, not just its materials, waits
                // until the stock covers its raw material jobs.
                if (m_model.transport_policy == 1 && !materials_ready(job.source_wo)) continue;
                if (take_job(unit, job, 1)) {
                    took = true;
                    break;
                }
            }
            // A unit that passed the last job without taking one ends the minute's taking.
            if (!took) stop = true;
        }
    }
    for (int16_t u = 0; u < units.count(); ++u) step_minute(*units.Get(u));
    draw_changed_wip();
}

// Draws each product once per minute even when several units delivered it, as deliver records a
// pair only once.
void RTransport_Manager::draw_changed_wip() {
    for (const auto& [family, product] : m_wip_changed) m_model.marketing().draw_product_wip(family, product);
    m_wip_changed.clear();
}

// Finds the job whose stock a transport draws on: the source job itself, or a product's last job.
// It has to pick the same job as available_quantity, because take_job compares its answer with the
// one noted there. Raw material has no such job and gives null.
RJob* RTransport_Manager::drawn_from(const RTransport_Job& job) {
    NamedListOf<RJob>& job_list = m_model.jobs();
    if (job.source_kind == SOURCE_JOB) return item_or_null(job_list, job.source_index);
    if (job.source_kind != SOURCE_PRODUCT) return nullptr;
    const RProduct* p = item_or_null(m_model.products(), job.source_index);
    return p ? item_or_null(job_list, p->last_job) : nullptr;
}

// Records the source, its stock version and the acceptance in force. A change in any of the three
// makes take_job ask the source again.
void RTransport_Manager::note_short(RTransport_Job& job, const RJob& source) const {
    job.short_at = &source;
    job.short_version = source.stock_version();
    job.short_acceptance = acceptance;
}

// Loads the unit with as much as the source yields, which may be less than the job wants. On false
// the unit is still as it was.
bool RTransport_Manager::take_job(RTransport_Unit& unit, RTransport_Job& job, int16_t minutes) {
    if (unit.state != TRANSPORT_FREE || job.quantity == 0) return false;
    if (job.release == RELEASE_HELD) return false;
    // A release time is the first minute at which the job may go: one set to 480 is refused at 479
    // and taken at 480.
    if (job.release != RELEASE_NOW && job.release > m_model.minute_counter()) return false;
    // Most of the queue waits for work not made yet, and is asked again every minute: a job
    // whose source has not changed since it last had too little is passed at once.
    if (job.short_at && job.short_acceptance == acceptance) {
        const RJob* source = drawn_from(job);
        // short_at is not null here, so a match also proves that source is not null before its
        // version is read.
        if (source == job.short_at && source->stock_version() == job.short_version) return false;
    }
    unit.state = TRANSPORT_CARRYING;
    unit.job = &job;
    unit.minutes_left = minutes;
    // This call takes the goods out of the source, so a result above zero has to end up on the
    // unit. On zero the unit's fields are set back.
    int16_t q = available_quantity(unit, job);
    if (q == 0) {
        unit.state = TRANSPORT_FREE;
        unit.job = nullptr;
        unit.minutes_left = 0;
        return false;
    }
    unit.quantity = q;
    // The job keeps what is still to be fetched: 50 wanted and 30 available puts 30 on the unit
    // and leaves 20 for a later load.
    job.quantity = static_cast<uint16_t>(job.quantity - q);
    return true;
}

// Does more than ask: it also removes the returned quantity from the source. The acceptance is
// held against what the source has, not against the load. With an acceptance of 10, a stock of 7
// yields nothing, while a stock of 25 yields 25 to a job for 40 and 4 to a job for 4.
int16_t RTransport_Manager::available_quantity(RTransport_Unit&, RTransport_Job& job) {
    const int32_t least = acceptance;
    NamedListOf<RJob>& job_list = m_model.jobs();
    switch (job.source_kind) {
    case SOURCE_RAW_MATERIAL: {
        if (job.issued_today) return 0;
        // Set before the stock is looked at, so a try that finds too little also uses up the day.
        job.issued_today = 1;
        int16_t family = -1, material = -1;
        m_model.purchasing().find_material(m_model.raw_material_code(job.source_index), family, material);
        if (family < 0 || material < 0) return 0;
        int32_t stock = m_model.purchasing().material_stock(family, material);
        // The shortfall is reported even if a part load follows: 50 wanted with 30 in stock
        // reports 20. The daily flag keeps it from being reported again each minute.
        if (stock < job.quantity)
            m_model.purchasing().add_unsupplied_units(family, material, static_cast<int16_t>(job.quantity - stock));
        if (stock < least) return 0;
        int16_t q = static_cast<int16_t>(std::min<int32_t>(stock, job.quantity));
        m_model.purchasing().move_stock(family, material, static_cast<int16_t>(-q), 1);
        return q;
    }
    case SOURCE_JOB: {
        RJob* source = item_or_null(job_list, job.source_index);
        if (!source) return 0;
        RoutePos pos{job.source_x, job.source_y};
        // The flag chooses between goods in the job's store, kept by item, and the job's own
        // finished output. The removal below must use the same side.
        int32_t a = job.store_flag ? source->stored_quantity(job.source_wo, job.item_kind, job.item_index, pos)
                                   : source->output_quantity(job.source_wo, pos);
        if (a < least) {
            note_short(job, *source);
            return 0;
        }
        int16_t q = static_cast<int16_t>(std::min<int32_t>(a, job.quantity));
        if (job.store_flag) source->add_to_store(job.source_wo, job.item_kind, job.item_index, -q, pos);
        else source->add_material_to_output(job.source_wo, pos, -q);
        return q;
    }
    case SOURCE_PRODUCT: {
        NamedListOf<RProduct>& products = m_model.products();
        RProduct* p = item_or_null(products, job.source_index);
        RJob* last = p ? item_or_null(job_list, p->last_job) : nullptr;
        if (!last) return 0;
        RoutePos pos{job.source_x, job.source_y};
        int32_t a = last->output_quantity(job.source_wo, pos);
        if (a < least) {
            note_short(job, *last);
            return 0;
        }
        int16_t q = static_cast<int16_t>(std::min<int32_t>(a, job.quantity));
        last->add_material_to_output(job.source_wo, pos, -q);
        p->moved = static_cast<int16_t>(p->moved - q);
        return q;
    }
    default:
        return 0;
    }
}

void RTransport_Manager::step_minute(RTransport_Unit& unit) {
    if (unit.state != TRANSPORT_CARRYING) return;
    unit.minutes_left = static_cast<int16_t>(unit.minutes_left - 1);
    if (unit.minutes_left > 0) return;
    // Kept in a local because the unit is cleared before the job's remaining quantity is checked.
    RTransport_Job* job = unit.job;
    deliver(unit);
    unit.state = TRANSPORT_FREE;
    unit.job = nullptr;
    unit.quantity = 0;
    if (job && job->quantity == 0 && jobs.IndexOf(job) >= 0) remove_job(job);
}

// Puts the load into a job's store, or books it as product received. For a product, the in-process
// counts fall first and then the goods go to marketing or back to the floor.
void RTransport_Manager::deliver(RTransport_Unit& unit) {
    RTransport_Job* job = unit.job;
    if (!job) return;
    int16_t q = unit.quantity;
    if (job->destination_kind == DEST_JOB_STORE) {
        NamedListOf<RJob>& job_list = m_model.jobs();
        RJob* dest = item_or_null(job_list, job->destination_index);
        if (dest)
            dest->add_to_store(job->destination_wo, job->item_kind, job->item_index, q,
                               RoutePos{job->destination_x, job->destination_y});
        return;
    }
    if (job->destination_kind != DEST_PRODUCT) return;
    NamedListOf<RProduct>& products = m_model.products();
    RProduct* p = item_or_null(products, job->destination_index);
    if (!p) return;
    p->started_quantity = static_cast<int16_t>(p->started_quantity - q);
    p->in_process = static_cast<int16_t>(p->in_process - q);
    if (RWork_Order* wo = job->destination_wo) {
        // Called before the loop below, which reads the order's delivery table.
        split_delivered(m_model, *wo);
        int32_t c = q;
        // Spreads the load over the requests from the last to the first, using the second number
        // of each table pair. With 8, 0, 6 and a load of 10, request 2 gets 6, request 1 is
        // skipped and request 0 gets the remaining 4. Only shares of contract type or origin 2
        // lower the contract count.
        for (int16_t i = static_cast<int16_t>(wo->requests.count() - 1); i >= 0 && c > 0; --i) {
            int32_t d = wo->delivery_table[2 * i + 1];
            if (d == 0) continue;
            int32_t part = d < c ? d : c;
            c -= part;
            const ProductionOrder* o = wo->requests.Get(i);
            if (o->origin == 2 || o->type == ORDER_CONTRACT)
                p->contract_in_process = static_cast<int16_t>(p->contract_in_process - part);
        }
    }
    p->moved = static_cast<int16_t>(p->moved - q);
    if (p->product_class == PRODUCT_END) {
        int16_t family = -1, product = -1;
        if (m_model.marketing().find_product(p->name, family, product)) {
            const std::pair<int16_t, int16_t> changed{family, product};
            if (std::find(m_wip_changed.begin(), m_wip_changed.end(), changed) == m_wip_changed.end())
                m_wip_changed.push_back(changed);
            m_model.marketing().move_finished_units(family, product, q);
        }
    } else {
        NamedListOf<RJob>& job_list = m_model.jobs();
        RJob* last = item_or_null(job_list, p->last_job);
        // A product of another class becomes output of its last job under no work order and a
        // default position, so it is no longer tied to the order that made it.
        if (last) last->add_material_to_output(nullptr, RoutePos{}, q);
    }
}

// Takes a job out of the queue, deletes it and then settles its work order: a delivered product
// order is closed, and an order whose materials have all been moved is marked started.
void RTransport_Manager::remove_job(RTransport_Job* job) {
    RWork_Order* w = job->source_wo;
    int16_t at = jobs.IndexOf(job);
    // Taken out first, so the scan for remaining material jobs below does not find it. The object
    // itself is still read and is deleted further down.
    if (at >= 0) jobs.RemoveAt(at);
    // A replenishment order is neither closed nor started from here.
    if (w && work_order_type(*w) == ORDER_REPLENISHMENT) {
        delete job;
        return;
    }
    bool w_deleted = false;
    // The work order's own product arrived: it is done. A work order for a job's output
    // ends at its job instead.
    if (w && w->item_class == WO_CLASS_PRODUCT && job->destination_kind == DEST_PRODUCT &&
        job->destination_index == w->item) {
        m_model.delete_work_order(w);
        w_deleted = true;
    }
    // The source order comes first, and the destination order stands in only when there is none.
    // After a deletion nothing is left to start.
    RWork_Order* v = w_deleted ? nullptr : (w ? w : job->destination_wo);
    delete job;
    if (!v || v->started || m_model.work_orders().IndexOf(v) < 0) return;
    // One remaining raw material job holds the start back, so an order with two of them starts
    // when the second is removed.
    for (int16_t i = 0; i < jobs.count(); ++i)
        if (jobs.Get(i)->source_wo == v && jobs.Get(i)->source_kind == SOURCE_RAW_MATERIAL) return;
    v->started = 1;
    if (v->item_class != WO_CLASS_PRODUCT) return;
    NamedListOf<RProduct>& products = m_model.products();
    // The quantity raised here is lowered again by deliver as units of the product arrive.
    if (RProduct* p = item_or_null(products, v->item))
        p->started_quantity = static_cast<int16_t>(p->started_quantity + v->quantity);
}

namespace {

// The field order and widths are the stored format, and read_job has to follow them exactly. The
// positions come last, so a format without them simply ends earlier.
void write_job(ByteWriter& out, const RTransport_Job& t, bool with_positions) {
    out.put_i16(t.source_kind);
    out.put_i16(t.destination_kind);
    out.put_i16(t.item_kind);
    out.put_bytes(&t.source_index, 1);
    out.put_bytes(&t.destination_index, 1);
    out.put_bytes(&t.item_index, 1);
    out.put_u16(t.quantity);
    out.put_zeros(8);  // the two work-order references, written as indexes below
    out.put_i16(t.store_flag);
    out.put_i16(t.issued_today);
    out.put_i32(t.release);
    if (!with_positions) return;
    out.put_i16(t.source_x);
    out.put_i16(t.source_y);
    out.put_i16(t.destination_x);
    out.put_i16(t.destination_y);
}

// The chain stops at the first failed read, leaving the later fields as they were. The skipped 8
// bytes match the zeros write_job puts in place of the references.
bool read_job(ByteReader& in, RTransport_Job& t, bool with_positions) {
    bool ok = in.get_i16(t.source_kind) && in.get_i16(t.destination_kind) && in.get_i16(t.item_kind) &&
              in.get_bytes(&t.source_index, 1) && in.get_bytes(&t.destination_index, 1) &&
              in.get_bytes(&t.item_index, 1) && in.get_u16(t.quantity) && in.skip(8) && in.get_i16(t.store_flag) &&
              in.get_i16(t.issued_today) && in.get_i32(t.release);
    if (ok && with_positions)
        ok = in.get_i16(t.source_x) && in.get_i16(t.source_y) && in.get_i16(t.destination_x) &&
             in.get_i16(t.destination_y);
    return ok;
}

// Separates no work order from a bad index: -1 succeeds with null, while any other index outside
// the list fails and leaves wo untouched.
bool work_order_at(NamedListOf<RWork_Order>& list, int16_t index, RWork_Order*& wo) {
    if (index == -1) {
        wo = nullptr;
        return true;
    }
    if (index < 0 || index >= list.count()) return false;
    wo = list.Get(index);
    return true;
}

}  // namespace

// Writes all job records, then a pair of work-order indexes per job, then the units. Units refer
// to jobs by queue position, so the queue must not change in between.
void write_transport(ByteWriter& out, const RTransport_Manager& m, const NamedListOf<RWork_Order>& work_orders,
                     std::string_view version) {
    const bool with_positions = state_version_at_least(version, "QX_1035");
    out.put_i16(m.jobs.count());
    for (int16_t i = 0; i < m.jobs.count(); ++i) write_job(out, *m.jobs.Get(i), with_positions);
    for (int16_t i = 0; i < m.jobs.count(); ++i) {
        out.put_i16(work_orders.IndexOf(m.jobs.Get(i)->source_wo));
        out.put_i16(work_orders.IndexOf(m.jobs.Get(i)->destination_wo));
    }
    out.put_i16(m.units.count());
    for (int16_t i = 0; i < m.units.count(); ++i) {
        const RTransport_Unit& u = *m.units.Get(i);
        // A unit without a job is written as -1, which read_transport turns back into null.
        out.put_i16(u.job ? m.jobs.IndexOf(u.job) : int16_t{-1});
        out.put_i16(u.quantity);
        out.put_i16(u.state);
        out.put_i16(u.reserved[0]);
        out.put_i16(u.reserved[1]);
        out.put_bytes(&u.number, 1);
        out.put_bytes(&u.reserved_byte, 1);
        out.put_i16(u.minutes_left);
        out.put_i16(u.reserved_word);
    }
}

// Everything is first read into local lists, so a short or inconsistent input returns false with
// the manager's own jobs and units unchanged.
bool read_transport(ByteReader& in, RTransport_Manager& m, NamedListOf<RWork_Order>& work_orders,
                    std::string_view version) {
    bool with_positions = state_version_at_least(version, "QX_1035");
    int16_t job_count = 0;
    if (!in.get_i16(job_count) || job_count < 0) return false;
    std::vector<std::unique_ptr<RTransport_Job>> jobs;
    for (int16_t i = 0; i < job_count; ++i) {
        auto t = std::make_unique<RTransport_Job>();
        if (!read_job(in, *t, with_positions)) return false;
        jobs.push_back(std::move(t));
    }
    // A second pass is needed because the index pairs follow the last job record instead of
    // standing beside each job.
    for (auto& t : jobs) {
        int16_t source = -1, destination = -1;
        if (!in.get_i16(source) || !in.get_i16(destination)) return false;
        if (!work_order_at(work_orders, source, t->source_wo) || !work_order_at(work_orders, destination, t->destination_wo))
            return false;
    }
    int16_t unit_count = 0;
    if (!in.get_i16(unit_count) || unit_count < 0) return false;
    std::vector<std::unique_ptr<RTransport_Unit>> units;
    for (int16_t i = 0; i < unit_count; ++i) {
        auto u = std::make_unique<RTransport_Unit>();
        int16_t job = -1;
        if (!(in.get_i16(job) && in.get_i16(u->quantity) && in.get_i16(u->state) && in.get_i16(u->reserved[0]) &&
              in.get_i16(u->reserved[1]) && in.get_bytes(&u->number, 1) && in.get_bytes(&u->reserved_byte, 1) &&
              in.get_i16(u->minutes_left) && in.get_i16(u->reserved_word)))
            return false;
        // Only -1 and positions within the jobs just read are accepted, which keeps the lookup
        // below in range.
        if (job < -1 || job >= job_count) return false;
        u->job = job >= 0 ? jobs[static_cast<size_t>(job)].get() : nullptr;
        // The stored number was read only to move past it; the unit's place in the list replaces
        // it, as in the constructor.
        u->number = static_cast<uint8_t>(i);
        units.push_back(std::move(u));
    }
    m.jobs.RemoveAll();
    m.units.RemoveAll();
    // Releasing hands the objects over without moving them, so the job pointers already set in the
    // units still hold.
    for (auto& t : jobs) m.jobs.Append(t.release());
    for (auto& u : units) m.units.Append(u.release());
    return true;
}
