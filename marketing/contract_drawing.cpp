// A contract as the contract screens show it: a row of an owner-drawn list, a framed card, and
// its upcoming shipments as rows of a column list.
#include <cstdio>
#include <string>
#include <vector>

#include "controls/column_list.h"
#include "controls/gfx_context.h"
#include "core/calendar.h"
#include "marketing/marketing_model.h"

namespace {

// Turns contract records into text and paints them. contract_texts gathers the strings of one
// contract, and draw_texts puts them at the column offsets, so the list row and the framed card
// share one layout and differ in line height, frame and some wording. Shipments take another path:
// format_contract_shipments builds tab-separated rows from the loaded deliveries and the drawn
// dates, and its overload hands them to a column list. The model is only read here, and both
// drawing methods set the text colours before they write text.
constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kLightGrey = plat::rgb(192, 192, 192);
constexpr const char* kNoValue = "  -  ";
constexpr int32_t kRowLine = 18;
constexpr int32_t kCardLine = 20;
// The frame is 8 wider than this and its text starts 4 in, so the price column begins at 456 of
// 492.
constexpr int32_t kCardWidth = 484;

// Where each column of a row and of a card starts, from the left of the drawing.
enum : int32_t { COL_ID = 0, COL_NAME = 24, COL_START = 164, COL_END = 222, COL_TYPE = 280, COL_DAY = 346,
                 COL_QTY = 380, COL_PRICE = 452 };

// The pattern must take exactly one int; a result longer than 31 characters is cut off.
std::string format(const char* pattern, int value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// quantities and prices run in parallel, one entry per contract line, and draw_texts reads both
// with the same index.
struct ContractTexts {
    std::string id, name, start, end, type, day;
    std::vector<std::string> quantities, prices;
};

// customer must be the owner of k, and the family and product of each line must be valid, since
// they index the model without a check here. The card flag changes only the wording of the type
// and the width of the prices.
ContractTexts contract_texts(const MarketingModel& model, const MrkCustomer& customer, const MrkContract& k, bool card) {
    ContractTexts t;
    t.id = std::to_string(k.id);
    t.name = customer.name;
    t.start = format_date(k.start_date, 0);
    t.end = k.kind == CONTRACT_ONE_TIME ? kNoValue : format_date(k.end_date, 0);
    switch (k.kind) {
        case CONTRACT_ONE_TIME: t.type = card ? "OneTime" : "One Time"; break;
        // Only the list row shows the draw lead: with draw_lead_days 5 it reads "Blanket(5)".
        case CONTRACT_BLANKET: t.type = card ? "Blanket" : format("Blanket(%d)", k.draw_lead_days); break;
        default: t.type = k.period == 0 ? "Weekly" : "Monthly"; break;
    }
    // Only a weekly contract, periodic with period 0, has a weekday to show.
    t.day = k.kind == CONTRACT_PERIODIC && k.period == 0 ? weekday_short_name(k.day) : kNoValue;
    for (int16_t l = 0; l < k.line_count; ++l) {
        const MrkContractLine& line = k.lines[l];
        char text[40];
        const char family = model.families[line.family].letter;
        const char product = model.product(line.family, line.product).letter;
        // A blanket line shows its range and other kinds a fixed quantity: letters A and B give
        // "AB-10,50" for 10 to 50, or "AB-30" for 30.
        if (k.kind == CONTRACT_BLANKET)
            std::snprintf(text, sizeof text, "%c%c-%d,%d", family, product, line.blanket_min, line.blanket_max);
        else
            std::snprintf(text, sizeof text, "%c%c-%d", family, product, line.quantity);
        t.quantities.push_back(text);
        t.prices.push_back(format(card ? "%5d" : "%4d", line.line_price));
    }
    return t;
}

// The first contract line shares its height with the id and name; later ones step down by
// line_height, so in a list row the third stands 36 below the first.
void draw_texts(const ContractTexts& t, int32_t x, int32_t y, int32_t line_height) {
    gfx_text(x + COL_ID, y, t.id);
    gfx_text(x + COL_NAME, y, t.name);
    gfx_text(x + COL_START, y, t.start);
    gfx_text(x + COL_END, y, t.end);
    gfx_text(x + COL_TYPE, y, t.type);
    gfx_text(x + COL_DAY, y, t.day);
    for (size_t l = 0; l < t.quantities.size(); ++l) {
        const int32_t line_y = y + static_cast<int32_t>(l) * line_height;
        gfx_text(x + COL_QTY, line_y, t.quantities[l]);
        gfx_text(x + COL_PRICE, line_y, t.prices[l]);
    }
}

}  // namespace

void MarketingModel::draw_contract_row(int16_t customer, int16_t contract, int16_t x, int16_t y) const {
    gfx_set_text_color(kBlack);
    gfx_set_text_back(kLightGrey);
    draw_texts(contract_texts(*this, customers[customer], customers[customer].contracts[contract], false), x, y,
               kRowLine);
}

void MarketingModel::draw_contract_card(int16_t customer, int16_t contract, int16_t x, int16_t y) const {
    const MrkContract& k = customers[customer].contracts[contract];
    // A contract without lines still gets room for its id and name. Three lines make the card 20 *
    // 4 + 8 = 88 high, the extra line being the heading.
    const int32_t lines = k.line_count > 0 ? k.line_count : 1;
    gfx_set_fill(0, kLightGrey);
    gfx_bar(x, y, x + kCardWidth + 8, y + kCardLine * (lines + 1) + 8);
    gfx_set_line_color(kBlack);
    gfx_rectangle(x, y, x + kCardWidth + 8, y + kCardLine * (lines + 1) + 8);
    gfx_line(x, y + kCardLine + 2, x + kCardWidth + 8, y + kCardLine + 2);
    gfx_set_text_color(kBlack);
    gfx_set_text_back(kLightGrey);
    // The heading is one string spaced by hand, so a change to the COL_ offsets does not move it.
    gfx_text(x + 4, y + 4, "Id  Name     Start     End       Type    Day  Qty        Price");
    draw_texts(contract_texts(*this, customers[customer], k, true), x + 4, y + 4 + kCardLine, kCardLine);
}

// Loaded deliveries come first, then the drawn dates; the two groups are not merged by date.
std::vector<std::string> MarketingModel::format_contract_shipments(int16_t customer, int16_t contract) const {
    const MrkCustomer& c = customers[customer];
    const MrkContract& k = c.contracts[contract];
    std::vector<std::string> rows;
    // units must hold at least k.line_count entries, in the order of the contract's lines.
    auto add_shipment = [&](SimTime date, const int16_t* units) {
        for (int16_t l = 0; l < k.line_count; ++l) {
            const MrkContractLine& line = k.lines[l];
            char row[CColumnList::ROW_TEXT_MAX + 1];
            const char family = families[line.family].letter;
            const char product_letter = product(line.family, line.product).letter;
            // Both patterns give eight fields. Lines after the first leave five empty, so product,
            // units and price stay in their columns while id, name and date appear once per
            // shipment.
            if (l == 0)
                std::snprintf(row, sizeof row, "%-3d\t%s\t%s\t%s\t%s\t%c%c\t%d\t%d", k.id, c.name,
                              format_date(date, 0).c_str(), kNoValue, "Shipment", family, product_letter, units[l],
                              line.line_price);
            else
                std::snprintf(row, sizeof row, "\t\t\t\t\t%c%c\t%d\t%d", family, product_letter, units[l],
                              line.line_price);
            rows.push_back(row);
        }
    };
    for (const MrkLoadedDelivery& d : loaded_deliveries) {
        if (d.customer != customer || d.contract != contract) continue;
        // Zeroed because add_shipment reads k.line_count entries, which may be more than the
        // delivery fills.
        int16_t units[MAX_CONTRACT_ITEMS_PER_CONTRACT] = {};
        for (int16_t l = 0; l < d.line_count; ++l) units[l] = d.lines[l].units;
        add_shipment(d.delivery_date, units);
    }
    for (int16_t w = 0; w < k.drawn_count; ++w) {
        // The drawn dates are the drawn_count entries just before next_to_draw: with 5 and 2 they
        // are indexes 3 and 4, matching drawn[0] and drawn[1].
        const int16_t index = static_cast<int16_t>(k.next_to_draw - k.drawn_count + w);
        // With next_to_draw 1 and drawn_count 2 the first index would be -1, so such entries are
        // skipped.
        if (index < 0 || index >= k.delivery_count) continue;
        int16_t units[MAX_CONTRACT_ITEMS_PER_CONTRACT] = {};
        for (int16_t l = 0; l < k.line_count; ++l) units[l] = k.lines[l].drawn[w];
        add_shipment(k.delivery_dates[static_cast<size_t>(index)], units);
    }
    return rows;
}

// Rows are added to whatever the list already holds; clearing it is up to the caller.
void MarketingModel::format_contract_shipments(int16_t customer, int16_t contract, CColumnList& list) const {
    for (const std::string& row : format_contract_shipments(customer, contract)) list.AddRow(row, 0);
}
