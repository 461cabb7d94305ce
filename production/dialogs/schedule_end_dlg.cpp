/*
 * Passes a choice into and out of the dialog through m_choice. run_schedule_end sets it before the
 * dialog opens, on_init_dialog checks the matching radio, and on_ok reads the radios back. The
 * model is only read, for the machine's name in the caption.
 */
#include "production/dialogs/schedule_end_dlg.h"

#include "core/format_text.h"
#include "core/language.h"
#include "plat/dialog.h"
#include "plat/window.h"
#include "production/dialogs/dialog_lists.h"
#include "production/production_model.h"

MSGMAP_BEGIN(CScheduleEndDlg, CSimDialog)
COMMAND_ENTRY(ID_DIALOG_HELP, OnHelpContents)
MSGMAP_END()

namespace {

// The radios in the order of their choices.
constexpr uint32_t kChoiceButtons[] = {IDC_SCHEDULE_END_POLICY, IDC_SCHEDULE_END_NEW, IDC_SCHEDULE_END_PAUSE};

}  // namespace

CScheduleEndDlg::CScheduleEndDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t machine_index)
    : CSimDialog(IDD_SCHEDULE_END, owner_view, parent), m_model(model), m_machine(machine_index) {}

bool CScheduleEndDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const RMachine* machine = m_model.machines().Get(m_machine);
    // A machine that is not found leaves the part after the dash empty instead of failing.
    const std::string caption = format_text("%s - %s", translate_text("Schedule End").c_str(),
                                            machine != nullptr ? machine->name.c_str() : "");
    plat::set_window_text(hwnd(), caption.c_str());
    // The range test keeps -1, for no choice, from being used as an index; no radio is checked
    // here then.
    if (m_choice >= 0 && m_choice < 3) plat::check_dlg_button(hwnd(), kChoiceButtons[m_choice], 1);
    return true;
}

void CScheduleEndDlg::on_ok() {
    // With no radio checked, m_choice keeps the value it was given.
    for (int32_t i = 0; i < 3; ++i) {
        if (plat::is_dlg_button_checked(hwnd(), kChoiceButtons[i]) == 1) m_choice = i;
    }
    end_dialog(plat::IDOK);
}

void CScheduleEndDlg::OnHelpContents() { show_help_contents(hwnd()); }

int32_t run_schedule_end(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t machine_index,
                         int32_t choice) {
    CScheduleEndDlg dialog(owner_view, parent, model, machine_index);
    dialog.m_choice = choice;
    dialog.do_modal();
    return dialog.m_choice;
}
