// The department's state file "%s.PRC": the changing state over the scenario's master data.
// It is written whole; it is read whole into an image of the state, checked against the
// scenario, and only then put into the model, so a damaged file changes nothing. Fields that a
// session's version id does not hold keep what the scenario gave them.
#include <string>
#include <vector>

#include "core/bin_file.h"
#include "core/state_codec.h"
#include "core/trace.h"
#include "purchasing/purchasing_model.h"
#include "purchasing/purchasing_record_bytes.h"

namespace {

// Ids that added fields after the oldest one read.
constexpr char kMrpVersion[] = "QX_1018";  // the first id that is not the base version
constexpr char kIssuedVersion[] = "QX_1021";
constexpr char kMinimumVersion[] = "QX_1027";
constexpr char kUnsuppliedTodayVersion[] = "QX_1028";

// 3 families of 4 materials, 12 places. It sets the size of the tables in the file, so changing
// either limit changes the file's format.
constexpr int kPlaces = kMaxMaterialFamilies * kMaxMaterials;

// Blocks 6 to 8: on order, the shipping costs, the colour mode and the month's working days.
struct DayState {
    // One number per place, family-major, as flatten lays them out.
    int16_t on_order[kPlaces] = {};
    int32_t shipping_cost_total = 0;
    int32_t shipping_cost_this_year = 0;
    int32_t shipping_cost_last_year = 0;
    int16_t colour_mode = 0;
    int16_t shipping_cost_this_month = 0;
    int16_t shipping_cost_last_month = 0;
    // The reader accepts 0 to 31, where 31 is one past the last entry of day_list.
    int16_t day_index = 0;
    SimTime day_list[kDaysInDailyArrays] = {};
};

// Blocks 9 to 12 after the requirement list.
struct MrpState {
    int16_t days_before_qlt = 0;
    int16_t according_to_qlt = 0;
    int16_t safety_stock[kPlaces] = {};
    int16_t mrp_red_flag[kPlaces] = {};
    int16_t red_line_time[kPlaces] = {};
    int32_t unsupplied_this_month[kPlaces] = {};
    int32_t unsupplied_last_month[kPlaces] = {};
    int32_t unsupplied_this_year[kPlaces] = {};
    int32_t unsupplied_last_year[kPlaces] = {};
    int16_t issued_since_build[kPlaces] = {};
    int16_t mrp_period = 0;
    int16_t minimum_to_order = 0;
    int32_t unsupplied_today[kPlaces] = {};
};

// Apart from MrpState because the requirement list, whose length varies, lies between the two in
// the file.
struct PolicyState {
    int16_t policy = 0;
};

// The order of the fields is their order in the file, so moving one shifts all that follow. None
// carries a version id, as the oldest files hold this block too. The layout is built on the first
// call and shared by reading and writing.
const StateLayout<DayState>& day_layout() {
    using D = DayState;
    static const StateLayout<D> layout = StateLayout<D>()
                                             .field(&D::on_order)
                                             .field(&D::shipping_cost_total)
                                             .field(&D::shipping_cost_this_year)
                                             .field(&D::shipping_cost_last_year)
                                             .field(&D::colour_mode)
                                             .field(&D::shipping_cost_this_month)
                                             .field(&D::shipping_cost_last_month)
                                             .field(&D::day_index)
                                             .field(&D::day_list);
    return layout;
}

const StateLayout<PolicyState>& policy_layout() {
    static const StateLayout<PolicyState> layout = StateLayout<PolicyState>().field(&PolicyState::policy, kMrpVersion);
    return layout;
}

// Each field names the first version that holds it, and the ids rise down the list. Reading an
// older session therefore stops short of the newer fields at the end, which keep the values the
// image had. A new field belongs at the end with an id of its own.
const StateLayout<MrpState>& mrp_layout() {
    using M = MrpState;
    static const StateLayout<M> layout = StateLayout<M>()
                                             .field(&M::days_before_qlt, kMrpVersion)
                                             .field(&M::according_to_qlt, kMrpVersion)
                                             .field(&M::safety_stock, kMrpVersion)
                                             .field(&M::mrp_red_flag, kMrpVersion)
                                             .field(&M::red_line_time, kMrpVersion)
                                             .field(&M::unsupplied_this_month, kMrpVersion)
                                             .field(&M::unsupplied_last_month, kMrpVersion)
                                             .field(&M::unsupplied_this_year, kMrpVersion)
                                             .field(&M::unsupplied_last_year, kMrpVersion)
                                             .field(&M::issued_since_build, kIssuedVersion)
                                             .field(&M::mrp_period, kIssuedVersion)
                                             .field(&M::minimum_to_order, kMinimumVersion)
                                             .field(&M::unsupplied_today, kUnsuppliedTodayVersion);
    return layout;
}

// 3 x 4 tables lie family-major in the file, all twelve places whatever the families hold.
template <class T>
void flatten(const MaterialTable<T>& table, T (&flat)[kPlaces]) {
    // Family 1, material 2 goes to place 1 x 4 + 2 = 6.
    for (int f = 0; f < kMaxMaterialFamilies; ++f)
        for (int m = 0; m < kMaxMaterials; ++m) flat[f * kMaxMaterials + m] = table[f][m];
}

// The exact inverse of flatten; the index formula must be the same in both, or saved figures would
// come back under other materials.
template <class T>
void unflatten(const T (&flat)[kPlaces], MaterialTable<T>& table) {
    for (int f = 0; f < kMaxMaterialFamilies; ++f)
        for (int m = 0; m < kMaxMaterials; ++m) table[f][m] = flat[f * kMaxMaterials + m];
}

// Everything the file holds, as the model would have it.
struct PurchasingImage {
    // The file holds no count for these. Their number comes from image_of, which is why an image
    // is made from the model before it is read into.
    std::vector<Material> materials;  // display order
    std::vector<PurchaseOrder> orders;
    std::vector<SupplierInfo> suppliers;
    std::vector<PackageContract> contracts;
    std::vector<LoadedShipment> loaded_shipments;
    DayState day;
    PolicyState policy;
    std::vector<MRPRequirement> requirements;
    MrpState mrp;
};

// Serves both directions. save_state writes the image out; check_state and load_state use it as
// the starting point of a read, so that fields absent from an older file hold the model's present
// values.
PurchasingImage image_of(const PurchasingModel& model) {
    PurchasingImage image;
    model.for_each_material([&](int16_t, int16_t, const Material& m) { image.materials.push_back(m); });
    image.orders = model.orders;
    image.suppliers = model.suppliers;
    image.contracts = model.contracts;
    image.loaded_shipments = model.loaded_shipments;
    flatten(model.on_order, image.day.on_order);
    image.day.shipping_cost_total = model.shipping_cost_total;
    image.day.shipping_cost_this_year = model.shipping_cost_this_year;
    image.day.shipping_cost_last_year = model.shipping_cost_last_year;
    image.day.colour_mode = model.colour_mode;
    image.day.shipping_cost_this_month = model.shipping_cost_this_month;
    image.day.shipping_cost_last_month = model.shipping_cost_last_month;
    image.day.day_index = model.day_index;
    for (int i = 0; i < kDaysInDailyArrays; ++i) image.day.day_list[i] = model.day_list[i];
    image.policy.policy = model.policy;
    // Copies the requirements themselves and not the list's pointers, so the image does not depend
    // on the model's list.
    for (int16_t i = 0; i < model.requirements.count(); ++i) image.requirements.push_back(*model.requirements.Get(i));
    MrpState& t = image.mrp;
    t.days_before_qlt = model.days_before_qlt;
    t.according_to_qlt = model.according_to_qlt;
    flatten(model.safety_stock, t.safety_stock);
    flatten(model.mrp_red_flag, t.mrp_red_flag);
    flatten(model.red_line_time, t.red_line_time);
    flatten(model.unsupplied_this_month, t.unsupplied_this_month);
    flatten(model.unsupplied_last_month, t.unsupplied_last_month);
    flatten(model.unsupplied_this_year, t.unsupplied_this_year);
    flatten(model.unsupplied_last_year, t.unsupplied_last_year);
    flatten(model.issued_since_build, t.issued_since_build);
    t.mrp_period = model.mrp_period;
    t.minimum_to_order = model.minimum_to_order;
    flatten(model.unsupplied_today, t.unsupplied_today);
    return image;
}

// Run only on an image that passed read_checked, as it tests nothing itself. The vectors are moved
// out, so the image is spent afterwards.
void commit(PurchasingImage& image, PurchasingModel& model) {
    size_t next = 0;
    model.for_each_material([&](int16_t, int16_t, Material& m) {
        // The image was filled by the same for_each_material order, so counting visits pairs each
        // material with its record.
        Material loaded = image.materials[next++];
        // The boxes stay where this screen puts them.
        loaded.box_x = m.box_x;
        loaded.box_y = m.box_y;
        loaded.box_y_guided = m.box_y_guided;
        m = loaded;
    });
    model.orders = std::move(image.orders);
    model.suppliers = std::move(image.suppliers);
    model.contracts = std::move(image.contracts);
    model.loaded_shipments = std::move(image.loaded_shipments);
    unflatten(image.day.on_order, model.on_order);
    model.shipping_cost_total = image.day.shipping_cost_total;
    model.shipping_cost_this_year = image.day.shipping_cost_this_year;
    model.shipping_cost_last_year = image.day.shipping_cost_last_year;
    model.colour_mode = image.day.colour_mode;
    model.shipping_cost_this_month = image.day.shipping_cost_this_month;
    model.shipping_cost_last_month = image.day.shipping_cost_last_month;
    model.day_index = image.day.day_index;
    for (int i = 0; i < kDaysInDailyArrays; ++i) model.day_list[i] = image.day.day_list[i];
    model.policy = image.policy.policy;
    // The old requirements go first; appending alone would add the file's list to the one already
    // there.
    model.requirements.RemoveAll();
    for (const MRPRequirement& r : image.requirements) model.requirements.Append(new MRPRequirement(r));
    const MrpState& t = image.mrp;
    model.days_before_qlt = t.days_before_qlt;
    model.according_to_qlt = t.according_to_qlt;
    unflatten(t.safety_stock, model.safety_stock);
    unflatten(t.mrp_red_flag, model.mrp_red_flag);
    unflatten(t.red_line_time, model.red_line_time);
    unflatten(t.unsupplied_this_month, model.unsupplied_this_month);
    unflatten(t.unsupplied_last_month, model.unsupplied_last_month);
    unflatten(t.unsupplied_this_year, model.unsupplied_this_year);
    unflatten(t.unsupplied_last_year, model.unsupplied_last_year);
    unflatten(t.issued_since_build, model.issued_since_build);
    model.mrp_period = t.mrp_period;
    model.minimum_to_order = t.minimum_to_order;
    unflatten(t.unsupplied_today, model.unsupplied_today);
}

// The reading of one file: what went wrong first, if anything.
class StateReader {
public:
    StateReader(std::string_view bytes, std::string_view version) : m_in(bytes), m_version(version) {}

    bool ok() const { return m_problem.empty(); }
    const std::string& problem() const { return m_problem; }
    // Keeps the first reason and ignores later ones, since what follows a failure may only be its
    // result. It gives false so that a check can refuse and return in one statement.
    bool refuse(std::string what) {
        if (m_problem.empty()) m_problem = std::move(what);
        return false;
    }
    // Counts are signed 16-bit numbers. A negative one is refused here because the callers turn
    // the count into a vector size, where -1 would become an enormous number.
    bool count(int16_t& n, const char* what) {
        if (!m_in.get_i16(n)) return refuse(std::string("the file ends at ") + what);
        if (n < 0) return refuse(std::string("a negative ") + what);
        return true;
    }
    template <class Record>
    bool record(Record& r, const char* what) {
        return read_record(m_in, r) || refuse(std::string("the file ends in ") + what);
    }
    // Hands the session's version to the layout, which thereby knows which fields to expect in the
    // bytes.
    template <class Layout, class R>
    bool block(const Layout& layout, R& r, const char* what) {
        return layout.decode(r, m_in, m_version) || refuse(std::string("the file ends in ") + what);
    }
    // For read_contract, which has two ways to fail and so does not fit record().
    ByteReader& in() { return m_in; }
    const std::string& version() const { return m_version; }

private:
    ByteReader m_in;
    std::string m_version;
    std::string m_problem;
};

// Reads in exactly the order save_state writes. It checks only what it needs to go on reading and
// to match the scenario's master data; references between records wait for check_image, when
// everything is there. On failure the image is left half filled and must be dropped.
bool read_image(StateReader& r, const PurchasingModel& model, PurchasingImage& image) {
    for (Material& m : image.materials) {
        // Taken before the record overwrites them: the image still holds the model's letter and id
        // here, and a file made for other materials differs from them.
        const char letter = m.letter;
        const int16_t id = m.id;
        if (!r.record(m, "a material")) return false;
        if (m.letter != letter || m.id != id) return r.refuse("a material's letter or id");
    }
    int16_t n = 0;
    if (!r.count(n, "open-order count")) return false;
    // Replaces the orders that came with the image, so a count of 0 gives an empty list and not
    // the model's present orders.
    image.orders.assign(static_cast<size_t>(n), PurchaseOrder{});
    for (PurchaseOrder& o : image.orders)
        if (!r.record(o, "an open order")) return false;
    if (!r.count(n, "supplier count")) return false;
    // The image has as many suppliers as the model, so another count would put every later record
    // out of step.
    if (n != static_cast<int16_t>(model.suppliers.size())) return r.refuse("the supplier count");
    for (size_t i = 0; i < image.suppliers.size(); ++i) {
        SupplierInfo& s = image.suppliers[i];
        if (!r.record(s, "a supplier")) return false;
        const SupplierInfo& scenario = model.suppliers[i];
        if (s.price_item_count != scenario.price_item_count) return r.refuse("a supplier's price-item count");
        // Prices and the materials they belong to always come from the scenario; those in the file
        // are read only to get past them. All twelve places are copied, used or not.
        for (int16_t k = 0; k < kMaxPriceItems; ++k) s.price_items[k] = scenario.price_items[k];
    }
    if (!r.count(n, "contract count")) return false;
    image.contracts.assign(static_cast<size_t>(n), PackageContract{});
    for (PackageContract& c : image.contracts) {
        // Besides ending early, a contract may carry a date count outside its table, which gets
        // its own reason.
        switch (read_contract(r.in(), c)) {
        case ContractRead::kRead: break;
        case ContractRead::kShort: return r.refuse("the file ends in a contract");
        case ContractRead::kBadDateCount: return r.refuse("a contract's date count");
        }
    }
    if (!r.count(n, "loaded-shipment count")) return false;
    image.loaded_shipments.assign(static_cast<size_t>(n), LoadedShipment{});
    for (LoadedShipment& l : image.loaded_shipments)
        if (!r.record(l, "a loaded shipment")) return false;
    if (!r.block(day_layout(), image.day, "the day's tables")) return false;
    if (!r.block(policy_layout(), image.policy, "the policy")) return false;
    // Older files have neither the list nor its count. Reading a count there would take two bytes
    // that are not one; instead the image keeps the requirements it started with.
    if (state_version_at_least(r.version(), kMrpVersion)) {
        if (!r.count(n, "requirement count")) return false;
        image.requirements.assign(static_cast<size_t>(n), MRPRequirement{});
        for (MRPRequirement& q : image.requirements)
            if (!r.record(q, "a requirement")) return false;
    }
    return r.block(mrp_layout(), image.mrp, "the MRP tables");
}

bool names_material(const PurchasingModel& model, int16_t family, int16_t material) {
    return model.material_at(family, material) != nullptr;
}

// The count is tested before the loop, as the loop indexes the fixed table of 12 items with it.
bool package_fits(const PurchasingModel& model, const SupplierPackage& p) {
    if (p.item_count < 0 || p.item_count > kMaxPackageItems) return false;
    for (int16_t k = 0; k < p.item_count; ++k)
        if (!names_material(model, p.items[k].family, p.items[k].material)) return false;
    return true;
}

// The references of the image checked against the scenario's materials and suppliers.
bool check_image(StateReader& r, const PurchasingModel& model, const PurchasingImage& image) {
    const auto supplier_count = static_cast<int16_t>(image.suppliers.size());
    // True when the supplier exists and sells the material. The index is tested first, so the
    // model is never asked about a supplier outside the table. Asking the model is enough:
    // read_image has made the supplier count and price items of the image equal to the scenario's.
    const auto prices = [&](int16_t supplier, int16_t family, int16_t material) {
        return supplier >= 0 && supplier < supplier_count &&
               model.supplier_supplies_material(supplier, family, material) == 1;
    };
    size_t next = 0;
    // A return inside the lambda would end only one visit, so the result is gathered in a flag and
    // judged after the walk.
    bool materials_ok = true;
    model.for_each_material([&](int16_t f, int16_t m, const Material&) {
        if (!prices(image.materials[next++].current_supplier, f, m)) materials_ok = false;
    });
    if (!materials_ok) return r.refuse("a material's current supplier");
    // Units held, promised or on the floor are never below nothing; the store's arithmetic
    // takes them as they are.
    for (const Material& m : image.materials)
        if (m.stock < 0 || m.reserved_units < 0 || m.units_in_wip < 0) return r.refuse("a material's stock");
    for (const PurchaseOrder& o : image.orders) {
        if (o.quantity < 0) return r.refuse("an open order's quantity");
        if (!names_material(model, o.family, o.material)) return r.refuse("an open order's material");
        if (!prices(o.supplier, o.family, o.material)) return r.refuse("an open order's supplier");
    }
    for (const SupplierInfo& s : image.suppliers) {
        // Both counts are bounded because they tell how much of a fixed table is in use: 50 lead
        // times and 2 packages.
        if (s.lead_time_count < 0 || s.lead_time_count > kLeadTimeHistory) return r.refuse("a lead-time count");
        if (s.package_count < 0 || s.package_count > kMaxPackages) return r.refuse("a package count");
        for (int16_t k = 0; k < s.package_count; ++k)
            if (!package_fits(model, s.packages[k])) return r.refuse("a supplier's package items");
    }
    for (const PackageContract& c : image.contracts) {
        if (c.supplier < 0 || c.supplier >= supplier_count) return r.refuse("a contract's supplier");
        // Needs the supplier index checked just above, and package_count already bounded by the
        // loop over the suppliers.
        const SupplierInfo& s = image.suppliers[static_cast<size_t>(c.supplier)];
        if (c.package < 0 || c.package >= s.package_count) return r.refuse("a contract's package");
        if (!package_fits(model, c.contract_package)) return r.refuse("a contract's package items");
        // Equal to the number of dates is allowed and means that every shipment has been put on
        // order: with 52 dates the valid values are 0 to 52. A contract without dates can only
        // have 0.
        if (c.next_shipment < 0 || c.next_shipment > static_cast<int16_t>(c.dates.size()))
            return r.refuse("a contract's next shipment");
    }
    // Checked against the contracts of the image, not the model's, because the two are replaced
    // together.
    for (const LoadedShipment& l : image.loaded_shipments)
        if (l.contract < 0 || l.contract >= static_cast<int16_t>(image.contracts.size()))
            return r.refuse("a loaded shipment's contract");
    // 31 is let through as well as the indexes 0 to 30.
    if (image.day.day_index < 0 || image.day.day_index > kDaysInDailyArrays) return r.refuse("the day index");
    for (const MRPRequirement& q : image.requirements)
        if (!names_material(model, q.family, q.material)) return r.refuse("a requirement's material");
    return true;
}

}  // namespace

bool PurchasingModel::is_base_state_version() const {
    return effective_state_version(m_state_version) == kOldestStateVersion;
}

// The order of the blocks is the file format, and read_image must follow it step by step.
// Everything is written in the newest form, with the requirement list and all MRP fields, whatever
// version the session was loaded from.
void PurchasingModel::save_state(BinFile& file, std::string_view) {
    const PurchasingImage image = image_of(*this);
    ByteWriter out;
    for (const Material& m : image.materials) write_record(out, m);
    // Each list is preceded by its length in 16 bits, which limits it to 32767 entries.
    out.put_i16(static_cast<int16_t>(image.orders.size()));
    for (const PurchaseOrder& o : image.orders) write_record(out, o);
    out.put_i16(static_cast<int16_t>(image.suppliers.size()));
    for (const SupplierInfo& s : image.suppliers) write_record(out, s);
    out.put_i16(static_cast<int16_t>(image.contracts.size()));
    for (const PackageContract& c : image.contracts) write_contract(out, c);
    out.put_i16(static_cast<int16_t>(image.loaded_shipments.size()));
    for (const LoadedShipment& l : image.loaded_shipments) write_record(out, l);
    day_layout().encode(image.day, out);
    policy_layout().encode(image.policy, out);
    out.put_i16(static_cast<int16_t>(image.requirements.size()));
    for (const MRPRequirement& q : image.requirements) write_record(out, q);
    mrp_layout().encode(image.mrp, out);
    // All the bytes are gathered first and go to the file in one call.
    file.WriteBytes(out);
}

namespace {

// The whole file read and checked against the model into the image; false with the file
// failed and the reason on standard error.
bool read_checked(BinFile& file, std::string_view version, const PurchasingModel& model, PurchasingImage& image) {
    // The length decides the size of the buffer; 0 or a negative length gives an empty one.
    const int64_t length = file.Length();
    std::string bytes(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (!file.Read(bytes.data(), bytes.size())) {
        trace("Purchasing state file (.PRC): cannot be read\n");
        return file.Fail();
    }
    StateReader reader(bytes, version);
    // check_image runs only after a complete read, since it follows indexes from one part of the
    // image into another. Either one leaves its reason in the reader, for the trace and for the
    // file's failure.
    if (!read_image(reader, model, image) || !check_image(reader, model, image)) {
        trace("Purchasing state file (.PRC) refused: %s\n", reader.problem().c_str());
        return file.Fail(reader.problem());
    }
    return true;
}

}  // namespace

// A trial load: the same reading and checks as load_state, but the image is thrown away and the
// model stays as it is.
bool PurchasingModel::check_state(BinFile& file, std::string_view version) const {
    PurchasingImage image = image_of(*this);
    return read_checked(file, version, *this, image);
}

// When the file is refused the model keeps its whole state, including its version; the failure is
// left in the file for the caller to find.
void PurchasingModel::load_state(BinFile& file, std::string_view version) {
    PurchasingImage image = image_of(*this);
    if (!read_checked(file, version, *this, image)) return;
    commit(image, *this);
    // Set only after the commit, so that is_base_state_version speaks of the state actually in the
    // model.
    m_state_version = effective_state_version(version);
}
