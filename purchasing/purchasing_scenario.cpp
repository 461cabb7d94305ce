// The two scenario sections: material families with their materials, then the suppliers with
// their price lists and packages; and each material's default supplier.
#include <string>

#include "core/fatal.h"
#include "core/format_text.h"
#include "core/params.h"
#include "core/scaling.h"
#include "purchasing/purchasing_model.h"
#include "purchasing/scenario_refusal.h"

namespace {

// In both sections topic 1, record 1 opens with the count of entries, and the entry of index i is
// described by topic i + 2: family 0 is topic 2, family 1 is topic 3. Record 1 of such a topic is
// the entry's head, and the records of its parts start at 2.
constexpr const char* kMaterialsSection = "PURCHASING";
constexpr const char* kSuppliersSection = "PURCHASING_SUPPLIERS";
constexpr int16_t kPackageConstant = 25;
// 29 characters, which leaves one of the 30 bytes for the NUL.
constexpr size_t kLongestSupplierName = kSupplierNameBytes - 1;

// A record with where it came from, so that a value can be refused naming its place.
struct SectionRecord {
    const char* section;
    int16_t topic;
    int16_t record;
    std::string text;

    // Fetches the record's text once; the getters below then parse single items out of that stored
    // text, numbered from 1.
    SectionRecord(const char* section_name, std::string_view body, int16_t t, int16_t r)
        : section(section_name), topic(t), record(r) {
        get_record(t, r, body, text);
    }
    // Numbers that do not fit the fields they go to stop loading with the reader's report.
    int32_t number(int16_t item) const { return get_item_long(item, text); }
    int16_t short_number(int16_t item) const { return get_item_as<int16_t>(item, text); }
    // Read as 32 bits with 0 as the lower bound, so that checked_count compares the whole number
    // with its limit.
    int32_t count(int16_t item) const { return get_item_count(item, text, 0, INT32_MAX); }
    float real(int16_t item) const { return get_item_float(item, text); }
    char letter(int16_t item) const { return get_item_char(item, text); }
    std::string words(int16_t item) const {
        std::string out;
        get_item(item, text, out);
        return out;
    }
    // Does not return, so the checks that call it need no return or else after them.
    [[noreturn]] void refuse(int16_t item, const char* reason) const {
        refuse_scenario_item(section, topic, record, item, reason);
    }
};

// check_limit is handed the index of the last entry, not the count: against a limit of 4, a count
// of 4 passes 3 and a count of 5 passes 4. An empty list passes -1.
int16_t checked_count(const SectionRecord& r, int16_t item, int16_t limit, const char* limit_name) {
    const int32_t n = r.count(item);  // checked against the limit before it is narrowed
    check_limit(n - 1, limit, limit_name);
    return static_cast<int16_t>(n);
}

// Items `family_item` and the one after it name a material the first section loaded.
void read_material_reference(const SectionRecord& r, int16_t family_item, const PurchasingModel& model,
                             int16_t& family, int16_t& material) {
    family = r.short_number(family_item);
    material = r.short_number(static_cast<int16_t>(family_item + 1));
    // The family is tested before the material is looked up, so a bad family is reported at its
    // own item and not as a missing material.
    if (family < 0 || family >= model.family_count) r.refuse(family_item, "no material family of that index");
    if (!model.material_at(family, material)) r.refuse(static_cast<int16_t>(family_item + 1), "no material of that index");
}

// The items of a material record are 1 the letter, 2 and 3 the box position, 4 the stock, 5 to 7
// the levels, 8 the default supplier, 9 to 14 the red-line history and 15 to 26 the monthly
// consumption.
void load_material(Material& m, const SectionRecord& r, int16_t family, int16_t index) {
    m = Material{};
    m.letter = r.letter(1);
    // Built from zero-based indexes: family 2, material 3 gives 2300. The state file's reader
    // compares this id, so a change here makes it refuse files saved earlier.
    m.id = static_cast<int16_t>(family * 1000 + index * 100);
    m.box_x = static_cast<int16_t>(scale_x(r.short_number(2)));
    m.box_y = static_cast<int16_t>(scale_y(r.short_number(3)));
    // The same item as box_y, put through the other scale for the guided layout.
    m.box_y_guided = static_cast<int16_t>(scale_y_guided(r.short_number(3)));
    m.stock = r.short_number(4);
    // The scenario gives a single stock figure, so the opening stock and both year starts begin
    // equal to it.
    m.initial_stock = m.stock_at_year_start = m.stock_at_last_year_start = m.stock;
    m.max_level = r.short_number(5);
    m.order_level = r.short_number(6);
    m.red_line_level = r.short_number(7);
    // Not checked here, because the suppliers are loaded after the materials;
    // apply_default_suppliers tests it once they are known.
    m.current_supplier = r.short_number(8);
    for (int16_t k = 0; k < 6; ++k) m.red_line_history[k] = r.real(static_cast<int16_t>(9 + k));
    for (int16_t k = 0; k < 12; ++k)
        m.monthly_consumption[k] = r.real(static_cast<int16_t>(15 + k));
    // Item 26 is the latest month, so last month's consumption is that same figure as a whole
    // number within 16 bits.
    m.consumption_last_month = static_cast<int16_t>(item_float_to_int(m.monthly_consumption[11], 26, INT16_MIN, INT16_MAX));
}

// Reads package `package` of the supplier from its head record on; gives the record after its
// last item.
int16_t load_package(SupplierPackage& p, std::string_view body, int16_t topic, int16_t head_record,
                     const PurchasingModel& model) {
    SectionRecord head(kSuppliersSection, body, topic, head_record);
    p = SupplierPackage{};
    p.day = head.short_number(1);
    // The scenario counts from 1 and the enum from 0: code 1 becomes PACKAGE_WEEKLY (0) and code 2
    // PACKAGE_MONTHLY (1).
    int16_t code = head.short_number(2);
    if (code != 1 && code != 2) head.refuse(2, "a package ships weekly (1) or monthly (2)");
    p.frequency = code == 1 ? PACKAGE_WEEKLY : PACKAGE_MONTHLY;
    // Only a weekly package has its day held to the weekday range; a monthly one keeps whatever
    // number the record gives.
    if (p.frequency == PACKAGE_WEEKLY && (p.day < 1 || p.day > 7))
        head.refuse(1, "a weekly package ships on weekday 1 (Sunday) to 7 (Saturday)");
    p.minimum_total = head.short_number(3);
    p.item_count = checked_count(head, 4, kMaxPackageItems, "MAX_PACKAGE_ITEMS_PER_PACKAGE");
    int16_t record = static_cast<int16_t>(head_record + 1);
    // With the head in record 6 and three items, the items are records 7 to 9 and the result is
    // 10, where the supplier's next package begins. A package without items gives 7.
    for (int16_t k = 0; k < p.item_count; ++k, ++record) {
        SectionRecord r(kSuppliersSection, body, topic, record);
        PackageItem& item = p.items[k];
        read_material_reference(r, 1, model, item.family, item.material);
        item.price = r.short_number(3);
    }
    return record;
}

}  // namespace

// The order matters: price and package items are checked against the materials already loaded, and
// the default suppliers need both materials and suppliers in place.
void PurchasingModel::LoadData(const ParametersFile& file) {
    std::string body;
    int32_t length = 0;
    read_section(file, kMaterialsSection, body, length, 1);
    load_purchasing(body);
    read_section(file, kSuppliersSection, body, length, 1);
    load_purchasing_suppliers(body);
    apply_default_suppliers();
}

void PurchasingModel::load_purchasing(std::string_view body) {
    family_count = checked_count(SectionRecord(kMaterialsSection, body, 1, 1), 1, kMaxMaterialFamilies, "MAX_RM_FAMILYS");
    for (int16_t f = 0; f < family_count; ++f) {
        const int16_t topic = static_cast<int16_t>(f + 2);
        SectionRecord head(kMaterialsSection, body, topic, 1);
        MaterialFamily& family = families[f];
        // Cleared first, so that a second load leaves no materials of an earlier scenario behind.
        family = MaterialFamily{};
        family.letter = head.letter(1);
        family.colour = head.short_number(2);
        family.material_count = checked_count(head, 3, kMaxMaterials, "MAX_MATERIALS");
        for (int16_t m = 0; m < family.material_count; ++m)
            load_material(family.materials[m], SectionRecord(kMaterialsSection, body, topic, static_cast<int16_t>(m + 2)),
                          f, m);
    }
    reset_department_tables();
    update_red_line_status();
}

void PurchasingModel::load_purchasing_suppliers(std::string_view body) {
    const int16_t n = checked_count(SectionRecord(kSuppliersSection, body, 1, 1), 1, kMaxSuppliers, "MAX_SUPPLIERS");
    suppliers.assign(n > 0 ? static_cast<size_t>(n) : 0, SupplierInfo{});
    // Runs on across suppliers: if the first has two packages they get ids 1 and 2, and the next
    // supplier's first package gets 3.
    int16_t next_package_id = 1;
    for (int16_t i = 0; i < n; ++i) {
        const int16_t topic = static_cast<int16_t>(i + 2);
        SectionRecord head(kSuppliersSection, body, topic, 1);
        SupplierInfo& s = suppliers[static_cast<size_t>(i)];
        // Longer names are cut without a report, since the state file has a fixed field for them.
        s.name = head.words(1).substr(0, kLongestSupplierName);
        s.qlt = head.short_number(2);
        s.lead_time = head.short_number(3);
        s.shipping_cost = head.short_number(4);
        s.price_item_count = checked_count(head, 5, kMaxPriceItems, "MAX_RM_ITEMS");
        s.package_count = checked_count(head, 6, kMaxPackages, "MAX_PACKAGES_PER_SUPPLIER");
        head.number(7);  // present in every head, whatever it holds
        s.constant = kPackageConstant;
        s.number = static_cast<int16_t>(i + 1);
        for (int16_t j = 0; j < s.price_item_count; ++j) {
            SectionRecord r(kSuppliersSection, body, topic, static_cast<int16_t>(j + 2));
            PriceItem& item = s.price_items[j];
            read_material_reference(r, 1, *this, item.family, item.material);
            item.price = r.short_number(3);
        }
        // Price items fill records 2 onwards, so with four of them (records 2 to 5) the first
        // package head is record 6. Each load_package call then says where the next head is.
        int16_t record = static_cast<int16_t>(s.price_item_count + 2);
        for (int16_t k = 0; k < s.package_count; ++k) {
            record = load_package(s.packages[k], body, topic, record, *this);
            s.packages[k].id = next_package_id++;
        }
    }
}

// Unlike refresh_material_supplier_data, this is strict: a default supplier that does not exist,
// or does not sell the material, stops the loading.
void PurchasingModel::apply_default_suppliers() {
    const int16_t supplier_count = static_cast<int16_t>(suppliers.size());
    for (int16_t f = 0; f < family_count; ++f) {
        MaterialFamily& family = families[f];
        for (int16_t m = 0; m < family.material_count; ++m) {
            Material& material = family.materials[m];
            if (material.current_supplier < 0 || material.current_supplier >= supplier_count)
                refuse_scenario_item(kMaterialsSection, static_cast<int16_t>(f + 2), static_cast<int16_t>(m + 2), 8,
                                     "no supplier of that index");
            const SupplierInfo& s = suppliers[static_cast<size_t>(material.current_supplier)];
            material.actual_lead_time = s.lead_time;
            material.qlt = s.qlt;
            material.average_unit_cost = 0.0f;
            if (!supplier_supplies_material(material.current_supplier, f, m))
                fatal_error(format_text("No default supplier for: %c%c", family.letter, material.letter).c_str());
            // The one place here that sets list_price. Later supplier changes move only price, so
            // the list price stays as the yardstick for the cost index.
            material.list_price = material.price = supplier_price(material.current_supplier, f, m);
            // Until something is bought, the stock is valued at the default supplier's price.
            material.average_unit_cost = static_cast<float>(material.price);
        }
    }
}

// Run after current_supplier has changed, to bring the copied lead times and price into line with
// it. It reports nothing: a material whose supplier index is out of range is skipped whole.
void PurchasingModel::refresh_material_supplier_data() {
    for (int16_t f = 0; f < family_count; ++f) {
        MaterialFamily& family = families[f];
        for (int16_t m = 0; m < family.material_count; ++m) {
            Material& material = family.materials[m];
            if (material.current_supplier < 0 || material.current_supplier >= static_cast<int16_t>(suppliers.size()))
                continue;
            const SupplierInfo& s = suppliers[static_cast<size_t>(material.current_supplier)];
            material.actual_lead_time = s.lead_time;
            material.qlt = s.qlt;
            // If the supplier does not sell the material, the lead times have already changed but
            // the price stays what it was.
            if (supplier_supplies_material(material.current_supplier, f, m))
                material.price = supplier_price(material.current_supplier, f, m);
        }
    }
}
