/*
 * Lists the suppliers' packages, turns one into a contract and asks what to do when a contract
 * ends. The package list runs through all suppliers in one sequence, and a selected line is
 * translated back into a supplier and a package index. Those two indexes are what the order dialog
 * receives, and it looks the package up again in the model when it opens and when it is confirmed.
 * The contract end dialog changes no contract itself: it returns renew, cancel or hold as its
 * result.
 */
#include "purchasing/dialogs/package_dialogs.h"

#include "controls/dialog_fields.h"
#include "core/calendar.h"
#include "core/format_text.h"
#include "core/language.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "purchasing/purchasing_model.h"

namespace {

constexpr const char* kOrderCaption = "Order Package";

}  // namespace

std::string item_code(const PurchasingModel& model, const PackageItem& item) {
    const Material* m = model.material_at(item.family, item.material);
    return m ? std::string{model.families[item.family].letter, m->letter} : std::string("??");
}

// ---- Packages ----------------------------------------------------------------------------------

MSGMAP_BEGIN(CPackagesDlg, CSimDialog)
CONTROL_ENTRY(plat::LBN_SELCHANGE, IDC_PACKAGES, OnSelectPackage)
COMMAND_ENTRY(IDC_PACKAGES_ORDER, OnOrder)
MSGMAP_END()

CPackagesDlg::CPackagesDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_PACKAGES, owner_view, parent), m_model(model) {
    set_help_context(kHelpContext);
}

bool CPackagesDlg::package_of_line(int32_t line, int16_t& supplier, int16_t& package) const {
    if (line < 0) return false;
    for (size_t s = 0; s < m_model.suppliers.size(); ++s) {
        // The cap must equal the one used when on_init_dialog fills the list; otherwise every line
        // after a capped supplier would point to the wrong package.
        const int16_t count = std::min<int16_t>(m_model.suppliers[s].package_count, kMaxPackages);
        if (line < count) {
            supplier = static_cast<int16_t>(s), package = static_cast<int16_t>(line);
            return true;
        }
        line -= count;
    }
    return false;
}

bool CPackagesDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_PACKAGES);
    // Wide enough for the longest supplier's name and day's name ("Wednesday").
    list_set_tabs(list, {5, 20, 100, 141, 185});
    list_set_tabs(plat::get_dlg_item(hwnd(), IDC_PACKAGE_ITEMS), {5, 38});
    for (const SupplierInfo& s : m_model.suppliers) {
        for (int16_t p = 0; p < s.package_count && p < kMaxPackages; ++p) {
            const SupplierPackage& pk = s.packages[p];
            // The day matters for weekly packages only; a monthly one shows dashes in that column.
            const bool weekly = pk.frequency == PACKAGE_WEEKLY;
            list_add(list, format_text("\t%d\t%s\t%s\t%s\t%d", pk.id, s.name.c_str(),
                                       translate_text(weekly ? "Weekly" : "Monthly").c_str(),
                                       weekly ? weekday_name(pk.day) : "----", pk.minimum_total));
        }
    }
    list_select(list, 0);
    // Called directly so that the items of the first package are listed at once, without waiting
    // for the user to select a line.
    OnSelectPackage();
    return true;
}

void CPackagesDlg::OnSelectPackage() {
    const plat::Hwnd items = plat::get_dlg_item(hwnd(), IDC_PACKAGE_ITEMS);
    // Emptied before the lookup, so that with no package selected the item list is left blank
    // rather than showing the previous package.
    plat::send_message(items, plat::LB_RESETCONTENT);
    int16_t supplier = 0, package = 0;
    if (!package_of_line(list_selection(plat::get_dlg_item(hwnd(), IDC_PACKAGES)), supplier, package)) return;
    const SupplierPackage& pk = m_model.suppliers[static_cast<size_t>(supplier)].packages[package];
    for (int16_t k = 0; k < pk.item_count && k < kMaxPackageItems; ++k)
        list_add(items, format_text("\t%s\t%d", item_code(m_model, pk.items[k]).c_str(), pk.items[k].price));
}

void CPackagesDlg::OnOrder() {
    int16_t supplier = 0, package = 0;
    if (!package_of_line(list_selection(plat::get_dlg_item(hwnd(), IDC_PACKAGES)), supplier, package)) return;
    const int16_t id = m_model.suppliers[static_cast<size_t>(supplier)].packages[package].id;
    // A negative index means that no contract has this package's id; the question is then skipped,
    // because the second half of the condition is not evaluated.
    const int16_t existing = m_model.find_contract_by_package(id);
    if (existing >= 0 && message_box_tr(hwnd(), "Contract of this package already exist\nOverwite it ?", kOrderCaption,
                                        plat::MB_YESNO | plat::MB_ICONQUESTION) == plat::IDYES)
        m_model.remove_contract(existing);
    COrderPackageDlg order(m_model, supplier, package, owner_view(), hwnd());
    order.do_modal();
}

// ---- Order Package -----------------------------------------------------------------------------

COrderPackageDlg::COrderPackageDlg(PurchasingModel& model, int16_t supplier, int16_t package, ViewLink* owner_view,
                                   plat::Hwnd parent)
    : CSimDialog(IDD_ORDER_PACKAGE, owner_view, parent), m_model(model), m_supplier(supplier), m_package(package) {}

bool COrderPackageDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const SupplierPackage& pk = m_model.suppliers[static_cast<size_t>(m_supplier)].packages[m_package];
    // Shows the row of each item in the package, up to kRows. In a row's ids, the first control
    // takes the material code and the second is the quantity field that on_ok reads.
    for (int16_t k = 0; k < pk.item_count && k < kRows; ++k) {
        const auto& ids = kRowIds[static_cast<size_t>(k)];
        plat::set_dlg_item_text(hwnd(), ids[0], item_code(m_model, pk.items[k]).c_str());
        for (uint32_t id : ids) plat::show_window(plat::get_dlg_item(hwnd(), id), plat::SW_SHOW);
    }
    return true;
}

// Quantities are whole units within 16 bits, and the total must reach the package's minimum
// and be above 0: a negative quantity would lower the stock and pay the company.
void COrderPackageDlg::on_ok() {
    const SupplierPackage& pk = m_model.suppliers[static_cast<size_t>(m_supplier)].packages[m_package];
    // Holds a slot for each possible item, not just for the rows on screen. Slot k belongs to item
    // k of the package, and slots without a row keep 0.
    std::vector<int16_t> quantities(static_cast<size_t>(kMaxPackageItems), 0);
    int32_t total = 0;
    for (int16_t k = 0; k < pk.item_count && k < kRows; ++k) {
        const uint32_t field = kRowIds[static_cast<size_t>(k)][1];
        const std::string text = plat::get_dlg_item_text(hwnd(), field);
        int32_t quantity = 0;
        // Zero is accepted for a single item, since the minimum applies to the total. The first
        // refused field gets the focus and ends the check before anything is stored.
        if (!read_leading_number(text, 0, kMostUnits, quantity)) {
            const std::string message = format_text("%s %s", translate_text("Invalid quantity:").c_str(), text.c_str());
            plat::message_box(hwnd(), message.c_str(), translate_text(kOrderCaption).c_str(),
                              plat::MB_OK | plat::MB_ICONQUESTION);
            goto_dlg_ctrl(plat::get_dlg_item(hwnd(), field));
            return;
        }
        quantities[static_cast<size_t>(k)] = static_cast<int16_t>(quantity);
        // Added up in 32 bits, because the sum can exceed what one quantity may hold: two rows of
        // 20000 make 40000.
        total += quantity;
    }
    // With a minimum of 50, quantities of 20 and 25 make 45 and are refused. The separate test for
    // zero matters when the package's minimum is 0, where an empty order would otherwise pass.
    if (total <= 0 || total < pk.minimum_total) {
        message_box_tr(hwnd(), "Requested quantites are less than the minimum", kOrderCaption,
                       plat::MB_OK | plat::MB_ICONINFORMATION);
        return;
    }
    m_model.add_package_contract(m_supplier, m_package, quantities);
    message_box_tr(hwnd(), "Order Recieved", kOrderCaption, plat::MB_OK | plat::MB_ICONINFORMATION);
    end_dialog(plat::IDOK);
}

// ---- Purchasing Contract End -------------------------------------------------------------------

MSGMAP_BEGIN(CPurchasingContractEndDlg, CGridDialog)
COMMAND_ENTRY(IDC_CONTRACT_END_HOLD, OnHold)
MSG_ENTRY(plat::WM_CLOSE, OnClose)
MSGMAP_END()

CPurchasingContractEndDlg::CPurchasingContractEndDlg(PurchasingModel& model, int16_t contract, ViewLink* owner_view,
                                                     plat::Hwnd parent)
    : CGridDialog(IDD_PURCHASING_CONTRACT_END, 0, owner_view, parent), m_model(model), m_contract(contract) {
    // Makes IDCANCEL the default command, so on_cancel is what confirms the yes or no answer here.
    set_def_id(plat::IDCANCEL);
}

void CPurchasingContractEndDlg::build_grid(int32_t client_width) {
    // The at() call throws std::out_of_range if the contract index is not in the vector; a
    // negative index becomes a huge size_t and throws too.
    const PackageContract& c = m_model.contracts.at(static_cast<size_t>(m_contract));
    m_grid.m_title = translate_text("ID");
    m_grid.AddColumn(translate_text("Start"), plat::SS_LEFT);
    m_grid.AddColumn(translate_text("End"), plat::SS_LEFT);
    m_grid.AddColumn(translate_text("Material"), plat::SS_LEFT);
    m_grid.AddColumn(translate_text("Qty."), plat::SS_RIGHT);
    m_grid.AddColumn(translate_text("Price"), plat::SS_RIGHT);
    // Limits the rows to what the grid holds; the height follows the limited number, so 5 items
    // ask for 130.
    const int16_t items = std::min<int16_t>(c.contract_package.item_count, CGrid::MAX_ROWS);
    // The package id stands in the first row only, as do the dates in on_init_dialog, so the rows
    // read as one contract.
    for (int16_t k = 0; k < items; ++k) m_grid.AddRow(k == 0 ? std::to_string(c.contract_package.id) : " ");
    create_grid_at_top(client_width, items * 20 + 30);
}

bool CPurchasingContractEndDlg::on_init_dialog() {
    CGridDialog::on_init_dialog();
    const PackageContract& c = m_model.contracts.at(static_cast<size_t>(m_contract));
    const int16_t order = m_model.clock_link().date_order();
    // Runs over the rows build_grid added, which keeps r within the item count used there; row r
    // shows item r.
    for (int32_t r = 0; r < m_grid.row_count(); ++r) {
        const PackageItem& item = c.contract_package.items[r];
        m_grid.SetCellText(r, 0, r == 0 ? format_date(c.start_date, order) : "");
        m_grid.SetCellText(r, 1, r == 0 ? format_date(c.end_date, order) : "");
        m_grid.SetCellText(r, 2, item_code(m_model, item));
        m_grid.SetCellInt(r, 3, item.quantity);
        m_grid.SetCellInt(r, 4, item.price);
    }
    return true;
}

// Serves as the confirmation: yes ends with renew, no with cancel. With neither selected the
// dialog stays open after the message.
void CPurchasingContractEndDlg::on_cancel() {
    if (plat::is_dlg_button_checked(hwnd(), IDC_CONTRACT_END_YES) == plat::BST_CHECKED) {
        end_dialog(CONTRACT_RENEW);
    } else if (plat::is_dlg_button_checked(hwnd(), IDC_CONTRACT_END_NO) == plat::BST_CHECKED) {
        end_dialog(CONTRACT_CANCEL);
    } else {
        message_box_tr(hwnd(), "You must select yes/no for renew contract\n\nbefore continuing!", "End of Contract",
                       plat::MB_OK | plat::MB_ICONERROR);
    }
}

// Leaves without a yes or no: the caller gets the hold result whatever is selected.
void CPurchasingContractEndDlg::OnHold() { end_dialog(CONTRACT_HOLD); }

// Closing the window counts as hold, like the button, and does not go through the yes or no check
// of on_cancel. The 0 reports the message as handled.
plat::LResult CPurchasingContractEndDlg::OnClose(plat::WParam, plat::LParam) {
    end_dialog(CONTRACT_HOLD);
    return 0;
}
