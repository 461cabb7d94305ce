/*
 * Fills one dialog with the figures of either a product's home market or its export line. The
 * state is the family, the product and m_view, where a value above 0 means the export line.
 * Opening the dialog or choosing a list entry sets that state and calls show_product, which hands
 * over to show_export_line when needed. Both routes finish in show_costs_and_structure, which also
 * translates the labels, so it has to stay the last step.
 */
#include "marketing/dialogs/product_information_dlg.h"

#include <algorithm>
#include <string>

#include "core/format_text.h"
#include "core/language.h"
#include "core/number_text.h"
#include "core/window_helpers.h"
#include "department/reputation_history.h"
#include "marketing/marketing_model.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/input.h"
#include "plat/window.h"

namespace {

constexpr int32_t kStructureTabStop = 32;

// Both conditions are needed: a line record can exist while the product's flag is off, and such a
// product gets no export entry in the list.
bool exported(const MarketingModel& model, int16_t family, int16_t product) {
    return model.export_line(family, product) && model.product(family, product).has_export_line;
}

// A product and an export line keep their sales under the same names; in the new-year minute
// the year's figures are last year's.
template <class Sales>
void show_sales_figures(plat::Hwnd d, bool new_year, const Sales& s, float ddp, int32_t shelf_life) {
    const auto number = [&](uint32_t id, int32_t value) { plat::set_dlg_item_text(d, id, std::to_string(value).c_str()); };
    // Set in English on purpose; translate_dialog turns it into the user's language at the end of
    // the refresh.
    plat::set_dlg_item_text(d, IDC_INFO_YEAR_LABEL, new_year ? "Last year:" : "Current year:");
    number(IDC_INFO_YEAR_VALUE, new_year ? s.last_year_sales_value : s.year_sales_value);
    number(IDC_INFO_YEAR_UNITS, new_year ? s.last_year_units_shipped : s.year_units_shipped);
    number(IDC_INFO_MONTH_VALUE, s.month_sales_value);
    number(IDC_INFO_MONTH_UNITS, s.month_units_shipped);
    number(IDC_INFO_LAST_MONTH_VALUE, s.last_month_sales_value);
    number(IDC_INFO_LAST_MONTH_UNITS, s.last_month_units_shipped);
    // The ratio becomes a percentage first and then loses its fraction, so 97.8 percent shows as
    // 97.
    number(IDC_INFO_DDP, static_cast<int32_t>(ReputationHistory::ToPercent(ddp)));
    number(IDC_INFO_SHELF_LIFE, shelf_life);
}

}  // namespace

// Tries every purchased material in family order and keeps those the product uses. Nothing is
// stored between calls, so the rows follow the current structure; a product without purchased
// materials gives an empty list.
std::vector<std::string> product_structure_rows(MarketingModel& model, int16_t family, int16_t product) {
    std::vector<std::string> rows;
    MarketingPurchasing& purchasing = model.purchasing_link();
    for (int16_t mf = 0; mf < purchasing.material_family_count(); ++mf) {
        for (int16_t m = 0; m < purchasing.material_count(mf); ++m) {
            const int16_t count = model.production_link().count_material_in_product(family, product, mf, m);
            // The tab separates code from count and relies on the tab stop set in on_init_dialog.
            // Three units of material AB give " AB\t3".
            if (count > 0) rows.push_back(" " + purchasing.material_code(mf, m) + format_text("\t%d", count));
        }
    }
    return rows;
}

MSGMAP_BEGIN(CProductInformationDlg, CSimDialog)
COMMAND_ENTRY(IDC_INFO_PRODUCTS, OnProductChosen)
MSGMAP_END()

CProductInformationDlg::CProductInformationDlg(MarketingModel& model, int16_t family, int16_t product,
                                               ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_PRODUCT_INFORMATION, owner_view, parent), m_model(model), m_family(family), m_product(product) {
    set_help_context(100);
}

// Fills the list with a row per product, followed by a row for its export line if it has one, then
// selects the entry for the family, product and m_view set beforehand.
bool CProductInformationDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const int32_t stops[] = {kStructureTabStop};
    plat::send_dlg_item_message(hwnd(), IDC_INFO_STRUCTURE, plat::LB_SETTABSTOPS, 1, reinterpret_cast<plat::LParam>(stops));
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_INFO_PRODUCTS);
    // index counts list rows, not products, so it must advance once for each row added. If the
    // first product has an export line, it takes rows 0 and 1 and the second product starts at row
    // 2. This matches the list box as long as the list keeps the order of insertion.
    int32_t selected = 0, index = 0;
    const auto add = [&](const std::string& entry) {
        plat::send_message(list, plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(entry.c_str()));
    };
    for (int16_t f = 0; f < m_model.family_count; ++f) {
        for (int16_t p = 0; p < m_model.families[f].product_count; ++p, ++index) {
            const std::string code = m_model.product_code(f, p);
            add(code);
            if (f == m_family && p == m_product) selected = index;
            const MrkExportLine* line = m_model.export_line(f, p);
            if (!line || !m_model.product(f, p).has_export_line) continue;
            add(code + "-" + line->export_name);
            ++index;
            // Overrides the product's own row chosen just above when the export line was asked
            // for.
            if (f == m_family && p == m_product && m_view > 0) selected = index;
        }
    }
    // An export view asked for a product without an active line falls back to the home market.
    // Without this, show_product would go on to use a line that may be null.
    if (m_view > 0 && !exported(m_model, m_family, m_product)) m_view = 0;
    plat::send_message(list, plat::LB_SETCURSEL, static_cast<plat::WParam>(selected), 0);
    plat::set_focus(list);
    show_product();
    // False because the focus was set here; by the usual dialog convention true would let the
    // system move it to the first control.
    return false;
}

void CProductInformationDlg::OnProductChosen() { show_selected(); }

void CProductInformationDlg::show_selected() {
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_INFO_PRODUCTS);
    const auto index = static_cast<int32_t>(plat::send_message(list, plat::LB_GETCURSEL));
    // The list box answers with a negative value when nothing is selected; the dialog then keeps
    // showing what it has.
    if (index < 0) return;
    const auto length = static_cast<int32_t>(plat::send_message(list, plat::LB_GETTEXTLEN, static_cast<plat::WParam>(index)));
    // One extra character leaves room for the terminator that LB_GETTEXT writes, and std::max
    // covers the negative error result of LB_GETTEXTLEN.
    std::string entry(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    plat::send_message(list, plat::LB_GETTEXT, static_cast<plat::WParam>(index), reinterpret_cast<plat::LParam>(entry.data()));
    // Drops the terminator and anything after it. The length test below depends on this, since a
    // leftover character would make a plain code look like an export entry.
    entry.resize(std::char_traits<char>::length(entry.c_str()));
    int16_t f = 0, p = 0;
    // The first two characters are the product code. "AB" selects the home market and "AB-"
    // followed by an export name the export line, which the length tells apart. An unknown code
    // leaves the current product in place.
    if (!m_model.find_product(entry.substr(0, 2), f, p)) return;
    m_family = f;
    m_product = p;
    m_view = entry.size() > 2 ? 1 : 0;
    show_product();
}

// Refreshes the whole dialog from m_family, m_product and m_view. The export line must exist when
// m_view is above 0, as it is used without a check.
void CProductInformationDlg::show_product() {
    const MrkProduct& p = m_model.product(m_family, m_product);
    const auto set = [&](uint32_t id, const std::string& text) { plat::set_dlg_item_text(hwnd(), id, text.c_str()); };
    const auto number = [&](uint32_t id, int32_t value) { set(id, std::to_string(value)); };
    std::string entry = m_model.product_code(m_family, m_product);
    if (m_view > 0) entry += std::string("-") + m_model.export_line(m_family, m_product)->export_name;
    plat::set_window_text(hwnd(), (translate_text("Product Information") + " - " + entry).c_str());
    if (m_view > 0) {
        // Returns at once, or the home market's figures would overwrite the export line's in the
        // same fields.
        show_export_line(*m_model.export_line(m_family, m_product));
        return;
    }
    number(IDC_INFO_QLT, p.qlt);
    number(IDC_INFO_PRICE, p.price);
    // Made to stock, products keep three levels; made to order or by forecast, a safety stock
    // and a red line.
    if (m_model.link_mode == MODE_MAKE_TO_STOCK) {
        set(IDC_INFO_LABEL_1, "Max level:");
        set(IDC_INFO_LABEL_2, "Order level:");
        set(IDC_INFO_LABEL_3, "Red line level:");
        set(IDC_INFO_UNITS_LABEL, "Un.");
        number(IDC_INFO_LEVEL_1, p.max_level);
        number(IDC_INFO_LEVEL_2, p.order_level);
        number(IDC_INFO_LEVEL_3, p.red_level);
    } else {
        set(IDC_INFO_LABEL_1, "Safety stock:");
        number(IDC_INFO_LEVEL_1, p.safety_stock);
        // Made to order, the second field holds a time rather than a stock level, so label and
        // value must switch on the same flag. The third field and the units label are blanked to
        // clear what the template or an earlier entry left there.
        const bool to_order = m_model.link_mode == MODE_MAKE_TO_ORDER;
        set(IDC_INFO_LABEL_2, to_order ? "Red line time:" : "Red line level:");
        number(IDC_INFO_LEVEL_2, to_order ? p.mto_red_time : p.red_level);
        set(IDC_INFO_LABEL_3, "");
        set(IDC_INFO_LEVEL_3, "");
        set(IDC_INFO_UNITS_LABEL, "");
    }
    show_sales_figures(hwnd(), m_model.clock().is_new_year(), p, p.last_ddp, p.shelf_life);
    show_costs_and_structure();
}

void CProductInformationDlg::show_export_line(const MrkExportLine& line) {
    const auto set = [&](uint32_t id, const std::string& text) { plat::set_dlg_item_text(hwnd(), id, text.c_str()); };
    const auto number = [&](uint32_t id, int32_t value) { set(id, std::to_string(value)); };
    // The line's due days go into the field where a product shows its lead time.
    number(IDC_INFO_QLT, line.due_days);
    number(IDC_INFO_PRICE, line.price);
    set(IDC_INFO_LABEL_1, "Max level:");
    set(IDC_INFO_LABEL_2, "Order level:");
    set(IDC_INFO_LABEL_3, "Red line level:");
    set(IDC_INFO_UNITS_LABEL, "Un.");
    // An export line shows all three levels whatever the link mode. The labels above are set each
    // time because the home market view may have blanked or renamed them.
    number(IDC_INFO_LEVEL_1, line.max_level);
    number(IDC_INFO_LEVEL_2, line.order_level);
    number(IDC_INFO_LEVEL_3, line.red_level);
    show_sales_figures(hwnd(), m_model.clock().is_new_year(), line, line.last_ratio, line.export_shelf_life);
    show_costs_and_structure();
}

void CProductInformationDlg::show_costs_and_structure() {
    plat::set_dlg_item_text(hwnd(), IDC_INFO_RM_COST,
                            format_fixed(m_model.get_product_material_cost(m_family, m_product), 2).c_str());
    const plat::Hwnd structure = plat::get_dlg_item(hwnd(), IDC_INFO_STRUCTURE);
    // Emptied first, or the materials of each product viewed would pile up below those of the last
    // one.
    plat::send_message(structure, plat::LB_RESETCONTENT);
    for (const std::string& row : product_structure_rows(m_model, m_family, m_product))
        plat::send_message(structure, plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(row.c_str()));
    // Runs after all labels are written, since each refresh puts the English texts back.
    translate_dialog(hwnd());
}
