#pragma once
// The figures of the finance model: cash and credit terms, interest, tallies, expenses,
// assets, the statement figures the other departments add to, the report selection and the
// results. A scenario load starts them all afresh from these defaults.
#include <cstdint>

#include "core/sim_time.h"

// A machine unit bought and waiting to enter service: the instant it starts to add
// operating expense.
struct MachinePurchase {
    SimTime in_service{};
};

// A stretch of reduced operation that ends on its date.
struct ShutdownEntry {
    SimTime end{};
    int16_t days = 0;
};

// Report letters of the profit-and-loss statement.
enum : int16_t {
    REPORT_CURRENT_YEAR = 'C',
    REPORT_LAST_YEAR = 'L',
    REPORT_ACCUMULATED = 'A',
    REPORT_PREVIOUS_YEAR = 'P',
};

constexpr int16_t kMostMachinePurchases = 10;
constexpr int16_t kMostShutdowns = 10;

// A profit-and-loss statement of one period: 16 figures of 32 bits, sales first; the
// depreciation is kept as a float.
struct PlSnapshot {
    int32_t sales = 0;
    int32_t raw_materials_consumed = 0;
    int32_t direct_labor = 0;
    int32_t production_expenses = 0;
    float depreciation = 0.0f;
    int32_t fg_at_start = 0;            // with added value
    int32_t fg_increase = 0;            // with added value
    int32_t fg_increase_material = 0;   // at material cost
    int32_t wip_at_start = 0;           // with added value
    int32_t wip_increase = 0;           // with added value
    int32_t wip_increase_material = 0;  // without added value
    int32_t wip_added_value = 0;
    int32_t marketing = 0;
    int32_t promotion = 0;
    int32_t management = 0;
    int32_t finance = 0;  // interest charged less interest earned
    friend bool operator==(const PlSnapshot&, const PlSnapshot&) = default;
};

// Quantities in process of one family's products.
struct InProcessRow {
    int16_t units[4]{};
    int16_t& operator[](int i) { return units[i]; }
    const int16_t& operator[](int i) const { return units[i]; }
};

struct FinanceFigures {
    // ---- Cash and credit terms
    int32_t cash = 0;
    int32_t initial_cash = 0;
    int32_t cash_at_year_start = 0;
    int32_t cash_at_last_year_start = 0;
    int32_t bank_credit_line = 0;
    int16_t client_credit_days = 0;
    int16_t supplier_credit_days = 0;
    float interest_rate_on_cash = 0.0f;       // percent a working day
    float interest_rate_on_overdraft = 0.0f;  // percent a working day

    // Interest accrued since the last close, and booked; the charge is kept positive.
    float interest_earned_month = 0.0f;
    float interest_charge_month = 0.0f;
    float interest_charge_last_month = 0.0f;
    float interest_earned_total = 0.0f;
    float interest_earned_year = 0.0f;
    float interest_earned_last_year = 0.0f;
    float interest_charge_total = 0.0f;
    float interest_charge_year = 0.0f;
    float interest_charge_last_year = 0.0f;

    // Settled money: collected from customers, paid to suppliers.
    int32_t receipts_total = 0;
    int32_t receipts_year = 0;
    int32_t receipts_last_year = 0;
    int32_t payments_total = 0;
    int32_t payments_year = 0;
    int32_t payments_last_year = 0;

    // The pending list's balances at the year starts.
    int32_t pending_net_at_year_start = 0;
    int32_t pending_net_at_last_year_start = 0;
    int32_t receivables_at_year_start = 0;
    int32_t payables_at_year_start = 0;

    // ---- Expenses, assets and depreciation
    int32_t direct_labor_monthly = 0;
    int32_t production_expenses_monthly = 0;
    int32_t marketing_fixed_monthly = 0;
    int32_t management_monthly = 0;

    int32_t marketing_expense_total = 0;
    int32_t marketing_expense_year = 0;
    int32_t marketing_expense_last_year = 0;
    int32_t production_expenses_total = 0;
    int32_t production_expenses_year = 0;
    int32_t production_expenses_last_year = 0;
    int32_t direct_labor_total = 0;
    int32_t direct_labor_year = 0;
    int32_t direct_labor_last_year = 0;
    int32_t management_total = 0;
    int32_t management_year = 0;
    int32_t management_last_year = 0;
    int32_t expenses_paid_total = 0;
    int32_t expenses_paid_year = 0;
    int32_t expenses_paid_last_year = 0;
    int32_t taxes_paid_total = 0;
    int32_t last_tax_paid = 0;

    int32_t building_value = 0;
    int32_t machine_value = 0;
    int32_t depreciation_total = 0;
    int32_t depreciation_year = 0;
    int32_t depreciation_last_year = 0;
    int32_t machine_depreciation_total = 0;
    int32_t machine_depreciation_year = 0;
    int32_t building_depreciation_total = 0;
    int32_t building_depreciation_year = 0;
    float machine_work_percent = 0.0f;
    int32_t fg_value_today = 0;

    MachinePurchase machine_purchases[kMostMachinePurchases]{};
    int16_t machine_purchase_count = 0;
    ShutdownEntry shutdowns[kMostShutdowns]{};
    int16_t shutdown_count = 0;

    // ---- Statement figures (Marketing and Purchasing add to several of them)
    int32_t sales_year = 0;
    int32_t sales_last_year = 0;
    int32_t raw_materials_consumed_total = 0;
    int32_t raw_materials_consumed_year = 0;
    int32_t raw_materials_consumed_last_year = 0;
    int32_t raw_materials_consumed_total_at_day_start = 0;
    int32_t raw_materials_consumed_year_at_day_start = 0;
    int32_t promotion_total = 0;
    int32_t promotion_year = 0;
    int32_t promotion_last_year = 0;
    int32_t expired_inventory_total = 0;
    int32_t expired_inventory_year = 0;
    int32_t expired_inventory_last_year = 0;

    int32_t fg_start_av = 0;
    int32_t fg_start_material = 0;
    int32_t fg_year_start_av = 0;
    int32_t fg_year_start_material = 0;
    int32_t fg_last_year_start_av = 0;
    int32_t fg_last_year_start_material = 0;
    int32_t fg_last_year_end_av = 0;
    int32_t fg_last_year_end_material = 0;
    int32_t wip_start_av = 0;
    int32_t wip_start_material = 0;
    int32_t wip_year_start_av = 0;
    int32_t wip_year_start_material = 0;
    int32_t wip_last_year_start_av = 0;
    int32_t wip_last_year_start_material = 0;
    int32_t wip_last_year_end_av = 0;
    int32_t wip_last_year_end_material = 0;
    int32_t wip_added_value_last_year_end = 0;
    int32_t inventory_value_initial = 0;
    int32_t inventory_value_at_year_start = 0;
    int32_t inventory_value_at_last_year_start = 0;
    int32_t inventory_value_copy = 0;
    SimTime year_start_date{};
    SimTime last_year_start_date{};
    int16_t report_letter = REPORT_CURRENT_YEAR;
    int16_t added_value_flag = 1;
    int32_t displayed_tax = 0;

    // The statement's slots: the one on screen, the current year, the whole run, last year,
    // the year before last, and the current year as it stood before the month started.
    PlSnapshot displayed_slot{};
    PlSnapshot current_slot{};
    PlSnapshot accumulated_slot{};
    PlSnapshot last_year_slot{};
    PlSnapshot previous_year_slot{};
    PlSnapshot month_start_slot{};

    // ---- Results
    float capital_rate = 0.0f;
    int32_t net_profit = 0;
    int32_t eva = 0;
    int32_t eva_last_year = 0;

    // Quantity in process of each product (family, product), taken at 15:00.
    InProcessRow in_process[4]{};

    // Set by the new-year day step; the next working day clears the campaigns' year field.
    bool year_rolled = false;

    // ---- Statement layout (pixels, scaled at load)
    int16_t statement_label_x = 0;
    int16_t statement_figure_x = 0;
    int16_t statement_first_row_y = 0;
    int16_t statement_row_height = 0;

    // The month-end close runs at most once a month: the month (year x 12 + month) closed
    // last, -1 before the first close.
    int32_t last_closed_month = -1;
};
