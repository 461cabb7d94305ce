/*
 * Turns one contract and its lines into the short texts that the contract screens share, and lays
 * them out as a grid. The grid filler reuses the same product and quantity texts as the list rows,
 * so a change to either format shows in both places.
 */
#include "marketing/dialogs/contract_texts.h"

#include "controls/grid.h"
#include "core/calendar.h"
#include "core/format_text.h"
#include "marketing/marketing_model.h"
#include "plat/control_styles.h"

namespace {

constexpr int32_t kContractGridId = 12;

}  // namespace

std::string line_product_code(const MarketingModel& model, const MrkContractLine& line) {
    return model.product_code(line.family, line.product);
}

std::string line_quantity_text(const MrkContract& contract, const MrkContractLine& line) {
    if (contract.kind == CONTRACT_BLANKET) return format_text("%d,%d", line.blanket_min, line.blanket_max);
    return format_text("%d", line.quantity);
}

std::string contract_weekday_name(const MrkContract& contract) {
    // Only a periodic contract with period 0 is weekly; callers test for the empty result and show
    // their own dash.
    if (contract.kind != CONTRACT_PERIODIC || contract.period != 0) return "";
    return weekday_name(contract.day);
}

void fill_contract_grid(CGrid& grid, const MarketingModel& model, int16_t customer, int16_t contract,
                        plat::Hwnd parent, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const MrkContract& k = model.customers[customer].contracts[contract];
    const char* const columns[] = {"Name", "Start", "End", "Type", "Day", "Quantity", "Price"};
    for (int c = 0; c < 7; ++c) grid.AddColumn(columns[c], static_cast<int16_t>(c < 5 ? plat::SS_LEFT : plat::SS_RIGHT));
    grid.m_title = "ID";
    // Only the first row is headed with the contract's id; the others get a blank, as they belong
    // to the same contract.
    for (int16_t l = 0; l < k.line_count; ++l) grid.AddRow(l == 0 ? format_text("%d", k.id) : std::string(" "));
    grid.Create(kContractGridId, parent, left, top, right, bottom, 0);
    // Clears every cell first, so the rows after the first stay blank in the five contract
    // columns.
    for (int16_t l = 0; l < k.line_count; ++l)
        for (int c = 0; c < 7; ++c) grid.SetCellText(l, c, "");
    // Without lines there is no row 0 for the contract's own figures.
    if (k.line_count == 0) return;

    const int16_t order = model.date_order();
    grid.SetCellText(0, 0, model.customers[customer].name);
    grid.SetCellText(0, 1, format_date(k.start_date, order));
    grid.SetCellText(0, 2, k.kind == CONTRACT_ONE_TIME ? "  --- " : format_date(k.end_date, order));
    // Any kind that is neither periodic nor one-time is shown as Blanket.
    const char* kind = k.kind == CONTRACT_PERIODIC ? (k.period == 0 ? "Weekly" : "Monthly")
                       : k.kind == CONTRACT_ONE_TIME ? "OneTime"
                                                     : "Blanket";
    grid.SetCellText(0, 3, kind);
    const bool weekly = k.kind == CONTRACT_PERIODIC && k.period == 0;
    grid.SetCellText(0, 4, weekly ? weekday_short_name(k.day) : "---   ");
    for (int16_t l = 0; l < k.line_count; ++l) {
        const MrkContractLine& line = k.lines[l];
        // For product AB, a quantity of 40 reads "AB-40", and a blanket range of 10 to 50 reads
        // "AB-10,50".
        grid.SetCellText(l, 5, line_product_code(model, line) + "-" + line_quantity_text(k, line));
        grid.SetCellText(l, 6, format_text("%d", static_cast<int>(line.line_price)));
    }
}
