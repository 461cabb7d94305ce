/*
 * Lets the user choose the constraint machine, three buffers and a contract factor, and writes
 * them to the model together with the release policy. on_ok reads and checks every box into locals
 * first and touches the model only afterwards, so a refused value leaves all the settings
 * unchanged.
 */
#include "production/dialogs/dbr_params_dlg.h"

#include "core/format_text.h"
#include "core/language.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "production/dialogs/dialog_lists.h"
#include "production/dialogs/short_values.h"
#include "production/production_model.h"

CDBRParamsDlg::CDBRParamsDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model)
    : CSimDialog(IDD_DBR_PARAMS, owner_view, parent), m_model(model) {}

bool CDBRParamsDlg::on_init_dialog() {
    // Filled before the base class initialises, so that a transfer into the box made there finds
    // the model's factor and not the member's initial 0.
    m_factor = m_model.contract_factor;
    CSimDialog::on_init_dialog();
    CenterOnScreen();
    auto& machines = m_model.machines();
    for (int16_t i = 0; i < machines.count(); ++i) combo_add(hwnd(), IDC_DBR_MACHINE, machines.Get(i)->name);
    // The row number doubles as the machine index, here and in on_ok, so the combo must keep the
    // order in which the names were added; a sorted one would pick the wrong machine.
    combo_select(hwnd(), IDC_DBR_MACHINE, m_model.constraint_machine);
    plat::set_dlg_item_text(hwnd(), IDC_DBR_ASSEMBLY_BUFFER, format_text("%d", m_model.assembly_buffer).c_str());
    plat::set_dlg_item_text(hwnd(), IDC_DBR_CONSTRAINT_BUFFER, format_text("%d", m_model.constraint_buffer).c_str());
    plat::set_dlg_item_text(hwnd(), IDC_DBR_SHIPPING_BUFFER, format_text("%d", m_model.shipping_buffer).c_str());
    return true;
}

void CDBRParamsDlg::do_data_exchange(plat::DataExchange& dx) { dx.number(IDC_DBR_CONTRACT_FACTOR, m_factor, 0.0, 100.0); }

void CDBRParamsDlg::on_ok() {
    const int32_t machine = combo_selection(hwnd(), IDC_DBR_MACHINE);
    if (machine < 0) {
        message_box_tr(hwnd(), "No Product Selected", nullptr, plat::MB_OK);
        return;
    }
    if (!update_data(true)) return;
    int16_t shipping = 0;
    int16_t constraint = 0;
    int16_t assembly = 0;
    if (!read_short_box(hwnd(), IDC_DBR_SHIPPING_BUFFER, shipping)) return;
    if (!read_short_box(hwnd(), IDC_DBR_CONSTRAINT_BUFFER, constraint)) return;
    if (!read_short_box(hwnd(), IDC_DBR_ASSEMBLY_BUFFER, assembly)) return;
    m_model.constraint_machine = static_cast<int16_t>(machine);
    m_model.assembly_buffer = assembly;
    m_model.constraint_buffer = constraint;
    m_model.shipping_buffer = shipping;
    m_model.set_release_policy(RELEASE_DBR_CONSTRAINT);
    m_model.contract_factor = static_cast<float>(m_factor);
    end_dialog(plat::IDOK);
}

bool run_dbr_params(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model) {
    CDBRParamsDlg dialog(owner_view, parent, model);
    return dialog.do_modal() == plat::IDOK;
}
