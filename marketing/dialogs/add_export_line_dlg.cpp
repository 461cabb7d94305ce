/*
 * Lists the products' export lines, shows the terms of the selected one as text and opens it on
 * request. The list box and m_entries are filled side by side, so the selected row number leads
 * back to a family and product. Each change of selection runs show_line, which rebuilds the texts
 * and decides whether the Add button is enabled. OnAdd checks the line again and leaves the
 * opening itself to the model. Showing terms is not purely reading, since it can store an opening
 * date in the model.
 */
#include "marketing/dialogs/add_export_line_dlg.h"

#include "controls/dialog_fields.h"
#include "core/calendar.h"
#include "core/format_text.h"
#include "core/language.h"
#include "marketing/marketing_model.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "plat/window.h"

namespace {

constexpr int32_t kMinutesPerHour = 60;

}  // namespace

ExportLineTerms export_line_terms(MarketingModel& model, int16_t family, int16_t product_index) {
    ExportLineTerms terms;
    MrkExportLine* line = model.export_line(family, product_index);
    // Without an export line all the texts stay empty.
    if (!line) return terms;
    const bool open = model.product(family, product_index).has_export_line != 0;
    if (open) {
        terms.start = translate_text("Already active");
    } else {
        // Only a line that is not open is dated anew; an open line keeps the date it has.
        line->opening_date = model.export_opening_date(family, product_index);
        terms.start = format_date(line->opening_date, model.date_order());
    }
    // The amount is units times price, so 300 units at $200 show as "$60000 (300 Un.)".
    terms.sales = format_text("$%ld (%d Un.)", static_cast<long>(line->expected_units) * line->price,
                              static_cast<int>(line->expected_units));
    terms.qlt = format_text("%d Days", static_cast<int>(line->due_days));
    terms.price = format_text("$%d", static_cast<int>(line->price));
    // The transport takes working days; the terms give them in hours of work.
    const int32_t minutes = line->transport_days * model.clock().working_hours_per_day() * kMinutesPerHour;
    // The factor of 60 cancels out: 3 transport days of 8 working hours are 1440 minutes and show
    // as "24 Hours".
    terms.transport = format_text("%d Hours", static_cast<int>(minutes / kMinutesPerHour));
    // The setup cost is shown only while the company has no export line yet, whichever product
    // that line would belong to.
    terms.initial = model.has_export_line() ? translate_text("None")
                                            : format_text("$%ld", static_cast<long>(line->setup_cost));
    terms.monthly = format_text("$%ld", static_cast<long>(line->scenario_item11));
    terms.shipment_cost = format_text("$%d", static_cast<int>(line->transport_fixed_cost));
    terms.unit_cost = format_text("$%d", static_cast<int>(line->transport_unit_cost));
    return terms;
}

MSGMAP_BEGIN(CAddExportLineDlg, CSimDialog)
MSGMAP_END()

CAddExportLineDlg::CAddExportLineDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_ADD_EXPORT_LINE, owner_view, parent), m_model(model) {}

bool CAddExportLineDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_EXPORT_LINES);
    // Cleared before the list is filled, since an entry left over would shift the rows against the
    // entries.
    m_entries.clear();
    for (int16_t f = 0; f < m_model.family_count; ++f) {
        for (int16_t p = 0; p < m_model.families[f].product_count; ++p) {
            const MrkExportLine* line = m_model.export_line(f, p);
            // Products without an export line get no row, so a row number cannot be turned into a
            // product by counting; m_entries keeps the pair instead.
            if (!line) continue;
            m_entries.push_back({f, p});
            list_add(list, m_model.product_code(f, p) + "-" + line->export_name);
        }
    }
    if (!m_entries.empty()) list_select(list, 0);
    // Selecting a row from code sends no LBN_SELCHANGE, so the terms have to be shown explicitly.
    // With an empty list this call is what disables Add.
    show_line();
    return true;
}

// The pointer leads into m_entries and holds only until that vector is next changed. With no row
// selected the result is null.
const CAddExportLineDlg::Entry* CAddExportLineDlg::selected() const {
    const int32_t index = list_selection(plat::get_dlg_item(hwnd(), IDC_EXPORT_LINES));
    if (index < 0 || index >= static_cast<int32_t>(m_entries.size())) return nullptr;
    return &m_entries[static_cast<size_t>(index)];
}

void CAddExportLineDlg::show_line() {
    const Entry* entry = selected();
    // Stays false when nothing is selected, so Add is then disabled and the text fields are left
    // as they are.
    bool can_add = false;
    if (entry) {
        const ExportLineTerms t = export_line_terms(m_model, entry->family, entry->product);
        // The table holds references to the strings in t, which therefore has to outlive the loop
        // below.
        const struct {
            uint32_t id;
            const std::string& text;
        } fields[] = {{IDC_EXPORT_START, t.start},       {IDC_EXPORT_SALES, t.sales},
                      {IDC_EXPORT_QLT, t.qlt},           {IDC_EXPORT_PRICE, t.price},
                      {IDC_EXPORT_TRANSPORT, t.transport}, {IDC_EXPORT_INITIAL, t.initial},
                      {IDC_EXPORT_MONTHLY, t.monthly},   {IDC_EXPORT_SHIPMENT_COST, t.shipment_cost},
                      {IDC_EXPORT_UNIT_COST, t.unit_cost}};
        for (const auto& field : fields) plat::set_dlg_item_text(hwnd(), field.id, field.text.c_str());
        can_add = m_model.product(entry->family, entry->product).has_export_line == 0;
    }
    plat::enable_window(plat::get_dlg_item(hwnd(), IDC_EXPORT_ADD), can_add);
}

bool CAddExportLineDlg::on_command(plat::WParam wparam, plat::LParam lparam) {
    // "&Add" has the id the dialogs' Help buttons have: it is taken here first.
    if (plat::loword(wparam) == IDC_EXPORT_ADD && plat::hiword(wparam) == plat::BN_CLICKED) {
        OnAdd();
        return true;
    }
    if (plat::loword(wparam) == IDC_EXPORT_LINES && plat::hiword(wparam) == plat::LBN_SELCHANGE) {
        show_line();
        return true;
    }
    return CSimDialog::on_command(wparam, lparam);
}

void CAddExportLineDlg::OnAdd() {
    const Entry* entry = selected();
    if (!entry) return;
    const MrkExportLine* line = m_model.export_line(entry->family, entry->product);
    // The button state is not relied on: a line that is already open is turned away here, before
    // the model could charge for it.
    if (!line || m_model.product(entry->family, entry->product).has_export_line) return;
    // Payment, flags and the product's tab strip are the model's one operation.
    if (!m_model.add_export_line(entry->family, entry->product)) return;
    // line was fetched before the model opened it and is read again here for its name, so
    // add_export_line must leave the line object where it is.
    const std::string text = "Export Line: '" + m_model.product_code(entry->family, entry->product) + "-" +
                             line->export_name + "' added successfully";
    plat::message_box(hwnd(), text.c_str(), "Add ExportLine", plat::MB_OK | plat::MB_ICONINFORMATION);
    // The line is open now: a second opening would charge and tab it again.
    plat::enable_window(plat::get_dlg_item(hwnd(), IDC_EXPORT_ADD), false);
}
