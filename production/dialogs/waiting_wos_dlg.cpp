/*
 * Fills a dialog, once on opening, with a row for each entry of one machine's waiting list.
 * run_waiting_wos checks the machine index and runs the dialog modally. OnCreate makes the list
 * control, and on_init_dialog then places it, takes its columns from the dialog's header items and
 * adds the rows.
 */
#include "production/dialogs/waiting_wos_dlg.h"

#include "controls/gfx_context.h"
#include "core/format_text.h"
#include "core/language.h"
#include "core/window_helpers.h"
#include "plat/dialog.h"
#include "plat/window.h"
#include "production/dialogs/waiting_rows.h"
#include "production/production_model.h"

MSGMAP_BEGIN(CWaitingWOsDlg, CSimDialog)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSGMAP_END()

namespace {

constexpr uint32_t kHeaders[] = {1087, 1327, 1328, 1329, 1330, 1331};

}  // namespace

CWaitingWOsDlg::CWaitingWOsDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t machine_index)
    : CSimDialog(IDD_WAITING_WOS, owner_view, parent), m_model(model), m_machine(machine_index) {
    set_help_context(420);
}

plat::LResult CWaitingWOsDlg::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    if (CSimDialog::OnCreate(wparam, lparam) == -1) return -1;
    // Created with an empty rectangle; on_init_dialog moves it over the placeholder item.
    m_rows.Create(IDC_WAITING_ROWS, hwnd(), plat::Rect{});
    return 0;
}

bool CWaitingWOsDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    place_over_item(hwnd(), m_rows.hwnd(), IDC_WAITING_PLACE);
    m_rows.m_font = gfx_font(1);
    plat::Rect list{};
    item_rect(hwnd(), IDC_WAITING_PLACE, list);
    int32_t columns[6] = {};
    // Columns count from the list's left edge: a header at 130 over a list at 10 gives 120.
    for (size_t i = 0; i < 6; ++i) {
        plat::Rect header{};
        item_rect(hwnd(), kHeaders[i], header);
        columns[i] = header.left - list.left;
    }
    m_rows.SetColumns(6, columns);
    const RMachine* machine = m_model.machines().Get(m_machine);
    // Without a machine the dialog still opens, with its list empty.
    if (machine == nullptr) return true;
    plat::set_window_text(hwnd(), format_text("%s - %s", translate_text("Waiting WO's").c_str(), machine->name.c_str()).c_str());
    for (int16_t i = 0; i < machine->waiting.count(); ++i) {
        m_rows.AddRow(waiting_row_text(waiting_row(m_model, *machine->waiting.Get(i)), ""), 0);
    }
    m_rows.UpdateScrollRange();
    return true;
}

void run_waiting_wos(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t machine_index) {
    if (machine_index < 0 || machine_index >= model.machines().count()) return;
    CWaitingWOsDlg dialog(owner_view, parent, model, machine_index);
    dialog.do_modal();
}
