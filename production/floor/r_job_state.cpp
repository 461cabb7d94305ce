// The job's record in the production state file.
#include <vector>

#include "core/bin_file.h"
#include "core/heap.h"
#include "production/floor/floor_record.h"
#include "production/floor/floor_seam.h"
#include "production/floor/floor_stops.h"
#include "production/floor/r_job.h"
#include "production/floor/r_work_order.h"

namespace {

// Records of files before this id lack the routing position.
constexpr const char* positions_since = "QX_1035";

// Like the other layouts here, built once on first use and then shared. It is nested in the three
// layouts of keyed records.
const FloorRecord<RoutePos>& position_record() {
    static const FloorRecord<RoutePos> layout = FloorRecord<RoutePos>().field(&RoutePos::x).field(&RoutePos::y);
    return layout;
}

// The order of the fields is the order in the file, for writing and reading alike, so moving one
// would make existing files unreadable. Pointers to the machine, product and slot records are left
// out, since an address means nothing in a later run.
const FloorRecord<RJob>& job_record() {
    static const FloorRecord<RJob> layout = FloorRecord<RJob>()
                                                .text(&RJob::name, 5)
                                                .field(&RJob::product_index, false)
                                                .field(&RJob::batch, false)
                                                .field(&RJob::column, false)
                                                .field(&RJob::row)
                                                .field(&RJob::index)
                                                .field(&RJob::spare)
                                                .field(&RJob::machine_index, false)
                                                .field(&RJob::minutes_per_load, false)
                                                .field(&RJob::assembly_mark)
                                                .field(&RJob::on_constraint)
                                                .field(&RJob::busy_units)
                                                .field(&RJob::slot_flags);
    return layout;
}

// Records written whole: the work-order pointer is a 4-byte slot written as 0; the work
// order travels as an index after the list.
const FloorRecord<RStore_Rec>& store_record() {
    static const FloorRecord<RStore_Rec> layout = FloorRecord<RStore_Rec>()
                                                      .zeros(4)
                                                      .field(&RStore_Rec::kind)
                                                      .field(&RStore_Rec::index)
                                                      .field(&RStore_Rec::quantity)
                                                      .nested(&RStore_Rec::pos, position_record(), true, positions_since);
    return layout;
}

const FloorRecord<ROutput_Rec>& output_record() {
    static const FloorRecord<ROutput_Rec> layout = FloorRecord<ROutput_Rec>()
                                                       .zeros(4)
                                                       .field(&ROutput_Rec::quantity)
                                                       .nested(&ROutput_Rec::pos, position_record(), true, positions_since);
    return layout;
}

const FloorRecord<RWaiting_WO>& waiting_record() {
    static const FloorRecord<RWaiting_WO> layout = FloorRecord<RWaiting_WO>()
                                                       .zeros(4)
                                                       .field(&RWaiting_WO::remaining)
                                                       .field(&RWaiting_WO::produced)
                                                       .field(&RWaiting_WO::loaded)
                                                       .zeros(2)
                                                       .nested(&RWaiting_WO::pos, position_record(), true, positions_since);
    return layout;
}

const FloorRecord<RInp>& input_record() {
    static const FloorRecord<RInp> layout = FloorRecord<RInp>()
                                                .field(&RInp::kind)
                                                .field(&RInp::index)
                                                .field(&RInp::quantity_per_unit)
                                                .field(&RInp::mrp_lead)
                                                .field(&RInp::control_mark);
    return layout;
}

const FloorRecord<RInp_Pos>& input_position_record() {
    static const FloorRecord<RInp_Pos> layout =
        FloorRecord<RInp_Pos>().field(&RInp_Pos::input).field(&RInp_Pos::column).field(&RInp_Pos::row);
    return layout;
}

// Holds the job's output item while a file is read, so that the job itself stays unchanged until
// everything has been accepted. It also lets the item stand after the inputs in the file, apart
// from the job's other fields.
struct OutputItem {
    int16_t kind = 0;
    uint8_t index = 0;
};

const FloorRecord<OutputItem>& output_item_record() {
    static const FloorRecord<OutputItem> layout =
        FloorRecord<OutputItem>().field(&OutputItem::kind).field(&OutputItem::index);
    return layout;
}

// The value -1 stands for no element and is what the reading side turns back into a null pointer,
// for work orders and slots alike.
int16_t index_or_none(const NamedList& list, const void* element) {
    return element ? list.IndexOf(element) : static_cast<int16_t>(-1);
}

// A list: its count, then its records.
template <class T>
void encode_list(ByteWriter& out, const NamedListOf<T>& list, const FloorRecord<T>& layout, std::string_view version) {
    // Written for an empty list too, as 0, because the reader expects a count in front of every
    // list.
    out.put_i16(list.count());
    for (int16_t i = 0; i < list.count(); ++i) layout.encode(*list.Get(i), out, version);
}

// After a list of keyed records, the index of each record's work order.
template <class T>
void encode_work_orders(ByteWriter& out, const NamedListOf<T>& list, const NamedListOf<RWork_Order>& work_orders) {
    // No count of its own: the reader takes one index for each record it has just read, so this
    // must directly follow the list it belongs to.
    for (int16_t i = 0; i < list.count(); ++i) out.put_i16(index_or_none(work_orders, list.Get(i)->work_order));
}

// A negative count is refused like a short file; 0 is a valid empty list.
bool read_count(BinFile& file, int16_t& count) { return file.ReadI16(count) && count >= 0; }

// Collects into a vector outside the job, so a failure halfway leaves the job's own lists alone.
template <class T>
bool read_records(BinFile& file, const FloorRecord<T>& layout, std::string_view version, std::vector<T>& out) {
    int16_t count = 0;
    if (!read_count(file, count)) return false;
    for (int16_t i = 0; i < count; ++i) {
        // Made anew for each round, so nothing from the record before can carry over.
        T record;
        if (!read_state(file, layout, record, version)) return false;
        out.push_back(record);
    }
    return true;
}

// The work order of each record, by its written index; -1 is none.
template <class T>
bool read_work_orders(BinFile& file, NamedListOf<RWork_Order>& work_orders, std::vector<T>& records) {
    for (T& record : records) {
        int16_t at = 0;
        if (!file.ReadI16(at)) return false;
        if (at == -1) {
            record.work_order = nullptr;
            continue;
        }
        if (at < 0 || at >= work_orders.count() || !work_orders.Get(at)) return false;
        record.work_order = work_orders.Get(at);
    }
    return true;
}

// Puts heap copies of the records in place of the old ones. Pointers into the old list are dead
// afterwards, so whoever holds one must set it again. The optional vector receives the new records
// in file order, which lets an index from the file be turned into a pointer.
template <class T>
void replace_list(NamedListOf<T>& list, const std::vector<T>& records, std::vector<T*>* made = nullptr) {
    list.RemoveAll();
    for (const T& record : records) {
        T* copy = heap_new<T>(record);
        // Ends the process, so a failed allocation cannot leave a half-filled list in a running
        // floor.
        if (!copy) stop_state_memory();
        list.Append(copy);
        if (made) made->push_back(copy);
    }
}

}  // namespace

// Everything is gathered in memory and handed to the file in one write. The sequence here must
// match the reads in load_state step by step.
bool RJob::save_state(BinFile& file, std::string_view version) const {
    NamedListOf<RWork_Order>& work_orders = m_seam->work_orders();
    ByteWriter out;
    job_record().encode(*this, out, version);
    encode_list(out, store, store_record(), version);
    encode_work_orders(out, store, work_orders);
    encode_list(out, outputs, output_record(), version);
    encode_work_orders(out, outputs, work_orders);
    encode_list(out, waiting, waiting_record(), version);
    encode_work_orders(out, waiting, work_orders);
    // Slots are saved as places in the waiting list just written: a slot on its second record is
    // stored as 1, an empty slot as -1.
    for (const RWaiting_WO* record : slot_records) out.put_i16(index_or_none(waiting, record));
    encode_list(out, inputs, input_record(), version);
    output_item_record().encode(OutputItem{output_kind, output_index}, out, version);
    encode_list(out, input_positions, input_position_record(), version);
    return file.WriteBytes(out);
}

// Works in two stages: the whole record is read and checked in local copies, and only then is the
// job changed. Each refusal must therefore stay above the first change.
bool RJob::load_state(BinFile& file, std::string_view version) {
    NamedListOf<RWork_Order>& work_orders = m_seam->work_orders();
    RJob read(*m_seam);
    if (!read_state(file, job_record(), read, version)) return false;
    // The job must already have been built, since its name and index decide whether this record
    // belongs to it. A busy count above the four slots cannot be true and is refused.
    if (read.name != name || read.index != index || read.busy_units > unit_slots) return false;

    std::vector<RStore_Rec> stores;
    std::vector<ROutput_Rec> finished;
    std::vector<RWaiting_WO> waits;
    if (!read_records(file, store_record(), version, stores) || !read_work_orders(file, work_orders, stores))
        return false;
    if (!read_records(file, output_record(), version, finished) || !read_work_orders(file, work_orders, finished))
        return false;
    if (!read_records(file, waiting_record(), version, waits) || !read_work_orders(file, work_orders, waits))
        return false;

    int16_t slots[unit_slots] = {};
    for (int16_t& at : slots) {
        if (!file.ReadI16(at)) return false;
        // Checked against the waiting records just read, because the place is later used to pick
        // one of them without a further test.
        if (at < -1 || at >= static_cast<int32_t>(waits.size())) return false;
    }

    std::vector<RInp> items;
    if (!read_records(file, input_record(), version, items)) return false;
    // A quantity per unit of 0 must not get in, since counting kits divides by it.
    for (const RInp& input : items)
        if (input.kind < ITEM_RAW_MATERIAL || input.kind > ITEM_PRODUCT || input.quantity_per_unit == 0) return false;

    OutputItem made;
    if (!read_state(file, output_item_record(), made, version)) return false;

    // The input positions are rebuilt from the scenario; the file's copy is only read past.
    std::vector<RInp_Pos> positions;
    if (!read_records(file, input_position_record(), version, positions)) return false;

    // From here on nothing refuses the file. Only what the layout names is taken over, so the
    // links to machine and product stay.
    job_record().take_back(read, *this, version);
    replace_list(store, stores);
    replace_list(outputs, finished);
    // The stock was replaced without add_to_store or add_material_to_output, which otherwise draw
    // the new version.
    note_stock_change();
    std::vector<RWaiting_WO*> records;
    replace_list(waiting, waits, &records);
    // The job's record does not hold which jobs keep records of a work order, so that is noted
    // again from all three lists. Without it, retiring a work order would pass over this job and
    // leave records pointing at it. Free stock has no work order and is skipped.
    for (const RStore_Rec& r : stores) note_records_of(r.work_order);
    for (const ROutput_Rec& r : finished) note_records_of(r.work_order);
    for (const RWaiting_WO& r : waits) note_records_of(r.work_order);
    // Must follow the replacement of the waiting list, as the slots have to point at the new
    // records. A stored 1 leads to the second of them, -1 to an empty slot.
    for (int s = 0; s < unit_slots; ++s) slot_records[s] = slots[s] < 0 ? nullptr : records[slots[s]];
    replace_list(inputs, items);
    output_kind = made.kind;
    output_index = made.index;
    return true;
}
