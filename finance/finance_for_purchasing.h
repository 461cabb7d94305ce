/*
 * Passes Purchasing's calls to the shared FinanceModel, which holds all the figures. Cash moves
 * only through post_cash, while add_payment just raises the payment tallies.
 */
#pragma once
// The finance model as Purchasing sees it: the suppliers' credit days, the one entry for
// money, and the figures Purchasing adds to.
#include "core/number_casts.h"
#include "finance/finance_model.h"
#include "purchasing/purchasing_links.h"

class FinanceForPurchasing final : public PurchasingFinance {
public:
    explicit FinanceForPurchasing(FinanceModel& model) : m_model(model) {}

    int16_t supplier_credit_days() const override { return m_model.supplier_credit_days; }
    void post_cash(int32_t amount, int16_t deferred) override { m_model.post_cash(amount, deferred); }
    void add_payment(int32_t amount) override {
        add_held(m_model.payments_total, amount);
        add_held(m_model.payments_year, amount);
    }
    // The year amount comes first and the total second; both are int32_t, so swapped arguments
    // would compile unnoticed.
    void add_raw_materials_consumed(int32_t year_amount, int32_t total_amount) override {
        add_held(m_model.raw_materials_consumed_total, total_amount);
        add_held(m_model.raw_materials_consumed_year, year_amount);
    }
    // Overwrites the previous copy, so consumption added before this call counts as part of the
    // day's start.
    void keep_raw_materials_at_day_start() override {
        m_model.raw_materials_consumed_total_at_day_start = m_model.raw_materials_consumed_total;
        m_model.raw_materials_consumed_year_at_day_start = m_model.raw_materials_consumed_year;
    }

private:
    FinanceModel& m_model;
};
