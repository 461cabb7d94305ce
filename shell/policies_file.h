#pragma once
// The policies file: Marketing's, Purchasing's and Production's policy settings one after the
// other, raw, with nothing but its length to tell whether it fits the session. A file is read
// whole and every part checked before any of it is applied.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class MarketingModel;
class PurchasingModel;
class ProductionModel;

struct PolicyModels {
    MarketingModel& marketing;
    PurchasingModel& purchasing;
    ProductionModel& production;
};

// What loading does besides putting the fields in place: the demand adjustments, the
// supply-days rebuild and the departments' post-load steps.
class PoliciesSteps {
public:
    explicit PoliciesSteps(PolicyModels models) : m_models(models) {}
    virtual ~PoliciesSteps() = default;
    virtual void apply_qlt_change(int16_t family, int16_t product_index, int16_t old_qlt, int16_t new_qlt);
    virtual void apply_price_change(int16_t family, int16_t product_index, int16_t old_price, int16_t new_price);
    virtual void create_supply_days_table();
    virtual void reapply_release_policy();
    virtual void apply_loaded_policy();
    virtual void on_links_changed();

private:
    PolicyModels m_models;
};

size_t policies_file_size(const PolicyModels& models);
std::string encode_policies(const PolicyModels& models);
// False, with nothing changed and no step run, when the length differs from the session's
// layout or a part fails its check.
bool apply_policies(std::string_view bytes, const PolicyModels& models, PoliciesSteps& steps);
