/*
 * Runs four modal dialogs over production data, each behind a free run function that builds the
 * dialog and calls do_modal. The assemble-to-order dialog works on copies of the caller's values,
 * which go back after OK. The priority and make-or-buy dialogs hold a reference to the model and
 * write to it in on_ok, so a cancelled dialog leaves it as it was. The last one fills a table of
 * counts and changes nothing. Where a table lists products, rows are added in product order, and
 * later code relies on that order to get from a row back to its product.
 */
#include "production/dialogs/product_policy_dlgs.h"

#include <vector>

#include "core/format_text.h"
#include "core/decision_log.h"
#include "core/language.h"
#include "core/window_helpers.h"
#include "plat/dialog.h"
#include "plat/window.h"
#include "production/dialogs/dialog_lists.h"
#include "production/dialogs/short_values.h"
#include "production/production_model.h"

// ---- Assemble to order

MSGMAP_BEGIN(CAssembleToOrderDlg, CSimDialog)
CONTROL_ENTRY(plat::BN_CLICKED, IDC_ATO_ACTIVE, OnActive)
MSGMAP_END()

CAssembleToOrderDlg::CAssembleToOrderDlg(ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_ASSEMBLE_TO_ORDER, owner_view, parent) {
    set_help_context(422);
}

// enable_levels reads the check box on screen, not m_stocked, so it comes after the base class's
// initialisation.
bool CAssembleToOrderDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    plat::set_window_text(hwnd(), translate_text(m_caption).c_str());
    enable_levels();
    return true;
}

void CAssembleToOrderDlg::do_data_exchange(plat::DataExchange& dx) {
    dx.check(IDC_ATO_ACTIVE, m_stocked);
    dx.text(IDC_ATO_MAX_LEVEL, m_max_level);
    dx.text(IDC_ATO_ORDER_LEVEL, m_order_level);
    dx.text(IDC_ATO_RED_LINE_LEVEL, m_red_line_level);
}

void CAssembleToOrderDlg::OnActive() { enable_levels(); }

// Runs at opening and again on each click of the check box, so the three level fields accept
// typing just while the box is checked.
void CAssembleToOrderDlg::enable_levels() {
    const bool active = plat::is_dlg_button_checked(hwnd(), IDC_ATO_ACTIVE) == 1;
    for (uint32_t id : {IDC_ATO_MAX_LEVEL, IDC_ATO_ORDER_LEVEL, IDC_ATO_RED_LINE_LEVEL}) {
        plat::enable_window(plat::get_dlg_item(hwnd(), id), active);
    }
}

// The four in/out arguments are copied into the dialog and written back after OK alone; any other
// ending returns false with the caller's values unchanged.
bool run_assemble_to_order(ViewLink* owner_view, plat::Hwnd parent, const std::string& caption, int32_t& stocked,
                           std::string& max_level, std::string& order_level, std::string& red_line_level) {
    CAssembleToOrderDlg dialog(owner_view, parent);
    dialog.m_caption = caption;
    dialog.m_stocked = stocked;
    dialog.m_max_level = max_level;
    dialog.m_order_level = order_level;
    dialog.m_red_line_level = red_line_level;
    if (dialog.do_modal() != plat::IDOK) return false;
    stocked = dialog.m_stocked;
    max_level = dialog.m_max_level;
    order_level = dialog.m_order_level;
    red_line_level = dialog.m_red_line_level;
    return true;
}

// ---- Product Priority

MSGMAP_BEGIN(CProductPriorityDlg, CGridsDialog)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(WM_OPEN_FIRST_CELL, OnOpenFirstCell)
CONTROL_ENTRY(plat::BN_CLICKED, IDC_PRIORITY_ENABLED, OnEnabled)
MSGMAP_END()

CProductPriorityDlg::CProductPriorityDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model)
    : CGridsDialog(IDD_PRODUCT_PRIORITY, owner_view, parent), m_model(model) {
    add_grid(m_grid, true);
}

plat::LResult CProductPriorityDlg::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    // A base result of -1 means creation failed, so it is passed on before the grid is built on
    // the window.
    if (CSimDialog::OnCreate(wparam, lparam) == -1) return -1;
    auto& products = m_model.products();
    m_grid.AddColumn("Priority", 0);
    for (int16_t i = 0; i < products.count(); ++i) m_grid.AddRow(format_text("%3s", products.Get(i)->name.c_str()));
    const plat::Rect client = plat::client_rect(hwnd());
    // The rows must be added before this call, and the size grows by 22 for each product: 5
    // products give 5 * 22 + 60 = 170.
    m_grid.Create(12, hwnd(), 10, 40, client.width() - 10, products.count() * 22 + 60, 1);
    // Row r shows product r, because the rows were added in list order; on_ok depends on the same
    // match.
    for (int32_t r = 0; r < m_grid.row_count(); ++r) m_grid.SetCellInt(r, 0, products.Get(static_cast<int16_t>(r))->priority);
    return 0;
}

bool CProductPriorityDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    CenterOnScreen();
    plat::check_dlg_button(hwnd(), IDC_PRIORITY_ENABLED, m_model.priority_policy != 0 ? 1 : 0);
    // Posted rather than called, so the cell editor opens from the message queue, after this
    // initialisation has returned.
    plat::post_message(hwnd(), WM_OPEN_FIRST_CELL, 0, 0);
    return true;
}

plat::LResult CProductPriorityDlg::OnOpenFirstCell(plat::WParam, plat::LParam) {
    const bool on = plat::is_dlg_button_checked(hwnd(), IDC_PRIORITY_ENABLED) == 1;
    m_grid.EnableAll(on);
    if (on) m_grid.BeginEdit(0, 0);
    return 0;
}

void CProductPriorityDlg::OnEnabled() {
    const bool on = plat::is_dlg_button_checked(hwnd(), IDC_PRIORITY_ENABLED) == 1;
    // The open editor is closed before the cells are disabled, so no editor stays active over a
    // disabled grid.
    if (!on) m_grid.EndEdit();
    m_grid.EnableAll(on);
    if (on) m_grid.BeginEdit(0, 0);
}

// Works in two passes: first it reads each cell into a local vector, then it writes to the model.
// A cell that read_short_cell refuses returns early, with the dialog still open and no priority
// changed, even if earlier rows were good.
void CProductPriorityDlg::on_ok() {
    m_grid.EndEdit();
    const bool on = plat::is_dlg_button_checked(hwnd(), IDC_PRIORITY_ENABLED) == 1;
    auto& products = m_model.products();
    // Starts at zero and is filled only when priorities are on. Confirming with the box cleared
    // therefore sets each product's priority to 0, and the former numbers are not kept.
    std::vector<int16_t> values(static_cast<size_t>(m_grid.row_count()), 0);
    if (on) {
        for (int32_t r = 0; r < m_grid.row_count(); ++r) {
            if (!read_short_cell(hwnd(), m_grid, r, 0, values[static_cast<size_t>(r)])) return;
        }
    }
    m_model.priority_policy = on ? 1 : 0;
    for (int16_t i = 0; i < products.count(); ++i) {
        // A product with no row in the grid gets 0 instead of reading past the end of values.
        products.Get(i)->priority = i < m_grid.row_count() ? values[static_cast<size_t>(i)] : 0;
    }
    end_dialog(plat::IDOK);
}

bool run_product_priority(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model) {
    CProductPriorityDlg dialog(owner_view, parent, model);
    return dialog.do_modal() == plat::IDOK;
}

// ---- Make or Buy Decision

CMakeOrBuyDecisionDlg::CMakeOrBuyDecisionDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model,
                                             int16_t product_index)
    : CSimDialog(IDD_MAKE_OR_BUY, owner_view, parent), m_model(model), m_product(product_index) {
    set_help_context(423);
}

bool CMakeOrBuyDecisionDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const RProduct& product = *m_model.products().Get(m_product);
    plat::check_radio_button(hwnd(), IDC_MAKE_IN_PRODUCTION, IDC_BUY_THROUGH_PURCHASING,
                             product.bought == 0 ? IDC_MAKE_IN_PRODUCTION : IDC_BUY_THROUGH_PURCHASING);
    CenterOnScreen();
    return true;
}

void CMakeOrBuyDecisionDlg::on_ok() {
    RProduct& product = *m_model.products().Get(m_product);
    // The two radio buttons exclude each other, so testing the buy button is enough: checked gives
    // 1, otherwise 0.
    const int16_t bought = plat::is_dlg_button_checked(hwnd(), IDC_BUY_THROUGH_PURCHASING) == 1 ? 1 : 0;
    // The event carries the old and the new value, so it is logged before product.bought is
    // overwritten. OK without a change logs nothing.
    if (bought != product.bought) {
        log_event("Prd", "MakeOrBuy", product.name, std::to_string(product.bought), std::to_string(bought), 2, 0);
    }
    product.bought = bought;
    end_dialog(plat::IDOK);
}

bool run_make_or_buy_decision(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model,
                              int16_t product_index) {
    // The dialog dereferences the product without a check of its own, so an index outside the list
    // is turned away here and reads as a cancel to the caller.
    if (product_index < 0 || product_index >= model.products().count()) return false;
    CMakeOrBuyDecisionDlg dialog(owner_view, parent, model, product_index);
    return dialog.do_modal() == plat::IDOK;
}

// ---- Unassigned common part materials

CUnassignedCommonPartMaterialsDlg::CUnassignedCommonPartMaterialsDlg(ViewLink* owner_view, plat::Hwnd parent,
                                                                     ProductionModel& model)
    : CGridsDialog(IDD_UNASSIGNED_COMMON_PARTS, owner_view, parent), m_model(model) {
    add_grid(m_grid, false);
}

bool CUnassignedCommonPartMaterialsDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    auto& products = m_model.products();
    // Maps a table row to its product index, since other product classes are skipped: if products
    // 1 and 4 are the common parts, row 0 stands for 1 and row 1 for 4.
    std::vector<int16_t> parts;
    m_grid.AddColumn("Unassigned units", 0);
    for (int16_t i = 0; i < products.count(); ++i) {
        if (products.Get(i)->product_class != PRODUCT_COMMON_PART) continue;
        parts.push_back(i);
        m_grid.AddRow(products.Get(i)->name);
    }
    const int32_t rows = static_cast<int32_t>(parts.size());
    plat::Rect place{};
    item_rect(hwnd(), IDC_UNASSIGNED_PLACE, place);
    // The table takes its corner from a placeholder control and its height from the row count:
    // with 3 parts the bottom is place.top + 3 * 22 + 20 = place.top + 86.
    m_grid.Create(12, hwnd(), place.left, place.top, place.right, place.top + rows * 22 + 20, 0);
    for (int32_t r = 0; r < m_grid.row_count(); ++r) {
        m_grid.SetCellInt(r, 0, m_model.count_unassigned_units(parts[static_cast<size_t>(r)]));
    }
    const plat::Rect outer = plat::window_rect(hwnd());
    // Three rows give a window height of 3 * 22 + 90 = 156, and the button below lands at
    // place.top + 90, 4 under the table's bottom edge.
    plat::move_window(hwnd(), outer.left, outer.top, outer.width(), rows * 22 + 90, true);
    // The window now ends just under the table: Close goes there with it.
    plat::Rect close{};
    if (item_rect(hwnd(), plat::IDOK, close))
        plat::move_window(plat::get_dlg_item(hwnd(), plat::IDOK), close.left, place.top + rows * 22 + 24, close.width(),
                          close.height());
    return true;
}

void run_unassigned_common_parts(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model) {
    CUnassignedCommonPartMaterialsDlg dialog(owner_view, parent, model);
    dialog.do_modal();
}
