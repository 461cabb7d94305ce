#pragma once
// The Run dialog: a period (day, week, month, year), the next month or year, or a date the run
// goes until.
#include <string>

#include "controls/sim_dialog.h"
#include "shell/run_target.h"

enum : uint32_t {
    IDC_RUN_YEAR = 1000,
    IDC_RUN_MONTH = 1001,
    IDC_RUN_WEEK = 1002,
    IDC_RUN_DAY = 1003,
    IDC_RUN_NEXT_YEAR = 1004,
    IDC_RUN_UNTIL = 1005,
    IDC_RUN_NEXT_MONTH = 1006,
    IDC_RUN_DATE = 1007,
    IDC_RUN_DATE_FORMAT = 1197,
};
constexpr int32_t IDD_RUN = 101;

class CRunDlg : public CSimDialog {
public:
    CRunDlg(ViewLink* owner_view, plat::Hwnd parent);

    // "mm/dd/yy" for the month-first date order, else "dd/mm/yy"; set before opening.
    std::string m_date_format = "dd/mm/yy";

    // The choices read at OK.
    bool m_year = false, m_month = false, m_week = false, m_day = true, m_next_year = false, m_next_month = false;
    bool m_until = false;
    std::string m_date_text;  // at most 8 characters

    // The choice that sets the target: the last one checked in the order until, year,
    // month, week, day, next month, next year.
    RunRequest Request() const;

    bool on_init_dialog() override;
    void on_ok() override;
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;
};

const char* date_format_label(int32_t date_order);
