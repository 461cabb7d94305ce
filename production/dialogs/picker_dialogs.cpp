/*
 * Runs three modal pickers that fill a combo box from the production model and turn the text left
 * in it into a list index. The run functions at the end build a dialog on the view's model, wait
 * for it to close, and return the chosen index, or -1 when there is no model or the dialog was not
 * closed with OK. The answer is found from the text rather than from the combo's selected
 * position. The pickers differ on a miss: the machine picker closes with -1, the other two show a
 * message and stay open.
 */
#include "production/dialogs/picker_dialogs.h"

#include <cstdlib>

#include "controls/dialog_host.h"
#include "core/language.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "production/dialogs/production_dialogs.h"
#include "production/production_model.h"
#include "production/production_view.h"

namespace {

// Folds only A to Z, whatever the locale; any other character comes back unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Differing lengths settle the answer at once, which also keeps b[i] in range in the loop.
bool same_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Text beyond kPickerTextMax characters is cut off before any lookup sees it.
std::string combo_text(plat::Hwnd dialog, uint32_t id) {
    std::string text = plat::get_dlg_item_text(dialog, id);
    if (text.size() > static_cast<size_t>(kPickerTextMax)) text.resize(static_cast<size_t>(kPickerTextMax));
    return text;
}

// The message is sent, not posted, so the text only has to live until the call returns; callers
// may pass a temporary string.
void add_entry(plat::Hwnd dialog, uint32_t id, const std::string& text) {
    plat::send_dlg_item_message(dialog, id, plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(text.c_str()));
}

}  // namespace

// Returns the position of the first match, or -1; "LATHE" finds a machine named "Lathe", and of
// two names differing only in case the earlier one wins.
int16_t find_machine_ignoring_case(const ProductionModel& model, const std::string& name) {
    for (int16_t i = 0; i < model.machine_list.count(); ++i)
        if (same_ignoring_case(model.machine_list.Get(i)->name, name)) return i;
    return -1;
}

// ---- Get Machine Name ----------------------------------------------------------------------

CGetMachineNameDlg::CGetMachineNameDlg(ProductionModel& model, plat::Hwnd parent, std::string caption)
    : CSimDialog(IDD_GET_MACHINE_NAME, active_view_link(), parent), m_model(model), m_caption(std::move(caption)) {}

bool CGetMachineNameDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    for (int16_t i = 0; i < m_model.machine_list.count(); ++i) add_entry(hwnd(), IDC_PICKER_NAME, m_model.machine_list.Get(i)->name);
    plat::send_dlg_item_message(hwnd(), IDC_PICKER_NAME, plat::CB_SETCURSEL, 0);
    plat::set_window_text(hwnd(), translate_text(m_caption.c_str()).c_str());
    return true;
}

// Closes with OK even when no machine matches; m_chosen is then -1, the same value
// run_get_machine_name returns after Cancel.
void CGetMachineNameDlg::on_ok() {
    m_chosen = find_machine_ignoring_case(m_model, combo_text(hwnd(), IDC_PICKER_NAME));
    end_dialog(plat::IDOK);
}

// ---- Get Common Part Name ------------------------------------------------------------------

CGetCommonPartNameDlg::CGetCommonPartNameDlg(ProductionModel& model, plat::Hwnd parent, std::string caption)
    : CSimDialog(IDD_GET_COMMON_PART_NAME, active_view_link(), parent), m_model(model), m_caption(std::move(caption)) {}

// Lists common parts only, so a position in the combo box is not a product index; on_ok therefore
// looks the part up by name.
bool CGetCommonPartNameDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    bool any = false;
    for (int16_t i = 0; i < m_model.product_list.count(); ++i) {
        const RProduct* p = m_model.product_list.Get(i);
        if (p->product_class != PRODUCT_COMMON_PART) continue;
        add_entry(hwnd(), IDC_PICKER_NAME, p->name);
        any = true;
    }
    // With nothing to pick, the dialog ends as cancelled during its own initialisation, and
    // run_get_common_part_name returns -1.
    if (!any) {
        message_box_tr(hwnd(), "No common parts are defined", "Get Common Part Name", plat::MB_OK);
        end_dialog(plat::IDCANCEL);
        return true;
    }
    plat::send_dlg_item_message(hwnd(), IDC_PICKER_NAME, plat::CB_SETCURSEL, 0);
    plat::set_window_text(hwnd(), translate_text(m_caption.c_str()).c_str());
    return true;
}

void CGetCommonPartNameDlg::on_ok() {
    const int16_t product = m_model.find_product_by_name(combo_text(hwnd(), IDC_PICKER_NAME));
    const RProduct* p = product >= 0 ? m_model.product_list.Get(product) : nullptr;
    // The class is checked again because the name search covers the whole product list and may hit
    // a product that is not a common part. Returning without end_dialog leaves the picker open for
    // another try.
    if (!p || p->product_class != PRODUCT_COMMON_PART) {
        // The title was translated when the dialog opened, so it is read back from the window and
        // used as it is.
        const std::string caption = plat::get_window_text(hwnd());
        plat::message_box(hwnd(), translate_text("Invalid common part name").c_str(), caption.c_str(), plat::MB_OK);
        return;
    }
    m_chosen = product;
    end_dialog(plat::IDOK);
}

// ---- Get WO Num ----------------------------------------------------------------------------

CGetWONumDlg::CGetWONumDlg(ProductionModel& model, plat::Hwnd parent, std::string caption)
    : CSimDialog(IDD_GET_WO_NUM, active_view_link(), parent), m_model(model), m_caption(std::move(caption)) {}

bool CGetWONumDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    for (int16_t i = 0; i < m_model.work_order_list.count(); ++i)
        add_entry(hwnd(), IDC_WO_NUMBER, std::to_string(m_model.work_order_list.Get(i)->number));
    if (m_model.work_order_list.count() > 0) plat::send_dlg_item_message(hwnd(), IDC_WO_NUMBER, plat::CB_SETCURSEL, 0);
    plat::set_window_text(hwnd(), translate_text(m_caption.c_str()).c_str());
    return true;
}

// m_chosen receives the position in the work order list, not the number itself: if number 12 is
// the third order, the result is 2. Text such as "12abc" also finds 12. A number not in the list
// leaves the dialog open.
void CGetWONumDlg::on_ok() {
    // The leading number of the text; an empty text looks for number 0.
    const int32_t number = std::atoi(combo_text(hwnd(), IDC_WO_NUMBER).c_str());
    for (int16_t i = 0; i < m_model.work_order_list.count(); ++i) {
        if (m_model.work_order_list.Get(i)->number == number) {
            m_chosen = i;
            end_dialog(plat::IDOK);
            return;
        }
    }
    message_box_tr(hwnd(), "Invaild WO number !", m_caption.c_str(), plat::MB_OK | plat::MB_ICONINFORMATION);
}

// ---- the pickers' runs ---------------------------------------------------------------------

int16_t run_get_machine_name(CProductionView& view, const std::string& caption) {
    if (!view.model()) return -1;
    CGetMachineNameDlg dialog(*view.model(), view.hwnd(), caption);
    if (dialog.do_modal() != plat::IDOK) return -1;
    return static_cast<int16_t>(dialog.m_chosen);
}

int16_t run_get_common_part_name(CProductionView& view, const std::string& caption) {
    if (!view.model()) return -1;
    CGetCommonPartNameDlg dialog(*view.model(), view.hwnd(), caption);
    if (dialog.do_modal() != plat::IDOK) return -1;
    return static_cast<int16_t>(dialog.m_chosen);
}

// Unlike the other two runs, this one redraws the view before returning, after Cancel as well as
// after OK, so the exit code is kept until the repaint is done.
int16_t run_get_wo_num(CProductionView& view, const std::string& caption) {
    if (!view.model()) return -1;
    CGetWONumDlg dialog(*view.model(), view.hwnd(), caption);
    const int code = dialog.do_modal();
    // The picker's caller may act at once: nothing of the dialog stays on the screen.
    view.Repaint();
    // Has the pending paint carried out now instead of when the message loop next falls idle.
    plat::update_window(view.hwnd());
    return code == plat::IDOK ? dialog.m_chosen : -1;
}
