/*
 * Builds the tab-separated rows of the offered contracts and collects a Yes or No for each one.
 * OnCreate makes the list, and on_init_dialog places it and fills it in the order of the model's
 * offer_list. The buttons change only the check marks in the list. on_ok reads the marks back by
 * position and hands them to the model in one call, so offer_list must keep its order and length
 * while the dialog is open.
 */
#include "marketing/dialogs/select_new_contracts_dlg.h"

#include "core/calendar.h"
#include "core/format_text.h"
#include "core/language.h"
#include "core/window_helpers.h"
#include "marketing/dialogs/contract_texts.h"
#include "marketing/dialogs/header_columns.h"
#include "marketing/marketing_model.h"
#include "plat/dialog.h"
#include "plat/input.h"
#include "plat/msgbox.h"
#include "plat/window.h"

namespace {

// The nine ids stand in the order of the nine fields in a row of new_contract_rows, so a field
// added there needs its id at the same place here.
constexpr uint32_t kHeaderIds[] = {1224, 1225, 1226, 1227, 1228, 1229, 1215, 1216, 1230};

// Every kind other than periodic and one-time falls through to the blanket text, which carries the
// contract's drawn_count.
std::string kind_text(const MrkContract& k) {
    if (k.kind == CONTRACT_PERIODIC) return translate_text(k.period == 0 ? "Weekly" : "Monthly");
    if (k.kind == CONTRACT_ONE_TIME) return translate_text("One Time");
    return format_text("Blanket(%d)", k.drawn_count);
}

}  // namespace

// Each contract line gives one row. A contract without lines would give none, and the pairing of
// offers with enabled rows in on_ok would then shift.
std::vector<std::string> new_contract_rows(const MarketingModel& model, int16_t customer, int16_t contract) {
    const MrkContract& k = model.customers[customer].contracts[contract];
    const int16_t order = model.date_order();
    const std::string start = format_date(k.start_date, order);
    const std::string end = k.kind == CONTRACT_ONE_TIME ? "  -  " : format_date(k.end_date, order);
    const std::string weekday = contract_weekday_name(k);
    const std::string supply = weekday.empty() ? "  ------------   " : weekday + "   ";
    std::vector<std::string> rows;
    for (int16_t l = 0; l < k.line_count; ++l) {
        const MrkContractLine& line = k.lines[l];
        const std::string line_text = line_product_code(model, line) + "\t" + line_quantity_text(k, line) + "\t" +
                                      format_text("%d", static_cast<int>(line.line_price));
        if (l == 0) {
            rows.push_back(format_text("\t%d\t%s\t%s\t%s\t%s\t%s\t%s", k.id, model.customers[customer].name, start.c_str(),
                                       end.c_str(), kind_text(k).c_str(), supply.c_str(), line_text.c_str()));
        } else {
            // Later lines fill the contract's own fields with blanks, keeping the same tabs so
            // that product, quantity and price stay in their columns.
            const std::string blanks(18, ' ');
            rows.push_back(format_text("\t%s\t%s\t%s\t%s\t%s\t%s\t%s", " ", " ", " ", " ", blanks.c_str(), blanks.c_str(),
                                       line_text.c_str()));
        }
    }
    return rows;
}

MSGMAP_BEGIN(CSelectNewContractsDlg, CSimDialog)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_CLOSE, OnClose)
COMMAND_ENTRY(IDC_CONTRACT_NO, OnNo)
COMMAND_ENTRY(IDC_CONTRACT_YES_ALL, OnYesAll)
COMMAND_ENTRY(IDC_CONTRACT_NO_ALL, OnNoAll)
COMMAND_ENTRY(IDC_DECISION_HOLD, OnHold)
MSGMAP_END()

CSelectNewContractsDlg::CSelectNewContractsDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_SELECT_NEW_CONTRACTS, owner_view, parent), m_model(model) {}

plat::LResult CSelectNewContractsDlg::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    if (CSimDialog::OnCreate(wparam, lparam) == -1) return -1;
    // Created with an empty rectangle, since on_init_dialog gives the list its place over the
    // placeholder item.
    m_list.Create(IDC_NEW_CONTRACTS_LIST, hwnd(), plat::Rect{});
    return 0;
}

bool CSelectNewContractsDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    place_over_item(hwnd(), m_list.hwnd(), IDC_NEW_CONTRACTS_PLACE);
    const std::vector<int32_t> columns = header_columns(hwnd(), m_list.hwnd(), kHeaderIds);
    m_list.SetColumns(static_cast<int32_t>(columns.size()), columns.data());
    m_list.m_font = interface_font();
    for (const ContractRef& ref : m_model.offer_list) {
        const std::vector<std::string> rows = new_contract_rows(m_model, ref.customer, ref.contract);
        // Only the first row of a contract is enabled, which gives each contract a single answer.
        for (size_t r = 0; r < rows.size(); ++r) m_list.AddRow(rows[r], r == 0);
    }
    plat::set_focus(m_list.hwnd());
    m_list.SelectRow(0, false);
    // False tells the dialog manager to leave the focus where it was just set.
    return false;
}

// Marks the selected contract Yes and leaves the dialog open; with no row selected nothing
// happens.
void CSelectNewContractsDlg::on_cancel() {
    const int32_t row = m_list.GetCurSel();
    if (row >= 0) m_list.SetCheck(row, CHECK_YES, true);
}

void CSelectNewContractsDlg::OnNo() {
    const int32_t row = m_list.GetCurSel();
    if (row >= 0) m_list.SetCheck(row, CHECK_NO, true);
}

void CSelectNewContractsDlg::set_all(uint32_t state) {
    for (int32_t r = 0; r < m_list.row_count(); ++r)
        if (m_list.is_enabled(r)) m_list.SetCheck(r, state, true);
}

void CSelectNewContractsDlg::OnYesAll() { set_all(CHECK_YES); }
void CSelectNewContractsDlg::OnNoAll() { set_all(CHECK_NO); }
void CSelectNewContractsDlg::OnHold() { end_dialog(CONTRACTS_HOLD); }
// The close box and a window close leave the decision open rather than answer it.
void CSelectNewContractsDlg::OnClose() { end_dialog(CONTRACTS_HOLD); }

void CSelectNewContractsDlg::on_ok() {
    std::vector<int16_t> accepted;
    for (size_t n = 0; n < m_model.offer_list.size(); ++n) {
        // Counts enabled rows only: with a first offer of two lines, offer 1 is read from row 2,
        // not row 1.
        const uint32_t state = m_list.GetCheckOfEnabledRow(static_cast<int32_t>(n));
        if (state == CHECK_UNDECIDED) {
            message_box_tr(hwnd(), "You must accept/deny each contract", "New Contracts", plat::MB_OK | plat::MB_ICONINFORMATION);
            // Leaves before the model is touched, so a partly answered list changes nothing.
            return;
        }
        accepted.push_back(state == CHECK_YES ? 1 : 0);
    }
    m_model.apply_new_contract_answers(accepted);
    end_dialog(plat::IDOK);
}
