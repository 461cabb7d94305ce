/*
 * Shows a waiting product's figures and turns the user's choice into one of three results: accept,
 * decline or hold. The figures are filled in once when the dialog opens, with today's date
 * proposed for the launch. Accepting writes the date into the model's own record before the dialog
 * ends; the other two leave the record untouched and just return their code.
 */
#include "marketing/dialogs/new_product_dlg.h"

#include "core/calendar.h"
#include "core/format_text.h"
#include "core/language.h"
#include "marketing/marketing_model.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"

MSGMAP_BEGIN(CNewProductDlg, CSimDialog)
MSG_ENTRY(plat::WM_CLOSE, OnClose)
COMMAND_ENTRY(IDC_NEW_PRODUCT_HOLD, OnHold)
MSGMAP_END()

CNewProductDlg::CNewProductDlg(MarketingModel& model, MrkNewProduct& product, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_NEW_PRODUCT, owner_view, parent), m_model(model), m_product(product) {}

bool CNewProductDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const MrkProduct& p = m_product.image;
    const auto set = [&](uint32_t id, const std::string& text) { plat::set_dlg_item_text(hwnd(), id, text.c_str()); };
    set(IDC_NEW_PRODUCT_CODE, format_text("%c%c", m_model.families[m_product.family].letter, p.letter));
    set(IDC_NEW_PRODUCT_PRICE, format_text("$%d", p.price));
    set(IDC_NEW_PRODUCT_QLT, format_text("%d days", p.qlt));
    set(IDC_NEW_PRODUCT_MATERIALS, format_text("$%d", p.material_cost));
    set(IDC_NEW_PRODUCT_SHELF_LIFE, format_text("%d days", p.shelf_life));
    set(IDC_NEW_PRODUCT_EXPENSES, format_text("$%ld", static_cast<long>(m_product.intro_cost)));
    // Held as long so that the multiplication by the price below is done in long. A price of 120
    // and 3000 units reads "$360000 (3000 Un.)".
    const long units = m_product.annual_sales;
    set(IDC_NEW_PRODUCT_ESTIMATED, format_text("$%ld (%ld Un.)", static_cast<long>(p.price) * units, units));
    set(IDC_NEW_PRODUCT_LAUNCH, format_date(m_model.clock().now(), m_model.date_order()));
    return true;
}

void CNewProductDlg::on_ok() {
    SimTime date{};
    // The same date order that formatted the field must be used to read it back. On failure the
    // dialog stays open and nothing has been written yet.
    if (!parse_date(plat::get_dlg_item_text(hwnd(), IDC_NEW_PRODUCT_LAUNCH), m_model.date_order(), date)) {
        message_box_tr(hwnd(), "Invalid lunch date", "New Product", plat::MB_OK | plat::MB_ICONINFORMATION);
        return;
    }
    m_product.launch_date = date;
    m_product.launch_pending = 1;
    end_dialog(NEW_PRODUCT_ACCEPT);
}

// Cancel is a real answer here, not a way to postpone.
void CNewProductDlg::on_cancel() { end_dialog(NEW_PRODUCT_DECLINE); }
void CNewProductDlg::OnHold() { end_dialog(NEW_PRODUCT_HOLD); }
// The close box and a window close keep the product waiting rather than decline it for good.
void CNewProductDlg::OnClose() { end_dialog(NEW_PRODUCT_HOLD); }
