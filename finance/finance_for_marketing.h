/*
 * Passes Marketing's calls straight to one shared FinanceModel and keeps no figures of its own.
 * Reads come from the model's current fields, so a change there shows at the next call. Money
 * moves only through post_cash; the add_ methods raise tallies and leave the cash balance alone,
 * so a caller that needs both makes both calls.
 */
#pragma once
// The finance model as Marketing sees it: the customers' credit days, the one entry for
// money, the totals sales and losses book into, and the cost figures of its unit costs.
#include "core/number_casts.h"
#include "finance/finance_model.h"
#include "marketing/marketing_links.h"

class FinanceForMarketing final : public MarketingFinance {
public:
    // Only a reference is kept, so the model must outlive this object.
    explicit FinanceForMarketing(FinanceModel& model) : m_model(model) {}

    int16_t client_credit_days() const override { return m_model.client_credit_days; }
    void post_cash(int32_t amount, int16_t deferred) override { m_model.post_cash(amount, deferred); }
    void add_sales_year(int32_t value) override { add_held(m_model.sales_year, value); }
    // Total and year rise together here, so one call per receipt is enough.
    void add_receipts(int32_t value) override {
        add_held(m_model.receipts_total, value);
        add_held(m_model.receipts_year, value);
    }
    void add_inventory_loss(int32_t value) override {
        add_held(m_model.expired_inventory_total, value);
        add_held(m_model.expired_inventory_year, value);
    }
    // A float holds whole numbers exactly only up to 16777216; an amount of 16777217 would arrive
    // as 16777216.
    float direct_labour() const override { return static_cast<float>(m_model.direct_labor_monthly); }
    float machine_work_factor() const override { return m_model.machine_work_percent; }
    float production_expenses() const override { return static_cast<float>(m_model.production_expenses_monthly); }
    float marketing_fixed_expense() const override { return static_cast<float>(m_model.marketing_fixed_monthly); }
    float management_expense() const override { return static_cast<float>(m_model.management_monthly); }
    float building_value() const override { return static_cast<float>(m_model.building_value); }
    float machine_value() const override { return static_cast<float>(m_model.machine_value); }
    // Marketing expense and expenses paid have separate total and year calls, unlike receipts,
    // losses and promotion; one call leaves the other tally unchanged.
    void add_marketing_expense_total(int32_t value) override { add_held(m_model.marketing_expense_total, value); }
    void add_marketing_expense_year(int32_t value) override { add_held(m_model.marketing_expense_year, value); }
    void add_expenses_paid_total(int32_t value) override { add_held(m_model.expenses_paid_total, value); }
    void add_expenses_paid_year(int32_t value) override { add_held(m_model.expenses_paid_year, value); }
    void add_promotion(int32_t value) override {
        add_held(m_model.promotion_total, value);
        add_held(m_model.promotion_year, value);
    }

private:
    FinanceModel& m_model;
};
