/*
 * Lets the player compare suppliers' prices and pick a current supplier for each material.
 * CSuppliersDlg works on its own copy of the choices: a click on a price cell or an accepted
 * CChangeSupplierDlg alters the copy and redraws the table, and only on_ok hands it to the model.
 * Suppliers are passed around as positions in the model's supplier list, which are also the grid's
 * row numbers; the number shown to the user is turned into a position in
 * CChangeSupplierDlg::on_ok.
 */
#include "purchasing/dialogs/supplier_dialogs.h"

#include "controls/dialog_fields.h"
#include "core/format_text.h"
#include "core/language.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "purchasing/material_combo.h"
#include "purchasing/purchasing_model.h"

// ---- Suppliers ---------------------------------------------------------------------------------

MSGMAP_BEGIN(CSuppliersDlg, CGridDialog)
COMMAND_ENTRY(IDC_SUPPLIERS_CHANGE, OnChangeSupplier)
COMMAND_ENTRY(IDC_SUPPLIERS_HELP, OnHelpButton)
MSGMAP_END()

CSuppliersDlg::CSuppliersDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CGridDialog(IDD_SUPPLIERS, kHelpContext, owner_view, parent), m_model(model) {
    // Fills two parallel vectors: m_places[k] says which material stands in the k-th material
    // column and m_chosen[k] which supplier it has. They must keep equal length and order.
    m_model.for_each_material([&](int16_t f, int16_t i, const Material& m) {
        m_places.push_back({f, i});
        m_chosen.push_back(m.current_supplier);
    });
}

// The three fixed columns must match kFirstMaterialColumn, and the codes after them must come in
// the order of m_places, as fill and on_click go from column to material by subtracting that
// constant.
void CSuppliersDlg::build_grid(int32_t client_width) {
    m_grid.AddColumn(translate_text("Name"), plat::SS_LEFT);
    m_grid.AddColumn(translate_text("S.C"), plat::SS_RIGHT);
    m_grid.AddColumn(translate_text("QLT"), plat::SS_RIGHT);
    for (const std::string& code : m_model.material_codes()) m_grid.AddColumn(code, plat::SS_RIGHT);
    for (const SupplierInfo& s : m_model.suppliers) m_grid.AddRow(std::to_string(s.number));
    m_grid.m_row_header_width = 30;
    // The suppliers' names are the table's longest texts.
    m_grid.SetColumnShares(0, 2);
    create_grid_at_top(client_width, m_grid.row_count() * 22 + 30);
}

bool CSuppliersDlg::on_init_dialog() {
    CGridDialog::on_init_dialog();
    plat::set_dlg_item_text(hwnd(), IDC_SUPPLIERS_NOTE,
                            translate_text("To change current supplier click with the mouse on the table cell which "
                                           "intersect the material and new supplier.")
                                .c_str());
    fill();
    return true;
}

// Rewrites the whole table, so the "(C)" mark leaves the old supplier's cell when a choice moves.
// With a price of 120, the chosen supplier's cell reads "(C) 120" and the others show their price
// alone.
void CSuppliersDlg::fill() {
    for (int16_t r = 0; r < m_grid.row_count(); ++r) {
        const SupplierInfo& s = m_model.suppliers[static_cast<size_t>(r)];
        m_grid.SetCellText(r, 0, s.name);
        m_grid.SetCellInt(r, 1, s.shipping_cost);
        m_grid.SetCellInt(r, 2, s.qlt);
        for (size_t k = 0; k < m_places.size(); ++k) {
            const auto col = static_cast<int32_t>(kFirstMaterialColumn + k);
            const Place p = m_places[k];
            // Checked before the price is asked for, so supplier_price is called only for pairs
            // that exist.
            if (!m_model.supplier_supplies_material(r, p.family, p.material)) {
                m_grid.SetCellText(r, col, "-------");
                continue;
            }
            const int16_t price = m_model.supplier_price(r, p.family, p.material);
            m_grid.SetCellText(r, col, m_chosen[k] == r ? format_text("(C) %d", price) : std::to_string(price));
        }
    }
}

// A click at row 2, column 5 gives k = 2, so the third material gets the supplier at position 2.
// Clicks on the name, S.C and QLT columns, or on a material the supplier does not sell, change
// nothing.
void CSuppliersDlg::on_click(int32_t x, int32_t y) {
    int32_t row = 0, col = 0;
    if (!m_grid.HitTest(x, y, row, col) || col < kFirstMaterialColumn) return;
    const auto k = static_cast<size_t>(col - kFirstMaterialColumn);
    if (k >= m_places.size()) return;
    if (!m_model.supplier_supplies_material(static_cast<int16_t>(row), m_places[k].family, m_places[k].material)) return;
    m_chosen[k] = static_cast<int16_t>(row);
    fill();
}

// The other dialog's result fields are read only after IDOK, since they are still -1 otherwise.
// The choice goes into the copy, just as a click does.
void CSuppliersDlg::OnChangeSupplier() {
    CChangeSupplierDlg change(m_model, owner_view(), hwnd());
    if (change.do_modal() != plat::IDOK) return;
    for (size_t k = 0; k < m_places.size(); ++k)
        if (m_places[k].family == change.m_family && m_places[k].material == change.m_material)
            m_chosen[k] = change.m_supplier;
    fill();
}

// The one place where the choices reach the model, in display order with one supplier position per
// material. Leaving the dialog without it drops them.
void CSuppliersDlg::on_ok() {
    m_model.set_current_suppliers(m_chosen);
    end_dialog(plat::IDOK);
}

// ---- Change Supplier ---------------------------------------------------------------------------

CChangeSupplierDlg::CChangeSupplierDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_CHANGE_SUPPLIER, owner_view, parent), m_model(model) {}

// The supplier box lists numbers, not positions, so on_ok has to look the chosen one up again.
bool CChangeSupplierDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    fill_material_combo(m_model, plat::get_dlg_item(hwnd(), IDC_CHANGE_MATERIAL));
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_CHANGE_SUPPLIER);
    for (const SupplierInfo& s : m_model.suppliers) combo_add(list, std::to_string(s.number));
    return true;
}

// A supplier that does not price the material is refused here: the next receipt from it would
// have no price to pay.
void CChangeSupplierDlg::on_ok() {
    constexpr const char* kCaption = "Change Supplier";
    const std::string name = plat::get_dlg_item_text(hwnd(), IDC_CHANGE_MATERIAL).substr(0, 30);
    // Both start at -1, and either one still negative after the lookup counts as no match. Each
    // refusal shows its message and returns without end_dialog, so the user can correct the entry.
    int16_t family = -1, material = -1;
    m_model.find_material(name, family, material);
    if (family < 0 || material < 0) {
        const std::string text = format_text(translate_text("Invalid material name: %s").c_str(), name.c_str());
        plat::message_box(hwnd(), text.c_str(), translate_text(kCaption).c_str(), plat::MB_OK | plat::MB_ICONQUESTION);
        return;
    }
    const std::string number_text = plat::get_dlg_item_text(hwnd(), IDC_CHANGE_SUPPLIER);
    int32_t number = 0;
    int16_t supplier = -1;
    // Turns the number into a position: with suppliers numbered 10, 20 and 30, "20" gives 1. The
    // limits are those of int16_t. If no number can be read or none matches, supplier stays -1 and
    // is refused below.
    if (read_leading_number(number_text, -32768, 32767, number))
        for (size_t s = 0; s < m_model.suppliers.size(); ++s)
            if (m_model.suppliers[s].number == number) supplier = static_cast<int16_t>(s);
    if (supplier < 0) {
        const std::string text = format_text(translate_text("Invalid supplier ID: %s").c_str(), number_text.c_str());
        plat::message_box(hwnd(), text.c_str(), translate_text(kCaption).c_str(), plat::MB_OK | plat::MB_ICONQUESTION);
        return;
    }
    if (!m_model.supplier_supplies_material(supplier, family, material)) {
        const std::string text =
            format_text(translate_text("Supplier: %s does not supply to material: %c%c").c_str(),
                        m_model.suppliers[static_cast<size_t>(supplier)].name.c_str(), m_model.families[family].letter,
                        m_model.families[family].materials[material].letter);
        plat::message_box(hwnd(), text.c_str(), translate_text(kCaption).c_str(), plat::MB_OK | plat::MB_ICONQUESTION);
        return;
    }
    // Set only once all three checks have passed, and before the dialog ends, because the caller
    // reads them as soon as do_modal returns.
    m_family = family, m_material = material, m_supplier = supplier;
    end_dialog(plat::IDOK);
}
