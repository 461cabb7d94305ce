#pragma once
// Get Forecast Range: how far ahead a forecast screen looks, in days or in months of working
// days. The dialog ends with the range in days, or 0 when cancelled.
#include <cstdint>

#include "controls/sim_dialog.h"

enum : uint32_t {
    IDD_FORECAST_RANGE = 126,
    IDC_FORECAST_RANGE = 1090,
    IDC_FORECAST_DAYS = 1091,
    IDC_FORECAST_MONTHS = 1092,
};

class CForecastRangeDlg : public CSimDialog {
public:
    // Months become days at `working_days_per_month` (the session's shift mode).
    CForecastRangeDlg(plat::Hwnd parent, int16_t working_days_per_month);

    int32_t m_range = 1;

    void do_data_exchange(plat::DataExchange& dx) override;
    bool on_init_dialog() override;
    void on_ok() override;
    void on_cancel() override;

private:
    int16_t m_days_per_month;
};
