/*
 * Lists the products that lost orders today in a modeless pop-up and logs each of them. The
 * constructor does all the work in one pass: it creates the window, fills the list, writes the
 * records, then sets font, texts and position. The factory shows the finished window, and the
 * buttons only hide it, so object and font live until the owner deletes it.
 */
#include "marketing/dialogs/lost_customer_orders_dlg.h"

#include "controls/dialog_fields.h"
#include "core/decision_log.h"
#include "core/fonts.h"
#include "core/format_text.h"
#include "core/language.h"
#include "core/window_helpers.h"
#include "marketing/marketing_view.h"
#include "plat/controls.h"
#include "plat/gdi.h"
#include "plat/window.h"

namespace {

constexpr int32_t kPlacedRight = 20;

}  // namespace

std::vector<std::string> lost_customer_order_rows(const MarketingModel& model) {
    std::vector<std::string> rows;
    model.for_each_active_product([&](int16_t f, int16_t p, const MrkProduct& product) {
        if (product.lost_orders_today == 0) return;
        rows.push_back(format_text("\t%s\t%d\t%d", model.product_code(f, p).c_str(),
                                   static_cast<int>(product.lost_orders_today), static_cast<int>(product.lost_units_today)));
    });
    return rows;
}

CLostCustomerOrdersDlg::CLostCustomerOrdersDlg(const MarketingModel& model) : plat::Dialog(IDD_LOST_CUSTOMER_ORDERS, 0) {
    // Without a window nothing is filled or logged, and the destructor's own tests cope with the
    // missing handles.
    if (!create()) return;
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_LOST_ORDERS_LIST);
    // Each row holds three tabs, one per stop: the code at 3, the orders at 40, the units at 90.
    list_set_tabs(list, {3, 40, 90});
    for (const std::string& row : lost_customer_order_rows(model)) list_add(list, row);
    model.for_each_active_product([&](int16_t f, int16_t p, const MrkProduct& product) {
        // The same test as for the rows, so list and log name the same products.
        if (product.lost_orders_today == 0) return;
        log_event("Mrk", "OrderLost", model.product_code(f, p), std::to_string(product.lost_units_today), "", 0, 0);
    });
    m_font = create_font_ex(language_font("Ms Sans Serif"), 8, false, false, false, false, false);
    if (m_font) set_children_font(hwnd(), m_font);
    translate_dialog(hwnd());
    plat::set_window_text(hwnd(), translate_text(plat::get_window_text(hwnd())).c_str());
    center_window_offset(hwnd(), kPlacedRight, 0);
}

CLostCustomerOrdersDlg::~CLostCustomerOrdersDlg() {
    // The children let go of the font with the window.
    if (hwnd()) plat::destroy_window(hwnd());
    if (m_font) plat::delete_object(m_font);
}

bool CLostCustomerOrdersDlg::on_init_dialog() {
    plat::Dialog::on_init_dialog();
    // False tells the dialog manager not to set the focus itself.
    return false;
}

void CLostCustomerOrdersDlg::on_ok() { plat::show_window(hwnd(), plat::SW_HIDE); }
void CLostCustomerOrdersDlg::on_cancel() { plat::show_window(hwnd(), plat::SW_HIDE); }

std::unique_ptr<plat::Wnd> make_lost_customer_orders_popup(CMarketingView& view, int16_t) {
    if (!view.model()) return nullptr;
    auto popup = std::make_unique<CLostCustomerOrdersDlg>(*view.model());
    if (popup->hwnd()) plat::show_window(popup->hwnd(), plat::SW_SHOWNOACTIVATE);
    return popup;
}
