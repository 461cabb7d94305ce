#include "production/dialogs/buy_machine_unit_dlg.h"

#include "core/format_text.h"
#include "core/decision_log.h"
#include "core/language.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "production/dialogs/dialog_lists.h"
#include "production/production_model.h"

MSGMAP_BEGIN(CBuyMachineUnitDlg, CSimDialog)
COMMAND_ENTRY(ID_DIALOG_HELP, OnHelpContents)
MSGMAP_END()

CBuyMachineUnitDlg::CBuyMachineUnitDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model)
    : CSimDialog(IDD_BUY_MACHINE_UNIT, owner_view, parent), m_model(model) {}

bool CBuyMachineUnitDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    // Each column starts under its header: a stop is the header's left in the template less
    // the list's left and the list's border and text indent (two units); the first must lie
    // past the row's start. Stops and template count dialog units of the same font, so they
    // stay together at any font size.
    list_tab_stops(hwnd(), IDC_BUY_UNIT_LIST, {1, 28, 66, 96});
    const std::string units = translate_text("units");
    const std::string months = translate_text("months");
    // Units on order stand in the unit list too, and a job keeps four unit slots, so no row
    // offers what the purchase refuses.
    auto& machines = m_model.machines();
    for (int16_t i = 0; i < machines.count(); ++i) {
        const RMachine& machine = *machines.Get(i);
        const int32_t most = machine.max_units < max_machine_units ? machine.max_units : max_machine_units;
        const int32_t can_buy = most - machine.units.count();
        if (can_buy <= 0) continue;
        list_add(hwnd(), IDC_BUY_UNIT_LIST,
                 format_text("\t%s\t%d %s\t%d\t%d %s", machine.name.c_str(), can_buy, units.c_str(),
                             machine.unit_price, static_cast<int>(machine.delivery_months), months.c_str()));
        m_rows.push_back(i);
    }
    return true;
}

void CBuyMachineUnitDlg::on_ok() {
    const int32_t row = list_selection(hwnd(), IDC_BUY_UNIT_LIST);
    if (row < 0 || row >= static_cast<int32_t>(m_rows.size())) {
        message_box_tr(hwnd(), "No option selected in list", "Buy Machine Units", plat::MB_OK);
        return;
    }
    const int16_t index = m_rows[static_cast<size_t>(row)];
    const std::string name = m_model.machines().Get(index)->name;
    if (!m_model.buy_machine_unit(index)) return;
    const std::string text =
        format_text(translate_text("New unit bought successfully to machine: %s").c_str(), name.c_str());
    plat::message_box(hwnd(), text.c_str(), translate_text("Buy Machine Units").c_str(), plat::MB_OK);
    log_event("Prd", "BuyMachineUnit", name, "-----", "-----", 2, 1);
    end_dialog(plat::IDOK);
}

void CBuyMachineUnitDlg::OnHelpContents() { show_help_contents(hwnd()); }

bool run_buy_machine_unit(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model) {
    CBuyMachineUnitDlg dialog(owner_view, parent, model);
    return dialog.do_modal() == plat::IDOK;
}
