#pragma once
// Set Machine Work Percent: the share of machine time Finance counts as added value, shown as
// it stands and set anew at the start of a year. Only a number above 0 is taken, since the
// added value divides by it.
#include <cstdint>
#include <string>

#include "controls/sim_dialog.h"

enum : uint32_t {
    IDD_SET_MACHINE_WORK_PERCENT = 190,
    IDC_MACHINE_WORK_CURRENT = 1195,
    IDC_MACHINE_WORK_NEW = 1196,
};

class CSetMachineWorkPercentDlg : public CSimDialog {
public:
    CSetMachineWorkPercentDlg(ViewLink* owner_view, plat::Hwnd parent);

    // Shown as "%0.2f" when the dialog opens.
    float m_current_value = 0;
    float m_proposed_value = 0;
    // The value taken at OK.
    double m_new_value = 0;

    bool on_init_dialog() override;
    void do_data_exchange(plat::DataExchange& dx) override;
    void on_ok() override;
};
