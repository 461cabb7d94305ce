/*
 * Checks the number typed in and ends the dialog with a day count, so a caller needs no unit.
 */
#include "controls/forecast_range_dlg.h"

#include "controls/dialog_host.h"
#include "core/language.h"
#include "plat/controls.h"
#include "plat/msgbox.h"

namespace {
constexpr int32_t kRangeMax = 500;
}  // namespace

CForecastRangeDlg::CForecastRangeDlg(plat::Hwnd parent, int16_t working_days_per_month)
    : CSimDialog(IDD_FORECAST_RANGE, active_view_link(), parent), m_days_per_month(working_days_per_month) {}

void CForecastRangeDlg::do_data_exchange(plat::DataExchange& dx) { dx.integer(IDC_FORECAST_RANGE, m_range, 0, kRangeMax); }

bool CForecastRangeDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    plat::check_dlg_button(hwnd(), IDC_FORECAST_MONTHS, 1);
    return true;
}

void CForecastRangeDlg::on_ok() {
    // m_range holds the typed number only after this transfer; when it fails the dialog stays
    // open.
    if (!update_data(true)) return;
    if (m_range <= 0) {
        message_box_tr(hwnd(), "Invalid range", "Forecast Range", plat::MB_OK | plat::MB_ICONQUESTION);
        return;
    }
    int32_t days = m_range;
    // With months chosen, 3 at 21 working days ends as 63.
    if (plat::is_dlg_button_checked(hwnd(), IDC_FORECAST_MONTHS) == 1) days *= m_days_per_month;
    end_dialog(days);
}

void CForecastRangeDlg::on_cancel() { end_dialog(0); }
