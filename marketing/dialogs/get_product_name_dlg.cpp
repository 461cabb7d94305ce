/*
 * Offers a combo box of products, with the total and the families added in mode 0, and turns the
 * text left in it into a family and product index. on_init_dialog fills the list, but on_ok reads
 * the text and not the list position, so typed and picked answers go the same way. The result code
 * tells the caller how to read m_family and m_product, where -1 means that level was not chosen.
 */
#include "marketing/dialogs/get_product_name_dlg.h"

#include "core/format_text.h"
#include "core/language.h"
#include "marketing/marketing_model.h"
#include "marketing/product_combo.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "plat/window.h"

namespace {

constexpr size_t kTextMax = 30;

void add_entry(plat::Hwnd combo, const std::string& text) {
    plat::send_message(combo, plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(text.c_str()));
}

}  // namespace

CGetProductNameDlg::CGetProductNameDlg(const MarketingModel& model, int16_t mode, std::string caption,
                                       std::string prompt, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_GET_PRODUCT_NAME, owner_view, parent),
      m_model(model),
      m_mode(mode),
      m_caption(std::move(caption)),
      m_prompt(std::move(prompt)) {}

bool CGetProductNameDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Hwnd combo = plat::get_dlg_item(hwnd(), IDC_PRODUCT_NAME);
    // Only mode 0 gets these entries. A family entry starts with its letter, which is the part
    // on_ok matches.
    if (m_mode == 0) {
        add_entry(combo, translate_text("Total"));
        for (int16_t f = 0; f < m_model.family_count; ++f)
            add_entry(combo, format_text("%c %s", m_model.families[f].letter, translate_text("Family").c_str()));
    }
    fill_product_combo(m_model, combo);
    plat::send_message(combo, plat::CB_SETCURSEL, 0, 0);
    plat::set_window_text(hwnd(), translate_text(m_caption).c_str());
    plat::set_dlg_item_text(hwnd(), IDC_PRODUCT_NAME_PROMPT, m_prompt.c_str());
    return true;
}

void CGetProductNameDlg::on_ok() {
    m_typed = plat::get_dlg_item_text(hwnd(), IDC_PRODUCT_NAME);
    if (m_typed.size() > kTextMax) m_typed.resize(kTextMax);
    if (m_typed == translate_text("Total")) {
        m_family = m_product = -1;
        end_dialog(PICKED_TOTAL);
        return;
    }
    int16_t f = -1, p = -1;
    // Products are tried before families: a product name that begins with a family letter would
    // otherwise end as that family.
    if (m_model.find_product(m_typed, f, p)) {
        m_family = f;
        m_product = p;
        end_dialog(PICKED_PRODUCT);
        return;
    }
    // Only the first character is compared, and the empty test in the loop condition guards
    // m_typed[0].
    for (int16_t family = 0; family < m_model.family_count && !m_typed.empty(); ++family) {
        if (m_model.families[family].letter != m_typed[0]) continue;
        m_family = family;
        m_product = -1;
        end_dialog(PICKED_FAMILY);
        return;
    }
    // Without end_dialog the dialog stays open for another try.
    message_box_tr(hwnd(), "Invalid value!", plat::get_window_text(hwnd()).c_str(), plat::MB_OK | plat::MB_ICONQUESTION);
}

void CGetProductNameDlg::on_cancel() { end_dialog(PICKED_NOTHING); }
