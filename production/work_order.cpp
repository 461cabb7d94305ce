// Work orders: their orders, priority, completion and delivered split, and their entry into
// the floor along the item's routing.
#include <algorithm>

#include "production/allocation.h"
#include "production/list_lookup.h"
#include "production/product_statistics.h"
#include "production/production_model.h"
#include "production/transport.h"

// Gathers production orders into a work order, spreads it over the routing from the last job back
// towards the raw materials, and closes it at the end. add_into_system passes a product to its
// last job and a job to its inputs, calling itself until an input is raw material, comes from
// stock or is covered by free units. On the way it books free units, leaves waiting records and
// queues transports. The orders must be added before entry, because the type of the first one
// decides how stock is used. Places lie on a grid of 55 units per column and row.
int16_t route_col_x(int32_t column) {
    return static_cast<int16_t>(55 * static_cast<int32_t>(static_cast<int8_t>(column)) - 5310);
}

int16_t route_row_y(int32_t row) { return static_cast<int16_t>(385 - 55 * row); }

int16_t work_order_type(const RWork_Order& wo) { return wo.requests.count() > 0 ? wo.requests.Get(0)->type : -1; }

// Item 255 marks a work order that has no item yet, so the first order sets item, class and due
// time, and later ones can only pull the due time earlier. The caller must pass orders for the
// same item, as nothing here compares them. The work order keeps a pointer to the order, not a
// copy.
void add_request(ProductionModel& model, RWork_Order& wo, ProductionOrder& order) {
    wo.quantity += order.quantity;
    // The comparison of due times further down is unsigned, so a negative due counts as later than
    // any positive one.
    if (wo.item == 255) {
        wo.due = order.due;
        wo.item_class = order.item_class;
        int16_t item = order.item;
        if (order.item_class == WO_CLASS_PRODUCT && order.market >= 0) item = model.find_product(order.market, order.item);
        wo.item = static_cast<uint8_t>(item);
    } else if (static_cast<uint32_t>(order.due) < static_cast<uint32_t>(wo.due)) {
        wo.due = order.due;
    }
    if (order.priority > wo.lateness) wo.lateness = order.priority;
    order.assigned = 1;
    order.work_order = &wo;
    wo.requests.Append(&order);
}

// Starts again from the lowest 16-bit value, so the figure can also fall when its orders'
// priorities have dropped. Without requests it stays at -32768.
void update_priority(RWork_Order& wo) {
    wo.lateness = -32768;
    for (int16_t i = 0; i < wo.requests.count(); ++i) wo.lateness = std::max(wo.lateness, wo.requests.Get(i)->priority);
}

namespace {

RProduct* product_at(ProductionModel& model, int32_t index) { return item_or_null(model.products(), index); }

RJob* job_at(ProductionModel& model, int32_t index) { return item_or_null(model.jobs(), index); }

// The job a work order ends at: the product's last job, or the item's own job.
RJob* last_job_of(ProductionModel& model, const RWork_Order& wo) {
    if (wo.item_class == WO_CLASS_JOB_ITEM) return job_at(model, wo.item);
    RProduct* p = product_at(model, wo.item);
    return p ? job_at(model, p->last_job) : nullptr;
}

RoutePos job_position(const ProductionModel& model, const RJob& job, int16_t x, int16_t y) {
    if (!model.position_tracking) return RoutePos{};
    return RoutePos{static_cast<int16_t>(x + route_col_x(job.column)), static_cast<int16_t>(y + route_row_y(job.row))};
}

// Returns the quantity that free finished units did not cover: 0 means nothing has to be made, and
// the full quantity also comes back when the product or its last job does not exist.
int32_t enter_product(ProductionModel& model, RWork_Order& wo, int16_t item, int32_t quantity, int16_t x, int16_t y) {
    RProduct* p = product_at(model, item);
    RJob* last = p ? job_at(model, p->last_job) : nullptr;
    if (!last) return quantity;
    if (p->product_class == PRODUCT_COMMON_PART && !p->stocked && !model.common_part_work_orders) {
        // Taking off the offset of the next column here cancels the one job_position adds, so the
        // part's last job lands 55 to the left of the given x and exactly on the given y, beside
        // the input it feeds.
        x = static_cast<int16_t>(x - route_col_x(last->column + 1));
        y = static_cast<int16_t>(y - route_row_y(last->row));
    } else {
        x = 0;
        y = 25;
    }
    RoutePos source = job_position(model, *last, x, y);

    int32_t r = quantity;
    // A replenishment order takes no free units, so its whole quantity is made. For 10 units with
    // 4 free, other types book 4 and send 6 into the last job.
    int32_t m = work_order_type(wo) == ORDER_REPLENISHMENT ? 0 : last->output_quantity(nullptr, RoutePos{});
    if (m > 0) {
        m = std::min(m, quantity);
        // Booked where the product transport looks for them.
        last->add_material_to_output(nullptr, RoutePos{}, -m);
        last->add_material_to_output(&wo, source, m);
        r = quantity - m;
    }
    // An end product gets one transport for the full quantity, booked units included, since those
    // must be carried out as well. With 4 of 10 booked it still carries 10.
    if (p->product_class == PRODUCT_END) {
        RTransport_Job* t = new_or_stop<RTransport_Job>("VAR:trans,Add_Into_System()");
        t->source_kind = SOURCE_JOB;
        t->destination_kind = DEST_PRODUCT;
        t->item_kind = ITEM_PRODUCT;
        t->source_index = last->index;
        t->destination_index = static_cast<uint8_t>(item);
        t->item_index = last->index;
        t->quantity = static_cast<uint16_t>(quantity);
        t->source_wo = &wo;
        t->destination_wo = &wo;
        t->source_x = source.x;
        t->source_y = source.y;
        t->release = RELEASE_NOW;
        model.transport().add_job(t);
    }
    if (r > 0) add_into_system(model, wo, WO_CLASS_JOB_ITEM, last->index, r, x, y);
    return r;
}

int32_t enter_job(ProductionModel& model, RWork_Order& wo, int16_t item, int32_t quantity, int16_t x, int16_t y) {
    RJob* job = job_at(model, item);
    if (!job) return quantity;
    RWaiting_WO* record = new_or_stop<RWaiting_WO>("VAR:Wait_WO,Add_Into_System(...)");
    record->work_order = &wo;
    record->remaining = static_cast<uint16_t>(quantity);
    record->pos = job_position(model, *job, x, y);
    job->add_waiting(record);
    if (job->machine) job->machine->Add_Waiting_WO_Data(record, job);

    int32_t left = quantity;
    for (int16_t n = 0; n < job->inputs.count(); ++n) {
        const RInp& in = *job->inputs.Get(n);
        const RInp_Pos* place = item_or_null(job->input_positions, n);
        int32_t column = place ? place->column : 0;
        int32_t row = place ? place->row : 0;
        // For each input, "left" is what free units do not cover and "all" is what must still be
        // carried to this job's store. Free output of the feeder lowers only "left", because it
        // still has to travel; free store units lower both. With a need of 20, 5 free at the
        // feeder and 8 in the store, "left" goes 20, 15, 7 and "all" goes 20, 12.
        int32_t need = quantity * in.quantity_per_unit;
        int32_t all = need;
        left = need;

        RProduct* part = in.kind == ITEM_PRODUCT ? product_at(model, in.index) : nullptr;
        RJob* feeder = in.kind == ITEM_JOB_OUTPUT ? job_at(model, in.index) : nullptr;
        RoutePos feeder_pos = feeder ? job_position(model, *feeder, x, y) : RoutePos{};
        int32_t free_store = job->stored_quantity(nullptr, in.kind, in.index, RoutePos{});
        int32_t free_output = feeder ? feeder->output_quantity(nullptr, RoutePos{}) : 0;
        // True for a common part made in-house that is drawn from shared stock. Its transport
        // names no source work order and the part is not entered below. Look-ahead work never
        // draws this way, so it enters the part itself.
        bool stock_part = part && part->product_class == PRODUCT_COMMON_PART && !part->bought &&
                          work_order_type(wo) != ORDER_LOOK_AHEAD && (part->stocked || model.common_part_work_orders);

        // Free amounts are read again for every input, so units booked for an earlier input are
        // not counted twice.
        if (free_output > 0) {
            free_output = std::min(free_output, all);
            feeder->add_material_to_output(nullptr, RoutePos{}, -free_output);
            feeder->add_material_to_output(&wo, feeder_pos, free_output);
            left -= free_output;
        }
        if (left > 0 && free_store > 0) {
            free_store = std::min(free_store, left);
            job->add_to_store(nullptr, in.kind, in.index, -free_store, RoutePos{});
            job->add_to_store(&wo, in.kind, in.index, free_store, record->pos);
            left -= free_store;
            all -= free_store;
        }
        if (all > 0) {
            RTransport_Job* t = new_or_stop<RTransport_Job>("VAR:trans,Add_Into_System()");
            t->source_kind = in.kind;
            t->destination_kind = DEST_JOB_STORE;
            t->item_kind = in.kind;
            t->source_index = in.index;
            t->destination_index = job->index;
            t->item_index = in.index;
            t->quantity = static_cast<uint16_t>(all);
            t->destination_wo = &wo;
            t->destination_x = record->pos.x;
            t->destination_y = record->pos.y;
            if (!stock_part) {
                t->source_wo = &wo;
                if (!model.position_tracking) {
                } else if (in.kind == ITEM_JOB_OUTPUT) {
                    t->source_x = feeder_pos.x;
                    t->source_y = feeder_pos.y;
                } else {
                    // One column left of the input's place is where enter_product puts the last
                    // job of an unstocked common part, so the transport looks where those units
                    // will appear.
                    t->source_x = static_cast<int16_t>(x + route_col_x(column - 1));
                    t->source_y = static_cast<int16_t>(y + route_row_y(row));
                }
                // A bought part arrives as raw material under the same name. Setting stock_part
                // afterwards keeps it from being entered as something to make.
                if (part && part->bought) {
                    t->source_kind = SOURCE_RAW_MATERIAL;
                    t->source_index = static_cast<uint8_t>(model.find_raw_material(part->name));
                    stock_part = true;
                }
            }
            // Unless the policy is immediate, raw materials wait in the queue as held while the
            // other inputs may move at once.
            if (model.release_policy() == RELEASE_IMMEDIATE) t->release = RELEASE_NOW;
            else t->release = in.kind == ITEM_RAW_MATERIAL ? RELEASE_HELD : RELEASE_NOW;
            model.transport().add_job(t);
        }
        if (left > 0 && !stock_part) {
            int32_t units = quantity * in.quantity_per_unit;
            // A part is entered at the input's own place, because it has a routing of its own. A
            // feeder job keeps this routing's origin, which gives it the same position as
            // feeder_pos above.
            if (in.kind == ITEM_PRODUCT)
                add_into_system(model, wo, WO_CLASS_PRODUCT, in.index, units,
                                static_cast<int16_t>(x + route_col_x(column)), static_cast<int16_t>(y + route_row_y(row)));
            else if (in.kind == ITEM_JOB_OUTPUT)
                add_into_system(model, wo, WO_CLASS_JOB_ITEM, in.index, units, x, y);
        }
    }
    return left;
}

}  // namespace

// An unknown item class enters nothing and returns the quantity unchanged.
int32_t add_into_system(ProductionModel& model, RWork_Order& wo, int16_t item_class, int16_t item, int32_t quantity,
                        int16_t x, int16_t y) {
    if (item_class == WO_CLASS_PRODUCT) return enter_product(model, wo, item, quantity, x, y);
    if (item_class == WO_CLASS_JOB_ITEM) return enter_job(model, wo, item, quantity, x, y);
    return quantity;
}

void complete_work_order(ProductionModel& model, RWork_Order& wo) {
    // A work order for a job's own output has a job index as its item: no product statistics.
    RProduct* p = wo.item_class == WO_CLASS_PRODUCT ? product_at(model, wo.item) : nullptr;
    // This must run before the orders are deleted, since the type is read from the first request.
    // Hours are rounded to the nearest: 89 minutes count as 1, 90 as 2.
    if (p && work_order_type(wo) != ORDER_LOOK_AHEAD && (p->product_class == PRODUCT_END || p->stocked)) {
        uint32_t hours = (static_cast<uint32_t>(model.minute_counter() - wo.start) + 30u) / 60u;
        deviation_add(p->lead_times.deviation, static_cast<int32_t>(hours));
    }
    // An order no longer in the model's list is skipped. After this loop the request pointers must
    // not be followed; clear_requests only drops them.
    for (int16_t i = 0; i < wo.requests.count(); ++i) {
        ProductionOrder* o = wo.requests.Get(i);
        int16_t at = model.orders.IndexOf(o);
        if (at >= 0) model.orders.DeleteAt(at);
    }
    clear_requests(wo);
}

void clear_requests(RWork_Order& wo) {
    // The orders belong to "prd_orders": the request list only lets go of them.
    while (wo.requests.count() > 0) wo.requests.RemoveAt(static_cast<int16_t>(wo.requests.count() - 1));
    // The table has one pair per request, so it goes with the list. The null pointer makes a
    // second call harmless.
    delete[] wo.delivery_table;
    wo.delivery_table = nullptr;
}

uint16_t waiting_at_last_job(ProductionModel& model, const RWork_Order& wo) {
    RJob* last = last_job_of(model, wo);
    if (!last || !last->machine) return 0;
    RWaiting_WO_Data* entry = last->machine->find_waiting_entry(last, &wo);
    return entry && entry->record ? entry->record->remaining : 0;
}

// Shares the units made among the requests in list order, as pairs of outstanding and delivered.
// Orders of 4, 5 and 3 with 5 units still waiting at the last job leave 7 made: delivered 4, 3, 0
// and outstanding 0, 2, 3. Units booked from free stock count as made, because they never entered
// the waiting record.
void split_delivered(ProductionModel& model, RWork_Order& wo) {
    delete[] wo.delivery_table;
    wo.delivery_table = new (std::nothrow) int32_t[2 * static_cast<size_t>(std::max<int16_t>(wo.requests.count(), 1))];
    if (!wo.delivery_table) stop_state_memory();
    int32_t made = wo.quantity - waiting_at_last_job(model, wo);
    for (int16_t i = 0; i < wo.requests.count(); ++i) {
        int32_t q = wo.requests.Get(i)->quantity;
        int32_t delivered = 0;
        if (q < made) {
            delivered = q;
            made -= q;
        } else {
            delivered = made;
            made = 0;
        }
        wo.delivery_table[2 * i] = q - delivered;
        wo.delivery_table[2 * i + 1] = delivered;
    }
}
