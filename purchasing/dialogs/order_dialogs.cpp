/*
 * Takes single purchase orders and lists the open ones. An order is checked in the sequence
 * material, quantity, supplier, and reaches the model only after all three pass; the first failure
 * shows a box and ends the attempt. The supplier combo box follows the order of the model's
 * supplier vector, so its selected position serves directly as the supplier index. The second
 * dialog reads the model's orders once, when it opens.
 */
#include "purchasing/dialogs/order_dialogs.h"

#include "controls/dialog_fields.h"
#include "core/calendar.h"
#include "core/decision_log.h"
#include "core/format_text.h"
#include "core/language.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "purchasing/material_combo.h"
#include "purchasing/purchasing_model.h"

namespace {

// Longest piece of a typed field that is used; the rest is cut off before checking, in the boxes
// and in the log.
constexpr size_t kFieldMax = 30;
constexpr const char* kCaption = "Order";

// Joins a translated reason and the user's own text, which stays untranslated, under the
// translated caption.
int refuse(plat::Hwnd owner, const char* what, const std::string& text) {
    const std::string message = format_text("%s %s", translate_text(what).c_str(), text.c_str());
    return plat::message_box(owner, message.c_str(), translate_text(kCaption).c_str(),
                             plat::MB_OK | plat::MB_ICONQUESTION);
}

}  // namespace

MSGMAP_BEGIN(COrderRMDlg, CSimDialog)
COMMAND_ENTRY(IDC_ORDER_CONFIRMED, OnOrder)
COMMAND_ENTRY(IDC_ORDER_QUIET, OnQuietOrder)
MSGMAP_END()

COrderRMDlg::COrderRMDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_ORDER_RM, owner_view, parent), m_model(model) {
    set_help_context(kHelpContext);
    set_def_id(IDC_ORDER_CONFIRMED);
}

bool COrderRMDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Hwnd materials = plat::get_dlg_item(hwnd(), IDC_ORDER_MATERIAL);
    fill_material_combo(m_model, materials);
    plat::send_message(materials, plat::CB_SETCURSEL, 0);
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_ORDER_SUPPLIER);
    for (const SupplierInfo& s : m_model.suppliers) combo_add(list, format_text("%d - %s", s.number, s.name.c_str()));
    plat::send_message(list, plat::CB_SETCURSEL, 0);
    // With a single supplier there is nothing to choose: it stays selected and the combo box is
    // disabled.
    if (m_model.suppliers.size() == 1) plat::enable_window(list, false);
    return true;
}

bool COrderRMDlg::place_order(bool confirm) {
    const std::string name = plat::get_dlg_item_text(hwnd(), IDC_ORDER_MATERIAL).substr(0, kFieldMax);
    // Both indexes start at -1, so a lookup that stores nothing is refused as an invalid name.
    int16_t family = -1, material = -1;
    m_model.find_material(name, family, material);
    if (family < 0 || material < 0) {
        refuse(hwnd(), "Invalid material name:", name);
        return false;
    }
    const std::string quantity_text = plat::get_dlg_item_text(hwnd(), IDC_ORDER_QUANTITY).substr(0, kFieldMax);
    int32_t quantity = 0;
    // The limits 1 and 32767 let the later cast to 16 bits keep the number: 0 and 40000 are both
    // refused.
    if (!read_leading_number(quantity_text, 1, kMostUnits, quantity)) {
        refuse(hwnd(), "Invalid quantity:", quantity_text);
        return false;
    }
    const auto supplier = static_cast<int16_t>(
        plat::send_message(plat::get_dlg_item(hwnd(), IDC_ORDER_SUPPLIER), plat::CB_GETCURSEL));
    // The negative test has to come first, since an empty selection gives -1; the message below
    // then prints an empty name instead of indexing the vector.
    if (supplier < 0 || !m_model.supplier_supplies_material(supplier, family, material)) {
        const std::string message =
            format_text(translate_text("Supplier: %s does not supply to material: %c%c").c_str(),
                        supplier < 0 ? "" : m_model.suppliers[static_cast<size_t>(supplier)].name.c_str(),
                        m_model.families[family].letter, m_model.families[family].materials[material].letter);
        plat::message_box(hwnd(), message.c_str(), translate_text(kCaption).c_str(), plat::MB_OK | plat::MB_ICONQUESTION);
        return false;
    }
    m_model.order_from_supplier(family, material, supplier, static_cast<int16_t>(quantity));
    // Clearing the quantity while keeping material and supplier readies the dialog for the next
    // order, and a repeated command without a new quantity has no number to order.
    plat::set_dlg_item_text(hwnd(), IDC_ORDER_QUANTITY, "");
    if (confirm)
        message_box_tr(hwnd(), "Order accepted", kCaption, plat::MB_OK | plat::MB_ICONINFORMATION);
    // Reached only once the order is placed, with or without the confirmation box, so refused
    // attempts are not logged here.
    log_event("Prc", "PrcOrder", name, "-----", quantity_text, 2, 1);
    return true;
}

COpenOrdersFromVendorsDlg::COpenOrdersFromVendorsDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_OPEN_ORDERS_FROM_VENDORS, owner_view, parent), m_model(model) {
    set_help_context(kHelpContext);
}

bool COpenOrdersFromVendorsDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_OPEN_ORDERS);
    // The vendor's column holds the longest supplier's name.
    list_set_tabs(list, {3, 32, 114, 150, 192});
    const int16_t order = m_model.clock_link().date_order();
    for (const PurchaseOrder& o : m_model.orders) {
        const Material* m = m_model.material_at(o.family, o.material);
        const bool known = o.supplier >= 0 && o.supplier < static_cast<int16_t>(m_model.suppliers.size());
        // An order whose material or supplier cannot be found is left out, because the line below
        // reads both. Lines may thus be fewer than orders, and a line's position is no index into
        // the orders.
        if (!m || !known) continue;
        // The leading tab puts the material code at the first stop, so the five columns use the
        // five stops set above.
        list_add(list, format_text("\t%c%c\t%s\t%d\t%s\t%s", m_model.families[o.family].letter, m->letter,
                                   m_model.suppliers[static_cast<size_t>(o.supplier)].name.c_str(), o.quantity,
                                   format_date(o.order_date, order).c_str(), format_date(o.due_date, order).c_str()));
    }
    list_select(list, 0);
    return true;
}
