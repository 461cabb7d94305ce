/*
 * Turns the purchasing records into state-file bytes and back. Each record type has one field
 * layout that serves both encoding and decoding, so the two directions keep the same order.
 * write_record and read_record pick the layout by the record's type through layout_of. Contracts
 * take their own pair of functions, because a list of dates of varying length sits between their
 * fixed fields.
 */
#include "purchasing/purchasing_record_bytes.h"

#include "core/state_codec.h"

namespace {

// Declared without a general body, so a record type that has no specialization below fails to
// build instead of being written in some default form.
template <class Record>
const StateLayout<Record>& layout_of();

template <>
const StateLayout<Material>& layout_of<Material>() {
    using M = Material;
    // Built once, on the first call, and shared by every later read and write. The sequence of the
    // field calls sets the order of the bytes, so moving or inserting one changes the format of
    // saved sessions.
    static const StateLayout<M> layout = StateLayout<M>()
                                             .field(&M::letter)
                                             .field(&M::id)
                                             .field(&M::box_x)
                                             .field(&M::box_y)
                                             .field(&M::actual_lead_time)
                                             .field(&M::qlt)
                                             .field(&M::max_level)
                                             .field(&M::order_level)
                                             .field(&M::red_line_level)
                                             .field(&M::list_price)
                                             .field(&M::price)
                                             .field(&M::red_line_status)
                                             .field(&M::reserved_units)
                                             .field(&M::stock)
                                             .field(&M::initial_stock)
                                             .field(&M::stock_at_year_start)
                                             .field(&M::stock_at_last_year_start)
                                             .field(&M::consumption_this_month)
                                             .field(&M::consumption_last_month)
                                             .field(&M::units_in_wip)
                                             .field(&M::days_in_red)
                                             .field(&M::red_fraction_this_month)
                                             .field(&M::red_fraction_last_month)
                                             .field(&M::red_line_history)
                                             .field(&M::monthly_consumption)
                                             .field(&M::current_supplier)
                                             .field(&M::average_unit_cost)
                                             .field(&M::spare)
                                             .field(&M::daily);
    return layout;
}

// Shared by the supplier's packages and the contract's own package, so a change here alters the
// bytes of both records.
StateLayout<SupplierPackage> package_layout() {
    using I = PackageItem;
    using P = SupplierPackage;
    return StateLayout<P>()
        .field(&P::id)
        .field(&P::day)
        .field(&P::frequency)
        .field(&P::minimum_total)
        .field(&P::unset)
        .record(&P::items, StateLayout<I>().field(&I::family).field(&I::material).field(&I::price).field(&I::quantity))
        .field(&P::item_count);
}

template <>
const StateLayout<SupplierInfo>& layout_of<SupplierInfo>() {
    using I = PriceItem;
    using S = SupplierInfo;
    // Price items and packages are nested records with layouts of their own. Their counts are
    // separate fields that follow them, so the counts are not known yet while the items are being
    // read.
    static const StateLayout<S> layout =
        StateLayout<S>()
            .text(&S::name, kSupplierNameBytes)
            .field(&S::qlt)
            .field(&S::lead_time)
            .field(&S::shipping_cost)
            .field(&S::number)
            .record(&S::price_items, StateLayout<I>().field(&I::family).field(&I::material).field(&I::price))
            .field(&S::price_item_count)
            .record(&S::packages, package_layout())
            .field(&S::package_count)
            .field(&S::constant)
            .field(&S::lead_time_history)
            .field(&S::lead_time_count)
            .field(&S::average_lead_time);
    return layout;
}

template <>
const StateLayout<PurchaseOrder>& layout_of<PurchaseOrder>() {
    using O = PurchaseOrder;
    static const StateLayout<O> layout = StateLayout<O>()
                                             .field(&O::family)
                                             .field(&O::material)
                                             .field(&O::quantity)
                                             .field(&O::supplier)
                                             .field(&O::order_date)
                                             .field(&O::arrival_date)
                                             .field(&O::due_date)
                                             .field(&O::surcharge);
    return layout;
}

template <>
const StateLayout<MRPRequirement>& layout_of<MRPRequirement>() {
    using R = MRPRequirement;
    static const StateLayout<R> layout = StateLayout<R>()
                                             .field(&R::family)
                                             .field(&R::material)
                                             .field(&R::quantity)
                                             .field(&R::release_date)
                                             .field(&R::need_date);
    return layout;
}

template <>
const StateLayout<LoadedShipment>& layout_of<LoadedShipment>() {
    using L = LoadedShipment;
    static const StateLayout<L> layout = StateLayout<L>().field(&L::date).field(&L::contract);
    return layout;
}

// A contract is its head, its counted dates and its flags.
const StateLayout<PackageContract>& contract_head() {
    using C = PackageContract;
    // Stops before the dates, since their number has to be stored first. The contract carries a
    // package of its own in full, beside the supplier and package fields.
    static const StateLayout<C> layout = StateLayout<C>()
                                             .field(&C::supplier)
                                             .field(&C::package)
                                             .record(&C::contract_package, package_layout())
                                             .field(&C::start_date)
                                             .field(&C::end_date);
    return layout;
}

const StateLayout<PackageContract>& contract_flags() {
    using C = PackageContract;
    // These fields come after the dates, so their place in the bytes depends on the date count.
    static const StateLayout<C> layout =
        StateLayout<C>().field(&C::end_asked).field(&C::closed).field(&C::first_loading).field(&C::next_shipment);
    return layout;
}

}  // namespace

void write_contract(ByteWriter& out, const PackageContract& contract) {
    contract_head().encode(contract, out);
    // The count goes ahead of the dates so that the reader knows where they end: a contract with
    // three dates writes its head, the number 3, three dates and then the flags. read_contract
    // refuses more than kMaxShipmentDates, so the list must stay within that.
    out.put_i16(static_cast<int16_t>(contract.dates.size()));
    for (const SimTime& date : contract.dates) out.put_date(date);
    contract_flags().encode(contract, out);
}

// Fills the contract in place, so after any answer but kRead it may hold a mix of new and old
// values and must not be used. The answer tells bytes that ran out from a date count outside its
// range.
ContractRead read_contract(ByteReader& in, PackageContract& contract) {
    int16_t n = 0;
    if (!contract_head().decode(contract, in, kCurrentStateVersion) || !in.get_i16(n)) return ContractRead::kShort;
    // Tested before the list is sized: a count of -1 cast to size_t would ask for an enormous
    // vector. Zero is accepted and leaves the contract without dates.
    if (n < 0 || n > kMaxShipmentDates) return ContractRead::kBadDateCount;
    // Replaces whatever dates the contract held before, so reading into a used contract leaves
    // none of the old ones behind.
    contract.dates.assign(static_cast<size_t>(n), SimTime{});
    for (SimTime& date : contract.dates)
        if (!in.get_date(date)) return ContractRead::kShort;
    if (!contract_flags().decode(contract, in, kCurrentStateVersion)) return ContractRead::kShort;
    return ContractRead::kRead;
}

template <class Record>
void write_record(ByteWriter& out, const Record& record) {
    layout_of<Record>().encode(record, out);
}

template <class Record>
bool read_record(ByteReader& in, Record& record) {
    // Decodes with the current version id whatever version the session came from; the caller has
    // no way to pass another.
    return layout_of<Record>().decode(record, in, kCurrentStateVersion);
}

// The template bodies are visible only here, so other files can link just the types listed. A new
// record type needs a layout_of specialization above and a line in both the write and the read
// group. PackageContract is absent because it goes through write_contract and read_contract.
template void write_record(ByteWriter&, const Material&);
template void write_record(ByteWriter&, const SupplierInfo&);
template void write_record(ByteWriter&, const PurchaseOrder&);
template void write_record(ByteWriter&, const MRPRequirement&);
template void write_record(ByteWriter&, const LoadedShipment&);
template bool read_record(ByteReader&, LoadedShipment&);
template bool read_record(ByteReader&, Material&);
template bool read_record(ByteReader&, SupplierInfo&);
template bool read_record(ByteReader&, PurchaseOrder&);
template bool read_record(ByteReader&, MRPRequirement&);
