// Profit-and-loss snapshots: the 16 figures of a period taken from the model, the slots the
// calendar fills, and the profit and tax of a stored slot.
#include "core/number_casts.h"
#include "core/percent_of.h"
#include "finance/finance_model.h"
#include "finance/pl_statement.h"

namespace {

// A snapshot's difference of two figures, held at the field's limits.
int32_t held_difference(int32_t later, int32_t earlier) { return hold_i32(int64_t{later} - earlier); }

// The previous year has a slot but is not listed here, so asking for its profit gives 0.
bool has_profit(int16_t letter) {
    return letter == REPORT_CURRENT_YEAR || letter == REPORT_LAST_YEAR || letter == REPORT_ACCUMULATED;
}

// Works on a copy: a stored slot never changes here, whatever the added-value flag.
int32_t profit_of(PlSnapshot slot, int16_t added_value_flag, int16_t mode) {
    const PlStatement statement = work_out_statement(slot, added_value_flag);
    return mode == 0 ? statement.tax : statement.net_profit;
}

}  // namespace

// Works down the statement from sales to net profit, holding each sum within 32 bits. It may
// change s: with the flag at 0 the two increases are overwritten by their material-cost versions,
// so afterwards s holds the increases the profit was based on. Pass a copy, as profit_of does, to
// keep a stored slot intact.
PlStatement work_out_statement(PlSnapshot& s, int16_t added_value_flag) {
    PlStatement out;
    out.production_cost = hold_i32(int64_t{s.raw_materials_consumed} + s.direct_labor + s.production_expenses +
                                   hold_i32_from(s.depreciation));
    if (added_value_flag == 0) {
        s.wip_increase = s.wip_increase_material;
        s.fg_increase = s.fg_increase_material;
    }
    // A rise in stock is added because its cost is already in the production cost though the goods
    // are unsold; a fall is negative and lowers the profit. Sales of 1,000, a production cost of
    // 700, finished goods up 50 and work in process down 20 give 330.
    out.gross_profit = hold_i32(int64_t{s.sales} - out.production_cost + s.fg_increase + s.wip_increase);
    out.marketing_and_sales = hold_i32(int64_t{s.marketing} + s.promotion);
    out.profit_before_finance = hold_i32(int64_t{out.gross_profit} - out.marketing_and_sales - s.management);
    out.profit_before_taxes = held_difference(out.profit_before_finance, s.finance);
    // Only a profit above 0 is taxed: 1,000 splits into 350 tax and 650 net. A loss or zero passes
    // through whole as the net profit.
    if (out.profit_before_taxes > 0) {
        out.tax = static_cast<int32_t>(percent_of(out.profit_before_taxes, 35));
        out.net_profit = static_cast<int32_t>(percent_of(out.profit_before_taxes, 65));
    } else {
        out.tax = 0;
        out.net_profit = out.profit_before_taxes;
    }
    return out;
}

// Writes all 16 figures of s, so a reused slot keeps nothing of its former period. Last year is
// read from stored figures; the current year and the accumulated period are read from the running
// counters and today's stock values.
void FinanceModel::take_pl_snapshot(int16_t letter, PlSnapshot& s) const {
    // Other letters leave s untouched, the previous year's included: its slot is filled by a copy
    // in store_year_end_statement().
    if (letter != REPORT_CURRENT_YEAR && letter != REPORT_LAST_YEAR && letter != REPORT_ACCUMULATED) return;
    if (letter == REPORT_LAST_YEAR) {
        s.sales = sales_last_year;
        s.raw_materials_consumed = raw_materials_consumed_last_year;
        s.direct_labor = direct_labor_last_year;
        s.production_expenses = production_expenses_last_year;
        s.depreciation = static_cast<float>(depreciation_last_year);
        s.fg_at_start = fg_last_year_start_av;
        // Both ends of last year are stored, so today's stock does not affect these increases.
        s.fg_increase = held_difference(fg_last_year_end_av, s.fg_at_start);
        s.fg_increase_material = held_difference(fg_last_year_end_material, fg_last_year_start_material);
        s.wip_at_start = wip_last_year_start_av;
        s.wip_increase = held_difference(wip_last_year_end_av, s.wip_at_start);
        s.wip_increase_material = held_difference(wip_last_year_end_material, wip_last_year_start_material);
        s.wip_added_value = wip_added_value_last_year_end;
        s.marketing = marketing_expense_last_year;
        s.promotion = promotion_last_year;
        s.management = management_last_year;
        // Charge less interest earned: above 0 it is a cost, below 0 an income, and
        // work_out_statement subtracts it either way.
        s.finance = hold_i32_from(static_cast<double>(interest_charge_last_year) - interest_earned_last_year);
        return;
    }
    // Both remaining periods end now and share the same closing stock; they differ in their
    // starting values and counters.
    const bool year = letter == REPORT_CURRENT_YEAR;
    const int32_t fg_now = fg_value_with_added_value();
    const int32_t fg_now_material = fg_value_at_material_cost();
    const int32_t wip_now = raw_and_wip_value();
    const int32_t wip_av_now = wip_added_value();
    s.sales = year ? sales_year : m_marketing.total_sales();
    s.raw_materials_consumed = year ? raw_materials_consumed_year : raw_materials_consumed_total;
    s.direct_labor = year ? direct_labor_year : direct_labor_total;
    s.production_expenses = year ? production_expenses_year : production_expenses_total;
    s.depreciation = static_cast<float>(year ? depreciation_year : depreciation_total);
    s.fg_at_start = year ? fg_year_start_av : fg_start_av;
    s.fg_increase = held_difference(fg_now, s.fg_at_start);
    s.fg_increase_material = held_difference(fg_now_material, year ? fg_year_start_material : fg_start_material);
    s.wip_at_start = year ? wip_year_start_av : wip_start_av;
    s.wip_increase = held_difference(wip_now, s.wip_at_start);
    // wip_now includes added value while the starting figure is at material cost, so the added
    // value comes off first: 500 now with 80 added, against 400 at the start, is an increase of
    // 20.
    s.wip_increase_material =
        hold_i32(int64_t{wip_now} - wip_av_now - (year ? wip_year_start_material : wip_start_material));
    s.wip_added_value = wip_av_now;
    s.marketing = year ? marketing_expense_year : marketing_expense_total;
    s.promotion = year ? promotion_year : promotion_total;
    s.management = year ? management_year : management_total;
    s.finance = hold_i32_from(year ? static_cast<double>(interest_charge_year) - interest_earned_year
                                   : static_cast<double>(interest_charge_total) - interest_earned_total);
}

// Gives the model's own slot, so a write through the pointer changes the stored figures. Any other
// letter gives null, which callers must rule out before using it.
PlSnapshot* FinanceModel::slot_of(int16_t letter) {
    switch (letter) {
    case REPORT_CURRENT_YEAR: return &current_slot;
    case REPORT_LAST_YEAR: return &last_year_slot;
    case REPORT_ACCUMULATED: return &accumulated_slot;
    case REPORT_PREVIOUS_YEAR: return &previous_year_slot;
    default: return nullptr;
    }
}

// Reads the stored slot, not the running counters, so the answer is as old as the last snapshot or
// refresh. has_profit admits only letters that slot_of knows, which keeps the pointer from being
// null. Mode 0 gives the tax, any other mode the net profit.
int32_t FinanceModel::compute_profit(int16_t letter, int16_t mode) {
    return has_profit(letter) ? profit_of(*slot_of(letter), added_value_flag, mode) : 0;
}

const PlSnapshot* FinanceModel::slot_shown_for(int16_t letter) {
    // take_month_start_snapshots() has by then put the earlier figures in month_start_slot, so in
    // hold on a new month the current-year report shows those and not the retaken ones.
    if (letter == REPORT_CURRENT_YEAR && m_shell.in_hold() && m_clock.is_new_month()) return &month_start_slot;
    return slot_of(letter);
}

// Differs from compute_profit(letter, 1) only where slot_shown_for picks the month-start slot.
int32_t FinanceModel::shown_net_profit(int16_t letter) {
    return has_profit(letter) ? profit_of(*slot_shown_for(letter), added_value_flag, 1) : 0;
}

const PlSnapshot& FinanceModel::slot_to_display() {
    const PlSnapshot* slot = slot_shown_for(report_letter);
    // A report letter without a slot falls back to the current year.
    return slot ? *slot : current_slot;
}

// The starting stock values must be set before the snapshots, which subtract them; the
// finished-goods increases therefore begin at 0.
void FinanceModel::init_finance_after_load() {
    inventory_value_initial = initial_inventory_value();
    inventory_value_at_year_start = inventory_value_initial;
    inventory_value_at_last_year_start = inventory_value_initial;
    inventory_value_copy = inventory_value_initial;
    fg_start_av = fg_value_with_added_value();
    fg_start_material = fg_value_at_material_cost();
    fg_year_start_av = fg_start_av;
    fg_value_today = fg_start_av;
    fg_year_start_material = fg_start_material;
    year_start_date = m_clock.now();
    last_year_start_date = year_start_date;
    // At the start the current year and the accumulated period coincide, so one snapshot serves
    // four slots.
    take_pl_snapshot(REPORT_CURRENT_YEAR, displayed_slot);
    current_slot = displayed_slot;
    month_start_slot = displayed_slot;
    accumulated_slot = displayed_slot;
    take_pl_snapshot(REPORT_LAST_YEAR, last_year_slot);
}

void FinanceModel::take_month_start_snapshots() {
    // Must come before the retake below, or the figures held until now would be lost.
    month_start_slot = current_slot;
    take_pl_snapshot(REPORT_CURRENT_YEAR, current_slot);
    take_pl_snapshot(REPORT_ACCUMULATED, accumulated_slot);
}

void FinanceModel::store_year_end_statement() {
    // Last year's slot is moved on before it is overwritten. The next line reads the current-year
    // counters into it, so this must run while they still hold the year being closed.
    previous_year_slot = last_year_slot;
    take_pl_snapshot(REPORT_CURRENT_YEAR, last_year_slot);
}

// Keeps the old current-year figures as the month start does, but leaves the accumulated slot
// alone.
void FinanceModel::take_new_year_snapshots() {
    month_start_slot = current_slot;
    take_pl_snapshot(REPORT_CURRENT_YEAR, current_slot);
}

// On January's first working day (always a new year) only the sales of last year's statement
// are refreshed: its finished-goods figures stay as the December close stored them.
void FinanceModel::refresh_month_start_figures() {
    current_slot.sales = sales_year;
    accumulated_slot.sales = m_marketing.total_sales();
    if (m_clock.now().month == 1) last_year_slot.sales = sales_last_year;
    // At a new year the sales above are all that is refreshed.
    if (m_clock.is_new_year()) return;
    const int32_t fg_now = fg_value_with_added_value();
    const int32_t fg_now_material = fg_value_at_material_cost();
    // The starting value with added value is kept in the slot itself, but the one at material cost
    // is not, so it comes from the model. Costs and work in process stay as the last snapshot left
    // them.
    accumulated_slot.fg_increase = held_difference(fg_now, accumulated_slot.fg_at_start);
    accumulated_slot.fg_increase_material = held_difference(fg_now_material, fg_start_material);
    current_slot.fg_increase = held_difference(fg_now, current_slot.fg_at_start);
    current_slot.fg_increase_material = held_difference(fg_now_material, fg_year_start_material);
}

// Brings the displayed, current-year and accumulated slots up to date. The month-start, last-year
// and previous-year slots keep their stored figures, and displayed_slot stays as it was if
// report_letter is one that take_pl_snapshot ignores.
void FinanceModel::retake_live_snapshots() {
    take_pl_snapshot(report_letter, displayed_slot);
    take_pl_snapshot(REPORT_CURRENT_YEAR, current_slot);
    take_pl_snapshot(REPORT_ACCUMULATED, accumulated_slot);
}
