/*
 * Runs three dialogs over one PurchasingModel, held by reference: a read-only view of a material,
 * a grid for editing three parameters per material, and the choice of purchasing policy. The
 * policy in the model decides which labels and values the first two present, MRP ones or
 * stock-level ones. Opening a dialog copies model values into its controls. In the two editing
 * dialogs, on_ok checks the input before it calls a setter of the model, and a refusal leaves the
 * dialog open. List lines and grid rows are tied to materials by position, so the model's material
 * order has to stay the same between filling and reading.
 */
#include "purchasing/dialogs/material_dialogs.h"

#include <array>
#include <limits>

#include "controls/dialog_fields.h"
#include "core/format_text.h"
#include "core/language.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/input.h"
#include "plat/msgbox.h"
#include "purchasing/purchasing_model.h"

namespace {

void set_text(plat::Hwnd dialog, uint32_t id, const std::string& text) {
    plat::set_dlg_item_text(dialog, id, text.c_str());
}

void show(plat::Hwnd dialog, uint32_t id, bool shown) {
    plat::show_window(plat::get_dlg_item(dialog, id), shown ? plat::SW_SHOW : plat::SW_HIDE);
}

}  // namespace

// ---- Material Information --------------------------------------------------------------------

MSGMAP_BEGIN(CMaterialInformationDlg, CSimDialog)
CONTROL_ENTRY(plat::CBN_SELCHANGE, IDC_INFO_MATERIALS, OnSelectMaterial)
MSGMAP_END()

CMaterialInformationDlg::CMaterialInformationDlg(PurchasingModel& model, int16_t family, int16_t material,
                                                 ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_MATERIAL_INFORMATION, owner_view, parent), m_model(model), m_family(family), m_material(material) {
    set_help_context(kHelpContext);
}

bool CMaterialInformationDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_INFO_MATERIALS);
    // Lines go in by the order of material_codes(), because OnSelectMaterial turns the selected
    // position back into a material with material_at_ordinal.
    for (const std::string& code : m_model.material_codes()) combo_add(list, code);
    // Falls back to the first material when the requested pair names none. The pair is set to -1
    // beforehand, so if the ordinal lookup stores nothing, show_material gets -1 and not the
    // rejected pair.
    if (!m_model.material_at(m_family, m_material)) {
        m_family = -1, m_material = -1;
        m_model.material_at_ordinal(0, m_family, m_material);
    }
    list_set_tabs(plat::get_dlg_item(hwnd(), IDC_INFO_STRUCTURE), {32});
    show_material(m_family, m_material);
    return true;
}

void CMaterialInformationDlg::OnSelectMaterial() {
    // CB_GETCURSEL gives -1 when nothing is selected; that value is passed on as the ordinal, and
    // the -1 defaults below stand if the lookup stores nothing.
    const auto index = static_cast<int16_t>(plat::send_message(plat::get_dlg_item(hwnd(), IDC_INFO_MATERIALS), plat::CB_GETCURSEL));
    int16_t family = -1, material = -1;
    m_model.material_at_ordinal(index, family, material);
    show_material(family, material);
}

// Refreshes the whole dialog for one material, both at opening and after each selection in the
// combo box. Anything that differs between policies must therefore be set in both branches, and
// lists must be emptied before they are filled.
void CMaterialInformationDlg::show_material(int16_t family, int16_t material) {
    const Material* m = m_model.material_at(family, material);
    // An unknown material leaves before anything is written, so the fields, the title and the
    // remembered pair stay with the previous material.
    if (!m) return;
    m_family = family, m_material = material;
    const plat::Hwnd d = hwnd();
    // The code is the family's letter followed by the material's: letters A and C give "AC". It
    // has to match the form of material_codes(), which it is compared with below.
    const std::string code{m_model.families[family].letter, m->letter};
    // Counts the codes ahead of the match: in a list AA, AB, BA, the code BA stops at 2. Without a
    // match the count ends one past the last line, and CB_SETCURSEL then clears the selection.
    int16_t ordinal = 0;
    for (const std::string& c : m_model.material_codes()) {
        if (c == code) break;
        ++ordinal;
    }
    // Setting the selection by message sends no CBN_SELCHANGE, so this does not call
    // OnSelectMaterial again.
    plat::send_message(plat::get_dlg_item(d, IDC_INFO_MATERIALS), plat::CB_SETCURSEL, static_cast<plat::WParam>(ordinal));
    plat::set_window_text(d, format_text("%s - %s", translate_text("Material Information").c_str(), code.c_str()).c_str());

    const bool mrp = m_model.policy == POLICY_MRP;
    const std::string units = translate_text("(Units)");
    // The first two rows are shared by both policies and change meaning with them. Under MRP the
    // values come from arrays in the model indexed by family and material; otherwise they come
    // from the material itself. The second row's unit changes too, from days to units.
    if (mrp) {
        set_text(d, IDC_INFO_LABEL_1, translate_text("Safety stock:"));
        set_text(d, IDC_INFO_VALUE_1, std::to_string(m_model.safety_stock[family][material]));
        set_text(d, IDC_INFO_LABEL_2, translate_text("Red line time:"));
        set_text(d, IDC_INFO_VALUE_2, std::to_string(m_model.red_line_time[family][material]));
        set_text(d, IDC_INFO_UNITS_2, translate_text("(Days)"));
    } else {
        set_text(d, IDC_INFO_LABEL_1, translate_text("Max level:"));
        set_text(d, IDC_INFO_VALUE_1, std::to_string(m->max_level));
        set_text(d, IDC_INFO_LABEL_2, translate_text("Order level:"));
        set_text(d, IDC_INFO_VALUE_2, std::to_string(m->order_level));
        set_text(d, IDC_INFO_UNITS_2, units);
    }
    set_text(d, IDC_INFO_LABEL_3, translate_text("Red line level:"));
    set_text(d, IDC_INFO_VALUE_3, std::to_string(m->red_line_level));
    set_text(d, IDC_INFO_UNITS_3, units);
    // The red line level row and the MRP total take turns: one group is hidden whenever the other
    // is shown. The row is filled in either case, but seen only outside MRP.
    for (uint32_t id : {IDC_INFO_LABEL_3, IDC_INFO_VALUE_3, IDC_INFO_UNITS_3}) show(d, id, !mrp);
    for (uint32_t id : {IDC_INFO_MRP_LABEL, IDC_INFO_MRP_TOTAL, IDC_INFO_MRP_UNITS}) show(d, id, mrp);
    if (mrp) set_text(d, IDC_INFO_MRP_TOTAL, std::to_string(m_model.mrp_requirements_total(family, material)));

    // The supplier index is checked at both ends before it is used on the vector; an index out of
    // range shows an empty name.
    const bool known = m->current_supplier >= 0 && m->current_supplier < static_cast<int16_t>(m_model.suppliers.size());
    set_text(d, IDC_INFO_SUPPLIER, known ? m_model.suppliers[static_cast<size_t>(m->current_supplier)].name : "");
    set_text(d, IDC_INFO_PRICE, std::to_string(m->price));
    set_text(d, IDC_INFO_QLT, std::to_string(m->qlt));

    const plat::Hwnd structure = plat::get_dlg_item(d, IDC_INFO_STRUCTURE);
    plat::send_message(structure, plat::LB_RESETCONTENT);
    for (const auto& use : m_model.production_link().material_uses(family, material))
        list_add(structure, format_text("%s\t%d", use.product.c_str(), use.count));

    set_text(d, IDC_INFO_RED_THIS_MONTH, format_text("%0.2f", static_cast<double>(m->red_fraction_this_month)));
    set_text(d, IDC_INFO_RED_LAST_MONTH, format_text("%0.2f", static_cast<double>(m->red_fraction_last_month)));
    set_text(d, IDC_INFO_UNITS_HELD, std::to_string(m_model.material_units_held(family, material)));
    set_text(d, IDC_INFO_CONSUMED_THIS_MONTH, std::to_string(m->consumption_this_month));
    set_text(d, IDC_INFO_CONSUMED_LAST_MONTH, std::to_string(m->consumption_last_month));
}

// ---- Edit Material Parameters ----------------------------------------------------------------

MSGMAP_BEGIN(CEditMaterialParametersDlg, CGridDialog)
MSG_ENTRY(WM_EDIT_FIRST_CELL, OnEditFirstCell)
MSGMAP_END()

CEditMaterialParametersDlg::CEditMaterialParametersDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CGridDialog(IDD_EDIT_MATERIAL_PARAMETERS, kHelpContext, owner_view, parent), m_model(model) {}

// Adds one row per material in the order of material_codes(), with column titles that follow the
// policy. The titles must name the same three values, in the same order, that material_parameters
// returns.
void CEditMaterialParametersDlg::build_grid(int32_t client_width) {
    const bool mrp = m_model.policy == POLICY_MRP;
    const char* columns[3] = {mrp ? "Safety Stock" : "Max Level", mrp ? "Red Line Time" : "Order Level", "Red Line Level"};
    for (const char* c : columns) m_grid.AddColumn(translate_text(c), plat::SS_RIGHT);
    for (const std::string& code : m_model.material_codes()) m_grid.AddRow(code);
    // The height grows by 22 for each row on top of a fixed 30, so 10 materials ask for 250.
    create_grid_at_top(client_width, m_grid.row_count() * 22 + 30);
}

bool CEditMaterialParametersDlg::on_init_dialog() {
    CGridDialog::on_init_dialog();
    int32_t row = 0;
    // The row is a plain counter, so for_each_material has to visit materials in the order in
    // which build_grid added their codes; otherwise values would land beside the wrong code.
    m_model.for_each_material([&](int16_t f, int16_t i, const Material&) {
        const std::array<int16_t, 3> values = m_model.material_parameters(f, i);
        for (int32_t c = 0; c < 3; ++c) m_grid.SetCellInt(row, c, values[static_cast<size_t>(c)]);
        ++row;
    });
    // Posted rather than called, so the editor opens after initialization has returned. The false
    // result tells Windows not to set the default focus itself.
    plat::post_message(hwnd(), WM_EDIT_FIRST_CELL, 0, 0);
    return false;
}

plat::LResult CEditMaterialParametersDlg::OnEditFirstCell(plat::WParam wparam, plat::LParam lparam) {
    // An editor that is already open is left alone, so a repeat of this message does not move the
    // user back to the first cell.
    if (!m_grid.editor() && m_grid.row_count() > 0) m_grid.BeginEdit(0, 0);
    return OnTranslatorAid(wparam, lparam);
}

// Works in two passes: every cell is read into a local table first, and the model is written only
// when all of them are valid. One bad cell thus leaves the model unchanged.
void CEditMaterialParametersDlg::on_ok() {
    m_grid.EndEdit();
    std::vector<std::array<int16_t, 3>> values(static_cast<size_t>(m_grid.row_count()));
    for (int32_t r = 0; r < m_grid.row_count(); ++r) {
        for (int32_t c = 0; c < 3; ++c) {
            if (m_grid.GetCellInt(r, c, values[static_cast<size_t>(r)][static_cast<size_t>(c)])) continue;
            message_box_tr(hwnd(), "Invalid value!", nullptr, plat::MB_OK | plat::MB_ICONEXCLAMATION);
            // Reopens the refused cell for editing and keeps the dialog open.
            m_grid.BeginEdit(r, c);
            return;
        }
    }
    int32_t row = 0;
    m_model.for_each_material([&](int16_t f, int16_t i, const Material&) {
        // Depends on the same visiting order as on_init_dialog: the nth material visited takes the
        // values of row n.
        m_model.set_material_parameters(f, i, values[static_cast<size_t>(row++)]);
    });
    end_dialog(plat::IDOK);
}

// ---- Purchasing Policy -----------------------------------------------------------------------

MSGMAP_BEGIN(CPurchasingPolicyDlg, CSimDialog)
COMMAND_ENTRY(IDC_POLICY_TO_STOCK, ShowParameters)
COMMAND_ENTRY(IDC_POLICY_MRP, ShowParameters)
COMMAND_ENTRY(IDC_POLICY_BY_QLT, ShowParameters)
MSGMAP_END()

CPurchasingPolicyDlg::CPurchasingPolicyDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_PURCHASING_POLICY, owner_view, parent), m_model(model) {
    set_help_context(kHelpContext);
}

bool CPurchasingPolicyDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Hwnd d = hwnd();
    plat::check_dlg_button(d, IDC_POLICY_TO_STOCK, m_model.policy == POLICY_PURCHASE_TO_STOCK);
    plat::check_dlg_button(d, IDC_POLICY_MRP, m_model.policy == POLICY_MRP);
    plat::check_dlg_button(d, IDC_POLICY_BY_QLT, m_model.according_to_qlt != 0);
    // Both fields are filled under either policy, so they already hold the model's values if the
    // user switches to MRP. ShowParameters comes last because it reads the button states set
    // above.
    set_text(d, IDC_POLICY_DAYS, std::to_string(m_model.days_before_qlt));
    set_text(d, IDC_POLICY_MINIMUM, std::to_string(m_model.minimum_to_order));
    ShowParameters();
    return true;
}

void CPurchasingPolicyDlg::ShowParameters() {
    const plat::Hwnd d = hwnd();
    const bool mrp = plat::is_dlg_button_checked(d, IDC_POLICY_MRP) == plat::BST_CHECKED;
    // Walks the ids from 1101 to 1105, which relies on the five MRP controls being numbered
    // without a gap; a new id inside that range would be shown and hidden with them.
    for (uint32_t id = IDC_POLICY_BY_QLT; id <= IDC_POLICY_MINIMUM; ++id) show(d, id, mrp);
    const bool by_qlt = plat::is_dlg_button_checked(d, IDC_POLICY_BY_QLT) == plat::BST_CHECKED;
    for (uint32_t id : {IDC_POLICY_DAYS, IDC_POLICY_DAYS_LABEL}) plat::enable_window(plat::get_dlg_item(d, id), !by_qlt);
}

// Accepts 0 to 32767, so the narrowing cast loses nothing. On a refusal the caller's value is left
// as it was.
bool CPurchasingPolicyDlg::read_field(uint32_t id, int16_t& value) {
    int32_t number = 0;
    if (read_leading_number(plat::get_dlg_item_text(hwnd(), id), 0, kMostDays, number)) {
        value = static_cast<int16_t>(number);
        return true;
    }
    message_box_tr(hwnd(), "Invalid value!", "Purchasing Policy", plat::MB_OK | plat::MB_ICONEXCLAMATION);
    plat::set_focus(plat::get_dlg_item(hwnd(), id));
    return false;
}

void CPurchasingPolicyDlg::on_ok() {
    const plat::Hwnd d = hwnd();
    const bool mrp = plat::is_dlg_button_checked(d, IDC_POLICY_MRP) == plat::BST_CHECKED;
    // MRP purchasing is accepted only while production releases raw material by MRP; otherwise the
    // dialog stays open and nothing is stored.
    if (mrp && m_model.production_link().release_policy() != PurchasingProduction::kReleaseByMrp) {
        message_box_tr(d,
                       "You must set the 'Raw Material Release' in production\nto MRP before settings MRP in purchasing",
                       "Purchasing Policy", plat::MB_OK | plat::MB_ICONINFORMATION);
        return;
    }
    // Starting from the model's own values means that purchase to stock, which skips the fields,
    // stores both numbers unchanged. Under MRP a refused days field ends the check before the
    // minimum is read, so one box appears at a time.
    int16_t days = m_model.days_before_qlt, minimum = m_model.minimum_to_order;
    if (mrp && (!read_field(IDC_POLICY_DAYS, days) || !read_field(IDC_POLICY_MINIMUM, minimum))) return;
    const int16_t by_qlt = plat::is_dlg_button_checked(d, IDC_POLICY_BY_QLT) == plat::BST_CHECKED ? 1 : 0;
    m_model.set_purchasing_policy(mrp ? POLICY_MRP : POLICY_PURCHASE_TO_STOCK, by_qlt, days, minimum);
    end_dialog(plat::IDOK);
}
