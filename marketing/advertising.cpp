// Advertising campaigns: the monthly step that starts, runs and ends them, their monthly cost,
// the rates they keep, and the spend per unit sold. A campaign belongs to the product its
// name names, so a new product's campaign touches nothing until the product exists.
#include <cctype>
#include <cstring>

#include "marketing/marketing_model.h"

// Matches the whole name against "general" in either case; an index outside the campaign list
// counts as not general.
bool MarketingModel::is_general_campaign(int16_t campaign) const {
    if (campaign < 0 || campaign >= campaign_count) return false;
    const char* name = campaigns[campaign].name;
    static const char kGeneral[] = "general";
    // sizeof counts the closing zero, so the length wanted is 8 - 1 = 7; checking it first keeps
    // the loop inside the name and turns away longer names such as "generals".
    if (std::strlen(name) != sizeof kGeneral - 1) return false;
    for (size_t i = 0; i < sizeof kGeneral - 1; ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != kGeneral[i]) return false;
    return true;
}

// Reads a two-character name as family letter, then product letter, in either case. The lookup
// runs afresh on each call, so a campaign starts to match once its product is in the tables; until
// then the answer is false and both outputs stay -1.
bool MarketingModel::campaign_product(int16_t campaign, int16_t& family, int16_t& product_index) const {
    family = product_index = -1;
    if (campaign < 0 || campaign >= campaign_count) return false;
    const char* name = campaigns[campaign].name;
    if (std::strlen(name) != 2) return false;
    const auto upper = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };
    for (int16_t f = 0; f < family_count; ++f) {
        if (upper(families[f].letter) != upper(name[0])) continue;
        for (int16_t p = 0; p < families[f].product_count; ++p) {
            if (upper(families[f].products[p].letter) != upper(name[1])) continue;
            family = f;
            product_index = p;
            return true;
        }
    }
    return false;
}

namespace {

// Calls fn(family, product) for each product a campaign moves.
template <class Model, class Fn>
void each_campaign_product(Model& m, int16_t campaign, Fn fn) {
    // A name that is neither general nor a known product calls fn for nothing, so such a campaign
    // can run and cost money without moving a rate.
    if (m.is_general_campaign(campaign)) {
        for (int16_t f = 0; f < m.family_count; ++f)
            for (int16_t p = 0; p < m.families[f].product_count; ++p) fn(f, p);
        return;
    }
    int16_t f = -1, p = -1;
    if (m.campaign_product(campaign, f, p)) fn(f, p);
}

}  // namespace

// A negative only steps every campaign; an index steps that one alone, as set_campaign does to
// restart it. The month is counted down before the start is checked, so the starting call uses up
// no month: with months_left 3, the first call starts the campaign, the next two leave 2 and 1,
// and the fourth reaches 0 and ends it.
void MarketingModel::run_advertising(int16_t only) {
    for (int16_t c = 0; c < campaign_count; ++c) {
        if (only >= 0 && c != only) continue;
        MrkCampaign& k = campaigns[c];
        if (k.active) --k.months_left;
        if (k.months_left > 0 && !k.active) {
            k.active = 1;
            // The rate before the campaign is kept here, and both the monthly effect and the final
            // restore work from it.
            each_campaign_product(*this, c, [&](int16_t f, int16_t p) { k.base_rates[f][p] = product(f, p).order_rate; });
        }
        if (k.active && k.level >= 0 && k.level < k.level_count) {
            const float effect = static_cast<float>(k.level_effects[k.level]);
            each_campaign_product(*this, c, [&](int16_t f, int16_t p) {
                // Worked out from the base rate and not from the current one, so the effect does
                // not compound: base 50 with effect 20 gives 60 in each month.
                product(f, p).order_rate = (effect + 100.0f) * k.base_rates[f][p] / 100.0f;
                draw_cell(f, p, CELL_DEMAND);
            });
        }
        if (k.months_left <= 0 && k.active) {
            k.active = 0;
            restore_campaign_rates(c, false);
        }
    }
}

// With restore set the rates return to their base exactly; otherwise the carry_over percentage of
// the level's effect stays. Effect 20 with carry_over 25 keeps 5, so a base of 100 ends at 105.
// The active flag is left to the caller.
void MarketingModel::restore_campaign_rates(int16_t campaign, bool restore) {
    if (campaign < 0 || campaign >= campaign_count) return;
    const MrkCampaign& k = campaigns[campaign];
    float kept = 0;
    if (!restore && k.level >= 0 && k.level < k.level_count)
        kept = k.carry_over / 100.0f * static_cast<float>(k.level_effects[k.level]);
    each_campaign_product(*this, campaign, [&](int16_t f, int16_t p) {
        product(f, p).order_rate = k.base_rates[f][p] * (1.0f + kept / 100.0f);
        draw_cell(f, p, CELL_DEMAND);
    });
}

// Scales the kept base of a running campaign named for this product, since the next monthly step
// rebuilds order_rate from that base and would otherwise lose the factor.
void MarketingModel::scale_campaign_factor(int16_t family, int16_t product_index, float factor) {
    for (int16_t c = 0; c < campaign_count; ++c) {
        int16_t f = -1, p = -1;
        if (!campaigns[c].active || !campaign_product(c, f, p)) continue;
        if (f == family && p == product_index) campaigns[c].base_rates[f][p] *= factor;
    }
}

// Levels count from 0, so level 0 costs one monthly_amount and level 2 at 1000 costs 3000. The sum
// is returned for the caller to post.
int32_t MarketingModel::accrue_advertising() {
    int32_t month = 0;
    for (int16_t c = 0; c < campaign_count; ++c) {
        MrkCampaign& k = campaigns[c];
        if (!k.active) continue;
        const int32_t cost = (k.level + 1) * k.monthly_amount;
        k.total_cost += cost;
        month += cost;
    }
    return month;
}

// A running campaign is first put back to its base rates, because the restart takes the current
// order_rate as its new base and would otherwise build the old effect in. A campaign that was not
// running only stores its settings and starts at the next monthly step.
void MarketingModel::set_campaign(int16_t campaign, int16_t level, int16_t months) {
    if (campaign < 0 || campaign >= campaign_count) return;
    MrkCampaign& k = campaigns[campaign];
    const bool was_running = k.active != 0;
    if (was_running) {
        restore_campaign_rates(campaign, true);
        // Cleared so that run_advertising takes its starting branch and does not count a month off
        // the new length.
        k.active = 0;
    }
    k.months_left = months;
    k.level = level;
    if (was_running) run_advertising(campaign);
}

// Monthly spend divided by mean monthly units: 1200 units in the series give a mean of 100, so
// level 1 at 5000 adds 10000 / 100 = 100. A zero mean answers 0 before any division.
float MarketingModel::get_advertising_effect(int16_t family, int16_t product_index) const {
    const MrkProduct& p = product(family, product_index);
    float units = 0;
    for (float u : p.units_series) units += u;
    const float mean = units / 12.0f;
    if (mean == 0.0f) return 0.0f;
    const auto spend = [&](const MrkCampaign& k) { return static_cast<float>((k.level + 1) * k.monthly_amount) / mean; };
    float r = 0;
    if (campaign_count > 0 && is_general_campaign(0) && campaigns[0].active) r = spend(campaigns[0]);
    // The first running campaign named for the product is added to the general one's share, and
    // the search stops there.
    for (int16_t c = 0; c < campaign_count; ++c) {
        int16_t f = -1, pi = -1;
        if (campaigns[c].active && campaign_product(c, f, pi) && f == family && pi == product_index)
            return r + spend(campaigns[c]);
    }
    return r;
}
