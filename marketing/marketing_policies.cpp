/*
 * Packs the department's policy settings into a flat run of 16-bit values and unpacks them again.
 * walk_product fixes one field order for both directions, because writer and reader pass it
 * different callables. No product count is stored: both sides derive it from the model, so the
 * bytes make sense only beside a model with the same product counts.
 */
#include "marketing/marketing_policies.h"

#include "core/byte_codec.h"
#include "marketing/marketing_model.h"

namespace {

constexpr size_t kHeadBytes = 3 * 2;
constexpr size_t kProductBytes = 7 * 2;

int32_t product_total(const MarketingModel& model) {
    int32_t total = 0;
    for (int16_t f = 0; f < model.family_count; ++f) total += model.families[f].product_count;
    return total;
}

template <class Product, class V>
void walk_product(Product& p, V& v) {
    v(p.qlt);
    v(p.price);
    v(p.max_level);
    v(p.order_level);
    v(p.red_level);
    v(p.safety_stock);
    v(p.mto_red_time);
}

}  // namespace

size_t marketing_policies_size(const MarketingModel& model) {
    return kHeadBytes + kProductBytes * static_cast<size_t>(product_total(model));
}

void write_marketing_policies(ByteWriter& out, const MarketingModel& model) {
    auto put = [&out](const int16_t& value) { out.put_i16(value); };
    put(model.link_mode);
    put(model.fixed_horizon);
    put(model.planned_contract_days);
    for (int16_t f = 0; f < model.family_count; ++f)
        for (int16_t p = 0; p < model.families[f].product_count; ++p) walk_product(model.families[f].products[p], put);
}

bool read_marketing_policies(ByteReader& in, const MarketingModel& model, MarketingPolicies& part) {
    // With this much on hand the reads below cannot run out, so their results go unchecked; two
    // products need 6 + 2 * 14 = 34 bytes.
    if (in.remaining() < marketing_policies_size(model)) return false;
    MarketingPolicies read;
    bool in_range = true;
    auto get = [&in, &in_range](int16_t& value) {
        in.get_i16(value);
        in_range = in_range && value >= 0;
    };
    in.get_i16(read.link_mode);
    get(read.fixed_horizon);
    get(read.planned_contract_days);
    read.products.resize(static_cast<size_t>(product_total(model)));
    for (MarketingPolicies::Product& p : read.products) walk_product(p, get);
    if (!in_range || read.link_mode < 0 || read.link_mode > 2) return false;
    // part is assigned only here, so a refused read leaves the caller's values alone.
    part = std::move(read);
    return true;
}
