/*
 * Lets the trainee pick a learning level, the last session or the tutorial. on_init_dialog builds
 * the radio buttons from the learning tables, on_command greys them while the tutorial is ticked,
 * and on_ok turns the checked button into m_result or sets the caller's tutorial flag. A button's
 * index ties these together: it gives the position, the control id and the result.
 */
#include "shell/open_session_dlg.h"

#include "core/file_helpers.h"
#include "core/language.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/window.h"

namespace {

constexpr int32_t kButtonLeft = 50;
constexpr int32_t kButtonRight = 250;
constexpr int32_t kButtonTop = 30;
constexpr int32_t kButtonStep = 25;
constexpr int32_t kButtonHeight = 20;

}  // namespace

// The tables and the flag are kept as references, so both must outlive the dialog.
COpenSessionDlg::COpenSessionDlg(ViewLink* owner_view, plat::Hwnd parent, const LearningTables& tables,
                                 bool& tutorial_chosen)
    : CSimDialog(IDD_OPEN_SESSION, owner_view, parent), m_tables(tables), m_tutorial_chosen(tutorial_chosen) {
    m_tutorial_chosen = false;
}

// Index 2 stands at 30 + 25 * 2 = 80 from the top with id 102. Index 0 starts the radio group, and
// the buttons after it join that group, so checking one clears the others.
plat::Hwnd COpenSessionDlg::AddLevelButton(int16_t index, const char* text) {
    uint32_t style = plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP | plat::BS_AUTORADIOBUTTON;
    if (index == 0) style |= plat::WS_GROUP;
    const plat::Hwnd button =
        plat::create_window(0, "BUTTON", text, style, kButtonLeft, kButtonTop + kButtonStep * index,
                            kButtonRight - kButtonLeft, kButtonHeight, hwnd(),
                            static_cast<uint32_t>(IDC_OPEN_SESSION_FIRST_LEVEL + index), nullptr);
    if (interface_font() != 0) plat::send_message(button, plat::WM_SETFONT, static_cast<plat::WParam>(interface_font()), 0);
    return button;
}

bool COpenSessionDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const int16_t count = m_tables.level_count();
    for (int16_t i = 0; i < count; ++i) {
        const plat::Hwnd button = AddLevelButton(i, m_tables.levels[static_cast<size_t>(i)].display_name.c_str());
        // Level 0 is always open, so the initial choice is never a disabled button.
        if (i == 0) plat::send_message(button, plat::BM_SETCHECK, plat::BST_CHECKED, 0);
        plat::enable_window(button, m_tables.level_open(i));
    }
    if (file_exists("LASTLRN", false) || file_exists("LASTLRN.VKB", false)) {
        // Takes the index after the last level, which is also the result on_ok gives for it.
        m_last_session = AddLevelButton(count, translate_text("Last session").c_str());
    }
    return true;
}

void COpenSessionDlg::EnableLevelButtons(bool tutorial) {
    for (int16_t i = 0; i < m_tables.level_count(); ++i) {
        // Leaving the tutorial asks level_open again, so locked levels stay disabled instead of
        // all coming back.
        plat::enable_window(plat::get_dlg_item(hwnd(), static_cast<uint32_t>(IDC_OPEN_SESSION_FIRST_LEVEL + i)),
                            !tutorial && m_tables.level_open(i));
    }
    if (m_last_session) plat::enable_window(m_last_session, !tutorial);
}

bool COpenSessionDlg::on_command(plat::WParam wparam, plat::LParam lparam) {
    if (plat::loword(wparam) == IDC_OPEN_SESSION_TUTORIAL && plat::hiword(wparam) == plat::BN_CLICKED) {
        EnableLevelButtons(plat::is_dlg_button_checked(hwnd(), IDC_OPEN_SESSION_TUTORIAL) == 1);
        return true;
    }
    return CSimDialog::on_command(wparam, lparam);
}

void COpenSessionDlg::on_ok() {
    // The tutorial wins over a level button that is still checked beneath it; m_result then stays
    // -1.
    if (plat::is_dlg_button_checked(hwnd(), IDC_OPEN_SESSION_TUTORIAL) == 1) {
        m_tutorial_chosen = true;
    } else {
        const int16_t count = m_tables.level_count();
        for (int16_t i = 0; i < count; ++i) {
            if (plat::is_dlg_button_checked(hwnd(), static_cast<uint32_t>(IDC_OPEN_SESSION_FIRST_LEVEL + i)) == 1) {
                m_result = i;
                break;
            }
        }
        // Looked at only when no level button was checked.
        if (m_result < 0 && m_last_session &&
            plat::send_message(m_last_session, plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED) {
            m_result = count;
        }
    }
    end_dialog(plat::IDOK);
}
