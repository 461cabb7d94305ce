/*
 * Edits the products' shipping buffers in a grid of one column, where row r stands for product r.
 * on_ok works in two passes: it reads and checks every cell into a local list, then logs and
 * stores the values that differ. A refused cell therefore leaves all products as they were.
 */
#include "production/dialogs/shipping_buffer_policy_dlg.h"

#include <string>
#include <vector>

#include "core/decision_log.h"
#include "core/window_helpers.h"
#include "plat/dialog.h"
#include "production/dialogs/short_values.h"
#include "production/production_model.h"

CShippingBufferPolicyDlg::CShippingBufferPolicyDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model)
    : CGridsDialog(IDD_SHIPPING_BUFFER_POLICY, owner_view, parent), m_model(model) {
    add_grid(m_grid, true);
}

bool CShippingBufferPolicyDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    auto& products = m_model.products();
    m_grid.AddColumn("Shipping Buffer", 0);
    for (int16_t i = 0; i < products.count(); ++i) m_grid.AddRow(products.Get(i)->name);
    plat::Rect place{};
    item_rect(hwnd(), IDC_SHIPPING_BUFFER_PLACE, place);
    // The grid's height follows the number of products, whatever the placeholder's own height: 5
    // products give 5 * 22 + 20 = 130 pixels.
    m_grid.Create(12, hwnd(), place.left, place.top, place.right, place.top + products.count() * 22 + 20, 1);
    for (int32_t r = 0; r < m_grid.row_count(); ++r) m_grid.SetCellInt(r, 0, products.Get(static_cast<int16_t>(r))->shipping_buffer);
    return true;
}

void CShippingBufferPolicyDlg::on_ok() {
    // A cell edit still open is ended before the cells are read.
    m_grid.EndEdit();
    auto& products = m_model.products();
    std::vector<int16_t> values(static_cast<size_t>(m_grid.row_count()));
    for (int32_t r = 0; r < m_grid.row_count(); ++r) {
        // Returning here keeps the dialog open, with the refused cell ready for editing.
        if (!read_short_cell(hwnd(), m_grid, r, 0, values[static_cast<size_t>(r)])) return;
    }
    for (int32_t r = 0; r < m_grid.row_count(); ++r) {
        RProduct& product = *products.Get(static_cast<int16_t>(r));
        const int16_t value = values[static_cast<size_t>(r)];
        if (value == product.shipping_buffer) continue;
        // Logged before the assignment, while the product still holds the old value.
        log_event("Prd", "PrdShippingBuffer", product.name, std::to_string(product.shipping_buffer),
                  std::to_string(value), 2, 0);
        product.shipping_buffer = value;
    }
    end_dialog(plat::IDOK);
}

bool run_shipping_buffer_policy(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model) {
    CShippingBufferPolicyDlg dialog(owner_view, parent, model);
    return dialog.do_modal() == plat::IDOK;
}
