/*
 * Runs three small modal dialogs that leave their answer in a public member for the caller. The
 * scenario dialog gives an index into the list it was built with, the seed dialog exchanges a
 * number with its field, and the guide dialog gives a script's file name. The two list dialogs
 * fill their list box at initialisation and read the selection back in on_ok.
 */
#include "shell/choice_dialogs.h"

#include "core/file_helpers.h"
#include "core/path_text.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/window.h"

// ---- Open Scenario -------------------------------------------------------------------------

COpenScenarioDlg::COpenScenarioDlg(ViewLink* owner_view, plat::Hwnd parent, std::vector<std::string> scenarios)
    : CSimDialog(IDD_OPEN_SCENARIO, owner_view, parent), m_scenarios(std::move(scenarios)) {}

// The list is filled in the order of m_scenarios, and on_ok returns the list position as the
// scenario index, so the list box must keep that order and not sort.
bool COpenScenarioDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_SCENARIO_LIST);
    for (const std::string& entry : m_scenarios) {
        const std::string name = file_name_of(entry);
        plat::send_message(list, plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(name.c_str()));
    }
    if (!m_scenarios.empty()) plat::send_message(list, plat::LB_SETCURSEL, 0, 0);
    plat::check_dlg_button(hwnd(), IDC_SCENARIO_TUTORIAL, 0);
    return true;
}

// Ticking the tutorial box clears the list's selection and disables the list. Unticking enables
// the list again but selects nothing.
void COpenScenarioDlg::FollowTutorialBox() {
    const bool tutorial = plat::is_dlg_button_checked(hwnd(), IDC_SCENARIO_TUTORIAL) == 1;
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_SCENARIO_LIST);
    if (tutorial) plat::send_message(list, plat::LB_SETCURSEL, static_cast<plat::WParam>(-1), 0);
    plat::enable_window(list, !tutorial);
}

bool COpenScenarioDlg::on_command(plat::WParam wparam, plat::LParam lparam) {
    const uint16_t id = plat::loword(wparam);
    const uint16_t code = plat::hiword(wparam);
    // The low word carries the control's id and the high word its notification; everything else,
    // such as other buttons, goes to the base class.
    if ((id == IDC_SCENARIO_TUTORIAL && code == plat::BN_CLICKED) ||
        (id == IDC_SCENARIO_LIST && code == plat::LBN_SELCHANGE)) {
        FollowTutorialBox();
        return true;
    }
    return CSimDialog::on_command(wparam, lparam);
}

void COpenScenarioDlg::on_ok() {
    if (plat::is_dlg_button_checked(hwnd(), IDC_SCENARIO_TUTORIAL) == 1) {
        m_result = -1;
    } else {
        // LB_GETCURSEL gives -1 when nothing is selected, the same value as for the tutorial.
        m_result = static_cast<int32_t>(plat::send_dlg_item_message(hwnd(), IDC_SCENARIO_LIST, plat::LB_GETCURSEL));
    }
    end_dialog(plat::IDOK);
}

// ---- Change Seed Number --------------------------------------------------------------------

CChangeSeedDlg::CChangeSeedDlg(ViewLink* owner_view, plat::Hwnd parent) : CSimDialog(IDD_CHANGE_SEED, owner_view, parent) {}

void CChangeSeedDlg::do_data_exchange(plat::DataExchange& dx) { dx.integer(IDC_SEED, m_seed); }

// ---- Guided Runs ---------------------------------------------------------------------------

CGuidedRunsDlg::CGuidedRunsDlg(ViewLink* owner_view, plat::Hwnd parent) : CSimDialog(IDD_GUIDED_RUNS, owner_view, parent) {}

bool CGuidedRunsDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_GUIDED_RUN_LIST);
    // Missing numbers are skipped, so with only Guide1 and Guide3 present, position 1 holds
    // "Guide3". That is why on_ok reads the entry's text and does not work from its position.
    for (int32_t n = 1; n <= GUIDES_MAX; ++n) {
        const std::string name = "Guide" + std::to_string(n);
        // The lookup ignores case: "guide1.cmd" is the same file.
        if (file_exists(name + ".cmd", false)) {
            plat::send_message(list, plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(name.c_str()));
        }
    }
    // With no guide found, OK is disabled, as there is nothing to run.
    if (plat::send_message(list, plat::LB_GETCOUNT, 0, 0) == 0) {
        plat::enable_window(plat::get_dlg_item(hwnd(), plat::IDOK), false);
    } else {
        // OK takes a run at once: the first one is chosen until the trainee picks another.
        plat::send_message(list, plat::LB_SETCURSEL, 0, 0);
    }
    return true;
}

void CGuidedRunsDlg::on_ok() {
    const int32_t selected =
        static_cast<int32_t>(plat::send_dlg_item_message(hwnd(), IDC_GUIDED_RUN_LIST, plat::LB_GETCURSEL));
    // Without a selection m_result keeps its value, empty unless the caller set it, and the dialog
    // still ends with IDOK.
    if (selected >= 0) {
        const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_GUIDED_RUN_LIST);
        const auto length = plat::send_message(list, plat::LB_GETTEXTLEN, static_cast<plat::WParam>(selected), 0);
        // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes, hence the extra
        // byte, cut off again afterwards.
        std::string text(static_cast<size_t>(length) + 1, '\0');
        plat::send_message(list, plat::LB_GETTEXT, static_cast<plat::WParam>(selected), reinterpret_cast<plat::LParam>(text.data()));
        text.resize(static_cast<size_t>(length));
        m_result = (text + ".cmd").substr(0, RESULT_MAX);
    }
    end_dialog(plat::IDOK);
}
