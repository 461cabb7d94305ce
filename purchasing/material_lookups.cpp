// How the other departments and the dialogs name materials and their suppliers' prices.
#include "core/fatal.h"
#include "purchasing/purchasing_model.h"

namespace {

// Shared search behind supplier_supplies_material and supplier_price. The result points into the
// suppliers vector, so it must not be kept across a change to that vector.
const PriceItem* find_price_item(const std::vector<SupplierInfo>& suppliers, int16_t supplier, int16_t family,
                                 int16_t material) {
    if (supplier < 0 || supplier >= static_cast<int16_t>(suppliers.size())) return nullptr;
    const SupplierInfo& s = suppliers[static_cast<size_t>(supplier)];
    for (int16_t j = 0; j < s.price_item_count && j < kMaxPriceItems; ++j)
        if (s.price_items[j].family == family && s.price_items[j].material == material) return &s.price_items[j];
    return nullptr;
}

}  // namespace

Material* PurchasingModel::material_at(int16_t family, int16_t material) {
    // Both the live count and the array size are checked, so callers may pass unchecked indices
    // and need only test for null.
    if (family < 0 || family >= family_count || family >= kMaxMaterialFamilies) return nullptr;
    MaterialFamily& f = families[family];
    if (material < 0 || material >= f.material_count || material >= kMaxMaterials) return nullptr;
    return &f.materials[material];
}

const Material* PurchasingModel::material_at(int16_t family, int16_t material) const {
    return const_cast<PurchasingModel*>(this)->material_at(family, material);
}

int16_t PurchasingModel::material_count() const {
    int16_t n = 0;
    for (int16_t f = 0; f < family_count; ++f) n = static_cast<int16_t>(n + families[f].material_count);
    return n;
}

// Splits a two-letter code into indices. A known family letter with an unknown material letter
// leaves family set and material at -1, so callers must test both.
void PurchasingModel::find_material(std::string_view code, int16_t& family, int16_t& material) const {
    family = -1;
    material = -1;
    if (code.size() < 2) return;
    // Of families sharing a letter the last wins, while among materials the first does.
    for (int16_t f = 0; f < family_count; ++f)
        if (families[f].letter == code[0]) family = f;
    if (family < 0) return;
    const MaterialFamily& found = families[family];
    for (int16_t m = 0; m < found.material_count; ++m) {
        if (found.materials[m].letter == code[1]) {
            material = m;
            return;
        }
    }
}

// Follows the same family-by-family order as material_codes. With families of 3 and 4 materials,
// ordinal 5 passes the first family as 5 - 3 = 2 and yields family 1, material 2. Out of range,
// the outputs keep the caller's values.
void PurchasingModel::material_at_ordinal(int16_t n, int16_t& family, int16_t& material) const {
    if (n < 0) return;
    for (int16_t f = 0; f < family_count; ++f) {
        if (n < families[f].material_count) {
            family = f;
            material = n;
            return;
        }
        n = static_cast<int16_t>(n - families[f].material_count);
    }
}

std::vector<std::string> PurchasingModel::material_codes() const {
    std::vector<std::string> codes;
    for (int16_t f = 0; f < family_count; ++f)
        for (int16_t m = 0; m < families[f].material_count; ++m)
            codes.push_back(std::string{families[f].letter, families[f].materials[m].letter});
    return codes;
}

int16_t PurchasingModel::supplier_supplies_material(int16_t supplier, int16_t family, int16_t material) const {
    return find_price_item(suppliers, supplier, family, material) ? 1 : 0;
}

// A missing price item ends in fatal_error, so check with supplier_supplies_material first where
// the pairing is not certain.
int16_t PurchasingModel::supplier_price(int16_t supplier, int16_t family, int16_t material) const {
    const PriceItem* item = find_price_item(suppliers, supplier, family, material);
    if (!item) fatal_error("invalid supplier price");
    return item->price;
}
