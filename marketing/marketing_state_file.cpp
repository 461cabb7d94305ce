// The department's state file "%s.MRK": the state that changes while the run goes, over what
// the scenario gives again. It is written whole; it is read whole into fresh records, checked
// against the scenario, and only then put into the model, so a damaged file changes nothing.
// Fields that a session's version id does not hold keep what the scenario gave them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/bin_file.h"
#include "core/trace.h"
#include "marketing/marketing_model.h"
#include "core/scaling.h"
#include "marketing/marketing_state_records.h"

using namespace mrk_state;

namespace {

// Everything the file holds, as the model would have it.
struct MarketingImage {
    std::vector<MrkOpenOrder> open_orders;
    // The file's count for each family. It may exceed the scenario's, because an accepted new
    // product takes a further slot, so checks on product indexes go by this count and not by the
    // model's.
    int16_t product_count[MAX_FAMILYS] = {};
    MrkProduct products[MAX_FAMILYS][MAX_PRODUCTS];
    std::vector<MrkCustomer> customers;  // the scenario's, with the file's figures and contracts
    std::vector<MrkLoadedDelivery> loaded_deliveries;
    int16_t new_product_count = 0;
    MrkNewProduct new_products[MAX_NEW_PRODUCTS];
    DepartmentValues values;
    int16_t exp_reserve_mode = 0;
    std::vector<MrkOpenOrder> exp_open_orders, exp_transport_orders;
    // Filled from the model before reading starts, so an item that the file's version lacks goes
    // back into the model unchanged.
    ProductTables tables;
    // Stays false when the file ends before the campaigns; commit then leaves the model's
    // campaigns alone instead of overwriting them with these default records.
    bool campaigns_read = false;
    MrkCampaign campaigns[MAX_CAMPAIGNS];
    bool daily_sales_read = false;
    DailySalesSeries daily_sales;
};

// Lays a family-by-product grid out row by row: family f, product p lands at f * MAX_PRODUCTS + p.
// The two limits multiplied must not exceed 16, the size of the flat array. Unused slots are
// copied too, so the layout does not depend on how many products exist.
template <class T, class Grid>
void flatten(const Grid& grid, T (&flat)[16]) {
    for (int f = 0; f < MAX_FAMILYS; ++f)
        for (int p = 0; p < MAX_PRODUCTS; ++p) flat[f * MAX_PRODUCTS + p] = grid[f][p];
}

// The inverse of flatten. The index formula must stay the same in both, or figures would move to
// another product on loading.
template <class T, class Grid>
void unflatten(const T (&flat)[16], Grid& grid) {
    for (int f = 0; f < MAX_FAMILYS; ++f)
        for (int p = 0; p < MAX_PRODUCTS; ++p) grid[f][p] = flat[f * MAX_PRODUCTS + p];
}

// Bounds each part of the date on its own: the day goes up to 31 whatever the month, and the year
// is not looked at.
bool valid_date(const SimTime& t) {
    // A date never set is all zeros.
    if (t == SimTime{}) return true;
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour >= 0 && t.hour <= 23 &&
           t.minute >= 0 && t.minute <= 59;
}

// The reading of one file: what went wrong first, if anything.
class Reader {
public:
    Reader(std::string_view bytes, std::string_view version) : m_in(bytes), m_version(version) {}

    bool ok() const { return m_problem.empty(); }
    const std::string& problem() const { return m_problem; }
    // Keeps the first reason, so a general message from an outer step cannot replace the precise
    // one. It returns false so that a caller can refuse and leave in one statement.
    bool refuse(const std::string& what) {
        if (m_problem.empty()) m_problem = what;
        return false;
    }
    bool ends_in(const char* what) { return refuse(std::string("the file ends in ") + what); }
    // Both limits are inclusive, and equal limits demand one exact value. A short file and a value
    // out of range give different messages: "the file ends in ..." for the first, the bare name
    // for the second.
    bool count(int16_t& n, const char* what, int16_t low, int16_t high) {
        if (!m_in.get_i16(n)) return ends_in(what);
        if (n < low || n > high) return refuse(what);
        return true;
    }
    template <class R>
    bool block(const StateLayout<R>& layout, R& r, const char* what) {
        return layout.decode(r, m_in, m_version) || ends_in(what);
    }
    // The count is checked before it sizes the list, so a negative number never reaches the cast
    // to size_t. A count of zero leaves an empty list and succeeds.
    bool orders(std::vector<MrkOpenOrder>& list, const char* what, int16_t most) {
        int16_t n = 0;
        if (!count(n, what, 0, most)) return false;
        list.assign(static_cast<size_t>(n), MrkOpenOrder{});
        for (MrkOpenOrder& o : list)
            if (!block(open_order_layout(), o, what)) return false;
        return true;
    }
    bool version_at_least(const char* id) const { return state_version_at_least(m_version, id); }
    ByteReader& in() { return m_in; }
    const std::string& version() const { return m_version; }

private:
    ByteReader m_in;
    std::string m_version;
    std::string m_problem;
};

}  // namespace

// ---- writing

void MarketingModel::save_state(BinFile& file, std::string_view version) const {
    // Everything is gathered in memory and handed to the file in a single write at the end. The
    // sections carry no tags, so their order and their conditions must match read_image step by
    // step; a field added here needs its counterpart there.
    ByteWriter out;
    // 1. Open orders.
    out.put_i16(open_orders.count());
    for (int16_t i = 0; i < open_orders.count(); ++i) open_order_layout().encode(*open_orders.Get(i), out, version);
    // 2. Families and their products.
    for (int16_t f = 0; f < family_count; ++f) {
        // The count goes first because the reader needs it to know how many product records
        // follow, and to notice products beyond the scenario's.
        out.put_i16(families[f].product_count);
        for (int16_t p = 0; p < families[f].product_count; ++p) write_product(out, families[f].products[p]);
    }
    // 3. Customers' figures.
    for (int16_t c = 0; c < customer_count; ++c) customer_layout().encode(customers[c], out, version);
    // 4. Contracts offered or running.
    int16_t contracts = 0;
    // The reader needs the number before the records, so the contracts are counted in a pass of
    // their own. Its status test must agree with the one in the writing loop below, or the
    // sections after it would be read from the wrong place.
    for (int16_t c = 0; c < customer_count; ++c)
        for (int16_t k = 0; k < customers[c].contract_count; ++k)
            if (customers[c].contracts[k].status != 0) ++contracts;
    out.put_i16(contracts);
    for (int16_t c = 0; c < customer_count; ++c) {
        for (int16_t k = 0; k < customers[c].contract_count; ++k) {
            if (customers[c].contracts[k].status == 0) continue;
            // Contracts with status 0 are skipped, so each record names its customer and contract.
            // A customer whose three contracts have status 0, 2 and 1 gets records for indexes 1
            // and 2; on loading, contract 0 stays as the scenario has it.
            out.put_i16(c);
            out.put_i16(k);
            write_contract(out, customers[c].contracts[k], version);
        }
    }
    // 5. Contract deliveries loaded for shipping.
    out.put_i16(static_cast<int16_t>(loaded_deliveries.size()));
    for (const MrkLoadedDelivery& d : loaded_deliveries) loaded_delivery_layout().encode(d, out, version);
    // 6. New products: always four records.
    out.put_i16(new_product_count);
    // The whole array is written whatever new_product_count says, which keeps this section the
    // same number of records; read_image likewise reads the full array.
    for (const MrkNewProduct& n : new_products) write_new_product(out, n);
    // 7. Department values.
    DepartmentValues v;
    v.link_mode = link_mode;
    v.initial_link_mode = initial_link_mode;
    v.scenario_link_mode = scenario_link_mode;
    v.hold_kind = hold_kind;
    v.sales_total = sales_total;
    v.month_sales = month_sales;
    v.last_month_sales = last_month_sales;
    v.late_cost = late_cost;
    v.spare_setting = spare_setting;
    v.max_late_days = max_late_days;
    v.show_stock_state = show_stock_state;
    // Written to fill its place in the layout; commit does not take it back into the model.
    v.smoothing = smoothing;
    v.fixed_horizon = fixed_horizon;
    v.plan_flag_a = plan_flag_a;
    v.contract_replan = contract_replan;
    v.plan_by_qlt = plan_by_qlt;
    v.contract_id_counter = contract_id_counter;
    v.day_in_month = day_in_month;
    v.day_counter = day_counter;
    v.month_counter = month_counter;
    for (int i = 0; i < 31; ++i) v.month_days[i] = month_days[i];
    department_layout().encode(v, out, version);
    // 8. The export market, when some product has a line.
    bool exported = false;
    // Without any export line the section is a single 0, and neither the reserve mode nor the two
    // order lists are written. Loading such a file sets the mode to 0 and empties both lists.
    for (int16_t f = 0; f < family_count; ++f)
        for (int16_t p = 0; p < families[f].product_count; ++p)
            if (families[f].products[p].has_export_line) exported = true;
    out.put_i16(exported ? 1 : 0);
    if (exported) {
        out.put_i16(exp_reserve_mode);
        out.put_i16(static_cast<int16_t>(exp_open_orders.size()));
        for (const MrkOpenOrder& o : exp_open_orders) open_order_layout().encode(o, out, version);
        out.put_i16(static_cast<int16_t>(exp_transport_orders.size()));
        for (const MrkOpenOrder& o : exp_transport_orders) open_order_layout().encode(o, out, version);
    }
    // 9 to 12. The per-product tables.
    ProductTables t;
    flatten(month_material_cost, t.month_material_cost);
    flatten(month_lost_units, t.month_lost_units);
    flatten(fixed_demand, t.fixed_demand);
    flatten(fixed_demand_carry, t.fixed_demand_carry);
    t.planned_contract_days = planned_contract_days;
    t.mto_shipping = mto_shipping;
    flatten(today_sales_value, t.today_sales_value);
    tables_layout().encode(t, out, version);
    // 13. The daily-sales chart.
    if (state_version_at_least(version, kSalesChartVersion)) write_sales_series(out, daily_sales);
    // The running campaigns, so that a resumed campaign still ends and is still charged.
    out.put_i16(campaign_count);
    // This section has no version test: the reader recognises it by bytes still being left after
    // the chart. It therefore has to stay last, and anything written after it would be refused as
    // surplus.
    for (int16_t c = 0; c < campaign_count; ++c) write_campaign(out, campaigns[c]);
    file.WriteBytes(out);
}

// ---- reading

namespace {

bool read_image(Reader& r, MarketingModel& model, MarketingImage& image) {
    // The record readers can name a bad value through problem. When they fail and leave it null,
    // the failure is reported as the file ending inside that record.
    const char* problem = nullptr;
    const auto failed = [&](const char* what) { return problem ? r.refuse(problem) : r.ends_in(what); };
    // 1.
    if (!r.orders(image.open_orders, "the open-order count", INT16_MAX)) return false;
    // 2.
    for (int16_t f = 0; f < model.family_count; ++f) {
        int16_t& count = image.product_count[f];
        // The scenario's own count is the lower limit, as a run can add products but not lose
        // them. With 3 in the scenario a count of 2 is refused, while 3 up to MAX_PRODUCTS goes on
        // to check_image, which looks for the new product behind each extra slot.
        if (!r.count(count, "a family's product count", model.families[f].product_count, MAX_PRODUCTS)) return false;
        for (int16_t p = 0; p < count; ++p) {
            MrkProduct& product = image.products[f][p];
            // A product's export line starts as the scenario defined it; the file adds its state.
            if (p < model.families[f].product_count) product.export_line = model.families[f].products[p].export_line;
            if (!read_product(r.in(), product, problem)) return failed("a product");
        }
    }
    // 3.
    image.customers.assign(model.customers, model.customers + model.customer_count);
    // Each record is decoded over a copy of the scenario's customer, so what the layout does not
    // touch survives, including contracts for which the file has no record.
    for (MrkCustomer& c : image.customers)
        if (!r.block(customer_layout(), c, "a customer")) return false;
    // 4.
    int16_t contracts = 0;
    if (!r.count(contracts, "the contract count", 0, INT16_MAX)) return false;
    for (int16_t i = 0; i < contracts; ++i) {
        int16_t c = 0, k = 0;
        if (!r.in().get_i16(c) || !r.in().get_i16(k)) return r.ends_in("a contract");
        // Both indexes come straight from the file and are used as subscripts just below, so they
        // must be checked first, the customer before the contract because the second limit belongs
        // to that customer.
        if (c < 0 || c >= model.customer_count) return r.refuse("a contract's customer index");
        if (k < 0 || k >= image.customers[static_cast<size_t>(c)].contract_count)
            return r.refuse("a contract's index");
        MrkContract& contract = image.customers[static_cast<size_t>(c)].contracts[k];
        if (!read_contract(r.in(), contract, r.version(), problem)) return failed("a contract");
    }
    // 5.
    int16_t loaded = 0;
    if (!r.count(loaded, "the loaded-delivery count", 0, MAX_LOADED_CONTRACTS)) return false;
    image.loaded_deliveries.assign(static_cast<size_t>(loaded), MrkLoadedDelivery{});
    for (MrkLoadedDelivery& d : image.loaded_deliveries)
        if (!r.block(loaded_delivery_layout(), d, "a loaded delivery")) return false;
    // 6.
    if (!r.count(image.new_product_count, "the new-product count", model.new_product_count, model.new_product_count))
        return false;
    // Reads every record, not just the first new_product_count, because save_state writes the full
    // array. Stopping at the count would leave the department values to be read from leftover
    // records.
    for (MrkNewProduct& n : image.new_products)
        if (!read_new_product(r.in(), n)) return r.ends_in("a new product");
    // 7.
    if (!r.block(department_layout(), image.values, "the department values")) return false;
    // 8.
    int16_t exported = 0;
    // Only 0 and 1 are accepted, since the flag decides whether the mode and the two lists follow.
    // On 0 they keep their empty defaults.
    if (!r.count(exported, "the export flag", 0, 1)) return false;
    if (exported == 1) {
        if (!r.in().get_i16(image.exp_reserve_mode)) return r.ends_in("the export reserve mode");
        if (!r.orders(image.exp_open_orders, "the export order count", EXP_MAX_OPEN_ORDERS)) return false;
        if (!r.orders(image.exp_transport_orders, "the transport order count", EXP_MAX_TRANSPORT_ORDERS))
            return false;
    }
    // 9 to 12.
    if (!r.block(tables_layout(), image.tables, "the product tables")) return false;
    // 13.
    if (r.version_at_least(kSalesChartVersion)) {
        std::string problem_13;
        if (!read_sales_series(r.in(), image.daily_sales, problem_13)) return r.refuse(problem_13);
        image.daily_sales_read = true;
    }
    // The campaigns, in files that hold them.
    if (r.in().remaining() > 0) {
        int16_t n = 0;
        // The count must equal the scenario's exactly, because records are matched to the model's
        // campaigns by position alone.
        if (!r.count(n, "the campaign count", model.campaign_count, model.campaign_count)) return false;
        for (int16_t c = 0; c < n; ++c) {
            // Starts from the scenario's campaign, so whatever read_campaign does not set keeps
            // its scenario value.
            image.campaigns[c] = model.campaigns[c];
            if (!read_campaign(r.in(), image.campaigns[c])) return r.ends_in("a campaign");
        }
        image.campaigns_read = true;
    }
    // Surplus bytes mean that the file and this reading order disagree somewhere, so values
    // already read may be misplaced too.
    if (r.in().remaining() > 0) return r.refuse("bytes after the last field");
    return true;
}

// Goes by the image's product counts, so an order for an accepted new product passes: with 3
// products in the scenario and 4 in the file, index 3 is valid. The family test must come first,
// because it guards the subscript.
bool names_product(const MarketingImage& image, int16_t family_count, int16_t family, int16_t product) {
    return family >= 0 && family < family_count && product >= 0 && product < image.product_count[family];
}

bool orders_valid(Reader& r, const MarketingImage& image, int16_t family_count, const std::vector<MrkOpenOrder>& list,
                  const char* what) {
    for (const MrkOpenOrder& o : list) {
        if (!names_product(image, family_count, o.family, o.product)) return r.refuse(std::string(what) + "'s product");
        if (!valid_date(o.ordered) || !valid_date(o.ship_from) || !valid_date(o.due_date))
            return r.refuse(std::string(what) + "'s date");
    }
    return true;
}

bool lots_valid(const std::vector<MrkLot>& lots) {
    for (const MrkLot& lot : lots)
        if (!valid_date(lot.received)) return false;
    return true;
}

// The image's counts, indexes and dates checked against the scenario.
bool check_image(Reader& r, const MarketingModel& model, const MarketingImage& image) {
    const int16_t families = model.family_count;
    if (!orders_valid(r, image, families, image.open_orders, "an open order")) return false;
    for (int16_t f = 0; f < families; ++f) {
        for (int16_t p = 0; p < image.product_count[f]; ++p) {
            const MrkProduct& product = image.products[f][p];
            // With 3 products in the scenario and 4 in the file, slot 3 needs a new product whose
            // family is f and whose slot is 3. Without one, nothing would supply the fields that
            // the product record leaves out.
            if (p >= model.families[f].product_count) {
                // A slot beyond the scenario's is a new product of the family that was accepted.
                bool held = false;
                for (int16_t n = 0; n < image.new_product_count; ++n)
                    if (image.new_products[n].family == f && image.new_products[n].slot == p) held = true;
                if (!held) return r.refuse("a family's product count");
            }
            std::vector<MrkLot> lots;
            // Copies the lots into a vector so that the stock list and the export line's lots go
            // through the same check.
            for (int16_t i = 0; i < product.inventory_list->count(); ++i) lots.push_back(*product.inventory_list->Get(i));
            if (!lots_valid(lots)) return r.refuse("a lot's date");
            // The export line is dereferenced only when the product says it has one.
            if (product.has_export_line == 1) {
                const MrkExportLine& line = *product.export_line;
                if (!lots_valid(line.lots)) return r.refuse("an export lot's date");
                if (!valid_date(line.opening_date) || !valid_date(line.start_date))
                    return r.refuse("an export line's date");
            }
        }
    }
    for (const MrkCustomer& customer : image.customers) {
        for (int16_t k = 0; k < customer.contract_count; ++k) {
            const MrkContract& c = customer.contracts[k];
            for (const SimTime* d : {&c.offer_date, &c.start_date, &c.decision_date, &c.prev_end_date, &c.end_date})
                if (!valid_date(*d)) return r.refuse("a contract's date");
            // Covers the whole array and not just the first delivery_count dates; entries never
            // set are all zeros and pass.
            for (const SimTime& d : c.delivery_dates)
                if (!valid_date(d)) return r.refuse("a contract's delivery date");
            // The product is held to the array size and not to the family's count, so a line may
            // name a slot that the family has not filled yet.
            for (int16_t l = 0; l < c.line_count; ++l)
                if (c.lines[l].family < 0 || c.lines[l].family >= families || c.lines[l].product < 0 ||
                    c.lines[l].product >= MAX_PRODUCTS)
                    return r.refuse("a contract line's product");
            // The offer prices a line within 16 bits, and the billing multiplies by its units.
            for (int16_t l = 0; l < c.line_count; ++l)
                if (c.lines[l].line_price < INT16_MIN || c.lines[l].line_price > INT16_MAX)
                    return r.refuse("a contract line's price");
            // A position equal to delivery_count is allowed and means that no delivery is left:
            // with 3 deliveries, 0 to 2 point at one and 3 lies past the last.
            if (c.next_to_load < 0 || c.next_to_load > c.delivery_count || c.next_to_draw < 0 ||
                c.next_to_draw > c.delivery_count)
                return r.refuse("a contract's next delivery");
            if (c.drawn_count < 0 || c.drawn_count > MAX_BLANKET_SHIPMENTS) return r.refuse("a contract's drawn count");
        }
    }
    for (const MrkLoadedDelivery& d : image.loaded_deliveries) {
        if (d.customer < 0 || d.customer >= model.customer_count || d.contract < 0 ||
            d.contract >= image.customers[static_cast<size_t>(d.customer)].contract_count)
            return r.refuse("a loaded delivery's contract");
        // Must come before the loop over the lines, which trusts this count as its limit.
        if (d.line_count < 0 || d.line_count > MAX_CONTRACT_ITEMS_PER_CONTRACT)
            return r.refuse("a loaded delivery's line count");
        for (int16_t l = 0; l < d.line_count; ++l)
            if (!names_product(image, families, d.lines[l].family, d.lines[l].product))
                return r.refuse("a loaded delivery's product");
        if (!valid_date(d.due_date) || !valid_date(d.delivery_date)) return r.refuse("a loaded delivery's date");
    }
    for (int16_t n = 0; n < image.new_product_count; ++n) {
        const MrkNewProduct& np = image.new_products[n];
        if (np.family < 0 || np.family >= families) return r.refuse("a new product's family");
        // A proposal without a place in its family carries the marker value instead of a slot, so
        // the marker is let through before the range is tested.
        if (np.slot != NEW_PRODUCT_NOT_PLACED && (np.slot < 0 || np.slot >= MAX_PRODUCTS))
            return r.refuse("a new product's slot");
        if (!valid_date(np.launch_date)) return r.refuse("a new product's launch date");
    }
    for (const SimTime& d : image.values.month_days)
        if (!valid_date(d)) return r.refuse("a day of the month's list");
    if (!orders_valid(r, image, families, image.exp_open_orders, "an export order")) return false;
    if (!orders_valid(r, image, families, image.exp_transport_orders, "a transport order")) return false;
    return true;
}

// Runs only after read_checked has accepted the image, and refuses nothing itself, so the model is
// not left half loaded by a bad value. It moves much of the image's content out, so the image must
// not be used afterwards.
void commit(MarketingImage& image, MarketingModel& m) {
    m.open_orders.RemoveAll();
    for (const MrkOpenOrder& o : image.open_orders) m.open_orders.Append(new MrkOpenOrder(o));
    for (int16_t f = 0; f < m.family_count; ++f) {
        MrkFamily& family = m.families[f];
        // Divides slots with a scenario product to take fields from, from those of accepted new
        // products. The latter get the same fields later, in restore_new_product_slots.
        const int16_t scenario_count = family.product_count;
        for (int16_t p = 0; p < image.product_count[f]; ++p) {
            MrkProduct& loaded = image.products[f][p];
            if (p < scenario_count) {
                // What the product record leaves out stays the scenario's.
                const MrkProduct& was = family.products[p];
                // was refers to the very slot that the move below overwrites, so these fields have
                // to be copied first.
                loaded.box_x = was.box_x;
                loaded.box_y = was.box_y;
                loaded.ref_qlt = was.ref_qlt;
                loaded.ref_price = was.ref_price;
                loaded.ref_order_rate = was.ref_order_rate;
                loaded.shelf_life = was.shelf_life;
                loaded.initial_stock = was.initial_stock;
                loaded.guided_box_y = was.guided_box_y;
            }
            family.products[p] = std::move(loaded);
        }
        family.product_count = image.product_count[f];
    }
    for (size_t c = 0; c < image.customers.size(); ++c) m.customers[c] = std::move(image.customers[c]);
    m.loaded_deliveries = std::move(image.loaded_deliveries);
    m.new_product_count = image.new_product_count;
    for (int16_t n = 0; n < image.new_product_count; ++n) {
        const MrkNewProduct& from = image.new_products[n];
        // Copied field by field, because the rest of the proposal, including the product image
        // that restore_new_product_slots reads, stays the scenario's.
        MrkNewProduct& to = m.new_products[n];
        to.family = from.family;
        to.slot = from.slot;
        to.launch_pending = from.launch_pending;
        to.launched = from.launched;
        to.decided = from.decided;
        // The chosen launch date, or a pending product would launch on its proposal date.
        to.launch_date = from.launch_date;
    }
    const DepartmentValues& v = image.values;
    m.link_mode = v.link_mode;
    m.initial_link_mode = v.initial_link_mode;
    m.scenario_link_mode = v.scenario_link_mode;
    m.hold_kind = v.hold_kind;
    m.sales_total = v.sales_total;
    m.month_sales = v.month_sales;
    m.last_month_sales = v.last_month_sales;
    m.late_cost = v.late_cost;
    m.spare_setting = v.spare_setting;
    m.max_late_days = v.max_late_days;
    m.show_stock_state = v.show_stock_state;
    // The smoothing constant stays the scenario's.
    m.fixed_horizon = v.fixed_horizon;
    m.plan_flag_a = v.plan_flag_a;
    m.contract_replan = v.contract_replan;
    m.plan_by_qlt = v.plan_by_qlt;
    m.contract_id_counter = v.contract_id_counter;
    m.day_in_month = v.day_in_month;
    m.day_counter = v.day_counter;
    m.month_counter = v.month_counter;
    for (int i = 0; i < 31; ++i) m.month_days[i] = v.month_days[i];
    m.exp_reserve_mode = image.exp_reserve_mode;
    m.exp_open_orders = std::move(image.exp_open_orders);
    m.exp_transport_orders = std::move(image.exp_transport_orders);
    const ProductTables& t = image.tables;
    unflatten(t.month_material_cost, m.month_material_cost);
    unflatten(t.month_lost_units, m.month_lost_units);
    unflatten(t.fixed_demand, m.fixed_demand);
    unflatten(t.fixed_demand_carry, m.fixed_demand_carry);
    m.planned_contract_days = t.planned_contract_days;
    m.mto_shipping = t.mto_shipping;
    unflatten(t.today_sales_value, m.today_sales_value);
    // Without this test a file that ends before the campaigns would replace the scenario's with
    // blank records.
    if (image.campaigns_read)
        for (int16_t c = 0; c < m.campaign_count; ++c) m.campaigns[c] = image.campaigns[c];
    if (image.daily_sales_read) m.daily_sales = std::move(image.daily_sales);
}

}  // namespace

namespace {

// The whole file read and checked against the model into the image; false with the file
// failed and the reason on standard error.
bool read_checked(BinFile& file, std::string_view version, MarketingModel& m, MarketingImage& image) {
    const int64_t length = file.Length();
    // A length of zero or less gives an empty buffer; casting a negative length directly would ask
    // for an enormous one.
    std::string bytes(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (!file.Read(bytes.data(), bytes.size())) {
        trace("Marketing state file (.MRK): cannot be read\n");
        return file.Fail();
    }
    const std::string held = effective_state_version(version);
    // Layouts and version tests during reading go by the effective version, not by the id passed
    // in.
    Reader reader(bytes, held);
    // The scenario's tables stand for the items an older file does not hold.
    flatten(m.month_material_cost, image.tables.month_material_cost);
    flatten(m.month_lost_units, image.tables.month_lost_units);
    flatten(m.fixed_demand, image.tables.fixed_demand);
    flatten(m.fixed_demand_carry, image.tables.fixed_demand_carry);
    image.tables.planned_contract_days = m.planned_contract_days;
    image.tables.mto_shipping = m.mto_shipping;
    flatten(m.today_sales_value, image.tables.today_sales_value);
    // The order matters: check_image loops over counts and uses subscripts that read_image has
    // already bounded, so it may run only when reading succeeded.
    if (!read_image(reader, m, image) || !check_image(reader, m, image)) {
        trace("Marketing state file (.MRK) refused: %s\n", reader.problem().c_str());
        return file.Fail(reader.problem());
    }
    return true;
}

}  // namespace

bool MarketingModel::check_state(BinFile& file, std::string_view version) {
    // The image holds complete product and campaign arrays, so it lives on the heap and not on the
    // stack. It is dropped on return: this call applies the same tests as load_state but never
    // commits.
    auto image = std::make_unique<MarketingImage>();
    return read_checked(file, version, *this, *image);
}

void MarketingModel::load_state(BinFile& file, std::string_view version) {
    auto image = std::make_unique<MarketingImage>();
    // Nothing is returned to the caller; a failure is recorded on the file, and the model keeps
    // its previous state.
    if (!read_checked(file, version, *this, *image)) return;
    commit(*image, *this);
    on_links_changed();
    // Needs the slots and product counts that commit has just set, so it cannot run earlier.
    restore_new_product_slots();
}

void MarketingModel::restore_new_product_slots() {
    for (int16_t n = 0; n < new_product_count; ++n) {
        const MrkNewProduct& np = new_products[n];
        // Skips proposals that have no slot, and families outside the model.
        if (np.slot < 0 || np.family < 0 || np.family >= family_count) continue;
        MrkFamily& family = families[np.family];
        // A slot at or beyond the count holds no product in use, so there is nothing to restore.
        if (np.slot >= family.product_count) continue;
        MrkProduct& p = family.products[np.slot];
        // Supplies what the state file's product record leaves out and what commit can copy only
        // for scenario products; here the source is the proposal's own image.
        p.ref_qlt = np.image.ref_qlt;
        p.ref_price = np.image.ref_price;
        p.ref_order_rate = np.image.ref_order_rate;
        p.shelf_life = np.image.shelf_life;
        p.initial_stock = np.image.initial_stock;
        if (np.slot == 0) {
            p.box_x = np.image.box_x;
            p.box_y = np.image.box_y;
        } else {
            const MrkProduct& previous = family.products[np.slot - 1];
            // Places the box to the right of the previous product's, on the same height. At a
            // scale of one to one, a previous box_x of 200 gives 200 + 120 + 30 = 350. The
            // previous product's box must already be in place, which matters when two new products
            // sit side by side in one family.
            p.box_x = static_cast<int16_t>(previous.box_x + scale_x(120) + scale_x(30));
            p.box_y = previous.box_y;
        }
    }
}
