/*
 * Writes the policy settings of three departments as one block of bytes and loads such a block
 * back. The order Marketing, Purchasing, Production is shared by encode_policies and by the
 * slicing in apply_policies, and the part sizes come from the models of the current session.
 * Loading checks all parts first, then puts the values in place and runs the follow-up steps
 * through PoliciesSteps. The steps object should be built over the same models that are passed in,
 * as it works on its own references.
 */
#include "shell/policies_file.h"

#include "core/byte_codec.h"
#include "marketing/marketing_model.h"
#include "marketing/marketing_policies.h"
#include "production/production_model.h"
#include "production/production_policies.h"
#include "purchasing/purchasing_model.h"

void PoliciesSteps::apply_qlt_change(int16_t family, int16_t product_index, int16_t old_qlt, int16_t new_qlt) {
    m_models.marketing.apply_qlt_change(family, product_index, old_qlt, new_qlt);
}
void PoliciesSteps::apply_price_change(int16_t family, int16_t product_index, int16_t old_price, int16_t new_price) {
    m_models.marketing.apply_price_change(family, product_index, old_price, new_price);
}
void PoliciesSteps::create_supply_days_table() { m_models.marketing.create_supply_days_table(); }
void PoliciesSteps::reapply_release_policy() { m_models.production.reapply_release_policy(); }
void PoliciesSteps::apply_loaded_policy() { m_models.purchasing.apply_loaded_policy(); }
void PoliciesSteps::on_links_changed() { m_models.marketing.on_links_changed(); }

// Must agree with what encode_policies writes: a field added to a part but not to its size would
// make apply_policies refuse the program's own files.
size_t policies_file_size(const PolicyModels& models) {
    return marketing_policies_size(models.marketing) +
           static_cast<size_t>(models.purchasing.policies_part_size()) + production_policies_size(models.production);
}

std::string encode_policies(const PolicyModels& models) {
    ByteWriter out;
    write_marketing_policies(out, models.marketing);
    models.purchasing.write_policies(out);
    write_production_policies(out, models.production);
    return out.bytes();
}

namespace {

// Purchasing's part: the ordering policy and the according-to-QLT flag 0 or 1, every other
// field (days, quantities, levels, times) not negative.
bool purchasing_part_fits(std::string_view part) {
    ByteReader in(part);
    // i counts 16-bit fields, and the first two are the flags: 1, 0, 30 fits, while 0, 2 fails on
    // the second field and any negative value fails wherever it stands.
    for (size_t i = 0; in.remaining() >= 2; ++i) {
        int16_t value = 0;
        in.get_i16(value);
        if (value < 0 || (i < 2 && value > 1)) return false;
    }
    return true;
}

void apply_marketing(const MarketingPolicies& part, MarketingModel& model, PoliciesSteps& steps) {
    model.link_mode = part.link_mode;
    model.fixed_horizon = part.fixed_horizon;
    model.planned_contract_days = part.planned_contract_days;
    // The products were read as one flat list in family order, so the index runs on across
    // families: with three products in family 0, the first of family 1 is entry 3.
    size_t next = 0;
    for (int16_t f = 0; f < model.family_count; ++f) {
        for (int16_t i = 0; i < model.families[f].product_count; ++i) {
            const MarketingPolicies::Product& read = part.products[next++];
            MrkProduct& p = model.families[f].products[i];
            // Each adjustment sees the value in place as the old one.
            const int16_t old_qlt = p.qlt;
            p.qlt = read.qlt;
            // The quoted lead time is adjusted before the price, so the price step already finds
            // the new one in the product. Both steps run even when the value did not change.
            steps.apply_qlt_change(f, i, old_qlt, read.qlt);
            const int16_t old_price = p.price;
            p.price = read.price;
            steps.apply_price_change(f, i, old_price, read.price);
            p.max_level = read.max_level;
            p.order_level = read.order_level;
            p.red_level = read.red_level;
            p.safety_stock = read.safety_stock;
            p.mto_red_time = read.mto_red_time;
        }
    }
    // Comes after the loop so that the table is built with every product's new settings in place.
    steps.create_supply_days_table();
}

}  // namespace

bool apply_policies(std::string_view bytes, const PolicyModels& models, PoliciesSteps& steps) {
    // The exact length also guarantees that the slices below lie inside the data.
    if (bytes.size() != policies_file_size(models)) return false;
    const size_t marketing_size = marketing_policies_size(models.marketing);
    const size_t purchasing_size = static_cast<size_t>(models.purchasing.policies_part_size());
    // Marketing's part is read into a local copy, so a refusal by a later check leaves the model
    // as it was.
    MarketingPolicies marketing;
    ByteReader marketing_in(bytes.substr(0, marketing_size));
    if (!read_marketing_policies(marketing_in, models.marketing, marketing)) return false;
    const std::string_view purchasing = bytes.substr(marketing_size, purchasing_size);
    if (!purchasing_part_fits(purchasing)) return false;
    // Production's reader checks its part whole and changes nothing when it does not fit; it
    // comes last of the checks, so a refusal leaves every part as it was.
    ByteReader production_in(bytes.substr(marketing_size + purchasing_size));
    // Nothing after this call applies Production's values, as a successful read has already put
    // them in place; a new check that can refuse belongs above it.
    if (!read_production_policies(production_in, models.production)) return false;

    apply_marketing(marketing, models.marketing, steps);
    // A fresh reader over the slice that was checked above, starting again at its first field.
    ByteReader purchasing_in(purchasing);
    models.purchasing.read_policies(purchasing_in);
    // The departments' steps wait until all three parts are in place, so none of them works from a
    // mix of old and new settings.
    steps.reapply_release_policy();
    steps.apply_loaded_policy();
    steps.on_links_changed();
    return true;
}
