/*
 * Reads a product name and a quantity from the dialog and, once both pass their checks, adds a
 * production order, redraws the product's work in process and logs the decision. A failed check
 * shows a message and returns before anything is changed. Success does not end the dialog either.
 */
#include "marketing/dialogs/order_to_produce_dlg.h"

#include <cctype>
#include <string>

#include "core/decision_log.h"
#include "core/language.h"
#include "marketing/marketing_model.h"
#include "marketing/product_combo.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"

namespace {

constexpr size_t kTextMax = 30;
constexpr char kCaption[] = "Order To Produce";

// Text past kTextMax characters is cut off, which also bounds what the error messages repeat.
std::string read_item(plat::Hwnd dialog, uint32_t id) {
    std::string text = plat::get_dlg_item_text(dialog, id);
    if (text.size() > kTextMax) text.resize(kTextMax);
    return text;
}

// A whole number, blanks around it allowed, within 1 to the largest quantity; 0 otherwise.
int32_t read_quantity(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    size_t digits = i;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    size_t end = digits;
    while (end < text.size() && text[end] == ' ') ++end;
    // Refuses text with no digits, with anything but blanks after them, or with more than five
    // digits, which keeps std::stoi within range. "  250 " gives i = 2, digits = 5, end = 6 and so
    // 250; "-5" gives 0.
    if (digits == i || end != text.size() || digits - i > 5) return 0;
    const int32_t value = std::stoi(text.substr(i, digits - i));
    // Five digits can still be too many units: 40000 passes the test above and becomes 0 here.
    return value <= COrderToProduceDlg::kLargestQuantity ? value : 0;
}

}  // namespace

MSGMAP_BEGIN(COrderToProduceDlg, CSimDialog)
COMMAND_ENTRY(IDC_ORDER_PLACE, OnOrder)
MSGMAP_END()

COrderToProduceDlg::COrderToProduceDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_ORDER_TO_PRODUCE, owner_view, parent), m_model(model) {
    set_help_context(112);
}

bool COrderToProduceDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Hwnd combo = plat::get_dlg_item(hwnd(), IDC_ORDER_PRODUCT);
    fill_product_combo(m_model, combo);
    // Preselects the first product so the field does not start out blank.
    plat::send_message(combo, plat::CB_SETCURSEL, 0, 0);
    return true;
}

void COrderToProduceDlg::OnOrder() {
    const std::string name = read_item(hwnd(), IDC_ORDER_PRODUCT);
    int16_t f = -1, p = -1;
    if (!m_model.find_product(name, f, p)) {
        const std::string text = translate_text("Invalid product name:") + " " + name;
        message_box_tr(hwnd(), text.c_str(), kCaption, plat::MB_OK | plat::MB_ICONQUESTION);
        return;
    }
    const std::string typed = read_item(hwnd(), IDC_ORDER_QUANTITY);
    const int32_t quantity = read_quantity(typed);
    if (quantity <= 0) {
        const std::string text = translate_text("Invalid quantity:") + " " + typed;
        message_box_tr(hwnd(), text.c_str(), kCaption, plat::MB_OK);
        return;
    }
    // The narrowing to int16_t loses nothing, as read_quantity returns at most 32767. The
    // product's own lead time goes along with the order.
    m_model.production_link().add_order(f, p, static_cast<int16_t>(quantity), 0, 2, m_model.product(f, p).qlt);
    m_model.draw_product_wip(f, p);
    log_event("Mrk", "MrkOrder", m_model.product_code(f, p), "-----", std::to_string(quantity), 2, 1);
}
