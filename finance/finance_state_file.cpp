// The finance part of a saved session ("%s.FNC"): the pending payments, then every figure in
// one fixed order, the blocks added later read only from files that carry them.
#include <cmath>
#include <string>

#include "core/bin_file.h"
#include "core/number_helpers.h"
#include "core/state_codec.h"
#include "core/format_text.h"
#include "finance/finance_model.h"
#include "finance/pl_statement.h"

namespace {

// A figure laid out with one of these two versions is read only from files of that version or
// later. From an older file it keeps what the model held before the load.
constexpr char kPreviousYearVersion[] = "QX_1032";  // the 'P' slot and last year's EVA
constexpr char kAssetSplitVersion[] = "QX_1033";     // machine and building depreciation

using Figures = FinanceFigures;

// The sixteen figures of one statement, in file order. build_figures_layout uses this layout for
// six slots, so a field added, dropped or moved here shifts everything behind it in the file and
// breaks saved sessions.
StateLayout<PlSnapshot> snapshot_layout() {
    return StateLayout<PlSnapshot>()
        .field(&PlSnapshot::sales)
        .field(&PlSnapshot::raw_materials_consumed)
        .field(&PlSnapshot::direct_labor)
        .field(&PlSnapshot::production_expenses)
        .field(&PlSnapshot::depreciation)
        .field(&PlSnapshot::fg_at_start)
        .field(&PlSnapshot::fg_increase)
        .field(&PlSnapshot::fg_increase_material)
        .field(&PlSnapshot::wip_at_start)
        .field(&PlSnapshot::wip_increase)
        .field(&PlSnapshot::wip_increase_material)
        .field(&PlSnapshot::wip_added_value)
        .field(&PlSnapshot::marketing)
        .field(&PlSnapshot::promotion)
        .field(&PlSnapshot::management)
        .field(&PlSnapshot::finance);
}

// Everything after the pending list, blocks 2 to 21.
StateLayout<Figures> build_figures_layout() {
    // The order of these calls is the file format itself. A new figure belongs at the end with a
    // version of its own, as the last six entries have, because an entry put in the middle would
    // make older files read every later figure from the wrong place.
    StateLayout<Figures> l;
    l.field(&Figures::report_letter);
    l.field(&Figures::cash).field(&Figures::initial_cash).field(&Figures::cash_at_year_start);
    // The unused(4) keeps a place in the file that belongs to no figure. Without it
    // pending_net_at_year_start and all that follows would be read too early.
    l.field(&Figures::cash_at_last_year_start).unused(4).field(&Figures::pending_net_at_year_start);
    l.field(&Figures::pending_net_at_last_year_start).field(&Figures::bank_credit_line);
    l.field(&Figures::interest_rate_on_cash).field(&Figures::interest_rate_on_overdraft);
    l.field(&Figures::interest_earned_month).field(&Figures::interest_charge_month);
    l.field(&Figures::interest_charge_last_month).field(&Figures::interest_earned_total);
    l.field(&Figures::interest_charge_total).field(&Figures::interest_earned_year);
    l.field(&Figures::interest_earned_last_year).field(&Figures::interest_charge_year);
    l.field(&Figures::interest_charge_last_year);
    l.field(&Figures::receipts_total).field(&Figures::receipts_year).field(&Figures::receipts_last_year);
    l.field(&Figures::payments_total).field(&Figures::payments_year).field(&Figures::payments_last_year);
    l.field(&Figures::expenses_paid_total).field(&Figures::expenses_paid_year).field(&Figures::expenses_paid_last_year);
    l.field(&Figures::receivables_at_year_start).field(&Figures::payables_at_year_start);
    l.field(&Figures::inventory_value_initial).field(&Figures::inventory_value_at_year_start);
    l.field(&Figures::inventory_value_at_last_year_start).field(&Figures::inventory_value_copy);
    l.field(&Figures::expired_inventory_total).field(&Figures::expired_inventory_year);
    l.field(&Figures::expired_inventory_last_year);
    l.field(&Figures::sales_year).field(&Figures::sales_last_year).field(&Figures::marketing_fixed_monthly);
    l.field(&Figures::marketing_expense_total).field(&Figures::marketing_expense_year);
    l.field(&Figures::marketing_expense_last_year).field(&Figures::production_expenses_monthly);
    l.field(&Figures::production_expenses_total).field(&Figures::production_expenses_year);
    l.field(&Figures::production_expenses_last_year).field(&Figures::direct_labor_monthly);
    l.field(&Figures::direct_labor_total).field(&Figures::direct_labor_year).field(&Figures::direct_labor_last_year);
    l.field(&Figures::management_monthly).field(&Figures::management_total).field(&Figures::management_year);
    l.field(&Figures::management_last_year).field(&Figures::raw_materials_consumed_total);
    l.field(&Figures::raw_materials_consumed_total_at_day_start).field(&Figures::raw_materials_consumed_year);
    l.field(&Figures::raw_materials_consumed_last_year).field(&Figures::raw_materials_consumed_year_at_day_start);
    l.field(&Figures::fg_start_av).field(&Figures::fg_start_material);
    l.field(&Figures::fg_year_start_av).field(&Figures::fg_year_start_material);
    l.field(&Figures::fg_last_year_start_av).field(&Figures::fg_last_year_start_material);
    l.field(&Figures::fg_last_year_end_av).field(&Figures::fg_last_year_end_material);
    l.record(&Figures::in_process, StateLayout<InProcessRow>().field(&InProcessRow::units));
    l.field(&Figures::wip_start_av).field(&Figures::wip_start_material);
    l.field(&Figures::wip_year_start_av).field(&Figures::wip_year_start_material);
    l.field(&Figures::wip_last_year_start_av).field(&Figures::wip_last_year_start_material);
    l.field(&Figures::wip_last_year_end_av).field(&Figures::wip_last_year_end_material);
    l.field(&Figures::wip_added_value_last_year_end);
    l.field(&Figures::promotion_total).field(&Figures::promotion_year).field(&Figures::promotion_last_year);
    l.field(&Figures::building_value).field(&Figures::machine_value).field(&Figures::displayed_tax);
    l.field(&Figures::depreciation_total).field(&Figures::depreciation_year).field(&Figures::depreciation_last_year);
    l.field(&Figures::fg_value_today);
    l.field(&Figures::taxes_paid_total).field(&Figures::last_tax_paid);
    l.field(&Figures::year_start_date).field(&Figures::last_year_start_date);
    l.field(&Figures::net_profit).field(&Figures::eva);
    // The count goes ahead of its table, here and for the machine purchases below. Both counts
    // come from the file and are held to the table sizes in read_checked before anything uses them
    // as a loop bound.
    l.field(&Figures::shutdown_count);
    l.record(&Figures::shutdowns, StateLayout<ShutdownEntry>().field(&ShutdownEntry::end).field(&ShutdownEntry::days));
    l.field(&Figures::machine_purchase_count);
    l.record(&Figures::machine_purchases, StateLayout<MachinePurchase>().field(&MachinePurchase::in_service));
    l.record(&Figures::displayed_slot, snapshot_layout());
    l.record(&Figures::current_slot, snapshot_layout());
    l.record(&Figures::accumulated_slot, snapshot_layout());
    l.record(&Figures::last_year_slot, snapshot_layout());
    l.field(&Figures::machine_work_percent);
    l.field(&Figures::added_value_flag);
    l.record(&Figures::month_start_slot, snapshot_layout());
    l.record(&Figures::previous_year_slot, snapshot_layout(), kPreviousYearVersion);
    l.field(&Figures::eva_last_year, kPreviousYearVersion);
    // Files before this version lack these four. The two totals are then worked out by
    // derive_fixed_asset_values, while the two yearly figures stay as they were in the model.
    l.field(&Figures::machine_depreciation_total, kAssetSplitVersion);
    l.field(&Figures::machine_depreciation_year, kAssetSplitVersion);
    l.field(&Figures::building_depreciation_total, kAssetSplitVersion);
    l.field(&Figures::building_depreciation_year, kAssetSplitVersion);
    return l;
}

// Built at the first call and then shared by saving and loading, so both sides walk the same
// order. The reference stays good for the rest of the run.
const StateLayout<Figures>& figures_layout() {
    static const StateLayout<Figures> layout = build_figures_layout();
    return layout;
}

// Hands back the result of Fail, so a check can refuse and return in one statement. A count of -1
// gives "the shutdown count is -1". The cast to long matches %ld whatever type int32_t is on the
// platform.
bool refuse(BinFile& file, const char* field, int32_t value) {
    return file.Fail(format_text("%s is %ld", field, static_cast<long>(value)));
}

// The same for a float, where %g also prints a value that is not a number or is infinite, which
// are the main cases refused here.
bool refuse_float(BinFile& file, const char* field, float value) {
    return file.Fail(format_text("%s is %g", field, static_cast<double>(value)));
}

// The figures the file keeps as floats: every one must be a number the arithmetic can take.
struct FloatFigure {
    const char* name;
    // A pointer to member, so one loop can test each figure in the table and report it by name.
    float Figures::*field;
};
// A float figure added to the file needs a row here to be tested. The two interest rates have none
// because load_state puts the scenario's rates back over whatever was read.
constexpr FloatFigure kFloatFigures[] = {
    {"the interest earned this month", &Figures::interest_earned_month},
    {"the interest charged this month", &Figures::interest_charge_month},
    {"the interest charged last month", &Figures::interest_charge_last_month},
    {"the interest earned in all", &Figures::interest_earned_total},
    {"the interest earned this year", &Figures::interest_earned_year},
    {"the interest earned last year", &Figures::interest_earned_last_year},
    {"the interest charged in all", &Figures::interest_charge_total},
    {"the interest charged this year", &Figures::interest_charge_year},
    {"the interest charged last year", &Figures::interest_charge_last_year},
    {"the machine work percent", &Figures::machine_work_percent},
};
struct SlotName {
    const char* name;
    PlSnapshot Figures::*slot;
};
// Of each statement only the depreciation is tested. Its share is cast to an integer in
// derive_fixed_asset_values, and such a cast has no defined result for a value that is not a
// number.
constexpr SlotName kSlots[] = {
    {"the depreciation of the statement shown", &Figures::displayed_slot},
    {"the depreciation of this year's statement", &Figures::current_slot},
    {"the depreciation of the whole run's statement", &Figures::accumulated_slot},
    {"the depreciation of last year's statement", &Figures::last_year_slot},
    {"the depreciation of the statement of the year before", &Figures::previous_year_slot},
    {"the depreciation of the month's first statement", &Figures::month_start_slot},
};

// The first figure out of range, refused with its name; true when every one holds.
bool figures_in_range(BinFile& file, const Figures& read) {
    // isfinite turns away both infinities and values that are not numbers. One bad interest figure
    // let in would spread to each sum it is added to.
    for (const FloatFigure& figure : kFloatFigures)
        if (!std::isfinite(read.*figure.field)) return refuse_float(file, figure.name, read.*figure.field);
    for (const SlotName& slot : kSlots)
        if (!std::isfinite((read.*slot.slot).depreciation))
            return refuse_float(file, slot.name, (read.*slot.slot).depreciation);
    // This comes after the loop above, since a value that is not a number compares false with 0
    // and would pass this test alone. Zero is accepted.
    if (read.machine_work_percent < 0.0f) return refuse_float(file, "the machine work percent", read.machine_work_percent);
    // The loop trusts shutdown_count as its bound, so read_checked must have held it to the table
    // size first. Entries past the count are not looked at, and a shutdown of 0 days passes.
    for (int16_t i = 0; i < read.shutdown_count; ++i)
        if (read.shutdowns[i].days < 0) return refuse(file, "a shutdown's days", read.shutdowns[i].days);
    return true;
}

}  // namespace

// The statement layout for code outside this file. It is a separate object from the copies inside
// figures_layout, but both come from snapshot_layout and so cannot drift apart.
const StateLayout<PlSnapshot>& pl_snapshot_layout() {
    static const StateLayout<PlSnapshot> layout = snapshot_layout();
    return layout;
}

// The payments go first because read_checked expects them first. If they cannot be written the
// figures are not tried. The cast picks the FinanceFigures part of the model, so members declared
// outside it are not saved.
void FinanceModel::save_state(BinFile& file, std::string_view version) const {
    if (!file.WriteList(pending_payments, pending_payment_layout(), version)) return;
    write_state(file, figures_layout(), static_cast<const Figures&>(*this), version);
}

// Reads one finance part into the caller's two objects and leaves the model alone, which lets
// check_state and load_state share it. A false result means the reason has been given to the file
// through Fail. The order matters: the counts are tested before figures_in_range walks a table
// with one of them.
bool FinanceModel::read_checked(BinFile& file, std::string_view version, PendingPaymentList& pending,
                                Figures& read) const {
    // The INT16_MAX limit suits load_state, which walks the list with an int16_t index.
    if (!file.ReadList(pending, pending_payment_layout(), INT16_MAX, version)) {
        return file.Fail("its pending payments cannot be read");
    }
    // Starting from a copy of the model gives a value to everything the file does not carry: the
    // blocks missing from older files, and the members of FinanceFigures outside the layout.
    read = *this;
    if (!read_state(file, figures_layout(), read, version)) {
        return file.Fail("it ends before its figures");
    }
    // A count equal to kMostShutdowns is a full table and is accepted. One more would send the
    // loop in figures_in_range past its end.
    if (read.shutdown_count < 0 || read.shutdown_count > kMostShutdowns)
        return refuse(file, "the shutdown count", read.shutdown_count);
    if (read.machine_purchase_count < 0 || read.machine_purchase_count > kMostMachinePurchases)
        return refuse(file, "the machine-purchase count", read.machine_purchase_count);
    return figures_in_range(file, read);
}

// A trial run of load_state: the same reading and the same tests, with the results dropped at the
// end. The model is unchanged, but the file has been read past this part.
bool FinanceModel::check_state(BinFile& file, std::string_view version) const {
    PendingPaymentList pending(30, 10, 1, "PendingPayments");
    Figures read;
    return read_checked(file, version, pending, read);
}

void FinanceModel::load_state(BinFile& file, std::string_view version) {
    // Everything is read and checked first; the model changes only when the whole file holds.
    PendingPaymentList pending(30, 10, 1, "PendingPayments");
    Figures read;
    // On failure the model is still as it was, and the caller learns of it from the file, as this
    // method returns nothing.
    if (!read_checked(file, version, pending, read)) return;
    // The scenario's starting cash, credit line and rates stay; the credit days, the capital
    // rate and the statement layout are not in the file.
    read.initial_cash = initial_cash;
    read.bank_credit_line = bank_credit_line;
    read.interest_rate_on_cash = interest_rate_on_cash;
    read.interest_rate_on_overdraft = interest_rate_on_overdraft;
    // Replaces just the FinanceFigures part. The pending payments lie outside it and are refilled
    // separately below.
    static_cast<Figures&>(*this) = read;
    pending_payments.RemoveAll();
    // Each payment is copied into a new object for the model's list, because the list it was read
    // into ends with this function.
    for (int16_t i = 0; i < pending.count(); ++i) pending_payments.Append(new PendingPayment(*pending.Get(i)));
    // Older files keep the year's machine and building depreciation of the scenario load.
    if (!state_version_at_least(version, kAssetSplitVersion)) derive_fixed_asset_values();
    // The closed-month memory is not in the file: a month already closed stays closed.
    last_closed_month = -1;
    recall_month_close();
}

// Works out the asset values and the split totals from the depreciation figures, for files that
// hold only the sum. Three quarters of the depreciation counts as machines, written off at 20
// percent a year, and one quarter as buildings, at 4 percent. A depreciation of 100000 over 12
// months gives machines 75000 / 0.2 = 375000 and buildings 25000 / 0.04 = 625000.
void FinanceModel::derive_fixed_asset_values() {
    const float depreciation = displayed_slot.depreciation;
    SimTime from{}, to{};
    get_report_period(REPORT_LAST_YEAR, from, to);
    // With no month to count there are no years to divide by, so the asset values and both totals
    // stay as they are.
    if (to.month == 0) return;
    // Whole years only: 30 months count as 2.
    const int32_t years = to.month / 12;
    // The share is cut to a whole number before the division. A depreciation of 1001 over one year
    // gives 750.75, cut to 750, and so a machine value of 3750.
    machine_value = round_float(static_cast<float>(static_cast<int32_t>(depreciation * 0.75) / (years * 0.2)));
    building_value = round_float(static_cast<float>(static_cast<int32_t>(depreciation * 0.25) / (years * 0.04)));
    // Both shares are cut, not rounded, so together they can fall one short of the total: 1001
    // splits into 750 and 250.
    machine_depreciation_total = static_cast<int32_t>(depreciation_total * 0.75);
    building_depreciation_total = static_cast<int32_t>(depreciation_total * 0.25);
}
