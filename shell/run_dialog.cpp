/*
 * Collects how far a run should go. Opening marks Day, the command handler keeps the date field
 * and the Until button in step, and OK copies the buttons and the date into members, from which
 * Request builds its answer without touching the window.
 */
#include "shell/run_dialog.h"

#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/input.h"
#include "plat/window.h"

namespace {
constexpr size_t kDateTextMax = 8;
const uint32_t kPeriodButtons[] = {IDC_RUN_YEAR, IDC_RUN_MONTH, IDC_RUN_WEEK, IDC_RUN_DAY, IDC_RUN_NEXT_YEAR,
                                   IDC_RUN_NEXT_MONTH};
}  // namespace

const char* date_format_label(int32_t date_order) { return date_order == 1 ? "mm/dd/yy" : "dd/mm/yy"; }

CRunDlg::CRunDlg(ViewLink* owner_view, plat::Hwnd parent) : CSimDialog(IDD_RUN, owner_view, parent) {}

RunRequest CRunDlg::Request() const {
    RunRequest request;
    const std::pair<bool, RunChoice> order[] = {{m_until, RunChoice::until},
                                                {m_year, RunChoice::year},
                                                {m_month, RunChoice::month},
                                                {m_week, RunChoice::week},
                                                {m_day, RunChoice::day},
                                                {m_next_month, RunChoice::next_month},
                                                {m_next_year, RunChoice::next_year}};
    // There is no break, so a later set entry overrides an earlier one. With until and day both
    // set, day wins and until_text stays empty; with none set, RunRequest's default of day
    // remains.
    for (const auto& [set, choice] : order)
        if (set) request.choice = choice;
    if (request.choice == RunChoice::until) request.until_text = m_date_text;
    return request;
}

bool CRunDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    plat::set_dlg_item_text(hwnd(), IDC_RUN_DATE_FORMAT, m_date_format.c_str());
    plat::check_dlg_button(hwnd(), IDC_RUN_DAY, 1);
    plat::set_focus(plat::get_dlg_item(hwnd(), IDC_RUN_DAY));
    // False tells the dialog manager that the focus was already set here, so it does not move it
    // to its default control.
    return false;
}

bool CRunDlg::on_command(plat::WParam wparam, plat::LParam lparam) {
    const uint16_t id = plat::loword(wparam);
    const uint16_t code = plat::hiword(wparam);
    // Entering the date field selects Until. check_dlg_button changes just one button, so the
    // period buttons are cleared by hand. When Until is already checked, the message goes to the
    // base dialog.
    if (id == IDC_RUN_DATE && code == plat::EN_SETFOCUS && !plat::is_dlg_button_checked(hwnd(), IDC_RUN_UNTIL)) {
        for (uint32_t button : kPeriodButtons) plat::check_dlg_button(hwnd(), button, 0);
        plat::check_dlg_button(hwnd(), IDC_RUN_UNTIL, 1);
        return true;
    }
    if (id == IDC_RUN_UNTIL && code == plat::BN_CLICKED) {
        plat::set_focus(plat::get_dlg_item(hwnd(), IDC_RUN_DATE));
        return true;
    }
    return CSimDialog::on_command(wparam, lparam);
}

void CRunDlg::on_ok() {
    auto checked = [&](uint32_t id) { return plat::is_dlg_button_checked(hwnd(), id) == 1; };
    m_year = checked(IDC_RUN_YEAR);
    m_month = checked(IDC_RUN_MONTH);
    m_week = checked(IDC_RUN_WEEK);
    m_day = checked(IDC_RUN_DAY);
    m_next_year = checked(IDC_RUN_NEXT_YEAR);
    m_next_month = checked(IDC_RUN_NEXT_MONTH);
    m_until = checked(IDC_RUN_UNTIL);
    // Cut to the length of "dd/mm/yy"; a longer entry such as 12/31/1999 is kept as 12/31/19.
    m_date_text = plat::get_dlg_item_text(hwnd(), IDC_RUN_DATE).substr(0, kDateTextMax);
    end_dialog(plat::IDOK);
}
