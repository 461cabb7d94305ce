#include "purchasing/purchasing_record_bytes.h"

#include <concepts>
#include <type_traits>

namespace {

// A record type, const or not, so one walk serves writing and reading.
template <class T, class R>
concept RecordOf = std::same_as<std::remove_const_t<T>, R>;

struct Writer {
    ByteWriter& out;
    void operator()(const char& v) { out.put_bytes(&v, 1); }
    void operator()(const int16_t& v) { out.put_i16(v); }
    void operator()(const float& v) { out.put_f32(v); }
    void operator()(const SimTime& v) { out.put_date(v); }
    void text(const std::string& v, size_t width) { out.put_text(v, width); }
};

// Stops taking bytes after the first short read.
struct Reader {
    ByteReader& in;
    bool ok = true;
    void operator()(char& v) { ok = ok && in.get_bytes(&v, 1); }
    void operator()(int16_t& v) { ok = ok && in.get_i16(v); }
    void operator()(float& v) { ok = ok && in.get_f32(v); }
    void operator()(SimTime& v) { ok = ok && in.get_date(v); }
    void text(std::string& v, size_t width) { ok = ok && in.get_text(v, width); }
};

template <class V, class T, size_t N>
void each(V& v, T (&values)[N]) {
    for (T& value : values) v(value);
}

template <class V, RecordOf<Material> M>
void walk_fields(V& v, M& m) {
    v(m.letter);
    v(m.id);
    v(m.box_x);
    v(m.box_y);
    v(m.actual_lead_time);
    v(m.qlt);
    v(m.max_level);
    v(m.order_level);
    v(m.red_line_level);
    v(m.list_price);
    v(m.price);
    v(m.red_line_status);
    v(m.reserved_units);
    v(m.stock);
    v(m.initial_stock);
    v(m.stock_at_year_start);
    v(m.stock_at_last_year_start);
    v(m.consumption_this_month);
    v(m.consumption_last_month);
    v(m.units_in_wip);
    v(m.days_in_red);
    v(m.red_fraction_this_month);
    v(m.red_fraction_last_month);
    each(v, m.red_line_history);
    each(v, m.monthly_consumption);
    v(m.current_supplier);
    v(m.average_unit_cost);
    each(v, m.spare);
    each(v, m.daily);
}

template <class V, RecordOf<SupplierPackage> P>
void walk_fields(V& v, P& p) {
    v(p.id);
    v(p.day);
    v(p.frequency);
    v(p.minimum_total);
    v(p.unset);
    for (auto& item : p.items) {
        v(item.family);
        v(item.material);
        v(item.price);
        v(item.quantity);
    }
    v(p.item_count);
}

template <class V, RecordOf<SupplierInfo> S>
void walk_fields(V& v, S& s) {
    v.text(s.name, kSupplierNameBytes);
    v(s.qlt);
    v(s.lead_time);
    v(s.shipping_cost);
    v(s.number);
    for (auto& item : s.price_items) {
        v(item.family);
        v(item.material);
        v(item.price);
    }
    v(s.price_item_count);
    for (auto& package : s.packages) walk_fields(v, package);
    v(s.package_count);
    v(s.constant);
    each(v, s.lead_time_history);
    v(s.lead_time_count);
    v(s.average_lead_time);
}

template <class V, RecordOf<PurchaseOrder> O>
void walk_fields(V& v, O& o) {
    v(o.family);
    v(o.material);
    v(o.quantity);
    v(o.supplier);
    v(o.order_date);
    v(o.arrival_date);
    v(o.due_date);
    v(o.surcharge);
}

template <class V, RecordOf<MRPRequirement> R>
void walk_fields(V& v, R& r) {
    v(r.family);
    v(r.material);
    v(r.quantity);
    v(r.release_date);
    v(r.need_date);
}

}  // namespace

template <class Record>
void write_record(ByteWriter& out, const Record& record) {
    Writer w{out};
    walk_fields(w, record);
}

template <class Record>
bool read_record(ByteReader& in, Record& record) {
    Reader r{in};
    walk_fields(r, record);
    return r.ok;
}

template void write_record(ByteWriter&, const Material&);
template void write_record(ByteWriter&, const SupplierInfo&);
template void write_record(ByteWriter&, const PurchaseOrder&);
template void write_record(ByteWriter&, const MRPRequirement&);
template bool read_record(ByteReader&, Material&);
template bool read_record(ByteReader&, SupplierInfo&);
template bool read_record(ByteReader&, PurchaseOrder&);
template bool read_record(ByteReader&, MRPRequirement&);
