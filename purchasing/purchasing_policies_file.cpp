// The department's part of the policies file: the policy fields, every material's levels and
// the two MRP tables, all 16-bit, in this order and without a header.
#include "purchasing/purchasing_model.h"

namespace {

// Both sizes are counted by hand from walk_policies: four policy fields give 8 bytes, three levels
// give 6 bytes per material. A field added to the walk must be added here too, or read_policies
// would check for too few bytes.
constexpr int32_t kPolicyFieldBytes = 4 * 2;
constexpr int32_t kLevelBytesPerMaterial = 3 * 2;
constexpr int32_t kMrpTableBytes = kMaxMaterialFamilies * kMaxMaterials * 2;

// One walk serves both directions, so the written and the read order can't drift apart. M is const
// when writing and mutable when reading.
template <class V, class M>
void walk_policies(V& v, M& model) {
    v(model.policy);
    v(model.according_to_qlt);
    v(model.days_before_qlt);
    v(model.minimum_to_order);
    for (int16_t f = 0; f < model.family_count; ++f) {
        auto& family = model.families[f];
        for (int16_t m = 0; m < family.material_count; ++m) {
            v(family.materials[m].max_level);
            v(family.materials[m].order_level);
            v(family.materials[m].red_line_level);
        }
    }
    for (auto& row : model.safety_stock)
        for (auto& value : row) v(value);
    for (auto& row : model.red_line_time)
        for (auto& value : row) v(value);
}

}  // namespace

int32_t PurchasingModel::policies_part_size() const {
    return kPolicyFieldBytes + kLevelBytesPerMaterial * material_count() + 2 * kMrpTableBytes;
}

void PurchasingModel::write_policies(ByteWriter& out) const {
    auto put = [&out](const int16_t& value) { out.put_i16(value); };
    walk_policies(put, *this);
}

bool PurchasingModel::read_policies(ByteReader& in) {
    // Checked before the first field is touched, so short input changes nothing; bytes beyond the
    // part stay unread.
    if (in.remaining() < static_cast<size_t>(policies_part_size())) return false;
    auto get = [&in](int16_t& value) { in.get_i16(value); };
    walk_policies(get, *this);
    return true;
}
