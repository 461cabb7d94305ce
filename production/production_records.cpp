/*
 * Turns production orders, work orders and products into fixed sequences of bytes and back. Each
 * reader mirrors its writer field by field, so a change to one needs the same change in the other.
 * Pointers are not saved: a work order names its production orders by their place in the order
 * list, which must therefore be read first and in the same sequence. Readers gather or try the
 * values before changing the caller's object. Product records also vary with the file's version,
 * which both sides test in the same way.
 */
#include "production/allocation.h"
#include "production/production_records.h"

#include <vector>

#include "core/state_version.h"

// After the date come 4 bytes of due time, six 16-bit values, 4 zero bytes and four more 16-bit
// values, 28 in all. kOrderRecordBytes must follow when a field is added.
void write_order(ByteWriter& out, const ProductionOrder& o) {
    out.put_date(o.created);
    out.put_i32(o.due);
    out.put_i16(o.market);
    out.put_i16(o.item);
    out.put_i16(o.quantity);
    out.put_i16(o.scratch);
    out.put_i16(o.type);
    out.put_i16(o.assigned);
    out.put_zeros(4);  // the work-order reference is rebuilt on reading
    out.put_i16(o.item_class);
    out.put_i16(o.priority);
    out.put_i16(o.origin);
    out.put_i16(o.days);
}

// Fields go into a local order that is assigned as a whole at the end. The 4 skipped bytes are the
// zeros write_order puts in place of the reference.
bool read_order(ByteReader& in, ProductionOrder& order) {
    ProductionOrder o;
    bool ok = in.get_date(o.created) && in.get_i32(o.due) && in.get_i16(o.market) && in.get_i16(o.item) &&
              in.get_i16(o.quantity) && in.get_i16(o.scratch) && in.get_i16(o.type) && in.get_i16(o.assigned) &&
              in.skip(4) && in.get_i16(o.item_class) && in.get_i16(o.priority) && in.get_i16(o.origin) &&
              in.get_i16(o.days);
    if (!ok) return false;
    order = o;
    return true;
}

// The requests in wo must be in orders: one that is missing gets a negative index, which
// read_work_order refuses.
void write_work_order(ByteWriter& out, const RWork_Order& wo, const NamedListOf<ProductionOrder>& orders) {
    out.put_text(wo.name, 6);
    out.put_i32(wo.start);
    out.put_i32(wo.due);
    out.put_i16(wo.item_class);
    out.put_bytes(&wo.item, 1);
    out.put_i32(wo.quantity);
    out.put_i32(wo.reserved);
    out.put_i16(wo.number);
    out.put_i16(wo.started);
    out.put_i16(wo.lateness);
    out.put_i16(wo.requests.count());
    for (int16_t i = 0; i < wo.requests.count(); ++i) out.put_i16(orders.IndexOf(wo.requests.Get(i)));
}

// The requests already in wo are not cleared, so it should come in with none.
bool read_work_order(ByteReader& in, RWork_Order& wo, const NamedListOf<ProductionOrder>& orders) {
    std::string name;
    int32_t start = 0, due = 0, quantity = 0, reserved = 0;
    int16_t item_class = 0, number = 0, started = 0, lateness = 0, count = 0;
    uint8_t item = 0;
    if (!(in.get_text(name, 6) && in.get_i32(start) && in.get_i32(due) && in.get_i16(item_class) &&
          in.get_bytes(&item, 1) && in.get_i32(quantity) && in.get_i32(reserved) && in.get_i16(number) &&
          in.get_i16(started) && in.get_i16(lateness) && in.get_i16(count)))
        return false;
    if (count < 0) return false;
    std::vector<ProductionOrder*> requests;
    for (int16_t i = 0; i < count; ++i) {
        int16_t index = -1;
        // One index outside the order list refuses the whole work order; the requests found so far
        // are held only in the local list.
        if (!in.get_i16(index) || index < 0 || index >= orders.count()) return false;
        requests.push_back(orders.Get(index));
    }
    wo.name = name;
    wo.start = start;
    wo.due = due;
    wo.item_class = item_class;
    wo.item = item;
    wo.quantity = quantity;
    wo.reserved = reserved;
    wo.number = number;
    wo.started = started;
    wo.lateness = lateness;
    for (ProductionOrder* o : requests) wo.requests.Append(o);
    return true;
}

namespace {

void write_mean(ByteWriter& out, const RunningMean& m) {
    out.put_i32(m.sum);
    out.put_u16(m.count);
}

bool read_mean(ByteReader& in, RunningMean& m) { return in.get_i32(m.sum) && in.get_u16(m.count); }

// Reads the whole record into p; lists are emptied first.
bool decode_product(ByteReader& in, RProduct& p, std::string_view version) {
    // The entries and block ends are appended below, so old ones must go first. A failure further
    // on leaves p partly filled, which is why read_product runs this on a scratch product first.
    p.lead_times.deviation.entries.RemoveAll();
    p.lead_times.block_ends.RemoveAll();
    bool ok = in.get_text(p.name, 3) && in.get_i16(p.last_job) && in.get_i16(p.shipping_buffer) &&
              in.get_i16(p.dbr_product);
    for (int16_t& f : p.forecast) ok = ok && in.get_i16(f);
    ok = ok && in.get_i16(p.started_quantity) && in.get_i16(p.in_process) && in.get_i16(p.moved) &&
         in.get_i16(p.max_level) && in.get_i16(p.order_level) && in.get_i16(p.red_line_level) &&
         in.get_i16(p.product_class) && in.get_i16(p.mrp_lead) && in.get_i16(p.stocked) && in.get_i16(p.days_to_due) &&
         in.get_i32(p.average_lead_time) && in.get_i32(p.lead_time_deviation) &&
         read_mean(in, p.lead_times.deviation.mean);
    int16_t entries = 0;
    ok = ok && in.get_i16(entries) && entries >= 0;
    for (int16_t i = 0; ok && i < entries; ++i) {
        int32_t v = 0;
        ok = in.get_i32(v);
        if (ok) p.lead_times.deviation.entries.Append(new_or_check_mem<int32_t>(v));
    }
    int16_t blocks = 0;
    ok = ok && in.get_i16(blocks) && blocks >= 0;
    for (int16_t i = 0; ok && i < blocks; ++i) {
        int16_t end = 0;
        // A block end may equal the number of entries but not pass it: with 12 entries, 12 is
        // accepted and 13 refused. The 2 skipped bytes match the zeros write_product adds after
        // each end.
        ok = in.get_i16(end) && in.skip(2) && end >= 0 && end <= entries;
        if (ok) p.lead_times.block_ends.Append(new_or_check_mem<int16_t>(end));
    }
    for (RunningMean& m : p.means) ok = ok && read_mean(in, m);
    for (int16_t& v : p.period_values) ok = ok && in.get_i16(v);
    // Later versions add fields at the end only, so the steps build on each other: a QX_1020
    // record holds the first two groups and no priority.
    if (state_version_at_least(version, "QX_1019"))
        ok = ok && in.get_i16(p.new_flag) && in.get_i16(p.index) && in.get_i16(p.bought);
    if (state_version_at_least(version, "QX_1020")) ok = ok && in.get_i16(p.contract_in_process);
    if (state_version_at_least(version, "QX_1025")) ok = ok && in.get_i16(p.priority);
    else p.priority = 0;
    return ok;
}

}  // namespace

// The lengths of forecast, means and period_values are not written, unlike those of the entries
// and block ends. Resizing one of those arrays changes the layout for both sides.
void write_product(ByteWriter& out, const RProduct& p, std::string_view version) {
    out.put_text(p.name, 3);
    out.put_i16(p.last_job);
    out.put_i16(p.shipping_buffer);
    out.put_i16(p.dbr_product);
    for (int16_t f : p.forecast) out.put_i16(f);
    out.put_i16(p.started_quantity);
    out.put_i16(p.in_process);
    out.put_i16(p.moved);
    out.put_i16(p.max_level);
    out.put_i16(p.order_level);
    out.put_i16(p.red_line_level);
    out.put_i16(p.product_class);
    out.put_i16(p.mrp_lead);
    out.put_i16(p.stocked);
    out.put_i16(p.days_to_due);
    out.put_i32(p.average_lead_time);
    out.put_i32(p.lead_time_deviation);
    write_mean(out, p.lead_times.deviation.mean);
    out.put_i16(p.lead_times.deviation.entries.count());
    for (int16_t i = 0; i < p.lead_times.deviation.entries.count(); ++i) out.put_i32(*p.lead_times.deviation.entries.Get(i));
    out.put_i16(p.lead_times.block_ends.count());
    for (int16_t i = 0; i < p.lead_times.block_ends.count(); ++i) {
        out.put_i16(*p.lead_times.block_ends.Get(i));
        out.put_zeros(2);
    }
    for (const RunningMean& m : p.means) write_mean(out, m);
    for (int16_t v : p.period_values) out.put_i16(v);
    if (state_version_at_least(version, "QX_1019")) {
        out.put_i16(p.new_flag);
        out.put_i16(p.index);
        out.put_i16(p.bought);
    }
    if (state_version_at_least(version, "QX_1020")) out.put_i16(p.contract_in_process);
    if (state_version_at_least(version, "QX_1025")) out.put_i16(p.priority);
}

bool read_product(ByteReader& in, RProduct& product, std::string_view version) {
    // A trial read first, so that a short record leaves the product as it was.
    ByteReader trial = in;
    RProduct scratch;
    if (!decode_product(trial, scratch, version)) return false;
    // The second pass reads the same bytes under the same version, so it meets the same checks the
    // trial passed. It also moves the caller's reader, which a failed trial leaves in place.
    return decode_product(in, product, version);
}
