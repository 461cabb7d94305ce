/*
 * Edits the first and last day of an extra shift in a modal dialog and shows what one day costs.
 * run_add_extra_shift copies the caller's dates into the dialog, on_init_dialog shows them as
 * text, and on_ok parses that text back in the same date order. The dates reach the members only
 * after every check has passed, and the caller only after OK, so a refused or cancelled entry
 * leaves the caller's dates as they were.
 */
#include "production/dialogs/add_extra_shift_dlg.h"

#include "core/format_text.h"
#include "core/calendar.h"
#include "core/language.h"
#include "core/number_text.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "production/dialogs/dialog_lists.h"
#include "production/production_model.h"

namespace {

// Dates compared by their day alone, whatever time they carry.
int32_t day_order(SimTime t) { return (t.year * 13 + t.month) * 32 + t.day; }
bool same_day(SimTime a, SimTime b) { return day_order(a) == day_order(b); }

}  // namespace

MSGMAP_BEGIN(CAddExtraShiftDlg, CSimDialog)
COMMAND_ENTRY(ID_DIALOG_HELP, OnHelpContents)
MSGMAP_END()

std::string extra_shift_cost_text(int32_t production_expenses_monthly, int32_t direct_labor_monthly) {
    // The cast comes before the sum, so two large monthly amounts cannot overflow int32_t. With
    // 44000 and 22000 a day comes to 66000 * 1.5 / 22 = 4500.
    const double day = (static_cast<double>(production_expenses_monthly) + direct_labor_monthly) * 1.5 / 22.0;
    return "$" + format_fixed(day, 0);
}

CAddExtraShiftDlg::CAddExtraShiftDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model)
    : CSimDialog(IDD_ADD_EXTRA_SHIFT, owner_view, parent), m_model(model) {}

bool CAddExtraShiftDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const int16_t order = m_model.clock().date_order();
    plat::set_dlg_item_text(hwnd(), IDC_EXTRA_SHIFT_FROM, format_date(m_from, order).c_str());
    plat::set_dlg_item_text(hwnd(), IDC_EXTRA_SHIFT_TO, format_date(m_to, order).c_str());
    const FinanceLink& finance = m_model.finance();
    const std::string cost =
        extra_shift_cost_text(finance.monthly_production_expenses(), finance.monthly_direct_labor());
    plat::set_dlg_item_text(hwnd(), IDC_EXTRA_SHIFT_COST, cost.c_str());
    return true;
}

void CAddExtraShiftDlg::on_ok() {
    const int16_t order = m_model.clock().date_order();
    SimTime from{};
    SimTime to{};
    const std::string from_text = plat::get_dlg_item_text(hwnd(), IDC_EXTRA_SHIFT_FROM);
    if (parse_date(from_text, order, from) == 0) {
        const std::string text = format_text(translate_text("Invalid From date: %s").c_str(), from_text.c_str());
        plat::message_box(hwnd(), text.c_str(), nullptr, plat::MB_OK);
        goto_dlg_ctrl(plat::get_dlg_item(hwnd(), IDC_EXTRA_SHIFT_FROM));
        return;
    }
    const std::string to_text = plat::get_dlg_item_text(hwnd(), IDC_EXTRA_SHIFT_TO);
    if (parse_date(to_text, order, to) == 0) {
        const std::string text = format_text(translate_text("Invalid To date: %s").c_str(), to_text.c_str());
        plat::message_box(hwnd(), text.c_str(), nullptr, plat::MB_OK);
        goto_dlg_ctrl(plat::get_dlg_item(hwnd(), IDC_EXTRA_SHIFT_TO));
        return;
    }
    // Only result 2 is refused, the case of To lying before From; a shift that starts and ends on
    // one day passes.
    if (compare_dates(from, to) == 2) {
        message_box_tr(hwnd(), "'To' date must be bigger or equal than 'From' date", nullptr, plat::MB_OK);
        return;
    }
    // A shift already under way keeps its start; a new one cannot start on a day gone by.
    if (!same_day(from, m_from) && day_order(from) < day_order(m_model.clock().now())) {
        message_box_tr(hwnd(), "The extra shift can not start before today.", nullptr, plat::MB_OK);
        goto_dlg_ctrl(plat::get_dlg_item(hwnd(), IDC_EXTRA_SHIFT_FROM));
        return;
    }
    m_from = from;
    m_to = to;
    end_dialog(plat::IDOK);
}

void CAddExtraShiftDlg::OnHelpContents() { show_help_contents(hwnd()); }

bool run_add_extra_shift(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, SimTime& from,
                         SimTime& to) {
    CAddExtraShiftDlg dialog(owner_view, parent, model);
    dialog.m_from = from;
    dialog.m_to = to;
    if (dialog.do_modal() != plat::IDOK) return false;
    from = dialog.m_from;
    to = dialog.m_to;
    return true;
}
