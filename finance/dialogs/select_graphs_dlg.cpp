/*
 * The dialog keeps a graph choice and its check boxes in step. Opening sets the boxes from the
 * choice, and after every command the boxes are read back and the combined Throughput and OE lock
 * is applied. The choice thus changes before OK is pressed, so a caller should use it only after
 * OK.
 */
#include "finance/dialogs/select_graphs_dlg.h"

#include "core/language.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"

namespace {

constexpr int32_t kMostGraphs = 3;

struct Box {
    uint32_t id;
    int32_t GraphChoice::*field;
};
// Both directions of the copy run over this table, so a new graph needs just one more pair here.
constexpr Box kBoxes[] = {
    {IDC_GRAPH_CASH, &GraphChoice::cash},           {IDC_GRAPH_SALES, &GraphChoice::sales},
    {IDC_GRAPH_BACKLOG, &GraphChoice::backlog},     {IDC_GRAPH_WIP, &GraphChoice::wip},
    {IDC_GRAPH_INVENTORY, &GraphChoice::inventory}, {IDC_GRAPH_THROUGHPUT, &GraphChoice::throughput},
    {IDC_GRAPH_OE, &GraphChoice::oe},               {IDC_GRAPH_THROUGHPUT_OE, &GraphChoice::throughput_oe},
};

}  // namespace

CSelectGraphsDlg::CSelectGraphsDlg(ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_SELECT_GRAPHS, owner_view, parent) {}

bool CSelectGraphsDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    for (const Box& b : kBoxes) plat::check_dlg_button(hwnd(), b.id, m_choice.*b.field ? plat::BST_CHECKED : plat::BST_UNCHECKED);
    // Applies the lock at once if the combined graph was already chosen before opening.
    read_boxes();
    return true;
}

// The boxes are read first, then the combined one forces its two parts on. Clearing it later
// unlocks them but leaves them checked.
void CSelectGraphsDlg::read_boxes() {
    for (const Box& b : kBoxes) m_choice.*b.field = plat::is_dlg_button_checked(hwnd(), b.id) == plat::BST_CHECKED;
    const bool together = m_choice.throughput_oe != 0;
    if (together) {
        m_choice.throughput = m_choice.oe = 1;
        plat::check_dlg_button(hwnd(), IDC_GRAPH_THROUGHPUT, plat::BST_CHECKED);
        plat::check_dlg_button(hwnd(), IDC_GRAPH_OE, plat::BST_CHECKED);
    }
    plat::enable_window(plat::get_dlg_item(hwnd(), IDC_GRAPH_THROUGHPUT), !together);
    plat::enable_window(plat::get_dlg_item(hwnd(), IDC_GRAPH_OE), !together);
}

bool CSelectGraphsDlg::on_command(plat::WParam wparam, plat::LParam lparam) {
    const bool handled = CSimDialog::on_command(wparam, lparam);
    // The command may have closed the dialog, and its boxes can then no longer be read.
    if (plat::is_window(hwnd())) read_boxes();
    return handled;
}

void CSelectGraphsDlg::on_ok() {
    read_boxes();
    // Returning without end_dialog keeps the dialog open for another try.
    if (m_choice.count() > kMostGraphs) {
        message_box_tr(hwnd(), "Please select up to 3 graphs", "Select Graphs", plat::MB_OK | plat::MB_ICONINFORMATION);
        return;
    }
    end_dialog(plat::IDOK);
}
