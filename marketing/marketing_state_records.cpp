// The marketing state file's records. Two-dimensional tables are written row after row by
// the grid helpers, since a field table holds runs of scalars only.
#include "marketing/marketing_state_records.h"

namespace mrk_state {
namespace {

// The array is taken by reference, so Rows and Cols are deduced from the member itself and cannot
// disagree with it. Neither size goes into the stream: a 2 by 3 grid is written as six bare
// values, [0][0], [0][1], [0][2], then [1][0] to [1][2]. Changing the dimensions of a saved table
// therefore changes the file format.
template <class T, size_t Rows, size_t Cols>
void put_grid(ByteWriter& out, const T (&grid)[Rows][Cols]) {
    for (const auto& row : grid)
        for (const T& v : row) state_codec_detail::put(out, v);
}

// Mirrors put_grid and must walk the grid in the same order, since nothing in the stream marks
// where a row ends. The first failed read ends the walk with false; elements before that point
// already hold new values, so a grid is partly overwritten after a failure.
template <class T, size_t Rows, size_t Cols>
bool get_grid(ByteReader& in, T (&grid)[Rows][Cols]) {
    for (auto& row : grid)
        for (T& v : row)
            if (!state_codec_detail::get(in, v)) return false;
    return true;
}

using P = MrkProduct;

// The runs of product fields the saved product and the new-product image hold alike; the two
// records order a few fields differently and the image keeps some the product does not, so
// each is written as these runs with its own fields between them.

const StateLayout<P>& levels_and_cost() {
    // Each layout here is a function-local static: it is built on the first call and then shared,
    // so the returned reference stays valid and fields_of can take it when a larger layout is
    // built. The order of the field calls is the order in the file, so moving one breaks the
    // reading of files already written.
    static const StateLayout<P> run =
        StateLayout<P>().field(&P::max_level).field(&P::order_level).field(&P::red_level).field(&P::material_cost);
    return run;
}

// Both product_head and image_head place this run directly after order_rate. A field added here
// lands in the saved product and in the new-product image at once.
const StateLayout<P>& orders_taken() {
    static const StateLayout<P> run = StateLayout<P>()
                                          .field(&P::avg_order_size)
                                          .field(&P::phasing_out)
                                          .field(&P::withdrawn)
                                          .field(&P::colour_state)
                                          .field(&P::mto_red)
                                          .field(&P::num_units_ordered)
                                          .field(&P::client_backlog)
                                          .field(&P::day_ordered_units)
                                          .field(&P::month_ordered_units)
                                          .field(&P::last_month_ordered_units);
    return run;
}

// The saved product puts this run straight after stock, while the image has shelf_life and
// initial_stock in between. That is why stock itself is not part of the run.
const StateLayout<P>& stock_and_shipments() {
    static const StateLayout<P> run = StateLayout<P>()
                                          .field(&P::year_opening_stock)
                                          .field(&P::last_year_opening_stock)
                                          .field(&P::year_opening_stock_2)
                                          .field(&P::year_shelf_losses)
                                          .field(&P::last_year_shelf_losses)
                                          .field(&P::size_carry)
                                          .field(&P::units_shipped)
                                          .field(&P::month_units_shipped)
                                          .field(&P::month_client_units)
                                          .field(&P::last_month_client_units)
                                          .field(&P::month_customer_units)
                                          .field(&P::last_month_customer_units)
                                          .field(&P::last_month_units_shipped)
                                          .field(&P::on_time_units)
                                          .field(&P::month_on_time_units)
                                          .field(&P::on_time_percent)
                                          .field(&P::year_units_shipped)
                                          .field(&P::last_year_units_shipped)
                                          .field(&P::material_cost_shipped)
                                          .field(&P::year_material_cost)
                                          .field(&P::last_year_material_cost)
                                          .field(&P::sales_value)
                                          .field(&P::month_sales_value)
                                          .field(&P::last_month_sales_value);
    return run;
}

// Kept as a run of its own because its place differs: product_middle puts it after
// client_and_customer_sales, image_head before it. Merging the two runs would fix one order for
// both records and misplace fields in one of them.
const StateLayout<P>& year_sales() {
    static const StateLayout<P> run = StateLayout<P>().field(&P::year_sales_value).field(&P::last_year_sales_value);
    return run;
}

// The other half of the pair whose order differs between the records; see year_sales.
const StateLayout<P>& client_and_customer_sales() {
    static const StateLayout<P> run = StateLayout<P>()
                                          .field(&P::month_client_sales)
                                          .field(&P::last_month_client_sales)
                                          .field(&P::month_customer_sales)
                                          .field(&P::last_month_customer_sales);
    return run;
}

// Stops at demand_history because the next two fields, safety_stock and mto_red_time, come in
// opposite orders in the two records and so have to be listed by each record itself.
const StateLayout<P>& lateness_and_demand() {
    static const StateLayout<P> run = StateLayout<P>()
                                          .field(&P::ddp_measure)
                                          .field(&P::last_ddp)
                                          .field(&P::month_late_value)
                                          .field(&P::last_month_late_value)
                                          .field(&P::red_fraction)
                                          .field(&P::last_red_fraction)
                                          .field(&P::red_days)
                                          .field(&P::smoothed_demand)
                                          .field(&P::prev_smoothed_demand)
                                          .field(&P::expected_demand)
                                          .field(&P::prev_expected_demand)
                                          .field(&P::demand_history);
    return run;
}

// The last run before the promotion table in both records. The table is two-dimensional, so the
// layout has to end here and the callers continue with put_grid or get_grid.
const StateLayout<P>& today_and_promotion() {
    static const StateLayout<P> run = StateLayout<P>()
                                          .field(&P::spare_safety)
                                          .field(&P::contract_short)
                                          .field(&P::rejected_today)
                                          .field(&P::lost_orders_today)
                                          .field(&P::lost_units_today)
                                          .field(&P::avg_daily_units)
                                          .field(&P::avg_daily_client_units)
                                          .field(&P::promotion_state);
    return run;
}

// After the promotion table: its costs and the monthly series.
const StateLayout<P>& promotion_and_series() {
    // Opens both product_series and image_tail, so in either record it begins right where the
    // promotion table ends.
    static const StateLayout<P> run = StateLayout<P>()
                                          .field(&P::promotion_cost)
                                          .field(&P::promotion_choice)
                                          .field(&P::pre_promotion_price)
                                          .field(&P::ddp_history)
                                          .field(&P::month_sales_series)
                                          .field(&P::client_sales_series)
                                          .field(&P::customer_sales_series)
                                          .field(&P::units_series)
                                          .field(&P::throughput_series)
                                          .field(&P::red_series)
                                          .field(&P::ordered_units_series);
    return run;
}

// The saved product up to the lot list.
const StateLayout<P>& product_head() {
    // The gap after letter sits where the image has box_x and box_y. The image also lists ref_qlt,
    // ref_price and ref_order_rate; they are absent here, so reading a saved product does not
    // restore them and they keep the values p already had. The layout ends at orders_taken because
    // a lot list of variable length follows.
    static const StateLayout<P> layout = StateLayout<P>()
                                             .field(&P::code)
                                             .field(&P::letter)
                                             .unused(4)
                                             .field(&P::scenario_item4)
                                             .field(&P::qlt)
                                             .fields_of(levels_and_cost())
                                             .field(&P::price)
                                             .field(&P::order_rate)
                                             .fields_of(orders_taken());
    return layout;
}

// From the stock after the lots to the promotion state.
const StateLayout<P>& product_middle() {
    // Unlike image_head, this layout leaves out shelf_life and initial_stock, so a read does not
    // touch them either.
    static const StateLayout<P> layout = StateLayout<P>()
                                             .field(&P::stock)
                                             .fields_of(stock_and_shipments())
                                             .fields_of(client_and_customer_sales())
                                             .fields_of(year_sales())
                                             .fields_of(lateness_and_demand())
                                             // The file keeps these two the other way round.
                                             .field(&P::safety_stock)
                                             .field(&P::mto_red_time)
                                             .fields_of(today_and_promotion());
    return layout;
}

// After the promotion table up to the export flags.
const StateLayout<P>& product_series() {
    // has_export_line has to come last: write_product and read_product test it right after this
    // layout to decide whether an export line follows. A field added behind it would still be read
    // correctly, but one that belongs after the export line must go into product_plans instead.
    static const StateLayout<P> layout = StateLayout<P>()
                                             .fields_of(promotion_and_series())
                                             .field(&P::export_started)
                                             .field(&P::has_export_line);
    return layout;
}

// Separate from product_series because the optional export line is written between has_export_line
// and forecast.
const StateLayout<P>& product_plans() {
    static const StateLayout<P> layout = StateLayout<P>().field(&P::forecast).field(&P::plan);
    return layout;
}

using E = MrkExportLine;

// The export line's state after its lot flag and lots (248 bytes with the flag).
const StateLayout<E>& export_layout() {
    // has_lot_list and lots are missing here on purpose: the flag decides whether a list of
    // variable length comes next, so write_product and read_product handle both by hand before
    // applying this layout. The size given above counts that flag but no lots, so any change to a
    // field's type or number changes it.
    static const StateLayout<E> layout = StateLayout<E>()
                                             .field(&E::export_shelf_life)
                                             .field(&E::max_level)
                                             .field(&E::order_level)
                                             .field(&E::red_level)
                                             .field(&E::stock_state)
                                             .field(&E::setup_cost)
                                             .field(&E::scenario_item11)
                                             .field(&E::to_send)
                                             .field(&E::in_transit)
                                             .field(&E::shortfall)
                                             .field(&E::units_shipped)
                                             .field(&E::month_units_shipped)
                                             .field(&E::last_month_units_shipped)
                                             .field(&E::on_time_units)
                                             .field(&E::month_on_time_units)
                                             .field(&E::last_month_on_time_units)
                                             .field(&E::service_percent)
                                             .field(&E::dissatisfaction)
                                             .field(&E::last_ratio)
                                             .field(&E::month_late_value)
                                             .field(&E::last_month_late_value)
                                             .field(&E::backlog)
                                             .field(&E::annual_orders)
                                             .field(&E::order_size_factor)
                                             .field(&E::size_carry)
                                             .field(&E::ref_due_days)
                                             .field(&E::due_days)
                                             .field(&E::transport_days)
                                             .field(&E::ref_price)
                                             .field(&E::price)
                                             .field(&E::sales_value)
                                             .field(&E::month_sales_value)
                                             .field(&E::last_month_sales_value)
                                             .field(&E::red_fraction)
                                             .field(&E::last_red_fraction)
                                             .field(&E::red_days)
                                             .field(&E::transport_fixed_cost)
                                             .field(&E::transport_unit_cost)
                                             .field(&E::year_shelf_losses)
                                             .field(&E::expected_units)
                                             .field(&E::monthly_factors)
                                             .field(&E::ratio_history)
                                             .field(&E::red_history)
                                             .field(&E::line_state)
                                             .field(&E::opening_months)
                                             .field(&E::opening_date)
                                             .field(&E::lead_days)
                                             .field(&E::start_date)
                                             .field(&E::scenario_item18)
                                             .field(&E::scenario_item18_copy)
                                             .field(&E::year_sales_value)
                                             .field(&E::last_year_sales_value)
                                             .field(&E::year_units_shipped)
                                             .field(&E::last_year_units_shipped);
    return layout;
}

// The new-product image: every product field in its declared order, pointers as zeros.
const StateLayout<P>& image_head() {
    // Ends before the promotion table, as product_middle does. The gap after orders_taken falls
    // where the saved product has its lot list; the image carries no lots. From stock onwards
    // three things differ from the saved product: shelf_life and initial_stock are present,
    // year_sales comes before client_and_customer_sales, and mto_red_time comes before
    // safety_stock.
    static const StateLayout<P> layout = StateLayout<P>()
                                             .field(&P::code)
                                             .field(&P::letter)
                                             .field(&P::box_x)
                                             .field(&P::box_y)
                                             .field(&P::scenario_item4)
                                             .field(&P::ref_qlt)
                                             .field(&P::qlt)
                                             .fields_of(levels_and_cost())
                                             .field(&P::ref_price)
                                             .field(&P::price)
                                             .field(&P::ref_order_rate)
                                             .field(&P::order_rate)
                                             .fields_of(orders_taken())
                                             .unused(4)
                                             .field(&P::stock)
                                             .field(&P::shelf_life)
                                             .field(&P::initial_stock)
                                             .fields_of(stock_and_shipments())
                                             .fields_of(year_sales())
                                             .fields_of(client_and_customer_sales())
                                             .fields_of(lateness_and_demand())
                                             .field(&P::mto_red_time)
                                             .field(&P::safety_stock)
                                             .fields_of(today_and_promotion());
    return layout;
}

const StateLayout<P>& image_tail() {
    // The image stores supply_days_length but none of the supply_days values, whereas the saved
    // product writes the entries after the length. The second gap, between has_export_line and
    // forecast, falls where the saved product may have an export line; here the flag is plain data
    // and nothing optional follows it.
    static const StateLayout<P> layout = StateLayout<P>()
                                             .fields_of(promotion_and_series())
                                             .unused(4)
                                             .field(&P::supply_days_length)
                                             .field(&P::export_started)
                                             .field(&P::has_export_line)
                                             .unused(4)
                                             .field(&P::forecast)
                                             .field(&P::plan)
                                             .field(&P::guided_box_y);
    return layout;
}

using N = MrkNewProduct;

// The fields of the new product itself, written after its whole image. The spare members are
// listed too, since leaving one out would shift each field behind it.
const StateLayout<N>& new_product_tail() {
    static const StateLayout<N> layout = StateLayout<N>()
                                             .field(&N::launch_date)
                                             .field(&N::family)
                                             .field(&N::intro_cost)
                                             .field(&N::launch_pending)
                                             .field(&N::spare_block_a)
                                             .field(&N::launched)
                                             .field(&N::spare_block_b)
                                             .field(&N::slot)
                                             .field(&N::spare_a)
                                             .field(&N::spare_b)
                                             .field(&N::annual_sales)
                                             .field(&N::decided);
    return layout;
}

using K = MrkContract;

// prev_end_date is the one contract field tied to a version, and it sits in the middle of the
// record. That is why write_contract and read_contract take the version as a parameter, while the
// product, new-product and campaign readers use kCurrentStateVersion.
const StateLayout<K>& contract_head() {
    static const StateLayout<K> layout = StateLayout<K>()
                                             .field(&K::id)
                                             .field(&K::status)
                                             .field(&K::offer_date)
                                             .field(&K::start_date)
                                             .field(&K::decision_date)
                                             .field(&K::prev_end_date, kPrevEndVersion)
                                             .field(&K::end_date);
    return layout;
}

// Comes after the contract lines and the delivery dates, both of variable length, which is why the
// contract needs two layouts around them.
const StateLayout<K>& contract_tail() {
    static const StateLayout<K> layout = StateLayout<K>()
                                             .field(&K::next_to_load)
                                             .field(&K::next_to_draw)
                                             .field(&K::dates_built)
                                             .field(&K::reserved_a)
                                             .field(&K::renewed)
                                             .field(&K::reserved_b)
                                             .field(&K::planned_units)
                                             .field(&K::offered)
                                             .field(&K::ended)
                                             .field(&K::decided)
                                             .field(&K::draw_lead_days)
                                             .field(&K::drawn_count);
    return layout;
}

using C = MrkCampaign;

// Covers the scalars only; base_rates is a grid and goes through put_grid and get_grid right after
// this layout.
const StateLayout<C>& campaign_head() {
    static const StateLayout<C> layout =
        StateLayout<C>().field(&C::active).field(&C::months_left).field(&C::level).field(&C::total_cost);
    return layout;
}

// Writes a count and then that many lots; an empty list is just a zero. The count is a signed
// 16-bit value, so the format holds at most 32767 lots. write_product produces the same form for a
// product's own lots, and read_lots reads both.
void write_lots(ByteWriter& out, const std::vector<MrkLot>& lots) {
    out.put_i16(static_cast<int16_t>(lots.size()));
    for (const MrkLot& lot : lots) lot_layout().encode(lot, out);
}

// A false return has two meanings. If a read fails, problem is left as the caller set it; if the
// data was read but makes no sense, problem names what was wrong. The other readers that take a
// problem argument keep to the same rule.
bool read_lots(ByteReader& in, std::vector<MrkLot>& lots, const char*& problem) {
    int16_t n = 0;
    if (!in.get_i16(n)) return false;
    if (n < 0) {
        problem = "a negative lot count";
        return false;
    }
    // Replaces whatever the caller's vector held, so old lots cannot mix with loaded ones. With a
    // count of 3 the loop below decodes into three default lots; with 0 the vector ends up empty
    // and the function returns true.
    lots.assign(static_cast<size_t>(n), MrkLot{});
    for (MrkLot& lot : lots)
        if (!lot_layout().decode(lot, in, kCurrentStateVersion)) return false;
    return true;
}

}  // namespace

// The record has no counted list and no version-tagged field, so one encode or decode call handles
// a whole open order.
const StateLayout<MrkOpenOrder>& open_order_layout() {
    using O = MrkOpenOrder;
    static const StateLayout<O> layout = StateLayout<O>()
                                             .field(&O::ordered)
                                             .field(&O::ship_from)
                                             .field(&O::due_date)
                                             .field(&O::family)
                                             .field(&O::product)
                                             .field(&O::units)
                                             .field(&O::order_price)
                                             .field(&O::lead_time)
                                             .field(&O::days_late);
    return layout;
}

// The single definition of a lot in the file, used for a product's inventory list and for an
// export line's lots, in both directions. A change here alters both lists.
const StateLayout<MrkLot>& lot_layout() {
    static const StateLayout<MrkLot> layout = StateLayout<MrkLot>().field(&MrkLot::units).field(&MrkLot::received);
    return layout;
}

// write_contract repeats this layout line_count times, directly after that count. The version is
// passed through to it although none of its fields carries a version tag at present.
const StateLayout<MrkContractLine>& contract_line_layout() {
    using L = MrkContractLine;
    static const StateLayout<L> layout = StateLayout<L>()
                                             .field(&L::family)
                                             .field(&L::product)
                                             .field(&L::quantity)
                                             .field(&L::line_price)
                                             .field(&L::discount)
                                             .field(&L::planned)
                                             .field(&L::blanket_min)
                                             .field(&L::blanket_max)
                                             .field(&L::drawn);
    return layout;
}

const StateLayout<MrkLoadedDelivery>& loaded_delivery_layout() {
    using D = MrkLoadedDelivery;
    using Line = MrkLoadedDelivery::Line;
    // The lines are a nested record with a layout of their own, built inside this one. line_count
    // is written as an ordinary field ahead of them and is not handed to the record call.
    static const StateLayout<D> layout =
        StateLayout<D>()
            .field(&D::due_date)
            .field(&D::customer)
            .field(&D::contract)
            .field(&D::days_late)
            .field(&D::line_count)
            .record(&D::lines, StateLayout<Line>().field(&Line::family).field(&Line::product).field(&Line::units))
            .field(&D::delivery_date);
    return layout;
}

// A flat record with ratio_history at its end; as in the other layouts, the position of a field is
// its only identification in the file.
const StateLayout<MrkCustomer>& customer_layout() {
    using U = MrkCustomer;
    static const StateLayout<U> layout = StateLayout<U>()
                                             .field(&U::dissatisfaction)
                                             .field(&U::last_ratio)
                                             .field(&U::month_delivered_value)
                                             .field(&U::month_late_value)
                                             .field(&U::last_month_late_value)
                                             .field(&U::ratio_history);
    return layout;
}

// Settings and running counters share one flat run without version tags. A new field cannot simply
// be inserted, because each value after it would then be read from the wrong place.
const StateLayout<DepartmentValues>& department_layout() {
    using D = DepartmentValues;
    static const StateLayout<D> layout = StateLayout<D>()
                                             .field(&D::link_mode)
                                             .field(&D::initial_link_mode)
                                             .field(&D::scenario_link_mode)
                                             .field(&D::hold_kind)
                                             .field(&D::sales_total)
                                             .field(&D::month_sales)
                                             .field(&D::last_month_sales)
                                             .field(&D::late_cost)
                                             .field(&D::spare_setting)
                                             .field(&D::max_late_days)
                                             .field(&D::show_stock_state)
                                             .field(&D::smoothing)
                                             .field(&D::fixed_horizon)
                                             .field(&D::plan_flag_a)
                                             .field(&D::contract_replan)
                                             .field(&D::plan_by_qlt)
                                             .field(&D::contract_id_counter)
                                             .field(&D::day_in_month)
                                             .field(&D::day_counter)
                                             .field(&D::month_counter)
                                             .field(&D::month_days);
    return layout;
}

// Each field here carries a version tag, and fields with the same tag stand next to each other:
// one under kTablesVersion, three under kLostUnitsVersion, two under kContractDaysVersion and one
// under kTodaySalesVersion. Keep a new field in a group of its own tag rather than giving it an
// existing one.
const StateLayout<ProductTables>& tables_layout() {
    using T = ProductTables;
    static const StateLayout<T> layout = StateLayout<T>()
                                             .field(&T::month_material_cost, kTablesVersion)
                                             .field(&T::month_lost_units, kLostUnitsVersion)
                                             .field(&T::fixed_demand, kLostUnitsVersion)
                                             .field(&T::fixed_demand_carry, kLostUnitsVersion)
                                             .field(&T::planned_contract_days, kContractDaysVersion)
                                             .field(&T::mto_shipping, kContractDaysVersion)
                                             .field(&T::today_sales_value, kTodaySalesVersion);
    return layout;
}

// Writes the product in one fixed sequence: head, lots, middle, promotion table, series, optional
// export line, plans, supply days. read_product repeats the sequence step by step, so the two
// functions must be changed together.
void write_product(ByteWriter& out, const MrkProduct& p) {
    product_head().encode(p, out);
    // A product without a list is written as having zero lots. read_product creates a list in
    // either case, so a null list comes back as an empty one.
    const int16_t lots = p.inventory_list ? p.inventory_list->count() : int16_t{0};
    out.put_i16(lots);
    // Same form as write_lots, written out here because the lots sit in a MrkLotList reached
    // through Get and not in a vector.
    for (int16_t i = 0; i < lots; ++i) lot_layout().encode(*p.inventory_list->Get(i), out);
    product_middle().encode(p, out);
    put_grid(out, p.promotion_table);
    product_series().encode(p, out);
    // The block is written for the value 1 exactly, and read_product makes the same test on the
    // flag it has just decoded. With any other value the plans follow the series directly.
    if (p.has_export_line == 1) {
        // A product marked exported always has its line; a missing one writes as never started.
        static const MrkExportLine none{};
        // The flag is already in the stream as 1 at this point, so a line must follow it. Skipping
        // the block for a null export_line would make read_product take the plans for export
        // fields.
        const MrkExportLine& line = p.export_line ? *p.export_line : none;
        out.put_i16(line.has_lot_list);
        // The flag is written as it stands, but the lots follow only when it is 1. For other
        // values a line's lots are not saved.
        if (line.has_lot_list == 1) write_lots(out, line.lots);
        export_layout().encode(line, out);
    }
    product_plans().encode(p, out);
    out.put_i16(p.supply_days_length);
    // The saved length decides how many entries are written, not the size of the vector. With a
    // length of 5 and 3 stored days, the three values are followed by two zeros; days beyond the
    // length are left out. The reader can thus rely on finding as many entries as the length says.
    for (int16_t i = 0; i < p.supply_days_length; ++i)
        out.put_i16(static_cast<size_t>(i) < p.supply_days.size() ? p.supply_days[static_cast<size_t>(i)] : int16_t{0});
}

// Fills a product that already exists: members missing from the layouts keep their values, and
// export_line must have been set up beforehand if the file has one. Fields are stored as they are
// read, so after a false return p is a mixture of old and new state and should not be used.
bool read_product(ByteReader& in, MrkProduct& p, const char*& problem) {
    const std::string_view v = kCurrentStateVersion;
    if (!product_head().decode(p, in, v)) return false;
    // The lots go into a local vector first, so a broken list is noticed before the product's
    // present inventory list is replaced.
    std::vector<MrkLot> lots;
    if (!read_lots(in, lots, problem)) return false;
    // The reset drops the previous list, so the loaded lots replace the old ones instead of being
    // added to them.
    p.inventory_list.reset(heap_new<MrkLotList>(int16_t{5}, int16_t{1}, int32_t{1}, "inventory_list"));
    if (!p.inventory_list) {
        problem = "room for a lot list";
        return false;
    }
    // Append takes a pointer, so each lot is copied into a heap object of its own. Lots are
    // appended in file order.
    for (const MrkLot& lot : lots) p.inventory_list->Append(new MrkLot(lot));
    // The || operators evaluate left to right and stop at the first failure, which keeps the reads
    // in file order. has_export_line can be tested below only because product_series has been
    // decoded by then.
    if (!product_middle().decode(p, in, v) || !get_grid(in, p.promotion_table) || !product_series().decode(p, in, v))
        return false;
    if (p.has_export_line == 1) {
        // The reader does not create an export line. If the file has one and the product does not,
        // loading stops here, since there is no object to decode the line into.
        if (!p.export_line) {
            problem = "an export line the scenario does not define";
            return false;
        }
        MrkExportLine& line = *p.export_line;
        if (!in.get_i16(line.has_lot_list)) return false;
        // Cleared before the flag is tested, so that a line saved without a lot list does not keep
        // the lots it had before loading.
        line.lots.clear();
        if (line.has_lot_list == 1 && !read_lots(in, line.lots, problem)) return false;
        if (!export_layout().decode(line, in, v)) return false;
    }
    // The plans come after the optional export line, and the supply-days length must be read last,
    // right before its entries.
    if (!product_plans().decode(p, in, v) || !in.get_i16(p.supply_days_length)) return false;
    // Checked before the cast to size_t below, which would turn a negative length such as -1 into
    // an enormous size.
    if (p.supply_days_length < 0) {
        problem = "a negative supply-days length";
        return false;
    }
    // Sizes the vector to the loaded length, so after a successful read supply_days.size() and
    // supply_days_length agree. A length of 0 leaves it empty.
    p.supply_days.assign(static_cast<size_t>(p.supply_days_length), 0);
    for (int16_t& units : p.supply_days)
        if (!in.get_i16(units)) return false;
    return true;
}

// The version goes to every layout of the contract, because contract_head contains a field that
// depends on it. Reader and writer must be given the same version, or the bytes after that field
// no longer line up.
void write_contract(ByteWriter& out, const MrkContract& k, std::string_view version) {
    contract_head().encode(k, out, version);
    out.put_i16(k.line_count);
    // Only the first line_count entries are written; later entries of k.lines are not saved.
    for (int16_t l = 0; l < k.line_count; ++l) contract_line_layout().encode(k.lines[l], out, version);
    out.put_i16(k.delivery_count);
    // As with a product's supply days, the count rules and not the vector. With a delivery_count
    // of 4 and two stored dates, two default SimTime values fill the remaining places.
    for (int16_t d = 0; d < k.delivery_count; ++d)
        out.put_date(static_cast<size_t>(d) < k.delivery_dates.size() ? k.delivery_dates[static_cast<size_t>(d)]
                                                                       : SimTime{});
    contract_tail().encode(k, out, version);
}

// Reads in the order write_contract uses: head, counted lines, counted dates, tail. Each count is
// checked before it is used. The contract is changed as reading proceeds, so a false return can
// leave it partly loaded.
bool read_contract(ByteReader& in, MrkContract& k, std::string_view version, const char*& problem) {
    if (!contract_head().decode(k, in, version) || !in.get_i16(k.line_count)) return false;
    // The count is used as an index into k.lines below, so a larger value would write outside it.
    // Both limits are valid counts: 0 reads no lines, and MAX_CONTRACT_ITEMS_PER_CONTRACT is
    // accepted.
    if (k.line_count < 0 || k.line_count > MAX_CONTRACT_ITEMS_PER_CONTRACT) {
        problem = "a contract's line count";
        return false;
    }
    // Entries from line_count on are not reset and keep their earlier contents, so line_count has
    // to be respected by anyone reading k.lines.
    for (int16_t l = 0; l < k.line_count; ++l)
        if (!contract_line_layout().decode(k.lines[l], in, version)) return false;
    if (!in.get_i16(k.delivery_count)) return false;
    // Zero deliveries are valid; the upper limit matches the capacity reserved below.
    if (k.delivery_count < 0 || k.delivery_count > MAX_SUPPLY_LIST) {
        problem = "a contract's delivery count";
        return false;
    }
    k.delivery_dates.clear();
    // Reserves the full limit rather than delivery_count. As the count was checked against the
    // same limit, push_back in the loop does not reallocate.
    k.delivery_dates.reserve(MAX_SUPPLY_LIST);
    for (int16_t d = 0; d < k.delivery_count; ++d) {
        // Read into a local first, so a date that fails to read is not added to the list; the
        // dates before it stay.
        SimTime date;
        if (!in.get_date(date)) return false;
        k.delivery_dates.push_back(date);
    }
    return contract_tail().decode(k, in, version);
}

// The image is a product in a fixed form, with no counted lots, no optional export line and no
// supply-day entries, so write_product cannot be used for it. The promotion table again splits it
// into two layouts.
void write_new_product(ByteWriter& out, const MrkNewProduct& n) {
    image_head().encode(n.image, out);
    put_grid(out, n.image.promotion_table);
    image_tail().encode(n.image, out);
    new_product_tail().encode(n, out);
}

bool read_new_product(ByteReader& in, MrkNewProduct& n) {
    const std::string_view v = kCurrentStateVersion;
    // The && chain is the read order and stops at the first failure. No problem argument is
    // needed, because the record has no count or optional part to check and can fail only when a
    // read or decode does.
    return image_head().decode(n.image, in, v) && get_grid(in, n.image.promotion_table) &&
           image_tail().decode(n.image, in, v) && new_product_tail().decode(n, in, v);
}

// The scalars come first, then base_rates row after row. The grid's size is fixed by its type, so
// no count is written.
void write_campaign(ByteWriter& out, const MrkCampaign& c) {
    campaign_head().encode(c, out);
    put_grid(out, c.base_rates);
}

bool read_campaign(ByteReader& in, MrkCampaign& c) {
    // The grid is read only once the head has decoded. If base_rates fails part of the way, the
    // head fields and the earlier rates are already changed.
    return campaign_head().decode(c, in, kCurrentStateVersion) && get_grid(in, c.base_rates);
}

}  // namespace mrk_state
